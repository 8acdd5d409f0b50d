/*
 * Breaks a single system clock reading into local calendar fields and rebuilds it as local time,
 * adding back the microseconds that std::tm cannot hold.
 */
#include "SystemClock.h"

#include <ctime>

namespace {

// The thread-safe local time of each platform's C library.
std::tm localTime(std::time_t t)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}

} // namespace

std::chrono::local_time<std::chrono::microseconds> SystemClock::now() const
{
    using namespace std::chrono;
    const auto now = floor<microseconds>(system_clock::now());
    const std::tm local = localTime(system_clock::to_time_t(now));
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 become January 2025.
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec} +
           (now - floor<seconds>(now));
}
