#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own from construction on, so that it is ready
// when the first text is measured (fontconfig's configuration and caches); where the system keeps its fonts
// loaded for every program, it does nothing.
class FontWarmUp
{
public:
    FontWarmUp();
    // Waits until the configuration has been read.
    void join();

private:
    std::jthread m_thread;
};
