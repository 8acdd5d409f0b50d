#pragma once

#include "printing/StampaFoglio.h"
#include "runtime/core/IAnnouncer.h"
#include "runtime/core/IMessageBox.h"
#include "runtime/core/IPrinter.h"
#include "runtime/core/IPrinterProvider.h"
#include "tests/support/FakeServices.h"
#include "worksheet/Impostazioni.h"
#include "worksheet/Scheda.h"

#include <functional>
#include <string>
#include <utility>

enum class Pulsante
{
    Alunni,
    Docenti
};

// The sheet window's print buttons with all they work on: a sheet and settings of their own, a message box
// and an announcer that record, and at each press the printer a test hands over for that press. It holds all
// of it and is neither copied nor moved, so nothing its StampaFoglio refers to can go before it.
class StampaDiProva
{
public:
    StampaDiProva() = default;
    StampaDiProva(const StampaDiProva&) = delete;
    StampaDiProva& operator=(const StampaDiProva&) = delete;

    // Presses the button with the page going to this printer.
    void premi(Pulsante pulsante, IPrinter& printer)
    {
        m_fornitore.inoltro.stampante = &printer;
        premi(pulsante);
        m_fornitore.inoltro.stampante = nullptr;
    }
    void premi(Pulsante, IPrinter&&) = delete;

    // Presses the button with no printer to be had, as when the print module cannot be loaded.
    void premiSenzaStampante(Pulsante pulsante) { premi(pulsante); }

    // How many times a print has asked for its printer.
    int richiesteStampante() const { return m_fornitore.richieste; }

    Impostazioni impostazioni;
    Scheda scheda;
    RecordingMessageBox messaggi;
    RecordingAnnouncer annunci;

private:
    void premi(Pulsante pulsante)
    {
        pulsante == Pulsante::Alunni ? m_foglio.CmdStampaAlunniClick() : m_foglio.CmdStampaDocentiClick();
    }

    // The printer of the press in progress, behind one that lives as long as the StampaFoglio: the page keeps
    // the printer it was handed, to hear of its late failures, and a test's printer may go before it.
    struct Inoltro : IPrinter
    {
        int fontCount() override { return stampante->fontCount(); }
        std::string fontName(int index) override { return stampante->fontName(index); }
        void setFontName(const std::string& name) override { stampante->setFontName(name); }
        void setFontSize(double points) override { stampante->setFontSize(points); }
        void setCurrentX(float twips) override { stampante->setCurrentX(twips); }
        void setCurrentY(float twips) override { stampante->setCurrentY(twips); }
        void print(const std::string& text) override { stampante->print(text); }
        void endDoc() override { stampante->endDoc(); }
        std::string destination() const override
        {
            return stampante ? stampante->destination() : std::string();
        }
        void killDoc() noexcept override
        {
            if (stampante)
                stampante->killDoc();
        }
        void setLateFailureHandler(std::function<void(const std::string& reason)> handler) override
        {
            if (stampante)
                stampante->setLateFailureHandler(std::move(handler));
        }

        IPrinter* stampante = nullptr;
    };

    struct Fornitore : IPrinterProvider
    {
        IPrinter& printer() override
        {
            ++richieste;
            if (!inoltro.stampante)
                throw PrinterError("nessuna stampante");
            return inoltro;
        }

        Inoltro inoltro;
        int richieste = 0;
    };

    Fornitore m_fornitore;
    StampaFoglio m_foglio{scheda, impostazioni, {m_fornitore, messaggi, annunci}};
};
