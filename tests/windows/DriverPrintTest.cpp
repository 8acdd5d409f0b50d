#include "runtime/qt/ModulePrinterProvider.h"
#include "tests/support/ProgrammaDiProva.h"
#include "tests/support/ServerNuovo.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// How a queue's output is read back: the PDF it writes, the PostScript the PDF printer's back end would
// turn into its PDF, or the raster its driver received.
enum class Lettura
{
    Pdf,
    PostScript,
    Raster
};

struct Driver
{
    const char* nome;
    const char* modello; // as lpadmin -m takes it
    Lettura lettura;
};

const Driver GenericPdf{"GenericPdf", "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd", Lettura::Pdf};
const Driver Hpcups{"HpLaserJet", "drv:///hpcups.drv/hp-laserjet_m207-m212.ppd", Lettura::Raster};
const Driver Gutenprint{"EpsonEcoTank", "gutenprint.5.3://escp2-et2750/expert", Lettura::Raster};
const Driver Brlaser{"BrotherLaser", "drv:///brlaser.drv/brl2300d.ppd", Lettura::Raster};
const Driver CupsPdf{"CupsPdf", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd", Lettura::PostScript};

// The program as the teacher has it, its print module loaded at the first print, on a fresh print server
// whose one queue, the default, an administrator has just added.
class DriverPrintTest : public ::testing::Test, protected ProgrammaDiProva<ModulePrinterProvider>
{
protected:
    DriverPrintTest() : ProgrammaDiProva(DeliveryChoice::printQueue(), SPARTIX_CARTELLA_PROGRAMMA) {}

    void SetUp() override
    {
        server = std::make_unique<ServerNuovo>();
        // The locale the run is meant to have, not the C one it falls back to when the locale is missing. Its
        // messages tell, not its character type: in the C locale Qt 6.8 switches that to C.UTF-8, Qt 6.4 not.
        const char* lingua = std::getenv("LANG");
        ASSERT_NE(lingua, nullptr);
        ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), lingua);
    }

    void TearDown() override
    {
        chiudi();
        server.reset();
    }

    void aggiungiCoda(const Driver& driver, const std::string& carta)
    {
        ASSERT_TRUE(server->aggiungiCoda(Coda, driver.modello, "-o PageSize=" + carta));
        ASSERT_EQ(ServerNuovo::esegui(std::string("lpadmin -d ") + Coda), 0);
        m_driver = driver;
    }

    // The teachers' sheet printed with its button, as the teacher prints it; returns the job.
    int stampaDalProgramma()
    {
        avvia();
        auto* comando = inizio()->findChild<QWidget*>("Command4");
        if (!QTest::qWaitForWindowActive(inizio()) || comando == nullptr)
            return 0;
        QTest::mouseClick(comando, Qt::LeftButton);
        if (stampa() == nullptr || !QTest::qWaitForWindowActive(stampa()))
            return 0;
        QTest::mouseClick(stampa()->findChild<QWidget*>("CmdSchedaDocenti"), Qt::LeftButton);
        auto* pulsante = stampa()->findChild<QWidget*>("CmdStampaDocenti");
        if (pulsante == nullptr || !pulsante->isVisible())
            return 0;
        QTest::mouseClick(pulsante, Qt::LeftButton);
        EXPECT_THAT(messaggi.testi, IsEmpty());
        chiudi();
        return ultimoLavoro();
    }

    // A file printed with lp on the default queue, with no option; returns the job.
    int stampaConLp(const std::string& file)
    {
        if (ServerNuovo::esegui("lp '" + file + "' >/dev/null") != 0)
            return 0;
        return ultimoLavoro();
    }

    int ultimoLavoro()
    {
        if (!ServerNuovo::attendiLavori())
            return 0;
        const auto lavori = server->registro();
        return lavori.empty() ? 0 : lavori.back().lavoro;
    }

    ServerNuovo::Registro registroDi(int lavoro) const
    {
        for (const auto& voce : server->registro())
            if (voce.lavoro == lavoro)
                return voce;
        return {};
    }

    // What came out of a job, read as the queue's driver allows; the output is emptied for the next job.
    Stampato uscitaDi(int lavoro) const
    {
        const std::string file = server->uscita(Coda);
        Stampato stampato;
        switch (m_driver.lettura) {
        case Lettura::Pdf:
            stampato = stampatoPdf(file);
            break;
        case Lettura::PostScript:
            stampato = stampatoPostScript(file);
            break;
        case Lettura::Raster:
            stampato = stampatoRaster(server->raster(Coda, lavoro));
            break;
        }
        std::ofstream(file, std::ios::trunc);
        return stampato;
    }

    static constexpr const char* Coda = "Stampante";
    std::unique_ptr<ServerNuovo> server;

private:
    Driver m_driver = GenericPdf;
};

struct Carta
{
    const char* nome;
    Driver driver;
    const char* pageSize; // what the administrator sets with lpadmin -o PageSize=
    const char* sua;      // her own choice of paper, saved with lpoptions -o, if any
    const char* media;    // the paper by its plain PWG name
    double larghezza, altezza;
};

void PrintTo(const Carta& carta, std::ostream* uscita)
{
    *uscita << carta.nome;
}

class DriverPaperTest : public DriverPrintTest, public ::testing::WithParamInterface<Carta>
{
};

// The job asks for the paper that lp gives a job without options, by its plain name, and the page comes out
// on it whole, clear of the sheet's edges.
TEST_P(DriverPaperTest, PrintComesOutOnThePaperLpGivesAJobWithoutOptions)
{
    const Carta& caso = GetParam();
    aggiungiCoda(caso.driver, caso.pageSize);
    if (caso.sua != nullptr) {
        ASSERT_EQ(
            ServerNuovo::esegui(std::string("lpoptions -p ") + Coda + " -o " + caso.sua + " >/dev/null"), 0);
    }
    const QTemporaryDir cartella;
    const std::string testo = cartella.filePath(QStringLiteral("prova.txt")).toStdString();
    std::ofstream(testo) << "Prova\n";
    const int lavoroLp = stampaConLp(testo);
    ASSERT_GT(lavoroLp, 0);
    const Stampato lp = uscitaDi(lavoroLp);

    const int lavoro = stampaDalProgramma();

    ASSERT_GT(lavoro, lavoroLp);
    // lp names no paper in its job; the driver's default gives the sheet's size.
    EXPECT_EQ(registroDi(lavoro).carta, caso.media);
    const Stampato stampato = uscitaDi(lavoro);
    ASSERT_EQ(stampato.fogli.size(), 1u);
    ASSERT_EQ(lp.fogli.size(), 1u);
    for (const Foglio* foglio : {&lp.fogli[0], &stampato.fogli[0]}) {
        EXPECT_NEAR(foglio->larghezza, caso.larghezza, 1);
        EXPECT_NEAR(foglio->altezza, caso.altezza, 1);
    }
    const auto [sinistra, alto, destra, basso] = [&] {
        const auto box = inchiostro(stampato.fogli[0]);
        return std::tuple(box[0], box[1], box[2], box[3]);
    }();
    // From the name line to the footer, which no longer sits on the sheet's edge.
    EXPECT_GT(basso - alto, 0.75 * caso.altezza);
    EXPECT_GE(sinistra, 7);
    EXPECT_GE(alto, 7);
    EXPECT_LE(destra, caso.larghezza - 7);
    EXPECT_LE(basso, caso.altezza - 12);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, DriverPaperTest,
    ::testing::Values(Carta{"GenericPdfA4", GenericPdf, "A4", nullptr, "iso_a4_210x297mm", 595, 842},
                      Carta{"GenericPdfA5", GenericPdf, "A5", nullptr, "iso_a5_148x210mm", 420, 595},
                      Carta{"HpLaserJetA4", Hpcups, "A4", nullptr, "iso_a4_210x297mm", 595, 842},
                      Carta{"EpsonEcoTankA4", Gutenprint, "A4", nullptr, "iso_a4_210x297mm", 595, 842},
                      Carta{"BrotherLaserA4", Brlaser, "A4", nullptr, "iso_a4_210x297mm", 595, 842},
                      Carta{"CupsPdfA4", CupsPdf, "A4", nullptr, "iso_a4_210x297mm", 595, 842},
                      // Her own paper, by the PPD's name and by the media name she wrote.
                      Carta{"CupsPdfWithHerPageSizeA5", CupsPdf, "A4", "PageSize=A5", "iso_a5_148x210mm", 421,
                            595},
                      Carta{"EpsonEcoTankWithHerMediaA5", Gutenprint, "A4", "media=A5", "A5", 420, 595}),
    [](const auto& info) { return std::string(info.param.nome); });

struct Impostazione
{
    const char* nome;
    const char* opzione; // as lpoptions -o takes it
    Driver driver;       // a queue where it shows
};

void PrintTo(const Impostazione& impostazione, std::ostream* uscita)
{
    *uscita << impostazione.opzione;
}

class LpoptionsSettingTest : public DriverPrintTest, public ::testing::WithParamInterface<Impostazione>
{
};

// Her setting, saved with lpoptions, comes out in the program's print as lp prints the program's own page
// with it: as many sheets, of the same size and orientation, with the same page on them.
TEST_P(LpoptionsSettingTest, PrintComesOutAsLpPrintsTheSamePage)
{
    const Impostazione& caso = GetParam();
    aggiungiCoda(caso.driver, "A4");
    const int semplice = stampaDalProgramma();
    ASSERT_GT(semplice, 0);
    const Stampato senza = uscitaDi(semplice);
    ASSERT_EQ(
        ServerNuovo::esegui(std::string("lpoptions -p ") + Coda + " -o " + caso.opzione + " >/dev/null"), 0);

    const int lavoro = stampaDalProgramma();
    ASSERT_GT(lavoro, semplice);
    const Stampato stampato = uscitaDi(lavoro);
    const int lavoroLp = stampaConLp(server->documento(semplice));
    ASSERT_GT(lavoroLp, lavoro);
    const Stampato lp = uscitaDi(lavoroLp);

    const auto registro = registroDi(lavoro);
    const auto registroLp = registroDi(lavoroLp);
    EXPECT_EQ(registro.copie, registroLp.copie);
    EXPECT_EQ(registro.lati, registroLp.lati);
    EXPECT_TRUE(stessiFogli(lp, stampato));
    // The setting shows in lp's print, or the comparison would prove nothing.
    const auto registroSenza = registroDi(semplice);
    EXPECT_TRUE(!stessiFogli(senza, lp) || registroSenza.copie != registroLp.copie ||
                registroSenza.lati != registroLp.lati)
        << caso.opzione << " changes nothing in lp's print";
}

INSTANTIATE_TEST_SUITE_P(Settings, LpoptionsSettingTest,
                         ::testing::Values(Impostazione{"TwoCopies", "copies=2", GenericPdf},
                                           Impostazione{"TwoPagesASheet", "number-up=2", GenericPdf},
                                           Impostazione{"Landscape", "orientation-requested=4", GenericPdf},
                                           Impostazione{"TwoSided", "sides=two-sided-long-edge", GenericPdf},
                                           Impostazione{"PageBorder", "page-border=single", GenericPdf},
                                           Impostazione{"GreyColourModel", "ColorModel=Gray", Gutenprint},
                                           Impostazione{"MonochromeColourMode", "print-color-mode=monochrome",
                                                        Gutenprint}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
