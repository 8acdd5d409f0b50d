/*
 * Builds the error text, which quotes the rejected code in digits.
 */
#include "Incognita.h"

#include <string>

CodiceNonValido::CodiceNonValido(int codice)
    : std::out_of_range("codice dell'incognita fuori da 1 a 3: " + std::to_string(codice))
{
}
