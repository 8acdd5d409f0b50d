#include "JobFollower.h"

#include "CupsQueue.h"

#include <cups/cups.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The bound of the request under way, which libcups asks about each time the server keeps it waiting; while
// the job is followed, a stop cuts the request short too.
struct Wait
{
    SteadyClock::time_point until;
    const std::stop_token* stop = nullptr;
    bool timedOut = false;

    void start()
    {
        until = SteadyClock::now() + JobFollower::MaxAnswerWait;
        timedOut = false;
    }
};

int keepWaiting(http_t* /*http*/, void* data)
{
    auto* wait = static_cast<Wait*>(data);
    if (wait->stop != nullptr && wait->stop->stop_requested())
        return 0;
    if (SteadyClock::now() >= wait->until) {
        wait->timedOut = true;
        return 0;
    }
    return 1;
}

enum class Outcome : std::uint8_t
{
    Printing, // pending, held or processing, and nothing says it will not print
    Stuck,    // its back end has not reached the device, or its printer reports an error
    Done,     // completed, cancelled by someone on purpose, or no longer ours to follow
    Failed,   // will not print
    NoAnswer, // the server did not answer in time, refused the connection or went away
};

struct Look
{
    Outcome outcome;
    std::string reason;
    bool cancel = false; // whether the job still waits and must go
};

using Connection = std::unique_ptr<http_t, void (*)(http_t*)>;
using Response = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;

std::string joined(const std::vector<std::string>& keywords)
{
    std::string text;
    for (const std::string& keyword : keywords)
        text += (text.empty() ? "" : ", ") + keyword;
    return text;
}

// Why the last request got no answer.
Look unanswered(const Wait& wait)
{
    const ipp_status_t status = cupsLastError();
    if (wait.timedOut)
        return {Outcome::NoAnswer, "il server di stampa non risponde"};
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return {Outcome::Failed, "il server di stampa non ha più il lavoro"};
    if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
        return {Outcome::NoAnswer, std::string("il server di stampa non c'è più: ") + cupsLastErrorString()};
    // Not ours to see: as before the job was followed.
    return {Outcome::Done, cupsLastErrorString()};
}

Look lookAt(http_t* http, Wait& wait, const std::string& queue, int job)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d",
                     job);
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-reasons",
                                         "job-printer-state-message"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    wait.start();
    const Response described(cupsDoRequest(http, request, "/"), ippDelete);
    if (!described || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return unanswered(wait);
    const std::vector<std::string> reasons = keywordsIn(described.get(), "job-state-reasons");
    const int state = ippGetInteger(ippFindAttribute(described.get(), "job-state", IPP_TAG_ENUM), 0);
    switch (state) {
    case IPP_JSTATE_COMPLETED:
        return {Outcome::Done, {}};
    case IPP_JSTATE_CANCELED:
        if (contains(reasons, "job-canceled-by-user") || contains(reasons, "job-canceled-by-operator"))
            return {Outcome::Done, {}};
        return {Outcome::Failed, "il server di stampa ha annullato il lavoro"};
    case IPP_JSTATE_ABORTED:
        return {Outcome::Failed, "il server di stampa ha interrotto il lavoro"};
    case IPP_JSTATE_STOPPED:
        return {Outcome::Failed, "il server di stampa ha fermato il lavoro", true};
    case IPP_JSTATE_HELD:
        // The page asks for no hold: one still arriving, or held because someone asked for it, may print yet;
        // any other the server holds itself, as it does a job its back end could not send.
        if (contains(reasons, "job-incoming") || contains(reasons, "job-hold-until-specified"))
            return {Outcome::Printing, {}};
        return {Outcome::Failed, "il server di stampa trattiene il lavoro: " + joined(reasons), true};
    default:
        break;
    }

    wait.start();
    const std::vector<PrinterState> printers = printersOf(http, queue);
    if (printers.empty())
        return unanswered(wait);
    // A back end that cannot reach its device stops the queue, and the job waits there for someone to start
    // it.
    if (allStopped(printers))
        return {Outcome::Failed, "la coda di stampa " + queue + " si è fermata", true};
    if (state == IPP_JSTATE_PENDING) {
        const bool noneCanPrint =
            std::all_of(printers.begin(), printers.end(), [](const PrinterState& printer) {
                return printer.stopped || cannotPrintNow(printer.reasons);
            });
        // A job its printer could not take: a class tries it again on another member, a printer has no other.
        const bool notSent = contains(reasons, "resources-are-not-ready");
        if (noneCanPrint || contains(reasons, "printer-stopped") || (notSent && printers.size() == 1))
            return {Outcome::Failed, "la coda di stampa " + queue + " non può stampare: " + joined(reasons),
                    true};
        if (notSent)
            return {Outcome::Stuck, "nessuna stampante di " + queue + " ha potuto stampare il lavoro"};
        return {Outcome::Printing, {}};
    }

    // Processing: what the printer that has the job, and its back end, say.
    const std::vector<std::string> printerReasons = keywordsIn(described.get(), "job-printer-state-reasons");
    if (cannotPrintNow(printerReasons) || contains(printerReasons, "connecting-to-device"))
        return {Outcome::Stuck, "la stampante segnala " + joined(printerReasons)};
    // A network back end that cannot reach its device says so only in a message, and tries again for days;
    // one that can hands the page over in a moment, and then waits for the printer with a reason of its own.
    const bool network = std::all_of(printers.begin(), printers.end(),
                                     [](const PrinterState& printer) { return printer.network; });
    if (network && !contains(printerReasons, "cups-waiting-for-job-completed")) {
        ipp_attribute_t* message =
            ippFindAttribute(described.get(), "job-printer-state-message", IPP_TAG_TEXT);
        return {Outcome::Stuck, std::string("la stampante non ha preso il lavoro: ") +
                                    (message != nullptr ? ippGetString(message, 0, nullptr) : "")};
    }
    return {Outcome::Printing, {}};
}

Connection connect(Wait& wait)
{
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 static_cast<int>(JobFollower::MaxAnswerWait.count()), nullptr),
                    httpClose);
    if (http)
        httpSetTimeout(http.get(), 0.2, keepWaiting, &wait);
    return http;
}

} // namespace

JobFollower::JobFollower(std::string queue, int job, std::chrono::milliseconds limit,
                         std::chrono::milliseconds stuckLimit, Failure onFailure)
    : m_queue(std::move(queue)), m_job(job), m_deadline(SteadyClock::now() + limit), m_stuckLimit(stuckLimit),
      m_onFailure(std::move(onFailure)), m_thread([this](const std::stop_token& stop) { follow(stop); })
{
}

JobFollower::~JobFollower() = default;

void JobFollower::follow(const std::stop_token& stop)
{
    struct Finish
    {
        std::atomic<bool>& finished;
        ~Finish() { finished = true; }
    } finish{m_finished};

    Wait wait;
    wait.stop = &stop;
    Connection http(nullptr, httpClose);
    // When the looks in a row that saw the job stuck began; none now.
    auto stuckSince = SteadyClock::time_point::max();
    bool ending = false;
    std::mutex mutex;
    std::condition_variable_any pause;
    std::unique_lock lock(mutex);
    for (;;) {
        if (stop.stop_requested() && !ending) {
            // The job's last looks, at the end of the program: only their bounds cut them short.
            ending = true;
            wait.stop = nullptr;
        }
        if (!http)
            http = connect(wait);
        Look look =
            http ? lookAt(http.get(), wait, m_queue, m_job)
                 : Look{Outcome::NoAnswer, std::string("il server di stampa non c'è più: ") + cupsServer()};
        // A connection left in the middle of an answer is not asked again.
        if (look.outcome == Outcome::NoAnswer)
            http.reset();
        if (stop.stop_requested() && !ending)
            continue;
        const auto now = SteadyClock::now();
        if (look.outcome == Outcome::Stuck) {
            stuckSince = std::min(stuckSince, now);
            auto patience = ending ? std::min(m_stuckLimit, EndingGrace) : m_stuckLimit;
            if (m_hurried)
                patience = std::chrono::milliseconds::zero();
            if (now - stuckSince >= patience)
                look = {Outcome::Failed, look.reason, true};
        } else if (look.outcome != Outcome::NoAnswer) {
            stuckSince = SteadyClock::time_point::max();
        }

        if (look.outcome == Outcome::Failed) {
            if (look.cancel && http) {
                wait.start();
                cupsCancelJob2(http.get(), m_queue.c_str(), m_job, 0);
            }
            if (!ending)
                m_onFailure(look.reason);
            return;
        }
        if (look.outcome == Outcome::Done || (ending && look.outcome != Outcome::Stuck))
            return;
        if (!ending && now >= m_deadline) {
            // Still printing, or stuck for less than the limit: it goes on without us. A server gone or
            // silent to the end may never print it.
            if (look.outcome == Outcome::NoAnswer)
                m_onFailure(look.reason);
            return;
        }
        if (ending)
            std::this_thread::sleep_for(PollInterval);
        else
            pause.wait_for(lock, stop, PollInterval, [] { return false; });
    }
}
