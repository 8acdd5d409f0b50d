#pragma once

#include <chrono>

// The wall clock.
class IClock
{
public:
    virtual ~IClock() = default;

    // The local date and time now, to the microsecond.
    virtual std::chrono::local_time<std::chrono::microseconds> now() const = 0;
};
