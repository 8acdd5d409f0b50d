#pragma once

#include "runtime/core/IAnnouncer.h"

#include <QAction>
#include <QComboBox>
#include <QString>
#include <QWidget>

// What Qt 6.4 does not tell a screen reader on Linux by itself, given through accessible interfaces of the
// program's own; they are installed with the first of these objects made.

// A drop-down list that a screen reader reads again at each change of its entry, as it reads a list whose
// selection moves: its entry is its value as well as its name.
class SpokenComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SpokenComboBox(QWidget* parent = nullptr);
};

// A menu command whose spoken name is not its caption: a lone "?" is read as nothing at all.
class SpokenAction : public QAction
{
    Q_OBJECT

public:
    SpokenAction(const QString& caption, const QString& spokenName, QObject* parent);

    const QString& spokenName() const { return m_spokenName; }

private:
    QString m_spokenName;
};

// A notification of no size in a window: each time it is shown, a screen reader speaks its name.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget* window);

    // Speak the text: the notification takes it as its name and is shown again.
    void say(const QString& text);
};

// Announces in the program's active window, or in the window that holds the focus.
class QtAnnouncer : public IAnnouncer
{
public:
    void announce(const std::string& text) override;
};
