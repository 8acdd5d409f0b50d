#pragma once

#include "runtime/core/StdRandomSource.h"
#include "tests/support/FakeServices.h"
#include "worksheet/GeneraOperazioni.h"
#include "worksheet/Impostazioni.h"
#include "worksheet/Preset.h"
#include "worksheet/Scheda.h"

#include <cstdint>

// A drawn worksheet of the widest range and the mixed type, with N x M of one kind of line shown.
inline void preparaScheda(Impostazioni& impostazioni, Scheda& scheda, int esercizi, int elementi,
                          bool docenti)
{
    applicaIntervallo(impostazioni, PresetIntervalli[3]);
    applicaTipoEsercizio(impostazioni, 2);
    StdRandomSource casuale;
    GeneraOperazioni(impostazioni, scheda, casuale, FixedClock(43210.25));
    scheda.NumeroEsercizi = static_cast<std::int16_t>(esercizi);
    scheda.OperazioniPerEsercizio = static_cast<std::int16_t>(elementi);
    for (int e = 1; e <= esercizi; ++e)
        for (int j = 1; j <= elementi; ++j)
            scheda.RigaMostrata(e, j) = docenti ? scheda.RigaDocenti(e, j) : scheda.RigaAlunni(e, j);
}
