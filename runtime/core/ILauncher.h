#pragma once

#include <stdexcept>
#include <string>

class LauncherError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Starts another program without waiting for it.
class ILauncher
{
public:
    virtual ~ILauncher() = default;

    // Start the program of that file name from the program's own folder; throws LauncherError if it cannot.
    virtual void start(const std::string& fileName) = 0;
};
