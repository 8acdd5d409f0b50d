/*
 * Delivers a page by copying its PDF to a destination path, on a paper layout fixed at
 * construction.
 */
#include "ConsegnaFile.h"

#include "runtime/IPrinter.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>

#include <utility>

ConsegnaFile::ConsegnaFile(QString file) : ConsegnaFile(std::move(file), cartaA4()) {}

ConsegnaFile::ConsegnaFile(QString file, const QPageLayout& carta) : m_file(std::move(file)), m_carta(carta)
{
}

QPageLayout ConsegnaFile::carta()
{
    return m_carta;
}

void ConsegnaFile::consegna(const QString& filePdf)
{
    // QFile::copy refuses to overwrite. The result is ignored: a missing file is fine, and one
    // that stays makes the copy fail.
    QFile::remove(m_file);
    if (!QFile::copy(filePdf, m_file))
        throw PrinterError("impossibile scrivere il documento " + m_file.toStdString());
}

QPageLayout ConsegnaFile::cartaA4()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageLayout();
}
