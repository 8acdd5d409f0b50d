/*
 * Checks that applying a choice to the settings changes its own fields and no others. The tests
 * fill two structs through scritte(), run the code on one, edit the expected fields by hand in the
 * other and compare them whole, so a stray write fails just as a missing one does.
 */
#include "worksheet/Preset.h"
#include "worksheet/Impostazioni.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Settings with every field already written, so a test sees what a choice leaves alone.
Impostazioni scritte()
{
    // The two 3s match no valid row of the list cases (1 and 2, 2 and 4, 1 and 4), so a type left
    // unwritten shows.
    return {7, 8, 3, 3, "livello", "consegna", "obiettivo", "piede"};
}

TEST(Preset, ARangeButtonWritesItsRangeAndLevelAndNothingElse)
{
    for (const PresetIntervallo& intervallo : PresetIntervalli) {
        Impostazioni impostazioni = scritte();
        applicaIntervallo(impostazioni, intervallo);
        Impostazioni attese = scritte();
        attese.NumeroMinimo = intervallo.NumeroMinimo;
        attese.NumeroMassimo = intervallo.NumeroMassimo;
        attese.TestoLivello = std::string(intervallo.TestoLivello);
        EXPECT_EQ(impostazioni, attese) << intervallo.pulsante;
    }
    // The loop takes its expected numbers from the preset table itself and would follow a changed
    // entry; the literal 90 pins this one.
    Impostazioni impostazioni;
    applicaIntervallo(impostazioni, PresetIntervalli[2]);
    EXPECT_EQ(impostazioni.NumeroMassimo, 90) << "the button captioned up to 99 draws up to 90";
}

struct CasoTipo
{
    int posizione;
    std::int16_t TipoMinimo;
    std::int16_t TipoLimite;
    const char* TestoConsegna;
};

class ListPosition : public ::testing::TestWithParam<CasoTipo>
{
};

TEST_P(ListPosition, WritesTheTypeAtThatPlaceAndTheObjective)
{
    const CasoTipo& caso = GetParam();
    Impostazioni impostazioni = scritte();
    applicaTipoEsercizio(impostazioni, caso.posizione);
    // Position 3, one past the last entry, must act like -1: type and "consegna" stay as scritte()
    // set them.
    Impostazioni attese = scritte();
    attese.TipoMinimo = caso.TipoMinimo;
    attese.TipoLimite = caso.TipoLimite;
    attese.TestoConsegna = caso.TestoConsegna;
    attese.TestoObiettivo = "Saper eseguire attività partitive con i numeri";
    EXPECT_EQ(impostazioni, attese);
}

// An empty list has no place: the type stays as it was, the objective is still written.
INSTANTIATE_TEST_SUITE_P(
    Positions, ListPosition,
    ::testing::Values(CasoTipo{0, 1, 2, "Calcola ed inserisci il quoto"},
                      CasoTipo{1, 2, 4, "Calcola ed inserisci  il dividendo o il divisore"},
                      CasoTipo{2, 1, 4, "Calcola ed inserisci il quoto, il dividendo o il divisore "},
                      CasoTipo{-1, 3, 3, "consegna"}, CasoTipo{3, 3, 3, "consegna"}));

} // namespace
