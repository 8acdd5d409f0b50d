/*
 * Checks what pressing the pupils' or the teachers' button does: the requests the printer gets,
 * the message boxes, the announcements and the fields the press sets. The fixture prepares a 4 x 5
 * worksheet with a distinct text in each cell, premi runs one print, and RecordingPrinter keeps
 * the requests as strings such as "x 1000". Tests compare that list with sequenzaDocenti4x5 or
 * pick the exercise lines and sizes out of it. Changing failAt, fonts or the counts before the
 * press brings about the failures, which must end in a message and not in an exception.
 */
#include "printing/StampaFoglio.h"

#include "tests/support/FakeServices.h"
#include "tests/support/FixedPrinterProvider.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/StampaDiProva.h"
#include "worksheet/Impostazioni.h"
#include "worksheet/Scheda.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string Piede = "Scheda per alunni stampata con Spartix.1";
// One text for several causes: a request that fails, a page that fails late, no printer to be had,
// and counts outside the table. A search that finds no font has its own message below.
const std::string ProblemaStampa = "Problema di stampa nella stampante utilizzata.";
const std::string FontMancante = "Devi installare il font Courier o il font Courier New";

// Makes each cell's text tell where it came from, so a line printed out of place shows up:
// cella(12, 10) is "riga 12.10".
std::string cella(int esercizio, int elemento)
{
    return "riga " + std::to_string(esercizio) + "." + std::to_string(elemento);
}

// The failure tests also call SetUp inside their loops, so it has to reset everything a print can
// change: settings, worksheet, printer, messages and announcements.
class StampaFoglioTest : public ::testing::Test, protected StampaDiProva
{
protected:
    void SetUp() override
    {
        impostazioni = {};
        impostazioni.TestoConsegna = "Calcola ed inserisci il quoto";
        impostazioni.TestoObiettivo = "Saper eseguire attività partitive con i numeri";
        impostazioni.TestoLivello = "Numeri da 1 a 30";
        scheda = {};
        mostra(4, 5);
        stampante = RecordingPrinter();
        messaggi = RecordingMessageBox();
        annunci = RecordingAnnouncer();
    }

    // What a view of N x M leaves behind: the counts and the lines shown.
    void mostra(int esercizi, int elementi)
    {
        scheda.NumeroEsercizi = static_cast<std::int16_t>(esercizi);
        scheda.OperazioniPerEsercizio = static_cast<std::int16_t>(elementi);
        // Exercises and items count from 1. Cells beyond the given counts keep what they held,
        // which CountsChangedAfterTheViewPrintEarlierOrEmptyCells depends on.
        for (int e = 1; e <= esercizi; ++e)
            for (int j = 1; j <= elementi; ++j)
                scheda.RigaMostrata(e, j) = cella(e, j);
    }

    // Hides the base's premi of two arguments, so that tests name just the button and the print
    // goes to the fixture's own printer.
    void premi(Pulsante pulsante) { StampaDiProva::premi(pulsante, stampante); }

    // The printed texts of the exercise lines, in the order printed.
    std::vector<std::string> righeStampate() const
    {
        // The first two prints are the name line and the instructions, so collecting starts at the
        // third. An empty cell still counts as a line, since "print " alone gives an empty text.
        // Call this only after a complete print: it takes the three closing lines off the end
        // without checking that they are there.
        std::vector<std::string> righe;
        int stampe = 0;
        for (const auto& richiesta : stampante.richieste)
            if (richiesta.rfind("print ", 0) == 0 && ++stampe > 2)
                righe.push_back(richiesta.substr(6));
        righe.resize(righe.size() - 3); // the three closing lines
        return righe;
    }

    std::vector<std::string> dimensioni() const
    {
        // A complete print gives four sizes: name line, instructions, exercise lines and closing
        // lines, so index 2 is the one that depends on the button and the lines.
        std::vector<std::string> risultato;
        std::copy_if(stampante.richieste.begin(), stampante.richieste.end(), std::back_inserter(risultato),
                     [](const std::string& r) { return r.rfind("size ", 0) == 0; });
        return risultato;
    }

    RecordingPrinter stampante;
};

// The teachers' sheet with N = 4 and M = 5, request by request, as a printer would receive it.
std::vector<std::string> sequenzaDocenti4x5()
{
    // The fixture's printer lists its match second, so two names are read before the font is set.
    // These 13 requests, 20 lines of three requests each and 11 closing requests make 84 in all, a
    // total that the failure tests build on.
    std::vector<std::string> attese = {
        "fontCount", "fontName 0", "fontName 1", "font Courier New",
        "x 1000",    "y 1000",     "size 14",    "print Cognome e nome:",
        "x 1000",    "y 1500",     "size 12",    "print Calcola ed inserisci il quoto",
        "size 10"};
    const char* colonne[] = {"1000", "3500", "6000", "8500"};
    const char* righe[] = {"2000", "2400", "2800", "3200", "3600"};
    // Exercise by exercise and not across the page: all five items of one column go out before x
    // moves to the next. Both x and y are sent again for each line, even where x stays the same.
    for (int e = 1; e <= 4; ++e) {
        for (int j = 1; j <= 5; ++j) {
            attese.push_back(std::string("x ") + colonne[e - 1]);
            attese.push_back(std::string("y ") + righe[j - 1]);
            attese.push_back("print " + cella(e, j));
        }
    }
    const std::vector<std::string> chiusura = {"size 8",
                                               "x 1000",
                                               "y 15100",
                                               "print Saper eseguire attività partitive con i numeri",
                                               "x 1000",
                                               "y 15300",
                                               "print Livello di difficoltà: Numeri da 1 a 30",
                                               "x 1000",
                                               "y 15500",
                                               "print " + Piede,
                                               "endDoc"};
    attese.insert(attese.end(), chiusura.begin(), chiusura.end());
    return attese;
}

TEST_F(StampaFoglioTest, TeachersSheetFourByFiveSendsTheWholeSequenceInOrder)
{
    premi(Pulsante::Docenti);

    EXPECT_EQ(stampante.richieste, sequenzaDocenti4x5());
    EXPECT_THAT(messaggi.testi, IsEmpty());
    // The press itself records which sheet was printed: 2 for the teachers' button, 1 for the
    // pupils'.
    EXPECT_EQ(scheda.TipoStampa, 2);
    EXPECT_EQ(impostazioni.TestoPiede, Piede);
    EXPECT_EQ(stampante.documentiChiusi, 1);
}

// A page that the printer finds failed after the end of its document gets the same message as a failure in
// the print; the print itself is as before, and a StampaFoglio that is gone leaves no handler behind.
TEST_F(StampaFoglioTest, PageThatFailsAfterTheEndOfItsDocumentShowsThePrintProblem)
{
    {
        // Built here, not the fixture's: its going away is what the test is about.
        FixedPrinterProvider fornitore(stampante);
        StampaFoglio stampa(scheda, impostazioni, fornitore, messaggi, annunci);
        stampa.CmdStampaDocentiClick();
        EXPECT_EQ(stampante.richieste, sequenzaDocenti4x5());
        EXPECT_THAT(messaggi.testi, IsEmpty());
        // An ASSERT and not an EXPECT, because the next step calls this handler.
        ASSERT_TRUE(stampante.fallimentoTardivo);

        // The reason given here does not reach the user: the message box shows just the general
        // print problem.
        stampante.fallimentoTardivo("la coda di stampa si è fermata");

        EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    }
    EXPECT_FALSE(stampante.fallimentoTardivo);
}

TEST_F(StampaFoglioTest, EveryPrintStartsAnewFromTheFontSearch)
{
    premi(Pulsante::Docenti);
    premi(Pulsante::Docenti);

    // Two presses must give the same 84 requests twice over. A font remembered from the first
    // print would leave the second without its fontCount and fontName requests.
    const auto una = sequenzaDocenti4x5();
    std::vector<std::string> due = una;
    due.insert(due.end(), una.begin(), una.end());
    EXPECT_EQ(stampante.richieste, due);
    EXPECT_EQ(stampante.documentiChiusi, 2);
}

TEST_F(StampaFoglioTest, TwelveByTenPlacesEveryBlockAndEndsWithItemTenOfExerciseTwelve)
{
    mostra(12, 10);
    premi(Pulsante::Alunni);

    const auto& r = stampante.richieste;
    // Returns the two requests just before the given text is printed, which are its x and its y.
    // It can search by text because mostra gives no two cells the same one.
    const auto posizione = [&](const std::string& testo) {
        const auto it = std::find(r.begin(), r.end(), "print " + testo);
        EXPECT_NE(it, r.end()) << testo;
        return std::vector<std::string>(it - 2, it);
    };
    struct Atteso
    {
        int esercizio, elemento;
        const char *x, *y;
    };
    // Four exercises stand side by side 2500 twips apart, each further group of four starts 4500
    // lower, and items are 400 apart. Exercise 7, item 10 is third in the second group: x is 1000
    // + 2 * 2500 = 6000 and y is 2000 + 4500 + 9 * 400 = 10100.
    const Atteso casi[] = {
        {1, 1, "x 1000", "y 2000"},    {1, 10, "x 1000", "y 5600"},  {2, 1, "x 3500", "y 2000"},
        {3, 4, "x 6000", "y 3200"},    {4, 10, "x 8500", "y 5600"},  {5, 1, "x 1000", "y 6500"},
        {6, 2, "x 3500", "y 6900"},    {7, 10, "x 6000", "y 10100"}, {8, 1, "x 8500", "y 6500"},
        {9, 1, "x 1000", "y 11000"},   {10, 5, "x 3500", "y 12600"}, {11, 10, "x 6000", "y 14600"},
        {12, 10, "x 8500", "y 14600"},
    };
    for (const auto& caso : casi)
        EXPECT_THAT(posizione(cella(caso.esercizio, caso.elemento)), ElementsAre(caso.x, caso.y))
            << "esercizio " << caso.esercizio << ", operazione " << caso.elemento;

    const auto righe = righeStampate();
    ASSERT_EQ(righe.size(), 120u);
    EXPECT_EQ(righe.front(), cella(1, 1));
    EXPECT_EQ(righe[10], cella(2, 1)); // exercise by exercise, each from its top line down
    // The closing part has 11 requests, from "size 8" to "endDoc", so the twelfth from the end has
    // to be the last exercise line.
    EXPECT_EQ(righe.back(), cella(12, 10));
    // straight after the last exercise line come the closing lines
    EXPECT_THAT(std::vector<std::string>(r.end() - 12, r.end() - 10),
                ElementsAre("print " + cella(12, 10), "size 8"));
}

TEST_F(StampaFoglioTest, EachButtonSetsItsSizeForTheExerciseLinesOnly)
{
    // The longest text here, such as "riga 4.5", has 8 characters and fits its column easily, so
    // the pupils' size stays at its full 12.
    premi(Pulsante::Alunni);
    EXPECT_THAT(dimensioni(), ElementsAre("size 14", "size 12", "size 12", "size 8"));
    EXPECT_EQ(scheda.TipoStampa, 1);
    EXPECT_EQ(impostazioni.TestoPiede, Piede);

    // Emptied so that dimensioni sees the second print alone.
    stampante.richieste.clear();
    premi(Pulsante::Docenti);
    EXPECT_THAT(dimensioni(), ElementsAre("size 14", "size 12", "size 10", "size 8"));
    EXPECT_EQ(scheda.TipoStampa, 2);
    EXPECT_EQ(impostazioni.TestoPiede, Piede);
}

// One case of the size rule: the button, the counts, one line of special length with its cell, and
// the size expected for the exercise lines.
struct LineeDaStampare
{
    const char* nome;
    Pulsante pulsante;
    int esercizi, elementi;
    // The longest line among them, at this exercise and item; every other line is a pupils' 14.
    int esercizioLunga, elementoLunga;
    std::string lunga;
    // With one character to spare, a line of n characters takes (n + 1) * 0.6 * 20 twips per
    // point. For 18 characters that is 228, and 2500 / 228 gives about 10.96 points; for the
    // pupils' 14 it is 180, which would allow 13.9, so 12 stands.
    double punti;
};

void PrintTo(const LineeDaStampare& caso, std::ostream* uscita)
{
    *uscita << caso.nome;
}

class LineSizeTest : public StampaFoglioTest, public ::testing::WithParamInterface<LineeDaStampare>
{
};

// The pupils' 12 points wherever the lines to print fit their 2500-twip columns at it with a character of
// Courier's 0.6 em to spare; else the largest size at which they do, never below the teachers' 10.
TEST_P(LineSizeTest, LinesToPrintFitTheirColumnWithACharacterToSpare)
{
    const auto& caso = GetParam();
    // Fills the whole 12 x 10 table whatever the case's counts are, so that a long line can also
    // lie outside the part that gets printed and must then have no effect on the size.
    for (int e = 1; e <= 12; ++e)
        for (int j = 1; j <= 10; ++j)
            scheda.RigaMostrata(e, j) = " 8 :  2 =     ";
    scheda.RigaMostrata(caso.esercizioLunga, caso.elementoLunga) = caso.lunga;
    scheda.NumeroEsercizi = static_cast<std::int16_t>(caso.esercizi);
    scheda.OperazioniPerEsercizio = static_cast<std::int16_t>(caso.elementi);

    premi(caso.pulsante);

    const auto taglie = dimensioni();
    ASSERT_EQ(taglie.size(), 4u);
    // The number starts after the five characters of "size ". It is compared with a tolerance
    // because a fitted size is a fraction that the request holds as text.
    EXPECT_NEAR(std::stod(taglie[2].substr(5)), caso.punti, 0.001);
    EXPECT_THAT(taglie, ElementsAre("size 14", "size 12", testing::_, "size 8")) << "nothing else changes";
}

// The 30 nines would need 2500 / 372, about 6.7 points, and so show the lower limit of 10. The
// cases with the teachers' button expect 10 for long and short lines alike.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineSizeTest,
    ::testing::Values(
        LineeDaStampare{"PupilsLines", Pulsante::Alunni, 12, 10, 1, 1, " . :  2 =  4", 12},
        // 19 characters of 0.6 em in 2500 twips.
        LineeDaStampare{"OneKeyLineAmongThem", Pulsante::Alunni, 12, 10, 11, 10, "12 :  3 =     ( 4)",
                        2500.0 / (19 * 0.6 * 20)},
        LineeDaStampare{"KeyLineOutsideTheCounts", Pulsante::Alunni, 4, 5, 12, 10, "12 :  3 =     ( 4)", 12},
        LineeDaStampare{"LineTooLongEvenForTen", Pulsante::Alunni, 12, 10, 1, 1, std::string(30, '9'), 10},
        LineeDaStampare{"KeyOnTheTeachersButton", Pulsante::Docenti, 12, 10, 1, 1, "12 :  3 =     ( 4)", 10},
        LineeDaStampare{"PupilsLinesOnTheTeachersButton", Pulsante::Docenti, 4, 5, 1, 1,
                        " 8 :  2 =     ", 10}),
    [](const auto& info) { return std::string(info.param.nome); });

struct RicercaFont
{
    const char* nome;
    std::vector<std::string> fonts;
    std::string scelto; // empty: no match, the font message
    // How many names are asked for before the search stops: up to and including the match, or the
    // whole list when nothing matches. In "CourierNewFirst" the match is second, so 2 are read and
    // the "Courier" after it is never reached.
    int nomiLetti;
};

void PrintTo(const RicercaFont& ricerca, std::ostream* uscita)
{
    *uscita << ricerca.nome;
}

class FontSearchTest : public StampaFoglioTest, public ::testing::WithParamInterface<RicercaFont>
{
};

TEST_P(FontSearchTest, TakesTheFirstExactNameOrShowsTheFontMessage)
{
    const auto& caso = GetParam();
    stampante.fonts = caso.fonts;
    premi(Pulsante::Docenti);

    std::vector<std::string> lette = {"fontCount"};
    for (int i = 0; i < caso.nomiLetti; ++i)
        lette.push_back("fontName " + std::to_string(i));
    // Without a match the name requests are the whole record: no document is begun, and not even
    // killDoc follows, unlike after a print problem.
    if (caso.scelto.empty()) {
        EXPECT_EQ(stampante.richieste, lette);
        EXPECT_THAT(messaggi.testi, ElementsAre(FontMancante));
    } else {
        ASSERT_GT(stampante.richieste.size(), lette.size());
        EXPECT_EQ(std::vector<std::string>(stampante.richieste.begin(),
                                           stampante.richieste.begin() + static_cast<long>(lette.size())),
                  lette);
        // The font is set straight after the matching name is read, with no request in between.
        EXPECT_EQ(stampante.richieste[lette.size()], "font " + caso.scelto);
        EXPECT_EQ(stampante.richieste.back(), "endDoc");
        EXPECT_THAT(messaggi.testi, IsEmpty());
    }
}

// Whichever of the two names comes first in the printer's list wins; neither is preferred. The
// near misses differ in case, by a leading space, or by a missing or added part, and none may
// count as a match.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontSearchTest,
    ::testing::Values(RicercaFont{"CourierFirst", {"Courier", "Courier New"}, "Courier", 1},
                      RicercaFont{"CourierNewFirst", {"Arial", "Courier New", "Courier"}, "Courier New", 2},
                      RicercaFont{"CourierLast", {"Arial", "Times New Roman", "Courier"}, "Courier", 3},
                      RicercaFont{
                          "OnlyNearMisses",
                          {"courier", "COURIER NEW", "Courier Bold", "Courier New PS", " Courier", "Courie"},
                          "",
                          6},
                      RicercaFont{"NoFontsAtAll", {}, "", 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(StampaFoglioTest, EitherButtonPrintsWhatWasShownLast)
{
    mostra(4, 5);
    for (int e = 1; e <= 4; ++e)
        for (int j = 1; j <= 5; ++j) {
            // Three different texts for the same cell, so that a print taken from the pupils' or
            // the teachers' rows instead of the shown ones would be noticed.
            scheda.RigaAlunni(e, j) = "alunni";
            scheda.RigaDocenti(e, j) = "docenti";
            scheda.RigaMostrata(e, j) = " 8 :  2 = ( 4)";
        }

    for (auto pulsante : {Pulsante::Alunni, Pulsante::Docenti}) {
        stampante.richieste.clear();
        premi(pulsante);
        EXPECT_EQ(righeStampate(), std::vector<std::string>(20, " 8 :  2 = ( 4)"));
    }
}

TEST_F(StampaFoglioTest, CountsChangedAfterTheViewPrintEarlierOrEmptyCells)
{
    // The larger view fills all 120 cells and the smaller one then lowers the counts without
    // clearing the rest. Raising the counts again brings those older texts back into the print.
    mostra(12, 10);
    mostra(4, 5);
    scheda.RigaMostrata(12, 10).clear(); // a cell no view ever filled
    scheda.NumeroEsercizi = 12;
    scheda.OperazioniPerEsercizio = 10;

    premi(Pulsante::Alunni);

    const auto righe = righeStampate();
    ASSERT_EQ(righe.size(), 120u);
    // Lines come item by item from exercise 1, so index 6 is its item 7, which the 4 x 5 view did
    // not write.
    EXPECT_EQ(righe[6], cella(1, 7));
    EXPECT_EQ(righe.back(), "");
}

TEST_F(StampaFoglioTest, PrintBeforeAnyViewGivesHeaderClosingLinesAndEmptyExerciseLines)
{
    scheda = {};
    scheda.NumeroEsercizi = 12;
    scheda.OperazioniPerEsercizio = 10;

    premi(Pulsante::Docenti);

    EXPECT_EQ(righeStampate(), std::vector<std::string>(120, ""));
    // Index 7 follows the three font search requests, the font, x, y and the size.
    EXPECT_EQ(stampante.richieste[7], "print Cognome e nome:");
    EXPECT_EQ(stampante.richieste.back(), "endDoc");
    EXPECT_THAT(messaggi.testi, IsEmpty());
}

// A failure at any request, for either button: the message, nothing more asked of the printer than the
// document dropped, and the worksheet as the button left it.
TEST_F(StampaFoglioTest, FailureAtAnyStageShowsThePrintProblemAndChangesNothingElse)
{
    const auto completa = sequenzaDocenti4x5();
    for (auto pulsante : {Pulsante::Alunni, Pulsante::Docenti}) {
        // Fails each of the 84 requests in turn, from fontCount to endDoc. The teachers' list
        // serves for both buttons, since the pupils' print has as many requests and differs only
        // in the size of the exercise lines.
        for (std::size_t n = 1; n <= completa.size(); ++n) {
            SetUp();
            // Copied after SetUp and before the press, so that the checks below compare with the
            // state this very run started from.
            const Scheda prima = scheda;
            const Impostazioni impostazioniPrima = impostazioni;
            stampante.failAt = static_cast<int>(n);
            SCOPED_TRACE((pulsante == Pulsante::Alunni ? "alunni, " : "docenti, ") + completa[n - 1]);

            EXPECT_NO_THROW(premi(pulsante));

            // The n - 1 requests that went well, the failed one, marked with '!', and killDoc.
            // When n is 1 that is two entries: the printer is told to drop the document even if
            // the very first request fails.
            ASSERT_EQ(stampante.richieste.size(), n + 1);
            EXPECT_EQ(stampante.richieste[n - 1].front(), '!');
            EXPECT_EQ(stampante.richieste.back(), "killDoc");
            EXPECT_FALSE(stampante.documentoAperto);
            EXPECT_EQ(stampante.documentiChiusi, 0);
            EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
            EXPECT_THAT(annunci.testi, IsEmpty()) << "a failed print is not confirmed";
            EXPECT_EQ(scheda.TipoStampa, pulsante == Pulsante::Alunni ? 1 : 2);
            EXPECT_EQ(impostazioni.TestoPiede, Piede);
            EXPECT_EQ(scheda.RigaMostrata, prima.RigaMostrata);
            EXPECT_EQ(scheda.NumeroEsercizi, prima.NumeroEsercizi);
            EXPECT_EQ(scheda.OperazioniPerEsercizio, prima.OperazioniPerEsercizio);
            EXPECT_EQ(impostazioni.TestoConsegna, impostazioniPrima.TestoConsegna);
            EXPECT_EQ(impostazioni.TestoLivello, impostazioniPrima.TestoLivello);
        }
    }
}

// Heard by a teacher who cannot see the screen: each page handed to the printer, with the queue it went to;
// never a page that did not go out.
TEST_F(StampaFoglioTest, OnlyAPageHandedToThePrinterIsConfirmedWithItsQueue)
{
    premi(Pulsante::Alunni);
    // With no name for the queue the confirmation ends after "stampante" and leaves no gap for the
    // missing name.
    stampante.destinazione.clear();
    premi(Pulsante::Docenti);
    EXPECT_THAT(annunci.testi,
                ElementsAre("Scheda inviata alla stampante Coda di prova", "Scheda inviata alla stampante"));

    annunci.testi.clear();
    // failAt goes on counting across prints: two complete ones take 168 requests, so 3 * 84 = 252
    // is the endDoc of the third. The fourth print is past that number and fails for its fonts
    // instead.
    stampante.failAt = static_cast<int>(sequenzaDocenti4x5().size()) * 3; // the third print's end of document
    premi(Pulsante::Docenti);
    stampante.fonts = {"Arial"};
    premi(Pulsante::Docenti);
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa, FontMancante));
    EXPECT_THAT(annunci.testi, IsEmpty());
}

TEST_F(StampaFoglioTest, PrintAfterAFailureIsAWholeNewDocument)
{
    // Request 30 is the y of exercise 2, item 1: 13 requests come before the exercise lines and 15
    // belong to exercise 1. The document is thus dropped with part of its lines already printed.
    stampante.failAt = 30;
    premi(Pulsante::Alunni);
    stampante.richieste.clear();
    // Zero means that no request fails.
    stampante.failAt = 0;
    messaggi.testi.clear();

    premi(Pulsante::Docenti);

    EXPECT_EQ(stampante.richieste, sequenzaDocenti4x5());
    EXPECT_THAT(messaggi.testi, IsEmpty());
}

// No printer to be had, as when the print module cannot be loaded: the same message, for either button, and
// the next print, once there is a printer, is whole.
TEST_F(StampaFoglioTest, NoPrinterToBeHadIsAPrintProblemAndTheNextPrintIsWhole)
{
    for (auto pulsante : {Pulsante::Alunni, Pulsante::Docenti})
        EXPECT_NO_THROW(premiSenzaStampante(pulsante));
    // A failed attempt is not remembered, which is what lets the press below succeed.
    EXPECT_EQ(richiesteStampante(), 2) << "each print asks for the printer again";
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa, ProblemaStampa));
    messaggi.testi.clear();

    premi(Pulsante::Docenti);

    EXPECT_EQ(stampante.richieste, sequenzaDocenti4x5());
    EXPECT_THAT(messaggi.testi, IsEmpty());
}

TEST_F(StampaFoglioTest, CountsOutsideTheTableAreAPrintProblem)
{
    struct Caso
    {
        int esercizi, elementi;
        const char* ultimaPosizione;
    };
    // The position is sent before the cell is read, so the last request ahead of killDoc is a y
    // with no print after it. With 11 items that is exercise 1, item 11: 2000 + 10 * 400 = 6000.
    // With 31 exercises it is 11000, the top of the third group.
    for (const auto& caso : {Caso{4, 11, "y 6000"}, Caso{31, 1, "y 11000"}}) {
        SetUp();
        scheda.NumeroEsercizi = static_cast<std::int16_t>(caso.esercizi);
        scheda.OperazioniPerEsercizio = static_cast<std::int16_t>(caso.elementi);
        SCOPED_TRACE(std::to_string(caso.esercizi) + " x " + std::to_string(caso.elementi));

        EXPECT_NO_THROW(premi(Pulsante::Alunni));

        const auto& r = stampante.richieste;
        ASSERT_GE(r.size(), 2u);
        EXPECT_EQ(r[r.size() - 2], caso.ultimaPosizione);
        EXPECT_EQ(r.back(), "killDoc");
        EXPECT_EQ(std::count(r.begin(), r.end(), "endDoc"), 0);
        EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    }
}

TEST_F(StampaFoglioTest, FontCountBeyondSixteenBitsIsAPrintProblem)
{
    // One more than 32767, the largest signed 16-bit number. The print must stop at the count,
    // before any name is read.
    stampante.fonts.assign(32768, "Arial");

    premi(Pulsante::Docenti);

    EXPECT_THAT(stampante.richieste, ElementsAre("fontCount", "killDoc"));
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
}

} // namespace
