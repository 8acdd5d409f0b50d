#pragma once

#include <cups/cups.h>

#include <string>
#include <vector>

// A printer as the print server describes it now.
struct PrinterState
{
    bool stopped = false;
    std::vector<std::string> reasons; // printer-state-reasons
    bool network = false;             // its back end must first reach the device over the network
};

// The printers that print a queue's jobs: the queue itself, or each member of a class, since a class whose
// members cannot print cannot print either. Empty when the server did not answer or lacks one of them
// (cupsLastError() says why); each request waits as long as the connection's timeout callback lets it.
std::vector<PrinterState> printersOf(http_t* http, const std::string& queue);

bool allStopped(const std::vector<PrinterState>& printers);

// Whether these printer-state-reasons say the printer cannot print now: an error, or the printer off line.
bool cannotPrintNow(const std::vector<std::string>& reasons);

bool contains(const std::vector<std::string>& keywords, const char* keyword);

// The values of a keyword attribute, none when it is missing.
std::vector<std::string> keywordsIn(ipp_t* response, const char* name);
