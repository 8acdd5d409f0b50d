#include "ConsegnaCups.h"

#include "runtime/IPrinter.h"

#include <QFile>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using Orologio = std::chrono::steady_clock;

// libcups asks this each time the server keeps it waiting: go on until the step's time is up.
int ancoraInAttesa(http_t* /*http*/, void* limite)
{
    return Orologio::now() < *static_cast<Orologio::time_point*>(limite) ? 1 : 0;
}

// A connection of its own to the print server, so that no request it carries waits past its time limit.
class Collegamento
{
public:
    Collegamento()
        : m_limite(Orologio::now() + std::chrono::milliseconds(ConsegnaCups::AttesaMassimaMs)),
          m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              ConsegnaCups::AttesaMassimaMs, nullptr),
                 httpClose)
    {
        if (!m_http)
            throw PrinterError(nonRisponde());
        httpSetTimeout(m_http.get(), 0.5, ancoraInAttesa, &m_limite);
    }

    http_t* http() const { return m_http.get(); }
    bool scaduto() const { return Orologio::now() >= m_limite; }

    static std::string nonRisponde()
    {
        return std::string("il server di stampa ") + cupsServer() + " non risponde";
    }

    // The failure of the last request: the silent server's, when the time is up.
    std::string errore(const std::string& testo) const
    {
        return scaduto() ? nonRisponde() : testo + ": " + cupsLastErrorString();
    }

private:
    Orologio::time_point m_limite;
    std::unique_ptr<http_t, void (*)(http_t*)> m_http;
};

bool opzione(const cups_dest_t& coda, const char* nome, const char* valore)
{
    const char* vale = cupsGetOption(nome, coda.num_options, coda.options);
    return vale != nullptr && std::strcmp(vale, valore) == 0;
}

// A paper by any of its names: PWG, the old IPP ones, or a PPD's.
const pwg_media_t* cartaDiNome(const char* nome)
{
    if (nome == nullptr)
        return nullptr;
    const pwg_media_t* carta = pwgMediaForPWG(nome);
    if (carta == nullptr)
        carta = pwgMediaForLegacy(nome);
    if (carta == nullptr)
        carta = pwgMediaForPPD(nome);
    return carta;
}

// The paper a job without options gets, as lp resolves it: the destination's options (the lpoptions files
// over the queue's own defaults) hold PageSize or media, and the driver applies PageSize last.
const pwg_media_t* cartaDelleOpzioni(const cups_dest_t& coda)
{
    const pwg_media_t* carta = cartaDiNome(cupsGetOption("PageSize", coda.num_options, coda.options));
    return carta != nullptr ? carta : cartaDiNome(cupsGetOption("media", coda.num_options, coda.options));
}

QPageLayout impaginazione(const cups_size_t& carta)
{
    // CUPS gives sizes in hundredths of a millimetre.
    const QPageSize formato(QSizeF(carta.width / 100.0, carta.length / 100.0), QPageSize::Millimeter,
                            QString(), QPageSize::FuzzyMatch);
    const QMarginsF margini(carta.left / 100.0, carta.top / 100.0, carta.right / 100.0, carta.bottom / 100.0);
    return QPageLayout(formato, QPageLayout::Portrait, margini, QPageLayout::Millimeter);
}

} // namespace

QPageLayout ConsegnaCups::carta()
{
    const Collegamento server;
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> coda(
        cupsGetNamedDest(server.http(), nullptr, nullptr), [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!coda)
        throw PrinterError(server.errore("nessuna stampante predefinita"));
    m_coda = coda->name;
    // A stopped queue would keep the job and print it whenever someone starts the queue again.
    if (opzione(*coda, "printer-state", "5"))
        throw PrinterError("la coda di stampa " + m_coda + " è ferma");
    if (opzione(*coda, "printer-is-accepting-jobs", "false"))
        throw PrinterError("la coda di stampa " + m_coda + " non accetta lavori");

    const std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(
        cupsCopyDestInfo(server.http(), coda.get()), cupsFreeDestInfo);
    cups_size_t predefinita{};
    const bool notaPredefinita =
        info && cupsGetDestMediaDefault(server.http(), coda.get(), info.get(), 0, &predefinita) != 0;
    const pwg_media_t* scelta = cartaDelleOpzioni(*coda);
    if (scelta == nullptr && !notaPredefinita)
        scelta = pwgMediaForPWG("iso_a4_210x297mm"); // the teachers' paper, when the queue tells nothing
    cups_size_t carta = predefinita;
    if (scelta != nullptr &&
        !(info && cupsGetDestMediaByName(server.http(), coda.get(), info.get(), scelta->pwg,
                                         CUPS_MEDIA_FLAGS_DEFAULT, &carta) != 0)) {
        // A paper the queue does not list: its size, with the margins of the queue's default paper.
        carta = predefinita;
        carta.width = scelta->width;
        carta.length = scelta->length;
        std::snprintf(carta.media, sizeof carta.media, "%s", scelta->pwg);
    }
    if (server.scaduto())
        throw PrinterError(Collegamento::nonRisponde());
    m_media = carta.media;
    return impaginazione(carta);
}

void ConsegnaCups::consegna(const QString& filePdf)
{
    const Collegamento server;
    const QByteArray file = QFile::encodeName(filePdf);
    // The page is drawn on the queue's paper at its printable area already: CUPS must not scale it again.
    cups_option_t* opzioni = nullptr;
    int numeroOpzioni = cupsAddOption("media", m_media.c_str(), 0, &opzioni);
    numeroOpzioni = cupsAddOption("print-scaling", "none", numeroOpzioni, &opzioni);
    const int lavoro = cupsPrintFile2(server.http(), m_coda.c_str(), file.constData(), "Scheda Spartix",
                                      numeroOpzioni, opzioni);
    cupsFreeOptions(numeroOpzioni, opzioni);
    if (lavoro == 0)
        throw PrinterError(server.errore("la coda di stampa " + m_coda + " ha rifiutato il documento"));
}
