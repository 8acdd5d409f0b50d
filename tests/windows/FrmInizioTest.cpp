/*
 * Drives the start window of a running program by simulated clicks and keys, and checks its looks,
 * its range buttons, its Info menu and the ways the program ends. The fixture's SetUp has already
 * started the program, so a test begins with the start window active and no sheet window open.
 * Results are read from the settings in impostazioni(), from the sheet drawn in scheda(), and from
 * what the fake services recorded. A range button writes the settings from the entry Combo1 holds
 * at the press, so a test that needs another exercise type must set the combo first.
 */
#include "Finestre.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <string>
#include <vector>

namespace {

using StartWindow = Finestre;
using StartWindowDesign = Finestre;

TEST_F(StartWindow, AfterStartUpTheBackdropIsBehindAndTheStartWindowIsActiveWithFocusOnCommand1)
{
    ASSERT_NE(sfondo(), nullptr);
    EXPECT_TRUE(sfondo()->isVisible());
    EXPECT_FALSE(sfondo()->isEnabled());
    // The backdrop covers the whole screen, panels included, unlike the start window below, which
    // is centred in the available area.
    EXPECT_EQ(sfondo()->geometry(), QGuiApplication::primaryScreen()->geometry());
    const Qt::WindowFlags fondo = sfondo()->windowFlags();
    for (const Qt::WindowType flag :
         {Qt::FramelessWindowHint, Qt::WindowStaysOnBottomHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(fondo.testFlag(flag)) << flag;
    EXPECT_EQ(sfondo()->windowTitle(), "Form1");

    // isVisible() and isActive() are separate checks: the first asks the widget, the second the
    // form object's own idea of which window is in front.
    EXPECT_TRUE(inizio()->isVisible());
    EXPECT_TRUE(programma().finestraInizio().isActive());
    EXPECT_EQ(inizio()->windowTitle(), "     STAMPA SCHEDE");
    EXPECT_TRUE(inizio()->windowFlags().testFlag(Qt::FramelessWindowHint));
    if (unaSuperficie()) {
        // Both inside the program's one window, which alone has a task-bar entry.
        EXPECT_FALSE(sfondo()->isWindow());
        EXPECT_FALSE(inizio()->isWindow()) << "no task-bar button";
        // window() gives the enclosing top-level widget, so equal results mean that both forms are
        // children of the same surface.
        EXPECT_EQ(inizio()->window(), sfondo()->window());
    } else {
        // xfwm4 keeps a tool window of a program above its normal windows, the sheet window among them.
        EXPECT_EQ(sfondo()->windowType(), Qt::Window);
        EXPECT_EQ(inizio()->windowType(), Qt::Tool) << "no task-bar button";
    }
    // The frame counts in this centre, since sulloSchermo measures the frame and not the client
    // area.
    EXPECT_EQ(sulloSchermo(programma().finestraInizio()).center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_EQ(controllo(inizio(), "area")->size(), QSize(794, 556));
    EXPECT_EQ(focusName(), "Command1");

    auto* combo = controllo<QComboBox>(inizio(), "Combo1");
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "Calcolo del quoto");
    EXPECT_EQ(combo->itemText(1), "Calcolo del dividendo o divisore");
    EXPECT_EQ(combo->itemText(2), "Calcolo del dividendo , divisore, quoto secondo causalità");
    EXPECT_EQ(combo->currentIndex(), 0);

    // No sheet window exists yet, so the two loaded windows are the backdrop and the start window.
    EXPECT_EQ(stampa(), nullptr);
    EXPECT_EQ(programma().lifecycle().loadedCount(), 2);
    EXPECT_EQ(impostazioni().TestoLivello, "") << "nothing is written before a range button";
}

TEST_F(StartWindowDesign, ControlsStandWhereTheDesignPutsThem)
{
    struct Riga
    {
        const char* nome;
        // Compared for push buttons and labels only. An empty text on a label means that its text
        // is not checked.
        QString testo;
        // Left, top, width and height in pixels, relative to the parent widget.
        QRect posizione;
    };
    const std::vector<Riga> righe{
        {"Command9", "E S C I", {335, 425, 374, 33}},
        {"Combo1", "", {9, 116, 770, 41}},
        {"Command2", "NUMERO  DA 30 A 60", {342, 265, 176, 43}},
        {"Command1", "NUMERO  DA 1 A 30", {342, 171, 176, 43}},
        {"Command3", "NUMERO  DA 60 A 99", {534, 265, 176, 43}},
        {"Command4", "NUMERO DA 1 a 99", {533, 172, 176, 43}},
        {"Image1", "", {17, 165, 300, 300}},
        {"Label7", "Stampa schede", {591, 75, 161, 25}},
        {"Label2", "SPARTIX . 1", {18, 4, 751, 53}},
        {"Label5", "Il software di Tavarno", {428, 486, 217, 23}},
        {"Label3", "  Ideazione, progettazione e realizzazione: ", {16, 483, 747, 33}},
        {"Shape2", "", {4, 0, 777, 103}},
        {"Shape1", "", {0, 2, 777, 108}},
    };
    // The position is checked for every row, the text only where the cast finds a button or a
    // label. Combo1 is neither, so its row checks its place alone.
    for (const Riga& riga : righe) {
        QWidget* widget = controllo(inizio(), riga.nome);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), riga.posizione) << riga.nome;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), riga.testo) << riga.nome;
        }
        if (auto* label = qobject_cast<QLabel*>(widget); label && !riga.testo.isEmpty()) {
            EXPECT_EQ(label->text(), riga.testo) << riga.nome;
        }
    }
    EXPECT_FALSE(controllo<QLabel>(inizio(), "Image1")->pixmap().isNull());
    EXPECT_FALSE(inizio()->windowIcon().isNull());
}

// A key pressed with the focus on a control: which range opens, if any.
struct Tasto
{
    const char* fuoco;
    Qt::Key tasto;
    // The level text also tells which range button was pressed, because the four buttons write
    // different texts.
    const char* livelloAtteso; // nullptr: nothing opens
};

class StartWindowKeys : public Finestre, public ::testing::WithParamInterface<Tasto>
{
};

TEST_P(StartWindowKeys, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus)
{
    const Tasto caso = GetParam();
    controllo(inizio(), caso.fuoco)->setFocus();
    // The key goes to whichever widget has the focus, so a control that refused it would make the
    // case test something else. The assertion stops the test there.
    ASSERT_EQ(focusName(), caso.fuoco);
    QTest::keyClick(QApplication::focusWidget(), caso.tasto);
    // With nullptr the key must leave things as they were: no sheet window, and the start window
    // still shown.
    if (!caso.livelloAtteso) {
        EXPECT_EQ(stampa(), nullptr);
        EXPECT_TRUE(inizio()->isVisible());
        return;
    }
    ASSERT_NE(stampa(), nullptr);
    EXPECT_TRUE(stampa()->isVisible());
    EXPECT_FALSE(inizio()->isVisible());
    EXPECT_EQ(impostazioni().TestoLivello, caso.livelloAtteso);
}

// Return and Enter on Combo1 open 1 to 30, the range of Command1, while on Command3 Return opens
// that button's own range. The index in the test name keeps the names unique, since Combo1 appears
// three times: its first case is named Combo11, from Combo1 and index 1.
INSTANTIATE_TEST_SUITE_P(Keys, StartWindowKeys,
                         ::testing::Values(Tasto{"Command1", Qt::Key_Return, "Numeri da 1 a 30"},
                                           Tasto{"Combo1", Qt::Key_Return, "Numeri da 1 a 30"},
                                           Tasto{"Combo1", Qt::Key_Enter, "Numeri da 1 a 30"},
                                           Tasto{"Command3", Qt::Key_Return, "Numeri da 60 a 90"},
                                           Tasto{"Command2", Qt::Key_Space, "Numeri da 30 a 60"},
                                           Tasto{"Command4", Qt::Key_Enter, "Numeri da 1 a 99"},
                                           Tasto{"Command1", Qt::Key_Escape, nullptr},
                                           Tasto{"Combo1", Qt::Key_Escape, nullptr}),
                         [](const auto& info) { return info.param.fuoco + std::to_string(info.index); });

TEST_F(StartWindow, EnterRightAfterStartOpensAQuotientOnlySheetFrom1To30)
{
    // Sent to the window itself and not to the focused control, so the window has to find the
    // button to press.
    QTest::keyClick(inizio(), Qt::Key_Return);
    ASSERT_NE(stampa(), nullptr);
    EXPECT_EQ(impostazioni().NumeroMinimo, 1);
    EXPECT_EQ(impostazioni().NumeroMassimo, 30);
    // The first Combo1 entry writes the pair 1 and 2. Other tests here cover the second entry,
    // which writes 2 and 4, and the third, which writes 1 and 4.
    EXPECT_EQ(impostazioni().TipoMinimo, 1);
    EXPECT_EQ(impostazioni().TipoLimite, 2);
    EXPECT_EQ(impostazioni().TestoConsegna, "Calcola ed inserisci il quoto");
    EXPECT_EQ(impostazioni().TestoObiettivo, "Saper eseguire attività partitive con i numeri");
    // The tables are indexed from 1: twelve exercises of ten items, 120 cells in all.
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 10; ++j) {
            // std::stoi throws on a text that does not start with a number, so an empty cell fails
            // the test too.
            const int dividendo = std::stoi(scheda().Dividendo(i, j));
            EXPECT_TRUE(dividendo >= 1 && dividendo <= 30) << dividendo;
            // The pupils' line keeps dividend and divisor and leaves the quotient out.
            EXPECT_NE(scheda().RigaAlunni(i, j).find(scheda().Dividendo(i, j)), std::string::npos);
            // The two lines for the same division must differ, or the pupils would be given the
            // teachers' line.
            EXPECT_NE(scheda().RigaDocenti(i, j), scheda().RigaAlunni(i, j));
        }
}

TEST_F(StartWindow, ChoosingAnEntryWritesNothingAndTheChoiceAtThePressDecides)
{
    auto* combo = controllo<QComboBox>(inizio(), "Combo1");
    combo->setFocus();
    // Two Down keys take the combo from entry 0 to entry 2 without a press of any range button, so
    // the settings must still hold 0 and an empty text.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(impostazioni().TipoLimite, 0);
    EXPECT_EQ(impostazioni().TestoConsegna, "");
    EXPECT_EQ(stampa(), nullptr);
    EXPECT_TRUE(inizio()->isVisible());

    // The press is the moment the choice is read: entry 2 now gives the types 1 and 4 and the
    // longest of the three instructions.
    apriScheda("Command2");
    EXPECT_EQ(impostazioni().TipoMinimo, 1);
    EXPECT_EQ(impostazioni().TipoLimite, 4);
    EXPECT_EQ(impostazioni().TestoConsegna, "Calcola ed inserisci il quoto, il dividendo o il divisore ");
    EXPECT_EQ(controllo<QLabel>(stampa(), "Label1")->text(),
              "Calcola ed inserisci il quoto, il dividendo o il divisore ");
}

struct Intervallo
{
    const char* pulsante;
    // Both the value expected in NumeroMinimo and the lowest dividend allowed on the sheet;
    // massimo is its counterpart at the top, and both ends are included.
    int minimo;
    int massimo;
    const char* livello;
};

class RangeButton : public Finestre, public ::testing::WithParamInterface<Intervallo>
{
};

TEST_P(RangeButton, WritesItsRangeAndOpensASheetInsideIt)
{
    const Intervallo caso = GetParam();
    // Set before the press, because the button reads the combo then. Entry 1 must give the types 2
    // and 4 whichever range is chosen.
    controllo<QComboBox>(inizio(), "Combo1")->setCurrentIndex(1);
    apriScheda(caso.pulsante);
    EXPECT_EQ(impostazioni().NumeroMinimo, caso.minimo);
    EXPECT_EQ(impostazioni().NumeroMassimo, caso.massimo);
    EXPECT_EQ(impostazioni().TestoLivello, caso.livello);
    EXPECT_EQ(impostazioni().TipoMinimo, 2);
    EXPECT_EQ(impostazioni().TipoLimite, 4);
    EXPECT_EQ(impostazioni().TestoConsegna, "Calcola ed inserisci  il dividendo o il divisore");
    // The sheet window shows the same level text that the button wrote in the settings.
    EXPECT_EQ(controllo<QLabel>(stampa(), "Label2")->text(), caso.livello);
    EXPECT_FALSE(inizio()->isVisible());
    EXPECT_TRUE(programma().finestraStampa().isActive());
    int piuAlto = 0;
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 10; ++j) {
            const int dividendo = std::stoi(scheda().Dividendo(i, j));
            // For Command2, for instance, 30 and 60 pass, while 29 and 61 fail and are printed.
            EXPECT_TRUE(dividendo >= caso.minimo && dividendo <= caso.massimo) << dividendo;
            piuAlto = std::max(piuAlto, dividendo);
        }
    EXPECT_LE(piuAlto, caso.massimo);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RangeButton,
                         ::testing::Values(Intervallo{"Command1", 1, 30, "Numeri da 1 a 30"},
                                           Intervallo{"Command2", 30, 60, "Numeri da 30 a 60"},
                                           Intervallo{"Command3", 60, 90, "Numeri da 60 a 90"},
                                           Intervallo{"Command4", 1, 99, "Numeri da 1 a 99"}),
                         [](const auto& info) { return std::string(info.param.pulsante); });

// The ways to end the program from the start window. The order of the cases in the suite below
// must match the names in nomeChiusura.
enum class Chiusura
{
    Pulsante,
    Menu,
    RichiestaDelSistema
};

class EndOfTheProgram : public Finestre, public ::testing::WithParamInterface<Chiusura>
{
};

TEST_P(EndOfTheProgram, UnloadsBothWindowsOnceAndEndsTheRun)
{
    // Connected before the closing, because sfondo() and inizio() return null afterwards and the
    // signals could no longer be reached.
    int scaricamenti = 0;
    QObject::connect(sfondo(), &QObject::destroyed, [&] { ++scaricamenti; });
    QObject::connect(inizio(), &QObject::destroyed, [&] { ++scaricamenti; });
    switch (GetParam()) {
    case Chiusura::Pulsante:
        clicca(inizio(), "Command9");
        break;
    case Chiusura::Menu:
        menu(inizio(), "MnuEsci");
        break;
    case Chiusura::RichiestaDelSistema:
        // close() sends the window a close event, as a request from the window system does, and so
        // passes by neither the button nor the menu.
        inizio()->close();
        break;
    }
    // One end is counted, although two windows are unloaded on the way.
    EXPECT_EQ(fini, 1);
    EXPECT_TRUE(programma().lifecycle().hasEnded());
    // The accessors must already give null here, before pending deletions are run below.
    EXPECT_EQ(sfondo(), nullptr);
    EXPECT_EQ(inizio(), nullptr);
    EXPECT_FALSE(programma().finestraSfondo().isLoaded());
    EXPECT_FALSE(programma().finestraInizio().isLoaded());
    EXPECT_TRUE(messaggi.testi.empty());
    // Runs deletions put off with deleteLater(), which sendPostedEvents handles only when asked
    // for that event type. After it the count must be 2, one for each window; a larger number
    // would mean an object reported twice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scaricamenti, 2);
}

std::string nomeChiusura(const ::testing::TestParamInfo<Chiusura>& info)
{
    // Looked up by the position of the case and not by its value, so a way added or moved in the
    // suite below needs the same change here.
    const char* nomi[] = {"Command9", "MnuEsci", "CloseRequest"};
    return nomi[info.index];
}

INSTANTIATE_TEST_SUITE_P(Ways, EndOfTheProgram,
                         ::testing::Values(Chiusura::Pulsante, Chiusura::Menu, Chiusura::RichiestaDelSistema),
                         nomeChiusura);

// Starts the program a second time within one test, so the end of the first run must leave nothing
// that hinders the next. TearDown then closes the second run.
TEST_F(StartWindow, NewRunStartsAfterTheEnd)
{
    clicca(inizio(), "Command9");
    ASSERT_EQ(fini, 1);
    avvia();
    ASSERT_TRUE(QTest::qWaitForWindowActive(inizio()));
    EXPECT_EQ(focusName(), "Command1");
    apriScheda("Command4");
    EXPECT_EQ(impostazioni().TestoLivello, "Numeri da 1 a 99");
}

TEST_F(StartWindow, InfoMenuStartsTheProgramAndLeavesTheStartWindowInFront)
{
    menu(inizio(), "mnuInfo");
    // The fake launcher records the names it is asked to start, so no real program runs. Comparing
    // the whole list also shows that it was asked once.
    EXPECT_EQ(avvio.avviati, std::vector<std::string>{"infosito.exe"});
    EXPECT_TRUE(messaggi.testi.empty());
    EXPECT_TRUE(inizio()->isVisible());
    EXPECT_TRUE(programma().finestraInizio().isActive());
}

TEST_F(StartWindow, InfoMenuWithoutTheProgramSaysFileMancanteAndEverythingStillWorks)
{
    // Makes the fake launcher report a failure. Two clicks must give two messages, so the first
    // failure does not disable the menu entry.
    avvio.fallisce = true;
    menu(inizio(), "mnuInfo");
    menu(inizio(), "mnuInfo");
    EXPECT_EQ(messaggi.testi, (std::vector<std::string>{" File mancante", " File mancante"}));
    EXPECT_TRUE(inizio()->isVisible());
    EXPECT_EQ(controllo<QComboBox>(inizio(), "Combo1")->currentIndex(), 0);
    apriScheda("Command3");
    EXPECT_EQ(impostazioni().TestoLivello, "Numeri da 60 a 90");
}

TEST_F(StartWindow, AnotherWindowTakingTheFocusDoesNotHideTheStartWindow)
{
    // Stands for a message box or another program's window: not a window of this program.
    QWidget estranea;
    estranea.resize(200, 100);
    estranea.show();
    estranea.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&estranea));
    // Coming back matters as much as leaving: the start window must be able to become active
    // again, still visible and with no sheet opened.
    inizio()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(inizio()));
    EXPECT_TRUE(inizio()->isVisible());
    EXPECT_EQ(stampa(), nullptr);
}

TEST_F(StartWindow, TabVisitsTheControlsInTheirTabIndexOrder)
{
    // Starts from Command1, where the focus is after start-up, and ends there after six steps,
    // which proves that the order wraps round. Each step begins where the last one ended, so one
    // wrong stop shifts those after it.
    const QStringList avanti{"Command3", "Command2", "Command4", "Combo1", "Command9", "Command1"};
    for (const QString& atteso : avanti) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName(), atteso);
    }
    const QStringList indietro{"Command9", "Combo1", "Command4", "Command2", "Command3", "Command1"};
    for (const QString& atteso : indietro) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are given. The list
        // is the forward one walked the other way from Command1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), atteso);
    }
}

} // namespace
