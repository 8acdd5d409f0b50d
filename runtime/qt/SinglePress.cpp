/*
 * Filters a button's mouse and key events before the button sees them, and times the action they
 * lead to. A press goes through dropped(), which either swallows it or lets it reach the button.
 * The release that follows leaves its time stamp for run(), which adds the action's length to it,
 * so that presses queued meanwhile are recognised when they are delivered.
 */
#include "SinglePress.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include <utility>

namespace {

bool isPressKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !key.isAutoRepeat();
    default:
        return false;
    }
}

} // namespace

SinglePress::SinglePress(QAbstractButton* button) : QObject(button)
{
    button->installEventFilter(this);
}

bool SinglePress::dropped(quint64 time) const
{
    // Reached when the action itself processes events, as a modal dialog does.
    if (m_running)
        return true;
    if (time == 0)
        return false;
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // The times are unsigned, so an earlier stamp must be ruled out before subtracting. With an
    // interval of 400, after a press at 1000 one at 1300 is dropped, and so is one at 1600,
    // measured from 1300.
    if (m_lastPress && time >= *m_lastPress && time - *m_lastPress < interval)
        return true;
    // A release at 5000 and an action of 3000 ms give 8000: a press stamped 6000 is dropped.
    return m_busyUntil && time < *m_busyUntil;
}

bool SinglePress::eventFilter(QObject* watched, QEvent* event)
{
    bool press = false;
    bool release = false;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The second click of a double click: never an action of its own.
        m_lastPress = static_cast<QInputEvent*>(event)->timestamp();
        return true;
    case QEvent::MouseButtonPress:
        press = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease:
        release = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::KeyPress:
        press = isPressKey(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        release = isPressKey(*static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    if (!press && !release)
        return QObject::eventFilter(watched, event);
    const quint64 time = static_cast<QInputEvent*>(event)->timestamp();
    if (press) {
        // Judged before its time is recorded, or it would be compared with itself and dropped.
        const bool drop = dropped(time);
        if (time != 0)
            m_lastPress = time;
        if (drop)
            return true;
    } else if (release && time != 0) {
        m_activation = time;
    }
    return QObject::eventFilter(watched, event);
}

void SinglePress::run(const std::function<void()>& action)
{
    if (m_running)
        return;
    // Taken out, so that a later click without a timed release cannot reuse it.
    const std::optional<quint64> activation = std::exchange(m_activation, std::nullopt);
    QElapsedTimer duration;
    duration.start();
    {
        // Clears the flag even if the action throws.
        struct Running
        {
            bool& running;
            explicit Running(bool& flag) : running(flag) { running = true; }
            ~Running() { running = false; }
        } running(m_running);
        action();
    }
    // On the window system's clock, the action ended this long after the release that started it.
    if (activation)
        m_busyUntil = *activation + static_cast<quint64>(duration.elapsed());
}
