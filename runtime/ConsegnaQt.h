#pragma once

#include "runtime/IConsegna.h"

#include <QString>

// Pages for the system's default printer through Qt's own print path, where the program is built without
// CUPS: the page is drawn on that printer directly, on its default paper.
class ConsegnaQt : public IConsegna
{
public:
    QPageLayout carta() override;
    void indirizza(QPrinter& printer, const QString& filePdf) override;
    // Nothing left to do: the page went to the printer when its drawing ended.
    void consegna(const QString& filePdf) override;

private:
    QString m_stampante;
};
