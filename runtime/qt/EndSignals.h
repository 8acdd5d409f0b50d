#pragma once

#include <functional>
#include <memory>

class QFile;
class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C, the terminal closed) end the run through its event
// loop rather than the process where it stands, so that the run puts away what it leaves behind, as on its
// normal end; one that was ignored when the run began stays ignored. One at a time.
class EndSignals
{
public:
    // The end is called with the signal's number from the event loop of the thread that makes this. Where the
    // signals cannot be taken, they keep their default action.
    explicit EndSignals(std::function<void(int signal)> end);
    // Gives the signals their default action back: a second one, while the run is being put away, ends it.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    std::function<void(int)> m_end;
    std::unique_ptr<QFile> m_pipe;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
