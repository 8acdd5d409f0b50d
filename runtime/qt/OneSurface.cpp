#include "OneSurface.h"

#include "QtForm.h"
#include "runtime/core/Form.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

// A window of the program inside the surface: the window itself, and, unless it is frameless, a border and
// a title bar with its icon, its caption centred and a close box, in the title colours of the style. Tab
// never leaves it (a sub-window's focus chain is its own), and nothing can move it.
class SurfaceFrame : public QWidget
{
public:
    SurfaceFrame(QWidget& surface, QWidget& window) : QWidget(&surface, Qt::SubWindow), m_window(&window)
    {
        setObjectName("SurfaceFrame");
        setFocusPolicy(Qt::NoFocus);
        // Taken in before the window leaves its own top level: the reparenting clears the design's focus.
        lastFocus = window.focusWidget();
        m_titled = !window.windowFlags().testFlag(Qt::FramelessWindowHint);
        window.setParent(this, window.windowFlags() & ~Qt::WindowType_Mask);
        // A window system paints a window's ground; a widget inside another is painted only if told.
        window.setAutoFillBackground(true);
        window.installEventFilter(this);
        window.show();
        titleChanged();
        place();
        hide();
    }

    QWidget* hosted() const { return m_window; }

    // Sized to its window with the title bar and border around it, the window inside, and centred on the
    // surface, or over the frame it stands over, as far as the surface lets it.
    void place()
    {
        if (!m_window || !parentWidget())
            return;
        const int edge = border();
        const int title = titleHeight();
        m_window->move(edge, edge + title);
        resize(m_window->width() + 2 * edge, m_window->height() + 2 * edge + title);
        const QRect surface = parentWidget()->rect();
        if (!m_over) {
            move(QtForm::placedInside(size(), surface));
            return;
        }
        const QPoint centred = m_over->geometry().center() - QPoint(width() / 2, height() / 2);
        move(std::clamp(centred.x(), 0, std::max(0, surface.width() - width())),
             std::clamp(centred.y(), 0, std::max(0, surface.height() - height())));
    }

    // The frame it is to be centred over, rather than the surface.
    void standOver(QWidget* over)
    {
        m_over = over;
        place();
    }

    // The frame in front, drawn active while the surface is the active window.
    void setFront(bool front)
    {
        if (m_front == front)
            return;
        m_front = front;
        update();
    }

    // Where the keyboard focus was last inside this frame, to be given back when it comes to the front.
    QPointer<QWidget> lastFocus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Resize:
                place();
                break;
            case QEvent::WindowTitleChange:
                titleChanged();
                break;
            case QEvent::WindowIconChange:
                update();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            update();
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        if (!m_titled || !m_window)
            return;
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.state.setFlag(QStyle::State_Active, active());
        frame.lineWidth = border();
        frame.midLineWidth = 1;
        style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, this);

        const QStyleOptionTitleBar bar = titleBar();
        style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, this);
        // Drawn here, not by the style: some styles put the caption at the left.
        const QRect label =
            style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, this);
        painter.setFont(titleFont());
        painter.setPen(bar.palette.color(active() ? QPalette::HighlightedText : QPalette::WindowText));
        const QString caption =
            painter.fontMetrics().elidedText(m_window->windowTitle(), Qt::ElideRight, label.width());
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, caption);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_closePressed = event->button() == Qt::LeftButton && onCloseBox(event->position().toPoint());
        update();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A drag of the title bar moves nothing; only the close box, pressed, follows the pointer.
        if (m_closePressed)
            update();
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool close = m_closePressed && onCloseBox(event->position().toPoint());
        m_closePressed = false;
        update();
        if (close && m_window)
            m_window->close();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
    bool active() const { return m_front && isActiveWindow(); }

    int border() const
    {
        return m_titled ? style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this) : 0;
    }

    QFont titleFont() const
    {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        return font;
    }

    int titleHeight() const
    {
        if (!m_titled)
            return 0;
        QStyleOptionTitleBar bar;
        bar.initFrom(this);
        bar.titleBarFlags = m_window ? m_window->windowFlags() : Qt::WindowFlags();
        bar.fontMetrics = QFontMetrics(titleFont());
        return std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this),
                        bar.fontMetrics.height() + 6);
    }

    QStyleOptionTitleBar titleBar() const
    {
        QStyleOptionTitleBar bar;
        bar.initFrom(this);
        const int edge = border();
        bar.rect = QRect(edge, edge, width() - 2 * edge, titleHeight());
        bar.icon = m_window->windowIcon();
        bar.titleBarFlags = m_window->windowFlags();
        bar.subControls =
            QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
        bar.fontMetrics = QFontMetrics(titleFont());
        // The title colours a style gives its sub-windows: the highlight when active, dark when not.
        QPalette palette = bar.palette;
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Inactive, QPalette::Dark));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Inactive, QPalette::Window));
        bar.state.setFlag(QStyle::State_Active, active());
        bar.titleBarState = active() ? QStyle::State_Active : QStyle::State_None;
        palette.setCurrentColorGroup(active() ? QPalette::Active : QPalette::Inactive);
        bar.palette = palette;
        if (m_closePressed) {
            bar.activeSubControls = QStyle::SC_TitleBarCloseButton;
            bar.state |= QStyle::State_Sunken;
        }
        return bar;
    }

    bool onCloseBox(QPoint point) const
    {
        if (!m_titled || !m_window)
            return false;
        const QStyleOptionTitleBar bar = titleBar();
        return style()
            ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, this)
            .contains(point);
    }

    // A screen reader names the frame, and the window in it, by the caption a window system would show.
    void titleChanged()
    {
        const QString title = m_window->windowTitle();
        if (m_window->accessibleName().isEmpty() || m_window->accessibleName() == m_title)
            m_window->setAccessibleName(title);
        setAccessibleName(title);
        m_title = title;
        if (m_front && parentWidget())
            parentWidget()->setWindowTitle(title);
        update();
    }

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_over;
    QString m_title;
    bool m_titled = false;
    bool m_front = false;
    bool m_closePressed = false;
};

namespace {

std::optional<bool> chosenOneSurface;

constexpr Qt::WindowStates NotWhole = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Hidden with the keyboard focus in it, a widget that is no window would hand the focus to the next control
// of its own frame (Tab never leaves one), whose handlers would run in a window going away.
void hideWithoutFocus(QWidget& widget)
{
    if (QWidget* focus = QApplication::focusWidget(); focus && widget.isAncestorOf(focus))
        focus->clearFocus();
    widget.hide();
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The one top-level window: frameless, maximised, its close requests and activations handed to the host.
class Surface : public QWidget
{
public:
    explicit Surface(OneSurface& host) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_host(host)
    {
        setObjectName("Surface");
        setFocusPolicy(Qt::NoFocus);
        QObject::connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget* /*old*/, QWidget* now) { m_host.focusMoved(now); });
    }

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            // Whatever the window system closes, it is the frame in front that the teacher sees.
            event->ignore();
            m_host.surfaceCloseRequested();
            return true;
        case QEvent::WindowActivate:
            m_host.surfaceActivated();
            break;
        case QEvent::WindowStateChange:
            // Un-maximised by a drag or given back from the task bar as a normal window: it is the whole
            // program's ground. Asked once: a tiling compositor answers every request with the normal state.
            if (windowState() & NotWhole) {
                m_askedWhole = false;
            } else if (!m_askedWhole) {
                m_askedWhole = true;
                QTimer::singleShot(0, this, [this] {
                    if (isVisible() && !(windowState() & NotWhole))
                        showMaximized();
                });
            }
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_host.layOut();
    }

private:
    OneSurface& m_host;
    bool m_askedWhole = false;
};

// While a dialog runs modal in the surface, the mouse and the keyboard reach only its frame, as a window
// system keeps them from the windows behind a modal dialog.
class ModalInput : public QObject
{
public:
    ModalInput(QWidget& surface, QWidget& frame) : m_surface(surface), m_frame(frame)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // The surface's native window hears a press first, and gives the focus to what lies under it.
            if (watched == static_cast<QObject*>(m_surface.windowHandle()))
                return !inside(
                    m_surface.childAt(static_cast<QSinglePointEvent*>(event)->position().toPoint()));
            return behind(watched);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
            // Also a key the dialog leaves, on its way up to the surface (where a menu bar would take Alt).
            return behind(watched);
        default:
            return false;
        }
    }

private:
    bool inside(const QWidget* widget) const
    {
        return widget && (widget == &m_frame || m_frame.isAncestorOf(widget));
    }

    bool behind(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == &m_surface && !inside(widget);
    }

    QWidget& m_surface;
    QWidget& m_frame;
};

} // namespace

OneSurface* OneSurface::forThisProgram()
{
    static OneSurface host;
    return chosenOneSurface.value_or(onWayland()) ? &host : nullptr;
}

void OneSurface::hostInOneSurface(bool oneSurface)
{
    chosenOneSurface = oneSurface;
}

OneSurface::Hosted* OneSurface::find(const QWidget* window)
{
    const auto found = std::find_if(m_hosted.begin(), m_hosted.end(),
                                    [window](const Hosted& hosted) { return hosted.key == window; });
    return found == m_hosted.end() ? nullptr : &*found;
}

const OneSurface::Hosted* OneSurface::find(const QWidget* window) const
{
    return const_cast<OneSurface*>(this)->find(window);
}

QWidget* OneSurface::frameOf(const QWidget* window) const
{
    const Hosted* hosted = window ? find(window) : nullptr;
    if (!hosted)
        return nullptr;
    return hosted->frame ? static_cast<QWidget*>(hosted->frame) : hosted->window.data();
}

void OneSurface::adopt(QtForm& form, QWidget& window)
{
    if (!m_surface)
        m_surface = new Surface(*this);
    Hosted hosted{&form, &window, &window, nullptr};
    if (window.windowFlags().testFlag(Qt::WindowStaysOnBottomHint)) {
        window.setParent(m_surface, window.windowFlags() & ~Qt::WindowType_Mask);
        window.lower();
    } else {
        hosted.frame = new SurfaceFrame(*m_surface, window);
    }
    // Deleted by anything but the release: its frame goes with it.
    QObject::connect(&window, &QObject::destroyed, m_surface, [this, gone = &window] { forget(gone); });
    m_hosted.push_back(hosted);
}

void OneSurface::place(const Hosted& hosted)
{
    if (!m_surface || !hosted.window)
        return;
    if (!hosted.frame) {
        hosted.window->setGeometry(m_surface->rect());
        hosted.window->lower();
        return;
    }
    hosted.frame->place();
}

void OneSurface::layOut()
{
    for (const Hosted& hosted : m_hosted) {
        // The surface's size is the area each window must fit in.
        if (hosted.frame)
            hosted.form->refit();
        place(hosted);
    }
    if (m_modal)
        m_modal->place();
}

void OneSurface::showSurface()
{
    if (m_surface->isVisible())
        return;
    // A Wayland compositor sizes a maximised window itself.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && !onWayland())
        m_surface->setGeometry(screen->geometry());
    m_surface->showMaximized();
}

void OneSurface::setVisible(QWidget& window, bool visible)
{
    Hosted* hosted = find(&window);
    if (!hosted)
        return;
    QWidget* shown = hosted->frame ? static_cast<QWidget*>(hosted->frame) : hosted->window.data();
    if (visible) {
        showSurface();
        place(*hosted);
    }
    if (visible)
        shown->show();
    else
        hideWithoutFocus(*shown);
    if (!visible && hosted->frame == m_front) {
        m_front = nullptr;
        frontChanged();
    }
}

void OneSurface::activate(QWidget& window)
{
    Hosted* hosted = find(&window);
    if (!hosted || !hosted->frame)
        return;
    SurfaceFrame* frame = hosted->frame;
    m_front = frame;
    frame->raise();
    frontChanged();
    focusInto(*frame);
    if (!m_surface->isActiveWindow())
        m_surface->activateWindow();
}

void OneSurface::focusInto(SurfaceFrame& frame)
{
    QWidget* focus = frame.lastFocus;
    if (!focus || !frame.isAncestorOf(focus) || !focus->isVisible() || !focus->isEnabled()) {
        focus = nullptr;
        for (QWidget* next = frame.nextInFocusChain(); next && next != &frame;
             next = next->nextInFocusChain())
            if (frame.isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus)) {
                focus = next;
                break;
            }
    }
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

int OneSurface::runModal(QDialog& dialog)
{
    if (!m_surface)
        return dialog.exec();
    auto* frame = new SurfaceFrame(*m_surface, dialog);
    frame->standOver(m_front);
    m_modal = frame;
    frontChanged();
    int result = 0;
    {
        const ModalInput onlyToTheDialog(*m_surface, *frame);
        frame->show();
        frame->raise();
        focusInto(*frame);
        result = dialog.exec();
    }
    m_modal = nullptr;
    hideWithoutFocus(*frame);
    // The dialog belongs to its caller.
    dialog.removeEventFilter(frame);
    dialog.setParent(nullptr);
    frame->deleteLater();
    frontChanged();
    return result;
}

void OneSurface::frontChanged()
{
    // Behind a modal dialog every window is drawn inactive.
    for (const Hosted& hosted : m_hosted)
        if (hosted.frame)
            hosted.frame->setFront(hosted.frame == m_front && !m_modal);
    if (m_modal)
        m_modal->setFront(true);
    if (m_front && m_front->hosted())
        m_surface->setWindowTitle(m_front->hosted()->windowTitle());
}

void OneSurface::release(QWidget& window)
{
    forget(&window);
}

void OneSurface::forget(const QWidget* window)
{
    const auto gone = std::find_if(m_hosted.begin(), m_hosted.end(),
                                   [window](const Hosted& hosted) { return hosted.key == window; });
    if (gone == m_hosted.end())
        return;
    if (gone->frame) {
        if (gone->frame == m_front)
            m_front = nullptr;
        hideWithoutFocus(*gone->frame);
        // The window in it may be running the handler that released it.
        gone->frame->deleteLater();
    } else if (gone->window) {
        hideWithoutFocus(*gone->window);
    }
    m_hosted.erase(gone);
    // Entries whose window was deleted with its frame.
    std::erase_if(m_hosted, [](const Hosted& hosted) { return !hosted.window; });
    if (m_hosted.empty() && m_surface) {
        m_surface->hide();
        m_surface->deleteLater();
        m_surface = nullptr;
    }
}

void OneSurface::surfaceActivated()
{
    if (m_modal) {
        if (!m_modal->isAncestorOf(QApplication::focusWidget()))
            focusInto(*m_modal);
        return;
    }
    if (!m_front || !m_front->hosted())
        return;
    const Hosted* hosted = find(m_front->hosted());
    if (!m_front->isAncestorOf(QApplication::focusWidget()) && m_front->lastFocus)
        m_front->lastFocus->setFocus(Qt::ActiveWindowFocusReason);
    if (hosted)
        hosted->form->windowActivated();
}

void OneSurface::surfaceCloseRequested()
{
    // What stands in front is the modal dialog, if one is up.
    if (m_modal && m_modal->hosted()) {
        m_modal->hosted()->close();
        return;
    }
    if (m_front && m_front->hosted())
        m_front->hosted()->close();
}

void OneSurface::focusMoved(QWidget* now)
{
    if (!now)
        return;
    // A click behind a modal dialog gives no window the focus.
    if (m_modal && now->window() == m_surface && !m_modal->isAncestorOf(now)) {
        focusInto(*m_modal);
        return;
    }
    for (const Hosted& hosted : m_hosted) {
        if (!hosted.frame || !hosted.frame->isAncestorOf(now))
            continue;
        hosted.frame->lastFocus = now;
        // A click into a frame behind the front one brings it forward, as a window system would.
        if (hosted.frame != m_front && hosted.frame->isVisible()) {
            m_front = hosted.frame;
            hosted.frame->raise();
            frontChanged();
            hosted.form->windowActivated();
        }
        return;
    }
}
