// The entry point of the print module that ModulePrinterProvider loads at the first print.

#include "runtime/QtPrinter.h"

#ifdef SPARTIX_CUPS
#include "runtime/cups/CupsDelivery.h"
using DefaultDelivery = CupsDelivery;
#else
#include "runtime/QtDelivery.h"
using DefaultDelivery = QtDelivery;
#endif

#include <QtGlobal>

#include <memory>

extern "C" Q_DECL_EXPORT IPrinter* spartixCreatePrinter()
{
    return new QtPrinter(std::make_unique<DefaultDelivery>());
}
