#pragma once

#include "runtime/core/IPrinter.h"
#include "runtime/core/SystemClock.h"
#include "tests/support/ProgrammaDiProva.h"

class QPushButton;
class QWidget;

// One run of the program on fake services but the printer given, with its sheet window open after a
// range button, as a teacher has it.
struct SchedaAperta
{
    SchedaAperta(IPrinter& stampante, const char* intervallo);

    // A button of the sheet window; ends the benchmark when there is none.
    QPushButton* pulsante(const char* nome) const;
    // The click until the window has repainted its client area.
    void cliccaERidisegna(QPushButton* pulsante) const;

    ProgrammaDiProva<IPrinter&, SystemClock> prova;
    QWidget* finestra = nullptr;
    QWidget* area = nullptr;
};

// The main of the benchmarks that drive the windows: a QApplication (offscreen unless told otherwise)
// around Google Benchmark.
int eseguiBenchmarkConFinestre(int argc, char** argv);
