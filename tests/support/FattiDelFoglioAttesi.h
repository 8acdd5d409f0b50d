#pragma once

#include <string>
#include <vector>

// What a text that describes the sheet must say of it, in Italian or in English, written out as the design
// gives the sheet: a text that states a fact wrongly fails, whatever builds it.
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

inline FattiDelFoglioAttesi fattiDelFoglioAttesi(bool italiano)
{
    if (italiano)
        return {"120 divisioni", "12 esercizi da 10 operazioni", "da 1 a 19", "(4, 8 o 12)", "(5 o 10)",
                {"da 1 a 30", "da 30 a 60", "da 60 a 90", "da 1 a 99"}};
    return {"120 divisions", "12 exercises of 10 items", "from 1 to 19", "(4, 8 or 12)", "(5 or 10)",
            {"1 to 30", "30 to 60", "60 to 90", "1 to 99"}};
}
