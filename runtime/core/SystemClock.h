#pragma once

#include "IClock.h"

// The real clock: the system clock in the local time zone.
class SystemClock : public IClock
{
public:
    std::chrono::local_time<std::chrono::microseconds> now() const override;
};
