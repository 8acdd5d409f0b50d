#include "EndSignals.h"

#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <set>
#include <utility>

namespace {

constexpr int Ending[] = {SIGTERM, SIGINT, SIGHUP};

// The handler's way to the event loop: a write to a pipe is all a signal handler may safely do.
int pipeEnds[2] = {-1, -1};

void onSignal(int signal)
{
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds an end.
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &number, 1);
}

// A signal ignored when the run began (as nohup ignores SIGHUP, or a shell SIGINT for what it starts in the
// background) stays ignored.
bool ignoredAtStart(int signal)
{
    static const std::set<int> ignored = [] {
        std::set<int> found;
        for (const int ending : Ending) {
            struct sigaction current = {};
            if (sigaction(ending, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
                found.insert(ending);
        }
        return found;
    }();
    return ignored.count(signal) != 0;
}

void handleWith(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Ending)
        if (!ignoredAtStart(signal))
            sigaction(signal, &action, nullptr);
}

} // namespace

EndSignals::EndSignals(std::function<void(int signal)> end) : m_end(std::move(end))
{
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Read through Qt, whose read is the fortified one: the program then calls no unfortified libc function.
    m_pipe = std::make_unique<QFile>();
    m_pipe->open(pipeEnds[0], QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    m_notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        char number = 0;
        if (m_pipe->read(&number, 1) == 1)
            m_end(static_cast<unsigned char>(number));
    });
    handleWith(onSignal);
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    handleWith(SIG_DFL);
    m_notifier.reset();
    m_pipe.reset();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
