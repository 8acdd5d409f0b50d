#include "ProcessLauncher.h"

#include "runtime/qt/ProcessEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {

// A name that names a file of the folder and nothing else: no folder of its own, no parent, and on Windows
// no drive (as in "C:infosito.exe") and no stream of the file ("infosito.exe:flusso").
bool isBareFileName(const QString& name)
{
#ifdef _WIN32
    const QString separators = QStringLiteral("/\\:");
#else
    const QString separators = QStringLiteral("/");
#endif
    return !name.isEmpty() && name != "." && name != ".." &&
           std::none_of(separators.begin(), separators.end(), [&name](QChar c) { return name.contains(c); });
}

} // namespace

ProcessLauncher::ProcessLauncher() : ProcessLauncher(QCoreApplication::applicationDirPath()) {}

ProcessLauncher::ProcessLauncher(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

void ProcessLauncher::start(const std::string& fileName)
{
    const QString name = QString::fromStdString(fileName);
    if (!isBareFileName(name))
        throw LauncherError("nome di programma non valido: " + fileName);
    const QFileInfo file(QDir(m_folder).filePath(name));
    if (!file.isFile())
        throw LauncherError("programma non trovato: " + file.absoluteFilePath().toStdString());
    if (!file.isExecutable())
        throw LauncherError("programma non eseguibile: " + file.absoluteFilePath().toStdString());
    QProcess process;
    // An absolute path: QProcess then executes that very file and looks nothing up along PATH.
    process.setProgram(file.absoluteFilePath());
    process.setWorkingDirectory(m_folder);
    // It is a program of its own: it reads nothing of ours and writes nothing among our messages.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        throw LauncherError("impossibile avviare " + file.absoluteFilePath().toStdString());
    watchProcessEnd(pid, &m_watches, [this] {
        if (m_whenEnded)
            m_whenEnded();
    });
}
