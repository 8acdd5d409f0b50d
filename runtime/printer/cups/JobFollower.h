#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

// Follows one job on the print server, from a thread of its own, until it has printed or the time is up. A
// job that the server stops, aborts or cancels, on a queue that stops, or on a server that goes away or stops
// answering before the job has completed, is cancelled where the server still answers, and reported: so that
// nothing prints later, when nobody expects it any more.
class JobFollower
{
public:
    // Told once, on the follower's thread, why the job will not print.
    using Failure = std::function<void(const std::string& reason)>;

    JobFollower(std::string queue, int job, std::chrono::milliseconds limit, Failure onFailure);
    // Stops following within a fraction of a second, and leaves the job as it is.
    ~JobFollower();
    JobFollower(const JobFollower&) = delete;
    JobFollower& operator=(const JobFollower&) = delete;

    // Whether the following has ended: the job completed or failed, or the time is up.
    bool finished() const { return m_finished; }

    // How long it waits between two looks at the job, and how long one look may wait on the server.
    static constexpr std::chrono::milliseconds PollInterval{250};
    static constexpr std::chrono::milliseconds MaxAnswerWait{4000};

private:
    void follow(const std::stop_token& stop);

    std::string m_queue;
    int m_job;
    std::chrono::steady_clock::time_point m_deadline;
    Failure m_onFailure;
    std::atomic<bool> m_finished{false};
    // Last: the thread starts once everything it reads is in place.
    std::jthread m_thread;
};
