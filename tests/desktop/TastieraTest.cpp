// The keyboard's focus follows the window the window manager marks active, where the window manager leaves
// it elsewhere: on a bare X server, the test plays the window manager's part.

#include "runtime/native/Native.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* connessione()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t radice()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connessione())).data->root;
}

xcb_window_t fuocoX()
{
    xcb_get_input_focus_reply_t* risposta =
        xcb_get_input_focus_reply(connessione(), xcb_get_input_focus(connessione()), nullptr);
    const xcb_window_t fuoco = risposta ? risposta->focus : XCB_NONE;
    free(risposta);
    return fuoco;
}

// What a window manager does: the focus somewhere of its own (here the root), then the window marked active.
void segnaAttiva(xcb_window_t finestra)
{
    xcb_set_input_focus(connessione(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(
        connessione(), xcb_intern_atom(connessione(), 0, 18, "_NET_ACTIVE_WINDOW"), nullptr);
    ASSERT_NE(atomo, nullptr);
    const std::array<xcb_window_t, 2> valore{finestra, XCB_NONE};
    xcb_change_property(connessione(), XCB_PROP_MODE_REPLACE, radice(), atomo->atom, XCB_ATOM_WINDOW, 32, 2,
                        valore.data());
    free(atomo);
    xcb_flush(connessione());
}

struct Caso
{
    const char* nome;
    Qt::WindowFlags tipo;
    bool abilitata;
    bool prendeIlFuoco;
};

class KeyboardWithTheActiveWindow : public ::testing::TestWithParam<Caso>
{
};

TEST_P(KeyboardWithTheActiveWindow, TheFocusGoesWhereTheWindowManagerMarksAWindowThatTakesIt)
{
    const Caso& caso = GetParam();
    QWidget finestra(nullptr, caso.tipo);
    finestra.resize(200, 100);
    finestra.setEnabled(caso.abilitata);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    native::keepTheKeyboardWithTheActiveWindow();
    const auto id = static_cast<xcb_window_t>(finestra.winId());

    segnaAttiva(id);
    if (caso.prendeIlFuoco) {
        EXPECT_TRUE(QTest::qWaitFor([id] { return fuocoX() == id; }, 2000));
    } else {
        QTest::qWait(300);
        EXPECT_NE(fuocoX(), id);
    }
    // Another program's window marked active: the focus is left alone.
    segnaAttiva(radice());
    QTest::qWait(300);
    EXPECT_NE(fuocoX(), id);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardWithTheActiveWindow,
    ::testing::Values(Caso{"AWindowOfTheProgram", Qt::Window, true, true},
                      Caso{"AFramelessToolWindow", Qt::Tool | Qt::FramelessWindowHint, true, true},
                      Caso{"AWindowThatTakesNoFocus", Qt::Window | Qt::WindowDoesNotAcceptFocus, true, false},
                      Caso{"ADisabledWindow", Qt::Window, false, false}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

} // namespace
