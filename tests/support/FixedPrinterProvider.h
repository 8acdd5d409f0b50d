#pragma once

#include "runtime/core/IPrinterProvider.h"

// Hands out the printer a test gives it, at once: a recording printer, a real one on a file or a queue.
class FixedPrinterProvider : public IPrinterProvider
{
public:
    explicit FixedPrinterProvider(IPrinter& printer) : m_printer(printer) {}

    IPrinter& printer() override { return m_printer; }

private:
    IPrinter& m_printer;
};
