/*
 * Replaces random draws with a script, so that a test decides which divisions come out. The
 * constructor turns each Voce into the draws that produce it and takes plain numbers as they are.
 * next() hands the draws out in order, then repeats those of the filler item, if there is one.
 * Impossible items are refused while the script is built, not when it is played.
 */
#include "ScriptedItems.h"

#include "worksheet/Fattori.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace {

int numero(std::string_view& testo)
{
    // std::from_chars does not skip spaces itself. What follows the number stays in testo for the
    // caller to check.
    while (!testo.empty() && testo.front() == ' ')
        testo.remove_prefix(1);
    int valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (errore != std::errc())
        throw std::invalid_argument("no number in \"" + std::string(testo) + "\"");
    testo.remove_prefix(static_cast<std::size_t>(fine - testo.data()));
    return valore;
}

double estrazioneFattore(int fattore)
{
    if (fattore < 0 || fattore > FattoreMassimo)
        throw std::invalid_argument("no draw gives the factor " + std::to_string(fattore));
    // The half puts the draw in the middle of the factor's interval: multiplied by
    // ScalaEstrazione, factor 3 gives 3.5, far from both 3 and 4, so rounding can't change it.
    return (fattore + 0.5) / ScalaEstrazione;
}

// The draws of an item: its two factors and, unless it names no term and is not the filler, its code.
void aggiungi(std::vector<double>& estrazioni, const Impostazioni& impostazioni, const Voce& voce,
              bool riempitivo)
{
    const int dividendo = voce.quoto * voce.divisore;
    estrazioni.push_back(estrazioneFattore(voce.quoto));
    estrazioni.push_back(estrazioneFattore(voce.divisore));
    // An item that names no term gets its two factors alone, with no range check. The filler goes
    // on even without a term, so it has three draws.
    if (!voce.incognita && !riempitivo)
        return;
    if (dividendo < impostazioni.NumeroMinimo || dividendo > impostazioni.NumeroMassimo)
        throw std::invalid_argument(std::to_string(dividendo) + " : " + std::to_string(voce.divisore) +
                                    " lies outside the range");
    const int ampiezza = impostazioni.TipoLimite - impostazioni.TipoMinimo;
    // A filler without a term takes step 0, the lowest code.
    const int passo = voce.incognita ? static_cast<int>(*voce.incognita) - impostazioni.TipoMinimo : 0;
    // Steps run from 0 to ampiezza - 1, so TipoLimite itself is never drawn; with no width, only
    // TipoMinimo is possible. From 1 to 4 the width is 3, and code 2 is step 1, drawn as 1.5 / 3 =
    // 0.5.
    if (ampiezza <= 0 ? passo != 0 : passo < 0 || passo >= ampiezza)
        throw std::invalid_argument("the settings never draw the code " +
                                    std::to_string(passo + impostazioni.TipoMinimo));
    estrazioni.push_back(ampiezza <= 0 ? 0.5 : (passo + 0.5) / ampiezza);
}

} // namespace

Voce voce(std::string_view divisione, std::optional<Incognita> incognita)
{
    std::string_view resto = divisione;
    const int dividendo = numero(resto);
    if (resto.substr(0, 3) != " : ")
        throw std::invalid_argument("not \"dividend : divisor\": \"" + std::string(divisione) + "\"");
    resto.remove_prefix(3);
    const int divisore = numero(resto);
    // The zero check must come before the remainder, which would divide by it. "56 : 7" passes and
    // gives quotient 8, divisor 7.
    if (!resto.empty() || divisore == 0 || dividendo % divisore != 0)
        throw std::invalid_argument("not an exact division: \"" + std::string(divisione) + "\"");
    return {dividendo / divisore, divisore, incognita};
}

Voce scartata(int quoto, int divisore)
{
    // Takes the factors directly, so unlike voce() it accepts a zero divisor.
    return {quoto, divisore, std::nullopt};
}

ScriptedItems::ScriptedItems(const Impostazioni& impostazioni, const std::vector<Passo>& passi,
                             std::optional<Voce> poi)
{
    for (const Passo& passo : passi) {
        if (const auto* voce = std::get_if<Voce>(&passo))
            aggiungi(m_estrazioni, impostazioni, *voce, false);
        else
            m_estrazioni.push_back(std::get<double>(passo));
    }
    if (poi)
        aggiungi(m_poi, impostazioni, *poi, true);
}

void ScriptedItems::seed(double seme)
{
    semi.push_back(seme);
    // Keeps how many draws had been made at each seed, in step with semi.
    estrazioniAlSeme.push_back(estrazioni);
}

double ScriptedItems::next()
{
    const std::size_t indice = estrazioni++;
    if (indice < m_estrazioni.size())
        return m_estrazioni[indice];
    // Also keeps the remainder below from dividing by zero.
    if (m_poi.empty()) {
        // Failed here, not only thrown: the drawing code might take the throw for a fault of its own.
        const std::string motivo = "the script ran out after its " + std::to_string(indice) + " draws";
        ADD_FAILURE() << motivo;
        throw ScriptEsaurito(motivo);
    }
    // After 6 scripted draws and with 3 for the filler, index 10 gives (10 - 6) % 3 = 1, the
    // filler's second draw.
    return m_poi[(indice - m_estrazioni.size()) % m_poi.size()];
}
