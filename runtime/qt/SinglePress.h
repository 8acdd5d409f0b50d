#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QAbstractButton;

// One press, one action, for one button: a press that comes while its action runs, or within the desktop's
// double-click interval of the press before it (the second click of a double click, each click of a burst),
// does nothing. The action runs on the user-interface thread, so the presses made meanwhile wait in the
// window system's queue and come after it: their time stamps tell them apart. Each button has its own, so
// that a press on another button is never taken for a second click of this one.
class SinglePress : public QObject
{
public:
    // The button's presses, by mouse and by key, are judged from now on; it owns this.
    explicit SinglePress(QAbstractButton* button);

    // Runs the action of a press that came through; call it from the button's clicked().
    void run(const std::function<void()>& action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dropped(quint64 time) const;

    // Times in milliseconds of the window system's clock; a time of 0 is no time at all, and is not judged.
    std::optional<quint64> m_lastPress;  // taken or dropped: a burst goes on while its clicks keep close
    std::optional<quint64> m_activation; // the release that ends the press whose click is about to run
    std::optional<quint64> m_busyUntil;  // a press made before this came while the last action ran
    bool m_running = false;
};
