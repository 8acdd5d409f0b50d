#pragma once

// The wall clock as the generator reads it.
class IClock
{
public:
    virtual ~IClock() = default;

    // Seconds since local midnight, with at least microsecond resolution.
    virtual double secondsSinceMidnight() const = 0;
};
