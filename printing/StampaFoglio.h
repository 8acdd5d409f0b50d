#pragma once

struct Impostazioni;
struct Scheda;
class IAnnouncer;
class IMessageBox;
class IPrinter;
class IPrinterProvider;

// What the print buttons use, each service by reference: it must outlive them.
struct ServiziStampa
{
    IPrinterProvider& printerProvider;
    IMessageBox& messageBox;
    // Confirms a page handed to the printer.
    IAnnouncer& announcer;
};

// What the sheet window's two print buttons do: print the lines last shown, as one page. A page that fails
// after the end of its document gives the same message as a failure during the print.
class StampaFoglio
{
public:
    // The printer that the provider hands out must outlive this.
    StampaFoglio(Scheda& scheda, Impostazioni& impostazioni, ServiziStampa servizi);
    ~StampaFoglio();
    StampaFoglio(const StampaFoglio&) = delete;
    StampaFoglio& operator=(const StampaFoglio&) = delete;

    // Click of CmdStampaAlunni: the pupils' size. Shows a message on any failure; never throws.
    void CmdStampaAlunniClick();
    // Click of CmdStampaDocenti: the teachers' size. Shows a message on any failure; never throws.
    void CmdStampaDocentiClick();

private:
    void StampaScheda();
    // Whether the page was handed to the printer.
    bool stampaPagina(IPrinter& printer);
    // The size of the exercise lines: the teachers' 10 points, or the pupils' 12 where the lines to print
    // fit their columns at it, else the largest size between the two at which they do.
    double puntiRighe() const;
    void StampaIntestazione(IPrinter& printer);
    // The print problem's message, once for the failures that come while it is shown.
    void problemaDiStampa();

    Scheda& m_scheda;
    Impostazioni& m_impostazioni;
    ServiziStampa m_servizi;
    // The printer that tells this of its late failures.
    IPrinter* m_printer = nullptr;
    bool m_problemaMostrato = false;
};
