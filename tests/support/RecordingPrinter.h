#pragma once

#include "runtime/core/IPrinter.h"

#include <functional>
#include <string>
#include <vector>

// Records every request as one line of text ("x 1000", "print Cognome e nome:", ...).
// With failAt = N, the Nth request (from 1) throws PrinterError instead and is recorded with a "!" in front.
class RecordingPrinter : public IPrinter
{
public:
    explicit RecordingPrinter(std::vector<std::string> fonts = {"Arial", "Courier New", "Courier"})
        : fonts(std::move(fonts))
    {
    }

    int fontCount() override;
    std::string fontName(int indice) override;
    void setFontName(const std::string& nome) override;
    void setFontSize(double punti) override;
    void setCurrentX(float twips) override;
    void setCurrentY(float twips) override;
    void print(const std::string& testo) override;
    void endDoc() override;
    void killDoc() noexcept override;
    std::string destination() const override { return destinazione; }
    // Kept, not recorded: a test calls it to play a failure that comes after the end of the document.
    void setLateFailureHandler(std::function<void(const std::string& reason)> gestore) override
    {
        fallimentoTardivo = std::move(gestore);
    }

    std::vector<std::string> fonts;
    std::function<void(const std::string&)> fallimentoTardivo;
    std::vector<std::string> richieste;
    int failAt = 0;
    // The queue it says its pages go to.
    std::string destinazione = "Coda di prova";
    // Whether a document is open: opened by the first print, closed by endDoc or killDoc.
    bool documentoAperto = false;
    int documentiChiusi = 0;

private:
    void registra(const std::string& richiesta);
};
