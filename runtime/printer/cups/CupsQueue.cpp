/*
 * Asks the print server how the printers behind a queue stand and reduces its IPP answers to plain
 * flags and keywords. printersOf() describes the queue, then each member if it is a class, one
 * request after another on the caller's connection. The predicates judge only what was already
 * fetched. An empty list means failure, and its cause in cupsLastError() lasts only until the
 * thread's next request.
 */
#include "CupsQueue.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using Response = std::unique_ptr<ipp_t, void (*)(ipp_t*)>;

// A back end that must reach its device over the network: one that is off leaves the job processing, with no
// more than a message to say so.
bool overNetwork(const char* deviceUri)
{
    static const char* const schemes[] = {
        "socket:", "ipp:",   "ipps:",       "http:",    "https:",        "lpd:",
        "smb:",    "dnssd:", "driverless:", "hp:/net/", "implicitclass:"};
    return deviceUri != nullptr &&
           std::any_of(std::begin(schemes), std::end(schemes), [deviceUri](const char* s) {
               return std::strncmp(deviceUri, s, std::strlen(s)) == 0;
           });
}

Response describe(http_t* http, const std::string& name)
{
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "device-uri",
                                         "member-names"};
    char uri[HTTP_MAX_URI];
    // A class is asked for under this path too, as only the answer tells it from a printer.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest() frees the request, so only the response needs an owner.
    Response response(cupsDoRequest(http, request, "/"), ippDelete);
    // A refusal can still arrive as a response; dropping it leaves callers just null to test.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        response.reset();
    return response;
}

PrinterState stateOf(ipp_t* description)
{
    ipp_attribute_t* device = ippFindAttribute(description, "device-uri", IPP_TAG_URI);
    // A missing state reads as 0, which is not stopped.
    return {ippGetInteger(ippFindAttribute(description, "printer-state", IPP_TAG_ENUM), 0) ==
                IPP_PSTATE_STOPPED,
            keywordsIn(description, "printer-state-reasons"),
            overNetwork(device != nullptr ? ippGetString(device, 0, nullptr) : nullptr)};
}

} // namespace

std::vector<std::string> keywordsIn(ipp_t* response, const char* name)
{
    std::vector<std::string> values;
    // IPP_TAG_ZERO accepts any value type, so this reads names such as member-names as well as
    // keywords.
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    for (int index = 0; attribute != nullptr && index < ippGetCount(attribute); ++index)
        if (const char* value = ippGetString(attribute, index, nullptr))
            values.emplace_back(value);
    return values;
}

std::vector<PrinterState> printersOf(http_t* http, const std::string& queue)
{
    const Response queueDescription = describe(http, queue);
    if (!queueDescription)
        return {};
    const std::vector<std::string> members = keywordsIn(queueDescription.get(), "member-names");
    if (members.empty())
        return {stateOf(queueDescription.get())};
    std::vector<PrinterState> printers;
    for (const std::string& member : members) {
        const Response memberDescription = describe(http, member);
        // A partial list would mislead: with one member stopped and another unanswered,
        // allStopped() would see only the stopped one.
        if (!memberDescription)
            return {};
        printers.push_back(stateOf(memberDescription.get()));
    }
    return printers;
}

bool allStopped(const std::vector<PrinterState>& printers)
{
    // all_of() is true for an empty list, which here means no answer.
    return !printers.empty() && std::all_of(printers.begin(), printers.end(),
                                            [](const PrinterState& printer) { return printer.stopped; });
}

bool cannotPrintNow(const std::vector<std::string>& reasons)
{
    return std::any_of(reasons.begin(), reasons.end(), [](const std::string& reason) {
        const std::string error = "-error";
        // "media-jam-error" has 15 characters, so the comparison starts at 9; the size test keeps
        // that subtraction from wrapping on shorter reasons.
        return reason.rfind("offline", 0) == 0 ||
               (reason.size() > error.size() &&
                reason.compare(reason.size() - error.size(), error.size(), error) == 0);
    });
}

bool contains(const std::vector<std::string>& keywords, const char* keyword)
{
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}
