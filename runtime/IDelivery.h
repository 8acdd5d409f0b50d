#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

// Where a printed page goes: the paper it is to be drawn on, then the hand-over of the finished page.
// Every operation throws PrinterError on failure.
class IDelivery
{
public:
    virtual ~IDelivery() = default;

    // The paper and printable area of the next page; fails when the destination cannot take a page now.
    virtual QPageLayout paper() = 0;
    // Points the printer the page is drawn on at its destination: by default that PDF file, which is then
    // handed over.
    virtual void target(QPrinter& printer, const QString& pdfFile)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    }
    // The name of the printer the last page was handed to; empty when it has none.
    virtual QString destination() const { return {}; }
    // Hands over the PDF of one page drawn on the paper that paper() gave last; fails when it is not taken.
    virtual void deliver(const QString& pdfFile) = 0;
};
