#include "runtime/core/StdRandomSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

double primoValore(double seme)
{
    StdRandomSource casuale;
    casuale.seed(seme);
    return casuale.next();
}

// Clock readings across the day: just after midnight, a fraction that binary holds exactly, the last
// microsecond before midnight.
const std::vector<double> letture{0.000001, 1.0, 43210.25, 45296.789012, 86399.999998};

TEST(StdRandomSource, ClockReadingsAMicrosecondApartGiveDifferentFirstValues)
{
    for (double lettura : letture) {
        const double primo = primoValore(lettura);
        EXPECT_NE(primo, primoValore(lettura + 0.000001)) << lettura;
        EXPECT_NE(primo, primoValore(lettura - 0.000001)) << lettura;
        EXPECT_EQ(primo, primoValore(lettura)) << lettura << ": equal seeds, equal sequences";
    }
}

} // namespace
