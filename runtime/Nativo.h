#pragma once

#include <QColor>

#include <functional>

class QWidget;

// What the windows ask of the window system beyond Qt. Spoken to X11 by runtime/x11/ where it is built and
// the program runs on an X server; elsewhere each request does nothing and suX11() is false.
namespace nativo {

bool suX11();
// Has the X server paint the window's background in one colour.
void sfondoDalServer(QWidget& finestra, QColor colore);
// Asks the window manager to keep the mapped window off the task bar and the pager.
void saltaBarra(QWidget& finestra);
// Asks the window manager to offer only closing: no move, resize, minimise or maximise.
void soloChiusura(QWidget& finestra);
// Runs the action, from inside the native event, when another program destroys that native window; one
// action a window, dropped by lasciaDistruzione().
void sorvegliaDistruzione(quintptr finestra, const std::function<void()>& azione);
void lasciaDistruzione(quintptr finestra);

} // namespace nativo
