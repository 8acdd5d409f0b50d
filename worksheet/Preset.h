#pragma once

#include <array>
#include <cstdint>
#include <string_view>

struct Impostazioni;

// One range button of the start window and what it writes.
struct PresetIntervallo
{
    std::string_view pulsante;
    std::string_view didascalia;
    std::int16_t NumeroMinimo;
    std::int16_t NumeroMassimo;
    std::string_view TestoLivello;
};

// One entry of the start window's list of exercise types and what it writes.
struct TipoEsercizio
{
    std::string_view testoLista;
    std::int16_t TipoMinimo;
    std::int16_t TipoLimite;
    std::string_view TestoConsegna;
};

// The caption 60-99 really draws 60 to 90: that is the sheet teachers know.
inline constexpr std::array<PresetIntervallo, 4> PresetIntervalli{{
    {"Command1", "NUMERO  DA 1 A 30", 1, 30, "Numeri da 1 a 30"},
    {"Command2", "NUMERO  DA 30 A 60", 30, 60, "Numeri da 30 a 60"},
    {"Command3", "NUMERO  DA 60 A 99", 60, 90, "Numeri da 60 a 90"},
    {"Command4", "NUMERO DA 1 a 99", 1, 99, "Numeri da 1 a 99"},
}};

inline constexpr std::array<TipoEsercizio, 3> TipiEsercizio{{
    {"Calcolo del quoto", 1, 2, "Calcola ed inserisci il quoto"},
    {"Calcolo del dividendo o divisore", 2, 4, "Calcola ed inserisci  il dividendo o il divisore"},
    {"Calcolo del dividendo , divisore, quoto secondo causalità", 1, 4,
     "Calcola ed inserisci il quoto, il dividendo o il divisore "},
}};

inline constexpr std::string_view TestoObiettivoFisso = "Saper eseguire attività partitive con i numeri";

// What a range button writes before it opens the sheet.
void applicaIntervallo(Impostazioni& impostazioni, const PresetIntervallo& intervallo);

// What opening the sheet writes: the exercise type at that place of the list, when there is one (an empty
// list has none and keeps the type there was), and the objective every sheet states.
void applicaTipoEsercizio(Impostazioni& impostazioni, int posizione);
