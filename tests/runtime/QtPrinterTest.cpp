/*
 * Prints to a PDF file without a print server and reads the page back with poppler. The
 * parameterised test sends the same sheet to a recording printer and to the file, then compares
 * the recorded requests with the words found on paper. The other tests cover the font list,
 * dropping a document and recovering from a failure. Each test has its own temporary folder, so
 * the existence of the file can itself be checked.
 */
#include "runtime/QtPrinter.h"

#include "PaginaPdf.h"
#include "SchedaDiProva.h"
#include "printing/StampaFoglio.h"
#include "tests/support/RecordingPrinter.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class QtPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        file = cartella.filePath(QStringLiteral("scheda.pdf"));
        impostazioni = {};
        scheda = {};
    }

    // The printable area's top-left corner of a PDF-file QPrinter on A4, in points.
    static QMarginsF marginiPdf()
    {
        // Asks Qt for the margins of an equally configured printer instead of fixing numbers, so
        // the expected places follow the installed Qt.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return printer.pageLayout().marginsPoints();
    }

    std::string percorso() const { return file.toStdString(); }

    QTemporaryDir cartella;
    QString file;
    Impostazioni impostazioni;
    Scheda scheda;
    RecordingMessageBox messaggi;
};

TEST_F(QtPrinterTest, FontListIsTheSystemsFamiliesThenTheClassicCourierNames)
{
    const QStringList sistema = QFontDatabase::families();
    const QStringList elenco = QtPrinter::elencoFont();

    // Compares the front part alone, so that the two added names can be checked separately as the
    // rest of the list.
    ASSERT_EQ(elenco.mid(0, sistema.size()), sistema);
    // Both packages are installed by ./run and ./test, so both names must resolve to their face.
    EXPECT_EQ(elenco.mid(sistema.size()), QStringList({"Courier", "Courier New"}));
    EXPECT_TRUE(QFontInfo(QFont("Courier")).family().startsWith("Nimbus Mono"));
    EXPECT_EQ(QFontInfo(QFont("Courier New")).family(), "Liberation Mono");

    QtPrinter stampante(file);
    ASSERT_EQ(stampante.fontCount(), elenco.size());
    // With n system families the list has n + 2 entries: index n is "Courier", n + 1 is "Courier
    // New" and n + 2 is the first that must throw.
    EXPECT_EQ(stampante.fontName(static_cast<int>(elenco.size()) - 2), "Courier");
    EXPECT_THROW(stampante.fontName(static_cast<int>(elenco.size())), PrinterError);
    EXPECT_THROW(stampante.fontName(-1), PrinterError);
}

// One sheet and the button that prints it. The sheet's kind and the button are separate flags
// because they need not agree: the third case prints a teachers' sheet with the pupils' button.
struct Stampa
{
    const char* nome;
    int esercizi, elementi;
    bool docenti;
    bool pulsanteDocenti;
};

void PrintTo(const Stampa& stampa, std::ostream* uscita)
{
    *uscita << stampa.nome;
}

// WithParamInterface adds the parameter to the existing fixture, so these tests share its folder,
// sheet and message box.
class QtPrinterPageTest : public QtPrinterTest, public ::testing::WithParamInterface<Stampa>
{
};

// The same print on the recording printer and on the PDF file: every request must land on paper.
TEST_P(QtPrinterPageTest, PdfHoldsEveryTextOnceInOrderAtItsPlaceAndSizeInCourier)
{
    const auto& caso = GetParam();
    preparaScheda(impostazioni, scheda, caso.esercizi, caso.elementi, caso.docenti);
    RecordingPrinter registro;
    QtPrinter stampante(file);
    for (IPrinter* p : {static_cast<IPrinter*>(&registro), static_cast<IPrinter*>(&stampante)}) {
        // A new StampaFoglio for each printer, over the same sheet and settings, so both runs
        // start from equal input.
        StampaFoglio stampa(scheda, impostazioni, *p, messaggi);
        caso.pulsanteDocenti ? stampa.CmdStampaDocentiClick() : stampa.CmdStampaAlunniClick();
    }
    // Stops here if either print reported a problem, since the PDF might then be missing or
    // partial.
    ASSERT_THAT(messaggi.testi, IsEmpty());

    const PaginaPdf pagina = leggiPdf(percorso());
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_NEAR(pagina.larghezza, 595, 1); // A4
    EXPECT_NEAR(pagina.altezza, 842, 1);
    EXPECT_THAT(pagina.font, ElementsAre("NimbusMonoPS-Regular"));
    const auto testi = testiDaRichieste(registro.richieste);
    // Five texts surround the exercises, so 12 x 10 gives 125 texts, 4 x 5 gives 25 and 8 x 10
    // gives 85. Without this count, a text missing from both printers would go unnoticed.
    ASSERT_EQ(testi.size(), 5u + static_cast<std::size_t>(caso.esercizi * caso.elementi));
    const QMarginsF margini = marginiPdf();
    EXPECT_TRUE(paginaContiene(pagina, testi, margini.left(), margini.top()));

    // A few places straight from the page layout, against the mapping's own arithmetic.
    ASSERT_FALSE(pagina.parole.empty());
    EXPECT_EQ(pagina.parole.front().testo, "Cognome");
    // A point is 20 twips, so 50 points are 1000 twips and the footer's 15500 twips are 775
    // points. The printable area's margin is added because positions count from its corner, while
    // poppler measures from the edge of the page.
    EXPECT_NEAR(pagina.parole.front().xMin, margini.left() + 50, 0.25);
    EXPECT_NEAR(pagina.parole.front().yMin, margini.top() + 50, 0.25);
    EXPECT_NEAR(pagina.parole.back().yMin, margini.top() + 775, 0.25); // the footer, 15500 twips down
    EXPECT_EQ(pagina.parole.back().testo, "Spartix.1");
}

INSTANTIATE_TEST_SUITE_P(Sheets, QtPrinterPageTest,
                         ::testing::Values(Stampa{"TeachersTwelveByTen", 12, 10, true, true},
                                           Stampa{"PupilsFourByFive", 4, 5, false, false},
                                           Stampa{"TeachersLinesOnPupilsButton", 8, 10, true, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(QtPrinterTest, DroppedDocumentLeavesNothingAndTheNextStartsAfresh)
{
    QtPrinter stampante(file);
    stampante.setFontName("Courier");
    stampante.setFontSize(12);
    stampante.setCurrentX(1000);
    stampante.setCurrentY(1000);
    stampante.print("scartato");
    // The document is dropped before endDoc, so no file may appear at the target path.
    stampante.killDoc();
    EXPECT_FALSE(QFile::exists(file));

    // Only Y is set again, so the next document has to start without a renewed font or X.
    stampante.setCurrentY(2000);
    stampante.print("tenuto");
    stampante.endDoc();

    const PaginaPdf pagina = leggiPdf(percorso());
    EXPECT_EQ(pagina.pagine, 1);
    // Exactly one word: a dropped text that leaked into this document would make two.
    ASSERT_EQ(pagina.parole.size(), 1u);
    EXPECT_EQ(pagina.parole[0].testo, "tenuto");
}

TEST_F(QtPrinterTest, FailuresAreCatchablePrinterErrorsWithAClearText)
{
    // The folder "manca" does not exist yet, so the document cannot be created and the first print
    // must throw with the path in its text.
    QtPrinter senzaCartella(cartella.filePath("manca/scheda.pdf"));
    try {
        senzaCartella.print("Cognome e nome:");
        FAIL() << "a document that cannot be written must fail";
    } catch (const PrinterError& errore) {
        EXPECT_THAT(errore.what(), ::testing::HasSubstr("manca/scheda.pdf"));
    }
    EXPECT_THROW(senzaCartella.setFontSize(0), PrinterError);

    // After a failure the same printer still works once the cause is gone.
    ASSERT_TRUE(QDir(cartella.path()).mkdir("manca"));
    // The same object is used again, so the failed document must not block a new one.
    senzaCartella.print("Cognome e nome:");
    senzaCartella.endDoc();
    EXPECT_EQ(leggiPdf(cartella.filePath("manca/scheda.pdf").toStdString()).pagine, 1);
}

} // namespace
