#include "CupsDelivery.h"

#include "JobFollower.h"
#include "runtime/IPrinter.h"

#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using SteadyClock = std::chrono::steady_clock;

// libcups asks this each time the server keeps it waiting: go on until the step's time is up.
int keepWaiting(http_t* /*http*/, void* deadline)
{
    return SteadyClock::now() < *static_cast<SteadyClock::time_point*>(deadline) ? 1 : 0;
}

// A connection of its own to the print server, so that no request it carries waits past its time limit.
class ServerConnection
{
public:
    ServerConnection()
        : m_deadline(SteadyClock::now() + std::chrono::milliseconds(CupsDelivery::MaxWaitMs)),
          m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              CupsDelivery::MaxWaitMs, nullptr),
                 httpClose)
    {
        if (!m_http)
            throw PrinterError(notAnswering());
        httpSetTimeout(m_http.get(), 0.5, keepWaiting, &m_deadline);
    }

    http_t* http() const { return m_http.get(); }
    bool timedOut() const { return SteadyClock::now() >= m_deadline; }

    static std::string notAnswering()
    {
        return std::string("il server di stampa ") + cupsServer() + " non risponde";
    }

    // The failure of the last request: the silent server's, when the time is up.
    std::string error(const std::string& text) const
    {
        return timedOut() ? notAnswering() : text + ": " + cupsLastErrorString();
    }

private:
    SteadyClock::time_point m_deadline;
    std::unique_ptr<http_t, void (*)(http_t*)> m_http;
};

bool hasOption(const cups_dest_t& queue, const char* name, const char* value)
{
    const char* actual = cupsGetOption(name, queue.num_options, queue.options);
    return actual != nullptr && std::strcmp(actual, value) == 0;
}

// A paper by any of its names: PWG, the old IPP ones, or a PPD's.
const pwg_media_t* paperNamed(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const pwg_media_t* paper = pwgMediaForPWG(name);
    if (paper == nullptr)
        paper = pwgMediaForLegacy(name);
    if (paper == nullptr)
        paper = pwgMediaForPPD(name);
    return paper;
}

// The paper a job without options gets, as lp resolves it: the destination's options (the lpoptions files
// over the queue's own defaults) hold PageSize or media, and the driver applies PageSize last.
const pwg_media_t* optionsPaper(const cups_dest_t& queue)
{
    const pwg_media_t* paper = paperNamed(cupsGetOption("PageSize", queue.num_options, queue.options));
    return paper != nullptr ? paper : paperNamed(cupsGetOption("media", queue.num_options, queue.options));
}

QPageLayout layoutOf(const cups_size_t& paper)
{
    // CUPS gives sizes in hundredths of a millimetre.
    const QPageSize pageSize(QSizeF(paper.width / 100.0, paper.length / 100.0), QPageSize::Millimeter,
                             QString(), QPageSize::FuzzyMatch);
    const QMarginsF margins(paper.left / 100.0, paper.top / 100.0, paper.right / 100.0, paper.bottom / 100.0);
    return QPageLayout(pageSize, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

} // namespace

CupsDelivery::CupsDelivery(std::chrono::milliseconds followLimit) : m_followLimit(followLimit) {}

CupsDelivery::~CupsDelivery() = default;

void CupsDelivery::setLateFailureHandler(const std::function<void(const std::string& reason)>& handler)
{
    m_lateFailure = handler;
}

QPageLayout CupsDelivery::paper()
{
    const ServerConnection server;
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> queue(
        cupsGetNamedDest(server.http(), nullptr, nullptr), [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!queue)
        throw PrinterError(server.error("nessuna stampante predefinita"));
    m_queue = queue->name;
    // A stopped queue would keep the job and print it whenever someone starts the queue again.
    if (hasOption(*queue, "printer-state", "5"))
        throw PrinterError("la coda di stampa " + m_queue + " è ferma");
    if (hasOption(*queue, "printer-is-accepting-jobs", "false"))
        throw PrinterError("la coda di stampa " + m_queue + " non accetta lavori");

    const std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(
        cupsCopyDestInfo(server.http(), queue.get()), cupsFreeDestInfo);
    cups_size_t defaultSize{};
    const bool hasDefault =
        info && cupsGetDestMediaDefault(server.http(), queue.get(), info.get(), 0, &defaultSize) != 0;
    const pwg_media_t* chosen = optionsPaper(*queue);
    if (chosen == nullptr && !hasDefault)
        chosen = pwgMediaForPWG("iso_a4_210x297mm"); // the teachers' paper, when the queue tells nothing
    cups_size_t size = defaultSize;
    if (chosen != nullptr &&
        !(info && cupsGetDestMediaByName(server.http(), queue.get(), info.get(), chosen->pwg,
                                         CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0)) {
        // A paper the queue does not list: its size, with the margins of the queue's default paper.
        size = defaultSize;
        size.width = chosen->width;
        size.length = chosen->length;
        std::snprintf(size.media, sizeof size.media, "%s", chosen->pwg);
    }
    if (server.timedOut())
        throw PrinterError(ServerConnection::notAnswering());
    m_media = size.media;
    return layoutOf(size);
}

void CupsDelivery::deliver(const QString& pdfFile)
{
    const ServerConnection server;
    const QByteArray file = QFile::encodeName(pdfFile);
    // The page is drawn on the queue's paper at its printable area already: CUPS must not scale it again.
    cups_option_t* options = nullptr;
    int optionCount = cupsAddOption("media", m_media.c_str(), 0, &options);
    optionCount = cupsAddOption("print-scaling", "none", optionCount, &options);
    const int job = cupsPrintFile2(server.http(), m_queue.c_str(), file.constData(), "Scheda Spartix",
                                   optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job == 0)
        throw PrinterError(server.error("la coda di stampa " + m_queue + " ha rifiutato il documento"));
    std::erase_if(m_followers, [](const auto& follower) { return follower->finished(); });
    m_followers.push_back(
        std::make_unique<JobFollower>(m_queue, job, m_followLimit, [this](const std::string& reason) {
            if (m_lateFailure)
                m_lateFailure(reason);
        }));
}
