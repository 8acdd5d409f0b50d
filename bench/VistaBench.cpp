#include "SchedaAperta.h"

#include "tests/support/RecordingPrinter.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// The baseline: the same window repainted with nothing changed.
void BM_RidisegnoSenzaVista(benchmark::State& state)
{
    RecordingPrinter stampante;
    SchedaAperta scheda(stampante, "Command1");
    for (auto _ : state) {
        QCoreApplication::sendPostedEvents();
        scheda.area->repaint();
    }
}
BENCHMARK(BM_RidisegnoSenzaVista)->Unit(benchmark::kMicrosecond);

// The click on "VISUALIZZA SCHEDA ALUNNI" with 12 x 10, until all 120 labels are set and the window
// repainted.
void BM_VistaAlunni12x10(benchmark::State& state)
{
    RecordingPrinter stampante;
    SchedaAperta scheda(stampante, "Command1");
    QPushButton* vista = scheda.pulsante("CmdSchedaAlunni");
    for (auto _ : state)
        scheda.cliccaERidisegna(vista);
}
BENCHMARK(BM_VistaAlunni12x10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return eseguiBenchmarkConFinestre(argc, argv);
}
