// Writes the sentences that state the sheet's facts into the texts that state them elsewhere: the
// information window's header, the manual pages ("pagina"), the package's description ("descrizione") and
// the metainfo ("testo"), so that each sentence, and the ranges, the factors and the counts in it, are
// written once, here, from worksheet/'s tables.

#include "worksheet/Dimensioni.h"
#include "worksheet/Fattori.h"
#include "worksheet/Preset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The widths a line that states a fact is filled to: the manual pages' source lines stay within 78
// characters, as they were written by hand; the package's description within 79, which the control file's
// leading blank makes 80 columns.
constexpr std::size_t LarghezzaPagina = 78;
constexpr std::size_t LarghezzaDescrizione = 79;

enum class Lingua : std::uint8_t
{
    Italiano,
    Inglese,
};

struct Parole
{
    std::string_view o;
    std::string_view da;
    std::string_view a;
    std::string_view pulsante;
};

constexpr Parole parole(Lingua lingua)
{
    if (lingua == Lingua::Italiano)
        return {" o ", "da ", " a ", "(il pulsante"};
    return {" or ", "", " to ", "(the button"};
}

// "4, 8 o 12": the counts with commas, the last after "o" (or "or").
template <typename Elenco> std::string elenco(const Elenco& valori, Lingua lingua)
{
    std::string testo;
    for (std::size_t i = 0; i < valori.size(); ++i) {
        if (i > 0)
            testo += i + 1 == valori.size() ? parole(lingua).o : ", ";
        testo += std::to_string(valori[i]);
    }
    return testo;
}

// The number a caption ends with: what the button says is its range's top.
int numeroFinale(std::string_view didascalia)
{
    std::size_t fine = didascalia.size();
    while (fine > 0 && (didascalia[fine - 1] < '0' || didascalia[fine - 1] > '9'))
        --fine;
    std::size_t inizio = fine;
    while (inizio > 0 && didascalia[inizio - 1] >= '0' && didascalia[inizio - 1] <= '9')
        --inizio;
    if (inizio == fine)
        throw std::invalid_argument("la didascalia \"" + std::string(didascalia) +
                                    "\" non finisce con un numero");
    return std::stoi(std::string(didascalia.substr(inizio, fine - inizio)));
}

// A range whose button names another top than the one its sheet has.
bool didascaliaDiversa(const PresetIntervallo& intervallo)
{
    return numeroFinale(intervallo.didascalia) != intervallo.NumeroMassimo;
}

std::string daA(const PresetIntervallo& intervallo, Lingua lingua)
{
    const Parole p = parole(lingua);
    return std::string(p.da) + std::to_string(intervallo.NumeroMinimo) + std::string(p.a) +
           std::to_string(intervallo.NumeroMassimo);
}

// The ranges in a sentence. In a manual page a button whose caption says another top is named on a macro
// line of its own, which the next range's words follow on a new line.
std::string intervalliInFrase(Lingua lingua, bool manuale)
{
    std::string testo;
    bool dopoMacro = false;
    for (std::size_t i = 0; i < PresetIntervalli.size(); ++i) {
        if (i > 0) {
            const bool ultimo = i + 1 == PresetIntervalli.size();
            const std::string_view o = parole(lingua).o.substr(1);
            if (dopoMacro)
                testo += ultimo ? "\n" + std::string(o) : ",\n";
            else
                testo += ultimo ? " " + std::string(o) : ", ";
        }
        const PresetIntervallo& intervallo = PresetIntervalli[i];
        testo += daA(intervallo, lingua);
        dopoMacro = manuale && didascaliaDiversa(intervallo);
        if (dopoMacro)
            testo += " " + std::string(parole(lingua).pulsante) + "\n.RB \\(lq \"" +
                     std::string(intervallo.didascalia) + "\" \\(rq)";
    }
    return testo;
}

// The information window's list of ranges, a line for each button with its caption's own blanks.
std::string intervalliInformazioni()
{
    std::string testo;
    for (const PresetIntervallo& intervallo : PresetIntervalli) {
        if (!testo.empty())
            testo += '\n';
        testo += "• \"" + std::string(intervallo.didascalia) + "\": dividendi " +
                 daA(intervallo, Lingua::Italiano);
        if (didascaliaDiversa(intervallo))
            testo += " (mai oltre " + std::to_string(intervallo.NumeroMassimo) +
                     ", anche se il pulsante dice " + std::to_string(numeroFinale(intervallo.didascalia)) +
                     ")";
    }
    return testo;
}

std::string_view inLettere(std::size_t numero)
{
    static constexpr std::array<std::string_view, 11> lettere{
        "zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci"};
    if (numero >= lettere.size())
        throw std::out_of_range("nessuna parola per " + std::to_string(numero));
    return lettere[numero];
}

// The sentences of the sheet's facts, each in its words once for each language: "120 divisioni", "12 esercizi
// da 10 operazioni", "il divisore e il quoto da 1 a 19", "quanti esercizi usare (4, 8 o 12) e ...".
std::string divisioni(Lingua lingua)
{
    return std::to_string(CelleDelFoglio) + (lingua == Lingua::Italiano ? " divisioni" : " divisions");
}

std::string esercizi(Lingua lingua)
{
    const std::string numero = std::to_string(EserciziPerFoglio);
    const std::string operazioni = std::to_string(OperazioniPerEsercizioMassime);
    if (lingua == Lingua::Italiano)
        return numero + " esercizi da " + operazioni + " operazioni";
    return numero + " exercises of " + operazioni + " items";
}

std::string fattori(Lingua lingua)
{
    const std::string massimo = std::to_string(FattoreMassimo);
    if (lingua == Lingua::Italiano)
        return "il divisore e il quoto da 1 a " + massimo;
    return "divisor and quotient from 1 to " + massimo;
}

std::string scelte(Lingua lingua)
{
    const std::string numeri = elenco(EserciziSelezionabili, lingua);
    const std::string operazioni = elenco(OperazioniSelezionabili, lingua);
    if (lingua == Lingua::Italiano)
        return "quanti esercizi usare (" + numeri + ") e quante operazioni per esercizio (" + operazioni +
               ")";
    return "how many exercises to use (" + numeri + ") and how many items per exercise (" + operazioni + ")";
}

std::map<std::string, std::string> fattiDiTesto(Lingua lingua, bool manuale)
{
    return {
        {"INTERVALLI", intervalliInFrase(lingua, manuale)},
        {"DIVISIONI", divisioni(lingua)},
        {"ESERCIZI", esercizi(lingua)},
        {"FATTORI", fattori(lingua)},
        {"SCELTE", scelte(lingua)},
    };
}

// A C++ string literal of the text, escaped.
std::string letterale(std::string_view testo)
{
    std::string risultato = "\"";
    for (const char c : testo) {
        if (c == '"' || c == '\\')
            risultato += '\\';
        if (c == '\n')
            risultato += "\\n";
        else
            risultato += c;
    }
    return risultato + "\"";
}

std::string intestazioneInformazioni()
{
    std::ostringstream testo;
    testo << "// Written by GeneraTesti from worksheet/'s tables at each build.\n#pragma once\n\n"
          << "namespace FattiDelFoglio {\n"
          << "inline constexpr const char* NumeroIntervalli = "
          << letterale(inLettere(PresetIntervalli.size())) << ";\n"
          << "inline constexpr const char* Intervalli = " << letterale(intervalliInformazioni()) << ";\n"
          << "inline constexpr const char* Divisioni = " << letterale(divisioni(Lingua::Italiano)) << ";\n"
          << "inline constexpr const char* Esercizi = " << letterale(esercizi(Lingua::Italiano)) << ";\n"
          << "inline constexpr const char* Fattori = " << letterale(fattori(Lingua::Italiano)) << ";\n"
          << "inline constexpr const char* Scelte = " << letterale(scelte(Lingua::Italiano)) << ";\n"
          << "} // namespace FattiDelFoglio\n";
    return testo.str();
}

// Characters, not bytes: a UTF-8 character's bytes after its first are 10xxxxxx.
std::size_t larghezza(std::string_view testo)
{
    std::size_t caratteri = 0;
    for (const char c : testo)
        caratteri += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    return caratteri;
}

// A line that states a fact, filled word by word to the width (none: 0); a macro line that a fact brings
// stays whole on a line of its own.
std::string riempi(const std::string& riga, std::size_t larghezzaMassima)
{
    if (larghezzaMassima == 0)
        return riga + '\n';
    std::string uscita;
    std::string corrente;
    std::istringstream parti(riga);
    for (std::string parte; std::getline(parti, parte);) {
        if (!parte.empty() && parte.front() == '.') {
            if (!corrente.empty())
                uscita += corrente + '\n';
            uscita += parte + '\n';
            corrente.clear();
            continue;
        }
        std::istringstream parole(parte);
        for (std::string parola; parole >> parola;) {
            if (!corrente.empty() && larghezza(corrente) + 1 + larghezza(parola) > larghezzaMassima) {
                uscita += corrente + '\n';
                corrente.clear();
            }
            if (!corrente.empty())
                corrente += ' ';
            corrente += parola;
        }
    }
    if (!corrente.empty())
        uscita += corrente + '\n';
    return uscita;
}

// Replaces every @NAME@ of the page with its fact or with a value given on the command line, and fills each
// line that names one to the width; a name that is neither stops the build.
std::string pagina(const std::string& modello, const std::map<std::string, std::string>& fatti,
                   std::size_t larghezzaMassima)
{
    std::string uscita;
    std::istringstream righe(modello);
    for (std::string riga; std::getline(righe, riga);) {
        std::string fatta;
        std::size_t da = 0;
        for (std::size_t inizio; (inizio = riga.find('@', da)) != std::string::npos;) {
            const std::size_t fine = riga.find('@', inizio + 1);
            if (fine == std::string::npos)
                break;
            const std::string nome = riga.substr(inizio + 1, fine - inizio - 1);
            const auto fatto = fatti.find(nome);
            if (fatto == fatti.end())
                throw std::invalid_argument("nessun valore per @" + nome + "@");
            fatta += riga.substr(da, inizio - da) + fatto->second;
            da = fine + 1;
        }
        uscita += da == 0 ? riga + '\n' : riempi(fatta + riga.substr(da), larghezzaMassima);
    }
    return uscita;
}

std::string leggi(const std::string& percorso)
{
    std::ifstream file(percorso, std::ios::binary);
    if (!file)
        throw std::runtime_error("non si legge " + percorso);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void scrivi(const std::string& percorso, const std::string& testo)
{
    std::ofstream file(percorso, std::ios::binary);
    file << testo;
    if (!file.flush())
        throw std::runtime_error("non si scrive " + percorso);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> argomenti(argv + 1, argv + argc);
    const std::map<std::string, std::size_t> larghezze{
        {"pagina", LarghezzaPagina}, {"descrizione", LarghezzaDescrizione}, {"testo", 0}};
    try {
        if (argomenti.size() == 2 && argomenti[0] == "informazioni") {
            scrivi(argomenti[1], intestazioneInformazioni());
            return 0;
        }
        if (argomenti.size() >= 4 && larghezze.contains(argomenti[0]) &&
            (argomenti[1] == "it" || argomenti[1] == "en")) {
            auto fatti = fattiDiTesto(argomenti[1] == "it" ? Lingua::Italiano : Lingua::Inglese,
                                      argomenti[0] == "pagina");
            for (std::size_t i = 4; i < argomenti.size(); ++i) {
                const std::size_t uguale = argomenti[i].find('=');
                if (uguale == std::string::npos)
                    throw std::invalid_argument("non è NOME=VALORE: " + argomenti[i]);
                fatti[argomenti[i].substr(0, uguale)] = argomenti[i].substr(uguale + 1);
            }
            scrivi(argomenti[3], pagina(leggi(argomenti[2]), fatti, larghezze.at(argomenti[0])));
            return 0;
        }
    } catch (const std::exception& errore) {
        std::cerr << "GeneraTesti: " << errore.what() << '\n';
        return 1;
    }
    std::cerr << "uso: GeneraTesti informazioni INTESTAZIONE.h\n"
                 "     GeneraTesti pagina|descrizione|testo it|en MODELLO USCITA [NOME=VALORE...]\n";
    return 2;
}
