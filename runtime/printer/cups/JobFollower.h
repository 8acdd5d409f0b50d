#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

// Follows one job on the print server, from a thread of its own, until it has printed or the time is up. A
// job that will not print is cancelled where the server still answers, and reported, so that nothing prints
// later, when nobody expects it any more: one stopped, aborted or cancelled by the system, or held by it; one
// waiting on a queue that is stopped or whose printers report an error; one that a back end keeps without
// reaching its device, or while its printer reports an error, for longer than the stuck limit; and one whose
// server lost it. A server that refuses the connection or goes away is asked again until the time is up, and
// reported only when it is still gone then. A class is judged by its members.
class JobFollower
{
public:
    // Told once, on the follower's thread, why the job will not print.
    using Failure = std::function<void(const std::string& reason)>;

    JobFollower(std::string queue, int job, std::chrono::milliseconds limit,
                std::chrono::milliseconds stuckLimit, Failure onFailure);
    // Ends the follow as stop() does, and waits for it.
    ~JobFollower();
    JobFollower(const JobFollower&) = delete;
    JobFollower& operator=(const JobFollower&) = delete;

    // Ends the follow without reporting: a job that will not print is cancelled, one that is printing is left
    // to print; one whose back end is still trying to reach its device is given at most the ending grace to
    // reach it.
    void stop() { m_thread.request_stop(); }
    // Another job of the same queue failed: this one, if stuck now, is the same trouble and is not waited
    // for.
    void hurry() { m_hurried = true; }

    const std::string& queue() const { return m_queue; }

    // Whether the following has ended: the job completed or failed, or the time is up.
    bool finished() const { return m_finished; }

    // How long it waits between two looks at the job, and how long one look may wait on the server.
    static constexpr std::chrono::milliseconds PollInterval{250};
    static constexpr std::chrono::milliseconds MaxAnswerWait{4000};
    // How long a back end may keep the job without reaching its device, or while its printer reports an
    // error: enough for a network printer waking up, short enough for a teacher standing at the printer.
    static constexpr std::chrono::milliseconds DefaultStuckLimit{20000};
    // At the end of the program, how long a back end may still try to reach its device: a device that is on
    // answers in far less.
    static constexpr std::chrono::milliseconds EndingGrace{3000};

private:
    void follow(const std::stop_token& stop);

    std::string m_queue;
    int m_job;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::milliseconds m_stuckLimit;
    Failure m_onFailure;
    std::atomic<bool> m_hurried{false};
    std::atomic<bool> m_finished{false};
    // Last: the thread starts once everything it reads is in place.
    std::jthread m_thread;
};
