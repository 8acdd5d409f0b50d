#include "FontWarmUp.h"

// Windows loads the fonts itself, before any program asks.
FontWarmUp::FontWarmUp() = default;

void FontWarmUp::join() {}
