#include "SchedaAperta.h"

#include "runtime/qt/ModulePrinterProvider.h"
#include "tests/support/ServerNuovo.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Orologio = std::chrono::steady_clock;

constexpr const char* Coda = "Stampante";

// Until the server has logged the end of a job after the last one, and the queue's file holds its document.
void attendiLavoro(const ServerNuovo& server, int dopo)
{
    const auto limite = Orologio::now() + std::chrono::seconds(30);
    const std::string uscita = server.uscita(Coda);
    while (Orologio::now() < limite) {
        std::error_code errore;
        if (std::filesystem::file_size(uscita, errore) > 0 && !errore) {
            const auto registro = server.registro();
            if (!registro.empty() && registro.back().lavoro > dopo)
                return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    qFatal("il lavoro non arriva alla coda");
}

int ultimo(const ServerNuovo& server)
{
    const auto registro = server.registro();
    return registro.empty() ? 0 : registro.back().lavoro;
}

double millisecondi(Orologio::duration durata)
{
    return std::chrono::duration<double, std::milli>(durata).count();
}

// From the click on "STAMPA SCHEDA" (print module loaded) until the job's document is in a file queue of
// the Generic PDF driver set to A4, against lp of the same document on the same queue, alternating: the
// iteration's time is the program's, the counters give lp's and the ratio.
void BM_DalClicAllaCoda(benchmark::State& state)
{
    ServerNuovo server;
    if (!server.aggiungiCoda(Coda, "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd", "-o PageSize=A4") ||
        ServerNuovo::esegui(std::string("lpadmin -d ") + Coda) != 0) {
        state.SkipWithError("la coda di prova non si crea");
        return;
    }
    ModulePrinterProvider modulo(DeliveryChoice::printQueue(), SPARTIX_CARTELLA_PROGRAMMA);
    SchedaAperta scheda(modulo.printer(), "Command4");
    QTest::mouseClick(scheda.pulsante("CmdSchedaDocenti"), Qt::LeftButton);
    QPushButton* stampa = scheda.pulsante("CmdStampaDocenti");
    // The first print loads what the page needs; its document is the one lp prints.
    stampa->click();
    attendiLavoro(server, 0);
    const std::string documento = server.documento(ultimo(server));
    const std::string lp = "lp -d " + std::string(Coda) + " '" + documento + "' >/dev/null";
    double programma = 0, conLp = 0;
    for (auto _ : state) {
        std::ofstream(server.uscita(Coda), std::ios::trunc);
        int prima = ultimo(server);
        auto inizio = Orologio::now();
        stampa->click();
        attendiLavoro(server, prima);
        const double tempo = millisecondi(Orologio::now() - inizio);
        state.SetIterationTime(tempo / 1000);
        programma += tempo;

        std::ofstream(server.uscita(Coda), std::ios::trunc);
        prima = ultimo(server);
        inizio = Orologio::now();
        if (std::system(lp.c_str()) != 0)
            qFatal("lp non stampa");
        attendiLavoro(server, prima);
        conLp += millisecondi(Orologio::now() - inizio);
    }
    if (!scheda.prova.messaggi.testi.empty())
        state.SkipWithError(scheda.prova.messaggi.testi.front().c_str());
    const auto volte = static_cast<double>(state.iterations());
    state.counters["lp_ms"] = conLp / volte;
    state.counters["programma_ms"] = programma / volte;
    state.counters["rapporto"] = programma / conLp;
}
BENCHMARK(BM_DalClicAllaCoda)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return eseguiBenchmarkConFinestre(argc, argv);
}
