#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Whether the run is a CI run (CI=true), where every test must run.
inline bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// Ends the running test, which cannot run for something missing on the machine that `reason` names: a
// failure under CI=true, a skip that prints the reason elsewhere.
#define MISSING_ON_THIS_MACHINE(reason)                                                                      \
    do {                                                                                                     \
        if (underCi())                                                                                       \
            FAIL() << "missing on this machine (and CI=true): " << (reason);                                 \
        else                                                                                                 \
            GTEST_SKIP() << "missing on this machine: " << (reason);                                         \
    } while (false)
