#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

// Calls whenEnded, on this thread, once the process of that id ends, whoever started it; the watch belongs
// to parent and goes with it. Where the system cannot tell (Linux before 5.3, a process already gone), it
// never calls.
void watchProcessEnd(qint64 pid, QObject* parent, std::function<void()> whenEnded);
