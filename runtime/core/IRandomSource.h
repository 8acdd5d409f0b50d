#pragma once

// A source of uniform values in [0, 1), seeded from a number.
class IRandomSource
{
public:
    virtual ~IRandomSource() = default;

    // Restart the sequence from a seed; equal seeds give equal sequences.
    virtual void seed(double value) = 0;
    // The next value, uniform in [0, 1).
    virtual double next() = 0;
};
