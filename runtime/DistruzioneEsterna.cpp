#include "DistruzioneEsterna.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <unordered_map>
#include <utility>

namespace {

// The windows watched, by their X window; one filter for the whole program, installed at the first watch.
class DistruzioniX11 : public QAbstractNativeEventFilter
{
public:
    static DistruzioniX11& istanza()
    {
        static DistruzioniX11 filtro;
        return filtro;
    }

    void aggiungi(quintptr finestra, DistruzioneEsterna* sorvegliante)
    {
        if (!m_installato) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_installato = true;
        }
        m_sorvegliati[finestra] = sorvegliante;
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
            DistruzioneEsterna* const sorvegliante = trovato->second;
            m_sorvegliati.erase(trovato);
            sorvegliante->distrutta();
        }
        return false;
    }

private:
    std::unordered_map<quintptr, DistruzioneEsterna*> m_sorvegliati;
    bool m_installato = false;
};

bool suX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

DistruzioneEsterna::DistruzioneEsterna(QWidget& finestra, std::function<void()> azione)
    : QObject(nullptr), m_azione(std::move(azione))
{
    if (!suX11())
        return;
    finestra.installEventFilter(this);
    sorveglia(finestra.internalWinId());
}

DistruzioneEsterna::~DistruzioneEsterna()
{
    sorveglia(0);
}

void DistruzioneEsterna::distrutta()
{
    m_finestra = 0;
    // Not from inside Qt's handling of the native event: the action discards the window, and this watcher
    // with it.
    QTimer::singleShot(0, QCoreApplication::instance(), [guardia = QPointer<DistruzioneEsterna>(this)] {
        if (guardia && guardia->m_azione)
            std::exchange(guardia->m_azione, nullptr)();
    });
}

bool DistruzioneEsterna::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::WinIdChange)
        sorveglia(static_cast<QWidget*>(oggetto)->internalWinId());
    return QObject::eventFilter(oggetto, evento);
}

void DistruzioneEsterna::sorveglia(quintptr finestra)
{
    if (m_finestra)
        DistruzioniX11::istanza().togli(m_finestra);
    m_finestra = finestra;
    if (m_finestra)
        DistruzioniX11::istanza().aggiungi(m_finestra, this);
}
