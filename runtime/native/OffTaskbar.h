#pragma once

class QWidget;

// Keeps a top-level window off the task bar and the pager. On X11 it asks the window manager through the
// window's _NET_WM_STATE each time the window is shown (the state is dropped while it is hidden); on other
// platforms the window's tool type is all there is.
void keepOffTaskbar(QWidget& window);
