#include "GeneraOperazioni.h"

#include "Incognita.h"
#include "runtime/IClock.h"
#include "runtime/IRandomSource.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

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

// A short text built in place: a sheet writes 600 of them, and temporaries would cost more than the draws.
class Testo
{
public:
    void aggiungi(std::string_view pezzo)
    {
        posto(pezzo.size());
        pezzo.copy(m_caratteri.data() + m_lunghezza, pezzo.size());
        m_lunghezza += pezzo.size();
    }

    // A whole number two characters wide: one blank ahead of a number below 10.
    void numero(int valore)
    {
        posto(12);
        if (valore < 10)
            m_caratteri[m_lunghezza++] = ' ';
        char* inizio = m_caratteri.data() + m_lunghezza;
        m_lunghezza += static_cast<std::size_t>(std::to_chars(inizio, inizio + 11, valore).ptr - inizio);
    }

    void alunni(std::int16_t codice, std::string_view dividendo, std::string_view divisore,
                std::string_view quoto)
    {
        switch (codice) {
        case IncognitaQuoto:
            aggiungi(dividendo);
            aggiungi(" : ");
            aggiungi(divisore);
            aggiungi(" =     ");
            break;
        case IncognitaDividendo:
            aggiungi(" . : ");
            aggiungi(divisore);
            aggiungi(" = ");
            aggiungi(quoto);
            break;
        default:
            aggiungi(dividendo);
            aggiungi(" :  . = ");
            aggiungi(quoto);
        }
    }

    // What the teachers' line adds to the pupils' line: the missing term in parentheses.
    void risposta(std::int16_t codice, std::string_view dividendo, std::string_view divisore,
                  std::string_view quoto)
    {
        switch (codice) {
        case IncognitaQuoto:
            aggiungi("(");
            aggiungi(quoto);
            break;
        case IncognitaDividendo:
            aggiungi("  (");
            aggiungi(dividendo);
            break;
        default:
            aggiungi("  (");
            aggiungi(divisore);
        }
        aggiungi(")");
    }

    std::string_view vista() const { return {m_caratteri.data(), m_lunghezza}; }

private:
    void posto(std::size_t caratteri) const
    {
        if (caratteri > m_caratteri.size() - m_lunghezza)
            throw std::length_error("un testo di più di " + std::to_string(m_caratteri.size()) +
                                    " caratteri");
    }

    // Left unset: only the characters written are ever read.
    std::array<char, 64> m_caratteri;
    std::size_t m_lunghezza = 0;
};

} // namespace

std::string TestoNumero(int numero)
{
    Testo testo;
    testo.numero(numero);
    return std::string(testo.vista());
}

std::string RigaAlunniPer(std::int16_t codice, std::string_view dividendo, std::string_view divisore,
                          std::string_view quoto)
{
    Testo riga;
    riga.alunni(codice, dividendo, divisore, quoto);
    return std::string(riga.vista());
}

std::string RigaDocentiPer(std::int16_t codice, std::string_view rigaAlunni, std::string_view dividendo,
                           std::string_view divisore, std::string_view quoto)
{
    Testo riga;
    riga.aggiungi(rigaAlunni);
    riga.risposta(codice, dividendo, divisore, quoto);
    return std::string(riga.vista());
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

            Testo dividendo;
            dividendo.numero(prodotto);
            Testo divisoreTesto;
            divisoreTesto.numero(divisore);
            Testo quotoTesto;
            quotoTesto.numero(quoto);
            scheda.Dividendo(esercizio, elemento) = dividendo.vista();
            scheda.Divisore(esercizio, elemento) = divisoreTesto.vista();
            scheda.Quoto(esercizio, elemento) = quotoTesto.vista();

            const auto codice = static_cast<std::int16_t>(
                imp.TipoMinimo + parteIntera((imp.TipoLimite - imp.TipoMinimo) * casuale.next()));
            // The teachers' line is the pupils' line with the answer after it: one buffer makes both.
            Testo riga;
            riga.alunni(codice, dividendo.vista(), divisoreTesto.vista(), quotoTesto.vista());
            scheda.RigaAlunni(esercizio, elemento) = riga.vista();
            riga.risposta(codice, dividendo.vista(), divisoreTesto.vista(), quotoTesto.vista());
            scheda.RigaDocenti(esercizio, elemento) = riga.vista();
        }
    }
}
