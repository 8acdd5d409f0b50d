/*
 * Reads a PDF back as positioned words and checks them against the texts a list of drawing
 * requests should have put on the page. A file becomes a PaginaPdf, through pdftotext and pdffonts
 * or in process on Windows, while the requests become texts with position and size. Matching
 * relies on order: words and texts are walked side by side, so both must stay in drawing order.
 * The full-page check first derives the scale from the last word, then uses it to match every word
 * and to test the printable area. Mismatches come back as gtest failures with a message;
 * unreadable input throws.
 */
#include "PaginaPdf.h"

#include "LettorePdf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Advance of one character of a Courier-compatible face, in em.
constexpr double Avanzamento = 0.6;
// Base slack in points for positions and edges. Horizontal checks add 0.5% of the distance
// covered, since advance errors accumulate along a line.
constexpr double TolleranzaPunti = 0.25;
// Qt rounds a size to whole device pixels, so advances may differ from the design by a fraction of a percent.

std::size_t caratteri(const std::string& utf8)
{
    // Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "più" is four bytes but
    // three characters. Byte counts would push the expected positions after an accented letter too
    // far right.
    std::size_t n = 0;
    for (const unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

#ifndef _WIN32
std::string senzaEntita(std::string testo)
{
    // &amp; must come last: "&amp;lt;" stands for the literal text "&lt;", and decoding the
    // ampersand first would turn it into "<". Resuming at p + 1 likewise keeps a freshly written
    // "&" from being decoded twice.
    const std::pair<const char*, const char*> entita[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [codice, carattere] : entita)
        for (std::size_t p = testo.find(codice); p != std::string::npos; p = testo.find(codice, p + 1))
            testo.replace(p, std::strlen(codice), carattere);
    return testo;
}

// The number in name="..." of one line of pdftotext's output.
double attributo(const std::string& riga, const std::string& nome)
{
    // The leading space makes the whole attribute name match, not the tail of a longer one. The 3
    // added below skips that space, the equals sign and the opening quote; stod then stops by
    // itself at the closing quote.
    const std::size_t inizio = riga.find(" " + nome + "=\"");
    if (inizio == std::string::npos)
        throw std::runtime_error("manca " + nome + " in " + riga);
    return std::stod(riga.substr(inizio + nome.size() + 3));
}
#endif

bool vicino(double valore, double atteso, double tolleranza)
{
    return std::fabs(valore - atteso) <= tolleranza;
}

} // namespace

std::string leggiComando(const std::string& comando)
{
    std::unique_ptr<FILE, int (*)(FILE*)> uscita(popen(comando.c_str(), "r"), pclose);
    if (!uscita)
        throw std::runtime_error("impossibile eseguire " + comando);
    std::string testo;
    std::array<char, 4096> blocco{};
    while (const std::size_t letti = std::fread(blocco.data(), 1, blocco.size(), uscita.get()))
        testo.append(blocco.data(), letti);
    // release() hands the stream over so that it is closed once, here, where the exit status can
    // be read. The deleter still closes it if an exception leaves the loop earlier.
    if (pclose(uscita.release()) != 0)
        throw std::runtime_error("non riuscito: " + comando);
    return testo;
}

PaginaPdf leggiPdf(const std::string& file)
{
#ifdef _WIN32
    // Poppler is not to be had there: the page is read in process, as the Linux tests check poppler reads it.
    return leggiPdfInterno(file);
#else
    PaginaPdf pagina;
    // -raw keeps the words in drawing order, which paginaContiene depends on. Words of all pages
    // land in one list, while width and height end up being those of the last page.
    std::istringstream xml(leggiComando("pdftotext -raw -bbox '" + file + "' -"));
    for (std::string riga; std::getline(xml, riga);) {
        if (riga.find("<page ") != std::string::npos) {
            ++pagina.pagine;
            pagina.larghezza = attributo(riga, "width");
            pagina.altezza = attributo(riga, "height");
        } else if (const std::size_t inizio = riga.find("<word "); inizio != std::string::npos) {
            const std::size_t testo = riga.find('>', inizio) + 1;
            pagina.parole.push_back({senzaEntita(riga.substr(testo, riga.find("</word>") - testo)),
                                     attributo(riga, "xMin"), attributo(riga, "yMin"),
                                     attributo(riga, "xMax"), attributo(riga, "yMax")});
        }
    }

    std::istringstream font(leggiComando("pdffonts '" + file + "'"));
    std::string riga;
    // The first two lines of pdffonts are the column titles and a row of dashes. The name is the
    // first column, up to the first space.
    for (int n = 0; std::getline(font, riga); ++n)
        if (n >= 2 && !riga.empty())
            pagina.font.push_back(riga.substr(0, riga.find(' ')));
    return pagina;
#endif
}

std::vector<TestoPiazzato> testiDaRichieste(const std::vector<std::string>& richieste)
{
    std::vector<TestoPiazzato> testi;
    // Position and size persist from one request to the next, so a print uses the latest values:
    // "x 1440", "y 720", "size 10", "print A" gives A at 1440, 720 in size 10. Requests with other
    // prefixes are ignored.
    double x = 0, y = 0, punti = 0;
    for (const auto& r : richieste) {
        if (r.rfind("x ", 0) == 0)
            x = std::stod(r.substr(2));
        else if (r.rfind("y ", 0) == 0)
            y = std::stod(r.substr(2));
        else if (r.rfind("size ", 0) == 0)
            punti = std::stod(r.substr(5));
        else if (r.rfind("print ", 0) == 0)
            testi.push_back({r.substr(6), x, y, punti});
    }
    return testi;
}

::testing::AssertionResult paginaContiene(const PaginaPdf& pagina, const std::vector<TestoPiazzato>& testi,
                                          double margineSinistro, double margineAlto, double scala)
{
    // Runs across all texts and never goes back, so each word is matched once and in order.
    std::size_t prossima = 0;
    for (const auto& testo : testi) {
        // Coordinates are in twentieths of a point, sizes in points: at scale 1, x 1440 is 72
        // points from the margin and size 10 advances 6 points per character.
        const double passo = Avanzamento * testo.punti * scala;
        const double xPunti = margineSinistro + scala * testo.x / 20.0;
        const double yPunti = margineAlto + scala * testo.y / 20.0;
        std::size_t inizio = 0;
        while (inizio < testo.testo.size()) {
            // Spaces yield no word but still move the next one: in "AB  CD" at 6 points per
            // character, CD is expected 24 points after the text's start and 12 wide. A text of
            // spaces alone expects nothing.
            const std::size_t primo = testo.testo.find_first_not_of(' ', inizio);
            if (primo == std::string::npos)
                break;
            const std::size_t dopo = std::min(testo.testo.find(' ', primo), testo.testo.size());
            const std::string attesa = testo.testo.substr(primo, dopo - primo);
            inizio = dopo;
            if (prossima >= pagina.parole.size())
                return ::testing::AssertionFailure()
                       << "manca \"" << attesa << "\" di \"" << testo.testo << "\"";
            const ParolaPdf& parola = pagina.parole[prossima++];
            const double xAtteso =
                xPunti + passo * static_cast<double>(caratteri(testo.testo.substr(0, primo)));
            const double larghezza = passo * static_cast<double>(caratteri(attesa));
            if (parola.testo != attesa ||
                !vicino(parola.xMin, xAtteso, TolleranzaPunti + 0.005 * (xAtteso - xPunti)) ||
                !vicino(parola.yMin, yPunti, TolleranzaPunti) ||
                !vicino(parola.xMax - parola.xMin, larghezza, 0.005 * larghezza + 0.1))
                return ::testing::AssertionFailure()
                       << "\"" << testo.testo << "\" (x " << testo.x << ", y " << testo.y << ", "
                       << testo.punti << " punti): atteso \"" << attesa << "\" a " << xAtteso << ", "
                       << yPunti << " largo " << larghezza << "; trovato \"" << parola.testo << "\" a "
                       << parola.xMin << ", " << parola.yMin << " largo " << parola.xMax - parola.xMin;
        }
    }
    // Leftover words fail too, so the page must hold exactly the expected texts.
    if (prossima != pagina.parole.size())
        return ::testing::AssertionFailure()
               << "parole in più sulla pagina, dalla \"" << pagina.parole[prossima].testo << "\"";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult paroleSeparate(const PaginaPdf& pagina)
{
    // Sorted on a copy, because the page's own list must keep its drawing order.
    std::vector<ParolaPdf> parole = pagina.parole;
    // Words on one line share their top: a line's words in a row, left to right.
    std::sort(parole.begin(), parole.end(), [](const ParolaPdf& a, const ParolaPdf& b) {
        // Rounding puts tops such as 99.8 and 100.1 on the same line despite small differences.
        return std::round(a.yMin) != std::round(b.yMin) ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    for (std::size_t i = 1; i < parole.size(); ++i) {
        const ParolaPdf& prima = parole[i - 1];
        const ParolaPdf& dopo = parole[i];
        // Neighbours are enough: with left edges sorted, a word that reaches past a later one also
        // reaches past the next. Boxes that merely touch pass.
        if (std::round(prima.yMin) == std::round(dopo.yMin) && prima.xMax > dopo.xMin)
            return ::testing::AssertionFailure()
                   << "\"" << prima.testo << "\" (" << prima.xMin << " - " << prima.xMax << ") entra in \""
                   << dopo.testo << "\" (da " << dopo.xMin << "), a " << dopo.yMin;
    }
    return ::testing::AssertionSuccess();
}

double scalaDellaPagina(const PaginaPdf& pagina, const std::vector<TestoPiazzato>& testi,
                        const AreaStampabile& area)
{
    // Zero means there is nothing to measure from; paginaIntera rejects it as out of range.
    if (pagina.parole.empty() || testi.empty() || testi.back().y <= 0)
        return 0;
    // Assumes the last text produced the page's last word. With the area's top at 36, a last y of
    // 14400 (720 points) and that word at 612, the scale is 576 / 720 = 0.8.
    return (pagina.parole.back().yMin - area.alto) / (testi.back().y / 20.0);
}

::testing::AssertionResult paginaIntera(const PaginaPdf& pagina, const std::vector<TestoPiazzato>& testi,
                                        const AreaStampabile& area)
{
    const double scala = scalaDellaPagina(pagina, testi, area);
    // Written as a negated range so that a NaN fails as well. The upper bound leaves a little room
    // above 1 for rounding.
    if (!(scala > 0.2 && scala < 1.001))
        return ::testing::AssertionFailure() << "fattore di scala fuori misura: " << scala;
    if (auto contiene = paginaContiene(pagina, testi, area.sinistra, area.alto, scala); !contiene)
        return contiene << " (fattore " << scala << ")";
    // Furthest right and bottom edges reached. A page scaled below 0.999 must touch at least one
    // edge of the area, or it was shrunk more than needed; an unscaled page may end anywhere
    // inside.
    double destra = 0, basso = 0;
    for (const auto& parola : pagina.parole) {
        if (parola.xMin < area.sinistra - TolleranzaPunti || parola.yMin < area.alto - TolleranzaPunti ||
            parola.xMax > area.destra + TolleranzaPunti || parola.yMax > area.basso + TolleranzaPunti)
            return ::testing::AssertionFailure()
                   << "\"" << parola.testo << "\" (" << parola.xMin << ", " << parola.yMin << " - "
                   << parola.xMax << ", " << parola.yMax << ") esce dall'area stampabile (" << area.sinistra
                   << ", " << area.alto << " - " << area.destra << ", " << area.basso << "), fattore "
                   << scala;
        destra = std::max(destra, parola.xMax);
        basso = std::max(basso, parola.yMax);
    }
    // A line box reaches a little below its word's box: the bottom edge is met within half a point.
    if (scala < 0.999 && !vicino(destra, area.destra, 0.5) && !vicino(basso, area.basso, 0.5))
        return ::testing::AssertionFailure()
               << "rimpicciolita più del necessario: fattore " << scala << ", fino a " << destra << ", "
               << basso << " nell'area fino a " << area.destra << ", " << area.basso;
    return ::testing::AssertionSuccess() << "fattore " << scala;
}
