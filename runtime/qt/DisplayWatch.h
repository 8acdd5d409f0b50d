#pragma once

#include <string>

// Where no display can be opened, the program says so in one plain line on standard error and ends with
// status 1, in place of Qt's abort and its advice to reinstall.
class DisplayWatch
{
public:
    // The line the program ends with when the environment names no display for the windows; empty when it
    // names one, or a platform that needs none, and on Windows, which always has one.
    static std::string missingDisplay();

    // From here until opened(), a display that cannot be opened ends the program with that line; Qt's own
    // warnings meanwhile are held back, and given out at opened().
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // The application is up on its display: the watch ends.
    void opened();
};
