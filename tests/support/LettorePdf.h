#pragma once

#include "tests/support/PaginaPdf.h"

#include <string>

// Reads a PDF as Qt's PDF engine writes it (a classic cross-reference table, Flate-compressed streams, Type 0
// fonts with a ToUnicode map), in process, and reports it as pdftotext -raw -bbox and pdffonts do: the pages,
// the last page's size, the words in drawing order with poppler's boxes, the fonts' names. One difference: a
// page drawn by Qt on Windows gives each word the box of its line as drawn, from the Windows ascent and
// descent of the face's embedded OS/2 table, where poppler takes a wrong ascent from the font's descriptor.
// Throws std::runtime_error on a file it cannot read.
PaginaPdf leggiPdfInterno(const std::string& file);
