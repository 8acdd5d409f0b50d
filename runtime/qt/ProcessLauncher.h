#pragma once

#include "runtime/core/ILauncher.h"

#include <QObject>
#include <QString>

#include <functional>

// The real launcher: starts a program by its bare file name from one folder only, directly, without a shell.
// Neither the working directory nor PATH is ever searched, so a file of the same name planted there never
// runs. Its standard input, output and error are the null device, not the program's.
class ProcessLauncher : public ILauncher
{
public:
    // The folder of the running program's own executable.
    ProcessLauncher();
    explicit ProcessLauncher(const QString& folder);

    // Throws LauncherError when the name is not a bare file name, or the file is missing or cannot be
    // started.
    void start(const std::string& fileName) override;

    const QString& folder() const { return m_folder; }

    // Runs each time a program it started ends (where the system can tell: Windows, Linux 5.3 and later), so
    // that the window it stood in front of takes the keyboard back, which not every window manager gives it.
    void setWhenEnded(std::function<void()> whenEnded) { m_whenEnded = std::move(whenEnded); }

private:
    QString m_folder;
    std::function<void()> m_whenEnded;
    // The watches of the programs still running.
    QObject m_watches;
};
