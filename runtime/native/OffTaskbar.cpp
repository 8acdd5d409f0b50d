#include "OffTaskbar.h"

#include "Native.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class SkipTaskbarOnShow : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window manager drops the states whenever the window is hidden: ask again once it is mapped.
        if (event->type() == QEvent::Show) {
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [window] {
                if (window)
                    native::skipTaskbar(*window);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepOffTaskbar(QWidget& window)
{
    if (!native::onX11())
        return;
    window.installEventFilter(new SkipTaskbarOnShow(&window));
}
