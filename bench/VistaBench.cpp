#include "SchedaAperta.h"

#include "tests/support/RecordingPrinter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Counts the paint events that widgets receive, so each benchmark shows how much of the window it repaints.
class ContaDisegni : public QObject
{
public:
    ContaDisegni() { QCoreApplication::instance()->installEventFilter(this); }
    ~ContaDisegni() override { QCoreApplication::instance()->removeEventFilter(this); }
    ContaDisegni(const ContaDisegni&) = delete;
    ContaDisegni& operator=(const ContaDisegni&) = delete;

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++disegni;
        return QObject::eventFilter(oggetto, evento);
    }

    void riporta(benchmark::State& state) const
    {
        state.counters["paint_events"] =
            benchmark::Counter(static_cast<double>(disegni) / static_cast<double>(state.iterations()));
    }

    long long disegni = 0;
};

// The baseline: the same window, its sheet shown, repainted in full with nothing changed: the client area and
// the 120 labels of the grid, as many widgets as a view repaints.
void BM_RidisegnoCompleto(benchmark::State& state)
{
    RecordingPrinter stampante;
    SchedaAperta scheda(stampante, "Command1");
    scheda.cliccaERidisegna(scheda.pulsante("CmdSchedaAlunni"));
    std::vector<QLabel*> griglia;
    for (int indice = 1; indice <= 120; ++indice)
        griglia.push_back(scheda.area->findChild<QLabel*>(QString("LblOp(%1)").arg(indice)));
    ContaDisegni conta;
    for (auto _ : state) {
        for (QLabel* etichetta : griglia)
            etichetta->update();
        QCoreApplication::sendPostedEvents();
        scheda.area->repaint();
    }
    conta.riporta(state);
}
BENCHMARK(BM_RidisegnoCompleto)->Unit(benchmark::kMicrosecond);

// The click on "VISUALIZZA SCHEDA ALUNNI" with 12 x 10, until all 120 labels are set and the window
// repainted.
void BM_VistaAlunni12x10(benchmark::State& state)
{
    RecordingPrinter stampante;
    SchedaAperta scheda(stampante, "Command1");
    QPushButton* vista = scheda.pulsante("CmdSchedaAlunni");
    ContaDisegni conta;
    for (auto _ : state)
        scheda.cliccaERidisegna(vista);
    conta.riporta(state);
}
BENCHMARK(BM_VistaAlunni12x10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return eseguiBenchmarkConFinestre(argc, argv);
}
