#pragma once

#include <QColor>

#include <functional>

class QWidget;

// What the windows ask of the window system beyond Qt. Spoken to X11 by runtime/native/x11/ where it is built
// and the program runs on an X server; elsewhere each request does nothing and onX11() is false.
namespace native {

bool onX11();
// Has the X server paint the window's background in one colour.
void setServerBackground(QWidget& window, QColor color);
// Asks the window manager to keep the mapped window off the task bar and the pager.
void skipTaskbar(QWidget& window);
// Asks the window manager to offer only closing: no move, resize, minimise or maximise.
void closeOnly(QWidget& window);
// Asks the window manager to activate the mapped window as a pager does, which its focus-stealing prevention
// never refuses: only for a window the user's own action hands the keyboard back to.
void takeActivation(QWidget& window);
// From now on, whenever the window manager marks one of the program's windows active that takes the keyboard
// and leaves the keyboard's focus elsewhere, that window takes the focus.
void keepTheKeyboardWithTheActiveWindow();
// Whether a pointer button is held down anywhere on the screen, as during a window manager's drag, which
// the program's own windows never hear of.
bool pointerButtonHeld();
// Runs the action, from inside the native event, when another program destroys that native window; one
// action a window, dropped by unwatchDestruction().
void watchDestruction(quintptr window, const std::function<void()>& action);
void unwatchDestruction(quintptr window);

} // namespace native
