#include "EndSignals.h"

#include <QFile>
#include <QSocketNotifier>

#include <utility>

// Windows sends a windowed program none of these signals: the session's end reaches Qt as a message, on which
// it quits the event loop itself.
EndSignals::EndSignals(std::function<void(int signal)> end) : m_end(std::move(end)) {}

EndSignals::~EndSignals() = default;
