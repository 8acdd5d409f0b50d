/*
 * Prints straight to the default printer: paper() looks it up and stores its name, which target()
 * then selects, so paper() must run first.
 */
#include "QtDelivery.h"

#include "runtime/IPrinter.h"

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

void QtDelivery::target(QPrinter& printer, const QString& /*pdfFile*/)
{
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(m_printerName);
}

// Empty because target() chose native output, leaving no PDF to pass on.
void QtDelivery::deliver(const QString& /*pdfFile*/) {}
