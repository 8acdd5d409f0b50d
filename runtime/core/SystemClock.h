#pragma once

#include "IClock.h"

// The real clock: local time of day from the system clock.
class SystemClock : public IClock
{
public:
    double secondsSinceMidnight() const override;
};
