#pragma once

#include <functional>
#include <stdexcept>
#include <string>

class PrinterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The default printer, driven like a pen: set the font and the position, then print a text there.
// Every operation throws PrinterError on failure.
class IPrinter
{
public:
    virtual ~IPrinter() = default;

    // How many fonts the printer offers.
    virtual int fontCount() = 0;
    // The name of the font at a position counted from 0.
    virtual std::string fontName(int index) = 0;
    virtual void setFontName(const std::string& name) = 0;
    virtual void setFontSize(double points) = 0;
    // Current position in twips from the top-left corner of the printable area.
    virtual void setCurrentX(float twips) = 0;
    virtual void setCurrentY(float twips) = 0;
    // Print one line with its top-left corner at the current position; the first text opens the document.
    virtual void print(const std::string& text) = 0;
    // Close the document and send its page to the printer.
    virtual void endDoc() = 0;
    // Where the last page went, as a teacher knows it (the print queue's name); empty when the printer cannot
    // tell.
    virtual std::string destination() const { return {}; }
    // Drop a document that a failure left open, so that the next print starts a new one; never throws.
    virtual void killDoc() noexcept = 0;
    // Who hears that a document endDoc() handed over has failed after all, before it printed: told on the
    // user-interface thread, some time after endDoc() returned. An empty handler hears nothing.
    virtual void setLateFailureHandler(std::function<void(const std::string& reason)> handler) = 0;
};
