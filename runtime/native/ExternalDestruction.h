#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Watches a top-level window for another program destroying its native window without a close request
// (on X11, for instance `xdotool windowclose`), and then runs an action, once, from the event loop. Watching
// ends with this object; on platforms where nobody else can destroy a window it never fires.
class ExternalDestruction : public QObject
{
public:
    ExternalDestruction(QWidget& window, std::function<void()> action);
    ~ExternalDestruction() override;

    ExternalDestruction(const ExternalDestruction&) = delete;
    ExternalDestruction& operator=(const ExternalDestruction&) = delete;

    // The native window went away: run the action after the current event.
    void nativeWindowDestroyed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(quintptr window);

    std::function<void()> m_action;
    quintptr m_window = 0;
};
