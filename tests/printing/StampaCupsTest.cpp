/*
 * Drives the print from the program's own windows to a print server queue and reads back the PDF
 * that comes out. SetUp starts the program on fake services and opens the print window; a test
 * then shows a sheet, clicks a print button and looks at messaggi, the window and the queue's
 * output. For a good print the expected page is made by attesi from the same worksheet, on a
 * recording printer. The tests that must fail first change the queue, then share stampaFallita.
 */
#include "printing/StampaFoglio.h"

#include "runtime/StampanteDifferita.h"
#include "runtime/StdRandomSource.h"
#include "tests/runtime/CodaDiProva.h"
#include "tests/runtime/PaginaPdf.h"
#include "tests/support/FakeServices.h"
#include "tests/support/RecordingPrinter.h"
#include "windows/Programma.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string ProblemaStampa = "Problema di stampa nella stampante utilizzata.";

// The program's windows on fake services, except the printer: the real one, on the private print server.
class StampaCupsTest : public ::testing::Test
{
protected:
    // The order matters: the queue is made ready before the program starts, and a window must be
    // active before it is clicked. Command4 on the opening window brings up the print window that
    // finestra() returns.
    void SetUp() override
    {
        ASSERT_TRUE(coda.ripristina());
        programma =
            std::make_unique<Programma>(Servizi{casuale, orologio, messaggi, avvio, stampante}, [] {});
        programma->avvia();
        ASSERT_TRUE(QTest::qWaitForWindowActive(programma->inizio().widget()));
        clicca(programma->inizio().widget(), "Command4");
        ASSERT_NE(finestra(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra()));
    }

    // The program goes first, while the services it was given still exist. No event loop runs
    // here, so any deleteLater it left pending is carried out by hand before the next test.
    void TearDown() override
    {
        programma.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* finestra() const { return programma->stampa().widget(); }
    Scheda& scheda() const { return programma->stampa().scheda(); }
    Impostazioni& impostazioni() const { return programma->modulo().impostazioni; }

    // A failed ASSERT returns from this helper only, not from the test that called it. The click
    // is handled before mouseClick returns, so the caller can check its effects at once.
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
        // A separate printer and message box keep this print out of messaggi. The worksheet is the
        // program's own, though, so its TipoStampa is set here too.
        RecordingPrinter registro;
        RecordingMessageBox muto;
        StampaFoglio foglio(scheda(), impostazioni(), registro, muto);
        docenti ? foglio.CmdStampaDocentiClick() : foglio.CmdStampaAlunniClick();
        return testiDaRichieste(registro.richieste);
    }

    // A print that fails must show the message and leave the window, the grid and the worksheet as they were.
    void stampaFallita(const char* pulsante)
    {
        mostra("CmdSchedaDocenti");
        // Both are copies taken before the click, so that the comparison below is with the old
        // contents.
        const auto grigliaPrima = griglia();
        const TabellaTesti righePrima = scheda().RigaMostrata;

        clicca(finestra(), pulsante);

        EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
        EXPECT_TRUE(finestra()->isVisible());
        EXPECT_EQ(griglia(), grigliaPrima);
        EXPECT_EQ(scheda().RigaMostrata, righePrima);
        EXPECT_EQ(scheda().NumeroEsercizi, 12);
        EXPECT_EQ(scheda().OperazioniPerEsercizio, 10);
        // The button's number is recorded although the print fails: 1 for the pupils, 2 for the
        // teachers.
        EXPECT_EQ(scheda().TipoStampa, std::string(pulsante) == "CmdStampaAlunni" ? 1 : 2);
        EXPECT_EQ(impostazioni().TestoPiede, "Scheda per alunni stampata con Spartix.1");
        EXPECT_TRUE(finestra()->findChild<QPushButton*>(pulsante)->isVisible());
        EXPECT_EQ(coda.dimensioneUscita(), 0) << "nothing may reach the paper";
    }

    CodaDiProva coda;
    StdRandomSource casuale;
    FixedClock orologio;
    RecordingMessageBox messaggi;
    RecordingLauncher avvio;
    // The printer as the program has it: the print module, loaded from beside the program at the first print.
    StampanteDifferita stampante{SPARTIX_CARTELLA_PROGRAMMA};
    // Declared last, so that it is destroyed before the services it was given.
    std::unique_ptr<Programma> programma;
};

TEST_F(StampaCupsTest, PrintButtonPutsTheShownSheetOnTheDefaultQueue)
{
    mostra("CmdSchedaDocenti");

    clicca(finestra(), "CmdStampaDocenti");

    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_GT(coda.attendiStampa(), 0);
    const PaginaPdf pagina = leggiPdf(coda.uscita());
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_THAT(pagina.font, ElementsAre("NimbusMonoPS-Regular"));
    const auto testi = attesi(true);
    // Two heading texts, 12 x 10 exercise lines and three closing lines make 125. The exercise
    // lines therefore fill indexes 2 to 121, which match LblOp(1) to LblOp(120).
    ASSERT_EQ(testi.size(), 125u);
    EXPECT_EQ(testi[2].testo, finestra()->findChild<QLabel*>("LblOp(1)")->text().toStdString());
    EXPECT_EQ(testi[121].testo, finestra()->findChild<QLabel*>("LblOp(120)")->text().toStdString());
    EXPECT_TRUE(paginaContiene(pagina, testi, CodaDiProva::MargineSinistro, CodaDiProva::MargineAlto));
}

TEST_F(StampaCupsTest, RefusingQueueGivesThePrintProblemAndLeavesTheWindowAsItWas)
{
    ASSERT_EQ(CodaDiProva::esegui("cupsreject Spartix"), 0);
    stampaFallita("CmdStampaDocenti");
}

TEST_F(StampaCupsTest, NoDefaultQueueGivesThePrintProblemAndLeavesTheWindowAsItWas)
{
    ASSERT_EQ(CodaDiProva::esegui("lpadmin -x Spartix"), 0);
    clicca(finestra(), "CmdSchedaAlunni"); // the pupils' button is shown by its own view button
    stampaFallita("CmdStampaAlunni");
}

} // namespace
