/*
 * Fills a worksheet with division items by working backwards: it draws a quotient and a divisor
 * and takes their product as the dividend, so every division comes out exact. GeneraOperazioni
 * first has the settings checked, then seeds the source from the clock, then walks the sheet item
 * by item. Each item takes its pair of factors from repeated draws, then one more draw for the
 * term to hide, and rigaPer turns the three number texts into the pupils' line and the answer. The
 * random source is shared by all these draws, so their order decides which sheet a seed gives.
 */
#include "GeneraOperazioni.h"

#include "Dimensioni.h"
#include "Fattori.h"
#include "Incognita.h"
#include "runtime/core/IClock.h"
#include "runtime/core/IRandomSource.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

// The seed of a sheet's draws: the clock's time of day, in seconds since midnight with their fractions.
double secondiDallaMezzanotte(std::chrono::local_time<std::chrono::microseconds> adesso)
{
    // Flooring to days gives midnight, so the difference stays from 0 to just under 86400.
    return std::chrono::duration<double>(adesso - std::chrono::floor<std::chrono::days>(adesso)).count();
}

// The whole part of a scaled draw: its floor, so that a faulty source's value below zero stays below zero.
int parteIntera(double valore)
{
    return static_cast<int>(std::floor(valore));
}

// Tries the factors from 1, since a factor 0 gives only the product 0. A range such as 23 to 23
// has none: 23 is prime and above 19.
bool intervalloRaggiungibile(int minimo, int massimo)
{
    for (int a = 1; a <= FattoreMassimo; ++a)
        for (int b = 1; b <= FattoreMassimo; ++b)
            if (a * b >= minimo && a * b <= massimo)
                return true;
    return false;
}

void verifica(const Impostazioni& imp)
{
    if (!intervalloRaggiungibile(imp.NumeroMinimo, imp.NumeroMassimo))
        throw ImpostazioniNonValide(
            "nessun prodotto di due fattori da 1 a " + std::to_string(FattoreMassimo) + " sta tra " +
            std::to_string(imp.NumeroMinimo) + " e " + std::to_string(imp.NumeroMassimo));
    // The code is TipoMinimo plus the whole part of (TipoLimite - TipoMinimo) * r, for r in [0, 1).
    const int ampiezza = imp.TipoLimite - imp.TipoMinimo;
    // A negative width counts down: limits 3 and 1 give the codes 1 to 3. Checking both ends is
    // enough, as valid codes have no gaps.
    const int primo = ampiezza >= 0 ? imp.TipoMinimo : imp.TipoMinimo + ampiezza;
    // The upper limit itself is never drawn: limits 2 and 4 give the codes 2 and 3. Equal limits
    // give that one code.
    const int ultimo = ampiezza > 0 ? imp.TipoMinimo + ampiezza - 1 : imp.TipoMinimo;
    if (!codiceValido(primo) || !codiceValido(ultimo))
        throw ImpostazioniNonValide("i limiti " + std::to_string(imp.TipoMinimo) + " e " +
                                    std::to_string(imp.TipoLimite) + " danno codici fuori da 1 a 3");
}

struct Coppia
{
    int quoto;
    int divisore;
    std::int16_t prodotto;
};

// Draws the quotient and then the divisor, again and again, until their product lies in the range.
Coppia estraiCoppia(const Impostazioni& imp, IRandomSource& random, int esercizio, int elemento)
{
    Coppia coppia{};
    int tentativi = 0;
    do {
        // Tested before drawing, so the last permitted pair is still judged by the loop's
        // condition.
        if (tentativi == TentativiPerOperazione)
            throw TentativiEsauriti(esercizio, elemento);
        ++tentativi;
        // Draws of 0.25 and 0.17 give 5 and 3, hence the product 15, which a range of 1 to 30
        // accepts.
        coppia.quoto = parteIntera(ScalaEstrazione * random.next());
        coppia.divisore = parteIntera(ScalaEstrazione * random.next());
        // Factors up to 19 give at most 361, well within 16 bits.
        coppia.prodotto = static_cast<std::int16_t>(coppia.quoto * coppia.divisore);
    } while (coppia.prodotto < imp.NumeroMinimo || coppia.prodotto > imp.NumeroMassimo);
    return coppia;
}

// The pupils' line of an item and the answer that the teachers' line adds to it.
struct Riga
{
    std::string alunni;
    std::string risposta;
};

Riga rigaPer(Incognita incognita, const std::string& dividendo, const std::string& divisore,
             const std::string& quoto)
{
    switch (incognita) {
    case IncognitaQuoto:
        return {dividendo + " : " + divisore + " =     ", "(" + quoto + ")"};
    case IncognitaDividendo:
        return {" . : " + divisore + " = " + quoto, "  (" + dividendo + ")"};
    case IncognitaDivisore:
        return {dividendo + " :  . = " + quoto, "  (" + divisore + ")"};
    }
    // Reached only by a value cast to the type without incognitaDelCodice's check.
    throw CodiceNonValido(static_cast<int>(incognita));
}

} // namespace

TentativiEsauriti::TentativiEsauriti(int esercizio, int elemento)
    : std::runtime_error("nessuna coppia di fattori accettabile in " +
                         std::to_string(TentativiPerOperazione) + " estrazioni per l'operazione " +
                         std::to_string(elemento) + " dell'esercizio " + std::to_string(esercizio))
{
}

std::string testoNumero(int numero)
{
    // 5 becomes " 5" and 12 stays "12"; a number of three digits keeps its full width.
    return (numero < 10 ? " " : "") + std::to_string(numero);
}

std::string rigaAlunniPer(Incognita incognita, const std::string& dividendo, const std::string& divisore,
                          const std::string& quoto)
{
    return rigaPer(incognita, dividendo, divisore, quoto).alunni;
}

void GeneraOperazioni(const Impostazioni& imp, Scheda& scheda, IRandomSource& random, const IClock& clock)
{
    verifica(imp);
    // Seeded only once the settings have passed, so refused ones leave the source untouched.
    random.seed(secondiDallaMezzanotte(clock.now()));
    for (int esercizio = 1; esercizio <= EserciziPerFoglio; ++esercizio) {
        for (int elemento = 1; elemento <= OperazioniPerEsercizioMassime; ++elemento) {
            const Coppia coppia = estraiCoppia(imp, random, esercizio, elemento);
            const Incognita incognita = incognitaDelCodice(
                imp.TipoMinimo + parteIntera((imp.TipoLimite - imp.TipoMinimo) * random.next()));

            const std::string dividendo = testoNumero(coppia.prodotto);
            const std::string divisore = testoNumero(coppia.divisore);
            const std::string quoto = testoNumero(coppia.quoto);
            const Riga riga = rigaPer(incognita, dividendo, divisore, quoto);
            // Everything that can refuse the item has already run, so its five texts are written
            // together; items before a refused one keep their new texts.
            scheda.Dividendo(esercizio, elemento) = dividendo;
            scheda.Divisore(esercizio, elemento) = divisore;
            scheda.Quoto(esercizio, elemento) = quoto;
            scheda.RigaAlunni(esercizio, elemento) = riga.alunni;
            scheda.RigaDocenti(esercizio, elemento) = riga.alunni + riga.risposta;
        }
    }
}
