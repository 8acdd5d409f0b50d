// The entry point of the print module that StampanteDifferita loads at the first print.

#include "runtime/QtPrinter.h"

extern "C" __attribute__((visibility("default"))) IPrinter* spartixCreaStampante()
{
    return new QtPrinter();
}
