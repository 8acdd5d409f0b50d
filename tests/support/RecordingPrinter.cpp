/*
 * Plays a printer by turning each request into a line of richieste. All but killDoc() go through
 * registra(), which can throw at a chosen request. The document's state changes only after
 * registra() returns, so a failed print() or endDoc() leaves it as it was.
 */
#include "RecordingPrinter.h"

#include <sstream>

namespace {

std::string numero(double valore)
{
    // Default stream format: 1000.0 becomes "1000" and 10.5 stays "10.5", with six significant
    // digits at most.
    std::ostringstream testo;
    testo << valore;
    return testo.str();
}

} // namespace

void RecordingPrinter::registra(const std::string& richiesta)
{
    // With failAt 3 and two lines recorded, this request fails. Its line is stored as well, so the
    // next request is the fourth and goes through.
    if (failAt > 0 && static_cast<int>(richieste.size()) + 1 == failAt) {
        richieste.push_back("!" + richiesta);
        throw PrinterError("guasto simulato alla richiesta " + richiesta);
    }
    richieste.push_back(richiesta);
}

int RecordingPrinter::fontCount()
{
    registra("fontCount");
    return static_cast<int>(fonts.size());
}

std::string RecordingPrinter::fontName(int indice)
{
    registra("fontName " + std::to_string(indice));
    return fonts.at(static_cast<std::size_t>(indice));
}

void RecordingPrinter::setFontName(const std::string& nome)
{
    registra("font " + nome);
}

void RecordingPrinter::setFontSize(double punti)
{
    registra("size " + numero(punti));
}

void RecordingPrinter::setCurrentX(float twips)
{
    registra("x " + numero(twips));
}

void RecordingPrinter::setCurrentY(float twips)
{
    registra("y " + numero(twips));
}

void RecordingPrinter::print(const std::string& testo)
{
    registra("print " + testo);
    documentoAperto = true;
}

void RecordingPrinter::endDoc()
{
    registra("endDoc");
    documentoAperto = false;
    ++documentiChiusi;
}

void RecordingPrinter::killDoc() noexcept
{
    // Written directly because registra() may throw, which would end the program in a noexcept
    // method. The line still counts towards failAt.
    richieste.push_back("killDoc");
    documentoAperto = false;
}
