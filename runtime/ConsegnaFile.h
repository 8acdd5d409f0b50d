#pragma once

#include "runtime/IConsegna.h"

// Pages written to one PDF file, each replacing the one before; no print queue is involved.
class ConsegnaFile : public IConsegna
{
public:
    // On A4 with the margins of Qt's PDF printer.
    explicit ConsegnaFile(QString file);
    ConsegnaFile(QString file, const QPageLayout& carta);

    QPageLayout carta() override;
    void consegna(const QString& filePdf) override;

    // A4 with the margins of Qt's PDF printer.
    static QPageLayout cartaA4();

private:
    QString m_file;
    QPageLayout m_carta;
};
