#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

// Raised for a cell index outside a worksheet table; printing catches it like a printer failure.
class IndiceFuoriLimiti : public std::out_of_range
{
public:
    IndiceFuoriLimiti(int esercizio, int elemento);

    int esercizio() const { return m_esercizio; }
    int elemento() const { return m_elemento; }

private:
    int m_esercizio;
    int m_elemento;
};

// A table of texts by exercise (0 to 30) and item (0 to 10); every access checks both indices. These bounds
// are the table's own, wider than the sheet it holds (Dimensioni.h).
class TabellaTesti
{
public:
    static constexpr int MassimoEsercizio = 30;
    static constexpr int MassimoElemento = 10;

    std::string& operator()(int esercizio, int elemento) { return m_celle[posizione(esercizio, elemento)]; }
    const std::string& operator()(int esercizio, int elemento) const
    {
        return m_celle[posizione(esercizio, elemento)];
    }

    bool operator==(const TabellaTesti&) const = default;

private:
    static std::size_t posizione(int esercizio, int elemento)
    {
        if (esercizio < 0 || esercizio > MassimoEsercizio || elemento < 0 || elemento > MassimoElemento)
            fuoriLimiti(esercizio, elemento);
        return static_cast<std::size_t>(esercizio) * (MassimoElemento + 1) +
               static_cast<std::size_t>(elemento);
    }
    [[noreturn]] static void fuoriLimiti(int esercizio, int elemento);

    std::array<std::string, static_cast<std::size_t>((MassimoEsercizio + 1) * (MassimoElemento + 1))>
        m_celle{};
};

// The worksheet of the sheet window: the counts the teacher picked, its print kind and six tables of texts.
struct Scheda
{
    std::int16_t NumeroEsercizi = 0;
    std::int16_t OperazioniPerEsercizio = 0;
    std::int16_t TipoStampa = 0;
    TabellaTesti Dividendo;
    TabellaTesti Divisore;
    TabellaTesti Quoto;
    TabellaTesti RigaAlunni;
    TabellaTesti RigaDocenti;
    TabellaTesti RigaMostrata;
};
