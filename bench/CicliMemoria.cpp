// Opens and closes the sheet window over and over, with a view, a print to a PDF file and "Cancella scheda"
// each time, and prints the resident memory along the way: a long morning of use must not make it grow.

#include "runtime/core/SystemClock.h"
#include "runtime/printer/QtPrinter.h"
#include "tests/support/ProgrammaDiProva.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

long residenteKiB()
{
    std::ifstream stato("/proc/self/status");
    std::string riga;
    while (std::getline(stato, riga))
        if (riga.rfind("VmRSS:", 0) == 0)
            return std::stol(riga.substr(6));
    return -1;
}

void clicca(QWidget* finestra, const char* nome)
{
    auto* pulsante = finestra ? finestra->findChild<QPushButton*>(nome) : nullptr;
    if (!pulsante)
        qFatal("manca il pulsante %s", nome);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int cicli = argc > 1 ? std::stoi(argv[1]) : 1000;
    const QString file =
        QDir::temp().filePath(QStringLiteral("spartix-cicli-%1.pdf").arg(app.applicationPid()));
    ProgrammaDiProva<QtPrinter, SystemClock> programma(file);
    programma.avvia();

    long dopo10 = 0;
    for (int ciclo = 1; ciclo <= cicli; ++ciclo) {
        clicca(programma.inizio(), "Command4");
        QWidget* scheda = programma.stampa();
        clicca(scheda, "CmdSchedaAlunni");
        clicca(scheda, "CmdStampaAlunni");
        clicca(scheda, "CmdRicomincia");
        clicca(scheda, "Command1");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (!programma.messaggi.testi.empty())
            qFatal("la stampa ha mostrato: %s", programma.messaggi.testi.front().c_str());
        // What the stand-in announcer records is the benchmark's memory, not the program's.
        programma.annunci.testi.clear();
        if (ciclo == 10 || ciclo % 100 == 0) {
            // Give freed pages back first, so what is left is what the program still holds.
            malloc_trim(0);
            const long kib = residenteKiB();
            if (ciclo == 10)
                dopo10 = kib;
            std::printf("cycle %4d: resident %ld KiB (%+ld KiB since cycle 10)\n", ciclo, kib, kib - dopo10);
        }
    }
    QFile::remove(file);
    return 0;
}
