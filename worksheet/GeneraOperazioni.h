#pragma once

#include "Impostazioni.h"
#include "Incognita.h"
#include "Scheda.h"

#include <stdexcept>
#include <string>

class IClock;
class IRandomSource;

// Settings that would make the generator loop for ever or write an unknown code.
class ImpostazioniNonValide : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The attempts at one item's pair of factors before the draw gives up: a sound source needs about 400 at
// most (the narrowest settings accept one pair of the 400 it can draw), so only a faulty one gets here.
constexpr int TentativiPerOperazione = 100000;

// A random source that gave no acceptable pair of factors in TentativiPerOperazione attempts at one item.
class TentativiEsauriti : public std::runtime_error
{
public:
    TentativiEsauriti(int esercizio, int elemento);
};

// A whole number two characters wide: one blank ahead of a number below 10.
std::string testoNumero(int numero);
// The pupils' line of an item whose term is missing, from the item's number texts.
std::string rigaAlunniPer(Incognita incognita, const std::string& dividendo, const std::string& divisore,
                          const std::string& quoto);

// Fill every item of the sheet (Dimensioni.h) in the five generated tables with a new sheet.
// Throws ImpostazioniNonValide, before any draw or write, when the settings admit no item; throws
// CodiceNonValido at the item whose code, drawn by a source beyond [0, 1), names no term, and
// TentativiEsauriti at the item for which the source draws no acceptable pair; that item stays unwritten.
void GeneraOperazioni(const Impostazioni& impostazioni, Scheda& scheda, IRandomSource& random,
                      const IClock& clock);
