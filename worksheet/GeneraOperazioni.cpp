#include "GeneraOperazioni.h"

#include "Dimensioni.h"
#include "Fattori.h"
#include "Incognita.h"
#include "runtime/core/IClock.h"
#include "runtime/core/IRandomSource.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

int parteIntera(double valore)
{
    // floor: a truncation for the values a sound source gives, so that the test that accepts an item waits
    // on one conversion; only a value below zero takes the step down, on a branch that is never taken.
    const int troncato = static_cast<int>(valore);
    if (valore < 0) [[unlikely]]
        return troncato - static_cast<int>(static_cast<double>(troncato) > valore);
    return troncato;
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
        throw ImpostazioniNonValide(
            "nessun prodotto di due fattori da 1 a " + std::to_string(FattoreMassimo) + " sta tra " +
            std::to_string(imp.NumeroMinimo) + " e " + std::to_string(imp.NumeroMassimo));
    // The code is TipoMinimo plus the whole part of (TipoLimite - TipoMinimo) * r, for r in [0, 1).
    const int ampiezza = imp.TipoLimite - imp.TipoMinimo;
    const int primo = ampiezza >= 0 ? imp.TipoMinimo : imp.TipoMinimo + ampiezza;
    const int ultimo = ampiezza > 0 ? imp.TipoMinimo + ampiezza - 1 : imp.TipoMinimo;
    if (!codiceValido(primo) || !codiceValido(ultimo))
        throw ImpostazioniNonValide("i limiti " + std::to_string(imp.TipoMinimo) + " e " +
                                    std::to_string(imp.TipoLimite) + " danno codici fuori da 1 a 3");
}

// A piece of a line in a block of fixed size, so that copying it is one move of that size whatever its
// length.
struct Pezzo
{
    std::array<char, 16> caratteri{};
    std::size_t lunghezza = 0;

    std::string_view vista() const { return {caratteri.data(), lunghezza}; }
};

constexpr Pezzo pezzo(std::string_view testo)
{
    Pezzo risultato;
    if (testo.size() > risultato.caratteri.size())
        throw std::length_error("un pezzo di riga di più di 16 caratteri");
    testo.copy(risultato.caratteri.data(), testo.size());
    risultato.lunghezza = testo.size();
    return risultato;
}

// A whole number two characters wide: one blank ahead of a number below 10.
Pezzo pezzoNumero(int valore)
{
    Pezzo risultato;
    char* inizio = risultato.caratteri.data();
    if (valore < 10)
        *inizio++ = ' ';
    const char* fine =
        std::to_chars(inizio, risultato.caratteri.data() + risultato.caratteri.size(), valore).ptr;
    risultato.lunghezza = static_cast<std::size_t>(fine - risultato.caratteri.data());
    return risultato;
}

// The texts of every product and factor a sheet can draw, up to FattoreMassimo squared, written once.
using NumeriDelFoglio = std::array<Pezzo, FattoreMassimo * FattoreMassimo + 1>;

const NumeriDelFoglio& numeriDelFoglio()
{
    static const auto numeri = [] {
        NumeriDelFoglio tabella;
        for (std::size_t valore = 0; valore < tabella.size(); ++valore)
            tabella[valore] = pezzoNumero(static_cast<int>(valore));
        return tabella;
    }();
    return numeri;
}

// A line built in place from its pieces, for the table of every line below and for a faulty source's values.
class Riga
{
public:
    void aggiungi(const Pezzo& parte)
    {
        posto(parte.caratteri.size());
        std::memcpy(m_caratteri.data() + m_lunghezza, parte.caratteri.data(), parte.caratteri.size());
        m_lunghezza += parte.lunghezza;
    }

    // The teachers' line, row by row as the design gives it; the pupils' line is the part before the answer.
    void righe(Incognita incognita, const Pezzo& dividendo, const Pezzo& divisore, const Pezzo& quoto)
    {
        static constexpr Pezzo DuePunti = pezzo(" : ");
        static constexpr Pezzo UgualeVuoto = pezzo(" =     ");
        static constexpr Pezzo PuntoDuePunti = pezzo(" . : ");
        static constexpr Pezzo Uguale = pezzo(" = ");
        static constexpr Pezzo DuePuntiPuntoUguale = pezzo(" :  . = ");
        static constexpr Pezzo Aperta = pezzo("(");
        static constexpr Pezzo SpaziAperta = pezzo("  (");
        static constexpr Pezzo Chiusa = pezzo(")");
        switch (incognita) {
        case IncognitaQuoto:
            aggiungi(dividendo);
            aggiungi(DuePunti);
            aggiungi(divisore);
            aggiungi(UgualeVuoto);
            m_alunni = m_lunghezza;
            aggiungi(Aperta);
            aggiungi(quoto);
            break;
        case IncognitaDividendo:
            aggiungi(PuntoDuePunti);
            aggiungi(divisore);
            aggiungi(Uguale);
            aggiungi(quoto);
            m_alunni = m_lunghezza;
            aggiungi(SpaziAperta);
            aggiungi(dividendo);
            break;
        case IncognitaDivisore:
            aggiungi(dividendo);
            aggiungi(DuePuntiPuntoUguale);
            aggiungi(quoto);
            m_alunni = m_lunghezza;
            aggiungi(SpaziAperta);
            aggiungi(divisore);
            break;
        }
        aggiungi(Chiusa);
    }

    std::string_view alunni() const { return {m_caratteri.data(), m_alunni}; }
    std::string_view docenti() const { return {m_caratteri.data(), m_lunghezza}; }

private:
    void posto(std::size_t caratteri) const
    {
        if (caratteri > m_caratteri.size() - m_lunghezza)
            throw std::length_error("una riga di più di " + std::to_string(m_caratteri.size()) +
                                    " caratteri");
    }

    // Left unset: only the characters written are ever read.
    std::array<char, 80> m_caratteri;
    std::size_t m_lunghezza = 0;
    std::size_t m_alunni = 0;
};

// A line of the table below with the length of its pupils' part.
struct RigaFatta
{
    std::array<char, 24> caratteri{};
    std::uint8_t lunghezza = 0;
    std::uint8_t alunni = 0;

    std::string_view docenti() const { return {caratteri.data(), lunghezza}; }
    std::string_view alunniVista() const { return {caratteri.data(), alunni}; }
};

constexpr std::size_t Fattori = ScalaEstrazione;

// The place of a term's lines in the table below: the codes run from 1.
constexpr std::size_t postoDi(Incognita incognita)
{
    return static_cast<std::size_t>(incognita) - 1;
}

// Every line a sheet can draw, by term and by quotient and divisor from 0 to FattoreMassimo, made once: an
// item then costs a look-up and five copies, not the building of its line.
using RigheDelFoglio = std::array<std::array<RigaFatta, Fattori * Fattori>, postoDi(IncognitaDivisore) + 1>;

const RigheDelFoglio& righeDelFoglio()
{
    static const auto righe = [] {
        const auto& numeri = numeriDelFoglio();
        RigheDelFoglio tabella;
        for (const Incognita incognita : {IncognitaQuoto, IncognitaDividendo, IncognitaDivisore})
            for (std::size_t quoto = 0; quoto < Fattori; ++quoto)
                for (std::size_t divisore = 0; divisore < Fattori; ++divisore) {
                    Riga riga;
                    riga.righe(incognita, numeri[quoto * divisore], numeri[divisore], numeri[quoto]);
                    RigaFatta& fatta = tabella[postoDi(incognita)][quoto * Fattori + divisore];
                    if (riga.docenti().size() > fatta.caratteri.size())
                        throw std::length_error("una riga del foglio di più di 24 caratteri");
                    riga.docenti().copy(fatta.caratteri.data(), riga.docenti().size());
                    fatta.lunghezza = static_cast<std::uint8_t>(riga.docenti().size());
                    fatta.alunni = static_cast<std::uint8_t>(riga.alunni().size());
                }
        return tabella;
    }();
    return righe;
}

// The copy is two overlapping moves of a fixed size, chosen by the length: a given cell's texts all take
// the same choice, where a call to memmove for each of a sheet's 600 copies was a fifth of its time.
[[gnu::always_inline]] inline void scrivi(std::string& cella, std::string_view testo)
{
    const std::size_t n = testo.size();
    if (cella.size() != n)
        cella.resize(n);
    char* const a = cella.data();
    const char* const da = testo.data();
    const auto due = [&](auto blocco) {
        constexpr std::size_t passo = sizeof(blocco);
        std::memcpy(a, da, passo);
        std::memcpy(a + n - passo, da + n - passo, passo);
    };
    if (n > 32)
        testo.copy(a, n);
    else if (n >= 16)
        due(std::array<char, 16>{});
    else if (n >= 8)
        due(std::uint64_t{});
    else if (n >= 4)
        due(std::uint32_t{});
    else if (n >= 2)
        due(std::uint16_t{});
    else if (n == 1)
        a[0] = da[0];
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
    return std::string(pezzoNumero(numero).vista());
}

std::string rigaAlunniPer(Incognita incognita, std::string_view dividendo, std::string_view divisore,
                          std::string_view quoto)
{
    Riga riga;
    riga.righe(incognita, pezzo(dividendo), pezzo(divisore), pezzo(quoto));
    return std::string(riga.alunni());
}

void GeneraOperazioni(const Impostazioni& imp, Scheda& scheda, IRandomSource& random, const IClock& clock)
{
    verifica(imp);
    const auto& numeri = numeriDelFoglio();
    const auto& righe = righeDelFoglio();
    // One unsigned comparison for both bounds: the two that it replaces go either way about as often.
    const auto ampiezza = static_cast<unsigned>(imp.NumeroMassimo - imp.NumeroMinimo);
    random.seed(clock.secondsSinceMidnight());
    for (int esercizio = 1; esercizio <= EserciziPerFoglio; ++esercizio) {
        for (int elemento = 1; elemento <= OperazioniPerEsercizioMassime; ++elemento) {
            int quoto = 0;
            int divisore = 0;
            std::int16_t prodotto = 0;
            for (int tentativi = 1;; ++tentativi) {
                quoto = parteIntera(ScalaEstrazione * random.next());
                divisore = parteIntera(ScalaEstrazione * random.next());
                prodotto = static_cast<std::int16_t>(quoto * divisore);
                if (static_cast<unsigned>(prodotto - imp.NumeroMinimo) <= ampiezza)
                    break;
                if (tentativi == TentativiPerOperazione) [[unlikely]]
                    throw TentativiEsauriti(esercizio, elemento);
            }

            const Incognita incognita = incognitaDelCodice(
                imp.TipoMinimo + parteIntera((imp.TipoLimite - imp.TipoMinimo) * random.next()));
            const auto voce = [&](std::string_view dividendo, std::string_view divisoreTesto,
                                  std::string_view quotoTesto, std::string_view alunni,
                                  std::string_view docenti) {
                scrivi(scheda.Dividendo(esercizio, elemento), dividendo);
                scrivi(scheda.Divisore(esercizio, elemento), divisoreTesto);
                scrivi(scheda.Quoto(esercizio, elemento), quotoTesto);
                scrivi(scheda.RigaAlunni(esercizio, elemento), alunni);
                scrivi(scheda.RigaDocenti(esercizio, elemento), docenti);
            };
            if (static_cast<unsigned>(quoto) < Fattori && static_cast<unsigned>(divisore) < Fattori) {
                const RigaFatta& fatta = righe[postoDi(incognita)][static_cast<std::size_t>(quoto) * Fattori +
                                                                   static_cast<std::size_t>(divisore)];
                voce(numeri[static_cast<std::size_t>(prodotto)].vista(),
                     numeri[static_cast<std::size_t>(divisore)].vista(),
                     numeri[static_cast<std::size_t>(quoto)].vista(), fatta.alunniVista(), fatta.docenti());
            } else {
                // Only a source beyond [0, 1) gets here: the item's texts are written out one by one.
                const Pezzo dividendo = pezzoNumero(prodotto);
                const Pezzo divisoreTesto = pezzoNumero(divisore);
                const Pezzo quotoTesto = pezzoNumero(quoto);
                Riga riga;
                riga.righe(incognita, dividendo, divisoreTesto, quotoTesto);
                voce(dividendo.vista(), divisoreTesto.vista(), quotoTesto.vista(), riga.alunni(),
                     riga.docenti());
            }
        }
    }
}
