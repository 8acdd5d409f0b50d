#pragma once

class QWidget;

// Asks the window manager to offer only closing for a top-level window: no move, resize, minimise or
// maximise. On X11 through the window's _MOTIF_WM_HINTS, written each time it is shown, before it is mapped
// (Qt's own hints always allow moving); elsewhere the window flags are all there is. A window minimised all
// the same (openbox offers minimising whatever the hints say) is restored at once.
void senzaSpostamenti(QWidget& finestra);
