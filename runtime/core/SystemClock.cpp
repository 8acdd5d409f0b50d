#include "SystemClock.h"

#include <ctime>

std::chrono::local_time<std::chrono::microseconds> SystemClock::now() const
{
    using namespace std::chrono;
    const auto now = floor<microseconds>(system_clock::now());
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec} +
           (now - floor<seconds>(now));
}
