/*
 * Computes local time of day, fraction included, from a single clock reading.
 */
#include "SystemClock.h"

#include <chrono>
#include <ctime>

double SystemClock::secondsSinceMidnight() const
{
    using namespace std::chrono;
    const auto adesso = system_clock::now();
    const std::time_t t = system_clock::to_time_t(adesso);
    std::tm locale{};
    localtime_r(&t, &locale);
    const auto micro = duration_cast<microseconds>(adesso.time_since_epoch()).count() % 1'000'000;
    // 13:05:30.25 gives 46800 + 300 + 30 + 0.25 = 47130.25.
    return locale.tm_hour * 3600.0 + locale.tm_min * 60.0 + locale.tm_sec + static_cast<double>(micro) / 1e6;
}
