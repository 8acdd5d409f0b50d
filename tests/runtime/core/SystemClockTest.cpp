/*
 * Checks that SystemClock gives the system clock's instant as local time, by setting TZ and taking
 * its reading between two readings of the system clock. The bounds are those two readings moved by
 * the zone's offset.
 */
#include "runtime/core/SystemClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using namespace std::chrono;

struct Zona
{
    const char* nome;
    const char* tz;
    minutes anticipo; // on UTC
};

// The C library takes up a changed TZ only at tzset. The setting holds for the whole process, so
// each case sets its own.
void impostaZona(const char* tz)
{
#ifdef _WIN32
    _putenv_s("TZ", tz);
    _tzset();
#else
    setenv("TZ", tz, 1);
    tzset();
#endif
}

class SystemClockInZone : public ::testing::TestWithParam<Zona>
{
};

// The date and the time of day as the zone has them at the system clock's instant, to the microsecond.
TEST_P(SystemClockInZone, NowIsTheSystemClocksInstantInTheLocalZone)
{
    impostaZona(GetParam().tz);
    const SystemClock orologio;

    const auto prima = floor<microseconds>(system_clock::now());
    const local_time<microseconds> adesso = orologio.now();
    const auto dopo = floor<microseconds>(system_clock::now());

    EXPECT_GE(adesso.time_since_epoch(), prima.time_since_epoch() + GetParam().anticipo);
    EXPECT_LE(adesso.time_since_epoch(), dopo.time_since_epoch() + GetParam().anticipo);
}

// POSIX writes the offset west of Greenwich as positive: "IST-5:30" is 330 minutes ahead of UTC
// and "HST10" 600 behind.
INSTANTIATE_TEST_SUITE_P(Zones, SystemClockInZone,
                         ::testing::Values(Zona{"Utc", "UTC0", minutes(0)},
                                           Zona{"India", "IST-5:30", minutes(330)},
                                           Zona{"Hawaii", "HST10", minutes(-600)}),
                         [](const ::testing::TestParamInfo<Zona>& info) {
                             return std::string(info.param.nome);
                         });

} // namespace
