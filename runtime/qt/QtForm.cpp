#include "QtForm.h"

#include "OneSurface.h"
#include "runtime/native/ExternalDestruction.h"
#include "runtime/native/Native.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr Qt::WindowStates NotInPlace = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// The decorations the window manager last gave a framed window: the best guess for the next one before it
// is framed.
QSize s_lastDecorations(0, 0);

} // namespace

// Turns the window's own close, activation, move and state events into calls on its form.
class QtFormEvents : public QObject
{
public:
    explicit QtFormEvents(QtForm& form) : m_form(form)
    {
        // A drag moves the window many times: it goes back once the moves have stopped.
        m_settle.setSingleShot(true);
        m_settle.setInterval(100);
        QObject::connect(&m_settle, &QTimer::timeout, this, [this] { m_form.settle(); });
    }

    void stop() { m_settle.stop(); }
    void settleAgain() { m_settle.start(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_form.m_window.data()) {
            // The native window of a disabled one: its widget never sees the click.
            if (event->type() == QEvent::MouseButtonPress && m_form.m_window && !m_form.m_window->isEnabled())
                m_form.windowActivated();
            return QObject::eventFilter(watched, event);
        }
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
            m_settle.start();
            m_form.windowActivated();
            // Once Qt has given the activated window its focus: a window manager may activate it with nothing
            // focused, or with the focus left on its menu bar.
            QTimer::singleShot(0, this, [this] { m_form.giveFocusBack(); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (m_form.m_keepCentred)
                m_settle.start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtForm& m_form;
    QTimer m_settle;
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

double QtForm::zoomToFit(const QSize& window, const QSize& decorations, const QSize& available)
{
    if (window.isEmpty())
        return 1;
    const double across = double(available.width() - decorations.width()) / window.width();
    const double down = double(available.height() - decorations.height()) / window.height();
    // Never so small that nothing can be read: a screen that small gets the top-left of the window.
    return std::clamp(std::min(across, down), 0.25, 1.0);
}

QWidget* QtForm::frame() const
{
    return m_surface ? m_surface->frameOf(m_window) : m_window.data();
}

QRect QtForm::availableArea() const
{
    if (m_surface && m_surface->surface() && m_surface->surface()->isVisible())
        return m_surface->surface()->rect();
    const QScreen* screen =
        m_window && m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void QtForm::fitInside(const QRect& available)
{
    if (!m_window || available.isEmpty())
        return;
    if (m_designSize.isEmpty())
        m_designSize = m_window->size();
    QSize decorations = m_window->frameGeometry().size() - m_window->size();
    if (m_surface && frame())
        decorations = frame()->size() - m_window->size();
    else if (decorations.isNull() && !(m_window->windowFlags() & Qt::FramelessWindowHint))
        decorations = s_lastDecorations;
    // At a fractional scale the frame, rounded to device pixels and back, may come out a pixel larger.
    if (m_window->devicePixelRatioF() != std::floor(m_window->devicePixelRatioF()))
        decorations += QSize(2, 2);
    const double zoom = zoomToFit(m_designSize, decorations, available.size());
    // The same fit as last time: the zoom found then stands, whatever it was brought down to.
    if (zoom == m_fitted)
        return;
    m_fitted = zoom;
    m_zoom = zoom;
    zoomWindow(*m_window, zoom);
    // Fonts and menu bars do not shrink in exact proportion: a little more until it fits.
    for (int i = 0; i < 3 && m_zoom > 0.25; ++i) {
        const QSize frame = m_window->size() + decorations;
        if (frame.width() <= available.width() && frame.height() <= available.height())
            break;
        m_zoom = std::max(0.25, m_zoom * std::min(double(available.width()) / frame.width(),
                                                  double(available.height()) / frame.height()) -
                                    0.005);
        zoomWindow(*m_window, m_zoom);
    }
}

void QtForm::placeWindow(QWidget& window)
{
    const QRect available = availableArea();
    if (available.isEmpty())
        return;
    fitInside(available);
    // In the surface the surface places the frame.
    if (m_surface)
        return;
    m_keepCentred = true;
    // Not framed yet: the frame the last window got stands for its own.
    QSize frame = window.frameGeometry().size();
    if (frame == window.size() && !(window.windowFlags() & Qt::FramelessWindowHint))
        frame += s_lastDecorations;
    window.move(placedInside(frame, available));
}

void QtForm::settle()
{
    if (!m_window || !m_window->isVisible() || (m_window->windowState() & NotInPlace))
        return;
    const QSize decorations = m_window->frameGeometry().size() - m_window->size();
    if (!(m_window->windowFlags() & Qt::FramelessWindowHint) && decorations.width() >= 0 &&
        decorations.height() > 0)
        s_lastDecorations = decorations;
    if (!m_keepCentred)
        return;
    const QRect available = availableArea();
    fitInside(available);
    const QPoint centred = placedInside(m_window->frameGeometry().size(), available);
    if (m_window->frameGeometry().topLeft() == centred) {
        m_moveBacks = 0;
        return;
    }
    // A window manager ignores a move asked while its drag is held, and tells nothing when the drag ends:
    // the window goes back once the button is released.
    if (native::pointerButtonHeld()) {
        m_events->settleAgain();
        return;
    }
    // A window manager that keeps moving it elsewhere wins in the end: no endless tug of war.
    if (++m_moveBacks <= MaxMoveBacks)
        m_window->move(centred);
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
    m_keepCentred = false;
    m_moveBacks = 0;
    m_zoom = 1;
    m_fitted = 1;
    m_designSize = QSize();
    m_surface = OneSurface::forThisProgram();
    if (m_surface)
        m_surface->adopt(*this, *m_window);
}

void QtForm::refit()
{
    if (m_window && m_placed)
        fitInside(availableArea());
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
    OneSurface* const surface = std::exchange(m_surface, nullptr);
    if (!window)
        return;
    QObject::disconnect(window, nullptr, m_events.get(), nullptr);
    window->removeEventFilter(m_events.get());
    if (window->windowHandle())
        window->windowHandle()->removeEventFilter(m_events.get());
    m_events->stop();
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
    if (visible && !m_placed) {
        placeWindow(*m_window);
        m_placed = true;
    }
    if (m_surface) {
        // After the design's own placement, the surface's, which decides.
        m_surface->setVisible(*m_window, visible);
        return;
    }
    if (visible && !m_lost)
        m_lost = std::make_unique<ExternalDestruction>(*m_window, [this] { windowLost(); });
    if (visible)
        native::keepTheKeyboardWithTheActiveWindow();
    m_window->setVisible(visible);
    if (visible && m_window->windowHandle())
        m_window->windowHandle()->installEventFilter(m_events.get());
}

void QtForm::activateWindow()
{
    if (!m_window)
        return;
    if (m_surface) {
        m_surface->activate(*m_window);
        return;
    }
    // Minimised by the window manager or the teacher: the program's active window comes back whole.
    if (m_window->windowState() & Qt::WindowMinimized)
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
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
