#pragma once

#include "runtime/IDelivery.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class JobFollower;

// Pages for the default print queue, handed to CUPS through libcups: on the paper that lp would choose for
// a job without options, refused when the queue is stopped or does not accept jobs, and never waiting on a
// print server that does not answer for longer than a few seconds. Each job handed over is then followed,
// for at most the follow limit, and a late failure is told.
class CupsDelivery : public IDelivery
{
public:
    explicit CupsDelivery(std::chrono::milliseconds followLimit = DefaultFollowLimit);
    ~CupsDelivery() override;
    CupsDelivery(const CupsDelivery&) = delete;
    CupsDelivery& operator=(const CupsDelivery&) = delete;

    QPageLayout paper() override;
    void deliver(const QString& pdfFile) override;
    void setLateFailureHandler(const std::function<void(const std::string& reason)>& handler) override;

    // Long enough for a local back end's first attempt at the device.
    static constexpr std::chrono::milliseconds DefaultFollowLimit{60000};

    // How long each of the two steps may wait on the print server before it fails.
    static constexpr int MaxWaitMs = 4000;

private:
    std::string m_queue;
    std::string m_media;
    std::chrono::milliseconds m_followLimit;
    std::function<void(const std::string&)> m_lateFailure;
    std::vector<std::unique_ptr<JobFollower>> m_followers;
};
