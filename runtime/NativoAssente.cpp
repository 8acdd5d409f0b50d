// The window system's requests on a build without X11: Qt's own window flags are all there is.

#include "Nativo.h"

namespace nativo {

bool suX11()
{
    return false;
}

void sfondoDalServer(QWidget& /*finestra*/, QColor /*colore*/) {}

void saltaBarra(QWidget& /*finestra*/) {}

void soloChiusura(QWidget& /*finestra*/) {}

void sorvegliaDistruzione(quintptr /*finestra*/, const std::function<void()>& /*azione*/) {}

void lasciaDistruzione(quintptr /*finestra*/) {}

} // namespace nativo
