#include "Finestre.h"

#include "worksheet/Lettura.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

QString nome(QWidget* widget)
{
    // A null widget, or one without an interface, gives a text that no expectation uses, so a
    // missing control fails its comparison instead of crashing the test.
    QAccessibleInterface* interfaccia = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return interfaccia ? interfaccia->text(QAccessible::Name) : QString("(nessuna interfaccia)");
}

QAccessible::Role ruolo(QWidget* widget)
{
    QAccessibleInterface* interfaccia = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return interfaccia ? interfaccia->role() : QAccessible::NoRole;
}

struct Voce
{
    const char* controllo;
    QString nome;
    QAccessible::Role ruolo;
};

class ScreenReader : public Finestre
{
protected:
    // Both checks are non-fatal and carry the control's object name, so one run reports every
    // wrong entry of the table.
    void controllaVoci(QWidget* finestra, const std::vector<Voce>& voci)
    {
        for (const Voce& voce : voci) {
            QWidget* widget = controllo(finestra, voce.controllo);
            EXPECT_EQ(nome(widget), voce.nome) << voce.controllo;
            EXPECT_EQ(ruolo(widget), voce.ruolo) << voce.controllo;
        }
    }

    // Every cell that shows a line is named after its exercise and item, then the line in words; an empty
    // exercise says so once, at its first cell, and its other cells say nothing.
    void grigliaDice(const TabellaTesti& righe, int n, int m)
    {
        // The full 12 by 10 grid is visited whatever n and m are, because cells that show no line
        // are checked too. With n = 4 and m = 5, cell (4, 5) reads its line, (4, 6) must be
        // silent, (5, 1) says "Esercizio 5: vuoto" and (5, 2) is silent again.
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 10; ++j) {
                QString atteso;
                if (i <= n && j <= m)
                    atteso = QString("Esercizio %1, operazione %2: %3")
                                 .arg(i)
                                 .arg(j)
                                 .arg(QString::fromStdString(letturaRiga(righe(i, j))));
                else if (i > n && j == 1)
                    atteso = QString("Esercizio %1: vuoto").arg(i);
                // Labels are numbered along each exercise from 1: exercise 2, item 3 is LblOp(13),
                // and exercise 12, item 10 is LblOp(120).
                EXPECT_EQ(nome(controllo(stampa(), QString("LblOp(%1)").arg(10 * (i - 1) + j))), atteso)
                    << i << ", " << j;
            }
    }
};

// The one surface names the windows it frames for a screen reader, so the windows' names are heard in both.
using ScreenReaderWindows = ScreenReader;

TEST_F(ScreenReaderWindows, TheStartWindowsControlsAndTheBackdropHaveItalianNamesAndTheirCaptionsStay)
{
    controllaVoci(inizio(),
                  {
                      {"Image1", "Spartix: divisioni con il dividendo, il divisore o il quoto da trovare",
                       QAccessible::Graphic},
                      {"Combo1", "Tipo di esercizio, Calcolo del quoto", QAccessible::ComboBox},
                      {"Command9", "Esci", QAccessible::Button},
                      {"Command1", "NUMERO  DA 1 A 30", QAccessible::Button},
                      {"Command3", "NUMERO  DA 60 A 99", QAccessible::Button},
                  });
    // The range of the sheet, in words unlike the caption's.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(controllo(inizio(), "Command3"))
                  ->text(QAccessible::Description),
              "Apre la scheda dei numeri da 60 a 90");
    // The list is named by what it is for and its entry, with no label beside it, whose name Orca 48 would
    // keep; its entry is its value too, and the popup list its child, as Qt has it.
    auto* combo1 = controllo<QComboBox>(inizio(), "Combo1");
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(combo1);
    EXPECT_TRUE(lista->relations(QAccessible::Label).empty());
    ASSERT_NE(lista->valueInterface(), nullptr);
    EXPECT_EQ(lista->valueInterface()->currentValue().toInt(), 0);
    EXPECT_EQ(lista->valueInterface()->maximumValue().toInt(), 2);
    EXPECT_EQ(lista->text(QAccessible::Value), "Calcolo del quoto");
    EXPECT_TRUE(lista->state().expandable);
    ASSERT_EQ(lista->childCount(), 1);
    EXPECT_EQ(lista->child(0)->object(), combo1->view());
    combo1->setCurrentIndex(1);
    EXPECT_EQ(lista->valueInterface()->currentValue().toInt(), 1);
    EXPECT_EQ(lista->text(QAccessible::Name), "Tipo di esercizio, Calcolo del dividendo o divisore");
    EXPECT_EQ(lista->text(QAccessible::Value), "Calcolo del dividendo o divisore");
    EXPECT_EQ(controllo<QPushButton>(inizio(), "Command9")->text(), "E S C I");
    EXPECT_EQ(nome(sfondo()), "Spartix");
    EXPECT_EQ(sfondo()->windowTitle(), "Form1");

    // Speech turns a lone "?" into nothing: the menu command is heard by its meaning, and still shows "?".
    auto* info = controllo<QAction>(inizio(), "mnuInfo");
    QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(controllo(inizio(), "menu"));
    ASSERT_EQ(barra->childCount(), 2);
    QAccessibleInterface* voce = barra->child(1);
    ASSERT_NE(voce, nullptr);
    EXPECT_EQ(voce->object(), info);
    EXPECT_EQ(voce->text(QAccessible::Name), "Informazioni");
    EXPECT_EQ(voce->role(), QAccessible::MenuItem);
    EXPECT_EQ(voce->parent()->object(), controllo(inizio(), "menu"));
    EXPECT_EQ(barra->indexOfChild(voce), 1);
    EXPECT_EQ(barra->child(0)->text(QAccessible::Name), "Esci");
    EXPECT_EQ(info->text(), "?");
    EXPECT_EQ(voce->rect().size(), controllo<QMenuBar>(inizio(), "menu")->actionGeometry(info).size());
    ASSERT_NE(voce->actionInterface(), nullptr);
    voce->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(avvio.avviati, std::vector<std::string>{"infosito.exe"})
        << "pressed through its interface, it works";
}

TEST_F(ScreenReader, TheTwoPrintButtonsDifferAndTheGridCellsSayWhereTheyStandAfterEachViewAndClearing)
{
    apriScheda();
    controllaVoci(stampa(), {
                                {"CmdStampaAlunni", "Stampa scheda alunni", QAccessible::Button},
                                {"CmdStampaDocenti", "Stampa scheda docenti", QAccessible::Button},
                                {"CmdSchedaAlunni", "VISUALIZZA SCHEDA ALUNNI", QAccessible::Button},
                                {"Opt10", "10 operazioni per esercizio", QAccessible::RadioButton},
                                {"LblOp(1)", "Esercizio 1: vuoto", QAccessible::StaticText},
                                {"LblOp(120)", "", QAccessible::StaticText},
                            });
    // The two captions differ only by a trailing blank, so the accessible names above are what
    // tells the buttons apart.
    EXPECT_EQ(controllo<QPushButton>(stampa(), "CmdStampaAlunni")->text(), "STAMPA SCHEDA ");
    EXPECT_EQ(controllo<QPushButton>(stampa(), "CmdStampaDocenti")->text(), "STAMPA SCHEDA");

    clicca(stampa(), "CmdSchedaDocenti");
    grigliaDice(scheda().RigaDocenti, 12, 10);
    clicca(stampa(), "Opt1");
    clicca(stampa(), "Opt5");
    clicca(stampa(), "CmdSchedaAlunni");
    // After Opt1 and Opt5 the view holds 4 exercises of 5 items, so lines left over from the full
    // teachers' view would show up here as wrong names.
    grigliaDice(scheda().RigaAlunni, 4, 5);
    EXPECT_EQ(controllo<QLabel>(stampa(), "LblOp(1)")->text(),
              QString::fromStdString(scheda().RigaAlunni(1, 1)))
        << "the cell shows its line as it is";
    clicca(stampa(), "CmdRicomincia");
    // With n = 0 no line of the table is read: each exercise must say it is empty at its first
    // cell.
    grigliaDice(scheda().RigaAlunni, 0, 0);
}

// Orca 48 reads an alert's own text, or else only its labels of three words or more: the message box says
// its message as its text, once, beside the label that shows it.
TEST_F(ScreenReader, TheMessageBoxSaysItsMessageAsItsOwnText)
{
    QMessageBox box(QMessageBox::NoIcon, "Spartix", " File mancante", QMessageBox::Ok);
    QAccessibleInterface* avviso = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(avviso, nullptr);
    EXPECT_EQ(avviso->role(), QAccessible::AlertMessage);
    EXPECT_EQ(avviso->text(QAccessible::Name), "Spartix");
    EXPECT_EQ(avviso->text(QAccessible::Value), " File mancante");
    EXPECT_EQ(avviso->text(QAccessible::Description), "") << "nothing said a second time";
    QAccessibleTextInterface* testo = avviso->textInterface();
    ASSERT_NE(testo, nullptr);
    EXPECT_EQ(testo->characterCount(), 14);
    EXPECT_EQ(testo->text(0, testo->characterCount()), " File mancante");
    EXPECT_EQ(testo->text(1, 5), "File");
}

// Orca 48 hears a key beside the program, not before it: Enter acts when it is released, as Space does, so
// that the window it opens comes after Orca has taken the key. On a button it presses that button, on the
// list the default one; held down, it presses once.
struct Invio
{
    const char* fuoco;
    const char* livelloAtteso;
};

class EnterAtRelease : public Finestre, public ::testing::WithParamInterface<Invio>
{
};

TEST_P(EnterAtRelease, OpensTheSheetWhenTheKeyIsReleasedNotWhenItGoesDown)
{
    controllo(inizio(), GetParam().fuoco)->setFocus();
    ASSERT_EQ(focusName(), GetParam().fuoco);
    QWidget* presa = QApplication::focusWidget();
    QTest::keyPress(presa, Qt::Key_Return);
    for (int ripetizione = 0; ripetizione < 3; ++ripetizione) {
        QKeyEvent su(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(presa, &su);
        QKeyEvent giu(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        QApplication::sendEvent(presa, &giu);
    }
    EXPECT_EQ(stampa(), nullptr) << "opened while the key is down";
    QTest::keyRelease(presa, Qt::Key_Return);
    ASSERT_NE(stampa(), nullptr);
    EXPECT_EQ(impostazioni().TestoLivello, GetParam().livelloAtteso);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterAtRelease,
                         ::testing::Values(Invio{"Command3", "Numeri da 60 a 90"},
                                           Invio{"Combo1", "Numeri da 1 a 30"}),
                         [](const auto& info) { return std::string(info.param.fuoco); });

} // namespace
