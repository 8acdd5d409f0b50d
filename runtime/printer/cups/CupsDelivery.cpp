#include "CupsDelivery.h"

#include "CupsQueue.h"
#include "JobFollower.h"
#include "runtime/core/IPrinter.h"

#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// A paper the queue lists, in hundredths of a millimetre.
struct QueuePaper
{
    int width = 0, length = 0;
    int left = 0, top = 0, right = 0, bottom = 0;

    bool borderless() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

int integerIn(ipp_t* collection, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute != nullptr ? ippGetInteger(attribute, 0) : -1;
}

// The papers of the printer's media-col-database; custom size ranges are left out.
std::vector<QueuePaper> queuePapers(ipp_t* attributes)
{
    std::vector<QueuePaper> papers;
    ipp_attribute_t* database = ippFindAttribute(attributes, "media-col-database", IPP_TAG_BEGIN_COLLECTION);
    const int count = database != nullptr ? ippGetCount(database) : 0;
    for (int index = 0; index < count; ++index) {
        ipp_t* media = ippGetCollection(database, index);
        ipp_attribute_t* size = ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
        ipp_t* dimensions = size != nullptr ? ippGetCollection(size, 0) : nullptr;
        const QueuePaper paper{
            integerIn(dimensions, "x-dimension"),   integerIn(dimensions, "y-dimension"),
            integerIn(media, "media-left-margin"),  integerIn(media, "media-top-margin"),
            integerIn(media, "media-right-margin"), integerIn(media, "media-bottom-margin")};
        if (dimensions != nullptr && paper.width > 0 && paper.length > 0 &&
            std::min({paper.left, paper.top, paper.right, paper.bottom}) >= 0)
            papers.push_back(paper);
    }
    return papers;
}

// The paper a job without options gets, as lp resolves it, and the name the job asks for it by.
struct ChosenPaper
{
    const pwg_media_t* size = nullptr;
    std::string media;
};

// Her choice first: the destination's options (her lpoptions over the queue's own defaults) may hold PageSize
// or media, and the driver applies PageSize last; then the printer's own default, as the server reports it.
// Her media goes by the name she gave it; any other paper by its plain size, never a variant of it.
ChosenPaper choosePaper(const cups_dest_t& queue, ipp_t* attributes)
{
    if (const pwg_media_t* size = paperNamed(cupsGetOption("PageSize", queue.num_options, queue.options)))
        return {size, size->pwg};
    const char* hers = cupsGetOption("media", queue.num_options, queue.options);
    if (const pwg_media_t* size = paperNamed(hers))
        return {size, hers};
    ipp_attribute_t* serverDefault = ippFindAttribute(attributes, "media-default", IPP_TAG_ZERO);
    if (const pwg_media_t* size =
            paperNamed(serverDefault ? ippGetString(serverDefault, 0, nullptr) : nullptr))
        return {size, size->pwg};
    // The teachers' paper, when the server tells nothing.
    const pwg_media_t* a4 = pwgMediaForPWG("iso_a4_210x297mm");
    return {a4, a4->pwg};
}

// A difference in size that is the same paper still, as drivers round it (hundredths of a millimetre).
constexpr int SamePaper = 100;

// The margins CUPS assumes for a paper whose printer gives none.
constexpr int SideMargin = 635;
constexpr int EndMargin = 1270;

// The queue's entry for the paper, bordered before borderless, then the closest in size; its size with the
// margins CUPS assumes when the queue lists no such paper, or lists it only borderless.
QueuePaper paperOnQueue(const std::vector<QueuePaper>& papers, const pwg_media_t& wanted)
{
    const QueuePaper* best = nullptr;
    int bestDistance = 0;
    for (const QueuePaper& paper : papers) {
        const int distance = std::abs(paper.width - wanted.width) + std::abs(paper.length - wanted.length);
        if (distance > SamePaper)
            continue;
        const bool better = best == nullptr || (best->borderless() && !paper.borderless()) ||
                            (best->borderless() == paper.borderless() && distance < bestDistance);
        if (better) {
            best = &paper;
            bestDistance = distance;
        }
    }
    QueuePaper chosen = best != nullptr ? *best : QueuePaper{wanted.width, wanted.length, 0, 0, 0, 0};
    // Drawn to the sheet's edge, the page would ask the printer for borderless printing it was not set to.
    if (chosen.borderless()) {
        chosen.left = chosen.right = SideMargin;
        chosen.top = chosen.bottom = EndMargin;
    }
    return chosen;
}

QPageLayout layoutOf(const QSizeF& size, const QMarginsF& margins)
{
    const QPageSize pageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

using Response = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;

// A request to the queue at this address, from this user.
ipp_t* requestTo(ipp_op_t operation, const std::string& uri)
{
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

bool succeeded()
{
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace

CupsDelivery::Queue CupsDelivery::readQueue()
{
    const ServerConnection server;
    std::unique_ptr<cups_dest_s, DestinationDeleter> queue(cupsGetNamedDest(server.http(), nullptr, nullptr));
    if (!queue)
        throw PrinterError(server.error("nessuna stampante predefinita"));
    const std::string name = queue->name;
    // A stopped queue would keep the job and print it whenever someone starts the queue again.
    if (hasOption(*queue, "printer-state", "5"))
        throw PrinterError("la coda di stampa " + name + " è ferma");
    if (hasOption(*queue, "printer-is-accepting-jobs", "false"))
        throw PrinterError("la coda di stampa " + name + " non accetta lavori");
    const char* type = cupsGetOption("printer-type", queue->num_options, queue->options);
    if (type != nullptr && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_CLASS) != 0) {
        // A class that goes on while its members are stopped keeps the job just the same.
        const std::vector<PrinterState> members = printersOf(server.http(), name);
        if (members.empty())
            throw PrinterError(server.error("la classe " + name + " non descrive le sue stampanti"));
        if (allStopped(members))
            throw PrinterError("le stampanti della classe " + name + " sono ferme");
    }
    const char* uri = cupsGetOption("printer-uri-supported", queue->num_options, queue->options);
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (uri == nullptr ||
        httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                        &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        throw PrinterError("la coda di stampa " + name + " non ha un indirizzo");

    // Only what the paper needs: the printer's default and the papers it lists, with their margins.
    ipp_t* request = requestTo(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
    static const char* const wanted[] = {"media-col-database", "media-default"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const Response attributes(cupsDoRequest(server.http(), request, resource), ippDelete);
    if (!attributes || !succeeded())
        throw PrinterError(server.error("la coda di stampa " + name + " non descrive la sua carta"));
    const ChosenPaper chosen = choosePaper(*queue, attributes.get());
    const QueuePaper paper = paperOnQueue(queuePapers(attributes.get()), *chosen.size);
    if (server.timedOut())
        throw PrinterError(ServerConnection::notAnswering());
    // CUPS gives sizes in hundredths of a millimetre.
    return {std::move(queue),
            uri,
            resource,
            chosen.media,
            QSizeF(paper.width / 100.0, paper.length / 100.0),
            QMarginsF(paper.left / 100.0, paper.top / 100.0, paper.right / 100.0, paper.bottom / 100.0)};
}

void CupsDelivery::DestinationDeleter::operator()(cups_dest_s* destination) const
{
    cupsFreeDests(1, destination);
}

CupsDelivery::CupsDelivery(std::chrono::milliseconds followLimit, std::chrono::milliseconds stuckLimit)
    : m_followLimit(followLimit), m_stuckLimit(stuckLimit)
{
}

CupsDelivery::~CupsDelivery()
{
    if (m_readingThread.joinable()) {
        bool finished = false;
        {
            const std::lock_guard lock(m_reading->mutex);
            finished = m_reading->finished;
        }
        // A read still waiting on her home folder ends alone, whenever it can.
        if (finished)
            m_readingThread.join();
        else
            m_readingThread.detach();
    }
    std::vector<std::unique_ptr<JobFollower>> followers;
    {
        const std::lock_guard lock(m_followersMutex);
        followers.swap(m_followers);
    }
    // Each may take a few seconds for its job's last looks: they take them side by side.
    for (const auto& follower : followers)
        follower->stop();
}

void CupsDelivery::setLateFailureHandler(const std::function<void(const std::string& reason)>& handler)
{
    m_lateFailure = handler;
}

QPageLayout CupsDelivery::paper()
{
    m_queue.reset();
    // Her lpoptions are read from her home folder, which a hung network share or a pipe can keep from
    // answering for ever; the window waits for them no longer than for the server.
    if (m_reading) {
        const std::lock_guard lock(m_reading->mutex);
        if (!m_reading->finished)
            throw PrinterError("le impostazioni di stampa non si leggono ancora");
    }
    if (m_readingThread.joinable())
        m_readingThread.join();
    m_reading = std::make_shared<Reading>();
    m_readingThread = std::thread([reading = m_reading] {
        std::optional<Queue> queue;
        std::exception_ptr failure;
        try {
            queue = readQueue();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(reading->mutex);
        reading->queue = std::move(queue);
        reading->failure = failure;
        reading->finished = true;
        reading->done.notify_all();
    });
    std::unique_lock lock(m_reading->mutex);
    if (!m_reading->done.wait_for(lock, std::chrono::milliseconds(MaxReadMs),
                                  [this] { return m_reading->finished; }))
        throw PrinterError("le impostazioni di stampa non si leggono entro " + std::to_string(MaxReadMs) +
                           " ms");
    // The reading ends with the queue or with its failure.
    std::optional<Queue>& read = m_reading->queue;
    if (!read)
        std::rethrow_exception(m_reading->failure);
    const QPageLayout paper = layoutOf(read->size, read->margins);
    m_queue = std::move(read);
    return paper;
}

QString CupsDelivery::destination() const
{
    return m_queue ? QString::fromUtf8(m_queue->destination->name) : QString();
}

void CupsDelivery::deliver(const QString& pdfFile)
{
    if (!m_queue)
        throw PrinterError("nessuna carta scelta per il documento");
    QFile document(pdfFile);
    if (!document.open(QIODevice::ReadOnly))
        throw PrinterError("impossibile leggere il documento " + pdfFile.toStdString());
    const QByteArray bytes = document.readAll();
    const cups_dest_t& destination = *m_queue->destination;
    const std::string queue = destination.name;
    const std::string refused = "la coda di stampa " + queue + " ha rifiutato il documento";
    const ServerConnection server;

    // Her settings go as lp sends them, except those the page sets itself: it is drawn on this paper, at the
    // printable area already, so CUPS must not scale it again, and its one page prints whole and at once.
    static const char* const pageOwn[] = {"media", "print-scaling", "page-ranges", "page-set",
                                          "job-hold-until"};
    cups_option_t* options = nullptr;
    int optionCount = 0;
    for (int index = 0; index < destination.num_options; ++index) {
        const cups_option_t& option = destination.options[index];
        if (std::none_of(std::begin(pageOwn), std::end(pageOwn),
                         [&option](const char* own) { return std::strcmp(option.name, own) == 0; }))
            optionCount = cupsAddOption(option.name, option.value, optionCount, &options);
    }
    optionCount = cupsAddOption("media", m_queue->media.c_str(), optionCount, &options);
    optionCount = cupsAddOption("print-scaling", "none", optionCount, &options);
    const std::string& uri = m_queue->uri;
    const char* resource = m_queue->resource.c_str();
    ipp_t* create = requestTo(IPP_OP_CREATE_JOB, uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Scheda Spartix");
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(create, optionCount, options, group);
    cupsFreeOptions(optionCount, options);
    const Response created(cupsDoRequest(server.http(), create, resource), ippDelete);
    ipp_attribute_t* jobId = created ? ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (!succeeded() || jobId == nullptr)
        throw PrinterError(server.error(refused));
    const int job = ippGetInteger(jobId, 0);

    ipp_t* send = requestTo(IPP_OP_SEND_DOCUMENT, uri);
    ippAddInteger(send, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, "Scheda Spartix");
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    ippAddBoolean(send, IPP_TAG_OPERATION, "last-document", 1);
    const bool started =
        cupsSendRequest(server.http(), send, resource, CUPS_LENGTH_VARIABLE) == HTTP_STATUS_CONTINUE;
    ippDelete(send);
    const bool written =
        started && cupsWriteRequestData(server.http(), bytes.constData(),
                                        static_cast<size_t>(bytes.size())) == HTTP_STATUS_CONTINUE;
    // Once the request is under way its response is read whatever happened, or the connection would be left
    // in the middle of it.
    const Response sent(started ? cupsGetResponse(server.http(), resource) : nullptr, ippDelete);
    if (!written || !sent || !succeeded()) {
        const std::string why = server.error(refused);
        ipp_t* cancel = requestTo(IPP_OP_CANCEL_JOB, uri);
        ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        ippDelete(cupsDoRequest(server.http(), cancel, resource));
        throw PrinterError(why);
    }
    const std::lock_guard lock(m_followersMutex);
    std::erase_if(m_followers, [](const auto& follower) { return follower->finished(); });
    m_followers.push_back(
        std::make_unique<JobFollower>(queue, job, m_followLimit, m_stuckLimit,
                                      [this, queue](const std::string& reason) { failed(queue, reason); }));
}

void CupsDelivery::failed(const std::string& queue, const std::string& reason)
{
    {
        const std::lock_guard lock(m_followersMutex);
        for (const auto& follower : m_followers)
            if (follower->queue() == queue)
                follower->hurry();
    }
    if (m_lateFailure)
        m_lateFailure(reason);
}
