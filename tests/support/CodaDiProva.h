#pragma once

#include "PaginaPdf.h"

#include <string>

// The private print server that the ctest fixture started (CUPS_SERVER names its socket) and its queues:
// "Spartix", the default, and "Lettera" on the Generic PDF driver, "PostScript" on a PostScript laser
// printer's driver, "Everywhere" on an IPP Everywhere printer; each writes what it receives to a file.
class CodaDiProva
{
public:
    // Reads CUPS_SERVER and points HOME and CUPS_SERVERROOT into the server's folder, as its script does:
    // make one before the first call to libcups. Throws std::runtime_error when CUPS_SERVER is not set.
    CodaDiProva();

    // Puts the queues back as the fixture made them: present, accepting, no jobs, empty output, "Spartix"
    // the default, no lpoptions.
    bool ripristina() const;
    // Runs a shell command against this server, as lpadmin or cupsreject; returns its exit status.
    static int esegui(const std::string& comando);
    // Waits until the server has no job left and the file holds something; returns the file's size.
    static long long attendiStampa(const std::string& file);
    long long attendiStampa() const { return attendiStampa(m_uscita); }
    static long long dimensione(const std::string& file);
    long long dimensioneUscita() const { return dimensione(m_uscita); }
    // Whether the server holds a job, waiting or not.
    static bool haLavori();

    // Stops the server's process with SIGSTOP, so that it takes connections and never answers, or lets it
    // go on; returns whether the signal was sent.
    bool sospendi() const;
    bool riprendi() const;
    // Kills the server's process with SIGKILL, as a crash would; then starts the server afresh, its queues as
    // the fixture made them.
    bool uccidi() const;
    bool riavvia() const;

    // What "Spartix" writes; the files of the other queues lie beside it.
    const std::string& uscita() const { return m_uscita; }
    std::string uscita(const std::string& nome) const { return m_cartella + "/out/" + nome; }
    // The documents the IPP Everywhere printer received, and why that printer is missing (empty when not).
    std::string cartellaEverywhere() const { return m_cartella + "/out/ipp"; }
    std::string everywhereMancante() const;

    // The Generic PDF driver's printable areas, from its PPD.
    static constexpr AreaStampabile AreaPdfA4{18, 36, 577, 806};
    static constexpr AreaStampabile AreaPdfLetter{18, 36, 594, 756};

private:
    int segnale(const char* nome) const;

    std::string m_cartella;
    std::string m_uscita;
};
