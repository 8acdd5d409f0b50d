/*
 * Watches a process through a descriptor polled by the event loop, and reports its end once.
 */
#include "ProcessEnd.h"

#include <QSocketNotifier>

#include <sys/syscall.h>
#include <unistd.h>

void watchProcessEnd(qint64 pid, QObject* parent, std::function<void()> whenEnded)
{
#ifdef SYS_pidfd_open
    // A process descriptor becomes readable when the process ends, whoever its parent is.
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (descriptor < 0)
        return;
    auto* watch = new QSocketNotifier(descriptor, QSocketNotifier::Read, parent);
    // Covers both the parent's deletion and the deferred one below.
    QObject::connect(watch, &QObject::destroyed, [descriptor] { ::close(descriptor); });
    QObject::connect(watch, &QSocketNotifier::activated, watch, [watch, whenEnded = std::move(whenEnded)] {
        // The descriptor stays readable, so the notifier would fire again before its deferred
        // deletion.
        watch->setEnabled(false);
        watch->deleteLater();
        whenEnded();
    });
#else
    (void)pid;
    (void)parent;
    (void)whenEnded;
#endif
}
