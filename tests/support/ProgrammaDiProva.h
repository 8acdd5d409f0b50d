#pragma once

#include "runtime/core/StdRandomSource.h"
#include "runtime/qt/Accessibility.h"
#include "tests/support/FakeServices.h"
#include "tests/support/FixedPrinterProvider.h"
#include "tests/support/RecordingPrinter.h"
#include "windows/Programma.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>
#include <type_traits>
#include <utility>

// Records what the program says and says it through the real announcer too, so that a test can follow the
// accessibility events it raises.
class AnnunciDiProva : public RecordingAnnouncer
{
public:
    void announce(const std::string& testo) override
    {
        RecordingAnnouncer::announce(testo);
        m_reale.announce(testo);
    }

private:
    QtAnnouncer m_reale;
};

// The program on fake services, with the printer and the clock the user of it chooses: the recording printer
// (told to fail when a test wants it to), a real printer on a file or a queue, as IPrinter& one the caller
// owns, or a provider of one, such as the program's own print module. The services outlive each run, so a new
// run finds them as the last one left them.
template <class Stampante = RecordingPrinter, class Orologio = FixedClock> class ProgrammaDiProva
{
public:
    // The arguments go to the printer.
    template <class... Argomenti>
    explicit ProgrammaDiProva(Argomenti&&... argomenti) : stampante(std::forward<Argomenti>(argomenti)...)
    {
    }

    ProgrammaDiProva(const ProgrammaDiProva&) = delete;
    ProgrammaDiProva& operator=(const ProgrammaDiProva&) = delete;
    ~ProgrammaDiProva() { chiudi(); }

    // Ends the run there is, if any, then starts a new one: the start window comes up.
    void avvia()
    {
        chiudi();
        m_programma = std::make_unique<Programma>(
            Services{casuale, orologio, messaggi, avvio, m_fornitore, annunci}, [this] { ++fini; });
        m_programma->avvia();
    }

    // Ends the run there is, its windows destroyed, those deleted later included.
    void chiudi()
    {
        m_programma.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Programma& programma() const { return *m_programma; }
    QWidget* sfondo() const { return m_programma->finestraSfondo().widget(); }
    QWidget* inizio() const { return m_programma->finestraInizio().widget(); }
    QWidget* stampa() const { return m_programma->finestraStampa().widget(); }
    Impostazioni& impostazioni() const { return m_programma->modulo1().impostazioni; }
    Scheda& scheda() const { return m_programma->finestraStampa().scheda(); }

    Stampante stampante;
    Orologio orologio;
    StdRandomSource casuale;
    RecordingMessageBox messaggi;
    RecordingLauncher avvio;
    AnnunciDiProva annunci;
    // How many times a run has ended by itself, once it had no window loaded.
    int fini = 0;

private:
    // A provider chosen is handed to the program as it is; a printer, through one that hands it out.
    std::conditional_t<std::is_base_of_v<IPrinterProvider, std::remove_reference_t<Stampante>>, Stampante&,
                       FixedPrinterProvider>
        m_fornitore{stampante};
    std::unique_ptr<Programma> m_programma;
};
