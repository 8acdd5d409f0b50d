/*
 * Checks that GeneraOperazioni fills a Scheda with 120 division items, in 12 exercises of 10. For
 * each item it draws a quotient and a divisor, starts again while their product is refused, and
 * then draws the code of the term to be left out. From these come the three number texts, the
 * pupils' line and the teachers' line, which adds the answer in brackets. ScriptedItems feeds
 * chosen draws and counts them, so a test can pin both the text and the number of draws spent.
 * StdRandomSource runs whole sheets, seeded from a FixedClock that the test moves on by hand.
 */
#include "worksheet/GeneraOperazioni.h"

#include "runtime/core/StdRandomSource.h"
#include "tests/support/FakeServices.h"
#include "tests/support/ScriptedItems.h"
#include "worksheet/Dimensioni.h"
#include "worksheet/Incognita.h"
#include "worksheet/Preset.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The settings hold sixteen-bit numbers, so the values passed here must fit in that range: the
// casts would change a larger one without a word. TipoLimite is exclusive: 1 and 2 leave code 1
// alone, 1 and 4 leave codes 1 to 3.
Impostazioni impostazioni(int minimo, int massimo, int tipoMinimo, int tipoLimite)
{
    Impostazioni imp;
    imp.NumeroMinimo = static_cast<std::int16_t>(minimo);
    imp.NumeroMassimo = static_cast<std::int16_t>(massimo);
    imp.TipoMinimo = static_cast<std::int16_t>(tipoMinimo);
    imp.TipoLimite = static_cast<std::int16_t>(tipoLimite);
    return imp;
}

Impostazioni impostazioni(const PresetIntervallo& intervallo, const TipoEsercizio& tipo)
{
    return impostazioni(intervallo.NumeroMinimo, intervallo.NumeroMassimo, tipo.TipoMinimo, tipo.TipoLimite);
}

// Works on its own copy of the text, so the table of examples stays as written. Dots are left
// alone, because in a line they mark the missing term.
std::string senzaPunti(std::string testo)
{
    std::replace(testo.begin(), testo.end(), '*', ' ');
    return testo;
}

TEST(GeneraOperazioni, SeedsOnceFromTheClockThenDrawsQuotientDivisorAndCode)
{
    // The first attempt, 0 x 10, is refused, the second accepted; every later item is 4 : 2.
    const Impostazioni imp = impostazioni(1, 30, 1, 2);
    // The scripted pairs name the quotient first, as the draws do: "8 : 2" becomes quotient 4,
    // then divisor 2. The last argument is the item the source goes on giving once the list is
    // used up.
    ScriptedItems casuale(imp, {scartata(0, 10), voce("8 : 2")}, voce("4 : 2"));
    FixedClock orologio(45296.789012);
    Scheda scheda;

    GeneraOperazioni(imp, scheda, casuale, orologio);

    // A single seed, equal to the clock's reading and taken when no draw had yet been made. A seed
    // after the first draw would leave that draw depending on what the source did before.
    ASSERT_EQ(casuale.semi, std::vector<double>{45296.789012});
    EXPECT_EQ(casuale.estrazioniAlSeme, std::vector<std::size_t>{0});
    // The refused pair costs 2 draws and no code, the accepted one 3, and the other 119 items 3
    // each: 362 in all. A code drawn before the product is checked would raise the count.
    EXPECT_EQ(casuale.estrazioni, 2u + 3u + 119u * 3u) << "two per attempt plus one code per item";
    EXPECT_EQ(scheda.Quoto(1, 1), " 4");
    EXPECT_EQ(scheda.Divisore(1, 1), " 2");
    EXPECT_EQ(scheda.Dividendo(1, 1), " 8");
    EXPECT_EQ(scheda.Dividendo(12, 10), " 4");
}

// One pair of factors tried against one range. The field accettato says whether the pair must
// become the first item or give way to the filler.
struct CasoLimite
{
    const char* nome;
    int minimo, massimo, quoto, divisore;
    bool accettato;
};

class ProductBounds : public ::testing::TestWithParam<CasoLimite>
{
};

TEST_P(ProductBounds, BoundsAreInclusive)
{
    const CasoLimite& caso = GetParam();
    // The filler 9 : 3 lies inside every range used below except 30-60 and 60-90, which use 36 : 6 and 64
    // : 8.
    const Voce riempitivo = caso.minimo >= 60   ? voce("64 : 8")
                            : caso.minimo >= 30 ? voce("36 : 6")
                                                : voce("9 : 3");
    const Impostazioni imp = impostazioni(caso.minimo, caso.massimo, 1, 2);
    // A refused pair must be scripted without a code. If it carried one, that third draw would be
    // read as the next attempt's quotient, and all the later draws would be out of step.
    const Voce provata =
        caso.accettato ? Voce{caso.quoto, caso.divisore} : scartata(caso.quoto, caso.divisore);
    ScriptedItems casuale(imp, {provata}, riempitivo);
    Scheda scheda;
    GeneraOperazioni(imp, scheda, casuale, FixedClock());

    // With 7 and 4 on the range 30 to 60, the product 28 is refused and the first item shows the
    // filler's 36. With 5 and 6 it shows 30 itself.
    const int atteso = caso.accettato ? caso.quoto * caso.divisore : riempitivo.quoto * riempitivo.divisore;
    EXPECT_EQ(scheda.Dividendo(1, 1), testoNumero(atteso));
    // A refusal adds its two draws to the three of the filler that takes its place, hence 5
    // against 3.
    EXPECT_EQ(casuale.estrazioni, (caso.accettato ? 3u : 5u) + 119u * 3u);
}

// The pairs fall on a bound or just beyond it: 30 and 60 are taken, 28 and 63 refused, 99 taken
// and 100 refused. A zero in either place gives the product 0, below the minimum of 1.
INSTANTIATE_TEST_SUITE_P(Cases, ProductBounds,
                         ::testing::Values(CasoLimite{"Minimum", 30, 60, 5, 6, true},
                                           CasoLimite{"Maximum", 30, 60, 6, 10, true},
                                           CasoLimite{"BelowTheMinimum", 30, 60, 7, 4, false},
                                           CasoLimite{"AboveTheMaximum", 30, 60, 7, 9, false},
                                           CasoLimite{"Ninety", 60, 90, 9, 10, true},
                                           CasoLimite{"NinetyOne", 60, 90, 7, 13, false},
                                           CasoLimite{"NinetyNine", 1, 99, 9, 11, true},
                                           CasoLimite{"Hundred", 1, 99, 10, 10, false},
                                           CasoLimite{"Zero", 1, 30, 0, 7, false},
                                           CasoLimite{"ZeroDivisor", 1, 30, 7, 0, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The two bounds of the code, the draw r and the term they must lead to. The bounds are half open,
// as in the settings.
struct CasoCodice
{
    int tipoMinimo, tipoLimite;
    double r;
    Incognita incognita;
};

class MissingTermCode : public ::testing::TestWithParam<CasoCodice>
{
};

// The code is tipoMinimo plus the whole part of (tipoLimite - tipoMinimo) times r. For bounds 2
// and 4, r = 0.49 gives 2 + 0, the dividend, and r = 0.5 gives 2 + 1, the divisor.
TEST_P(MissingTermCode, IsTheLowBoundPlusTheWholePartOfTheSpanTimesR)
{
    const CasoCodice& caso = GetParam();
    // 36 : 12 with its code drawn from r, then 4 : 2 with the first code the settings draw.
    const Impostazioni imp = impostazioni(1, 99, caso.tipoMinimo, caso.tipoLimite);
    // Passing std::nullopt leaves the code out of the scripted item, so the r that follows is read
    // as the item's third draw.
    ScriptedItems casuale(imp, {voce("36 : 12", std::nullopt), caso.r}, voce("4 : 2", std::nullopt));
    Scheda scheda;
    GeneraOperazioni(imp, scheda, casuale, FixedClock());

    const std::string alunni = scheda.RigaAlunni(1, 1);
    EXPECT_EQ(alunni, rigaAlunniPer(caso.incognita, "36", "12", " 3"));
    // The lines are also written out by hand, so that the helper rigaAlunniPer, which other tests
    // rely on, is itself held to fixed text. A missing quotient leaves five blanks after the
    // equals sign, while the other two terms leave a dot in a two-character field.
    const std::map<Incognita, std::string> righe{{IncognitaQuoto, "36 : 12 =     "},
                                                 {IncognitaDividendo, " . : 12 =  3"},
                                                 {IncognitaDivisore, "36 :  . =  3"}};
    EXPECT_EQ(alunni, righe.at(caso.incognita));
}

// For bounds 1 and 4 the span is 3, so the code changes at each third: 0.34 gives 1 + 1, as 3 x
// 0.34 is 1.02, and 0.67 gives 1 + 2. The draws of 0.999 show that the upper bound itself is not
// reached.
INSTANTIATE_TEST_SUITE_P(
    ThreeTypes, MissingTermCode,
    ::testing::Values(CasoCodice{1, 2, 0.0, IncognitaQuoto}, CasoCodice{1, 2, 0.999, IncognitaQuoto},
                      CasoCodice{2, 4, 0.0, IncognitaDividendo}, CasoCodice{2, 4, 0.49, IncognitaDividendo},
                      CasoCodice{2, 4, 0.5, IncognitaDivisore}, CasoCodice{2, 4, 0.999, IncognitaDivisore},
                      CasoCodice{1, 4, 0.0, IncognitaQuoto}, CasoCodice{1, 4, 0.34, IncognitaDividendo},
                      CasoCodice{1, 4, 0.67, IncognitaDivisore}, CasoCodice{1, 4, 0.999, IncognitaDivisore}));

// One item and the five texts it must produce. Blanks are written as '*', so these texts have to
// go through senzaPunti before any comparison.
struct EsempioRighe
{
    Incognita incognita;
    int quoto, divisore;
    const char *dividendo, *divisoreTesto, *quotoTesto, *alunni, *docenti;
};

class LineExamples : public ::testing::TestWithParam<EsempioRighe>
{
};

TEST_P(LineExamples, MatchTheWorkedExamples)
{
    const EsempioRighe& e = GetParam();
    // Bounds 1 and 4 let all three codes be drawn, so the same settings serve every example.
    const Impostazioni imp = impostazioni(1, 99, 1, 4);
    ScriptedItems casuale(imp, {Voce{e.quoto, e.divisore, e.incognita}}, voce("4 : 2"));
    Scheda scheda;
    GeneraOperazioni(imp, scheda, casuale, FixedClock());

    EXPECT_EQ(scheda.Dividendo(1, 1), senzaPunti(e.dividendo));
    EXPECT_EQ(scheda.Divisore(1, 1), senzaPunti(e.divisoreTesto));
    EXPECT_EQ(scheda.Quoto(1, 1), senzaPunti(e.quotoTesto));
    EXPECT_EQ(scheda.RigaAlunni(1, 1), senzaPunti(e.alunni));
    EXPECT_EQ(scheda.RigaDocenti(1, 1), senzaPunti(e.docenti));
}

// '*' stands for a blank, so the columns can be counted.
INSTANTIATE_TEST_SUITE_P(ThreeCodes, LineExamples,
                         ::testing::Values(EsempioRighe{IncognitaQuoto, 4, 2, "*8", "*2", "*4",
                                                        "*8*:**2*=*****", "*8*:**2*=*****(*4)"},
                                           EsempioRighe{IncognitaDividendo, 7, 6, "42", "*6", "*7",
                                                        "*.*:**6*=**7", "*.*:**6*=**7**(42)"},
                                           EsempioRighe{IncognitaDivisore, 3, 12, "36", "12", "*3",
                                                        "36*:**.*=**3", "36*:**.*=**3**(12)"}));

// A number wider than two characters, which only settings beyond the presets or a faulty source give, is
// written whole, never cut.
TEST(Lines, WiderNumbersAreWrittenWhole)
{
    EXPECT_EQ(testoNumero(std::numeric_limits<int>::min()), " -2147483648");
    EXPECT_EQ(testoNumero(361), "361");

    // The largest product a sheet can draw, on a range wider than the presets'.
    const Impostazioni largo = impostazioni(1, 361, 1, 2);
    ScriptedItems casuale(largo, {}, voce("361 : 19"));
    Scheda scheda;
    GeneraOperazioni(largo, scheda, casuale, FixedClock());
    // The filler is given with no script before it, so all 120 items are 361 : 19, and reading the
    // last one shows that the sheet was completed.
    EXPECT_EQ(scheda.Dividendo(12, 10), "361");
    EXPECT_EQ(scheda.RigaDocenti(12, 10), "361 : 19 =     (19)");

    // A source that broke its [0, 1) with 1.0 would give factors of 20 and code 2: written out all the same.
    ScriptedItems fuoriScala(impostazioni(1, 400, 1, 2),
                             std::vector<ScriptedItems::Passo>(3 * CelleDelFoglio, 1.0));
    // Each factor is the whole part of 20 times the draw, so 1.0 gives 20 x 20 = 400, which this
    // range accepts at the first attempt. That is why three draws per cell are exactly enough for
    // the script.
    GeneraOperazioni(impostazioni(1, 400, 1, 2), scheda, fuoriScala, FixedClock());
    EXPECT_EQ(scheda.RigaDocenti(1, 1), " . : 20 = 20  (400)");
}

// A number becomes a term only when it is one of the three codes, whatever its width.
TEST(Incognita, OnlyTheThreeCodesNameATerm)
{
    EXPECT_EQ(incognitaDelCodice(1), IncognitaQuoto);
    EXPECT_EQ(incognitaDelCodice(2), IncognitaDividendo);
    EXPECT_EQ(incognitaDelCodice(3), IncognitaDivisore);
    // 65537 is 1 in sixteen bits.
    for (const int codice : {0, 4, -1, 65537, std::numeric_limits<int>::min()})
        EXPECT_THROW(incognitaDelCodice(codice), CodiceNonValido) << codice;
}

// A source beyond [0, 1) can draw a code that names no term: the sheet stops at that item, which stays
// unwritten, with an error that names the code.
TEST(GeneraOperazioni, ADrawnCodeThatNamesNoTermIsRefused)
{
    // The bounds, the draw and the code that the error must name. For bounds 2 and 4, r = 1.0
    // gives 2 + 2 = 4. For bounds 1 and 2, r = -0.5 gives 0, because the whole part is rounded
    // down: cutting towards zero would give the valid code 1.
    struct Caso
    {
        int tipoMinimo, tipoLimite;
        double r;
        const char* codice;
    };
    for (const Caso& caso : {Caso{2, 4, 1.0, "4"}, Caso{1, 2, -0.5, "0"}}) {
        const Impostazioni imp = impostazioni(1, 99, caso.tipoMinimo, caso.tipoLimite);
        ScriptedItems casuale(imp, {voce("36 : 12", std::nullopt), caso.r});
        Scheda scheda;
        // The error is caught by hand because its message has to be read: it must end with a
        // colon, a blank and the refused code.
        try {
            GeneraOperazioni(imp, scheda, casuale, FixedClock());
            ADD_FAILURE() << "no error for code " << caso.codice;
        } catch (const CodiceNonValido& errore) {
            EXPECT_TRUE(std::string(errore.what()).ends_with(std::string(": ") + caso.codice))
                << errore.what();
        }
        EXPECT_EQ(scheda.RigaDocenti(1, 1), "");
    }
}

// Reads a dividend, divisor or quotient back from its two-character text.
int numeroDa(const std::string& testo)
{
    // In the preset ranges each number takes exactly two characters, a single digit having a blank
    // in front. The text " 0" is rejected, since no accepted item has a zero term. std::stoi skips
    // the leading blank.
    EXPECT_EQ(testo.size(), 2u) << "'" << testo << "'";
    EXPECT_TRUE(testo[0] != ' ' || testo[1] != '0') << "'" << testo << "'";
    return std::stoi(testo);
}

// The preset's index, the smallest factor an item of that range can have, and the numbers of the
// range that no pair of factors gives.
struct CasoIntervallo
{
    std::size_t preset;
    int fattoreMinimo;
    std::vector<int> maiPresenti;
};

class ManySheets : public ::testing::TestWithParam<CasoIntervallo>
{
};

// Each type gets 150 sheets, that is 18000 items, checked one by one. The sets gather what turned
// up over all of them, for the checks that make sense only on the whole.
TEST_P(ManySheets, StayInsideTheirRangeAndTheirType)
{
    const CasoIntervallo& caso = GetParam();
    const PresetIntervallo& intervallo = PresetIntervalli[caso.preset];
    StdRandomSource casuale;
    FixedClock orologio(30000.0);

    for (const TipoEsercizio& tipo : TipiEsercizio) {
        std::set<int> dividendi;
        std::set<Incognita> incognite;
        for (int foglio = 0; foglio < 150; ++foglio) {
            // GeneraOperazioni seeds the source again at each call, so with the clock standing
            // still all 150 sheets would be the same. The first reading is fixed, so a run can be
            // repeated.
            orologio.adesso += std::chrono::microseconds(1);
            Scheda scheda;
            GeneraOperazioni(impostazioni(intervallo, tipo), scheda, casuale, orologio);
            for (int e = 1; e <= 12; ++e) {
                for (int j = 1; j <= 10; ++j) {
                    const int dividendo = numeroDa(scheda.Dividendo(e, j));
                    const int divisore = numeroDa(scheda.Divisore(e, j));
                    const int quoto = numeroDa(scheda.Quoto(e, j));
                    ASSERT_EQ(dividendo, divisore * quoto);
                    ASSERT_GE(dividendo, intervallo.NumeroMinimo);
                    ASSERT_LE(dividendo, intervallo.NumeroMassimo);
                    ASSERT_GE(std::min(divisore, quoto), caso.fattoreMinimo);
                    ASSERT_LE(std::max(divisore, quoto), 19);
                    dividendi.insert(dividendo);

                    const std::string& alunni = scheda.RigaAlunni(e, j);
                    const std::string& docenti = scheda.RigaDocenti(e, j);
                    // The teachers' line is 18 characters whichever term is missing: 14 plus the
                    // four of "( 4)", or 12 plus two blanks and the same four. The brackets thus
                    // stand in one column.
                    ASSERT_EQ(docenti.size(), 18u) << docenti;
                    ASSERT_EQ(docenti.substr(0, alunni.size()), alunni);
                    // The missing term is read back from the line's shape: 14 characters mean the
                    // quotient. Otherwise a dot in the second place, as in " . : 12 =  3", means
                    // the dividend, and what remains is the divisor.
                    const Incognita incognita = alunni.size() == 14 ? IncognitaQuoto
                                                : alunni[1] == '.'  ? IncognitaDividendo
                                                                    : IncognitaDivisore;
                    ASSERT_EQ(alunni.size(), incognita == IncognitaQuoto ? 14u : 12u) << alunni;
                    // Each line is the one of its own item's numbers, whatever table it is taken from.
                    ASSERT_EQ(alunni, rigaAlunniPer(incognita, scheda.Dividendo(e, j), scheda.Divisore(e, j),
                                                    scheda.Quoto(e, j)));
                    const std::string& risposta = incognita == IncognitaQuoto       ? scheda.Quoto(e, j)
                                                  : incognita == IncognitaDividendo ? scheda.Dividendo(e, j)
                                                                                    : scheda.Divisore(e, j);
                    ASSERT_TRUE(docenti.ends_with(risposta + ")")) << docenti;
                    incognite.insert(incognita);
                }
            }
        }
        for (int escluso : caso.maiPresenti)
            EXPECT_FALSE(dividendi.count(escluso)) << escluso << " can never be a product of two factors";
        // Both ends of the range must turn up at least once, which shows that the bounds are
        // inclusive with a real source too.
        EXPECT_TRUE(dividendi.count(intervallo.NumeroMinimo)) << intervallo.NumeroMinimo;
        EXPECT_TRUE(dividendi.count(intervallo.NumeroMassimo)) << intervallo.NumeroMassimo;
        // The codes seen must equal those from TipoMinimo up to, but not including, TipoLimite: a
        // code never drawn fails the test as much as one too many.
        std::set<Incognita> attese;
        for (int c = tipo.TipoMinimo; c < tipo.TipoLimite; ++c)
            attese.insert(static_cast<Incognita>(c));
        EXPECT_EQ(incognite, attese) << tipo.testoLista;
    }
}

// Factors stop at 19, so a prime above 19 and its multiples cannot be products: 23 and 29 here,
// and further on 46 = 2 x 23 or 87 = 3 x 29. A change to the largest factor means working out
// these lists again.
const std::vector<int> maiSotto30{23, 29};
const std::vector<int> maiTra30e60{31, 37, 41, 43, 46, 47, 53, 58, 59};
const std::vector<int> maiTra60e90{61, 62, 67, 69, 71, 73, 74, 79, 82, 83, 86, 87, 89};

// The range up to 99 takes in the other three, so their lists are joined to the four numbers above
// 90, such as 92 = 4 x 23.
std::vector<int> maiSotto99()
{
    std::vector<int> tutti{92, 93, 94, 97};
    for (const auto* gruppo : {&maiSotto30, &maiTra30e60, &maiTra60e90})
        tutti.insert(tutti.end(), gruppo->begin(), gruppo->end());
    return tutti;
}

// The smallest factor follows from the largest, 19: a product of at least 30 needs 30 / 19,
// rounded up to 2, and one of at least 60 needs 60 / 19, rounded up to 4.
INSTANTIATE_TEST_SUITE_P(FourRanges, ManySheets,
                         ::testing::Values(CasoIntervallo{0, 1, maiSotto30},
                                           CasoIntervallo{1, 2, maiTra30e60},
                                           CasoIntervallo{2, 4, maiTra60e90},
                                           CasoIntervallo{3, 1, maiSotto99()}));

TEST(GeneraOperazioni, ClockReadingsAMicrosecondApartGiveDifferentSheets)
{
    StdRandomSource casuale;
    Scheda primo, secondo, ripetuto;
    const Impostazioni imp = impostazioni(PresetIntervalli[3], TipiEsercizio[2]);
    // The reading must reach the source in double precision. A float near 50000 moves in steps of
    // about 0.004, so these two readings would become one seed and give the same sheet.
    GeneraOperazioni(imp, primo, casuale, FixedClock(50000.000001));
    GeneraOperazioni(imp, secondo, casuale, FixedClock(50000.000002));
    // The first reading comes back after another sheet was drawn from the same source. Equal lines
    // show that the seed resets the source entirely, with nothing carried over from earlier draws.
    GeneraOperazioni(imp, ripetuto, casuale, FixedClock(50000.000001));
    EXPECT_NE(primo.RigaDocenti, secondo.RigaDocenti);
    EXPECT_EQ(primo.RigaDocenti, ripetuto.RigaDocenti);
}

void riempi(Scheda& scheda, const std::string& testo)
{
    // Covers the six text tables from index 0, so that a write outside the generated cells shows
    // up as a lost marker.
    for (TabellaTesti* tabella : {&scheda.Dividendo, &scheda.Divisore, &scheda.Quoto, &scheda.RigaAlunni,
                                  &scheda.RigaDocenti, &scheda.RigaMostrata})
        for (int e = 0; e <= 30; ++e)
            for (int j = 0; j <= 10; ++j)
                (*tabella)(e, j) = testo;
}

TEST(GeneraOperazioni, WritesOnlyTheTwelveByTenItemsAndReplacesThemAll)
{
    Scheda scheda;
    riempi(scheda, "vecchio");
    scheda.NumeroEsercizi = 4;
    scheda.OperazioniPerEsercizio = 5;
    scheda.TipoStampa = 2;
    const Impostazioni imp = impostazioni(1, 30, 1, 2);

    ScriptedItems dueXDue(imp, {}, voce("4 : 2"));
    GeneraOperazioni(imp, scheda, dueXDue, FixedClock());
    // The copy keeps the first run's result, since the second run writes over the same cells.
    const Scheda dopoIlPrimo = scheda;
    ScriptedItems treXTre(imp, {}, voce("9 : 3"));
    GeneraOperazioni(imp, scheda, treXTre, FixedClock());

    EXPECT_EQ(scheda.NumeroEsercizi, 4);
    EXPECT_EQ(scheda.OperazioniPerEsercizio, 5);
    EXPECT_EQ(scheda.TipoStampa, 2);
    for (int e = 0; e <= 30; ++e) {
        for (int j = 0; j <= 10; ++j) {
            EXPECT_EQ(scheda.RigaMostrata(e, j), "vecchio");
            // Row 0, column 0 and rows 13 to 30 lie outside the generated block: of the 341 cells
            // of a table, 120 change and 221 must keep the old text.
            const bool generato = e >= 1 && e <= 12 && j >= 1;
            if (!generato) {
                for (const TabellaTesti* t : {&scheda.Dividendo, &scheda.Divisore, &scheda.Quoto,
                                              &scheda.RigaAlunni, &scheda.RigaDocenti})
                    EXPECT_EQ((*t)(e, j), "vecchio") << e << ", " << j;
                continue;
            }
            EXPECT_EQ(dopoIlPrimo.Dividendo(e, j), " 4");
            EXPECT_EQ(scheda.Dividendo(e, j), " 9");
            EXPECT_EQ(scheda.Divisore(e, j), " 3");
            EXPECT_EQ(scheda.Quoto(e, j), " 3");
            EXPECT_EQ(scheda.RigaAlunni(e, j), " 9 :  3 =     ");
            EXPECT_EQ(scheda.RigaDocenti(e, j), " 9 :  3 =     ( 3)");
        }
    }
}

struct CasoNonValido
{
    const char* nome;
    int minimo, massimo, tipoMinimo, tipoLimite;
};

class RefusedSettings : public ::testing::TestWithParam<CasoNonValido>
{
};

TEST_P(RefusedSettings, BeforeAnyDrawOrWrite)
{
    const CasoNonValido& caso = GetParam();
    Scheda scheda;
    riempi(scheda, "vecchio");
    const Scheda prima = scheda;
    const Impostazioni imp = impostazioni(caso.minimo, caso.massimo, caso.tipoMinimo, caso.tipoLimite);
    // The script is empty and has no filler, so a single draw would already fail the test.
    ScriptedItems casuale(imp, {});

    EXPECT_THROW(GeneraOperazioni(imp, scheda, casuale, FixedClock()), ImpostazioniNonValide);
    // Neither a draw nor a seed: the settings are judged before the source is touched, and a
    // refusal leaves the earlier sheet as it was.
    EXPECT_EQ(casuale.estrazioni, 0u);
    EXPECT_TRUE(casuale.semi.empty());
    EXPECT_EQ(scheda.RigaDocenti, prima.RigaDocenti);
    EXPECT_EQ(scheda.Dividendo, prima.Dividendo);
}

// The largest product is 19 x 19 = 361, so a minimum of 362 can never be met, and 23 alone is a
// prime above 19. The limit is exclusive, so CodeFour needs a limit of 5 to let code 4 in.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSettings,
    ::testing::Values(CasoNonValido{"MinimumAboveMaximum", 60, 30, 1, 2},
                      CasoNonValido{"Above361", 362, 400, 1, 2}, CasoNonValido{"NoProduct", 23, 23, 1, 2},
                      CasoNonValido{"AllZero", 0, 0, 0, 0}, CasoNonValido{"CodeZero", 1, 30, 0, 1},
                      CasoNonValido{"CodeFour", 1, 30, 1, 5}, CasoNonValido{"ReversedBounds", 1, 30, 1, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(GeneraOperazioni, AcceptsTheLargestProductAlone)
{
    // Equal type bounds are accepted and give that one code: the span is 0, so any r leads to 3 +
    // 0. A limit below the minimum is refused instead.
    const Impostazioni imp = impostazioni(361, 361, 3, 3);
    ScriptedItems casuale(imp, {}, voce("361 : 19", IncognitaDivisore));
    Scheda scheda;
    GeneraOperazioni(imp, scheda, casuale, FixedClock());
    EXPECT_EQ(scheda.Dividendo(12, 10), "361");
}

// A faulty source: the first draws of a script, then the same value for ever.
class PoiSempre : public IRandomSource
{
public:
    // The script is held by reference and must outlive this object. The count quanti is in single
    // draws, not in items.
    PoiSempre(ScriptedItems& primi, std::size_t quanti, double poi)
        : m_primi(primi), m_quanti(quanti), m_poi(poi)
    {
    }
    void seed(double seme) override { m_primi.seed(seme); }
    // The counter moves on at every draw, whether it comes from the script or is the fixed value,
    // so it gives the total asked for.
    double next() override { return estrazioni++ < m_quanti ? m_primi.next() : m_poi; }
    std::size_t estrazioni = 0;

private:
    ScriptedItems& m_primi;
    std::size_t m_quanti;
    double m_poi;
};

// 0.999 draws 19 x 19 = 361 for ever, outside 1 to 99: the draw gives up at the bound, naming the item,
// which stays unwritten, while the one before it stands.
TEST(GeneraOperazioni, ASourceThatNeverGivesAnAcceptablePairStopsAtTheBound)
{
    const Impostazioni imp = impostazioni(1, 99, 1, 2);
    ScriptedItems primo(imp, {voce("4 : 2")});
    // Three draws make up the first item, 4 : 2 with its code, so the fixed value begins exactly
    // at the second item's quotient.
    PoiSempre casuale(primo, 3, 0.999);
    Scheda scheda;
    try {
        GeneraOperazioni(imp, scheda, casuale, FixedClock());
        ADD_FAILURE() << "no error from a source that never gives an acceptable pair";
    } catch (const TentativiEsauriti& errore) {
        EXPECT_EQ(
            std::string(errore.what()),
            "nessuna coppia di fattori accettabile in 100000 estrazioni per l'operazione 2 dell'esercizio 1");
    }
    // The second item spends two draws on each of its 100000 attempts and none on a code, as no
    // pair is accepted: 200003 draws with the first item's three.
    EXPECT_EQ(casuale.estrazioni, 3u + 2u * TentativiPerOperazione);
    EXPECT_EQ(scheda.RigaDocenti(1, 1), " 4 :  2 =     ( 2)");
    EXPECT_EQ(scheda.RigaDocenti(1, 2), "");
}

// The settings a sound source finds hardest accept one pair of the 400: sheet after sheet, it never comes
// near the bound.
TEST(GeneraOperazioni, TheRealSourceFillsTheNarrowestSettingsWithinTheBound)
{
    StdRandomSource casuale;
    FixedClock orologio(40000.0);
    // The product 1 comes from 1 x 1 alone and 361 from 19 x 19 alone, so an item takes about 400
    // attempts on average against a bound of 100000.
    for (const int prodotto : {1, 361}) {
        for (int foglio = 0; foglio < 50; ++foglio) {
            orologio.adesso += std::chrono::microseconds(1);
            Scheda scheda;
            ASSERT_NO_THROW(
                GeneraOperazioni(impostazioni(prodotto, prodotto, 1, 2), scheda, casuale, orologio))
                << prodotto << ", sheet " << foglio;
            ASSERT_EQ(scheda.Dividendo(12, 10), testoNumero(prodotto));
        }
    }
}

// A script that falls short fails its test and stops the draw, instead of repeating its last value.
TEST(ScriptedItems, RunningOutFailsTheTestAndStopsTheDraw)
{
    const Impostazioni imp = impostazioni(1, 30, 1, 2);
    // The item gives three draws and 0.5 the fourth, which becomes the second item's quotient. The
    // script ends when that item asks for its divisor.
    ScriptedItems casuale(imp, {voce("4 : 2"), 0.5});
    Scheda scheda;
    // The script both records a test failure and throws. The inner macro catches the exception,
    // while the outer one takes in the recorded failure and requires its text, so that this test
    // passes.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW(GeneraOperazioni(imp, scheda, casuale, FixedClock()), ScriptEsaurito),
        "the script ran out after its 4 draws");
    // Four draws given, the fifth refused.
    EXPECT_EQ(casuale.estrazioni, 5u);
    EXPECT_EQ(scheda.Dividendo(1, 1), " 4");
    EXPECT_EQ(scheda.Dividendo(1, 2), "");
}

} // namespace
