// The entry point of the print module that ModulePrinterProvider loads at the first print.

#include "runtime/printer/DeliveryChoice.h"
#include "runtime/printer/FileDelivery.h"
#include "runtime/printer/QtDelivery.h"
#include "runtime/printer/QtPrinter.h"

#ifdef SPARTIX_CUPS
#include "runtime/printer/cups/CupsDelivery.h"
#endif

#include <QtGlobal>

#include <memory>

namespace {

std::unique_ptr<IDelivery> makeDelivery(const DeliveryChoice& choice)
{
    switch (choice.kind) {
    case DeliveryChoice::Kind::PrintQueue:
#ifdef SPARTIX_CUPS
        return std::make_unique<CupsDelivery>();
#else
        return nullptr;
#endif
    case DeliveryChoice::Kind::QtPrintPath:
        return std::make_unique<QtDelivery>();
    case DeliveryChoice::Kind::PdfFile:
        return std::make_unique<FileDelivery>(choice.file);
    }
    return nullptr;
}

} // namespace

// Null when this build has no such delivery.
extern "C" Q_DECL_EXPORT IPrinter* spartixCreatePrinter(const DeliveryChoice& choice)
{
    std::unique_ptr<IDelivery> delivery = makeDelivery(choice);
    return delivery ? new QtPrinter(std::move(delivery)) : nullptr;
}
