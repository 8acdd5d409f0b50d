#include "CupsDelivery.h"

#include "runtime/IPrinter.h"

#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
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

// The paper a job without options gets, as lp resolves it, and the name it goes by.
struct ChosenPaper
{
    const pwg_media_t* size = nullptr;
    const char* name = nullptr; // as the teacher wrote it, or the server gave it
};

// Her choice first: the destination's options (her lpoptions over the queue's own defaults) may hold PageSize
// or media, and the driver applies PageSize last; then the printer's own default, as the server reports it.
ChosenPaper choosePaper(http_t* http, cups_dest_t* queue, cups_dinfo_t* info)
{
    for (const char* option : {"PageSize", "media"}) {
        const char* name = cupsGetOption(option, queue->num_options, queue->options);
        if (const pwg_media_t* size = paperNamed(name))
            return {size, name};
    }
    if (info != nullptr) {
        if (ipp_attribute_t* media = cupsFindDestDefault(http, queue, info, "media")) {
            const char* name = ippGetString(media, 0, nullptr);
            if (const pwg_media_t* size = paperNamed(name))
                return {size, name};
        }
    }
    return {pwgMediaForPWG("iso_a4_210x297mm"),
            nullptr}; // the teachers' paper, when the server tells nothing
}

bool borderless(const cups_size_t& size)
{
    return size.left == 0 && size.top == 0 && size.right == 0 && size.bottom == 0;
}

// A difference in size that is the same paper still, as drivers round it (hundredths of a millimetre).
constexpr int SamePaper = 100;

// The queue's entry for the paper: the one of that exact name if there is one, else the bordered one closest
// in size, else a borderless one; false when the queue lists no such paper.
bool queueEntry(http_t* http, cups_dest_t* queue, cups_dinfo_t* info, const ChosenPaper& paper,
                cups_size_t& entry)
{
    if (info == nullptr)
        return false;
    bool found = false;
    int bestDistance = 0;
    const int count = cupsGetDestMediaCount(http, queue, info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int index = 0; index < count; ++index) {
        cups_size_t size{};
        if (cupsGetDestMediaByIndex(http, queue, info, index, CUPS_MEDIA_FLAGS_DEFAULT, &size) == 0)
            continue;
        if (paper.name != nullptr && std::strcmp(size.media, paper.name) == 0) {
            entry = size;
            return true;
        }
        const int distance =
            std::abs(size.width - paper.size->width) + std::abs(size.length - paper.size->length);
        if (distance > SamePaper)
            continue;
        // A bordered entry beats a borderless one, then the closer size wins.
        const bool better = !found || (borderless(entry) && !borderless(size)) ||
                            (borderless(entry) == borderless(size) && distance < bestDistance);
        if (better) {
            entry = size;
            bestDistance = distance;
            found = true;
        }
    }
    return found;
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

void CupsDelivery::DestinationDeleter::operator()(cups_dest_s* destination) const
{
    cupsFreeDests(1, destination);
}

void CupsDelivery::DestinationDeleter::operator()(_cups_dinfo_s* info) const
{
    cupsFreeDestInfo(info);
}

CupsDelivery::CupsDelivery() = default;

CupsDelivery::~CupsDelivery() = default;

QPageLayout CupsDelivery::paper()
{
    m_info.reset();
    m_destination.reset();
    const ServerConnection server;
    // One request for the queue, its state and her settings; one more for its papers.
    std::unique_ptr<cups_dest_s, DestinationDeleter> queue(cupsGetNamedDest(server.http(), nullptr, nullptr));
    if (!queue)
        throw PrinterError(server.error("nessuna stampante predefinita"));
    const std::string name = queue->name;
    // A stopped queue would keep the job and print it whenever someone starts the queue again.
    if (hasOption(*queue, "printer-state", "5"))
        throw PrinterError("la coda di stampa " + name + " è ferma");
    if (hasOption(*queue, "printer-is-accepting-jobs", "false"))
        throw PrinterError("la coda di stampa " + name + " non accetta lavori");

    std::unique_ptr<_cups_dinfo_s, DestinationDeleter> info(cupsCopyDestInfo(server.http(), queue.get()));
    if (!info)
        throw PrinterError(server.error("la coda di stampa " + name + " non descrive la sua carta"));
    const ChosenPaper chosen = choosePaper(server.http(), queue.get(), info.get());
    cups_size_t size{};
    if (queueEntry(server.http(), queue.get(), info.get(), chosen, size)) {
        if (borderless(size) && (chosen.name == nullptr || std::strcmp(size.media, chosen.name) != 0)) {
            // Only a borderless entry for a paper she did not ask borderless: the margins CUPS assumes when a
            // printer gives none.
            size.left = size.right = 635;
            size.top = size.bottom = 1270;
        }
    } else {
        // A paper the queue does not list: its size, with the margins CUPS assumes.
        size = {};
        size.width = chosen.size->width;
        size.length = chosen.size->length;
        size.left = size.right = 635;
        size.top = size.bottom = 1270;
    }
    if (server.timedOut())
        throw PrinterError(ServerConnection::notAnswering());
    // The paper by its plain size, unless she named a variant herself.
    const bool herVariant = chosen.name != nullptr && std::strcmp(size.media, chosen.name) == 0;
    m_media = herVariant ? chosen.name : chosen.size->pwg;
    m_destination = std::move(queue);
    m_info = std::move(info);
    return layoutOf(size);
}

void CupsDelivery::deliver(const QString& pdfFile)
{
    if (!m_destination)
        throw PrinterError("nessuna carta scelta per il documento");
    QFile document(pdfFile);
    if (!document.open(QIODevice::ReadOnly))
        throw PrinterError("impossibile leggere il documento " + pdfFile.toStdString());
    const std::string queue = m_destination->name;
    const ServerConnection server;

    // Her settings go as lp sends them, except the two the page sets itself: it is drawn on this paper, at
    // the printable area already, so CUPS must not scale it again.
    cups_option_t* options = nullptr;
    int optionCount = 0;
    for (int index = 0; index < m_destination->num_options; ++index) {
        const cups_option_t& option = m_destination->options[index];
        if (std::strcmp(option.name, "media") != 0 && std::strcmp(option.name, "print-scaling") != 0)
            optionCount = cupsAddOption(option.name, option.value, optionCount, &options);
    }
    optionCount = cupsAddOption("media", m_media.c_str(), optionCount, &options);
    optionCount = cupsAddOption("print-scaling", "none", optionCount, &options);
    int job = 0;
    const ipp_status_t created = cupsCreateDestJob(server.http(), m_destination.get(), m_info.get(), &job,
                                                   "Scheda Spartix", optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (created > IPP_STATUS_OK_CONFLICTING || job == 0)
        throw PrinterError(server.error("la coda di stampa " + queue + " ha rifiutato il documento"));

    const QByteArray bytes = document.readAll();
    const bool started =
        cupsStartDestDocument(server.http(), m_destination.get(), m_info.get(), job, "Scheda Spartix",
                              CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
    const bool written =
        started && cupsWriteRequestData(server.http(), bytes.constData(),
                                        static_cast<size_t>(bytes.size())) == HTTP_STATUS_CONTINUE;
    // A document once started is finished whatever happened, or the request would be left half-way.
    const bool finished = started && cupsFinishDestDocument(server.http(), m_destination.get(),
                                                            m_info.get()) <= IPP_STATUS_OK_CONFLICTING;
    if (!written || !finished) {
        const std::string why = server.error("la coda di stampa " + queue + " ha rifiutato il documento");
        cupsCancelDestJob(server.http(), m_destination.get(), job);
        throw PrinterError(why);
    }
}
