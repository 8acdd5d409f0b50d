/*
 * Prints sheets through the private CUPS queue and reads the resulting PDF back, covering
 * delivery, refusal and the lack of a default queue. Each test starts from a reset queue and a
 * snapshot of this process's temporary PDFs, so a file left behind shows as a difference at the
 * end. The expected texts come from a recording printer that gets the same button press as the
 * real one. Failures are checked both as a PrinterError from the printer and as the message that
 * the sheet shows.
 */
#include "runtime/QtPrinter.h"

#include "runtime/QtDelivery.h"
#include "runtime/cups/CupsDelivery.h"

#include "tests/support/CodaDiProva.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/SchedaDiProva.h"
#include "tests/support/StampaDiProva.h"

#include <QCoreApplication>
#include <QDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

const std::string ProblemaStampa = "Problema di stampa nella stampante utilizzata.";

class QtPrinterCupsTest : public ::testing::Test, protected StampaDiProva
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test prints to a queue in an unknown
        // state.
        ASSERT_TRUE(coda.ripristina());
        temporaneiPrima = temporanei();
    }

    static int esegui(const std::string& riga) { return CodaDiProva::esegui(riga); }

    static QStringList temporanei()
    {
        // The printer's own, among those of the other tests that run at the same time.
        return QDir::temp().entryList(
            {QStringLiteral("spartix-%1-*.pdf").arg(QCoreApplication::applicationPid())}, QDir::Files);
    }

    // Prints the shown sheet with the given button, once on a recording printer and once for real.
    std::vector<TestoPiazzato> stampa(IPrinter& stampante, bool docenti)
    {
        RecordingPrinter registro;
        // The recording printer goes first, which fixes the order of the announcements compared
        // below. The casts give both list elements the one type that the braced list needs.
        for (IPrinter* p : {static_cast<IPrinter*>(&registro), &stampante})
            premi(docenti ? Pulsante::Docenti : Pulsante::Alunni, *p);
        return testiDaRichieste(registro.richieste);
    }

    CodaDiProva coda;
    QStringList temporaneiPrima;
};

// Through libcups, and through Qt's own print path, which takes its place where the program is built
// without CUPS.
TEST_F(QtPrinterCupsTest, PageReachesTheDefaultQueueAsDrawn)
{
    preparaScheda(impostazioni, scheda, 12, 10, true);
    for (const bool conCups : {true, false}) {
        SCOPED_TRACE(conCups ? "CupsDelivery" : "QtDelivery");
        // The second round needs its own reset: the first round's PDF would otherwise satisfy
        // attendiStampa before the new job is written.
        ASSERT_TRUE(coda.ripristina());
        std::unique_ptr<IDelivery> consegna;
        if (conCups)
            consegna = std::make_unique<CupsDelivery>();
        else
            consegna = std::make_unique<QtDelivery>();
        QtPrinter stampante(std::move(consegna));

        const auto testi = stampa(stampante, true);

        EXPECT_THAT(messaggi.testi, IsEmpty());
        // The recording printer's confirmation, then the real one, which names the default queue.
        EXPECT_THAT(annunci.testi, ElementsAre("Scheda inviata alla stampante Coda di prova",
                                               "Scheda inviata alla stampante Spartix"));
        // Both rounds share the fixture, so without this the second would find four announcements
        // instead of two.
        annunci.testi.clear();
        // Must come before leggiPdf, since the job is handed over asynchronously and the PDF is
        // whole only when the queue is empty.
        ASSERT_GT(coda.attendiStampa(), 0) << "the queue wrote nothing to " << coda.uscita();
        const PaginaPdf pagina = leggiPdf(coda.uscita());
        EXPECT_EQ(pagina.pagine, 1);
        // A4 is 210 x 297 mm, or 595.28 x 841.89 points, hence the tolerance of one point.
        EXPECT_NEAR(pagina.larghezza, 595, 1);
        EXPECT_NEAR(pagina.altezza, 842, 1);
        EXPECT_THAT(pagina.font, ElementsAre("NimbusMonoPS-Regular"));
        EXPECT_TRUE(paginaIntera(pagina, testi, CodaDiProva::AreaPdfA4));
        EXPECT_EQ(temporanei(), temporaneiPrima);
    }
}

TEST_F(QtPrinterCupsTest, RefusedJobIsAFailureAndTheNextPrintIsWhole)
{
    preparaScheda(impostazioni, scheda, 4, 5, false);
    QtPrinter stampante(std::make_unique<CupsDelivery>());
    // The queue still exists and is still the default, but refuses jobs, so the very first text
    // already fails.
    ASSERT_EQ(esegui("cupsreject Spartix"), 0);
    EXPECT_THROW(stampante.print("Cognome e nome:"), PrinterError);

    // A queue that starts refusing while the page is drawn refuses it when it is handed over.
    ASSERT_EQ(esegui("cupsaccept Spartix"), 0);
    // This text opens the document while the queue accepts, so the refusal can only surface in
    // endDoc.
    stampante.print("Cognome e nome:");
    ASSERT_EQ(esegui("cupsreject Spartix"), 0);
    try {
        stampante.endDoc();
        FAIL() << "a refused job was reported as printed";
    } catch (const PrinterError& errore) {
        EXPECT_THAT(errore.what(), HasSubstr("rifiutato"));
    }
    // The queue still refuses. The recording printer succeeds and the real one fails once, so
    // exactly one message is expected.
    stampa(stampante, false);
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_EQ(temporanei(), temporaneiPrima);

    ASSERT_EQ(esegui("cupsaccept Spartix"), 0);
    messaggi.testi.clear();
    // Uses the same printer object after three failures: a text left over from them would show up
    // as an extra word on the page.
    const auto testi = stampa(stampante, false);
    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_GT(coda.attendiStampa(), 0);
    const PaginaPdf pagina = leggiPdf(coda.uscita());
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_TRUE(paginaIntera(pagina, testi, CodaDiProva::AreaPdfA4));
}

TEST_F(QtPrinterCupsTest, NoDefaultQueueFailsAtTheFirstText)
{
    preparaScheda(impostazioni, scheda, 4, 5, false);
    // Deletes the queue itself, which leaves the server without a default. The reset in the next
    // SetUp puts it back.
    ASSERT_EQ(esegui("lpadmin -x Spartix"), 0);
    QtPrinter stampante(std::make_unique<CupsDelivery>());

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
