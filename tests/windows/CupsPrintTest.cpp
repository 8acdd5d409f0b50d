#include "runtime/qt/ModulePrinterProvider.h"
#include "tests/support/ClicDiProva.h"
#include "tests/support/CodaDiProva.h"
#include "tests/support/MissingOnThisMachine.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/ProgrammaDiProva.h"
#include "tests/support/StampaDiProva.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string ProblemaStampa = "Problema di stampa nella stampante utilizzata.";

// The program's windows on fake services, except the printer: the real one as the program has it (the print
// module, loaded from beside the program at the first print), on the private print server.
class CupsPrintTest : public ::testing::Test, protected ProgrammaDiProva<ModulePrinterProvider>
{
protected:
    CupsPrintTest() : ProgrammaDiProva(DeliveryChoice::printQueue(), SPARTIX_CARTELLA_PROGRAMMA) {}

    void SetUp() override
    {
        ASSERT_TRUE(coda.ripristina());
        avvia();
        ASSERT_TRUE(QTest::qWaitForWindowActive(inizio()));
        clicca(inizio(), "Command4");
        ASSERT_NE(finestra(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra()));
    }

    void TearDown() override
    {
        coda.riprendi();
        chiudi();
    }

    QWidget* finestra() const { return stampa(); }

    static void clicca(QWidget* finestra, const char* nome)
    {
        auto* bersaglio = finestra->findChild<QWidget*>(nome);
        ASSERT_NE(bersaglio, nullptr) << nome;
        ASSERT_TRUE(bersaglio->isVisible()) << nome;
        QTest::mouseClick(bersaglio, Qt::LeftButton);
    }

    // Shows a sheet and leaves its print button visible: the teacher's way to a print.
    void mostra(const char* vista)
    {
        clicca(finestra(), vista);
        ASSERT_FALSE(scheda().RigaMostrata(1, 1).empty());
    }

    std::vector<QString> griglia() const
    {
        std::vector<QString> testi;
        for (int indice = 1; indice <= 120; ++indice)
            testi.push_back(finestra()->findChild<QLabel*>(QString("LblOp(%1)").arg(indice))->text());
        return testi;
    }

    // What the page must hold: the same print made on a recording printer.
    std::vector<TestoPiazzato> attesi(bool docenti) const
    {
        RecordingPrinter registro;
        StampaDiProva foglio;
        foglio.scheda = scheda();
        foglio.impostazioni = impostazioni();
        foglio.premi(docenti ? Pulsante::Docenti : Pulsante::Alunni, registro);
        return testiDaRichieste(registro.richieste);
    }

    // A print that fails must show the message and leave the window, the grid and the worksheet as they were.
    void stampaFallita(const char* pulsante)
    {
        mostra("CmdSchedaDocenti");
        const auto grigliaPrima = griglia();
        const TabellaTesti righePrima = scheda().RigaMostrata;

        clicca(finestra(), pulsante);

        EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
        EXPECT_EQ(
            std::count(annunci.testi.begin(), annunci.testi.end(), "Scheda inviata alla stampante Spartix"),
            0)
            << "a failed print is not confirmed";
        EXPECT_TRUE(finestra()->isVisible());
        EXPECT_EQ(griglia(), grigliaPrima);
        EXPECT_EQ(scheda().RigaMostrata, righePrima);
        EXPECT_EQ(scheda().NumeroEsercizi, 12);
        EXPECT_EQ(scheda().OperazioniPerEsercizio, 10);
        EXPECT_EQ(scheda().TipoStampa, std::string(pulsante) == "CmdStampaAlunni" ? 1 : 2);
        EXPECT_EQ(impostazioni().TestoPiede, "Scheda per alunni stampata con Spartix.1");
        EXPECT_TRUE(finestra()->findChild<QPushButton*>(pulsante)->isVisible());
        EXPECT_EQ(coda.dimensioneUscita(), 0) << "nothing may reach the paper";
    }

    CodaDiProva coda;
};

// The paper of a plain-text job that lp sends, without options, to the queue.
PaginaPdf paginaDiLp(const std::string& coda, const std::string& uscita)
{
    QTemporaryDir cartella;
    const std::string testo = cartella.filePath(QStringLiteral("prova.txt")).toStdString();
    std::ofstream(testo) << "Prova\n";
    if (CodaDiProva::esegui("lp -d " + coda + " '" + testo + "' >/dev/null") != 0 ||
        CodaDiProva::attendiStampa(uscita) <= 0)
        return {};
    const PaginaPdf pagina = leggiPdf(uscita);
    std::ofstream(uscita, std::ios::trunc);
    return pagina;
}

struct Carta
{
    const char* nome;
    const char* preparazione; // the shell command that sets the queue up
    const char* coda;
    const char* uscita;
    AreaStampabile area;
};

void PrintTo(const Carta& carta, std::ostream* uscita)
{
    *uscita << carta.nome;
}

class CupsPrintPaperTest : public CupsPrintTest, public ::testing::WithParamInterface<Carta>
{
};

// The page comes out on the paper that lp gives a job without options on the same queue, and whole.
TEST_P(CupsPrintPaperTest, PrintButtonPutsTheWholeSheetOnThePaperLpChooses)
{
    const auto& caso = GetParam();
    ASSERT_EQ(CodaDiProva::esegui(caso.preparazione), 0);
    const std::string uscita = coda.uscita(caso.uscita);
    const PaginaPdf lp = paginaDiLp(caso.coda, uscita);
    ASSERT_EQ(lp.pagine, 1) << "lp printed nothing on " << caso.coda;
    mostra("CmdSchedaDocenti");

    clicca(finestra(), "CmdStampaDocenti");

    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_FALSE(annunci.testi.empty());
    EXPECT_EQ(annunci.testi.back(), "Scheda inviata alla stampante " + std::string(caso.coda));
    ASSERT_GT(CodaDiProva::attendiStampa(uscita), 0);
    const PaginaPdf pagina = leggiPdf(uscita);
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_NEAR(pagina.larghezza, lp.larghezza, 1);
    EXPECT_NEAR(pagina.altezza, lp.altezza, 1);
    EXPECT_THAT(pagina.font, ElementsAre("NimbusMonoPS-Regular"));
    const auto testi = attesi(true);
    ASSERT_EQ(testi.size(), 125u);
    EXPECT_EQ(testi[2].testo, finestra()->findChild<QLabel*>("LblOp(1)")->text().toStdString());
    EXPECT_EQ(testi[121].testo, finestra()->findChild<QLabel*>("LblOp(120)")->text().toStdString());
    EXPECT_TRUE(paginaIntera(pagina, testi, caso.area));
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsPrintPaperTest,
                         ::testing::Values(Carta{"SetToA4WithLpadmin", "true", "Spartix", "scheda.pdf",
                                                 CodaDiProva::AreaPdfA4},
                                           Carta{"GenericPdfAtItsLetterDefault", "lpadmin -d Lettera",
                                                 "Lettera", "lettera.pdf", CodaDiProva::AreaPdfLetter},
                                           Carta{"LetterQueueSetToA4WithLpadmin",
                                                 "lpadmin -p Lettera -o PageSize=A4 && lpadmin -d Lettera",
                                                 "Lettera", "lettera.pdf", CodaDiProva::AreaPdfA4},
                                           Carta{"LetterQueueWithTheUsersLpoptionsMediaA4",
                                                 "lpadmin -d Lettera && lpoptions -o media=A4", "Lettera",
                                                 "lettera.pdf", CodaDiProva::AreaPdfA4}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CartaPostScript
{
    const char* nome;
    const char* preparazione;
    AreaStampabile area; // from the PPD, in PostScript's points from the page's bottom-left corner
};

void PrintTo(const CartaPostScript& carta, std::ostream* uscita)
{
    *uscita << carta.nome;
}

class CupsPrintPostScriptTest : public CupsPrintTest, public ::testing::WithParamInterface<CartaPostScript>
{
};

// After PostScript the words cannot be read back: the page count and where its ink lies must do.
TEST_P(CupsPrintPostScriptTest, PrintButtonGivesOnePageWithItsInkFromTheNameLineToTheFooter)
{
    const auto& caso = GetParam();
    ASSERT_EQ(CodaDiProva::esegui(std::string(caso.preparazione) + " && lpadmin -d PostScript"), 0);
    mostra("CmdSchedaDocenti");

    clicca(finestra(), "CmdStampaDocenti");

    EXPECT_THAT(messaggi.testi, IsEmpty());
    const std::string uscita = coda.uscita("scheda.ps");
    ASSERT_GT(CodaDiProva::attendiStampa(uscita), 0);
    std::ifstream file(uscita);
    const std::string postscript{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    int pagine = 0;
    for (std::size_t p = postscript.find("\n%%Page: "); p != std::string::npos;
         p = postscript.find("\n%%Page: ", p + 1))
        ++pagine;
    EXPECT_EQ(pagine, 1);

    const std::string inchiostro =
        leggiComando("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + uscita + "' 2>&1");
    const std::string voce = "%%HiResBoundingBox: ";
    const std::size_t riquadro = inchiostro.find(voce);
    ASSERT_NE(riquadro, std::string::npos) << inchiostro;
    double sinistra = 0, basso = 0, destra = 0, alto = 0;
    std::istringstream(inchiostro.substr(riquadro + voce.size())) >> sinistra >> basso >> destra >> alto;
    EXPECT_GE(sinistra, caso.area.sinistra - 0.5);
    EXPECT_GE(basso, caso.area.basso - 0.5);
    EXPECT_LE(destra, caso.area.destra + 0.5);
    EXPECT_LE(alto, caso.area.alto + 0.5);
    // From the name line's top to the footer's foot: without the three closing lines it would end 40
    // points higher.
    EXPECT_GT(alto - basso, 715);
}

INSTANTIATE_TEST_SUITE_P(Papers, CupsPrintPostScriptTest,
                         ::testing::Values(CartaPostScript{"A4", "true", {12, 832, 583, 10}},
                                           CartaPostScript{"Letter",
                                                           "lpadmin -p PostScript -o PageSize=Letter",
                                                           {12, 784, 600, 8}}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CupsPrintTest, DriverlessQueueReceivesTheWholePage)
{
    if (const std::string motivo = coda.everywhereMancante(); !motivo.empty())
        MISSING_ON_THIS_MACHINE(motivo);
    ASSERT_EQ(CodaDiProva::esegui("lpadmin -d Everywhere"), 0);
    mostra("CmdSchedaDocenti");

    clicca(finestra(), "CmdStampaDocenti");

    EXPECT_THAT(messaggi.testi, IsEmpty());
    std::string documento;
    for (int prova = 0; prova < 600 && documento.empty(); ++prova) {
        QTest::qWait(50);
        for (const auto& voce : std::filesystem::directory_iterator(coda.cartellaEverywhere()))
            if (!CodaDiProva::haLavori() && CodaDiProva::dimensione(voce.path().string()) > 0)
                documento = voce.path().string();
    }
    ASSERT_FALSE(documento.empty()) << "the printer received nothing in " << coda.cartellaEverywhere();
    const PaginaPdf pagina = leggiPdf(documento);
    EXPECT_EQ(pagina.pagine, 1);
    // The simulated printer's default paper is Letter, with 6.35 mm margins.
    EXPECT_NEAR(pagina.larghezza, 612, 1);
    EXPECT_NEAR(pagina.altezza, 792, 1);
    EXPECT_TRUE(paginaIntera(pagina, attesi(true), {18, 18, 594, 774}));
}

// The server takes the job and its back end then finds no device: the message comes after the print, from
// the print module through the window, and nothing is left to print behind the teacher's back.
TEST_F(CupsPrintTest, DeviceThatCannotBeWrittenGivesThePrintProblemAfterThePrintAndLeavesNoJob)
{
    ASSERT_EQ(CodaDiProva::esegui("lpadmin -p Spartix -v file:///a/missing/folder/x.pdf"), 0);
    mostra("CmdSchedaDocenti");

    clicca(finestra(), "CmdStampaDocenti");

    EXPECT_TRUE(QTest::qWaitFor([this] { return !messaggi.testi.empty(); }, 70000));
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_FALSE(CodaDiProva::haLavori()) << "the job waits on the stopped queue";
    EXPECT_TRUE(finestra()->isVisible());
}

// How many jobs the server has printed, once it has none left to print.
int pagineStampate(const CodaDiProva& coda)
{
    if (CodaDiProva::attendiStampa(coda.uscita()) <= 0)
        return 0;
    return std::stoi(leggiComando("lpstat -W completed -o | wc -l"));
}

// Presses queued as the window system queues them while the first print runs: their time stamps say when
// the hand made them.
TEST_F(CupsPrintTest, DoubleClickOrTwentyClicksTwentyMsApartPrintOnePage)
{
    for (const bool doppio : {true, false}) {
        SCOPED_TRACE(doppio ? "double click" : "twenty clicks");
        ASSERT_TRUE(coda.ripristina());
        avvia();
        clicca(inizio(), "Command4");
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra()));
        mostra("CmdSchedaDocenti");
        auto* pulsante = finestra()->findChild<QWidget*>("CmdStampaDocenti");

        const std::uint64_t inizio = 5000000;
        if (doppio)
            clic::doppio(pulsante, inizio);
        for (std::uint64_t i = 0; !doppio && i < 20; ++i)
            clic::singolo(pulsante, inizio + 20 * i);
        QCoreApplication::sendPostedEvents();

        EXPECT_THAT(messaggi.testi, IsEmpty());
        EXPECT_EQ(pagineStampate(coda), 1);
    }
}

TEST_F(CupsPrintTest, TwoPressesASecondApartAfterTheFirstPrintPrintTwoPages)
{
    mostra("CmdSchedaDocenti");
    auto* pulsante = finestra()->findChild<QWidget*>("CmdStampaDocenti");
    QElapsedTimer orologio;
    orologio.start();
    const std::uint64_t inizio = 5000000;

    clic::singolo(pulsante, inizio);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(pagineStampate(coda), 1);
    QTest::qWait(1000);
    clic::singolo(pulsante, inizio + static_cast<std::uint64_t>(orologio.elapsed()));
    QCoreApplication::sendPostedEvents();

    EXPECT_THAT(messaggi.testi, IsEmpty());
    EXPECT_EQ(pagineStampate(coda), 2);
}

TEST_F(CupsPrintTest, RefusingQueueGivesThePrintProblemAndLeavesTheWindowAsItWas)
{
    ASSERT_EQ(CodaDiProva::esegui("cupsreject Spartix"), 0);
    stampaFallita("CmdStampaDocenti");
}

TEST_F(CupsPrintTest, StoppedQueueGivesThePrintProblemAndKeepsNoJob)
{
    ASSERT_EQ(CodaDiProva::esegui("cupsdisable Spartix"), 0);
    stampaFallita("CmdStampaDocenti");
    EXPECT_FALSE(CodaDiProva::haLavori()) << "a job waits on the stopped queue";
}

TEST_F(CupsPrintTest, ServerThatDoesNotAnswerGivesThePrintProblemWithinTenSeconds)
{
    ASSERT_TRUE(coda.sospendi());
    QElapsedTimer attesa;
    attesa.start();
    stampaFallita("CmdStampaDocenti");
    EXPECT_LT(attesa.elapsed(), 10000);
    ASSERT_TRUE(coda.riprendi());
    EXPECT_FALSE(CodaDiProva::haLavori());
}

TEST_F(CupsPrintTest, NoDefaultQueueGivesThePrintProblemAndLeavesTheWindowAsItWas)
{
    ASSERT_EQ(CodaDiProva::esegui("lpadmin -x Spartix"), 0);
    clicca(finestra(), "CmdSchedaAlunni"); // the pupils' button is shown by its own view button
    stampaFallita("CmdStampaAlunni");
}

} // namespace
