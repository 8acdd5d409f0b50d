#pragma once

#include "worksheet/Dimensioni.h"
#include "worksheet/Fattori.h"
#include "worksheet/Preset.h"

#include <string>
#include <vector>

// What a text that describes the sheet must say of it, in Italian or in English, from worksheet/'s own
// constants: a changed bound or count is then looked for in every text that states it.
struct FattiDelFoglioAttesi
{
    std::string divisioni;
    std::string esercizi;
    std::string fattori;
    // The counts the sheet window offers, as the text lists them in parentheses.
    std::string eserciziSelezionabili;
    std::string operazioniSelezionabili;
    // Each range button's dividends, from its lowest to its highest.
    std::vector<std::string> intervalli;
};

template <typename Elenco> std::string elencoTraParentesi(const Elenco& valori, const std::string& o)
{
    std::string testo = "(";
    for (std::size_t i = 0; i < valori.size(); ++i) {
        if (i > 0)
            testo += i + 1 == valori.size() ? " " + o + " " : ", ";
        testo += std::to_string(valori[i]);
    }
    return testo + ")";
}

inline FattiDelFoglioAttesi fattiDelFoglioAttesi(bool italiano)
{
    const std::string o = italiano ? "o" : "or";
    FattiDelFoglioAttesi fatti{
        std::to_string(CelleDelFoglio) + (italiano ? " divisioni" : " divisions"),
        std::to_string(EserciziPerFoglio) + (italiano ? " esercizi da " : " exercises of ") +
            std::to_string(OperazioniPerEsercizioMassime) + (italiano ? " operazioni" : " items"),
        (italiano ? "da 1 a " : "from 1 to ") + std::to_string(FattoreMassimo),
        elencoTraParentesi(EserciziSelezionabili, o),
        elencoTraParentesi(OperazioniSelezionabili, o),
        {}};
    for (const PresetIntervallo& intervallo : PresetIntervalli)
        fatti.intervalli.push_back((italiano ? "da " : "") + std::to_string(intervallo.NumeroMinimo) +
                                   (italiano ? " a " : " to ") + std::to_string(intervallo.NumeroMassimo));
    return fatti;
}
