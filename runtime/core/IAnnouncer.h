#pragma once

#include <string>

// Tells a screen reader's user what an action did, without moving the keyboard focus.
class IAnnouncer
{
public:
    virtual ~IAnnouncer() = default;

    // Have a screen reader speak the text; with no window of the program to speak from, nothing.
    virtual void announce(const std::string& text) = 0;
};
