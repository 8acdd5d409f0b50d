#pragma once

#include "runtime/printer/IDelivery.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class JobFollower;

struct cups_dest_s;

// Pages for the default print queue, handed to CUPS through libcups as lp hands a file to it: on the paper
// that lp gives a job without options, with every setting of the teacher's destination, refused when the
// queue is stopped or does not accept jobs, and never waiting on a print server that does not answer for
// longer than a few seconds. A print asks the server four things: the destination with its state and her
// settings, its papers, a new job, and the job's document. Each job handed over is then followed, for at
// most the follow limit, and a late failure is told.
class CupsDelivery : public IDelivery
{
public:
    explicit CupsDelivery(std::chrono::milliseconds followLimit = DefaultFollowLimit);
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

private:
    struct DestinationDeleter
    {
        void operator()(cups_dest_s* destination) const;
    };

    // The queue as the server and her lpoptions gave it when the paper was chosen, kept for the hand-over.
    std::unique_ptr<cups_dest_s, DestinationDeleter> m_destination;
    std::string m_uri;
    std::string m_resource;
    std::string m_media;
    std::chrono::milliseconds m_followLimit;
    std::function<void(const std::string&)> m_lateFailure;
    std::vector<std::unique_ptr<JobFollower>> m_followers;
};
