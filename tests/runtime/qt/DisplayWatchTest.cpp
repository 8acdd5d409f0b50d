/*
 * Runs the real program as a child process where no display can be opened and checks how it ends:
 * a normal exit with status 1, nothing on standard output and one line on standard error. Each
 * Environment row is one case. The test strips the inherited display variables, adds the row's
 * own, waits for the program to end and compares its error output with the row's line.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Environment
{
    const char* name;
    std::vector<std::pair<const char*, const char*>> set; // on top of an environment without any display
    const char* line;                                     // the whole line, or only how it begins
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Environment& environment, std::ostream* out)
{
    *out << environment.name;
}

class DisplayWatchTest : public ::testing::TestWithParam<Environment>
{
};

// Started where no display can be opened, the program ends as any program that cannot start does: one
// plain line and status 1, not Qt's abort with its core and its advice to reinstall.
TEST_P(DisplayWatchTest, WithoutADisplayTheProgramSaysSoInOneLineAndEndsWithStatusOne)
{
    const Environment& environment = GetParam();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // These go before the row's own are added, or a display inherited from the desktop running the
    // tests could be opened after all.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
        variables.remove(name);
    // A Wayland display name is looked up in this folder. As it is new and empty, "wayland-0"
    // leads nowhere even if the tester's session has a compositor of that name.
    variables.insert("XDG_RUNTIME_DIR", runtime.path());
    variables.insert("HOME", runtime.path());
    for (const auto& [name, value] : environment.set)
        variables.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(variables);
    program.setWorkingDirectory(runtime.path());

    program.start(SPARTIX_PROGRAMMA, {});
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program is still running";

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it ended on a signal";
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    const std::string error = program.readAllStandardError().toStdString();
    // The first newline must be the last character. With no output at all both sides are npos and
    // this check passes, so it is the next one that fails then.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "not one line: " << error;
    // Searching backwards from position 0 can match only there, which makes this a test of how the
    // text begins.
    EXPECT_EQ(error.rfind(environment.line, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayWatchTest,
    ::testing::Values(
        Environment{"NoVariableSet",
                    {},
                    "spartix: nessuno schermo disponibile (DISPLAY e WAYLAND_DISPLAY non sono impostati)\n"},
        Environment{"X11AskedWithoutDisplay",
                    {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}},
                    "spartix: nessuno schermo disponibile (DISPLAY non è impostato)\n"},
        Environment{"DisplayWithoutAServer",
                    {{"DISPLAY", ":9876"}},
                    "spartix: nessuno schermo disponibile (non si apre con DISPLAY=:9876)\n"},
        Environment{"WaylandWithoutACompositor",
                    {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "spartix-nessuno"}},
                    "spartix: nessuno schermo disponibile (non si apre con QT_QPA_PLATFORM=wayland, "
                    "WAYLAND_DISPLAY=spartix-nessuno)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
