/*
 * Starts the program on the printer given, presses a range button of the start window and keeps
 * the sheet window that opens, so that a benchmark can look up its buttons and measure a click
 * through to the finished drawing.
 */
#include "SchedaAperta.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

SchedaAperta::SchedaAperta(IPrinter& stampante, const char* intervallo) : prova(stampante)
{
    prova.avvia();
    auto* apri = prova.inizio()->findChild<QPushButton*>(intervallo);
    if (!apri)
        qFatal("manca il pulsante %s", intervallo);
    apri->click();
    finestra = prova.stampa();
    if (!QTest::qWaitForWindowExposed(finestra))
        qFatal("la finestra della scheda non compare");
    area = finestra->findChild<QWidget*>("area");
}

QPushButton* SchedaAperta::pulsante(const char* nome) const
{
    auto* trovato = finestra->findChild<QPushButton*>(nome);
    if (!trovato)
        qFatal("manca il pulsante %s", nome);
    return trovato;
}

void SchedaAperta::cliccaERidisegna(QPushButton* pulsante) const
{
    pulsante->click();
    QCoreApplication::sendPostedEvents();
    // repaint() draws before it returns, where update() would just queue a paint event, so the
    // caller's time includes the drawing.
    area->repaint();
}

int eseguiBenchmarkConFinestre(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
