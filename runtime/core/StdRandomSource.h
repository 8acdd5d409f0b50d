#pragma once

#include "IRandomSource.h"

#include <random>

// The real random source: a Mersenne Twister seeded from every bit of the seed.
class StdRandomSource : public IRandomSource
{
public:
    void seed(double value) override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};
