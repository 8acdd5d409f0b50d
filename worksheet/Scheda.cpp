/*
 * Builds and throws the index error out of line, keeping the inline cell access small; the message
 * names both indices.
 */
#include "Scheda.h"

IndiceFuoriLimiti::IndiceFuoriLimiti(int esercizio, int elemento)
    : std::out_of_range("indice fuori dai limiti della scheda: esercizio " + std::to_string(esercizio) +
                        ", operazione " + std::to_string(elemento)),
      m_esercizio(esercizio), m_elemento(elemento)
{
}

void TabellaTesti::fuoriLimiti(int esercizio, int elemento)
{
    throw IndiceFuoriLimiti(esercizio, elemento);
}
