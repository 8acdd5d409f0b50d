/*
 * Follows a widget's native window through its changes of id and turns its outside destruction
 * into one deferred call of the action.
 */
#include "DistruzioneEsterna.h"

#include "Nativo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

DistruzioneEsterna::DistruzioneEsterna(QWidget& finestra, std::function<void()> azione)
    : QObject(nullptr), m_azione(std::move(azione))
{
    if (!nativo::suX11())
        return;
    finestra.installEventFilter(this);
    // The id is 0 while no native window exists yet; watching then starts at the WinIdChange
    // event.
    sorveglia(finestra.internalWinId());
}

DistruzioneEsterna::~DistruzioneEsterna()
{
    // The registered callback captures this object, so it must be dropped before the object goes.
    sorveglia(0);
}

void DistruzioneEsterna::distrutta()
{
    // Cleared first so that a later sorveglia() does not release a window already gone.
    m_finestra = 0;
    // Not from inside Qt's handling of the native event: the action discards the window, and this watcher
    // with it.
    QTimer::singleShot(0, QCoreApplication::instance(), [guardia = QPointer<DistruzioneEsterna>(this)] {
        // Emptying the member first makes a second notice find nothing to run, and keeps the
        // action alive if it deletes this object.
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
        nativo::lasciaDistruzione(m_finestra);
    m_finestra = finestra;
    if (m_finestra)
        nativo::sorvegliaDistruzione(m_finestra, [this] { distrutta(); });
}
