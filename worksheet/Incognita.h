#pragma once

#include <cstdint>

// Which term of a division item the pupils must find.
inline constexpr std::int16_t IncognitaQuoto = 1;
inline constexpr std::int16_t IncognitaDividendo = 2;
inline constexpr std::int16_t IncognitaDivisore = 3;
