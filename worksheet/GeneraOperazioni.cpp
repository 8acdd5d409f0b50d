#include "GeneraOperazioni.h"

#include "Incognita.h"
#include "runtime/IClock.h"
#include "runtime/IRandomSource.h"

#include <cmath>

namespace {

constexpr int Esercizi = 12;
constexpr int OperazioniPerEsercizio = 10;
constexpr int FattoreMassimo = 19;

int parteIntera(double valore)
{
    return static_cast<int>(std::floor(valore));
}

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
        throw ImpostazioniNonValide("nessun prodotto di due fattori da 1 a 19 sta tra " +
                                    std::to_string(imp.NumeroMinimo) + " e " +
                                    std::to_string(imp.NumeroMassimo));
    // The code is TipoMinimo plus the whole part of (TipoLimite - TipoMinimo) * r, for r in [0, 1).
    const int ampiezza = imp.TipoLimite - imp.TipoMinimo;
    const int primo = ampiezza >= 0 ? imp.TipoMinimo : imp.TipoMinimo + ampiezza;
    const int ultimo = ampiezza > 0 ? imp.TipoMinimo + ampiezza - 1 : imp.TipoMinimo;
    if (primo < IncognitaQuoto || ultimo > IncognitaDivisore)
        throw ImpostazioniNonValide("i limiti " + std::to_string(imp.TipoMinimo) + " e " +
                                    std::to_string(imp.TipoLimite) + " danno codici fuori da 1 a 3");
}

} // namespace

std::string TestoNumero(int numero)
{
    std::string testo = std::to_string(numero);
    if (numero < 10)
        testo.insert(testo.begin(), ' ');
    return testo;
}

std::string RigaAlunniPer(std::int16_t codice, const std::string& dividendo, const std::string& divisore,
                          const std::string& quoto)
{
    switch (codice) {
    case IncognitaQuoto:
        return dividendo + " : " + divisore + " =     ";
    case IncognitaDividendo:
        return " . : " + divisore + " = " + quoto;
    default:
        return dividendo + " :  . = " + quoto;
    }
}

std::string RigaDocentiPer(std::int16_t codice, const std::string& rigaAlunni, const std::string& dividendo,
                           const std::string& divisore, const std::string& quoto)
{
    switch (codice) {
    case IncognitaQuoto:
        return rigaAlunni + "(" + quoto + ")";
    case IncognitaDividendo:
        return rigaAlunni + "  (" + dividendo + ")";
    default:
        return rigaAlunni + "  (" + divisore + ")";
    }
}

void GeneraOperazioni(const Impostazioni& imp, Scheda& scheda, IRandomSource& casuale, const IClock& orologio)
{
    verifica(imp);
    casuale.seed(orologio.secondsSinceMidnight());
    for (int esercizio = 1; esercizio <= Esercizi; ++esercizio) {
        for (int elemento = 1; elemento <= OperazioniPerEsercizio; ++elemento) {
            int quoto = 0;
            int divisore = 0;
            std::int16_t prodotto = 0;
            do {
                quoto = parteIntera(20 * casuale.next());
                divisore = parteIntera(20 * casuale.next());
                prodotto = static_cast<std::int16_t>(quoto * divisore);
            } while (prodotto > imp.NumeroMassimo || prodotto < imp.NumeroMinimo);

            const std::string dividendo = TestoNumero(prodotto);
            const std::string divisoreTesto = TestoNumero(divisore);
            const std::string quotoTesto = TestoNumero(quoto);
            scheda.Dividendo(esercizio, elemento) = dividendo;
            scheda.Divisore(esercizio, elemento) = divisoreTesto;
            scheda.Quoto(esercizio, elemento) = quotoTesto;

            const auto codice = static_cast<std::int16_t>(
                imp.TipoMinimo + parteIntera((imp.TipoLimite - imp.TipoMinimo) * casuale.next()));
            const std::string alunni = RigaAlunniPer(codice, dividendo, divisoreTesto, quotoTesto);
            scheda.RigaAlunni(esercizio, elemento) = alunni;
            scheda.RigaDocenti(esercizio, elemento) =
                RigaDocentiPer(codice, alunni, dividendo, divisoreTesto, quotoTesto);
        }
    }
}
