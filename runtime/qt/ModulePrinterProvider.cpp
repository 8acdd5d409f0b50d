#include "ModulePrinterProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <utility>

namespace {

using Factory = IPrinter* (*)(const DeliveryChoice&);

} // namespace

ModulePrinterProvider::ModulePrinterProvider(DeliveryChoice delivery)
    : ModulePrinterProvider(std::move(delivery), QCoreApplication::applicationDirPath())
{
}

ModulePrinterProvider::ModulePrinterProvider(DeliveryChoice delivery, const QString& folder)
    : m_delivery(std::move(delivery)), m_folder(QDir(folder).absolutePath())
{
}

QString ModulePrinterProvider::moduleName()
{
    return QStringLiteral("spartix_printer");
}

IPrinter& ModulePrinterProvider::printer()
{
    if (m_printer)
        return *m_printer;
    // An absolute path, so that no library search path can bring in another module; QLibrary adds the
    // platform's prefix and suffix to the base name.
    // QLibrary leaves the module loaded when it goes, as the printer made from it needs.
    QLibrary module(QDir(m_folder).filePath(moduleName()));
    auto factory = reinterpret_cast<Factory>(module.resolve("spartixCreatePrinter"));
    if (!factory) {
        if (!module.isLoaded())
            throw PrinterError("il modulo di stampa non si carica: " + module.errorString().toStdString());
        // A library that loaded but is not the module would otherwise stay mapped, and the next try would get
        // it again in place of the file now at that path.
        const std::string file = module.fileName().toStdString();
        module.unload();
        throw PrinterError("il modulo di stampa non si carica: " + file + " non ha spartixCreatePrinter");
    }
    m_printer.reset(factory(m_delivery));
    if (!m_printer)
        throw PrinterError("il modulo di stampa non ha la consegna scelta");
    return *m_printer;
}
