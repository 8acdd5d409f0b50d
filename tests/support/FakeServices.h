#pragma once

#include "runtime/core/IAnnouncer.h"
#include "runtime/core/IClock.h"
#include "runtime/core/ILauncher.h"
#include "runtime/core/IMessageBox.h"
#include "runtime/core/IRandomSource.h"

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// A clock that stands where it is set: on a day of its own, at a time of day given in seconds.
class FixedClock : public IClock
{
public:
    explicit FixedClock(double secondi = 36000.5)
        : adesso(std::chrono::local_days{std::chrono::year{2027} / 1 / 11} +
                 std::chrono::round<std::chrono::microseconds>(std::chrono::duration<double>(secondi)))
    {
    }
    std::chrono::local_time<std::chrono::microseconds> now() const override { return adesso; }
    std::chrono::local_time<std::chrono::microseconds> adesso;
};

// Records every message instead of showing it.
class RecordingMessageBox : public IMessageBox
{
public:
    void show(const std::string& testo) override { testi.push_back(testo); }
    std::vector<std::string> testi;
};

// Records what it was asked to say.
class RecordingAnnouncer : public IAnnouncer
{
public:
    void announce(const std::string& testo) override { testi.push_back(testo); }
    std::vector<std::string> testi;
};

// Records what it was asked to start; fails when told to.
class RecordingLauncher : public ILauncher
{
public:
    void start(const std::string& nomeFile) override;
    std::vector<std::string> avviati;
    bool fallisce = false;
};
