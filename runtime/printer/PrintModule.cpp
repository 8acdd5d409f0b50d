// The entry point of the print module that ModulePrinterProvider loads at the first print.

#include "runtime/printer/QtPrinter.h"

#ifdef SPARTIX_CUPS
#include "runtime/printer/cups/CupsDelivery.h"
using DefaultDelivery = CupsDelivery;
#else
#include "runtime/printer/QtDelivery.h"
using DefaultDelivery = QtDelivery;
#endif

#include <QtGlobal>

#include <memory>

extern "C" Q_DECL_EXPORT IPrinter* spartixCreatePrinter()
{
    return new QtPrinter(std::make_unique<DefaultDelivery>());
}
