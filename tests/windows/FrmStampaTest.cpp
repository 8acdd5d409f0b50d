/*
 * Drives the sheet window, opened from the start window, and checks its grid of labels, its two
 * views, its print buttons, its tab order and the ways it closes. A sheet is drawn when the window
 * opens, but the grid stays empty until a view button copies the pupils' or the teachers' lines
 * into the labels and into RigaMostrata, which is what gets printed. A print button appears when
 * its view button gets the focus, even with no view made. Tests that expect a different sheet move
 * the fake clock on before it is drawn.
 */
#include "Finestre.h"

#include "tests/support/ClicDiProva.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Opens the sheet with Command1 and the combo untouched, so the tests begin with numbers from 1 to
// 30 and the quotient as the exercise type.
class SheetWindow : public Finestre
{
protected:
    void SetUp() override
    {
        // The base comes first: it starts the program and waits for the start window, whose button
        // apriScheda then clicks.
        Finestre::SetUp();
        apriScheda();
    }

    // The labels are numbered from 1 to 120, ten to an exercise, and the number is part of the
    // object name, as in LblOp(35).
    QLabel* lblOp(int indice) const { return controllo<QLabel>(stampa(), QString("LblOp(%1)").arg(indice)); }
    QString testoLblOp(int indice) const { return lblOp(indice)->text(); }
    bool visibile(const char* nome) const { return controllo(stampa(), nome)->isVisible(); }
    bool scelto(const char* nome) const { return controllo<QRadioButton>(stampa(), nome)->isChecked(); }

    // Every label of the grid shows what the table gives for exercises 1..n, items 1..m, and is empty
    // elsewhere.
    void grigliaMostra(const TabellaTesti& righe, int n, int m) const
    {
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 10; ++j) {
                // Exercise i, item j stands in label 10 * (i - 1) + j: exercise 4, item 5 is label
                // 35, and exercise 12, item 10 is label 120. Labels beyond n or m are compared
                // with an empty text, so leftovers of a larger view are caught.
                const QString atteso = (i <= n && j <= m) ? QString::fromStdString(righe(i, j)) : QString();
                EXPECT_EQ(testoLblOp(10 * (i - 1) + j), atteso) << "esercizio " << i << ", operazione " << j;
            }
    }

    void grigliaVuota() const
    {
        for (int indice = 1; indice <= 120; ++indice)
            EXPECT_EQ(testoLblOp(indice), "") << indice;
    }

    void tab(int volte = 1)
    {
        // The focused widget is asked for again at each step, because the previous Tab has moved
        // the focus.
        for (int k = 0; k < volte; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

using SheetWindowDesign = SheetWindow;
// Views and prints at a click inside the window, where the hosting plays no part.
using SheetWindowGrid = SheetWindow;

TEST_F(SheetWindow, OpensWithItsTextsCountsAndNothingShown)
{
    EXPECT_EQ(stampa()->windowTitle(), "STAMPA SCHEDE DELLE DIVISIONI");
    EXPECT_EQ(controllo<QLabel>(stampa(), "Label2")->text(), "Numeri da 1 a 30");
    EXPECT_EQ(controllo<QLabel>(stampa(), "Label1")->text(), "Calcola ed inserisci il quoto");
    // Twelve exercises and ten items go with Opt3 and Opt10, the options selected at the start.
    EXPECT_EQ(scheda().NumeroEsercizi, 12);
    EXPECT_EQ(scheda().OperazioniPerEsercizio, 10);
    EXPECT_EQ(scheda().TipoStampa, 0);
    EXPECT_TRUE(scelto("Opt3"));
    EXPECT_TRUE(scelto("Opt10"));
    EXPECT_FALSE(visibile("CmdStampaAlunni"));
    EXPECT_FALSE(visibile("CmdStampaDocenti"));
    EXPECT_EQ(focusName(), "Opt10");
    EXPECT_FALSE(inizio()->isVisible());
    // The last cell is filled although the grid is still empty, so the whole sheet is drawn at
    // opening and not at the first view.
    EXPECT_FALSE(scheda().RigaAlunni(12, 10).empty());
    grigliaVuota();

    const Qt::WindowFlags flags = stampa()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    if (unaSuperficie())
        EXPECT_EQ(stampa()->window()->windowTitle(), "STAMPA SCHEDE DELLE DIVISIONI") << "the task-bar entry";
    else
        EXPECT_EQ(stampa()->windowType(), Qt::Window) << "a task-bar button";
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(stampa()->minimumSize(), stampa()->maximumSize());
    EXPECT_EQ(controllo(stampa(), "area")->size(), QSize(794, 556));
    // An ampersand in a button's text would be read by Qt as the mark of a shortcut key and not
    // shown as written.
    for (auto* button : stampa()->findChildren<QPushButton*>())
        EXPECT_FALSE(button->text().contains('&')) << button->objectName().toStdString();
}

TEST_F(SheetWindowDesign, GridLabelsStandOnTheirRowsWithTheDesignsDepartures)
{
    struct Riga
    {
        // The label's number as in LblOp(n); the places beside it are in twips and go through
        // pixel() before the comparison.
        int indice;
        int left, top, height;
    };
    // Twips from the design, with items 9 and 10 of exercise 11 in reading order.
    const std::vector<Riga> righe{
        {1, 105, 990, 225},    {3, 105, 1410, 255},    {10, 105, 2880, 225},   {11, 2280, 990, 225},
        {41, 105, 3195, 225},  {42, 105, 3390, 225},   {49, 105, 4860, 225},   {50, 105, 5085, 225},
        {61, 4455, 3210, 225}, {62, 4455, 3405, 225},  {81, 105, 5400, 225},   {82, 105, 5595, 225},
        {87, 105, 6645, 255},  {109, 4455, 7065, 225}, {110, 4455, 7275, 225}, {120, 6630, 7275, 225},
    };
    // The width is the same for each label, 2145 twips, so the table gives only left, top and
    // height.
    for (const Riga& riga : righe)
        EXPECT_EQ(lblOp(riga.indice)->geometry(),
                  QRect(pixel(riga.left), pixel(riga.top), pixel(2145), pixel(riga.height)))
            << "LblOp(" << riga.indice << ")";
    // Label 109 is 10 * (11 - 1) + 9, so it is item 9 of exercise 11.
    EXPECT_LT(lblOp(109)->y(), lblOp(110)->y()) << "item 9 of exercise 11 stands above item 10";
    // The pattern is anchored at both ends, so only names made of LblOp and a number in brackets
    // count. With LblOp(0) absent, the numbering begins at 1.
    EXPECT_EQ(stampa()->findChildren<QLabel*>(QRegularExpression("^LblOp\\(\\d+\\)$")).size(), 120);
    EXPECT_EQ(stampa()->findChild<QLabel*>("LblOp(0)"), nullptr);
}

TEST_F(SheetWindowGrid, PupilsViewFillsTheGridAndRigaMostrata)
{
    clicca(stampa(), "CmdSchedaAlunni");
    grigliaMostra(scheda().RigaAlunni, 12, 10);
    EXPECT_EQ(testoLblOp(1), QString::fromStdString(scheda().RigaAlunni(1, 1)));
    EXPECT_EQ(testoLblOp(120), QString::fromStdString(scheda().RigaAlunni(12, 10)));
    // Whole tables can be compared here because the view covers all 12 exercises and 10 items.
    EXPECT_EQ(scheda().RigaMostrata, scheda().RigaAlunni);
    EXPECT_TRUE(visibile("CmdStampaAlunni")) << "the mouse press gave the view button the focus";
    EXPECT_FALSE(visibile("CmdStampaDocenti"));
    // Viewing leaves the print type at 0. Only a print sets it, to 1 for pupils and 2 for
    // teachers.
    EXPECT_EQ(scheda().TipoStampa, 0);
}

TEST_F(SheetWindowGrid, TeachersViewShowsTheSameDivisionsWithTheAnswers)
{
    clicca(stampa(), "CmdSchedaAlunni");
    // A copy taken between the two views, so the comparison below shows that changing view does
    // not draw new divisions.
    const TabellaTesti dividendi = scheda().Dividendo;
    clicca(stampa(), "CmdSchedaDocenti");
    grigliaMostra(scheda().RigaDocenti, 12, 10);
    EXPECT_EQ(scheda().Dividendo, dividendi);
    EXPECT_EQ(scheda().RigaMostrata, scheda().RigaDocenti);
    EXPECT_NE(testoLblOp(1).indexOf('('), -1);
    // The pupils' print button stays after the change of view, so both can be visible together.
    EXPECT_TRUE(visibile("CmdStampaAlunni"));
    EXPECT_TRUE(visibile("CmdStampaDocenti"));
}

TEST_F(SheetWindowGrid, CountsTakeEffectAtTheNextViewAndOnlyThere)
{
    clicca(stampa(), "CmdSchedaAlunni");
    // Copied now, because the next view writes over part of RigaMostrata.
    const TabellaTesti dopoLaPrima = scheda().RigaMostrata;
    clicca(stampa(), "Opt1");
    clicca(stampa(), "Opt5");
    EXPECT_EQ(scheda().NumeroEsercizi, 4);
    EXPECT_EQ(scheda().OperazioniPerEsercizio, 5);
    // The counts have changed to 4 and 5, yet the labels still show the full pupils' view until a
    // view button is pressed.
    grigliaMostra(scheda().RigaAlunni, 12, 10);

    clicca(stampa(), "CmdSchedaDocenti");
    grigliaMostra(scheda().RigaDocenti, 4, 5);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 10; ++j) {
            // The smaller view writes only its own cells of RigaMostrata. Cell (4, 5) now holds
            // the teachers' line, while (5, 1) keeps the pupils' line from before, even though its
            // label, number 41, is empty.
            const std::string& atteso = (i <= 4 && j <= 5) ? scheda().RigaDocenti(i, j) : dopoLaPrima(i, j);
            EXPECT_EQ(scheda().RigaMostrata(i, j), atteso) << i << ", " << j;
        }

    // Going up from 5 items to 10 must fill labels that the last view had emptied.
    clicca(stampa(), "Opt2");
    clicca(stampa(), "Opt10");
    clicca(stampa(), "CmdSchedaAlunni");
    grigliaMostra(scheda().RigaAlunni, 8, 10);
    clicca(stampa(), "Opt3");
    EXPECT_EQ(scheda().NumeroEsercizi, 12);
}

TEST_F(SheetWindowGrid, CancellaSchedaEmptiesTheGridHidesPrintButtonsAndDrawsANewSheet)
{
    clicca(stampa(), "CmdSchedaAlunni");
    clicca(stampa(), "CmdSchedaDocenti");
    clicca(stampa(), "Opt2");
    const TabellaTesti vecchie = scheda().RigaAlunni;
    // Moved on before the new sheet is drawn, since the test expects lines that differ from those
    // in vecchie.
    orologio.adesso += std::chrono::milliseconds(750);
    clicca(stampa(), "CmdRicomincia");
    grigliaVuota();
    EXPECT_FALSE(visibile("CmdStampaAlunni"));
    EXPECT_FALSE(visibile("CmdStampaDocenti"));
    // The chosen option and its count outlive the new sheet: the following view shows 8 exercises,
    // not the 12 of a freshly opened window.
    EXPECT_TRUE(scelto("Opt2"));
    EXPECT_EQ(scheda().NumeroEsercizi, 8);
    EXPECT_EQ(scheda().RigaMostrata, TabellaTesti()) << "nothing of the sheet drawn over is left to print";
    EXPECT_NE(scheda().RigaAlunni, vecchie);
    clicca(stampa(), "CmdSchedaAlunni");
    grigliaMostra(scheda().RigaAlunni, 8, 10);
}

TEST_F(SheetWindow, TabFollowsTheDesignsOrderAndRevealsEachPrintButtonAtItsViewButton)
{
    ASSERT_EQ(focusName(), "Opt10");
    // CmdStampaDocenti comes after its view button in the order, so it is revealed just in time
    // for the next Tab. CmdStampaAlunni comes before its own, so the first round passes its place
    // while it is still hidden and only the second round stops there.
    const QStringList primoGiro{"Opt3",
                                "CmdSchedaAlunni",
                                "CmdSchedaDocenti",
                                "CmdStampaDocenti",
                                "CmdRicomincia",
                                "Command1",
                                "Opt10",
                                "Opt3",
                                "CmdStampaAlunni",
                                "CmdSchedaAlunni"};
    for (const QString& atteso : primoGiro) {
        tab();
        EXPECT_EQ(focusName(), atteso);
    }
    // Moving the focus over the view buttons reveals the print buttons but shows no lines.
    grigliaVuota();
    EXPECT_TRUE(visibile("CmdStampaAlunni"));
    EXPECT_TRUE(visibile("CmdStampaDocenti"));

    // Walks back from CmdSchedaAlunni, where the first list ended, and wraps from Opt10 to
    // Command1.
    const QStringList indietro{"CmdStampaAlunni", "Opt3", "Opt10", "Command1", "CmdRicomincia"};
    for (const QString& atteso : indietro) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), atteso);
    }
}

TEST_F(SheetWindow, TabEntersEachGroupAtItsSelectedOption)
{
    clicca(stampa(), "Opt1");
    clicca(stampa(), "Opt5");
    // Command1 is the stop just before the option groups, so the next Tab enters the group of the
    // item counts and the one after it the group of the exercise counts.
    controllo(stampa(), "Command1")->setFocus();
    tab();
    EXPECT_EQ(focusName(), "Opt5");
    tab();
    EXPECT_EQ(focusName(), "Opt1");
    // Arrow keys move the choice within the group, and the count follows it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(focusName(), "Opt2");
    EXPECT_TRUE(scelto("Opt2"));
    EXPECT_EQ(scheda().NumeroEsercizi, 8);
    controllo(stampa(), "Command1")->setFocus();
    // The first Tab stops in the group of the item counts, the second must land on Opt2, the
    // choice just made with the arrow key.
    tab(2);
    EXPECT_EQ(focusName(), "Opt2");
}

TEST_F(SheetWindow, KeysPressTheFocusedButtonAndThereIsNoDefaultOrCancelButton)
{
    // The focus is on Opt10, a radio button. Return would press a default button and Escape a
    // cancel button if the window had one; here neither shows a view nor closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(stampa()->isVisible());
    grigliaVuota();

    controllo(stampa(), "CmdSchedaAlunni")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    grigliaMostra(scheda().RigaAlunni, 12, 10);
    controllo(stampa(), "CmdRicomincia")->setFocus();
    // Return presses a button that has the focus, just as Space does, although no button is the
    // default.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    grigliaVuota();
    EXPECT_FALSE(visibile("CmdStampaAlunni"));
}

TEST_F(SheetWindowGrid, PressingAViewButtonThatHasTheFocusRedrawsAndChangesNothingElse)
{
    clicca(stampa(), "CmdSchedaAlunni");
    // Kept to show that a second press rewrites the same lines and draws no new sheet.
    const TabellaTesti mostrate = scheda().RigaMostrata;
    clicca(stampa(), "CmdSchedaAlunni");
    grigliaMostra(scheda().RigaAlunni, 12, 10);
    EXPECT_EQ(scheda().RigaMostrata, mostrate);
    EXPECT_FALSE(visibile("CmdStampaDocenti"));
}

TEST_F(SheetWindowGrid, PrintButtonsPrintWhatWasLastShown)
{
    clicca(stampa(), "CmdSchedaDocenti");
    clicca(stampa(), "CmdStampaDocenti");
    EXPECT_EQ(scheda().TipoStampa, 2);
    EXPECT_EQ(stampante.documentiChiusi, 1);
    // The fake printer notes each printed text as a request beginning with "print ". The last cell
    // is looked for, so a print that stops early fails.
    const std::string ultima = "print " + scheda().RigaDocenti(12, 10);
    EXPECT_NE(std::find(stampante.richieste.begin(), stampante.richieste.end(), ultima),
              stampante.richieste.end());
    EXPECT_TRUE(stampa()->isVisible());

    clicca(stampa(), "CmdSchedaAlunni");
    clicca(stampa(), "CmdStampaAlunni");
    EXPECT_EQ(scheda().TipoStampa, 1);
    // The count of closed documents adds up over the test: one for the teachers' print and one for
    // the pupils'.
    EXPECT_EQ(stampante.documentiChiusi, 2);
    EXPECT_TRUE(messaggi.testi.empty());
}

struct DuePressioni
{
    const char* nome;
    const char *primo, *secondo;
    // How many documents the two clicks together must print.
    int pagine;
};

// GoogleTest finds this overload by the type of its argument, so it has to stay in the same
// namespace as DuePressioni.
void PrintTo(const DuePressioni& caso, std::ostream* uscita)
{
    *uscita << caso.nome;
}

class TwoPressesOnThePrintButtons : public SheetWindow, public ::testing::WithParamInterface<DuePressioni>
{
};

// Clicks as the window system queues them, 250 ms apart: within the double-click interval of each other.
TEST_P(TwoPressesOnThePrintButtons, EachButtonFiltersOnlyItsOwnSecondClick)
{
    const auto& caso = GetParam();
    // Both views are opened first, because each print button is hidden until its view button has
    // had the focus.
    clicca(stampa(), "CmdSchedaAlunni");
    clicca(stampa(), "CmdSchedaDocenti");
    ASSERT_TRUE(visibile("CmdStampaAlunni"));
    ASSERT_TRUE(visibile("CmdStampaDocenti"));

    const std::uint64_t inizio = 1000000;
    clic::singolo(controllo(stampa(), caso.primo), inizio);
    // The time stamp is set by hand, so the gap is 250 ms however fast or slow the test runs.
    clic::singolo(controllo(stampa(), caso.secondo), inizio + 250);
    // Handles what is still queued before the documents are counted.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(stampante.documentiChiusi, caso.pagine);
    EXPECT_TRUE(messaggi.testi.empty());
}

// A second click on the same button is dropped, giving one document, while the same gap between
// different buttons gives two. A filter shared by both buttons would fail the first two cases.
INSTANTIATE_TEST_SUITE_P(
    Presses, TwoPressesOnThePrintButtons,
    ::testing::Values(DuePressioni{"PupilsThenTeachers", "CmdStampaAlunni", "CmdStampaDocenti", 2},
                      DuePressioni{"TeachersThenPupils", "CmdStampaDocenti", "CmdStampaAlunni", 2},
                      DuePressioni{"PupilsTwice", "CmdStampaAlunni", "CmdStampaAlunni", 1}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(SheetWindow, AMinimisedMaximisedOrFullScreenSheetWindowIsGivenBackAtOnce)
{
    const QSize dimensione = stampa()->size();
    for (const Qt::WindowState stato : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
        stampa()->setWindowState(stato);
        // Windows gives a window back from full screen through a size between the two.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return stampa()->windowState() == Qt::WindowNoState && stampa()->size() == dimensione; },
            2000))
            << stato;
        EXPECT_TRUE(stampa()->isVisible());
        EXPECT_EQ(stampa()->size(), dimensione);
    }
    EXPECT_TRUE(programma().finestraStampa().isActive());
}

enum class Chiusura
{
    Esci,
    Menu,
    CaselladiChiusura,
    // The window destroyed by someone else, with no close request.
    Distruzione
};

// Runs the same checks for each way of closing, so whichever one is used must leave the program in
// the same state.
class ClosingTheSheet : public SheetWindow, public ::testing::WithParamInterface<Chiusura>
{
protected:
    void chiudi()
    {
        switch (GetParam()) {
        case Chiusura::Esci:
            clicca(stampa(), "Command1");
            break;
        case Chiusura::Menu:
            menu(stampa(), "MnuEsci");
            break;
        case Chiusura::CaselladiChiusura:
            stampa()->close();
            break;
        case Chiusura::Distruzione:
            // Deleting the widget sends no close event, so the program has to notice the loss by
            // itself and still bring back the start window.
            delete stampa();
            break;
        }
    }
};

TEST_P(ClosingTheSheet, BringsBackTheStartWindowAndUnloadsTheSheetOnce)
{
    // Set on the hidden start window. Finding entry 2 again later proves that the window was only
    // hidden and not built anew.
    controllo<QComboBox>(inizio(), "Combo1")->setCurrentIndex(2);
    int distrutte = 0;
    // Connected before the closing, because stampa() returns null afterwards.
    QObject::connect(stampa(), &QObject::destroyed, [&] { ++distrutte; });
    chiudi();
    EXPECT_EQ(stampa(), nullptr);
    EXPECT_FALSE(programma().finestraStampa().isLoaded());
    EXPECT_TRUE(inizio()->isVisible());
    EXPECT_TRUE(programma().finestraInizio().isActive());
    ASSERT_TRUE(QTest::qWaitForWindowActive(inizio()));
    EXPECT_EQ(controllo<QComboBox>(inizio(), "Combo1")->currentIndex(), 2);
    // The backdrop and the start window remain loaded, and fini stays 0: closing the sheet does
    // not end the program.
    EXPECT_EQ(programma().lifecycle().loadedCount(), 2);
    EXPECT_EQ(fini, 0);
    EXPECT_TRUE(messaggi.testi.empty());
    // Runs any deletion still put off, so that a second destruction would be counted as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(distrutte, 1);

    // The sheet's data can still be read after its window is gone, and are copied here to compare
    // with the next sheet.
    const TabellaTesti prima = scheda().Dividendo;
    orologio.adesso += std::chrono::milliseconds(1250);
    apriScheda("Command4");
    EXPECT_NE(scheda().Dividendo, prima) << "a new worksheet";
    EXPECT_FALSE(visibile("CmdStampaAlunni"));
    // Reopening selects the options of a first opening again, with an empty grid and hidden print
    // buttons.
    EXPECT_TRUE(scelto("Opt3"));
    EXPECT_TRUE(scelto("Opt10"));
    grigliaVuota();
}

std::string nomeChiusura(const ::testing::TestParamInfo<Chiusura>& info)
{
    // In the order of the cases listed in the suite below, since the position of the case picks
    // the name.
    const char* nomi[] = {"Command1", "MnuEsci", "CloseBox", "DestroyedFromOutside"};
    return nomi[info.index];
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheSheet,
                         ::testing::Values(Chiusura::Esci, Chiusura::Menu, Chiusura::CaselladiChiusura,
                                           Chiusura::Distruzione),
                         nomeChiusura);

enum class FoglioNuovo
{
    CancellaScheda,
    // The window closed and opened again with another range and another exercise type.
    Riapertura
};

// Gives the text for both the test names and the failure messages, so it must stay free of spaces
// and signs, which GoogleTest refuses in test names.
const char* nomeFoglioNuovo(FoglioNuovo foglio)
{
    return foglio == FoglioNuovo::CancellaScheda ? "CancellaScheda" : "Reopened";
}

void PrintTo(FoglioNuovo foglio, std::ostream* uscita)
{
    *uscita << nomeFoglioNuovo(foglio);
}

class NewSheetBeforeAnyView : public SheetWindow, public ::testing::WithParamInterface<FoglioNuovo>
{
};

// The key shown, a new sheet drawn, and its print button reached by the keyboard without a view: the page
// has the new sheet's header and no line of the sheet drawn over.
TEST_P(NewSheetBeforeAnyView, PrintCarriesNoExerciseLine)
{
    clicca(stampa(), "CmdSchedaDocenti");
    // The teachers' lines of the first sheet, kept to prove that the sheet drawn afterwards is
    // another one.
    const TabellaTesti chiave = scheda().RigaMostrata;
    orologio.adesso += std::chrono::milliseconds(3500);
    if (GetParam() == FoglioNuovo::CancellaScheda) {
        clicca(stampa(), "CmdRicomincia");
    } else {
        clicca(stampa(), "Command1");
        // The other exercise type has to be chosen while the start window is back, before Command3
        // opens the new sheet and reads it.
        controllo<QComboBox>(inizio(), "Combo1")->setCurrentIndex(1);
        apriScheda("Command3");
        EXPECT_EQ(scheda().NumeroEsercizi, 12);
        EXPECT_EQ(scheda().TipoStampa, 0);
    }
    EXPECT_NE(scheda().RigaDocenti, chiave) << "a new sheet";
    EXPECT_EQ(scheda().RigaMostrata, TabellaTesti());
    // Going back from CmdRicomincia skips CmdStampaDocenti, which is hidden at this point, and
    // lands on CmdSchedaDocenti. Getting the focus there reveals the print button without a view
    // being made.
    controllo(stampa(), "CmdRicomincia")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), "CmdSchedaDocenti");
    ASSERT_TRUE(visibile("CmdStampaDocenti")) << "the print button still comes with the focus";
    grigliaVuota();

    // Drops earlier requests so that the lines collected below belong to this print alone.
    stampante.richieste.clear();
    clicca(stampa(), "CmdStampaDocenti");

    std::vector<std::string> stampati;
    for (const std::string& richiesta : stampante.richieste)
        if (richiesta.rfind("print ", 0) == 0)
            stampati.push_back(richiesta.substr(6));
    // Two lines of heading, 120 exercise lines and three closing lines make 125. Empty cells are
    // still sent to the printer, so the number does not depend on what is shown.
    ASSERT_EQ(stampati.size(), 125u);
    EXPECT_EQ(stampati[1], impostazioni().TestoConsegna);
    // Skips the first two and the last three, which leaves positions 2 to 121. The vector on the
    // right holds 120 empty strings.
    EXPECT_EQ(std::vector<std::string>(stampati.begin() + 2, stampati.end() - 3),
              std::vector<std::string>(120))
        << "only empty exercise lines";
    EXPECT_EQ(stampati[123], "Livello di difficoltà: " + impostazioni().TestoLivello);
    EXPECT_EQ(stampante.documentiChiusi, 1);

    clicca(stampa(), "CmdSchedaAlunni");
    EXPECT_EQ(scheda().RigaMostrata, scheda().RigaAlunni) << "the next view fills it again";
}

// Covers both ways to get a new sheet: in the window that stays open, and in one closed and opened
// again.
INSTANTIATE_TEST_SUITE_P(Ways, NewSheetBeforeAnyView,
                         ::testing::Values(FoglioNuovo::CancellaScheda, FoglioNuovo::Riapertura),
                         [](const auto& info) { return std::string(nomeFoglioNuovo(info.param)); });

} // namespace
