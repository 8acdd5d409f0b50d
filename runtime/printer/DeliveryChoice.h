#pragma once

#include <QString>

#include <cstdint>
#include <utility>

// Where the printer the print module makes hands its pages. The program chooses; the module builds the
// delivery, since it alone links the print stack.
struct DeliveryChoice
{
    enum class Kind : std::uint8_t { PrintQueue, QtPrintPath, PdfFile };

    // The system's default print queue, through libcups.
    static DeliveryChoice printQueue() { return {Kind::PrintQueue, {}}; }
    // The system's default printer, through Qt's own print path.
    static DeliveryChoice qtPrintPath() { return {Kind::QtPrintPath, {}}; }
    // One PDF file on A4, each page replacing the one before.
    static DeliveryChoice pdfFile(QString file) { return {Kind::PdfFile, std::move(file)}; }

    Kind kind;
    QString file;
};
