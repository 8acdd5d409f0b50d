#pragma once

#include <cstdint>
#include <string>

// What the teacher chose in the start window, plus the fixed texts that go on the sheet.
struct Impostazioni
{
    std::int16_t NumeroMinimo = 0;
    std::int16_t NumeroMassimo = 0;
    std::int16_t TipoMinimo = 0;
    std::int16_t TipoLimite = 0;
    std::string TestoLivello;
    std::string TestoConsegna;
    std::string TestoObiettivo;
    std::string TestoPiede;

    bool operator==(const Impostazioni&) const = default;
};
