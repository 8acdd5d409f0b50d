// The entry point of the print module that StampanteDifferita loads at the first print.

#include "runtime/ConsegnaCups.h"
#include "runtime/QtPrinter.h"

#include <memory>

extern "C" __attribute__((visibility("default"))) IPrinter* spartixCreaStampante()
{
    return new QtPrinter(std::make_unique<ConsegnaCups>());
}
