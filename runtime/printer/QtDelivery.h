#pragma once

#include "runtime/printer/IDelivery.h"

#include <QString>

// Pages for the system's default printer through Qt's own print path, where the program is built without
// CUPS: the page is drawn on that printer directly, on its default paper.
class QtDelivery : public IDelivery
{
public:
    QPageLayout paper() override;
    std::unique_ptr<QPagedPaintDevice> target(const QString& pdfFile) override;
    // Nothing left to do: the page went to the printer when its drawing ended.
    void deliver(const QString& pdfFile) override;
    QString destination() const override { return m_printerName; }

private:
    QString m_printerName;
};
