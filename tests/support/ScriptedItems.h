#pragma once

#include "runtime/core/IRandomSource.h"
#include "worksheet/Impostazioni.h"
#include "worksheet/Incognita.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

// An item of a sheet as a test names it: its quotient, its divisor and the term the pupils must find. Without
// a term it is drawn as its two factors alone: an attempt the range refuses, or an item whose code the test
// draws itself.
struct Voce
{
    int quoto;
    int divisore;
    std::optional<Incognita> incognita = IncognitaQuoto;
};

// "36 : 12": the item of that dividend and divisor, quotient 3.
Voce voce(std::string_view divisione, std::optional<Incognita> incognita = IncognitaQuoto);
// An attempt with these factors, whose product the range refuses.
Voce scartata(int quoto, int divisore);

// Raised at the draw after the last one scripted, which also fails the running test, so that a test never
// runs on values it did not give.
class ScriptEsaurito : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A random source that draws the items it is given, in turn: each factor as the value in the middle of its
// unit of the generator's scale, the term likewise within the settings' span of codes; a plain number is
// drawn as it is. After them it draws the filler item for every item left, with its term or, when it names
// none, the first the settings draw; without a filler the script runs out. An item the settings cannot give
// is refused at construction.
class ScriptedItems : public IRandomSource
{
public:
    using Passo = std::variant<Voce, double>;

    ScriptedItems(const Impostazioni& impostazioni, const std::vector<Passo>& passi,
                  std::optional<Voce> poi = std::nullopt);

    void seed(double seme) override;
    double next() override;

    std::vector<double> semi;
    std::size_t estrazioni = 0;
    // Draws made before each seeding, so a test can check that seeding came first.
    std::vector<std::size_t> estrazioniAlSeme;

private:
    std::vector<double> m_estrazioni;
    std::vector<double> m_poi;
};
