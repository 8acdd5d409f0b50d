#include "FuoriDallaBarra.h"

#include "AtomoX11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// Asks the window manager, as the desktop standard has a client do for a mapped window, to add the two
// skip states.
void chiediDiSaltare(QWidget& finestra)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !finestra.internalWinId() || !finestra.isVisible())
        return;
    xcb_connection_t* connessione = x11->connection();
    const xcb_screen_t* schermo = xcb_setup_roots_iterator(xcb_get_setup(connessione)).data;
    if (!schermo)
        return;
    xcb_client_message_event_t messaggio{};
    messaggio.response_type = XCB_CLIENT_MESSAGE;
    messaggio.format = 32;
    messaggio.window = static_cast<xcb_window_t>(finestra.internalWinId());
    messaggio.type = atomoX11(connessione, "_NET_WM_STATE");
    constexpr uint32_t aggiungi = 1;
    messaggio.data.data32[0] = aggiungi;
    messaggio.data.data32[1] = atomoX11(connessione, "_NET_WM_STATE_SKIP_TASKBAR");
    messaggio.data.data32[2] = atomoX11(connessione, "_NET_WM_STATE_SKIP_PAGER");
    messaggio.data.data32[3] = 1; // from an ordinary application
    xcb_send_event(connessione, 0, schermo->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&messaggio));
    xcb_flush(connessione);
}

class AllaComparsa : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The window manager drops the states whenever the window is hidden: ask again once it is mapped.
        if (evento->type() == QEvent::Show) {
            QPointer<QWidget> finestra = static_cast<QWidget*>(oggetto);
            QTimer::singleShot(0, this, [finestra] {
                if (finestra)
                    chiediDiSaltare(*finestra);
            });
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

void fuoriDallaBarra(QWidget& finestra)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    finestra.installEventFilter(new AllaComparsa(&finestra));
}
