#include "StdRandomSource.h"

#include <cmath>
#include <cstdint>

void StdRandomSource::seed(double seme)
{
    // Microseconds keep the fractions of the clock reading, so readings a microsecond apart differ.
    const auto micro = static_cast<std::uint64_t>(std::llround(seme * 1e6));
    std::seed_seq sequenza{static_cast<std::uint32_t>(micro), static_cast<std::uint32_t>(micro >> 32)};
    m_engine.seed(sequenza);
}

double StdRandomSource::next()
{
    // The top 53 bits scaled by 2^-53: exactly uniform on the doubles of [0, 1), never 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}
