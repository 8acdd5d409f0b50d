#pragma once

#include "runtime/IDelivery.h"

#include <string>

// Pages for the default print queue, handed to CUPS through libcups: on the paper that lp would choose for
// a job without options, refused when the queue is stopped or does not accept jobs, and never waiting on a
// print server that does not answer for longer than a few seconds.
class CupsDelivery : public IDelivery
{
public:
    QPageLayout paper() override;
    void deliver(const QString& pdfFile) override;
    QString destination() const override { return QString::fromStdString(m_queue); }

    // How long each of the two steps may wait on the print server before it fails.
    static constexpr int MaxWaitMs = 4000;

private:
    std::string m_queue;
    std::string m_media;
};
