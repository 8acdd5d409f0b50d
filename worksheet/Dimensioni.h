#pragma once

#include <array>
#include <cstdint>

// The size of a sheet: the generator fills every item of it, the sheet window's grid has a label for each,
// and the page and the grid lay its exercises out in bands. These are the most a sheet holds; the counts
// a teacher picks of them are Scheda's NumeroEsercizi and OperazioniPerEsercizio.
inline constexpr int EserciziPerFoglio = 12;
inline constexpr int OperazioniPerEsercizioMassime = 10;
inline constexpr int CelleDelFoglio = EserciziPerFoglio * OperazioniPerEsercizioMassime;
inline constexpr int EserciziPerFascia = 4;

// The counts the sheet window offers; it opens on the last of each, the whole sheet.
inline constexpr std::array<std::int16_t, 3> EserciziSelezionabili{4, 8, 12};
inline constexpr std::array<std::int16_t, 2> OperazioniSelezionabili{5, 10};
static_assert(EserciziSelezionabili.back() == EserciziPerFoglio);
static_assert(OperazioniSelezionabili.back() == OperazioniPerEsercizioMassime);
