#pragma once

#include "runtime/IDelivery.h"

#include <memory>
#include <string>

struct cups_dest_s;

// Pages for the default print queue, handed to CUPS through libcups as lp hands a file to it: on the paper
// that lp gives a job without options, with every setting of the teacher's destination, refused when the
// queue is stopped or does not accept jobs, and never waiting on a print server that does not answer for
// longer than a few seconds. A print asks the server four things: the destination with its state and her
// settings, its papers, a new job, and the job's document.
class CupsDelivery : public IDelivery
{
public:
    CupsDelivery();
    ~CupsDelivery() override;

    CupsDelivery(const CupsDelivery&) = delete;
    CupsDelivery& operator=(const CupsDelivery&) = delete;

    QPageLayout paper() override;
    void deliver(const QString& pdfFile) override;
    QString destination() const override;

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
};
