/*
 * Prints straight to the default printer: carta() looks it up and stores its name, which
 * indirizza() then selects, so carta() must run first.
 */
#include "ConsegnaQt.h"

#include "runtime/IPrinter.h"

#include <QPrinter>
#include <QPrinterInfo>

QPageLayout ConsegnaQt::carta()
{
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (predefinita.isNull())
        throw PrinterError("nessuna stampante predefinita");
    m_stampante = predefinita.printerName();
    const QPrinter printer(predefinita, QPrinter::HighResolution);
    return printer.pageLayout();
}

void ConsegnaQt::indirizza(QPrinter& printer, const QString& /*filePdf*/)
{
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(m_stampante);
}

// Empty because indirizza() chose native output, leaving no PDF to pass on.
void ConsegnaQt::consegna(const QString& /*filePdf*/) {}
