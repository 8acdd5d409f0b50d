/*
 * Copies rows of the start window's preset tables into the settings, leaving the fields a row does
 * not cover as they were.
 */
#include "Preset.h"

#include "Impostazioni.h"

#include <cstddef>
#include <string>

void applicaIntervallo(Impostazioni& impostazioni, const PresetIntervallo& intervallo)
{
    impostazioni.NumeroMinimo = intervallo.NumeroMinimo;
    impostazioni.NumeroMassimo = intervallo.NumeroMassimo;
    impostazioni.TestoLivello = std::string(intervallo.TestoLivello);
}

void applicaTipoEsercizio(Impostazioni& impostazioni, int posizione)
{
    // Checked while still signed, since -1 cast to size_t would be a huge index.
    if (posizione >= 0 && posizione < static_cast<int>(TipiEsercizio.size())) {
        const TipoEsercizio& tipo = TipiEsercizio[static_cast<std::size_t>(posizione)];
        impostazioni.TipoMinimo = tipo.TipoMinimo;
        impostazioni.TipoLimite = tipo.TipoLimite;
        impostazioni.TestoConsegna = std::string(tipo.TestoConsegna);
    }
    impostazioni.TestoObiettivo = std::string(TestoObiettivoFisso);
}
