#include "runtime/QtPrinter.h"

#include "PaginaPdf.h"
#include "SchedaDiProva.h"
#include "printing/StampaFoglio.h"
#include "tests/support/RecordingPrinter.h"

#include <QDir>
#include <QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

const std::string ProblemaStampa = "Problema di stampa nella stampante utilizzata.";
// The Generic PDF driver's printable area on A4 starts 18 points from the left and 36 from the top.
constexpr double MargineSinistroCoda = 18;
constexpr double MargineAltoCoda = 36;

// Runs against the private server that the ctest fixture started; CUPS_SERVER names its socket.
class QtPrinterCupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* server = std::getenv("CUPS_SERVER");
        ASSERT_NE(server, nullptr) << "CUPS_SERVER must name the private test server's socket";
        unsetenv("LPDEST");
        unsetenv("PRINTER");
        cartella = QFileInfo(QString::fromLocal8Bit(server)).absolutePath().toStdString();
        uscita = cartella + "/out/scheda.pdf";
        ASSERT_EQ(comando("reset"), 0);
        impostazioni = {};
        scheda = {};
        messaggi.testi.clear();
        temporaneiPrima = temporanei();
    }

    int comando(const std::string& azione) const
    {
        return std::system((std::string(SPARTIX_CUPS_SCRIPT) + " " + azione + " '" + cartella + "'").c_str());
    }

    static int esegui(const std::string& riga) { return std::system(riga.c_str()); }

    // Waits until the queue has no job left to process, then returns the size of what it wrote.
    qint64 attendiStampa() const
    {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limite) {
            if (esegui("test -z \"$(lpstat -o)\"") == 0 &&
                QFileInfo(QString::fromStdString(uscita)).size() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return QFileInfo(QString::fromStdString(uscita)).size();
    }

    static QStringList temporanei()
    {
        return QDir::temp().entryList({QStringLiteral("spartix-*.pdf")}, QDir::Files);
    }

    // Prints the shown sheet with the given button, once on a recording printer and once for real.
    std::vector<TestoPiazzato> stampa(IPrinter& stampante, bool docenti)
    {
        RecordingPrinter registro;
        for (IPrinter* p : {static_cast<IPrinter*>(&registro), &stampante}) {
            StampaFoglio foglio(scheda, impostazioni, *p, messaggi);
            docenti ? foglio.CmdStampaDocentiClick() : foglio.CmdStampaAlunniClick();
        }
        return testiDaRichieste(registro.richieste);
    }

    std::string cartella;
    std::string uscita;
    Impostazioni impostazioni;
    Scheda scheda;
    RecordingMessageBox messaggi;
    QStringList temporaneiPrima;
};

TEST_F(QtPrinterCupsTest, PageReachesTheDefaultQueueAsDrawn)
{
    preparaScheda(impostazioni, scheda, 12, 10, true);
    QtPrinter stampante;

    const auto testi = stampa(stampante, true);

    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_GT(attendiStampa(), 0) << "the queue wrote nothing to " << uscita;
    const PaginaPdf pagina = leggiPdf(uscita);
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_NEAR(pagina.larghezza, 595, 1);
    EXPECT_NEAR(pagina.altezza, 842, 1);
    EXPECT_THAT(pagina.font, ElementsAre("NimbusMonoPS-Regular"));
    EXPECT_TRUE(paginaContiene(pagina, testi, MargineSinistroCoda, MargineAltoCoda));
    EXPECT_EQ(temporanei(), temporaneiPrima);
}

TEST_F(QtPrinterCupsTest, RefusedJobIsAFailureAndTheNextPrintIsWhole)
{
    preparaScheda(impostazioni, scheda, 4, 5, false);
    ASSERT_EQ(esegui("cupsreject Spartix"), 0);
    QtPrinter stampante;

    stampante.print("Cognome e nome:");
    try {
        stampante.endDoc();
        FAIL() << "a refused job was reported as printed";
    } catch (const PrinterError& errore) {
        EXPECT_THAT(errore.what(), HasSubstr("rifiutato"));
    }
    stampa(stampante, false);
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_EQ(temporanei(), temporaneiPrima);

    ASSERT_EQ(esegui("cupsaccept Spartix"), 0);
    messaggi.testi.clear();
    const auto testi = stampa(stampante, false);
    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_GT(attendiStampa(), 0);
    const PaginaPdf pagina = leggiPdf(uscita);
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_TRUE(paginaContiene(pagina, testi, MargineSinistroCoda, MargineAltoCoda));
}

TEST_F(QtPrinterCupsTest, NoDefaultQueueFailsAtTheFirstText)
{
    preparaScheda(impostazioni, scheda, 4, 5, false);
    ASSERT_EQ(esegui("lpadmin -x Spartix"), 0);
    QtPrinter stampante;

    EXPECT_GT(stampante.fontCount(), 0); // the fonts are the system's, not the queue's
    try {
        stampante.print("Cognome e nome:");
        FAIL() << "printing without a default queue must fail";
    } catch (const PrinterError& errore) {
        EXPECT_THAT(errore.what(), HasSubstr("nessuna stampante predefinita"));
    }
    stampa(stampante, true);
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_EQ(temporanei(), temporaneiPrima);
}

} // namespace
