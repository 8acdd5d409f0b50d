#include "runtime/StdRandomSource.h"
#include "runtime/SystemClock.h"
#include "tests/support/FakeServices.h"
#include "tests/support/RecordingPrinter.h"
#include "windows/Programma.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One run of the program with its sheet window open, as a teacher has it after pressing a range button.
struct SchedaAperta
{
    SchedaAperta()
    {
        programma =
            std::make_unique<Programma>(Servizi{casuale, orologio, messaggi, avvio, stampante}, [] {});
        programma->avvia();
        programma->inizio().widget()->findChild<QPushButton*>("Command1")->click();
        finestra = programma->stampa().widget();
        if (!QTest::qWaitForWindowExposed(finestra))
            qFatal("la finestra della scheda non compare");
        area = finestra->findChild<QWidget*>("area");
        vista = finestra->findChild<QPushButton*>("CmdSchedaAlunni");
    }

    StdRandomSource casuale;
    SystemClock orologio;
    RecordingMessageBox messaggi;
    RecordingLauncher avvio;
    RecordingPrinter stampante;
    std::unique_ptr<Programma> programma;
    QWidget* finestra = nullptr;
    QWidget* area = nullptr;
    QPushButton* vista = nullptr;
};

// The baseline: the same window repainted with nothing changed.
void BM_RidisegnoSenzaVista(benchmark::State& state)
{
    SchedaAperta scheda;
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
    SchedaAperta scheda;
    for (auto _ : state) {
        scheda.vista->click();
        QCoreApplication::sendPostedEvents();
        scheda.area->repaint();
    }
}
BENCHMARK(BM_VistaAlunni12x10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
