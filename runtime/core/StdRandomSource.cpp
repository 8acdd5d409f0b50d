#include "StdRandomSource.h"

#include <bit>
#include <cstdint>

void StdRandomSource::seed(double value)
{
    // Every bit of the reading goes into the engine's one-word seed, mixed by splitmix64's finaliser so that
    // readings a microsecond apart, which differ only in their last bits, give seeds far apart.
    std::uint64_t z = std::bit_cast<std::uint64_t>(value) + 0x9E3779B97F4A7C15U;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    m_engine.seed(z ^ (z >> 31U));
}

double StdRandomSource::next()
{
    // The top 53 bits scaled by 2^-53: exactly uniform on the doubles of [0, 1), never 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}
