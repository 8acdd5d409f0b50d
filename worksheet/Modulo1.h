#pragma once

#include "Impostazioni.h"

// The program-wide state: one object, owned by the program and handed by reference to whoever needs it.
struct Modulo1
{
    Impostazioni impostazioni;
};
