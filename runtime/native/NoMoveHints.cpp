/*
 * Writes the close-only hints at each show and undoes a minimised, maximised or full-screen state
 * once it is reported. One filter, owned by the window, handles both.
 */
#include "NoMoveHints.h"

#include "Native.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr Qt::WindowStates ForbiddenStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

void restoreNormal(QWidget& window)
{
    // Checked again because the window may have been hidden since the timer was set, and
    // showNormal() would bring it back.
    if (!window.isVisible() || !(window.windowState() & ForbiddenStates))
        return;
    window.showNormal();
    window.activateWindow();
}

class CloseOnlyFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        // Show reaches the widget before Qt maps its window, which is when window managers read the hints.
        if (event->type() == QEvent::Show)
            native::closeOnly(*window);
        // With the window as context, the queued call is dropped if the window is destroyed first.
        if (event->type() == QEvent::WindowStateChange && (window->windowState() & ForbiddenStates))
            QTimer::singleShot(0, window, [window] { restoreNormal(*window); });
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void applyNoMoveHints(QWidget& window)
{
    window.installEventFilter(new CloseOnlyFilter(&window));
}
