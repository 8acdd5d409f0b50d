// The keyboard's focus follows the window the window manager marks active, where the window manager leaves
// it elsewhere: on a bare X server, the test plays the window manager's part.

#include "runtime/native/Native.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_window_t inputFocus()
{
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    free(reply);
    return focus;
}

// What a window manager does: the focus somewhere of its own (here the root), then the window marked active.
void markActive(xcb_window_t window)
{
    xcb_set_input_focus(connection(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, 18, "_NET_ACTIVE_WINDOW"), nullptr);
    ASSERT_NE(atom, nullptr);
    const std::array<xcb_window_t, 2> value{window, XCB_NONE};
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root(), atom->atom, XCB_ATOM_WINDOW, 32, 2,
                        value.data());
    free(atom);
    xcb_flush(connection());
}

struct Case
{
    const char* name;
    Qt::WindowFlags flags;
    bool enabled;
    bool takesTheFocus;
};

class KeyboardWithTheActiveWindow : public ::testing::TestWithParam<Case>
{
};

TEST_P(KeyboardWithTheActiveWindow, TheFocusGoesWhereTheWindowManagerMarksAWindowThatTakesIt)
{
    const Case& tested = GetParam();
    QWidget window(nullptr, tested.flags);
    window.resize(200, 100);
    window.setEnabled(tested.enabled);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    native::keepTheKeyboardWithTheActiveWindow();
    const auto id = static_cast<xcb_window_t>(window.winId());

    markActive(id);
    if (tested.takesTheFocus) {
        EXPECT_TRUE(QTest::qWaitFor([id] { return inputFocus() == id; }, 2000));
    } else {
        QTest::qWait(300);
        EXPECT_NE(inputFocus(), id);
    }
    // Another program's window marked active: the focus is left alone.
    markActive(root());
    QTest::qWait(300);
    EXPECT_NE(inputFocus(), id);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardWithTheActiveWindow,
    ::testing::Values(Case{"AWindowOfTheProgram", Qt::Window, true, true},
                      Case{"AFramelessToolWindow", Qt::Tool | Qt::FramelessWindowHint, true, true},
                      Case{"AWindowThatTakesNoFocus", Qt::Window | Qt::WindowDoesNotAcceptFocus, true, false},
                      Case{"ADisabledWindow", Qt::Window, false, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
