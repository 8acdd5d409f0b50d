#pragma once

#include "runtime/StdRandomSource.h"
#include "tests/support/FakeServices.h"
#include "tests/support/RecordingPrinter.h"
#include "windows/Disegno.h"
#include "windows/Programma.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// One run of the program on fake services, started in SetUp and ended in TearDown.
class Finestre : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programma = std::make_unique<Programma>(Servizi{casuale, orologio, messaggi, avvio, stampante},
                                                [this] { ++fini; });
        programma->avvia();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inizio()));
    }

    void TearDown() override
    {
        programma.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* sfondo() const { return programma->sfondo().widget(); }
    QWidget* inizio() const { return programma->inizio().widget(); }
    QWidget* stampa() const { return programma->stampa().widget(); }
    Impostazioni& impostazioni() const { return programma->modulo().impostazioni; }
    Scheda& scheda() const { return programma->stampa().scheda(); }

    template <class T = QWidget> static T* controllo(QWidget* finestra, const QString& nome)
    {
        T* trovato = finestra ? finestra->findChild<T*>(nome) : nullptr;
        EXPECT_NE(trovato, nullptr) << nome.toStdString();
        return trovato;
    }

    static QString focusName()
    {
        QWidget* fuoco = QApplication::focusWidget();
        return fuoco ? fuoco->objectName() : QString("(nessuno)");
    }

    // A mouse click on a control of a window, as a teacher makes it.
    static void clicca(QWidget* finestra, const QString& nome)
    {
        if (QWidget* bersaglio = controllo(finestra, nome))
            QTest::mouseClick(bersaglio, Qt::LeftButton);
    }

    // A click on a top-level command of a window's menu bar.
    static void menu(QWidget* finestra, const QString& nome)
    {
        auto* barra = controllo<QMenuBar>(finestra, "menu");
        auto* voce = controllo<QAction>(finestra, nome);
        if (barra && voce)
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(voce).center());
    }

    // Open the sheet window with a range button and wait for it to be the active window.
    void apriScheda(const QString& pulsante = "Command1")
    {
        clicca(inizio(), pulsante);
        ASSERT_NE(stampa(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(stampa()));
    }

    StdRandomSource casuale;
    FixedClock orologio;
    RecordingMessageBox messaggi;
    RecordingLauncher avvio;
    RecordingPrinter stampante;
    std::unique_ptr<Programma> programma;
    int fini = 0;
};
