#include "runtime/core/Services.h"
#include "runtime/core/StdRandomSource.h"
#include "runtime/core/SystemClock.h"
#include "runtime/qt/Accessibility.h"
#include "runtime/qt/DisplayWatch.h"
#include "runtime/qt/EndSignals.h"
#include "runtime/qt/FontWarmUp.h"
#include "runtime/qt/ModulePrinterProvider.h"
#include "runtime/qt/PngImages.h"
#include "runtime/qt/ProcessLauncher.h"
#include "runtime/qt/QtMessageBox.h"
#include "windows/Programma.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (const std::string missing = DisplayWatch::missingDisplay(); !missing.empty()) {
        std::fputs((missing + "\n").c_str(), stderr);
        return 1;
    }
    // The font configuration is read before the first text is measured; reading it while Qt connects to the
    // display takes it off the start-up's path.
    FontWarmUp fonts;
    DisplayWatch displayWatch;
    QApplication app(argc, argv);
    displayWatch.opened();
    QApplication::setStyle(new PngIconStyle(QApplication::style()));
    QApplication::setWindowIcon(programIcon());
    // On Wayland the desktop matches the windows to the menu entry, its name and icon, by this name.
    QGuiApplication::setDesktopFileName("it.tavarno.spartix");
    // The run ends when its last window is unloaded, not when Qt sees no visible window.
    QApplication::setQuitOnLastWindowClosed(false);

    StdRandomSource random;
    SystemClock clock;
    QtMessageBox messageBox;
    ProcessLauncher launcher;
    // The page goes to the default print queue: through libcups where the program is built with it, through
    // Qt's own print path elsewhere (Windows); DeliveryChoice::pdfFile(path) writes it to a file instead.
#ifdef SPARTIX_CUPS
    ModulePrinterProvider printerProvider(DeliveryChoice::printQueue());
#else
    ModulePrinterProvider printerProvider(DeliveryChoice::qtPrintPath());
#endif
    QtAnnouncer announcer;
    Programma programma(Services{random, clock, messageBox, launcher, printerProvider, announcer},
                        [] { QCoreApplication::quit(); });
    // The information program's window goes away: the window it stood in front of takes the keyboard back.
    launcher.setWhenEnded([&programma] { programma.lifecycle().takeFocusBack(); });
    // The session's end, Ctrl+C and a closed terminal end the run as its last window does, with the status a
    // shell gives a program such a signal ends.
    EndSignals endSignals([](int signal) { QCoreApplication::exit(128 + signal); });
    fonts.join();
    programma.avvia();
    if (programma.lifecycle().hasEnded())
        return 0;
    return QApplication::exec();
}
