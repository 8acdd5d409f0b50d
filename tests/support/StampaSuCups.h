#pragma once

#include "printing/StampaFoglio.h"
#include "runtime/printer/QtPrinter.h"
#include "runtime/printer/cups/CupsDelivery.h"
#include "tests/support/FixedPrinterProvider.h"

#include <chrono>
#include <memory>

// The sheet window's print buttons on the real printer, which delivers to the default queue through CUPS and
// follows each job for the given time. It is kept past the press, as the print module is in the program, to
// hear of what comes after it.
class StampaSuCups
{
public:
    StampaSuCups(Scheda& scheda, Impostazioni& impostazioni, IMessageBox& messaggi, IAnnouncer& annunci,
                 std::chrono::milliseconds limite = CupsDelivery::DefaultFollowLimit)
        : m_stampante(std::make_unique<CupsDelivery>(limite)), m_fornitore(m_stampante),
          m_foglio(scheda, impostazioni, ServiziStampa{m_fornitore, messaggi, annunci})
    {
    }

    void premiDocenti() { m_foglio.CmdStampaDocentiClick(); }

private:
    QtPrinter m_stampante;
    FixedPrinterProvider m_fornitore;
    StampaFoglio m_foglio;
};
