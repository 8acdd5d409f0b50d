#pragma once

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh private print server of its own, without any queue, as a new system has it: started in a new
// folder under /tmp and stopped with the object. It points CUPS_SERVER, HOME and CUPS_SERVERROOT at itself
// for this process: make it before the first call to libcups. Throws std::runtime_error when it cannot start.
class ServerNuovo
{
public:
    ServerNuovo();
    ~ServerNuovo();

    ServerNuovo(const ServerNuovo&) = delete;
    ServerNuovo& operator=(const ServerNuovo&) = delete;

    // Adds a queue as an administrator does, with lpadmin -m and these further arguments, that writes what it
    // receives to uscita(nome); returns whether lpadmin succeeded.
    bool aggiungiCoda(const std::string& nome, const std::string& modello,
                      const std::string& argomenti) const;
    // Runs a shell command against this server; returns its exit status.
    static int esegui(const std::string& comando);
    // Waits until the server has no job left; returns whether it came to that.
    static bool attendiLavori();

    // Stops the server as systemctl stops it and starts it again, its queues and jobs kept, this many seconds
    // later; or has it reload its configuration with SIGHUP, as Debian's daily log rotation does. Each
    // returns whether it succeeded.
    bool riavvia(int secondi) const;
    bool ricarica() const;

    std::string uscita(const std::string& coda) const { return m_cartella + "/out/" + coda; }
    // The raster that a queue's driver received for a job, and the document a job was given, as submitted.
    std::string raster(const std::string& coda, int lavoro) const;
    std::string documento(int lavoro) const;

    // The server's page log, a line per job: what the job asked for.
    struct Registro
    {
        int lavoro = 0;
        std::string copie, carta, lati;
    };
    std::vector<Registro> registro() const;

private:
    std::string m_cartella;
};

// One sheet as it came out: its size in points and a grey picture of it at a low resolution.
struct Foglio
{
    double larghezza = 0;
    double altezza = 0;
    QImage immagine;
};

// The resolution the sheets are seen at, in dots per inch.
constexpr int RisoluzioneFogli = 20;

// Sheets read back, with what their format says of the job beyond the page (the PJL settings ahead of a PDF,
// or each raster page's colours, copies and sides). Each throws std::runtime_error when the file is
// unreadable.
struct Stampato
{
    std::vector<Foglio> fogli;
    std::vector<std::string> impostazioni;
};
Stampato stampatoPdf(const std::string& file);
// As the PDF printer makes its PDF of the PostScript it gets: through Ghostscript.
Stampato stampatoPostScript(const std::string& file);
Stampato stampatoRaster(const std::string& file);

// Whether two prints are the same: as many sheets, each of the same size (within a point) and, seen at the
// low resolution, with the same ink (within what anti-aliasing can change).
::testing::AssertionResult stessiFogli(const Stampato& atteso, const Stampato& stampato);
// The box of a sheet's ink in points from its top-left corner: left, top, right, bottom; all 0 when blank.
std::vector<double> inchiostro(const Foglio& foglio);
