#pragma once

#include "runtime/core/IAnnouncer.h"

#include <QAction>
#include <QComboBox>
#include <QString>
#include <QWidget>

// What Qt does not tell a screen reader on Linux by itself, given through accessible interfaces of the
// program's own; they are installed with the first of these objects made, and from then on a message box's
// is the program's too.

// A drop-down list named by what it is for and its entry ("Tipo di esercizio, Calcolo del quoto"), which a
// screen reader reads again at each change of the entry: the list tells of a new name and of a new value.
class SpokenComboBox : public QComboBox
{
    Q_OBJECT

public:
    SpokenComboBox(const QString& spokenLabel, QWidget* parent);

    // The spoken name: the label, then the entry.
    QString spokenName() const;

private:
    QString m_spokenLabel;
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
