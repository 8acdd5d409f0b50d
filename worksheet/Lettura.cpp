/*
 * Turns a sheet line into spoken words by splitting it at the first colon, the first equals sign
 * and an optional bracketed answer. The trimmed pieces must be digits with exactly one term
 * missing, and that term picks the sentence. Whatever fails a check goes through comeSta instead,
 * so a malformed line is still spoken.
 */
#include "Lettura.h"

namespace {

// The result views the caller's characters, so it must not outlive them.
std::string_view senzaSpazi(std::string_view testo)
{
    const auto primo = testo.find_first_not_of(' ');
    if (primo == std::string_view::npos)
        return {};
    return testo.substr(primo, testo.find_last_not_of(' ') - primo + 1);
}

std::string comeSta(std::string_view testo)
{
    std::string detto;
    bool spazio = false;
    for (const char c : senzaSpazi(testo)) {
        if (c == ' ') {
            spazio = true;
            continue;
        }
        // A run of blanks is written only once a later character follows: "a   b" gives "a b".
        if (spazio)
            detto += ' ';
        spazio = false;
        detto += c;
    }
    return detto;
}

bool numero(std::string_view testo)
{
    return !testo.empty() && testo.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::string letturaRiga(std::string_view riga)
{
    const auto duePunti = riga.find(':');
    const auto uguale = riga.find('=');
    // With the equals sign ahead of the colon, the length uguale - duePunti - 1 below would wrap
    // round.
    if (duePunti == std::string_view::npos || uguale == std::string_view::npos || uguale < duePunti)
        return comeSta(riga);
    const std::string_view dividendo = senzaSpazi(riga.substr(0, duePunti));
    const std::string_view divisore = senzaSpazi(riga.substr(duePunti + 1, uguale - duePunti - 1));
    std::string_view resto = riga.substr(uguale + 1);
    std::string_view risposta;
    const auto aperta = resto.find('(');
    if (aperta != std::string_view::npos) {
        const auto chiusa = resto.find(')', aperta);
        if (chiusa == std::string_view::npos)
            return comeSta(riga);
        risposta = senzaSpazi(resto.substr(aperta + 1, chiusa - aperta - 1));
        // What stands before the bracket is the quotient: "     ( 5)" leaves it empty, with 5 as
        // the answer.
        resto = resto.substr(0, aperta);
    }
    const std::string_view quoto = senzaSpazi(resto);

    // One term is missing: a dot for the dividend or the divisor, nothing for the quotient.
    const bool senzaDividendo = dividendo == ".";
    const bool senzaDivisore = divisore == ".";
    const bool senzaQuoto = quoto.empty();
    // The flags add up as 0 or 1, so ". : . = 5" counts two gaps and is read as it stands.
    if (senzaDividendo + senzaDivisore + senzaQuoto != 1 || (!senzaDividendo && !numero(dividendo)) ||
        (!senzaDivisore && !numero(divisore)) || (!senzaQuoto && !numero(quoto)) ||
        !(risposta.empty() || numero(risposta)))
        return comeSta(riga);

    const std::string termine = senzaDividendo ? "dividendo" : senzaDivisore ? "divisore" : "quoto";
    if (!risposta.empty()) {
        std::string detto = std::string(senzaDividendo ? risposta : dividendo) + " diviso " +
                            std::string(senzaDivisore ? risposta : divisore) + " uguale " +
                            std::string(senzaQuoto ? risposta : quoto);
        // The answer has filled the gap, so "15 : . = 5 (3)" needs ", divisore da trovare" to tell
        // which term was missing.
        if (!senzaQuoto)
            detto += ", " + termine + " da trovare";
        return detto;
    }
    if (senzaDividendo)
        return "dividendo da trovare, diviso " + std::string(divisore) + " uguale " + std::string(quoto);
    if (senzaDivisore)
        return std::string(dividendo) + " diviso, divisore da trovare, uguale " + std::string(quoto);
    return std::string(dividendo) + " diviso " + std::string(divisore) + " uguale, quoto da trovare";
}
