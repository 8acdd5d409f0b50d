#include "Scheda.h"

IndiceFuoriLimiti::IndiceFuoriLimiti(int esercizio, int elemento)
    : std::out_of_range("indice fuori dai limiti della scheda: esercizio " + std::to_string(esercizio) +
                        ", operazione " + std::to_string(elemento)),
      m_esercizio(esercizio), m_elemento(elemento)
{
}

std::size_t TabellaTesti::posizione(int esercizio, int elemento)
{
    if (esercizio < 0 || esercizio > MassimoEsercizio || elemento < 0 || elemento > MassimoElemento)
        throw IndiceFuoriLimiti(esercizio, elemento);
    return static_cast<std::size_t>(esercizio) * (MassimoElemento + 1) + static_cast<std::size_t>(elemento);
}

std::string& TabellaTesti::operator()(int esercizio, int elemento)
{
    return m_celle[posizione(esercizio, elemento)];
}

const std::string& TabellaTesti::operator()(int esercizio, int elemento) const
{
    return m_celle[posizione(esercizio, elemento)];
}
