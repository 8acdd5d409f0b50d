#include "runtime/printer/QtPrinter.h"

#include "runtime/printer/QtDelivery.h"
#include "runtime/printer/cups/CupsDelivery.h"
#include "runtime/printer/cups/JobFollower.h"

#include "tests/support/CodaDiProva.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/SchedaDiProva.h"
#include "tests/support/StampaDiProva.h"
#include "tests/support/StampaSuCups.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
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
        annunci.testi.clear();
        ASSERT_GT(coda.attendiStampa(), 0) << "the queue wrote nothing to " << coda.uscita();
        const PaginaPdf pagina = leggiPdf(coda.uscita());
        EXPECT_EQ(pagina.pagine, 1);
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
    ASSERT_EQ(esegui("cupsreject Spartix"), 0);
    EXPECT_THROW(stampante.print("Cognome e nome:"), PrinterError);

    // A queue that starts refusing while the page is drawn refuses it when it is handed over.
    ASSERT_EQ(esegui("cupsaccept Spartix"), 0);
    stampante.print("Cognome e nome:");
    ASSERT_EQ(esegui("cupsreject Spartix"), 0);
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
    ASSERT_GT(coda.attendiStampa(), 0);
    const PaginaPdf pagina = leggiPdf(coda.uscita());
    EXPECT_EQ(pagina.pagine, 1);
    EXPECT_TRUE(paginaIntera(pagina, testi, CodaDiProva::AreaPdfA4));
}

TEST_F(QtPrinterCupsTest, NoDefaultQueueFailsAtTheFirstText)
{
    preparaScheda(impostazioni, scheda, 4, 5, false);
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

// A printer on the network that takes the connection and never reads to the end: its job stays printing.
class StampanteCheTrattiene
{
public:
    StampanteCheTrattiene() : m_presa(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in indirizzo{};
        indirizzo.sin_family = AF_INET;
        indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lunghezza = sizeof indirizzo;
        if (m_presa < 0 || bind(m_presa, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
            listen(m_presa, 4) != 0 ||
            getsockname(m_presa, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0)
            return;
        m_porta = ntohs(indirizzo.sin_port);
    }
    ~StampanteCheTrattiene()
    {
        if (m_presa >= 0)
            close(m_presa);
    }
    StampanteCheTrattiene(const StampanteCheTrattiene&) = delete;
    StampanteCheTrattiene& operator=(const StampanteCheTrattiene&) = delete;

    // The queue an administrator would make for it, the default.
    std::string coda() const
    {
        return "lpadmin -p Lenta -E -v socket://127.0.0.1:" + std::to_string(m_porta) +
               " -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd -o PageSize=A4 && lpadmin -d "
               "Lenta";
    }
    int porta() const { return m_porta; }

private:
    int m_presa;
    int m_porta = 0;
};

// The print server's fate of a job after it was taken: the page is followed until it has printed.
class QtPrinterCupsFollowTest : public QtPrinterCupsTest
{
protected:
    void SetUp() override
    {
        QtPrinterCupsTest::SetUp();
        preparaScheda(impostazioni, scheda, 12, 10, true);
    }

    // What the fixture's reset does not put back.
    void TearDown() override
    {
        esegui("lpadmin -x Lenta 2>/dev/null; lpadmin -p Spartix -o printer-error-policy=stop-printer");
    }

    // Prints with the teachers' button on a printer that delivers to CUPS, following each job for this long,
    // and keeps the print's handler, which hears of what comes later.
    void stampaETieni(std::chrono::milliseconds limite = CupsDelivery::DefaultFollowLimit)
    {
        m_stampa.emplace(scheda, impostazioni, messaggi, annunci, limite);
        m_stampa->premiDocenti();
    }

    bool attendiMessaggio(std::chrono::milliseconds limite)
    {
        return QTest::qWaitFor([this] { return !messaggi.testi.empty(); }, static_cast<int>(limite.count()));
    }

private:
    // Its own, not the fixture's: it must outlive the print, to hear of what comes after it.
    std::optional<StampaSuCups> m_stampa;
};

struct Politica
{
    const char* nome;
    const char* politica; // what the queue does when its back end fails: stop itself, or abort the job
};

void PrintTo(const Politica& politica, std::ostream* uscita)
{
    *uscita << politica.nome;
}

class QtPrinterCupsDeviceTest : public QtPrinterCupsFollowTest, public ::testing::WithParamInterface<Politica>
{
};

TEST_P(QtPrinterCupsDeviceTest, DeviceThatCannotBeWrittenGivesTheMessageWithinTheLimitAndLeavesNoJob)
{
    ASSERT_EQ(
        esegui(std::string("lpadmin -p Spartix -v file:///a/missing/folder/x.pdf -o printer-error-policy=") +
               GetParam().politica),
        0);
    QElapsedTimer attesa;
    attesa.start();

    stampaETieni();

    EXPECT_THAT(messaggi.testi, IsEmpty()) << "the server took the job";
    ASSERT_TRUE(attendiMessaggio(CupsDelivery::DefaultFollowLimit + std::chrono::seconds(10)));
    EXPECT_LT(attesa.elapsed(), CupsDelivery::DefaultFollowLimit.count());
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_FALSE(CodaDiProva::haLavori()) << "the job waits on the stopped queue, to print when it starts";
}

INSTANTIATE_TEST_SUITE_P(ErrorPolicies, QtPrinterCupsDeviceTest,
                         ::testing::Values(Politica{"QueueStops", "stop-printer"},
                                           Politica{"JobAborted", "abort-job"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A server that crashed is waited for; started afresh, it has lost the job.
TEST_F(QtPrinterCupsFollowTest, ServerKilledAndStartedAfreshWithoutTheJobGivesTheMessage)
{
    StampanteCheTrattiene lenta;
    ASSERT_GT(lenta.porta(), 0);
    ASSERT_EQ(esegui(lenta.coda()), 0);
    stampaETieni();
    ASSERT_THAT(messaggi.testi, IsEmpty());

    ASSERT_TRUE(coda.uccidi());
    QTest::qWait(4 * static_cast<int>(JobFollower::PollInterval.count()));
    EXPECT_THAT(messaggi.testi, IsEmpty()) << "a server gone for a moment is not the end of the job";
    ASSERT_TRUE(coda.riavvia());
    ASSERT_TRUE(attendiMessaggio(std::chrono::seconds(10)));
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
}

TEST_F(QtPrinterCupsFollowTest, WorkingQueueSaysNothingAndPrintsOnePage)
{
    stampaETieni();

    ASSERT_GT(coda.attendiStampa(), 0);
    QTest::qWait(4 * static_cast<int>(JobFollower::PollInterval.count()));
    EXPECT_THAT(messaggi.testi, IsEmpty());
    EXPECT_EQ(leggiPdf(coda.uscita()).pagine, 1);
}

TEST_F(QtPrinterCupsFollowTest, JobStillPrintingWhenTheTimeIsUpSaysNothingAndIsLeftToPrint)
{
    StampanteCheTrattiene lenta;
    ASSERT_GT(lenta.porta(), 0);
    ASSERT_EQ(esegui(lenta.coda()), 0);
    const std::chrono::milliseconds limite(1500);
    stampaETieni(limite);

    QTest::qWait(static_cast<int>((limite + 4 * JobFollower::PollInterval).count()));
    EXPECT_THAT(messaggi.testi, IsEmpty());
    EXPECT_TRUE(CodaDiProva::haLavori()) << "a job still printing was cancelled";
    // Once the time is up nobody looks: a queue that stops now goes unreported.
    ASSERT_EQ(esegui("cupsdisable Lenta"), 0);
    QTest::qWait(4 * static_cast<int>(JobFollower::PollInterval.count()));
    EXPECT_THAT(messaggi.testi, IsEmpty());
}

// How a server that took the job can be out of reach until the follow's time is up, and how it comes back.
struct Assenza
{
    const char* nome;
    bool (CodaDiProva::*togli)() const;
    bool (CodaDiProva::*rimetti)() const;
};

void PrintTo(const Assenza& assenza, std::ostream* uscita)
{
    *uscita << assenza.nome;
}

class QtPrinterCupsServerTest : public QtPrinterCupsFollowTest, public ::testing::WithParamInterface<Assenza>
{
};

// A server that stops answering, or refuses the connection, until the time is up cannot say whether the job
// will ever print.
TEST_P(QtPrinterCupsServerTest, ServerOutOfReachUntilTheTimeIsUpGivesTheMessage)
{
    StampanteCheTrattiene lenta;
    ASSERT_GT(lenta.porta(), 0);
    ASSERT_EQ(esegui(lenta.coda()), 0);
    const std::chrono::milliseconds limite(1500);
    stampaETieni(limite);
    ASSERT_THAT(messaggi.testi, IsEmpty());

    ASSERT_TRUE((coda.*GetParam().togli)());
    const bool detto = attendiMessaggio(limite + JobFollower::MaxAnswerWait + std::chrono::seconds(3));
    ASSERT_TRUE((coda.*GetParam().rimetti)());
    ASSERT_TRUE(detto);
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
}

INSTANTIATE_TEST_SUITE_P(
    Servers, QtPrinterCupsServerTest,
    ::testing::Values(Assenza{"SilentStoppedWithSigstop", &CodaDiProva::sospendi, &CodaDiProva::riprendi},
                      Assenza{"GoneKilledWithSigkill", &CodaDiProva::uccidi, &CodaDiProva::riavvia}),
    [](const auto& info) { return std::string(info.param.nome); });

// A small tmpfs as the temporary folder, with this much room left; tests run in a mount namespace of their
// own, so the mount goes with the test's process whatever happens.
class CartellaTemporaneaStretta
{
public:
    explicit CartellaTemporaneaStretta(long long libero) : m_tmpdirPrima(qgetenv("TMPDIR"))
    {
        // The parent is ctest, outside the namespace that unshare made for this process.
        std::error_code errore;
        const auto genitore =
            std::filesystem::read_symlink("/proc/" + std::to_string(getppid()) + "/ns/mnt", errore);
        if (!cartella.isValid() || errore || std::filesystem::read_symlink("/proc/self/ns/mnt") == genitore)
            return;
        const std::string percorso = cartella.path().toStdString();
        if (CodaDiProva::esegui("mount -t tmpfs -o size=256k,mode=1777 spartix-prova '" + percorso + "'") !=
            0)
            return;
        m_montata = true;
        // Full to the last page, then that much given back.
        const std::string riempimento = percorso + "/riempimento";
        const int file = open(riempimento.c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string blocco(4096, 'x');
        long long scritti = 0;
        for (ssize_t n = 0; file >= 0 && (n = write(file, blocco.data(), blocco.size())) > 0;)
            scritti += n;
        pronta = file >= 0 && ftruncate(file, static_cast<off_t>(scritti - libero)) == 0;
        if (file >= 0)
            close(file);
        qputenv("TMPDIR", cartella.path().toUtf8());
    }
    ~CartellaTemporaneaStretta()
    {
        qputenv("TMPDIR", m_tmpdirPrima);
        if (m_montata)
            CodaDiProva::esegui("umount '" + cartella.path().toStdString() + "'");
    }
    CartellaTemporaneaStretta(const CartellaTemporaneaStretta&) = delete;
    CartellaTemporaneaStretta& operator=(const CartellaTemporaneaStretta&) = delete;

    QTemporaryDir cartella;
    bool pronta = false;

private:
    QByteArray m_tmpdirPrima;
    bool m_montata = false;
};

struct Spazio
{
    const char* nome;
    long long libero;
};

void PrintTo(const Spazio& spazio, std::ostream* uscita)
{
    *uscita << spazio.nome;
}

class QtPrinterCupsSpaceTest : public QtPrinterCupsTest, public ::testing::WithParamInterface<Spazio>
{
};

// A page cut short by a full disk never goes out: not even an empty job reaches the server.
TEST_P(QtPrinterCupsSpaceTest, TemporaryFolderWithoutRoomGivesTheMessageAndNoJob)
{
    preparaScheda(impostazioni, scheda, 12, 10, true);
    QtPrinter stampante(std::make_unique<CupsDelivery>());
    {
        const CartellaTemporaneaStretta stretta(GetParam().libero);
        ASSERT_TRUE(stretta.pronta)
            << "no tmpfs in a mount namespace of the test's own (run it with unshare -m)";

        stampa(stampante, true);

        EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    }
    EXPECT_EQ(esegui("test -z \"$(lpstat -W all -o)\""), 0) << "a job was created";

    // With room again, the same printer prints the whole page.
    messaggi.testi.clear();
    const auto testi = stampa(stampante, true);
    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_GT(coda.attendiStampa(), 0);
    EXPECT_TRUE(paginaIntera(leggiPdf(coda.uscita()), testi, CodaDiProva::AreaPdfA4));
}

INSTANTIATE_TEST_SUITE_P(Room, QtPrinterCupsSpaceTest,
                         ::testing::Values(Spazio{"FourKiBLeft", 4096}, Spazio{"Full", 0}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
