#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include <functional>
#include <string>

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
    // Hands over the PDF of one page drawn on the paper that paper() gave last; fails when it is not taken.
    virtual void deliver(const QString& pdfFile) = 0;
    // Who hears that a page deliver() handed over failed afterwards, before it printed: told from any
    // thread, until the delivery is destroyed. A delivery that does not follow its pages never tells.
    virtual void setLateFailureHandler(const std::function<void(const std::string& reason)>& /*handler*/) {}
};
