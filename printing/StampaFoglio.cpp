#include "StampaFoglio.h"

#include "runtime/core/IAnnouncer.h"
#include "runtime/core/IMessageBox.h"
#include "runtime/core/IPrinter.h"
#include "runtime/core/IPrinterProvider.h"
#include "worksheet/Dimensioni.h"
#include "worksheet/Impostazioni.h"
#include "worksheet/Scheda.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

const std::string TestoPiedeStampa = "Scheda per alunni stampata con Spartix.1";
const std::string MessaggioFont = "Devi installare il font Courier o il font Courier New";
const std::string MessaggioStampa = "Problema di stampa nella stampante utilizzata.";
const std::string EtichettaLivello = "Livello di difficoltà: ";
const std::string ConfermaStampa = "Scheda inviata alla stampante";

constexpr float MargineSinistro = 1000;
constexpr float PassoRiga = 400;
constexpr float PassoColonna = 2500;
constexpr double PuntiAlunni = 12;
constexpr double PuntiDocenti = 10;
// A line's width is its length: the font search takes only Courier and Courier New, 0.6 em a character.
constexpr double AvanzamentoEm = 0.6;
constexpr double TwipsPerPunto = 20;

// Column of exercise e (1 to 12): four columns, 2500 twips apart.
float colonna(int esercizio)
{
    return MargineSinistro + PassoColonna * static_cast<float>((esercizio - 1) % EserciziPerFascia);
}

// Item j of exercise e: 400 twips a line under the base of its block row.
float riga(int esercizio, int elemento)
{
    float base = 2000;
    int primo = 1;
    if (esercizio > 2 * EserciziPerFascia) {
        base = 15000;
        primo = 11;
    } else if (esercizio > EserciziPerFascia) {
        base = 8500;
        primo = 6;
    }
    // primo is the item that lands on the base, so earlier items go above it. In the second block
    // item 6 is at 8500 and item 1 at 8500 - 5 * 400 = 6500; in the third, items 1 to 10 run from
    // 11000 to 14600, clear of the foot at 15100.
    return base + PassoRiga * static_cast<float>(elemento - primo);
}

} // namespace

StampaFoglio::StampaFoglio(Scheda& scheda, Impostazioni& impostazioni, IPrinterProvider& printerProvider,
                           IMessageBox& messageBox, IAnnouncer& announcer)
    : m_scheda(scheda), m_impostazioni(impostazioni), m_printerProvider(printerProvider),
      m_messageBox(messageBox), m_announcer(announcer)
{
}

StampaFoglio::~StampaFoglio()
{
    // The handler captures this, and the printer outlives this object: left in place, it would
    // call into a destroyed StampaFoglio.
    if (m_printer)
        m_printer->setLateFailureHandler({});
}

void StampaFoglio::CmdStampaAlunniClick()
{
    m_scheda.TipoStampa = 1;
    m_impostazioni.TestoPiede = TestoPiedeStampa;
    StampaScheda();
}

void StampaFoglio::CmdStampaDocentiClick()
{
    m_scheda.TipoStampa = 2;
    m_impostazioni.TestoPiede = TestoPiedeStampa;
    StampaScheda();
}

void StampaFoglio::StampaScheda()
{
    IPrinter* printer = nullptr;
    try {
        // A print module that cannot be loaded fails here, as any other printing failure.
        printer = &m_printerProvider.printer();
        if (printer != m_printer) {
            m_printer = printer;
            printer->setLateFailureHandler([this](const std::string&) { problemaDiStampa(); });
        }
        if (!stampaPagina(*printer))
            return;
    } catch (...) {
        // Deliberately no printing failure ends the program: all but the missing font give this message.
        // A half-printed page must not be continued by the next print.
        if (printer)
            printer->killDoc();
        problemaDiStampa();
        return;
    }
    // A teacher who cannot see the screen hears that the page went out, and where.
    const std::string destinazione = printer->destination();
    m_announcer.announce(destinazione.empty() ? ConfermaStampa : ConfermaStampa + " " + destinazione);
}

void StampaFoglio::problemaDiStampa()
{
    // Failures that come while the message is up, several jobs failing together among them, are one trouble.
    if (m_problemaMostrato)
        return;
    m_problemaMostrato = true;
    m_messageBox.show(MessaggioStampa);
    m_problemaMostrato = false;
}

bool StampaFoglio::stampaPagina(IPrinter& printer)
{
    const int numeroFont = printer.fontCount();
    if (numeroFont > std::numeric_limits<std::int16_t>::max())
        throw PrinterError("la stampante dichiara troppi font: " + std::to_string(numeroFont));

    // Counted in 16 bits, as the guard allows.
    const auto quantiFont = static_cast<std::int16_t>(numeroFont);
    std::string trovato;
    for (std::int16_t indice = 0; indice < quantiFont; ++indice) {
        const std::string nome = printer.fontName(indice);
        if (nome == "Courier" || nome == "Courier New") {
            trovato = nome;
            break;
        }
    }
    if (trovato.empty()) {
        m_messageBox.show(MessaggioFont);
        return false;
    }

    printer.setFontName(trovato);
    StampaIntestazione(printer);

    printer.setFontSize(puntiRighe());
    for (int esercizio = 1; esercizio <= m_scheda.NumeroEsercizi; ++esercizio) {
        for (int elemento = 1; elemento <= m_scheda.OperazioniPerEsercizio; ++elemento) {
            printer.setCurrentX(colonna(esercizio));
            printer.setCurrentY(riga(esercizio, elemento));
            printer.print(m_scheda.RigaMostrata(esercizio, elemento));
        }
    }

    printer.setFontSize(8);
    printer.setCurrentX(MargineSinistro);
    printer.setCurrentY(15100);
    printer.print(m_impostazioni.TestoObiettivo);
    printer.setCurrentX(MargineSinistro);
    printer.setCurrentY(15300);
    printer.print(EtichettaLivello + m_impostazioni.TestoLivello);
    printer.setCurrentX(MargineSinistro);
    printer.setCurrentY(15500);
    printer.print(m_impostazioni.TestoPiede);
    printer.endDoc();
    return true;
}

double StampaFoglio::puntiRighe() const
{
    if (m_scheda.TipoStampa != 1)
        return PuntiDocenti;
    // A count beyond the table is left to the print, which fails at the first cell outside it.
    const int esercizi = std::min<int>(m_scheda.NumeroEsercizi, TabellaTesti::MassimoEsercizio);
    const int elementi = std::min<int>(m_scheda.OperazioniPerEsercizio, TabellaTesti::MassimoElemento);
    std::size_t caratteri = 0;
    for (int esercizio = 1; esercizio <= esercizi; ++esercizio)
        for (int elemento = 1; elemento <= elementi; ++elemento)
            caratteri = std::max(caratteri, m_scheda.RigaMostrata(esercizio, elemento).size());
    // The widest line and one character more within the pitch, so that no line runs into the next column.
    const double entro = PassoColonna / (AvanzamentoEm * TwipsPerPunto * static_cast<double>(caratteri + 1));
    return std::clamp(entro, PuntiDocenti, PuntiAlunni);
}

void StampaFoglio::StampaIntestazione(IPrinter& printer)
{
    printer.setCurrentX(MargineSinistro);
    printer.setCurrentY(1000);
    printer.setFontSize(14);
    printer.print("Cognome e nome:");
    printer.setCurrentX(MargineSinistro);
    printer.setCurrentY(1500);
    printer.setFontSize(12);
    printer.print(m_impostazioni.TestoConsegna);
}
