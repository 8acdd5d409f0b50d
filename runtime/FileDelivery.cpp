/*
 * Delivers a page by copying its PDF to a destination path, on a paper layout fixed at
 * construction.
 */
#include "FileDelivery.h"

#include "runtime/IPrinter.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>

#include <utility>

FileDelivery::FileDelivery(QString file) : FileDelivery(std::move(file), a4Paper()) {}

FileDelivery::FileDelivery(QString file, const QPageLayout& paper) : m_file(std::move(file)), m_paper(paper)
{
}

QPageLayout FileDelivery::paper()
{
    return m_paper;
}

void FileDelivery::deliver(const QString& pdfFile)
{
    // QFile::copy refuses to overwrite. The result is ignored: a missing file is fine, and one
    // that stays makes the copy fail.
    QFile::remove(m_file);
    if (!QFile::copy(pdfFile, m_file))
        throw PrinterError("impossibile scrivere il documento " + m_file.toStdString());
}

QPageLayout FileDelivery::a4Paper()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageLayout();
}
