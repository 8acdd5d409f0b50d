#include "printing/StampaFoglio.h"
#include "runtime/printer/QtPrinter.h"
#include "runtime/printer/cups/CupsDelivery.h"
#include "runtime/printer/cups/JobFollower.h"
#include "tests/support/CodaDiProva.h"
#include "tests/support/FakeServices.h"
#include "tests/support/PaginaPdf.h"
#include "tests/support/SchedaDiProva.h"
#include "tests/support/ServerNuovo.h"
#include "tests/support/StampaSuCups.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

namespace {

const std::string ProblemaStampa = "Problema di stampa nella stampante utilizzata.";
const std::string GenericPdf = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

int esegui(const std::string& comando)
{
    return ServerNuovo::esegui(comando);
}

bool senzaLavori()
{
    return esegui("test -z \"$(lpstat -o)\"") == 0;
}

// Lets the window's events go on until the server has no job left, for at most this long.
bool attendiSenzaLavori(std::chrono::milliseconds limite = 30s)
{
    return QTest::qWaitFor(senzaLavori, static_cast<int>(limite.count()));
}

// The message box as the teacher has it: modal, the window's events going on beneath it, and up until she has
// read it, which here is once the server has no job left and a second more.
class MessaggiModali : public IMessageBox
{
public:
    void show(const std::string& testo) override
    {
        testi.push_back(testo);
        quando.push_back(std::chrono::steady_clock::now());
        attendiSenzaLavori();
        QTest::qWait(1000);
    }

    // How long after this moment the first message came up.
    std::chrono::milliseconds primoDopo(std::chrono::steady_clock::time_point inizio) const
    {
        return quando.empty()
                   ? std::chrono::milliseconds::max()
                   : std::chrono::duration_cast<std::chrono::milliseconds>(quando.front() - inizio);
    }

    std::vector<std::string> testi;
    std::vector<std::chrono::steady_clock::time_point> quando;
};

// lpadmin as an administrator runs it, again up to twice: a server just started on a loaded machine can be
// slow to answer.
bool lpadmin(const std::string& argomenti)
{
    for (int prova = 0; prova < 3; ++prova) {
        if (esegui("lpadmin " + argomenti + " 2>/dev/null") == 0)
            return true;
        std::this_thread::sleep_for(1s);
    }
    return false;
}

// A queue of the Generic PDF driver on A4 with this device, as an administrator adds it: the default.
void aggiungiCoda(const std::string& nome, const std::string& dispositivo, const std::string& altro = {})
{
    ASSERT_TRUE(
        lpadmin("-p " + nome + " -E -v '" + dispositivo + "' -P " + GenericPdf + " -o PageSize=A4 " + altro));
    ASSERT_TRUE(lpadmin("-d " + nome));
}

// The same, writing what it prints to the server's file for it.
void aggiungiCodaSuFile(const ServerNuovo& server, const std::string& nome)
{
    const std::string file = server.uscita(nome);
    // Filters run as lp: the output must be writable by others.
    std::ofstream{file};
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_write);
    aggiungiCoda(nome, "file://" + file);
}

// A class whose only member is the default queue, made the default in its place.
void aggiungiClasse()
{
    ASSERT_TRUE(lpadmin("-p Spartix -c Aula"));
    ASSERT_EQ(esegui("cupsenable Aula && cupsaccept Aula"), 0);
    ASSERT_TRUE(lpadmin("-d Aula"));
}

// The slow test printer's queue, its pages in a folder of their own; returns the folder.
std::string aggiungiLenta(const ServerNuovo& server, const std::string& nome)
{
    const std::string cartella = server.uscita(nome);
    std::filesystem::create_directories(cartella);
    std::filesystem::permissions(cartella, std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    aggiungiCoda(nome, "lenta:" + cartella);
    return cartella;
}

std::vector<std::string> pagineIn(const std::string& cartella)
{
    std::vector<std::string> file;
    for (const auto& voce : std::filesystem::directory_iterator(cartella))
        file.push_back(voce.path().string());
    return file;
}

// A port of this machine that nothing listens on: a network printer that is off.
int portaChiusa()
{
    const int presa = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in indirizzo{};
    indirizzo.sin_family = AF_INET;
    indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof indirizzo;
    const bool legata = presa >= 0 &&
                        bind(presa, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) == 0 &&
                        getsockname(presa, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) == 0;
    if (presa >= 0)
        close(presa);
    return legata ? ntohs(indirizzo.sin_port) : 9;
}

// Each case on a print server of its own with Debian's compiled-in defaults, set up as an administrator
// would; the sheet window's print buttons with the real printer, which outlives the press to follow its jobs,
// as the print module does in the program.
class CupsFollowTest : public ::testing::Test
{
protected:
    CupsFollowTest() { preparaScheda(impostazioni, scheda, 12, 10, true); }

    // Presses the teachers' button.
    void stampa()
    {
        if (!m_stampa)
            m_stampa.emplace(scheda, impostazioni, messaggi, annunci);
        m_stampa->premiDocenti();
    }

    // The print module goes, as at the end of the program.
    void chiudiStampante()
    {
        m_stampa.reset();
    }

    bool attendiMessaggio(std::chrono::milliseconds limite)
    {
        return QTest::qWaitFor([this] { return !messaggi.testi.empty(); }, static_cast<int>(limite.count()));
    }

    // First: it points libcups at itself.
    ServerNuovo server;
    Impostazioni impostazioni;
    Scheda scheda;
    MessaggiModali messaggi;
    RecordingAnnouncer annunci;

private:
    std::optional<StampaSuCups> m_stampa;
};

// A printer that will not print the page, as Debian's CUPS leaves it, and the time the teacher may wait for
// the message.
struct Guasto
{
    const char* nome;
    void (*prepara)(const ServerNuovo& server);
    void (*dopoLaStampa)();
    std::chrono::milliseconds entro;
};

void PrintTo(const Guasto& guasto, std::ostream* uscita)
{
    *uscita << guasto.nome;
}

class CupsFailingPrinterTest : public CupsFollowTest, public ::testing::WithParamInterface<Guasto>
{
};

// With the program's own bounds: a printer out of paper within 30 s, one that is off within a minute.
TEST_P(CupsFailingPrinterTest, GivesTheMessageInTimeAndLeavesNoJobToPrintLater)
{
    const Guasto& guasto = GetParam();
    ASSERT_NO_FATAL_FAILURE(guasto.prepara(server));
    const auto inizio = std::chrono::steady_clock::now();

    stampa();
    if (guasto.dopoLaStampa) {
        ASSERT_NO_FATAL_FAILURE(guasto.dopoLaStampa());
    }

    ASSERT_TRUE(attendiMessaggio(guasto.entro)) << "no message in " << guasto.entro.count() << " ms";
    EXPECT_LT(messaggi.primoDopo(inizio), guasto.entro);
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_TRUE(senzaLavori()) << "a job waits to print behind her back:\n" << leggiComando("lpstat -l -o");
}

INSTANTIATE_TEST_SUITE_P(
    Printers, CupsFailingPrinterTest,
    ::testing::Values(
        // The server holds the job and tries it again in 5 minutes.
        Guasto{"OutOfPaperUnderRetryJob",
               [](const ServerNuovo&) {
                   aggiungiCoda("Spartix", "senzacarta:/", "-o printer-error-policy=retry-job");
               },
               nullptr, 30s},
        // The server tries the job again at once, for ever.
        Guasto{"OutOfPaperUnderRetryCurrentJob",
               [](const ServerNuovo&) {
                   aggiungiCoda("Spartix", "senzacarta:/", "-o printer-error-policy=retry-current-job");
               },
               nullptr, 30s},
        // Its back end tries to reach it for days, the job processing.
        Guasto{"NetworkPrinterThatIsOff",
               [](const ServerNuovo&) {
                   aggiungiCoda("Spartix", "socket://127.0.0.1:" + std::to_string(portaChiusa()));
               },
               nullptr, 60s},
        // The class goes on while its only member is stopped.
        Guasto{"ClassWhoseOnlyMemberIsStopped",
               [](const ServerNuovo& server) {
                   ASSERT_NO_FATAL_FAILURE(aggiungiCodaSuFile(server, "Spartix"));
                   ASSERT_NO_FATAL_FAILURE(aggiungiClasse());
                   ASSERT_EQ(esegui("cupsdisable Spartix"), 0);
               },
               nullptr, 10s},
        Guasto{"ClassWhoseOnlyMemberStopsWithTheJob",
               [](const ServerNuovo& server) {
                   aggiungiLenta(server, "Spartix");
                   ASSERT_NO_FATAL_FAILURE(aggiungiClasse());
               },
               [] { ASSERT_EQ(esegui("sleep 1 && cupsdisable Spartix"), 0); }, 10s}),
    [](const auto& info) { return std::string(info.param.nome); });

struct Riavvio
{
    const char* nome;
    bool (*riavvia)(const ServerNuovo& server);
};

void PrintTo(const Riavvio& riavvio, std::ostream* uscita)
{
    *uscita << riavvio.nome;
}

class CupsRestartTest : public CupsFollowTest, public ::testing::WithParamInterface<Riavvio>
{
};

// systemctl restart, and the daily log rotation's reload: the server takes the job back and prints it.
TEST_P(CupsRestartTest, ServerRestartedWhileTheJobPrintsGivesOnePageAndNoMessage)
{
    const std::string cartella = aggiungiLenta(server, "Lenta");
    stampa();
    ASSERT_THAT(messaggi.testi, IsEmpty());
    QTest::qWait(500); // the slow printer has the page

    ASSERT_TRUE(GetParam().riavvia(server));

    ASSERT_TRUE(attendiSenzaLavori());
    QTest::qWait(4 * static_cast<int>(JobFollower::PollInterval.count()));
    EXPECT_THAT(messaggi.testi, IsEmpty());
    const auto pagine = pagineIn(cartella);
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_EQ(leggiPdf(pagine.front()).pagine, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, CupsRestartTest,
    ::testing::Values(
        Riavvio{"StoppedAndStartedASecondLater", [](const ServerNuovo& server) { return server.riavvia(1); }},
        Riavvio{"ReloadedWithSighup", [](const ServerNuovo& server) { return server.ricarica(); }}),
    [](const auto& info) { return std::string(info.param.nome); });

// At the program's end the job that will not print goes, and the one that prints is left to print.
TEST_F(CupsFollowTest, PrinterGoneAtTheEndCancelsTheJobThatFailsAndLeavesTheOneThatPrints)
{
    ASSERT_NO_FATAL_FAILURE(aggiungiCoda("Spenta", "socket://127.0.0.1:" + std::to_string(portaChiusa())));
    stampa();
    const std::string cartella = aggiungiLenta(server, "Lenta");
    stampa();
    QTest::qWait(1000);

    chiudiStampante();

    EXPECT_EQ(esegui("test -z \"$(lpstat -o Spenta)\""), 0) << "the job waits for the printer to be on";
    ASSERT_TRUE(attendiSenzaLavori());
    EXPECT_EQ(pagineIn(cartella).size(), 1u) << "the page that was printing did not come out";
    EXPECT_THAT(messaggi.testi, IsEmpty());
}

TEST_F(CupsFollowTest, ThreePrintsThenAFailureGiveOneMessageAndLeaveNoJob)
{
    aggiungiLenta(server, "Lenta");
    for (int volta = 0; volta < 3; ++volta)
        stampa();
    ASSERT_THAT(messaggi.testi, IsEmpty());

    ASSERT_EQ(esegui("cupsdisable Lenta"), 0);

    ASSERT_TRUE(attendiMessaggio(10s));
    ASSERT_TRUE(attendiSenzaLavori());
    QTest::qWait(4 * static_cast<int>(JobFollower::PollInterval.count()));
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
}

struct Opzione
{
    const char* nome;
    const char* opzione; // as lpoptions -o saves it
};

void PrintTo(const Opzione& opzione, std::ostream* uscita)
{
    *uscita << opzione.nome;
}

class CupsHerOptionsTest : public CupsFollowTest, public ::testing::WithParamInterface<Opzione>
{
};

// What she saved for other documents never leaves the one-page sheet out, or holds it for ever.
TEST_P(CupsHerOptionsTest, SavedOptionThatWouldLeaveTheSheetOutLeavesItWhole)
{
    ASSERT_NO_FATAL_FAILURE(aggiungiCodaSuFile(server, "Spartix"));
    ASSERT_EQ(esegui(std::string("lpoptions -o ") + GetParam().opzione), 0);

    stampa();

    ASSERT_TRUE(attendiSenzaLavori());
    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_GT(CodaDiProva::dimensione(server.uscita("Spartix")), 0) << "nothing came out";
    EXPECT_EQ(leggiPdf(server.uscita("Spartix")).pagine, 1);
}

INSTANTIATE_TEST_SUITE_P(Lpoptions, CupsHerOptionsTest,
                         ::testing::Values(Opzione{"PageRangesTwo", "page-ranges=2"},
                                           Opzione{"EvenPagesOnly", "page-set=even"},
                                           Opzione{"HeldIndefinitely", "job-hold-until=indefinite"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A pipe with no writer: opened, it waits for ever, as every read does on a hung network home folder. Set
// free by opening it to write and removing it.
class PipeSenzaScrittore
{
public:
    explicit PipeSenzaScrittore(std::string percorso) : m_percorso(std::move(percorso))
    {
        std::filesystem::create_directories(std::filesystem::path(m_percorso).parent_path());
        pronta = mkfifo(m_percorso.c_str(), 0644) == 0;
    }
    ~PipeSenzaScrittore() { libera(); }
    PipeSenzaScrittore(const PipeSenzaScrittore&) = delete;
    PipeSenzaScrittore& operator=(const PipeSenzaScrittore&) = delete;

    void libera()
    {
        const std::lock_guard blocco(m_mutex);
        const int scrittura = open(m_percorso.c_str(), O_WRONLY | O_NONBLOCK);
        unlink(m_percorso.c_str());
        if (scrittura >= 0)
            close(scrittura);
    }

    bool pronta = false;

private:
    std::string m_percorso;
    std::mutex m_mutex;
};

TEST_F(CupsFollowTest, SettingsThatCannotBeReadGiveTheMessageInTimeAndLeaveTheWindowFree)
{
    ASSERT_NO_FATAL_FAILURE(aggiungiCodaSuFile(server, "Spartix"));
    PipeSenzaScrittore lpoptions(std::string(std::getenv("HOME")) + "/.cups/lpoptions");
    ASSERT_TRUE(lpoptions.pronta);
    // A window frozen on the read is set free after a while, so that the test fails rather than hangs.
    const std::jthread guardia([&lpoptions](const std::stop_token& fermo) {
        std::mutex mutex;
        std::unique_lock blocco(mutex);
        std::condition_variable_any().wait_for(blocco, fermo, 20s, [] { return false; });
        if (!fermo.stop_requested())
            lpoptions.libera();
    });
    const auto prima = std::chrono::steady_clock::now();

    stampa();

    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_LT(messaggi.primoDopo(prima), std::chrono::milliseconds(CupsDelivery::MaxReadMs + 1000));
    // The read still waits: another press does not wait for it again.
    messaggi = {};
    const auto seconda = std::chrono::steady_clock::now();
    stampa();
    EXPECT_THAT(messaggi.testi, ElementsAre(ProblemaStampa));
    EXPECT_LT(messaggi.primoDopo(seconda), 1s);

    // Her settings readable again, she prints.
    lpoptions.libera();
    for (int prova = 0; prova < 10; ++prova) {
        messaggi = {};
        stampa();
        if (messaggi.testi.empty())
            break;
    }
    EXPECT_THAT(messaggi.testi, IsEmpty());
    ASSERT_TRUE(attendiSenzaLavori());
    EXPECT_EQ(leggiPdf(server.uscita("Spartix")).pagine, 1);
}

} // namespace
