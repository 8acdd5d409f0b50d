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

// Reads the file with pdftotext -raw -bbox and pdffonts; throws std::runtime_error when they fail.
PaginaPdf leggiPdf(const std::string& file);

// The texts of a RecordingPrinter's requests, each with the position and size in force when it was printed.
std::vector<TestoPiazzato> testiDaRichieste(const std::vector<std::string>& richieste);

// Whether the page holds exactly these texts, word by word in this order, each at its position (shifted
// by the printable area's offset, in points) and in its size in a fixed-pitch face.
::testing::AssertionResult paginaContiene(const PaginaPdf& pagina, const std::vector<TestoPiazzato>& testi,
                                          double margineSinistro, double margineAlto);
