#include "runtime/QtPrinter.h"
#include "runtime/StdRandomSource.h"
#include "runtime/SystemClock.h"
#include "tests/support/FakeServices.h"
#include "windows/Programma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The sheet window open on 12 x 10 with the teachers' sheet shown, printing to a PDF file.
struct SchedaMostrata
{
    SchedaMostrata() : stampante(file)
    {
        programma =
            std::make_unique<Programma>(Servizi{casuale, orologio, messaggi, avvio, stampante}, [] {});
        programma->avvia();
        programma->inizio().widget()->findChild<QPushButton*>("Command4")->click();
        finestra = programma->stampa().widget();
        if (!QTest::qWaitForWindowExposed(finestra))
            qFatal("la finestra della scheda non compare");
        area = finestra->findChild<QWidget*>("area");
        vista = finestra->findChild<QPushButton*>("CmdSchedaDocenti");
        stampa = finestra->findChild<QPushButton*>("CmdStampaDocenti");
        // The mouse gives the view button the focus, which shows its print button.
        QTest::mouseClick(vista, Qt::LeftButton);
        if (!stampa->isVisible())
            qFatal("il pulsante di stampa non compare");
    }

    ~SchedaMostrata() { QFile::remove(file); }

    QString file =
        QDir::temp().filePath(QStringLiteral("spartix-bench-%1.pdf").arg(QCoreApplication::applicationPid()));
    StdRandomSource casuale;
    SystemClock orologio;
    RecordingMessageBox messaggi;
    RecordingLauncher avvio;
    QtPrinter stampante;
    std::unique_ptr<Programma> programma;
    QWidget* finestra = nullptr;
    QWidget* area = nullptr;
    QPushButton* vista = nullptr;
    QPushButton* stampa = nullptr;
};

// The baseline: one 12 x 10 view of the teachers' sheet, until the window is repainted.
void BM_Vista12x10(benchmark::State& state)
{
    SchedaMostrata scheda;
    for (auto _ : state) {
        scheda.vista->click();
        QCoreApplication::sendPostedEvents();
        scheda.area->repaint();
    }
}
BENCHMARK(BM_Vista12x10)->Unit(benchmark::kMicrosecond);

// The click on "STAMPA SCHEDA" until the page's PDF is written and handed over.
void BM_Stampa12x10(benchmark::State& state)
{
    SchedaMostrata scheda;
    for (auto _ : state) {
        scheda.stampa->click();
        QCoreApplication::sendPostedEvents();
    }
    if (!scheda.messaggi.testi.empty())
        state.SkipWithError(scheda.messaggi.testi.front().c_str());
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(scheda.file).size());
}
BENCHMARK(BM_Stampa12x10)->Unit(benchmark::kMicrosecond);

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
