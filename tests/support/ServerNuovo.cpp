/*
 * Runs a throwaway CUPS server for tests and turns what its queues print into small grey pictures
 * that can be compared. ServerNuovo starts the server through a shell script and points this
 * process's environment at it; the commands run later inherit that environment, which is how the
 * static methods reach the server without knowing its folder. A queue writes into a file under
 * that folder, to be read once attendiLavori() has returned true. PDF, PostScript (by way of PDF)
 * and CUPS raster are reduced to the same Stampato, which stessiFogli() compares and whose sheets
 * inchiostro() measures.
 */
#include "ServerNuovo.h"

#include "PaginaPdf.h"

#include <QDir>
#include <QTemporaryDir>

#include <cups/raster.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

std::string script()
{
    // The macro's text goes into the shell commands as it stands, ahead of a verb (fresh, stop or
    // restart) and the server's folder.
    return SPARTIX_CUPS_SCRIPT;
}

// Each page's size in points, as pdfinfo gives it.
std::vector<std::pair<double, double>> misurePdf(const std::string& file)
{
    // With a page range pdfinfo prints a "Page N size:" line for each page instead of one size for
    // the document; the high upper bound takes in long documents.
    std::istringstream righe(leggiComando("pdfinfo -f 1 -l 100000 '" + file + "' 2>/dev/null"));
    std::vector<std::pair<double, double>> misure;
    for (std::string riga; std::getline(righe, riga);) {
        double larghezza = 0, altezza = 0;
        int pagina = 0;
        // All three numbers must be read for a line to count, so the other lines of pdfinfo's
        // report drop out here.
        if (std::sscanf(riga.c_str(), "Page %d size: %lf x %lf", &pagina, &larghezza, &altezza) == 3)
            misure.emplace_back(larghezza, altezza);
    }
    return misure;
}

// The PJL settings a PDF printer's driver puts ahead of the document.
std::vector<std::string> impostazioniPjl(const std::string& file)
{
    std::ifstream documento(file, std::ios::binary);
    std::vector<std::string> impostazioni;
    // Stops at the line that starts with %PDF, so the binary body is not searched; a file that
    // begins with it at once gives an empty list.
    for (std::string riga; std::getline(documento, riga) && riga.rfind("%PDF", 0) != 0;) {
        // Keeps the line from the command on, so that an escape sequence ahead of it on the same
        // line does not enter the comparison.
        if (const std::size_t inizio = riga.find("@PJL SET "); inizio != std::string::npos)
            impostazioni.push_back(riga.substr(inizio));
    }
    return impostazioni;
}

// True where a higher value means more light, as in RGB; in the spaces left to the default, such
// as black or CMYK, scurezza() takes a higher value as more ink.
bool additivo(cups_cspace_t spazio)
{
    switch (spazio) {
    case CUPS_CSPACE_W:
    case CUPS_CSPACE_RGB:
    case CUPS_CSPACE_RGBA:
    case CUPS_CSPACE_RGBW:
    case CUPS_CSPACE_SW:
    case CUPS_CSPACE_SRGB:
    case CUPS_CSPACE_ADOBERGB:
        return true;
    default:
        return false;
    }
}

// How dark one pixel of a chunked raster line is, from 0 to 1.
double scurezza(const unsigned char* riga, unsigned x, const cups_page_header2_t& intestazione)
{
    const unsigned colori = std::max(1u, intestazione.cupsNumColors);
    const unsigned bit = intestazione.cupsBitsPerColor;
    // The highest value a sample can have: 1 for 1 bit, 3 for 2 bits, 255 for 8.
    const double massimo = bit == 16 ? 65535.0 : bit == 8 ? 255.0 : double((1u << bit) - 1);
    double somma = 0, piuScuro = 0;
    for (unsigned colore = 0; colore < colori; ++colore) {
        const unsigned indice = x * colori + colore;
        double valore = 0;
        if (bit == 16) {
            std::uint16_t parola = 0;
            // Copied rather than read through a cast pointer, since the line is a plain byte
            // buffer.
            std::memcpy(&parola, riga + 2 * indice, 2);
            valore = parola;
        } else if (bit == 8) {
            valore = riga[indice];
        } else {
            const unsigned primo = indice * bit;
            // Smaller samples are packed from the high bit down. With 1 bit and one colour, pixel
            // 10 starts at bit 10: byte 1, shifted right by 8 - 1 - 2 = 5, then masked to one bit.
            valore = (riga[primo / 8] >> (8 - bit - primo % 8)) & ((1u << bit) - 1);
        }
        somma += valore / massimo;
        piuScuro = std::max(piuScuro, valore / massimo);
    }
    const cups_cspace_t spazio = intestazione.cupsColorSpace;
    // Light is averaged over the colours, so pure red in RGB gives 1 - 1/3, about 0.67. Ink takes
    // the strongest colour instead: full black in CMYK gives 1, where an average would give 0.25.
    return additivo(spazio) ? 1.0 - somma / colori : piuScuro;
}

} // namespace

ServerNuovo::ServerNuovo()
{
    // An array, not a pointer to a literal, because mkdtemp writes the folder's final name over
    // the X's.
    char modello[] = "/tmp/spartix-server-XXXXXX";
    if (mkdtemp(modello) == nullptr)
        throw std::runtime_error("impossibile creare la cartella del server di stampa");
    m_cartella = modello;
    if (esegui(script() + " fresh '" + m_cartella + "' >/dev/null") != 0)
        throw std::runtime_error("il server di stampa in " + m_cartella + " non parte");
    // Either variable would name a default destination, and the user's own could be a queue this
    // server does not have.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    setenv("CUPS_SERVER", (m_cartella + "/cups.sock").c_str(), 1);
    // Neither the user's nor the machine's lpoptions may count; libcups reads these once, at its first call.
    setenv("HOME", (m_cartella + "/home").c_str(), 1);
    setenv("CUPS_SERVERROOT", (m_cartella + "/client").c_str(), 1);
}

ServerNuovo::~ServerNuovo()
{
    esegui(script() + " stop '" + m_cartella + "'");
}

bool ServerNuovo::aggiungiCoda(const std::string& nome, const std::string& modello,
                               const std::string& argomenti) const
{
    // This same path is created, opened to writing and given to lpadmin as the queue's device, so
    // uscita() tells a test where to read the output.
    const std::string file = uscita(nome);
    // Filters run as lp: the output must be writable by others.
    std::ofstream{file};
    // Asked again up to twice, as the fixture's script does: a server just started on a loaded machine, or
    // its driver look-up, can be slow to answer.
    for (int prova = 0; prova < 3; ++prova) {
        // The -E must follow -p: there it enables the queue and lets it accept jobs, while ahead
        // of -p it would ask for encryption. The further arguments are left unquoted so that one
        // string can carry several options.
        if (esegui("chmod 666 '" + file + "' && lpadmin -p " + nome + " -E -v 'file://" + file + "' -m '" +
                   modello + "' " + argomenti + " 2>/dev/null") == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return false;
}

int ServerNuovo::esegui(const std::string& comando)
{
    // This is the wait status of std::system, 0 on success but 256 for an exit code of 1, so
    // callers compare it with 0 and nothing else.
    return std::system(comando.c_str());
}

bool ServerNuovo::attendiLavori()
{
    // A steady clock keeps the limit at 60 seconds even if the system time is changed meanwhile.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limite) {
        // lpstat -o lists the jobs not yet completed. The quotes make its output a single argument
        // for test, however many lines it has.
        if (esegui("test -z \"$(lpstat -o)\"") == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool ServerNuovo::riavvia(int secondi) const
{
    return esegui(script() + " restart '" + m_cartella + "' " + std::to_string(secondi)) == 0;
}

// pkill succeeds when it has signalled a process, so true means the signal was sent, not that the
// new configuration is already in force.
bool ServerNuovo::ricarica() const
{
    // cupsd is the child of the timeout that bounds its lifetime.
    return esegui("pkill -HUP -P \"$(cat '" + m_cartella + "/cupsd.pid')\"") == 0;
}

std::string ServerNuovo::raster(const std::string& coda, int lavoro) const
{
    return m_cartella + "/out/raster/" + coda + "-" + std::to_string(lavoro) + ".ras";
}

std::string ServerNuovo::documento(int lavoro) const
{
    // The longest int takes 11 characters, so the name needs at most 8 + 11 + 4 and the final
    // zero, 24 in all. Job 7 gives /spool/d00007-001, its first document.
    char nome[32];
    std::snprintf(nome, sizeof nome, "/spool/d%05d-001", lavoro);
    return m_cartella + nome;
}

std::vector<ServerNuovo::Registro> ServerNuovo::registro() const
{
    // printer user job [date zone] total copies billing host title... media sides, at the end of each job
    std::ifstream file(m_cartella + "/log/page_log");
    std::vector<Registro> lavori;
    for (std::string riga; std::getline(file, riga);) {
        std::istringstream campi(riga);
        std::vector<std::string> parole;
        for (std::string parola; campi >> parola;)
            parole.push_back(parola);
        // The date and its zone are two words, which puts "total" at index 5; lines with a page
        // number there are skipped.
        if (parole.size() < 11 || parole[5] != "total")
            continue;
        // Paper and sides are counted from the end because the title before them may hold any
        // number of words.
        lavori.push_back({std::atoi(parole[2].c_str()), parole[6], parole[parole.size() - 2], parole.back()});
    }
    return lavori;
}

Stampato stampatoPdf(const std::string& file)
{
    Stampato stampato;
    stampato.impostazioni = impostazioniPjl(file);
    const QTemporaryDir cartella;
    const std::string prefisso = cartella.filePath(QStringLiteral("foglio")).toStdString();
    // pdftoppm pads the page numbers in its file names to one width, so sorting by name below
    // gives the order of the pages, which pairs each picture with its size.
    leggiComando("pdftoppm -gray -r " + std::to_string(RisoluzioneFogli) + " '" + file + "' '" + prefisso +
                 "'");
    const auto misure = misurePdf(file);
    const QStringList immagini =
        QDir(cartella.path()).entryList({QStringLiteral("foglio*.pgm")}, QDir::Files, QDir::Name);
    // Sizes and pictures come from two separate tools and are matched by index, so their counts
    // must agree before the loop.
    if (misure.empty() || immagini.size() != static_cast<qsizetype>(misure.size()))
        throw std::runtime_error("pagine illeggibili in " + file);
    for (std::size_t pagina = 0; pagina < misure.size(); ++pagina) {
        const QImage immagine(cartella.filePath(immagini.at(static_cast<qsizetype>(pagina))));
        // The pixels are in memory by now, so the sheets outlive the temporary folder, which is
        // deleted on return.
        stampato.fogli.push_back({misure[pagina].first, misure[pagina].second,
                                  immagine.convertToFormat(QImage::Format_Grayscale8)});
    }
    return stampato;
}

Stampato stampatoPostScript(const std::string& file)
{
    const QTemporaryDir cartella;
    const std::string pdf = cartella.filePath(QStringLiteral("foglio.pdf")).toStdString();
    leggiComando("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -o '" + pdf + "' '" + file + "' 2>&1");
    // Ghostscript's file begins with %PDF, so no PJL settings are found and stampato.impostazioni
    // stays empty.
    return stampatoPdf(pdf);
}

Stampato stampatoRaster(const std::string& file)
{
    const int descrittore = open(file.c_str(), O_RDONLY);
    if (descrittore < 0)
        throw std::runtime_error("nessun raster in " + file);
    const std::unique_ptr<cups_raster_t, void (*)(cups_raster_t*)> raster(
        cupsRasterOpen(descrittore, CUPS_RASTER_READ), cupsRasterClose);
    Stampato stampato;
    cups_page_header2_t intestazione{};
    while (raster && cupsRasterReadHeader2(raster.get(), &intestazione) != 0) {
        // At least 1, since both resolutions are divisors below.
        const unsigned xRis = std::max(1u, intestazione.HWResolution[0]);
        const unsigned yRis = std::max(1u, intestazione.HWResolution[1]);
        const int larghezza = static_cast<int>(intestazione.cupsWidth * RisoluzioneFogli / xRis);
        const int altezza = static_cast<int>(intestazione.cupsHeight * RisoluzioneFogli / yRis);
        // Each cell of the small picture gathers the darkness of the raster pixels that fall in
        // it: at 600 dpi, 30 x 30 of them. Dividing by the count at the end gives the mean.
        std::vector<double> somme(static_cast<std::size_t>(larghezza) * altezza, 0.0);
        std::vector<int> conti(somme.size(), 0);
        std::vector<unsigned char> riga(intestazione.cupsBytesPerLine);
        for (unsigned y = 0; y < intestazione.cupsHeight; ++y) {
            // Lines come in sequence, so each one must be read even when it is then left out;
            // otherwise the next header would be read from the middle of the pixels.
            if (cupsRasterReadPixels(raster.get(), riga.data(), intestazione.cupsBytesPerLine) == 0)
                throw std::runtime_error("raster troncato in " + file);
            const int yy = static_cast<int>(y * RisoluzioneFogli / yRis);
            if (yy >= altezza)
                continue;
            for (unsigned x = 0; x < intestazione.cupsWidth; ++x) {
                const int xx = static_cast<int>(x * RisoluzioneFogli / xRis);
                // The size was rounded down, so a last partial cell is dropped: 4960 pixels at 600
                // dpi make 165 cells, and pixels 4950 to 4959 would fall in a 166th.
                if (xx >= larghezza)
                    continue;
                const std::size_t cella = static_cast<std::size_t>(yy) * larghezza + xx;
                somme[cella] += scurezza(riga.data(), x, intestazione);
                ++conti[cella];
            }
        }
        QImage immagine(larghezza, altezza, QImage::Format_Grayscale8);
        for (int y = 0; y < altezza; ++y)
            for (int x = 0; x < larghezza; ++x) {
                const std::size_t cella = static_cast<std::size_t>(y) * larghezza + x;
                const double media = conti[cella] > 0 ? somme[cella] / conti[cella] : 0;
                // Darkness becomes a grey level, 0 giving 255 (white) and 1 giving 0; a mean of
                // 0.25 gives 191. A cell no pixel fell in stays white.
                immagine.scanLine(y)[x] = static_cast<uchar>(std::lround(255 * (1 - media)));
            }
        stampato.fogli.push_back(
            {double(intestazione.PageSize[0]), double(intestazione.PageSize[1]), std::move(immagine)});
        // One line per page, so that a setting changed on a single page shows up in stessiFogli().
        std::ostringstream impostazioni;
        impostazioni << "colori " << intestazione.cupsColorSpace << ", " << intestazione.cupsBitsPerColor
                     << " bit; copie " << intestazione.NumCopies << "; fronte e retro " << intestazione.Duplex
                     << ", " << intestazione.Tumble;
        stampato.impostazioni.push_back(impostazioni.str());
    }
    close(descrittore);
    // Also reached when libcups could not open the stream, as the loop is then never entered.
    if (stampato.fogli.empty())
        throw std::runtime_error("nessuna pagina nel raster " + file);
    return stampato;
}

::testing::AssertionResult stessiFogli(const Stampato& atteso, const Stampato& stampato)
{
    // Equal counts are what allows the loop below to index both lists with one number.
    if (atteso.fogli.size() != stampato.fogli.size())
        return ::testing::AssertionFailure()
               << stampato.fogli.size() << " sheets where " << atteso.fogli.size() << " were expected";
    if (atteso.impostazioni != stampato.impostazioni) {
        auto errore = ::testing::AssertionFailure() << "settings differ:";
        for (const auto& riga : atteso.impostazioni)
            errore << "\n  expected " << riga;
        for (const auto& riga : stampato.impostazioni)
            errore << "\n  printed  " << riga;
        return errore;
    }
    for (std::size_t numero = 0; numero < atteso.fogli.size(); ++numero) {
        const Foglio& a = atteso.fogli[numero];
        const Foglio& b = stampato.fogli[numero];
        if (std::fabs(a.larghezza - b.larghezza) > 1 || std::fabs(a.altezza - b.altezza) > 1)
            return ::testing::AssertionFailure()
                   << "sheet " << numero + 1 << " is " << b.larghezza << " x " << b.altezza << " pt, not "
                   << a.larghezza << " x " << a.altezza;
        // The widths and heights may differ by one pixel through rounding, so only the common
        // part, from the top-left corner, is compared.
        const int larghezza = std::min(a.immagine.width(), b.immagine.width());
        const int altezza = std::min(a.immagine.height(), b.immagine.height());
        if (std::abs(a.immagine.width() - b.immagine.width()) > 1 ||
            std::abs(a.immagine.height() - b.immagine.height()) > 1)
            return ::testing::AssertionFailure() << "sheet " << numero + 1 << " seen at other sizes";
        // Anti-aliasing and a pixel's rounding may change a few edges: a text moved, added or missing changes
        // far more.
        int diversi = 0;
        for (int y = 0; y < altezza; ++y)
            for (int x = 0; x < larghezza; ++x)
                diversi += std::abs(a.immagine.constScanLine(y)[x] - b.immagine.constScanLine(y)[x]) > 96;
        // One point in 500 may differ: a picture of 166 x 234 has 38844 points, so 77 pass and 78
        // fail.
        if (diversi > larghezza * altezza / 500)
            return ::testing::AssertionFailure()
                   << "sheet " << numero + 1 << " differs in " << diversi << " of " << larghezza * altezza
                   << " points seen at " << RisoluzioneFogli << " dpi";
    }
    return ::testing::AssertionSuccess();
}

std::vector<double> inchiostro(const Foglio& foglio)
{
    // The box starts inside out, so the first ink point sets all four edges, and destra stays at
    // -1 when there is none.
    int sinistra = foglio.immagine.width(), alto = foglio.immagine.height(), destra = -1, basso = -1;
    for (int y = 0; y < foglio.immagine.height(); ++y)
        for (int x = 0; x < foglio.immagine.width(); ++x)
            if (foglio.immagine.constScanLine(y)[x] < 224) {
                sinistra = std::min(sinistra, x);
                // The right and bottom edges lie past the last ink point, so a single point at
                // (10, 5) measures 36, 18, 39.6, 21.6: one pixel, 3.6 points, on each side.
                destra = std::max(destra, x + 1);
                alto = std::min(alto, y);
                basso = std::max(basso, y + 1);
            }
    if (destra < 0)
        return {0, 0, 0, 0};
    const double punti = 72.0 / RisoluzioneFogli;
    return {sinistra * punti, alto * punti, destra * punti, basso * punti};
}
