#include "FileDelivery.h"

#include "runtime/core/IPrinter.h"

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
    // Written anew rather than copied, which would keep the private mode of the temporary page: the file gets
    // the permissions the system gives any new file of the user's.
    QFile page(pdfFile);
    QFile document(m_file);
    QFile::remove(m_file);
    if (!page.open(QIODevice::ReadOnly) || !document.open(QIODevice::WriteOnly) ||
        document.write(page.readAll()) != page.size() || !document.flush()) {
        document.remove();
        throw PrinterError("impossibile scrivere il documento " + m_file.toStdString());
    }
}

QPageLayout FileDelivery::a4Paper()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageLayout();
}
