#include "SchedaAperta.h"

#include "runtime/printer/QtPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// The sheet window open on 12 x 10 with the teachers' sheet shown, printing to a PDF file.
struct SchedaMostrata
{
    SchedaMostrata()
        : stampante(file), scheda(stampante, "Command4"), vista(scheda.pulsante("CmdSchedaDocenti")),
          stampa(scheda.pulsante("CmdStampaDocenti"))
    {
        // The mouse gives the view button the focus, which shows its print button.
        QTest::mouseClick(vista, Qt::LeftButton);
        if (!stampa->isVisible())
            qFatal("il pulsante di stampa non compare");
    }

    ~SchedaMostrata() { QFile::remove(file); }

    QString file =
        QDir::temp().filePath(QStringLiteral("spartix-bench-%1.pdf").arg(QCoreApplication::applicationPid()));
    QtPrinter stampante;
    SchedaAperta scheda;
    QPushButton* vista;
    QPushButton* stampa;
};

// The baseline: one 12 x 10 view of the teachers' sheet, until the window is repainted.
void BM_Vista12x10(benchmark::State& state)
{
    SchedaMostrata mostrata;
    for (auto _ : state)
        mostrata.scheda.cliccaERidisegna(mostrata.vista);
}
BENCHMARK(BM_Vista12x10)->Unit(benchmark::kMicrosecond);

// The click on "STAMPA SCHEDA" until the page's PDF is written and handed over, with the fit of the page
// to the printable area on (1) or off (0).
void BM_Stampa12x10(benchmark::State& state)
{
    SchedaMostrata mostrata;
    mostrata.stampante.setFitToPaper(state.range(0) != 0);
    for (auto _ : state) {
        mostrata.stampa->click();
        QCoreApplication::sendPostedEvents();
    }
    if (!mostrata.scheda.prova.messaggi.testi.empty())
        state.SkipWithError(mostrata.scheda.prova.messaggi.testi.front().c_str());
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(mostrata.file).size());
}
BENCHMARK(BM_Stampa12x10)->ArgName("adatta")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return eseguiBenchmarkConFinestre(argc, argv);
}
