/*
 * Tests the order in which forms are created, shown, activated and unloaded, using forms that
 * write a log line instead of touching a real window. Two forms share one lifecycle and one log,
 * so the interleaving of their operations can be compared as a list. Scripted handlers call back
 * into the lifecycle from inside Load, Deactivate, QueryUnload and Unload to check that nested
 * requests neither repeat nor undo a step. Clearing the log before the step under test keeps the
 * setup out of the comparison.
 */
#include "runtime/core/FormLifecycle.h"
#include "runtime/core/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A form whose window is a log line per operation, and whose handlers can be scripted.
class FakeForm : public Form
{
public:
    FakeForm(FormLifecycle& lifecycle, std::string name, std::vector<std::string>& log)
        : Form(lifecycle), m_name(std::move(name)), m_log(log)
    {
    }

    // An empty function means the handler is logged and does nothing more.
    std::function<void()> onLoad, onQueryUnload, onUnload, onDeactivate, onGotFocus;
    bool activates = true;

protected:
    void Load() override { handler("Load", onLoad); }
    void QueryUnload() override { handler("QueryUnload", onQueryUnload); }
    void Unload() override { handler("Unload", onUnload); }
    void Deactivate() override { handler("Deactivate", onDeactivate); }
    void GotFocus() override { handler("GotFocus", onGotFocus); }
    bool takesActivation() const override { return activates; }

    void createWindow() override { note("create"); }
    void destroyWindow() override { note("destroy"); }
    void setWindowVisible(bool visible) override { note(visible ? "visible" : "invisible"); }
    void activateWindow() override { note("activate"); }
    void setWindowEnabled(bool enabled) override { note(enabled ? "enabled" : "disabled"); }

private:
    void note(const std::string& what) { m_log.push_back(m_name + "." + what); }
    // Logs before running the body, so whatever the body triggers appears after the handler's own
    // line.
    void handler(const std::string& what, const std::function<void()>& body)
    {
        note(what);
        if (body)
            body();
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};

class FormLifecycleTest : public ::testing::Test
{
protected:
    std::vector<std::string> log;
    int ends = 0;
    // The order of these members matters: the callback writes to log and the forms refer to both
    // log and lifecycle, so log and lifecycle are built before the forms and destroyed after them.
    FormLifecycle lifecycle{[this] {
        ++ends;
        log.push_back("end");
    }};
    FakeForm a{lifecycle, "a", log};
    FakeForm b{lifecycle, "b", log};

    using Log = std::vector<std::string>;
};

TEST_F(FormLifecycleTest, LoadBuildsThenRunsLoadAndStaysHidden)
{
    a.loadForm();
    // The second call must add nothing to the log.
    a.loadForm();
    EXPECT_EQ(log, (Log{"a.create", "a.Load"}));
    EXPECT_TRUE(a.isLoaded());
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(lifecycle.activeForm(), nullptr);
}

TEST_F(FormLifecycleTest, ShowLoadsIfNeededThenMakesVisibleAndActive)
{
    a.show();
    EXPECT_EQ(log, (Log{"a.create", "a.Load", "a.visible", "a.activate"}));
    EXPECT_TRUE(a.isActive());
    log.clear();
    a.show();
    EXPECT_EQ(log, (Log{"a.activate"})) << "an already visible window is only made active";
}

TEST_F(FormLifecycleTest, ShowFromInsideItsOwnLoadDoesNotLoadTwice)
{
    // The window exists by the time Load runs, so the nested show goes straight to making it
    // visible.
    a.onLoad = [this] { a.show(); };
    a.loadForm();
    EXPECT_EQ(log, (Log{"a.create", "a.Load", "a.visible", "a.activate"}));
}

TEST_F(FormLifecycleTest, DeactivateFiresOnlyWhenAnotherFormBecomesActive)
{
    a.show();
    log.clear();
    // The form is already the active one, so neither the system's activation nor another show may
    // count as a change.
    a.windowActivated();
    a.show();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Deactivate"), 0);

    b.show();
    // Deactivate comes last: the new window is activated before the old one is told.
    EXPECT_EQ(log.back(), "a.Deactivate");
    EXPECT_TRUE(b.isActive());

    log.clear();
    // No "a.activate" is expected, because the window system has already activated the window by
    // itself.
    a.windowActivated();
    EXPECT_EQ(log, (Log{"b.Deactivate", "a.GotFocus"})) << "the window system's activation counts the same";
}

TEST_F(FormLifecycleTest, DeactivateCanHideTheWindowThatLostActivation)
{
    a.onDeactivate = [this] { a.hide(); };
    a.show();
    b.show();
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(a.isLoaded());
    EXPECT_TRUE(b.isActive());
    log.clear();
    // Stands for an event that was queued before the window was hidden. It must neither log
    // anything nor take the activation from b.
    a.windowActivated();
    EXPECT_TRUE(log.empty()) << "a hidden window cannot be activated by a stale event";
    EXPECT_TRUE(b.isActive());
}

TEST_F(FormLifecycleTest, WindowThatNeverTakesActivationLeavesTheActiveFormAlone)
{
    b.activates = false;
    a.show();
    b.show();
    EXPECT_TRUE(a.isActive());
    EXPECT_EQ(std::count(log.begin(), log.end(), "b.activate"), 0);
    log.clear();
    // Such a window still gets GotFocus, but it does not become the active form and a gets no
    // Deactivate.
    b.windowActivated();
    EXPECT_EQ(log, (Log{"b.GotFocus"}));
    EXPECT_TRUE(a.isActive());
}

TEST_F(FormLifecycleTest, DisabledWindowTakesNoFocusAndIsNotActivatedByShow)
{
    a.show();
    b.show();
    b.setEnabled(false);
    b.setEnabled(false);
    log.clear();
    // b is disabled, so its activation leaves no trace and both expected lines come from a.show.
    b.windowActivated();
    a.show();
    EXPECT_EQ(log, (Log{"a.activate", "b.Deactivate"}));
    log.clear();
    // b is already visible and may not be activated while disabled, so nothing is left for show to
    // do.
    b.show();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a.isActive());
}

TEST_F(FormLifecycleTest, ADisabledWindowThatTheSystemActivatesGivesTheActivationBack)
{
    b.activates = false;
    b.show();
    b.setEnabled(false);
    a.show();
    log.clear();
    // The system put a disabled window in front, and the lifecycle answers by activating a, which
    // was the active form all along.
    b.windowActivated();
    EXPECT_EQ(log, (Log{"a.activate"})) << "no GotFocus, no Deactivate";
    EXPECT_TRUE(a.isActive());
    a.hide();
    log.clear();
    b.windowActivated();
    EXPECT_TRUE(log.empty()) << "a hidden window is not brought back";
}

// Another program's window that stood in front goes away: the active window takes the activation back,
// without a Deactivate; with no active window, or a hidden one, nothing is brought up.
TEST_F(FormLifecycleTest, TakingTheFocusBackActivatesOnlyTheVisibleActiveWindow)
{
    lifecycle.takeFocusBack();
    EXPECT_TRUE(log.empty());
    a.show();
    b.show();
    log.clear();
    lifecycle.takeFocusBack();
    EXPECT_EQ(log, (Log{"b.activate"}));
    EXPECT_TRUE(b.isActive());
    b.hide();
    log.clear();
    // Hiding b does not pass the activation on to a, although a is still visible.
    lifecycle.takeFocusBack();
    EXPECT_EQ(log, (Log{})) << "the window made hidden is no longer the active one";
}

TEST_F(FormLifecycleTest, UnloadRunsQueryUnloadThenUnloadThenDiscards)
{
    a.show();
    log.clear();
    a.unloadForm();
    // The end callback comes after the window is destroyed, once no form is loaded.
    EXPECT_EQ(log, (Log{"a.QueryUnload", "a.Unload", "a.destroy", "end"}));
    EXPECT_FALSE(a.isLoaded());
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(lifecycle.activeForm(), nullptr);
    log.clear();
    a.unloadForm();
    a.closeRequested();
    EXPECT_TRUE(log.empty()) << "unloading a window that is not loaded does nothing";
    EXPECT_EQ(ends, 1);
}

TEST_F(FormLifecycleTest, RequestsFromInsideTheUnloadDoNothingAndEachWindowGoesOnce)
{
    // The start window's closing handlers: unload the backdrop, then unload the start window itself.
    const auto closeBoth = [this] {
        // Trace: a.QueryUnload unloads b completely, and the nested request for a is ignored
        // because its unload is under way. a.Unload then repeats both calls without effect, and a
        // is destroyed. b's departure does not end the run, as a is still loaded then.
        b.unloadForm();
        a.unloadForm();
    };
    a.onQueryUnload = closeBoth;
    a.onUnload = closeBoth;
    a.show();
    b.show();
    log.clear();
    a.closeRequested();
    EXPECT_EQ(log, (Log{"a.QueryUnload", "b.QueryUnload", "b.Unload", "b.destroy", "a.Unload", "a.destroy",
                        "end"}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(lifecycle.hasEnded());
    EXPECT_EQ(lifecycle.loadedCount(), 0);
}

TEST_F(FormLifecycleTest, ShowingAnotherWindowFromQueryUnloadKeepsTheRunGoing)
{
    // The sheet window's closing handlers: show the start window, then unload the sheet window.
    b.onQueryUnload = [this] {
        // The first show makes a visible and active, which deactivates b. When b.Unload runs the
        // same handler again, a is already visible, so only "a.activate" is added. The nested
        // unload of b does nothing either time.
        a.show();
        b.unloadForm();
    };
    b.onUnload = b.onQueryUnload;
    a.onDeactivate = [this] { a.hide(); };
    a.show();
    b.show();
    log.clear();
    b.closeRequested();
    EXPECT_EQ(log, (Log{"b.QueryUnload", "a.visible", "a.activate", "b.Deactivate", "b.Unload", "a.activate",
                        "b.destroy"}));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(a.isActive());
    EXPECT_FALSE(b.isLoaded());

    log.clear();
    b.show();
    EXPECT_EQ(log.front(), "b.create") << "a window shown after its unload is built anew";
}

TEST_F(FormLifecycleTest, ShowDuringItsOwnUnloadDoesNotBringItBack)
{
    // The show comes while the unload is under way, so it must neither stop the unload nor load
    // the form again.
    a.onQueryUnload = [this] { a.show(); };
    a.show();
    a.unloadForm();
    EXPECT_FALSE(a.isLoaded());
    EXPECT_EQ(ends, 1);
}

TEST_F(FormLifecycleTest, EndComesEachTimeTheLastWindowGoes)
{
    a.loadForm();
    b.loadForm();
    a.unloadForm();
    EXPECT_EQ(ends, 0);
    b.unloadForm();
    EXPECT_EQ(ends, 1);
    a.show();
    // Loading a form after the end makes the lifecycle run again, and the next last unload calls
    // the end callback a second time.
    EXPECT_FALSE(lifecycle.hasEnded());
    a.unloadForm();
    EXPECT_EQ(ends, 2);
}

} // namespace
