#pragma once

class IAnnouncer;
class IClock;
class ILauncher;
class IMessageBox;
class IPrinterProvider;
class IRandomSource;

// The run-time services the windows are handed at construction; main() owns the real ones, tests fakes.
struct Services
{
    IRandomSource& random;
    IClock& clock;
    IMessageBox& messageBox;
    ILauncher& launcher;
    // Hands out the printer at the first print.
    IPrinterProvider& printerProvider;
    // Confirms in speech what an action did.
    IAnnouncer& announcer;
};
