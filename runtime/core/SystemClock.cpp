/*
 * Reads the system clock once and converts it to seconds since local midnight.
 */
#include "SystemClock.h"

#include <chrono>
#include <ctime>

double SystemClock::secondsSinceMidnight() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Only the part below a second is kept: 12.345678 s leaves 345678.
    const auto micro = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(micro) / 1e6;
}
