#pragma once

class QWidget;

// Asks the window manager to offer only closing for a top-level window: no move, resize, minimise or
// maximise. On X11 through the window's _MOTIF_WM_HINTS, written each time it is shown, before it is mapped
// (Qt's own hints always allow moving); elsewhere the window flags are all there is. A window minimised or
// maximised all the same (openbox and KWin offer minimising whatever the hints say, KWin reading their move
// and resize bits only for windows without a _NET_WM_WINDOW_TYPE, which Qt always sets; Qt's own title bar
// on Wayland minimising and maximising) is restored at once, as far as the window system tells the program.
void applyNoMoveHints(QWidget& window);
