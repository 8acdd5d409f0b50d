// The forms hosted in one surface, the path the program takes on Wayland: what only that hosting has.

#include "Finestre.h"
#include "runtime/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class OneSurfaceHosting : public Finestre
{
protected:
    void SetUp() override
    {
        OneSurface::hostInOneSurface();
        Finestre::SetUp();
    }

    // Looked up at each call, since the surface exists only as long as the program has a window:
    // it is null once the last one has closed.
    static QWidget* superficie() { return OneSurface::forThisProgram()->surface(); }

    // The start window, or the sheet window opened from it, with the keyboard moved on by Tab this many times.
    QtForm& davantiDopoTab(bool scheda, int tab)
    {
        if (scheda)
            apriScheda();
        for (int i = 0; i < tab; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return scheda ? static_cast<QtForm&>(programma().finestraStampa())
                      : static_cast<QtForm&>(programma().finestraInizio());
    }

    static std::vector<QWidget*> finestreVisibili()
    {
        // Qt's list of top-level widgets also holds hidden ones, so these are left out before the
        // result is compared with the surface alone.
        std::vector<QWidget*> visibili;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visibili.push_back(w);
        return visibili;
    }

    // The close box as the style draws it on a frame's title bar, in the frame's coordinates.
    static QPoint caselladiChiusura(QWidget* cornice, QWidget* finestra)
    {
        const int bordo = finestra->x();
        QStyleOptionTitleBar barra;
        barra.initFrom(cornice);
        barra.rect = QRect(bordo, bordo, cornice->width() - 2 * bordo, finestra->y() - bordo);
        barra.titleBarFlags = finestra->windowFlags();
        barra.subControls =
            QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
        return cornice->style()
            ->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarCloseButton, cornice)
            .center();
    }

    // Centred on the surface where it fits; where it does not, from the surface's edge.
    static void centrata(const QtForm& form)
    {
        const QRect cornice = sulloSchermo(form);
        const QRect area = superficie()->geometry();
        // QRect::center() rounds to whole pixels, hence the tolerance of one. A frame 801 wide on
        // a surface 1024 wide may start at 111 or 112, which puts its centre 0 or 1 pixel off.
        const QPoint scarto = cornice.center() - area.center();
        // Width and height are judged separately, as a frame may fit one way and not the other.
        if (cornice.width() <= area.width())
            EXPECT_LE(std::abs(scarto.x()), 1) << cornice.x();
        else
            EXPECT_EQ(cornice.left(), area.left());
        if (cornice.height() <= area.height())
            EXPECT_LE(std::abs(scarto.y()), 1) << cornice.y();
        else
            EXPECT_EQ(cornice.top(), area.top());
    }
};

TEST_F(OneSurfaceHosting, TheProgramIsOneWindowTitledAsTheFrameInFront)
{
    ASSERT_NE(superficie(), nullptr);
    // Comparing the whole list, not just its size, shows that the one visible window is the
    // surface itself.
    EXPECT_EQ(finestreVisibili(), std::vector<QWidget*>{superficie()}) << "one task-bar entry";
    EXPECT_TRUE(superficie()->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(superficie()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(superficie()->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_EQ(superficie()->windowTitle(), "     STAMPA SCHEDE");
    EXPECT_EQ(sfondo()->geometry(), superficie()->rect()) << "the backdrop fills it";
    // The start window is frameless: its frame is the window itself, centred.
    EXPECT_EQ(programma().finestraInizio().frame()->size(), inizio()->size());
    centrata(programma().finestraInizio());

    apriScheda();
    EXPECT_EQ(finestreVisibili(), std::vector<QWidget*>{superficie()});
    EXPECT_EQ(superficie()->windowTitle(), "STAMPA SCHEDE DELLE DIVISIONI");
    // The start window's frame is hidden while the sheet is open, so just one of the two frames is
    // seen on the backdrop.
    EXPECT_FALSE(programma().finestraInizio().frame()->isVisible());
    // A title bar over the window and a border around it, drawn by the program.
    const QWidget* cornice = programma().finestraStampa().frame();
    // The space above the window is larger than the border beside it, which leaves room for the
    // title bar.
    EXPECT_GT(stampa()->y(), stampa()->x());
    EXPECT_EQ(cornice->width(), stampa()->width() + 2 * stampa()->x());
    // The height is the title bar with the top border, the window, and a bottom border as wide as
    // the side ones.
    EXPECT_EQ(cornice->height(), stampa()->y() + stampa()->height() + stampa()->x());
    centrata(programma().finestraStampa());
}

TEST_F(OneSurfaceHosting, AScreenReaderFindsEachFrameByItsCaption)
{
    auto nome = [](QWidget* widget) {
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(widget);
        // A widget without an interface gives a text that matches no caption, so the comparison
        // fails readably instead of reading through a null pointer.
        return interfaccia ? interfaccia->text(QAccessible::Name) : QString("(nessuna interfaccia)");
    };
    EXPECT_EQ(nome(programma().finestraInizio().frame()), "     STAMPA SCHEDE");
    EXPECT_EQ(nome(superficie()), "     STAMPA SCHEDE");
    apriScheda();
    QWidget* cornice = programma().finestraStampa().frame();
    EXPECT_EQ(nome(cornice), "STAMPA SCHEDE DELLE DIVISIONI");
    EXPECT_EQ(nome(stampa()), "STAMPA SCHEDE DELLE DIVISIONI");
    // The window's controls are reached through its frame, the frame through the surface.
    QAccessibleInterface* interfacciaCornice = QAccessible::queryAccessibleInterface(cornice);
    ASSERT_NE(interfacciaCornice, nullptr);
    EXPECT_EQ(interfacciaCornice->parent(), QAccessible::queryAccessibleInterface(superficie()));
    // indexOfChild() gives -1 for an interface that is not a child, so zero or more means that the
    // window is found in its frame.
    EXPECT_GE(interfacciaCornice->indexOfChild(QAccessible::queryAccessibleInterface(stampa())), 0);
}

// Where the focus stands in the window in front when the backdrop is clicked.
struct Davanti
{
    // Also used as the name of the test case, so it must be unique and made of letters and digits.
    const char* nome;
    bool scheda;
    // The number of Tab presses, counted from the control that has the focus when the window
    // opens.
    int tab;
    const char* fuoco;
};

class ClickOnTheBackdrop : public OneSurfaceHosting, public ::testing::WithParamInterface<Davanti>
{
};

TEST_P(ClickOnTheBackdrop, LeavesTheFrontFrameActiveWithTheFocusWhereItWas)
{
    const Davanti caso = GetParam();
    QtForm& davanti = davantiDopoTab(caso.scheda, caso.tab);
    ASSERT_EQ(focusName(), caso.fuoco);
    const QRect prima = sulloSchermo(davanti);
    for (const QPoint punto : {QPoint(3, 3), QPoint(sfondo()->width() - 3, sfondo()->height() - 3)}) {
        QTest::mouseClick(sfondo(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(sfondo(), Qt::LeftButton, {}, punto);
    }
    EXPECT_TRUE(davanti.isActive());
    EXPECT_TRUE(davanti.widget()->isVisible());
    EXPECT_EQ(focusName(), caso.fuoco);
    EXPECT_EQ(QApplication::activeWindow(), superficie());
    EXPECT_EQ(sulloSchermo(davanti), prima);
    if (!caso.scheda) {
        // Enter still reaches the start window: its default button opens the sheet.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(stampa(), nullptr);
        EXPECT_TRUE(programma().finestraStampa().isActive());
    }
}

// Three Tabs in the sheet go from Opt10 through Opt3 and CmdSchedaAlunni to CmdSchedaDocenti.
// CmdStampaAlunni is passed over because it is still hidden at that point.
INSTANTIATE_TEST_SUITE_P(Front, ClickOnTheBackdrop,
                         ::testing::Values(Davanti{"StartWindow", false, 0, "Command1"},
                                           Davanti{"StartWindowAfterTab", false, 4, "Combo1"},
                                           Davanti{"SheetWindow", true, 0, "Opt10"},
                                           Davanti{"SheetWindowAfterTab", true, 3, "CmdSchedaDocenti"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(OneSurfaceHosting, NoDragMovesTheSheetWindowAndItsCloseBoxClosesIt)
{
    apriScheda();
    QWidget* cornice = programma().finestraStampa().frame();
    const QRect prima = sulloSchermo(programma().finestraStampa());
    const QPoint dentro = stampa()->pos();
    // A drag of the title bar, left of the close box, by a teacher's hand: press, several moves, release.
    const QPoint presa(cornice->width() / 3, stampa()->y() / 2);
    QTest::mousePress(cornice, Qt::LeftButton, {}, presa);
    for (int passo = 1; passo <= 10; ++passo)
        QTest::mouseMove(cornice, presa + QPoint(-25 * passo, 20 * passo));
    QTest::mouseRelease(cornice, Qt::LeftButton, {}, presa + QPoint(-250, 200));
    QTest::mouseDClick(cornice, Qt::LeftButton, {}, presa);
    EXPECT_EQ(sulloSchermo(programma().finestraStampa()), prima);
    EXPECT_EQ(stampa()->pos(), dentro);
    EXPECT_TRUE(programma().finestraStampa().isActive());

    // Pressed on the close box and released beside it, nothing closes, as with any button.
    QTest::mousePress(cornice, Qt::LeftButton, {}, caselladiChiusura(cornice, stampa()));
    QTest::mouseRelease(cornice, Qt::LeftButton, {}, presa);
    ASSERT_NE(stampa(), nullptr);
    QTest::mouseClick(cornice, Qt::LeftButton, {}, caselladiChiusura(cornice, stampa()));
    EXPECT_EQ(stampa(), nullptr);
    EXPECT_TRUE(programma().finestraInizio().isActive());
    EXPECT_TRUE(inizio()->isVisible());
    EXPECT_EQ(focusName(), "Command1");
    EXPECT_EQ(superficie()->windowTitle(), "     STAMPA SCHEDE");
    centrata(programma().finestraInizio());
}

TEST_F(OneSurfaceHosting, MinimisedAndShownAgainTheWholeProgramComesBack)
{
    apriScheda();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "Opt3");
    // Measured before minimising, so that the frame can be shown to return to exactly the same
    // place.
    const QRect prima = sulloSchermo(programma().finestraStampa());

    superficie()->showMinimized();
    // The window system may take a moment to minimise, and restoring earlier would leave nothing
    // to test.
    ASSERT_TRUE(QTest::qWaitFor([] { return superficie()->isMinimized(); }, 2000));
    // Given back by the task bar, un-maximised: the program makes it whole again.
    superficie()->showNormal();
    superficie()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(superficie()));
    EXPECT_TRUE(QTest::qWaitFor([] { return superficie()->isMaximized(); }, 2000));
    EXPECT_TRUE(sfondo()->isVisible());
    EXPECT_EQ(sfondo()->geometry(), superficie()->rect());
    EXPECT_TRUE(stampa()->isVisible());
    EXPECT_FALSE(inizio()->isVisible());
    EXPECT_EQ(sulloSchermo(programma().finestraStampa()), prima);
    EXPECT_TRUE(programma().finestraStampa().isActive());
    EXPECT_EQ(focusName(), "Opt3");
    // Up moves the choice from Opt3 to Opt2, so the count goes from 12 to 8.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(scheda().NumeroEsercizi, 8) << "the keyboard reaches the sheet window";
}

// A close request for the one window, as a task bar or Alt+F4 sends it: it closes the frame in front.
TEST_F(OneSurfaceHosting, ClosingTheSurfaceClosesTheFrameInFront)
{
    apriScheda();
    // The first close takes away the sheet and brings back the start window, so the program goes
    // on; the second one, with the start window in front, ends it.
    superficie()->close();
    EXPECT_EQ(stampa(), nullptr);
    EXPECT_TRUE(programma().finestraInizio().isActive());
    EXPECT_EQ(fini, 0);
    superficie()->close();
    EXPECT_EQ(fini, 1);
    EXPECT_FALSE(programma().finestraInizio().isLoaded());
    // The surface is deleted through a posted event, so that event is delivered before checking
    // that it has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OneSurface::forThisProgram()->surface(), nullptr) << "no window is left";
    EXPECT_TRUE(finestreVisibili().empty());
}

// How the teacher dismisses the message box, and which window asked for it.
enum class Congedo
{
    Invio,
    Esc,
    CasellaDiChiusura,
    ChiusuraDellaSuperficie
};
struct Messaggio
{
    const char* nome;
    bool scheda;
    int tab;
    const char* fuoco;
    Congedo congedo;
};

class MessageBoxInTheSurface : public OneSurfaceHosting, public ::testing::WithParamInterface<Messaggio>
{
};

TEST_P(MessageBoxInTheSurface, IsAModalFrameCentredOverTheWindowThatAskedAndGivesTheFocusBack)
{
    const Messaggio caso = GetParam();
    const QtForm& chiede = davantiDopoTab(caso.scheda, caso.tab);
    ASSERT_EQ(focusName(), caso.fuoco);
    const auto cornici =
        superficie()->findChildren<QWidget*>("SurfaceFrame", Qt::FindDirectChildrenOnly).size();
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* box = superficie()->findChild<QMessageBox*>("MsgBox");
        ASSERT_NE(box, nullptr);
        visto = true;
        EXPECT_FALSE(box->isWindow());
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), " File mancante");
        QWidget* cornice = box->parentWidget();
        ASSERT_EQ(cornice->parentWidget(), superficie());
        // In front, centred over the window that asked, under a title bar of its own.
        EXPECT_TRUE(cornice->isAncestorOf(superficie()->childAt(cornice->geometry().center())));
        const QPoint scarto = cornice->geometry().center() - chiede.frame()->geometry().center();
        EXPECT_LE(std::abs(scarto.x()), 1);
        EXPECT_LE(std::abs(scarto.y()), 1);
        EXPECT_GT(box->y(), box->x());
        // A screen reader finds it in the surface as any message box: an alert named by its title, with the
        // text as its value.
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(interfaccia, nullptr);
        EXPECT_EQ(interfaccia->role(), QAccessible::AlertMessage);
        EXPECT_EQ(interfaccia->text(QAccessible::Name), "Spartix");
        EXPECT_EQ(interfaccia->text(QAccessible::Value), " File mancante");
        ASSERT_NE(interfaccia->parent(), nullptr);
        EXPECT_EQ(interfaccia->parent()->text(QAccessible::Name), "Spartix");
        EXPECT_EQ(interfaccia->parent()->parent(), QAccessible::queryAccessibleInterface(superficie()));
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), ok);

        // Modal: a click on the window behind, a key meant for it, Alt for its menu bar and Tab all leave the
        // focus on OK and press nothing.
        const QString dietro = caso.scheda ? "CmdSchedaAlunni" : "Command1";
        QWidget* bersaglio = controllo(chiede.widget(), dietro);
        QTest::mouseClick(superficie()->windowHandle(), Qt::LeftButton, {},
                          bersaglio->mapTo(superficie(), bersaglio->rect().center()));
        QTest::keyClick(bersaglio, Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ok);
        EXPECT_EQ(stampa() != nullptr, caso.scheda) << "nothing behind the box was pressed";

        switch (caso.congedo) {
        case Congedo::Invio:
            QTest::keyClick(ok, Qt::Key_Return);
            break;
        case Congedo::Esc:
            QTest::keyClick(ok, Qt::Key_Escape);
            break;
        case Congedo::CasellaDiChiusura:
            QTest::mouseClick(cornice, Qt::LeftButton, {}, caselladiChiusura(cornice, box));
            break;
        case Congedo::ChiusuraDellaSuperficie:
            superficie()->close();
            break;
        }
    });
    QtMessageBox().show(" File mancante");
    EXPECT_TRUE(visto);
    EXPECT_EQ(superficie()->findChild<QMessageBox*>("MsgBox"), nullptr);
    EXPECT_TRUE(chiede.isActive());
    EXPECT_TRUE(chiede.widget()->isVisible());
    EXPECT_EQ(focusName(), caso.fuoco);
    EXPECT_EQ(fini, 0) << "closing the box closes nothing else";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(superficie()->findChildren<QWidget*>("SurfaceFrame", Qt::FindDirectChildrenOnly).size(),
              cornici);
}

INSTANTIATE_TEST_SUITE_P(
    Dismissed, MessageBoxInTheSurface,
    ::testing::Values(Messaggio{"ByEnterOverTheStartWindow", false, 1, "Command3", Congedo::Invio},
                      Messaggio{"ByEscOverTheStartWindow", false, 0, "Command1", Congedo::Esc},
                      Messaggio{"ByItsCloseBoxOverTheSheetWindow", true, 3, "CmdSchedaDocenti",
                                Congedo::CasellaDiChiusura},
                      Messaggio{"ByClosingTheSurfaceOverTheSheetWindow", true, 0, "Opt10",
                                Congedo::ChiusuraDellaSuperficie}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
