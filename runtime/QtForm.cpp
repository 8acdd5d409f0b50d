#include "QtForm.h"

#include "ExternalDestruction.h"
#include "OneSurface.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>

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
            // In the surface every frame hears the surface's activation: the surface tells the front one.
            if (m_form.m_surface)
                break;
            // By now the window manager has framed the window.
            m_form.keepInside();
            m_form.windowActivated();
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

QWidget* QtForm::frame() const
{
    return m_surface ? m_surface->frameOf(m_window) : m_window.data();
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
    // Deleted by anything but the unload: the window is gone all the same.
    QObject::connect(m_window, &QObject::destroyed, m_events.get(), [this] { windowLost(); });
    m_placed = false;
    m_surface = OneSurface::forThisProgram();
    if (m_surface)
        m_surface->adopt(*this, *m_window);
}

void QtForm::windowLost()
{
    m_lost.reset();
    closeRequested();
}

void QtForm::destroyWindow()
{
    m_lost.reset();
    QWidget* const window = m_window;
    m_window = nullptr;
    OneSurface* const surface = std::exchange(m_surface, nullptr);
    if (!window)
        return;
    QObject::disconnect(window, nullptr, m_events.get(), nullptr);
    window->removeEventFilter(m_events.get());
    if (surface)
        surface->release(*window);
    window->hide();
    // A handler of one of its own controls may be running this unload, so the widgets go after it returns.
    window->deleteLater();
}

void QtForm::setWindowVisible(bool visible)
{
    if (!m_window)
        return;
    if (m_surface) {
        // The design's own placement first, then the surface's, which decides.
        if (visible && !m_placed) {
            placeWindow(*m_window);
            m_placed = true;
        }
        m_surface->setVisible(*m_window, visible);
        return;
    }
    if (visible) {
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
    if (m_surface) {
        m_surface->activate(*m_window);
        return;
    }
    // The offscreen platform has no stacking and warns on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_window->raise();
    m_window->activateWindow();
}

void QtForm::setWindowEnabled(bool enabled)
{
    if (m_window)
        m_window->setEnabled(enabled);
}
