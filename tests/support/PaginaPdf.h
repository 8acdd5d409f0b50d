#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One word as poppler's pdftotext -bbox reports it, in points from the page's top-left corner.
struct ParolaPdf
{
    std::string testo;
    double xMin, yMin, xMax, yMax;
};

// A printed PDF read back through poppler: its pages, its words in drawing order and its fonts.
struct PaginaPdf
{
    int pagine = 0;
    double larghezza = 0;
    double altezza = 0;
    std::vector<ParolaPdf> parole;
    std::vector<std::string> font;
};

// A text the printer was asked to print: x and y in twips, the size in points.
struct TestoPiazzato
{
    std::string testo;
    double x, y, punti;
};

// What a shell command writes; throws std::runtime_error when it fails.
std::string leggiComando(const std::string& comando);

// Reads the file with pdftotext -raw -bbox and pdffonts, on Windows in process (LettorePdf.h); throws
// std::runtime_error when that fails.
PaginaPdf leggiPdf(const std::string& file);

// The texts of a RecordingPrinter's requests, each with the position and size in force when it was printed.
std::vector<TestoPiazzato> testiDaRichieste(const std::vector<std::string>& richieste);

// Whether the page holds exactly these texts, word by word in this order, each at its position (shifted
// by the printable area's offset, in points) and in its size in a fixed-pitch face, all of it scaled by
// the factor about the printable area's top-left corner.
::testing::AssertionResult paginaContiene(const PaginaPdf& pagina, const std::vector<TestoPiazzato>& testi,
                                          double margineSinistro, double margineAlto, double scala = 1);

// Whether no word's box reaches into the box of the word after it on its line, as one text printed over
// another would.
::testing::AssertionResult paroleSeparate(const PaginaPdf& pagina);

// A printable area in points from the page's top-left corner.
struct AreaStampabile
{
    double sinistra, alto, destra, basso;
};

// The factor the page was drawn at, read from where its last text lies against where it was asked for.
double scalaDellaPagina(const PaginaPdf& pagina, const std::vector<TestoPiazzato>& testi,
                        const AreaStampabile& area);

// Whether the page holds these texts whole on the area: all of them as paginaContiene() wants, at one
// factor of at most 1, every word inside the area, and at the largest such factor (the words reach the
// area's right or bottom edge) unless the factor is 1.
::testing::AssertionResult paginaIntera(const PaginaPdf& pagina, const std::vector<TestoPiazzato>& testi,
                                        const AreaStampabile& area);
