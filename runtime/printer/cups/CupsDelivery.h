#pragma once

#include "runtime/printer/IDelivery.h"
#include "runtime/printer/cups/JobFollower.h"

#include <QMarginsF>
#include <QSizeF>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct cups_dest_s;

// Pages for the default print queue, handed to CUPS through libcups as lp hands a file to it: on the paper
// that lp gives a job without options, with every setting of the teacher's destination but those that would
// leave the page out or hold it, refused when the queue (or every member of a class) is stopped or does not
// accept jobs, and never waiting on a print server that does not answer, or on her settings, for longer than
// a few seconds. A print asks the server four things: the destination with its state and her settings (and,
// for a class, each member's state), its papers, a new job, and the job's document. Each job handed over is then followed, for at most the follow
// limit, and a late failure is told.
class CupsDelivery : public IDelivery
{
public:
    explicit CupsDelivery(std::chrono::milliseconds followLimit = DefaultFollowLimit,
                          std::chrono::milliseconds stuckLimit = JobFollower::DefaultStuckLimit);
    // Ends the follow of every job side by side: each that will not print is cancelled.
    ~CupsDelivery() override;

    CupsDelivery(const CupsDelivery&) = delete;
    CupsDelivery& operator=(const CupsDelivery&) = delete;

    QPageLayout paper() override;
    void deliver(const QString& pdfFile) override;
    QString destination() const override;

    void setLateFailureHandler(const std::function<void(const std::string& reason)>& handler) override;

    // Long enough for a local back end's first attempt at the device.
    static constexpr std::chrono::milliseconds DefaultFollowLimit{60000};

    // How long each of the two steps may wait on the print server before it fails.
    static constexpr int MaxWaitMs = 4000;
    // How long the choice of the paper may take in all, her settings read from her home folder included.
    static constexpr int MaxReadMs = MaxWaitMs + 1000;

private:
    struct DestinationDeleter
    {
        void operator()(cups_dest_s* destination) const;
    };

    // The queue as the server and her lpoptions gave it when the paper was chosen, kept for the hand-over;
    // its paper in millimetres, as plain values that the reading's thread makes without asking Qt.
    struct Queue
    {
        std::unique_ptr<cups_dest_s, DestinationDeleter> destination;
        std::string uri;
        std::string resource;
        std::string media;
        QSizeF size;
        QMarginsF margins;
    };

    // The default queue as the server and her lpoptions give it, with its state and the paper a job without
    // options gets; throws PrinterError when it cannot take a page now.
    static Queue readQueue();
    // A job of this queue will not print: the others stuck on it are the same trouble.
    void failed(const std::string& queue, const std::string& reason);

    // The reading of the queue, on a thread of its own that a blocked read cannot take the window with.
    struct Reading
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<Queue> queue;
        std::exception_ptr failure;
    };

    std::optional<Queue> m_queue;
    std::shared_ptr<Reading> m_reading;
    std::thread m_readingThread;
    std::chrono::milliseconds m_followLimit;
    std::chrono::milliseconds m_stuckLimit;
    std::function<void(const std::string&)> m_lateFailure;
    // Told of each other's failures from their own threads.
    std::mutex m_followersMutex;
    std::vector<std::unique_ptr<JobFollower>> m_followers;
};
