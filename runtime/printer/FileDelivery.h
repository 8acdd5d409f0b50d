#pragma once

#include "runtime/printer/IDelivery.h"

// Pages written to one PDF file, each replacing the one before; no print queue is involved.
class FileDelivery : public IDelivery
{
public:
    // On A4 with the margins of Qt's PDF printer.
    explicit FileDelivery(QString file);
    FileDelivery(QString file, const QPageLayout& paper);

    QPageLayout paper() override;
    void deliver(const QString& pdfFile) override;

    // A4 with the margins of Qt's PDF printer.
    static QPageLayout a4Paper();

private:
    QString m_file;
    QPageLayout m_paper;
};
