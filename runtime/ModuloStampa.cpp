// The entry point of the print module that ModulePrinterProvider loads at the first print.

#include "runtime/QtPrinter.h"

#ifdef SPARTIX_CUPS
#include "runtime/cups/ConsegnaCups.h"
using ConsegnaPredefinita = ConsegnaCups;
#else
#include "runtime/ConsegnaQt.h"
using ConsegnaPredefinita = ConsegnaQt;
#endif

#include <QtGlobal>

#include <memory>

extern "C" Q_DECL_EXPORT IPrinter* spartixCreaStampante()
{
    return new QtPrinter(std::make_unique<ConsegnaPredefinita>());
}
