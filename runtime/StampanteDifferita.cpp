#include "StampanteDifferita.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

using Fabbrica = IPrinter* (*)();

} // namespace

StampanteDifferita::StampanteDifferita() : StampanteDifferita(QCoreApplication::applicationDirPath()) {}

StampanteDifferita::StampanteDifferita(const QString& cartella) : m_cartella(QDir(cartella).absolutePath()) {}

QString StampanteDifferita::nomeModulo()
{
    return QStringLiteral("spartix_stampante");
}

IPrinter& StampanteDifferita::reale()
{
    if (m_reale)
        return *m_reale;
    // An absolute path, so that no library search path can bring in another module; QLibrary adds the
    // platform's prefix and suffix to the base name.
    // QLibrary leaves the module loaded when it goes, as the printer made from it needs.
    QLibrary modulo(QDir(m_cartella).filePath(nomeModulo()));
    auto fabbrica = reinterpret_cast<Fabbrica>(modulo.resolve("spartixCreaStampante"));
    if (!fabbrica)
        throw PrinterError("il modulo di stampa non si carica: " + modulo.errorString().toStdString());
    m_reale.reset(fabbrica());
    return *m_reale;
}

int StampanteDifferita::fontCount()
{
    return reale().fontCount();
}

std::string StampanteDifferita::fontName(int indice)
{
    return reale().fontName(indice);
}

void StampanteDifferita::setFontName(const std::string& nome)
{
    reale().setFontName(nome);
}

void StampanteDifferita::setFontSize(double punti)
{
    reale().setFontSize(punti);
}

void StampanteDifferita::setCurrentX(float twips)
{
    reale().setCurrentX(twips);
}

void StampanteDifferita::setCurrentY(float twips)
{
    reale().setCurrentY(twips);
}

void StampanteDifferita::print(const std::string& testo)
{
    reale().print(testo);
}

void StampanteDifferita::endDoc()
{
    reale().endDoc();
}

void StampanteDifferita::killDoc() noexcept
{
    if (m_reale)
        m_reale->killDoc();
}
