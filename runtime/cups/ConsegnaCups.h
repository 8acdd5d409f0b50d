#pragma once

#include "runtime/IConsegna.h"

#include <string>

// Pages for the default print queue, handed to CUPS through libcups: on the paper that lp would choose for
// a job without options, refused when the queue is stopped or does not accept jobs, and never waiting on a
// print server that does not answer for longer than a few seconds.
class ConsegnaCups : public IConsegna
{
public:
    QPageLayout carta() override;
    void consegna(const QString& filePdf) override;

    // How long each of the two steps may wait on the print server before it fails.
    static constexpr int AttesaMassimaMs = 4000;

private:
    std::string m_coda;
    std::string m_media;
};
