#include "runtime/printer/QtPrinter.h"

#include "runtime/printer/FileDelivery.h"

#include "tests/support/LettorePdf.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/SchedaDiProva.h"
#include "tests/support/StampaDiProva.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The print buttons keep the last printer they printed on until they go: it is held here, to outlive them.
struct StampanteDelFoglio
{
    std::optional<QtPrinter> stampanteDelFoglio;
};

class QtPrinterTest : public ::testing::Test, protected StampanteDelFoglio, protected StampaDiProva
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        file = cartella.filePath(QStringLiteral("scheda.pdf"));
    }

    // The printable area's top-left corner of a PDF-file QPrinter on A4, in points.
    static QMarginsF marginiPdf()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return printer.pageLayout().marginsPoints();
    }

    std::string percorso() const { return file.toStdString(); }

    QTemporaryDir cartella;
    QString file;
};

struct Stampa
{
    const char* nome;
    int esercizi, elementi;
    bool docenti;
    bool pulsanteDocenti;
    double puntiRighe; // the size of the exercise lines
};

void PrintTo(const Stampa& stampa, std::ostream* uscita)
{
    *uscita << stampa.nome;
}

class QtPrinterPageTest : public QtPrinterTest, public ::testing::WithParamInterface<Stampa>
{
};

// The same print on the recording printer and on the PDF file: every request must land on paper, and no
// text on another.
TEST_P(QtPrinterPageTest, PdfHoldsEveryTextOnceInOrderAtItsPlaceAndSizeInCourier)
{
    const auto& caso = GetParam();
    preparaScheda(impostazioni, scheda, caso.esercizi, caso.elementi, caso.docenti);
    RecordingPrinter registro;
    QtPrinter& stampante = stampanteDelFoglio.emplace(file);
    for (IPrinter* p : {static_cast<IPrinter*>(&registro), static_cast<IPrinter*>(&stampante)})
        premi(caso.pulsanteDocenti ? Pulsante::Docenti : Pulsante::Alunni, *p);
    ASSERT_THAT(messaggi.testi, IsEmpty());

    const PaginaPdf pagina = leggiPdf(percorso());
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_NEAR(pagina.larghezza, 595, 1); // A4
    EXPECT_NEAR(pagina.altezza, 842, 1);
#ifdef _WIN32
    EXPECT_THAT(pagina.font, ElementsAre("CourierNewRegular"));
#else
    EXPECT_THAT(pagina.font, ElementsAre("NimbusMonoPS-Regular"));
#endif
    const auto testi = testiDaRichieste(registro.richieste);
    ASSERT_EQ(testi.size(), 5u + static_cast<std::size_t>(caso.esercizi * caso.elementi));
    const QMarginsF margini = marginiPdf();
    EXPECT_TRUE(paginaContiene(pagina, testi, margini.left(), margini.top()));
    std::vector<double> puntiRighe;
    for (auto testo = testi.begin() + 2; testo != testi.end() - 3; ++testo)
        puntiRighe.push_back(testo->punti);
    EXPECT_THAT(puntiRighe, Each(DoubleNear(caso.puntiRighe, 0.001)));
    EXPECT_TRUE(paroleSeparate(pagina));

    // A few places straight from the page layout, against the mapping's own arithmetic.
    ASSERT_FALSE(pagina.parole.empty());
    EXPECT_EQ(pagina.parole.front().testo, "Cognome");
    EXPECT_NEAR(pagina.parole.front().xMin, margini.left() + 50, 0.25);
    EXPECT_NEAR(pagina.parole.front().yMin, margini.top() + 50, 0.25);
    EXPECT_NEAR(pagina.parole.back().yMin, margini.top() + 775, 0.25); // the footer, 15500 twips down
    EXPECT_EQ(pagina.parole.back().testo, "Spartix.1");
}

INSTANTIATE_TEST_SUITE_P(Sheets, QtPrinterPageTest,
                         ::testing::Values(Stampa{"TeachersTwelveByTen", 12, 10, true, true, 10},
                                           Stampa{"PupilsTwelveByTen", 12, 10, false, false, 12},
                                           Stampa{"PupilsFourByFive", 4, 5, false, false, 12},
                                           // 18 characters and one to spare, of 0.6 em, in 2500 twips.
                                           Stampa{"TeachersLinesOnPupilsButton", 8, 10, true, false,
                                                  2500.0 / (19 * 0.6 * 20)}),
                         [](const auto& info) { return std::string(info.param.nome); });

struct Carta
{
    const char* nome;
    QPageSize::PageSizeId formato;
    QPageLayout::Orientation orientamento;
    double marginePollici;
    bool rimpicciolita; // whether the layout, as it stands, overflows the printable area
};

void PrintTo(const Carta& carta, std::ostream* uscita)
{
    *uscita << carta.nome;
}

class QtPrinterPaperTest : public QtPrinterTest, public ::testing::WithParamInterface<Carta>
{
};

// The widest page (the teachers' lines through the pupils' button) on papers that hold it and papers that do
// not: all of it on the printable area, at one scale about its top-left corner, and unscaled where it fits.
TEST_P(QtPrinterPaperTest, WholePageLiesOnThePrintableAreaAtOneScale)
{
    const auto& caso = GetParam();
    const double margine = 72 * caso.marginePollici;
    const QPageLayout carta(QPageSize(caso.formato), caso.orientamento,
                            QMarginsF(margine, margine, margine, margine), QPageLayout::Point);
    preparaScheda(impostazioni, scheda, 12, 10, true);
    RecordingPrinter registro;
    QtPrinter& stampante = stampanteDelFoglio.emplace(std::make_unique<FileDelivery>(file, carta));
    for (IPrinter* p : {static_cast<IPrinter*>(&registro), static_cast<IPrinter*>(&stampante)})
        premi(Pulsante::Alunni, *p);
    ASSERT_THAT(messaggi.testi, IsEmpty());

    const PaginaPdf pagina = leggiPdf(percorso());
    EXPECT_EQ(pagina.pagine, 1);
    const QRectF foglio = carta.fullRectPoints();
    EXPECT_NEAR(pagina.larghezza, foglio.width(), 1);
    EXPECT_NEAR(pagina.altezza, foglio.height(), 1);
    // As exact as the layout holds it: Qt 6.8 keeps the 12.24 pt margin that Qt 6.4 rounds to 12, and
    // paintRectPoints() would round it to 12 on both.
    const QRectF area = carta.paintRect(QPageLayout::Point);
    const auto testi = testiDaRichieste(registro.richieste);
    EXPECT_TRUE(paginaIntera(pagina, testi, {area.left(), area.top(), area.right(), area.bottom()}));
    const double scala =
        scalaDellaPagina(pagina, testi, {area.left(), area.top(), area.right(), area.bottom()});
    if (caso.rimpicciolita)
        EXPECT_LT(scala, 0.995);
    else
        EXPECT_NEAR(scala, 1, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, QtPrinterPaperTest,
    ::testing::Values(Carta{"A4LaserMargins", QPageSize::A4, QPageLayout::Portrait, 0.17, false},
                      Carta{"A4HalfInch", QPageSize::A4, QPageLayout::Portrait, 0.5, true},
                      Carta{"LetterHalfInch", QPageSize::Letter, QPageLayout::Portrait, 0.5, true},
                      Carta{"A4OneInch", QPageSize::A4, QPageLayout::Portrait, 1, true},
                      Carta{"LetterOneInch", QPageSize::Letter, QPageLayout::Portrait, 1, true},
                      Carta{"A4Landscape", QPageSize::A4, QPageLayout::Landscape, 0.25, true}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(QtPrinterTest, WithoutTheFitAPageThatOverflowsLosesItsClosingLinesToTheMargin)
{
    const QPageLayout carta(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                            QPageLayout::Point);
    preparaScheda(impostazioni, scheda, 12, 10, true);
    RecordingPrinter registro;
    QtPrinter& stampante = stampanteDelFoglio.emplace(std::make_unique<FileDelivery>(file, carta));
    stampante.setFitToPaper(false);
    for (IPrinter* p : {static_cast<IPrinter*>(&registro), static_cast<IPrinter*>(&stampante)})
        premi(Pulsante::Alunni, *p);

    // The fault the fit mends: the objective, the level and the footer are not on the page.
    auto testi = testiDaRichieste(registro.richieste);
    ASSERT_EQ(testi.size(), 125u);
    testi.resize(122);
    EXPECT_TRUE(paginaContiene(leggiPdf(percorso()), testi, 36, 36));
}

#ifndef _WIN32
struct Lettura
{
    const char* nome;
    QPageSize::PageSizeId formato;
    QPageLayout::Orientation orientamento;
    double marginePunti;
    bool adattata;
    Pulsante pulsante;
    int esercizi, elementi;
};

void PrintTo(const Lettura& lettura, std::ostream* uscita)
{
    *uscita << lettura.nome;
}

::testing::AssertionResult stessaLettura(const PaginaPdf& interna, const PaginaPdf& poppler)
{
    const auto vicini = [](double a, double b) { return std::fabs(a - b) <= 0.01; };
    if (interna.pagine != poppler.pagine || !vicini(interna.larghezza, poppler.larghezza) ||
        !vicini(interna.altezza, poppler.altezza) || interna.font != poppler.font)
        return ::testing::AssertionFailure() << interna.pagine << " pagine " << interna.larghezza << " x "
                                             << interna.altezza << " contro " << poppler.pagine << " pagine "
                                             << poppler.larghezza << " x " << poppler.altezza << ", o i font";
    if (interna.parole.size() != poppler.parole.size())
        return ::testing::AssertionFailure()
               << interna.parole.size() << " parole contro " << poppler.parole.size() << " di poppler";
    for (std::size_t i = 0; i < interna.parole.size(); ++i) {
        const ParolaPdf &a = interna.parole[i], &b = poppler.parole[i];
        if (a.testo != b.testo || !vicini(a.xMin, b.xMin) || !vicini(a.yMin, b.yMin) ||
            !vicini(a.xMax, b.xMax) || !vicini(a.yMax, b.yMax))
            return ::testing::AssertionFailure()
                   << "parola " << i << ": \"" << a.testo << "\" " << a.xMin << ", " << a.yMin << " - "
                   << a.xMax << ", " << a.yMax << " contro \"" << b.testo << "\" " << b.xMin << ", " << b.yMin
                   << " - " << b.xMax << ", " << b.yMax;
    }
    return ::testing::AssertionSuccess();
}

class InProcessReaderTest : public QtPrinterTest, public ::testing::WithParamInterface<Lettura>
{
};

// The Windows tests read the printed pages in process, where poppler cannot be run: on the pages the printer
// draws (either size of the exercise lines, scaled to fit or cut by the paper's edge), that reader finds what
// poppler finds, word for word and box for box.
TEST_P(InProcessReaderTest, ReadsThePrintersPagesAsPopplerDoes)
{
    const auto& caso = GetParam();
    const double m = caso.marginePunti;
    const QPageLayout carta(QPageSize(caso.formato), caso.orientamento, QMarginsF(m, m, m, m),
                            QPageLayout::Point);
    preparaScheda(impostazioni, scheda, caso.esercizi, caso.elementi, true);
    QtPrinter& stampante = stampanteDelFoglio.emplace(std::make_unique<FileDelivery>(file, carta));
    stampante.setFitToPaper(caso.adattata);
    premi(caso.pulsante, stampante);
    ASSERT_THAT(messaggi.testi, IsEmpty());

    const PaginaPdf poppler = leggiPdf(percorso());
    ASSERT_GT(poppler.parole.size(), 20u);
    EXPECT_TRUE(stessaLettura(leggiPdfInterno(percorso()), poppler));
}

INSTANTIATE_TEST_SUITE_P(Pages, InProcessReaderTest,
                         ::testing::Values(Lettura{"A4PupilsButton", QPageSize::A4, QPageLayout::Portrait, 12,
                                                   true, Pulsante::Alunni, 12, 10},
                                           Lettura{"LetterScaledTeachersButton", QPageSize::Letter,
                                                   QPageLayout::Portrait, 72, true, Pulsante::Docenti, 8, 5},
                                           Lettura{"LetterCutByTheEdge", QPageSize::Letter,
                                                   QPageLayout::Portrait, 36, false, Pulsante::Alunni, 12,
                                                   10},
                                           Lettura{"A4Landscape", QPageSize::A4, QPageLayout::Landscape, 18,
                                                   true, Pulsante::Alunni, 4, 5}),
                         [](const auto& info) { return std::string(info.param.nome); });
#endif

} // namespace
