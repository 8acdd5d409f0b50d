#pragma once

#include "runtime/qt/OneSurface.h"
#include "tests/support/ProgrammaDiProva.h"
#include "windows/Disegno.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// One run of the program on fake services, started in SetUp and ended in TearDown.
class Finestre : public ::testing::Test, protected ProgrammaDiProva<>
{
protected:
    void SetUp() override
    {
        avvia();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inizio()));
    }

    void TearDown() override { chiudi(); }

    template <class T = QWidget> static T* controllo(QWidget* finestra, const QString& nome)
    {
        T* trovato = finestra ? finestra->findChild<T*>(nome) : nullptr;
        EXPECT_NE(trovato, nullptr) << nome.toStdString();
        return trovato;
    }

    // The forms are frames inside the one surface (as on Wayland), not top-level windows of their own.
    static bool unaSuperficie() { return OneSurface::forThisProgram() != nullptr; }

    // Where a window stands on the screen, its frame included: a top-level window's frame, or its frame
    // drawn in the surface.
    static QRect sulloSchermo(const QtForm& form)
    {
        QWidget* cornice = form.frame();
        if (!cornice)
            return {};
        return cornice->isWindow() ? cornice->frameGeometry()
                                   : QRect(cornice->mapToGlobal(QPoint(0, 0)), cornice->size());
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
};
