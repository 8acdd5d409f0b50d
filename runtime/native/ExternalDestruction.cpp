/*
 * Ties one widget's current native window id to a single deferred action. The event filter moves
 * the watch whenever the widget's id changes, and the destructor drops it, so this object has at
 * most one id registered at a time.
 */
#include "ExternalDestruction.h"

#include "Native.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

ExternalDestruction::ExternalDestruction(QWidget& window, std::function<void()> action)
    : QObject(nullptr), m_action(std::move(action))
{
    if (!native::onX11())
        return;
    window.installEventFilter(this);
    watch(window.internalWinId());
}

ExternalDestruction::~ExternalDestruction()
{
    watch(0);
}

void ExternalDestruction::nativeWindowDestroyed()
{
    // The X11 filter erased this id's entry before calling here, so there is nothing left for
    // watch() to unregister.
    m_window = 0;
    // Not from inside Qt's handling of the native event: the action discards the window, and this watcher
    // with it.
    QTimer::singleShot(0, QCoreApplication::instance(), [guard = QPointer<ExternalDestruction>(this)] {
        // Emptying m_action first makes it run once and keeps the callable alive while it destroys
        // this object.
        if (guard && guard->m_action)
            std::exchange(guard->m_action, nullptr)();
    });
}

bool ExternalDestruction::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WinIdChange)
        watch(static_cast<QWidget*>(watched)->internalWinId());
    return QObject::eventFilter(watched, event);
}

void ExternalDestruction::watch(quintptr window)
{
    if (m_window)
        native::unwatchDestruction(m_window);
    m_window = window;
    if (m_window)
        native::watchDestruction(m_window, [this] { nativeWindowDestroyed(); });
}
