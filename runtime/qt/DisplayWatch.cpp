/*
 * Turns a failure to open the display into one line on standard error and exit status 1. While the
 * watch is on, its message handler holds back Qt's messages and ends the process at a fatal one;
 * opened(), or else the destructor, restores the earlier handler and replays what was held. The
 * handler is a plain function, so its state is global and only one watch may exist at a time. The
 * check of the environment needs no watch.
 */
#include "DisplayWatch.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const Prefix = "spartix: nessuno schermo disponibile (";

std::string variable(const char* name)
{
    // A variable that is set but empty counts as unset.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Owns copies of the strings, because the pointers in Qt's context need not outlive the handler's
// call.
struct HeldMessage
{
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

QtMessageHandler g_previous = nullptr;
bool g_watching = false;
std::vector<HeldMessage> g_held;

// What the environment asked for, for the line that says it could not be had.
std::string asked()
{
    std::string names;
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const std::string value = variable(name);
        if (value.empty())
            continue;
        // With xcb as the platform and :0 as the display, this builds "QT_QPA_PLATFORM=xcb,
        // DISPLAY=:0".
        names += (names.empty() ? "" : ", ") + std::string(name) + "=" + value;
    }
    return names.empty() ? "non si apre" : "non si apre con " + names;
}

void watch(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Only opening the display makes QApplication give up while it is being made.
        const std::string line = Prefix + asked() + ")\n";
        std::fputs(line.c_str(), stderr);
        // Leaves at once, without destructors or exit handlers; were the handler to return, Qt
        // would abort.
        std::_Exit(1);
    }
    g_held.push_back({type, context.file ? context.file : "", context.line,
                      context.function ? context.function : "", context.category ? context.category : "",
                      text});
}

} // namespace

std::string DisplayWatch::missingDisplay()
{
#ifdef _WIN32
    // Windows always has its desktop: there is no display to name.
    return {};
#else
    const std::string platform = variable("QT_QPA_PLATFORM");
    const bool noX11 = variable("DISPLAY").empty();
    const bool noWayland = variable("WAYLAND_DISPLAY").empty();
    if (platform.empty() && noX11 && noWayland)
        return Prefix + std::string("DISPLAY e WAYLAND_DISPLAY non sono impostati)");
    // A Wayland display does not help when xcb is asked for by name.
    if (platform == "xcb" && noX11)
        return Prefix + std::string("DISPLAY non è impostato)");
    return {};
#endif
}

DisplayWatch::DisplayWatch()
{
    g_watching = true;
    g_previous = qInstallMessageHandler(watch);
}

DisplayWatch::~DisplayWatch()
{
    opened();
}

void DisplayWatch::opened()
{
    // Makes a second call harmless, such as the destructor's after an explicit one.
    if (!g_watching)
        return;
    g_watching = false;
    // Restored before the replay, so that new messages are no longer added to the list being read.
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& held : g_held) {
        const QMessageLogContext context(held.file.c_str(), held.line, held.function.c_str(),
                                         held.category.c_str());
        if (g_previous)
            g_previous(held.type, context, held.text);
    }
    g_held.clear();
}
