/*
 * Has the event loop wait on a process's handle and reports the process's end once.
 */
#include "ProcessEnd.h"

#include <QWinEventNotifier>

#include <windows.h>

void watchProcessEnd(qint64 pid, QObject* parent, std::function<void()> whenEnded)
{
    // A process's handle is signalled when the process ends.
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return;
    auto* watch = new QWinEventNotifier(process, parent);
    // The watch owns the handle: it closes with it, whether the process ended or the parent went
    // first.
    QObject::connect(watch, &QObject::destroyed, [process] { CloseHandle(process); });
    QObject::connect(watch, &QWinEventNotifier::activated, watch, [watch, whenEnded = std::move(whenEnded)] {
        watch->setEnabled(false);
        watch->deleteLater();
        whenEnded();
    });
}
