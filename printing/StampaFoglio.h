#pragma once

struct Impostazioni;
struct Scheda;
class IMessageBox;
class IPrinter;
class IPrinterProvider;

// What the sheet window's two print buttons do: print the lines last shown, as one page.
class StampaFoglio
{
public:
    StampaFoglio(Scheda& scheda, Impostazioni& impostazioni, IPrinterProvider& printerProvider,
                 IMessageBox& messageBox);

    // Click of CmdStampaAlunni: the pupils' size. Shows a message on any failure; never throws.
    void CmdStampaAlunniClick();
    // Click of CmdStampaDocenti: the teachers' size. Shows a message on any failure; never throws.
    void CmdStampaDocentiClick();

private:
    void StampaScheda();
    void stampaPagina(IPrinter& printer);
    void StampaIntestazione(IPrinter& printer);

    Scheda& m_scheda;
    Impostazioni& m_impostazioni;
    IPrinterProvider& m_printerProvider;
    IMessageBox& m_messageBox;
};
