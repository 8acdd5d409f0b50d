#pragma once

#include "runtime/core/IPrinterProvider.h"
#include "runtime/printer/DeliveryChoice.h"

#include <QString>

#include <memory>

// The printer the program starts with: the print stack (Qt's print support, CUPS and what they pull in)
// is loaded from the program's own folder at the first print, so it costs nothing at start-up.
class ModulePrinterProvider : public IPrinterProvider
{
public:
    // Loads the print module from the folder of the running program's executable; its printer hands its
    // pages to the given delivery.
    explicit ModulePrinterProvider(DeliveryChoice delivery);
    ModulePrinterProvider(DeliveryChoice delivery, const QString& folder);

    ModulePrinterProvider(const ModulePrinterProvider&) = delete;
    ModulePrinterProvider& operator=(const ModulePrinterProvider&) = delete;

    // The module's base name; the build and the install place it beside the program.
    static QString moduleName();

    // Loads the module at the first call; until one succeeds, each call tries the file again and throws
    // PrinterError.
    IPrinter& printer() override;

private:
    DeliveryChoice m_delivery;
    QString m_folder;
    std::unique_ptr<IPrinter> m_printer;
};
