#pragma once

#include <cstdint>
#include <stdexcept>

// Which term of a division item the pupils must find. Scoped, so that a number never passes for a term
// unchecked and a switch over the terms that forgets one does not compile; 16 bits, as the design's code is.
enum class Incognita : std::int16_t // NOLINT(performance-enum-size)
{
    IncognitaQuoto = 1,
    IncognitaDividendo = 2,
    IncognitaDivisore = 3,
};
using enum Incognita;

// Raised for a drawn code that names no term, which only a random source beyond [0, 1) can give.
class CodiceNonValido : public std::out_of_range
{
public:
    explicit CodiceNonValido(int codice);
};

// The codes run without gaps from the first term to the last.
constexpr bool codiceValido(int codice)
{
    return codice >= static_cast<int>(IncognitaQuoto) && codice <= static_cast<int>(IncognitaDivisore);
}

// The term that a drawn code names: the one place where a number becomes a term.
inline Incognita incognitaDelCodice(int codice)
{
    if (!codiceValido(codice))
        throw CodiceNonValido(codice);
    return static_cast<Incognita>(codice);
}
