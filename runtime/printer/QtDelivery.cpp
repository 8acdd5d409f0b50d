/*
 * Takes the default printer's name and page layout, then opens a paint device on the printer of
 * that name, so paper() must run before target().
 */
#include "QtDelivery.h"

#include "runtime/core/IPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

QPageLayout QtDelivery::paper()
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        throw PrinterError("nessuna stampante predefinita");
    m_printerName = defaultPrinter.printerName();
    const QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    return printer.pageLayout();
}

std::unique_ptr<QPagedPaintDevice> QtDelivery::target(const QString& /*pdfFile*/)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::NativeFormat);
    // A fresh lookup of the default here could pick another printer than the one whose paper was
    // read.
    printer->setPrinterName(m_printerName);
    return printer;
}

void QtDelivery::deliver(const QString& /*pdfFile*/) {}
