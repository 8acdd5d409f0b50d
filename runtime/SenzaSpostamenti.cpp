#include "SenzaSpostamenti.h"

#include "AtomoX11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace {

// The Motif window manager hints, as window managers read them: flags, functions, decorations, input mode,
// status.
constexpr uint32_t FunzioniDate = 1u << 0;
constexpr uint32_t DecorazioniDate = 1u << 1;
constexpr uint32_t FunzioneChiudi = 1u << 5;
constexpr uint32_t DecorazioneBordo = 1u << 1;
constexpr uint32_t DecorazioneTitolo = 1u << 3;
constexpr uint32_t DecorazioneMenu = 1u << 4;

void scriviSuggerimenti(QWidget& finestra)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !finestra.internalWinId())
        return;
    xcb_connection_t* connessione = x11->connection();
    const xcb_atom_t suggerimenti = atomoX11(connessione, "_MOTIF_WM_HINTS");
    const std::array<uint32_t, 5> valori{FunzioniDate | DecorazioniDate, FunzioneChiudi,
                                         DecorazioneBordo | DecorazioneTitolo | DecorazioneMenu, 0, 0};
    xcb_change_property(connessione, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(finestra.internalWinId()), suggerimenti, suggerimenti, 32,
                        static_cast<uint32_t>(valori.size()), valori.data());
    xcb_flush(connessione);
}

constexpr Qt::WindowStates StatiVietati = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

void ripristina(QWidget& finestra)
{
    if (!finestra.isVisible() || !(finestra.windowState() & StatiVietati))
        return;
    finestra.showNormal();
    finestra.activateWindow();
}

class SoloChiusura : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* finestra = static_cast<QWidget*>(oggetto);
        // Show reaches the widget before Qt maps its window, which is when window managers read the hints.
        if (evento->type() == QEvent::Show && QGuiApplication::platformName() == QLatin1String("xcb"))
            scriviSuggerimenti(*finestra);
        if (evento->type() == QEvent::WindowStateChange && (finestra->windowState() & StatiVietati))
            QTimer::singleShot(0, finestra, [finestra] { ripristina(*finestra); });
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

void senzaSpostamenti(QWidget& finestra)
{
    finestra.installEventFilter(new SoloChiusura(&finestra));
}
