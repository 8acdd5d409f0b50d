// Writes what the sheet's tables say into the texts that state it elsewhere: the information window's header,
// the manual pages ("pagina") and the package's plain texts ("testo"), so that the ranges, the factors and
// the counts are written once, in worksheet/.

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

// The manual pages' source lines stay within this many characters, as they were written by hand.
constexpr std::size_t LarghezzaPagina = 78;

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

std::map<std::string, std::string> fattiDiTesto(Lingua lingua, bool manuale)
{
    return {
        {"INTERVALLI", intervalliInFrase(lingua, manuale)},
        {"FATTORE_MASSIMO", std::to_string(FattoreMassimo)},
        {"OPERAZIONI_DEL_FOGLIO", std::to_string(CelleDelFoglio)},
        {"ESERCIZI_DEL_FOGLIO", std::to_string(EserciziPerFoglio)},
        {"OPERAZIONI_PER_ESERCIZIO", std::to_string(OperazioniPerEsercizioMassime)},
        {"ESERCIZI_SELEZIONABILI", elenco(EserciziSelezionabili, lingua)},
        {"OPERAZIONI_SELEZIONABILI", elenco(OperazioniSelezionabili, lingua)},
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
          << "inline constexpr int FattoreMassimo = " << FattoreMassimo << ";\n"
          << "inline constexpr int Operazioni = " << CelleDelFoglio << ";\n"
          << "inline constexpr int Esercizi = " << EserciziPerFoglio << ";\n"
          << "inline constexpr int OperazioniPerEsercizio = " << OperazioniPerEsercizioMassime << ";\n"
          << "inline constexpr const char* EserciziSelezionabili = "
          << letterale(elenco(EserciziSelezionabili, Lingua::Italiano)) << ";\n"
          << "inline constexpr const char* OperazioniSelezionabili = "
          << letterale(elenco(OperazioniSelezionabili, Lingua::Italiano)) << ";\n"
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

// Puts a fact's words on the line from where its name stood, starting a new line wherever the next word
// would pass the page's width; a line of its own in the fact (a macro) stays whole.
void accoda(std::string& riga, std::string& uscita, std::string_view valore)
{
    std::istringstream righe{std::string(valore)};
    std::string parte;
    bool prima = true;
    while (std::getline(righe, parte)) {
        if (!prima) {
            uscita += riga + '\n';
            riga.clear();
        }
        prima = false;
        if (!parte.empty() && parte.front() == '.') {
            riga = parte;
            continue;
        }
        std::istringstream flusso(parte);
        std::string parola;
        bool primaParola = true;
        while (flusso >> parola) {
            if (!primaParola && larghezza(riga) + 1 + larghezza(parola) > LarghezzaPagina) {
                uscita += riga + '\n';
                riga.clear();
            } else if (!primaParola) {
                riga += ' ';
            }
            riga += parola;
            primaParola = false;
        }
    }
}

// Replaces every @NAME@ of the page with its fact or with a value given on the command line; a name
// that is neither stops the build.
std::string pagina(const std::string& modello, const std::map<std::string, std::string>& fatti)
{
    std::string uscita;
    std::istringstream righe(modello);
    std::string riga;
    while (std::getline(righe, riga)) {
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
            fatta += riga.substr(da, inizio - da);
            accoda(fatta, uscita, fatto->second);
            da = fine + 1;
        }
        uscita += fatta + riga.substr(da) + '\n';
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
    try {
        if (argomenti.size() == 2 && argomenti[0] == "informazioni") {
            scrivi(argomenti[1], intestazioneInformazioni());
            return 0;
        }
        if (argomenti.size() >= 4 && (argomenti[0] == "pagina" || argomenti[0] == "testo") &&
            (argomenti[1] == "it" || argomenti[1] == "en")) {
            auto fatti = fattiDiTesto(argomenti[1] == "it" ? Lingua::Italiano : Lingua::Inglese,
                                      argomenti[0] == "pagina");
            for (std::size_t i = 4; i < argomenti.size(); ++i) {
                const std::size_t uguale = argomenti[i].find('=');
                if (uguale == std::string::npos)
                    throw std::invalid_argument("non è NOME=VALORE: " + argomenti[i]);
                fatti[argomenti[i].substr(0, uguale)] = argomenti[i].substr(uguale + 1);
            }
            scrivi(argomenti[3], pagina(leggi(argomenti[2]), fatti));
            return 0;
        }
    } catch (const std::exception& errore) {
        std::cerr << "GeneraTesti: " << errore.what() << '\n';
        return 1;
    }
    std::cerr << "uso: GeneraTesti informazioni INTESTAZIONE.h\n"
                 "     GeneraTesti pagina|testo it|en MODELLO USCITA [NOME=VALORE...]\n";
    return 2;
}
