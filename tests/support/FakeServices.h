#pragma once

#include "runtime/IAnnouncer.h"
#include "runtime/IClock.h"
#include "runtime/ILauncher.h"
#include "runtime/IMessageBox.h"
#include "runtime/IRandomSource.h"

#include <cstddef>
#include <string>
#include <vector>

// Hands out a script of values in turn (then repeats the last), and counts draws and seedings.
class ScriptedRandom : public IRandomSource
{
public:
    explicit ScriptedRandom(std::vector<double> valori = {0.0}) : m_valori(std::move(valori)) {}

    void seed(double seme) override;
    double next() override;

    std::vector<double> semi;
    std::size_t estrazioni = 0;
    // Draws made before each seeding, so a test can check that seeding came first.
    std::vector<std::size_t> estrazioniAlSeme;

private:
    std::vector<double> m_valori;
};

class FixedClock : public IClock
{
public:
    explicit FixedClock(double secondi = 36000.5) : secondi(secondi) {}
    double secondsSinceMidnight() const override { return secondi; }
    double secondi;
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
