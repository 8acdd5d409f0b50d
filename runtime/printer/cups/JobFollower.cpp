#include "JobFollower.h"

#include <cups/cups.h>

#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The bound of the request under way, which libcups asks about each time the server keeps it waiting.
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
    if (wait->stop->stop_requested())
        return 0;
    if (SteadyClock::now() >= wait->until) {
        wait->timedOut = true;
        return 0;
    }
    return 1;
}

enum class Outcome : std::uint8_t
{
    Printing, // pending, held or processing on a queue that goes on
    Done,     // completed, cancelled by someone on purpose, or no longer ours to follow
    Failed,   // will not print
    NoAnswer, // the server did not answer in time
};

struct Look
{
    Outcome outcome;
    std::string reason;
    bool cancel = false; // whether the job still waits and must go
};

using Response = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;

// One request about the job or its queue, for these attributes; a null response says why in the look.
Response ask(http_t* http, Wait& wait, ipp_t* request, const std::initializer_list<const char*>& wanted,
             Look& look)
{
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(wanted.size()), nullptr, wanted.begin());
    wait.start();
    Response response(cupsDoRequest(http, request, "/"), ippDelete);
    const ipp_status_t status = cupsLastError();
    if (response && status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return response;
    if (wait.timedOut)
        look = {Outcome::NoAnswer, "il server di stampa non risponde"};
    else if (status == IPP_STATUS_ERROR_NOT_FOUND)
        look = {Outcome::Failed, "il server di stampa non ha più il lavoro"};
    else if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL)
        look = {Outcome::Failed, std::string("il server di stampa non c'è più: ") + cupsLastErrorString()};
    else // not ours to see: as before the job was followed
        look = {Outcome::Done, cupsLastErrorString()};
    return {nullptr, ippDelete};
}

Look lookAt(http_t* http, Wait& wait, const std::string& queue, int job)
{
    Look look{Outcome::Printing, {}};
    char uri[HTTP_MAX_URI];
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d",
                     job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    const Response jobState = ask(http, wait, request, {"job-state", "job-state-reasons"}, look);
    if (!jobState)
        return look;
    ipp_attribute_t* reasons = ippFindAttribute(jobState.get(), "job-state-reasons", IPP_TAG_KEYWORD);
    switch (ippGetInteger(ippFindAttribute(jobState.get(), "job-state", IPP_TAG_ENUM), 0)) {
    case IPP_JSTATE_COMPLETED:
        return {Outcome::Done, {}};
    case IPP_JSTATE_CANCELED:
        if (reasons && (ippContainsString(reasons, "job-canceled-by-user") ||
                        ippContainsString(reasons, "job-canceled-by-operator")))
            return {Outcome::Done, {}};
        return {Outcome::Failed, "il server di stampa ha annullato il lavoro"};
    case IPP_JSTATE_ABORTED:
        return {Outcome::Failed, "il server di stampa ha interrotto il lavoro"};
    case IPP_JSTATE_STOPPED:
        return {Outcome::Failed, "il server di stampa ha fermato il lavoro", true};
    default:
        break;
    }

    request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    const Response printerState = ask(http, wait, request, {"printer-state"}, look);
    if (!printerState)
        return look;
    // A back end that cannot reach its device stops the queue, and the job waits there for someone to start
    // it.
    if (ippGetInteger(ippFindAttribute(printerState.get(), "printer-state", IPP_TAG_ENUM), 0) ==
        IPP_PSTATE_STOPPED)
        return {Outcome::Failed, "la coda di stampa " + queue + " si è fermata", true};
    return look;
}

} // namespace

JobFollower::JobFollower(std::string queue, int job, std::chrono::milliseconds limit, Failure onFailure)
    : m_queue(std::move(queue)), m_job(job), m_deadline(SteadyClock::now() + limit),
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
    const std::unique_ptr<http_t, void (*)(http_t*)> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                     static_cast<int>(MaxAnswerWait.count()), nullptr),
        httpClose);
    if (!http) {
        if (!stop.stop_requested())
            m_onFailure(std::string("il server di stampa non c'è più: ") + cupsServer());
        return;
    }
    httpSetTimeout(http.get(), 0.2, keepWaiting, &wait);

    std::mutex mutex;
    std::condition_variable_any pause;
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        const Look look = lookAt(http.get(), wait, m_queue, m_job);
        if (stop.stop_requested())
            return;
        if (look.outcome == Outcome::Done)
            return;
        if (look.outcome == Outcome::Failed) {
            if (look.cancel) {
                wait.start();
                cupsCancelJob2(http.get(), m_queue.c_str(), m_job, 0);
            }
            m_onFailure(look.reason);
            return;
        }
        if (SteadyClock::now() >= m_deadline) {
            // Still printing: it goes on without us. A server silent to the end may never print it.
            if (look.outcome == Outcome::NoAnswer)
                m_onFailure(look.reason);
            return;
        }
        pause.wait_for(lock, stop, PollInterval, [] { return false; });
    }
}
