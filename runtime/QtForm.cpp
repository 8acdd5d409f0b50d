#include "QtForm.h"

#include "ExternalDestruction.h"
#include "Native.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

// Turns the window's own close and activation events into calls on its form.
class QtFormEvents : public QObject
{
public:
    explicit QtFormEvents(QtForm& form) : m_form(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            // The form decides: the window is discarded by the unload, never closed by Qt behind its back.
            event->ignore();
            m_form.closeRequested();
            return true;
        case QEvent::WindowActivate:
            // By now the window manager has framed the window.
            m_form.keepInside();
            m_form.windowActivated();
            // Once Qt has given the activated window its focus: a window manager may activate it with nothing
            // focused, or with the focus left on its menu bar.
            QTimer::singleShot(0, this, [this] { m_form.giveFocusBack(); });
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtForm& m_form;
};

QtForm::QtForm(FormLifecycle& lifecycle) : Form(lifecycle), m_events(std::make_unique<QtFormEvents>(*this)) {}

QtForm::~QtForm()
{
    QObject::disconnect(m_focusWatch);
    m_lost.reset();
    if (m_window)
        QObject::disconnect(m_window, nullptr, m_events.get(), nullptr);
    delete m_window.data();
}

QPoint QtForm::placedInside(const QSize& frame, const QRect& available)
{
    const int x = available.left() + std::max(0, (available.width() - frame.width()) / 2);
    const int y = available.top() + std::max(0, (available.height() - frame.height()) / 2);
    return {x, y};
}

void QtForm::placeWindow(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window.move(placedInside(window.frameGeometry().size(), screen->availableGeometry()));
}

void QtForm::keepInside()
{
    if (!m_window || !m_checkFrame)
        return;
    m_checkFrame = false;
    const QScreen* screen = m_window->screen();
    if (!screen || m_window->isMaximized() || m_window->isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    if (!available.contains(frame))
        m_window->move(placedInside(frame.size(), available));
}

void QtForm::createWindow()
{
    m_window = buildWindow().release();
    m_window->installEventFilter(m_events.get());
    m_focus = nullptr;
    QObject::disconnect(m_focusWatch);
    m_focusWatch =
        QObject::connect(qApp, &QApplication::focusChanged, m_events.get(), [this](QWidget*, QWidget* now) {
            // A form's window may be a frame inside another window: its controls are those it holds.
            if (m_window && now && m_window->isAncestorOf(now) && !qobject_cast<QMenuBar*>(now))
                m_focus = now;
        });
    // Deleted by anything but the unload: the window is gone all the same.
    QObject::connect(m_window, &QObject::destroyed, m_events.get(), [this] { windowLost(); });
    m_placed = false;
}

void QtForm::windowLost()
{
    m_lost.reset();
    closeRequested();
}

void QtForm::destroyWindow()
{
    QObject::disconnect(m_focusWatch);
    m_focus = nullptr;
    m_lost.reset();
    QWidget* const window = m_window;
    m_window = nullptr;
    if (!window)
        return;
    QObject::disconnect(window, nullptr, m_events.get(), nullptr);
    window->removeEventFilter(m_events.get());
    window->hide();
    // A handler of one of its own controls may be running this unload, so the widgets go after it returns.
    window->deleteLater();
}

void QtForm::setWindowVisible(bool visible)
{
    if (!m_window)
        return;
    if (visible) {
        // Only Wayland needs it: X11 window managers keep the backdrop below by its own state, and offscreen
        // a window with a transient parent never became the focus window.
        if (m_below && m_below->widget() && m_below->widget()->windowHandle() &&
            QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            m_window->winId();
            m_window->windowHandle()->setTransientParent(m_below->widget()->windowHandle());
        }
        if (!m_placed) {
            placeWindow(*m_window);
            m_placed = true;
            m_checkFrame = true;
        }
        if (!m_lost)
            m_lost = std::make_unique<ExternalDestruction>(*m_window, [this] { windowLost(); });
    }
    m_window->setVisible(visible);
}

void QtForm::activateWindow()
{
    if (!m_window)
        return;
    // The offscreen platform has no stacking and warns on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_window->raise();
    m_window->activateWindow();
    giveFocusBack();
}

void QtForm::takeWindowBack()
{
    activateWindow();
    if (m_window)
        native::takeActivation(*m_window->window());
}

void QtForm::giveFocusBack()
{
    if (!m_window || !m_focus || !m_window->isAncestorOf(m_focus) || !m_focus->isVisible() ||
        !m_focus->isEnabled() || QApplication::focusWidget() == m_focus)
        return;
    QWidget* const focus = QApplication::focusWidget();
    // The focus on a control of the window stays where the teacher put it; on none, or on the menu bar, it
    // goes back. Set while the window is not yet active, it is where Qt puts it at the activation.
    if (focus && m_window->isAncestorOf(focus) && !qobject_cast<QMenuBar*>(focus))
        return;
    m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

void QtForm::setWindowEnabled(bool enabled)
{
    if (m_window)
        m_window->setEnabled(enabled);
}
