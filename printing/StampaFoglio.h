#pragma once

struct Impostazioni;
struct Scheda;
class IMessageBox;
class IPrinter;

// What the sheet window's two print buttons do: print the lines last shown, as one page.
class StampaFoglio
{
public:
    StampaFoglio(Scheda& scheda, Impostazioni& impostazioni, IPrinter& stampante, IMessageBox& messaggi);

    // Click of CmdStampaAlunni: the pupils' size. Shows a message on any failure; never throws.
    void CmdStampaAlunniClick();
    // Click of CmdStampaDocenti: the teachers' size. Shows a message on any failure; never throws.
    void CmdStampaDocentiClick();

private:
    void StampaScheda();
    void StampaIntestazione();

    Scheda& m_scheda;
    Impostazioni& m_impostazioni;
    IPrinter& m_stampante;
    IMessageBox& m_messaggi;
};
