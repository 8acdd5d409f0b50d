#pragma once

#include "runtime/IPrinter.h"

#include <QString>

#include <memory>

// The printer the program starts with: the print stack (Qt's print support, CUPS and what they pull in)
// is loaded from the program's own folder at the first request, so it costs nothing at start-up.
class StampanteDifferita : public IPrinter
{
public:
    // Loads the print module from the folder of the running program's executable.
    StampanteDifferita();
    explicit StampanteDifferita(const QString& cartella);

    StampanteDifferita(const StampanteDifferita&) = delete;
    StampanteDifferita& operator=(const StampanteDifferita&) = delete;

    // The module's base name; the build and the install place it beside the program.
    static QString nomeModulo();

    int fontCount() override;
    std::string fontName(int indice) override;
    void setFontName(const std::string& nome) override;
    void setFontSize(double punti) override;
    void setCurrentX(float twips) override;
    void setCurrentY(float twips) override;
    void print(const std::string& testo) override;
    void endDoc() override;
    void killDoc() noexcept override;

private:
    // The real printer, loaded on first use; throws PrinterError when the module cannot be loaded.
    IPrinter& reale();

    QString m_cartella;
    std::unique_ptr<IPrinter> m_reale;
};
