/*
 * Drives real QtForm windows through loading, activation, closing, zoom and placement. The test
 * forms supply the window to build and SimpleForm counts the calls to its hooks, while the fixture
 * ties two forms to one FormLifecycle whose callback raises a counter. Activation and frame sizes
 * arrive later from the window system, so the tests wait for them with the event loop running
 * before they judge. Two parameterised suites check the placement and zoom arithmetic without
 * opening a window.
 */
#include "runtime/qt/QtForm.h"
#include "runtime/core/FormLifecycle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A form with one button that unloads it, counting each call to its hooks so that the tests can
// tell a missing call from a repeated one.
class SimpleForm : public QtForm
{
public:
    using QtForm::QtForm;

    int queryUnloads = 0, unloads = 0, deactivates = 0;
    std::function<void()> onQueryUnload;
    // The window's size at zoom 1.
    QSize design{200, 100};

protected:
    std::unique_ptr<QWidget> buildWindow() override
    {
        auto window = std::make_unique<QWidget>();
        window->resize(design);
        auto* button = new QPushButton("Chiudi", window.get());
        button->setObjectName("Chiudi");
        // The form is unloaded while the button is still delivering its click, so the window
        // cannot be destroyed within this call.
        QObject::connect(button, &QPushButton::clicked, [this] { unloadForm(); });
        return window;
    }
    void QueryUnload() override
    {
        ++queryUnloads;
        if (onQueryUnload)
            onQueryUnload();
    }
    void Unload() override { ++unloads; }
    void Deactivate() override { ++deactivates; }
    void zoomWindow(QWidget& window, double zoom) override
    {
        // Computed from the design size and not from the present one, so repeated zooms do not add
        // up: 200 x 100 at 0.5 gives 100 x 50 however often it is applied.
        window.resize(qRound(design.width() * zoom), qRound(design.height() * zoom));
    }
};

class QtFormTest : public ::testing::Test
{
protected:
    // Some tests have already unloaded their forms, so unloadForm has to accept a form that is not
    // loaded. Discarded windows wait for a deferred deletion, delivered here so that none survives
    // into the next test.
    void TearDown() override
    {
        a.unloadForm();
        b.unloadForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The order matters: the lifecycle's callback writes to the counter and the forms are built on
    // the lifecycle, so each member is constructed after what it uses and destroyed before it.
    int ends = 0;
    FormLifecycle lifecycle{[this] { ++ends; }};
    SimpleForm a{lifecycle};
    SimpleForm b{lifecycle};
};

TEST_F(QtFormTest, LoadBuildsAHiddenWindowAndShowActivatesIt)
{
    a.loadForm();
    ASSERT_NE(a.widget(), nullptr);
    EXPECT_FALSE(a.widget()->isVisible());
    a.show();
    EXPECT_TRUE(a.widget()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
    EXPECT_TRUE(a.isActive());
}

TEST_F(QtFormTest, TheCloseBoxGoesThroughTheUnloadAndTheWindowIsDiscarded)
{
    a.show();
    QPointer<QWidget> window = a.widget();
    EXPECT_FALSE(window->close()) << "Qt itself never closes the window";
    EXPECT_EQ(a.queryUnloads, 1);
    EXPECT_EQ(a.unloads, 1);
    // The form lets go of the window at once, but the widget itself lives until the deferred
    // deletion is delivered below, which is what clears the QPointer.
    EXPECT_EQ(a.widget(), nullptr);
    EXPECT_EQ(ends, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(QtFormTest, AControlOfTheWindowCanUnloadItFromItsOwnHandler)
{
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
    QPointer<QWidget> window = a.widget();
    QTest::mouseClick(window->findChild<QPushButton*>("Chiudi"), Qt::LeftButton);
    EXPECT_FALSE(a.isLoaded());
    EXPECT_EQ(a.unloads, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(QtFormTest, OnlyAnotherFormOfTheProgramDeactivates)
{
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));

    // A window that is not a form (as a message box is) takes the focus and gives it back.
    QWidget foreign;
    foreign.resize(100, 100);
    foreign.show();
    foreign.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&foreign));
    a.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
    EXPECT_EQ(a.deactivates, 0);
    EXPECT_TRUE(a.isActive());

    // Unlike the plain widget above, b is a form on the same lifecycle, so its activation
    // deactivates a exactly once.
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.widget()));
    EXPECT_EQ(a.deactivates, 1);

    // The window system reactivates the first form: the second one loses activation.
    a.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
    EXPECT_TRUE(a.isActive());
    EXPECT_EQ(b.deactivates, 1);
}

// A form whose window has two controls and a menu bar.
class FocusForm : public QtForm
{
public:
    using QtForm::QtForm;

protected:
    // The object names let the test find the controls with findChild, the form itself giving
    // access only to its window.
    std::unique_ptr<QWidget> buildWindow() override
    {
        auto window = std::make_unique<QWidget>();
        window->resize(200, 100);
        auto* layout = new QVBoxLayout(window.get());
        auto* menu = new QMenuBar(window.get());
        menu->setObjectName("menu");
        menu->addAction("?");
        layout->setMenuBar(menu);
        for (const char* name : {"Primo", "Secondo"}) {
            auto* button = new QPushButton(name, window.get());
            button->setObjectName(name);
            layout->addWidget(button);
        }
        return window;
    }
};

// Whichever way the window is activated again (shown by the program, or by the window system when a window
// in front goes away), the control that had the focus has it again, also after the menu bar had it.
TEST_F(QtFormTest, ActivatedAgainTheWindowGivesTheFocusBackToTheControlThatHadIt)
{
    FocusForm form(lifecycle);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    auto* second = form.widget()->findChild<QPushButton*>("Secondo");
    second->setFocus();

    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.widget()));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    // The focus may come back a moment after the window is active, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second; }, 2000));

    // As the keyboard's way into the menus, or a message box dismissed, leaves it.
    form.widget()->findChild<QMenuBar*>("menu")->setFocus();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.widget()));
    form.widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == second; }, 2000));

    // A control the teacher picks keeps the focus.
    auto* first = form.widget()->findChild<QPushButton*>("Primo");
    first->setFocus();
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.widget()));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    // The expected control may already have the focus, so checking at once could miss a late move
    // to another one.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::focusWidget(), first);
    // TearDown knows only a and b, so this local form is unloaded here, before it goes out of
    // scope.
    form.unloadForm();
}

TEST_F(QtFormTest, ShowAfterUnloadBuildsANewWindow)
{
    a.show();
    QWidget* first = a.widget();
    a.unloadForm();
    a.show();
    ASSERT_NE(a.widget(), nullptr);
    // The first window still awaits its deferred deletion, so its address cannot have been reused
    // and a different pointer does mean a new window.
    EXPECT_NE(a.widget(), first);
    EXPECT_TRUE(a.widget()->isVisible());
}

// One placement case: the window's size, the area it may use, and where its top left corner must
// go.
struct Collocazione
{
    const char* caso;
    QSize finestra;
    QRect disponibile;
    QPoint attesa;
};

class Placement : public ::testing::TestWithParam<Collocazione>
{
};

TEST_P(Placement, CentredWhereItFitsAndItsTopLeftOnTheAreaWhereItDoesNot)
{
    const Collocazione caso = GetParam();
    EXPECT_EQ(QtForm::placedInside(caso.finestra, caso.disponibile), caso.attesa);
}

// Each axis is decided on its own. In fitsBelowAPanel x is (1280 - 800) / 2 = 240 and y is 30 +
// (994 - 600) / 2 = 227. In tooTall the width still centres at (960 - 800) / 2 = 80, but 600
// exceeds 520, so y stays at the area's top, 20. In secondScreen the area's own origin is added:
// 1280 + 240 = 1520.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(Collocazione{"fits", {800, 600}, {0, 0, 1280, 1024}, {240, 212}},
                      Collocazione{"fitsBelowAPanel", {800, 600}, {0, 30, 1280, 994}, {240, 227}},
                      // 1920 x 1080 at scale 2, a panel of 20 at the top: 960 x 530 available.
                      Collocazione{"tooTall", {800, 600}, {0, 20, 960, 520}, {80, 20}},
                      Collocazione{"tooWideAndTall", {1000, 600}, {0, 20, 960, 520}, {0, 20}},
                      Collocazione{"secondScreen", {800, 600}, {1280, 0, 1280, 1024}, {1520, 212}}),
    [](const auto& info) { return std::string(info.param.caso); });

// One zoom case; decorazioni is the total width and height the frame adds around the window.
struct Ingrandimento
{
    const char* caso;
    QSize finestra;
    QSize decorazioni;
    QSize disponibile;
    double attesa;
};

class Zoom : public ::testing::TestWithParam<Ingrandimento>
{
};

TEST_P(Zoom, TheLargestThatFitsWithTheFrameAndNeverMoreThanTheDesign)
{
    const Ingrandimento caso = GetParam();
    EXPECT_NEAR(QtForm::zoomToFit(caso.finestra, caso.decorazioni, caso.disponibile), caso.attesa, 0.001);
}

// The frame is taken from the available size, the rest is divided by the design, and the smaller
// ratio wins, capped at 1. In tooNarrow the width gives (640 - 4) / 794 = 0.801 and the height
// (1024 - 24) / 580 = 1.72, so 0.801 is expected. In tinyScreen the height would give 90 / 580 =
// 0.155, but the result stops at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, Zoom,
    ::testing::Values(Ingrandimento{"fits", {794, 580}, {2, 26}, {1280, 1024}, 1},
                      Ingrandimento{"fitsExactly", {794, 580}, {0, 20}, {794, 600}, 1},
                      // 1920 x 1080 at scale 2, a title bar of 30: the height decides.
                      Ingrandimento{"scale2", {794, 580}, {0, 30}, {960, 540}, 510.0 / 580},
                      // 1280 x 720 at 125 %, frameless.
                      Ingrandimento{"scale125", {794, 580}, {0, 0}, {1024, 576}, 576.0 / 580},
                      Ingrandimento{"tooNarrow", {794, 580}, {4, 24}, {640, 1024}, 636.0 / 794},
                      Ingrandimento{"tinyScreen", {794, 580}, {0, 30}, {160, 120}, 0.25}),
    [](const auto& info) { return std::string(info.param.caso); });

// Where the form stands once the window system has framed it: centred on the screen, frame and all.
QPoint centredPlace(const QWidget& window)
{
    return QtForm::placedInside(window.frameGeometry().size(),
                                QGuiApplication::primaryScreen()->availableGeometry());
}

TEST_F(QtFormTest, AWindowTallerThanTheScreenIsZoomedToFitFrameAndAllAndCentred)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Twice the available height makes the height decide: 0.5 without a frame, a little less with
    // one. With 1024 available and a frame 26 high it is 998 / 2048 = 0.487, hence the bounds
    // checked below.
    a.design = QSize(available.width() / 2, available.height() * 2);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
    QWidget* window = a.widget();
    // The frame is known once the window is shown: the zoom takes it in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(window->frameGeometry()); }, 2000))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_LE(a.zoom(), 0.5);
    EXPECT_GT(a.zoom(), 0.45);
    EXPECT_EQ(window->frameGeometry().topLeft(), centredPlace(*window));

    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.widget()));
    // Gives a late zoom or resize time to happen before checking that there was none.
    QTest::qWait(200);
    EXPECT_DOUBLE_EQ(b.zoom(), 1) << "a window that fits keeps its design";
    EXPECT_EQ(b.widget()->size(), b.design);
}

TEST_F(QtFormTest, AMovedWindowGoesBackToItsCentredPlace)
{
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.widget()));
    QWidget* window = a.widget();
    // The first centring has to settle, or the position recorded next might not be the final one.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == centredPlace(*window); }, 2000));
    const QPoint centred = window->frameGeometry().topLeft();
    // QWidget::move places the frame's corner, the same point frameGeometry reports, so the offset
    // needs no correction for the title bar.
    window->move(centred + QPoint(-150, 120));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == centred; }, 2000))
        << window->frameGeometry().x() << "," << window->frameGeometry().y();
}

TEST_F(QtFormTest, AMinimisedWindowComesBackWhenADisabledFormIsClickedOrActivated)
{
    a.show();
    // With a disabled and b minimised no usable window is left on the screen, so reaching for a
    // has to bring b back.
    a.setEnabled(false);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.widget()));
    b.widget()->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(b.widget()->isMinimized());

    // Sent to the QWindow, as the window system would deliver it, and not straight to the disabled
    // widget.
    QTest::mouseClick(a.widget()->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(b.widget()->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(b.widget()));
    EXPECT_TRUE(b.isActive());

    // The window system activates the disabled one instead: the same.
    b.widget()->setWindowState(Qt::WindowMinimized);
    a.widget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !b.widget()->isMinimized(); }, 2000));
    EXPECT_TRUE(QTest::qWaitForWindowActive(b.widget()));
}

TEST_F(QtFormTest, AWindowDeletedFromOutsideIsUnloadedAsIfClosed)
{
    a.show();
    // This bypasses close(), so the form has to notice the destruction itself, run the unload once
    // and drop its pointer, or TearDown would work on a window that is gone.
    delete a.widget();
    EXPECT_FALSE(a.isLoaded());
    EXPECT_EQ(a.queryUnloads, 1);
    EXPECT_EQ(a.unloads, 1);
    EXPECT_EQ(ends, 1);
}

} // namespace
