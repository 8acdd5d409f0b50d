#pragma once

struct Impostazioni;
struct Scheda;
class IAnnouncer;
class IMessageBox;
class IPrinter;
class IPrinterProvider;

// What the sheet window's two print buttons do: print the lines last shown, as one page. A page that fails
// after the end of its document gives the same message as a failure during the print.
class StampaFoglio
{
public:
    // A page handed to the printer is confirmed through the announcer. The printer that the provider hands
    // out must outlive this.
    StampaFoglio(Scheda& scheda, Impostazioni& impostazioni, IPrinterProvider& printerProvider,
                 IMessageBox& messageBox, IAnnouncer& announcer);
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
    IPrinterProvider& m_printerProvider;
    IMessageBox& m_messageBox;
    IAnnouncer& m_announcer;
    // The printer that tells this of its late failures.
    IPrinter* m_printer = nullptr;
    bool m_problemaMostrato = false;
};
