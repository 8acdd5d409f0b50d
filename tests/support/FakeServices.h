#pragma once

#include "runtime/IClock.h"
#include "runtime/ILauncher.h"
#include "runtime/IMessageBox.h"
#include "runtime/IRandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by a ScriptedRandom asked for a value past its script, to stop whatever was drawing.
class ScriptExhausted : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Hands out a script of values in turn, and counts draws and seedings. A draw past the end of the script
// fails the running test and throws ScriptExhausted: a script that fell short would otherwise be read as the
// drawing code's fault, or keep it drawing for ever.
class ScriptedRandom : public IRandomSource
{
public:
    explicit ScriptedRandom(std::vector<double> valori) : m_valori(std::move(valori)) {}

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

// Records what it was asked to start; fails when told to.
class RecordingLauncher : public ILauncher
{
public:
    void start(const std::string& nomeFile) override;
    std::vector<std::string> avviati;
    bool fallisce = false;
};
