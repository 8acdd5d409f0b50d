#pragma once

// The factors of an item, its divisor and its quotient: each is the whole part of ScalaEstrazione times a
// draw in [0, 1), so it runs from 0 to FattoreMassimo, and an item keeps only products inside its range.
inline constexpr int FattoreMassimo = 19;
inline constexpr int ScalaEstrazione = FattoreMassimo + 1;
