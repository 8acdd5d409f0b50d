#pragma once

#include "runtime/core/IPrinter.h"

// Hands out the printer when a print needs it, so that whatever stands behind it is only set up then.
class IPrinterProvider
{
public:
    virtual ~IPrinterProvider() = default;

    // The same printer at every call; throws PrinterError when there is none to hand out.
    virtual IPrinter& printer() = 0;
};
