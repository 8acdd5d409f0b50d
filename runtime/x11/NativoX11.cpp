// The window system's requests spoken to the X server through xcb, on the connection Qt opened.

#include "runtime/Nativo.h"

#include "AtomoX11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

xcb_connection_t* connessioneX11()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The Motif window manager hints, as window managers read them: flags, functions, decorations, input mode,
// status.
constexpr uint32_t FunzioniDate = 1u << 0;
constexpr uint32_t DecorazioniDate = 1u << 1;
constexpr uint32_t FunzioneChiudi = 1u << 5;
constexpr uint32_t DecorazioneBordo = 1u << 1;
constexpr uint32_t DecorazioneTitolo = 1u << 3;
constexpr uint32_t DecorazioneMenu = 1u << 4;

// The windows watched, by their X window; one filter for the whole program, installed at the first watch.
class DistruzioniX11 : public QAbstractNativeEventFilter
{
public:
    static DistruzioniX11& istanza()
    {
        static DistruzioniX11 filtro;
        return filtro;
    }

    void aggiungi(quintptr finestra, std::function<void()> azione)
    {
        if (!m_installato) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_installato = true;
        }
        m_sorvegliati[finestra] = std::move(azione);
    }

    void togli(quintptr finestra) { m_sorvegliati.erase(finestra); }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr* /*risultato*/) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* evento = static_cast<const xcb_generic_event_t*>(messaggio);
        // The top bit marks an event sent by another client.
        if ((evento->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* distruzione = reinterpret_cast<const xcb_destroy_notify_event_t*>(evento);
        const auto trovato = m_sorvegliati.find(distruzione->window);
        if (trovato != m_sorvegliati.end()) {
            const std::function<void()> azione = std::move(trovato->second);
            m_sorvegliati.erase(trovato);
            azione();
        }
        return false;
    }

private:
    std::unordered_map<quintptr, std::function<void()>> m_sorvegliati;
    bool m_installato = false;
};

} // namespace

namespace nativo {

bool suX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void sfondoDalServer(QWidget& finestra, QColor colore)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !finestra.internalWinId())
        return;
    const auto nativa = static_cast<xcb_window_t>(finestra.internalWinId());
    // The default visual of a desktop is true colour: a pixel is its red, green and blue bytes.
    const uint32_t pixel = colore.rgb() & 0xFFFFFFu;
    xcb_change_window_attributes(connessione, nativa, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(connessione, 0, nativa, 0, 0, 0, 0);
    xcb_flush(connessione);
}

// As the desktop standard has a client do for a mapped window: a message to the root window adding the two
// skip states.
void saltaBarra(QWidget& finestra)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !finestra.internalWinId() || !finestra.isVisible())
        return;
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

void soloChiusura(QWidget& finestra)
{
    xcb_connection_t* connessione = connessioneX11();
    if (!connessione || !finestra.internalWinId())
        return;
    const xcb_atom_t suggerimenti = atomoX11(connessione, "_MOTIF_WM_HINTS");
    const std::array<uint32_t, 5> valori{FunzioniDate | DecorazioniDate, FunzioneChiudi,
                                         DecorazioneBordo | DecorazioneTitolo | DecorazioneMenu, 0, 0};
    xcb_change_property(connessione, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(finestra.internalWinId()), suggerimenti, suggerimenti, 32,
                        static_cast<uint32_t>(valori.size()), valori.data());
    xcb_flush(connessione);
}

void sorvegliaDistruzione(quintptr finestra, const std::function<void()>& azione)
{
    DistruzioniX11::istanza().aggiungi(finestra, azione);
}

void lasciaDistruzione(quintptr finestra)
{
    DistruzioniX11::istanza().togli(finestra);
}

} // namespace nativo
