#pragma once

class IClock;
class ILauncher;
class IMessageBox;
class IPrinterProvider;
class IRandomSource;

// The run-time services the windows are handed at construction; main() owns the real ones, tests fakes.
struct Servizi
{
    IRandomSource& casuale;
    IClock& orologio;
    IMessageBox& messaggi;
    ILauncher& avvio;
    // Hands out the printer at the first print.
    IPrinterProvider& stampante;
};
