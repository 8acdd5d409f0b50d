#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QString>

#include <functional>
#include <memory>
#include <string>

// Where a printed page goes: the paper it is to be drawn on, then the hand-over of the finished page.
// Every operation throws PrinterError on failure.
class IDelivery
{
public:
    virtual ~IDelivery() = default;

    // The paper and printable area of the next page; fails when the destination cannot take a page now.
    virtual QPageLayout paper() = 0;
    // The device the page is drawn on, at its destination: by default a PDF writer on that file, which is
    // then handed over (unlike a QPrinter, it asks no print server for a default printer it does not need).
    virtual std::unique_ptr<QPagedPaintDevice> target(const QString& pdfFile)
    {
        return std::make_unique<QPdfWriter>(pdfFile);
    }
    // The name of the printer the last page was handed to; empty when it has none.
    virtual QString destination() const { return {}; }
    // Hands over the PDF of one page drawn on the paper that paper() gave last; fails when it is not taken.
    virtual void deliver(const QString& pdfFile) = 0;
    // Who hears that a page deliver() handed over failed afterwards, before it printed: told from any
    // thread, until the delivery is destroyed. A delivery that does not follow its pages never tells.
    virtual void setLateFailureHandler(const std::function<void(const std::string& reason)>& /*handler*/) {}
};
