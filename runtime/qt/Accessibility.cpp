/*
 * Gives screen readers accessible interfaces for drop-down lists, menu commands, message boxes and
 * announcements. The constructors of this file's widgets and action register one factory with Qt,
 * which then calls it with a class name when an interface is asked for. The interfaces keep no
 * copy of names or states: they read them from the object at each question. Spoken messages go
 * another way: the announcer finds or makes an invisible child of the window in use, and shows it
 * anew with the text as its name.
 */
#include "Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

namespace {

// The list as Qt gives it on Linux (the popup list as its child), named by its label and entry, with the
// entry as a value too.
class ComboBoxInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ComboBoxInterface(SpokenComboBox* comboBox) : QAccessibleWidget(comboBox, QAccessible::ComboBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast picks the value base inside this object: the caller gets a void pointer and
        // takes it for that base, so a bare "this" would point at the wrong part.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return comboBox()->spokenName();
        if (type == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Read from the popup's view at each question, so it needs no update when the popup opens
        // or closes.
        state.expanded = comboBox()->view()->isVisible();
        return state;
    }

    // The popup's view is the one child, at index 0; childCount(), child() and indexOfChild() must
    // agree on that, or a reader walking the tree loses its place.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == comboBox()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        // Both actions open the popup; an unknown action name does nothing.
        if (action == showMenuAction() || action == pressAction())
            comboBox()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The value is the entry's index, not its text: a list of five entries runs from 0 to 4 in
    // steps of 1, and -1 means that no entry is chosen.
    QVariant currentValue() const override { return comboBox()->currentIndex(); }
    void setCurrentValue(const QVariant& value) override { comboBox()->setCurrentIndex(value.toInt()); }
    QVariant maximumValue() const override { return comboBox()->count() - 1; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast holds because the constructor takes nothing but a SpokenComboBox.
    SpokenComboBox* comboBox() const { return static_cast<SpokenComboBox*>(widget()); }
};

// A command of a menu bar as Qt gives it, with its spoken name in place of its caption.
class MenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemInterface(SpokenAction* action) : m_action(action) {}

    // Stops being valid when the action is deleted or taken off its menu bar, whichever comes
    // first.
    bool isValid() const override { return m_action && menuBar(); }
    QObject* object() const override { return m_action; }
    QWindow* window() const override
    {
        const QMenuBar* owner = menuBar();
        return owner && owner->window() ? owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        QMenuBar* owner = menuBar();
        return owner ? QAccessible::queryAccessibleInterface(owner) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The caption is not given under any text type; a type other than name or accelerator gets an
    // empty string.
    QString text(QAccessible::Text type) const override
    {
        if (!m_action)
            return {};
        if (type == QAccessible::Name)
            return m_action->spokenName();
        if (type == QAccessible::Accelerator)
            return m_action->shortcut().toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QMenuBar* owner = menuBar();
        if (!owner || !m_action)
            return {};
        // The geometry is in the bar's own coordinates, while a screen reader expects the
        // screen's: with the bar at (100, 50), an action at (40, 0) is reported at (140, 50), its
        // size unchanged.
        const QRect area = owner->actionGeometry(m_action);
        return {owner->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QMenuBar* owner = menuBar();
        if (!m_action || !owner)
            return state;
        state.invisible = !owner->isVisible() || !m_action->isVisible();
        // A menu bar marks its current command as the active action; the command is no widget and
        // cannot hold the keyboard focus itself.
        state.focused = owner->activeAction() == m_action;
        state.disabled = !m_action->isEnabled();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // A disabled command is not triggered, whatever the screen reader asks.
        if (m_action && m_action->isEnabled() && action == pressAction())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Searched afresh at each call, since an action can be added to a bar or removed from it at
    // any time. The first menu bar among the action's owners is taken; null when it is on none,
    // which the callers must allow for.
    QMenuBar* menuBar() const
    {
        if (!m_action)
            return nullptr;
        for (QObject* owner : m_action->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(owner))
                return bar;
        return nullptr;
    }

    // Becomes null by itself when the action is deleted, as Qt may still hold this interface then;
    // hence the null checks before each use.
    QPointer<SpokenAction> m_action;
};

// The message box as Qt gives it, with its message as its text too: Orca 48 reads an alert's own text, or
// else its labels of three words or more, and " File mancante" has two; Orca 43 reads its labels of any
// length, and no alert's text.
class MessageBoxInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit MessageBoxInterface(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Name: {
            const QString title = QAccessibleWidget::text(type);
            // A box without a title is named by its message, so that it is not left nameless.
            return title.isEmpty() ? message() : title;
        }
        case QAccessible::Value:
            return message();
        case QAccessible::Help:
            return messageBox()->informativeText();
        default:
            return QAccessibleWidget::text(type);
        }
    }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: for " File mancante", offsets 1 and 5 become mid(1, 4),
        // which is "File".
        return message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(message().size()); }
    // The text is read-only and has no selection or caret: the setters do nothing, but both
    // offsets are still written, because the caller reads them.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // No position on the screen is given for the characters: an empty rectangle here, and -1 for
    // any point below.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as a single run without attributes, so a reader going from run to run
    // is through in one step.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QMessageBox* messageBox() const { return static_cast<QMessageBox*>(widget()); }
    QString message() const { return messageBox()->text(); }
};

// Qt asks with the object's class name and then with those of its base classes, so a class derived
// from QMessageBox arrives here too. The names must match the Q_OBJECT classes exactly: they
// choose the interface and make each cast valid. Qt owns what is returned; null lets it go on to
// its own interfaces.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("SpokenComboBox"))
        return new ComboBoxInterface(static_cast<SpokenComboBox*>(object));
    if (className == QLatin1String("SpokenAction"))
        return new MenuItemInterface(static_cast<SpokenAction*>(object));
    if (className == QLatin1String("QMessageBox"))
        return new MessageBoxInterface(static_cast<QMessageBox*>(object));
    // The stock widget interface is enough here: only the role differs, and the name is the
    // accessible name that say() sets.
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<Announcement*>(object), QAccessible::Notification);
    return nullptr;
}

void installInterfaces()
{
    // The initialiser of a local static runs once, so the constructors can all call this freely.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

} // namespace

SpokenComboBox::SpokenComboBox(const QString& spokenLabel, QWidget* parent)
    : QComboBox(parent), m_spokenLabel(spokenLabel)
{
    installInterfaces();
    // Orca 43 reads a list again only at the value change Qt sends after this; Orca 48 keeps the name it
    // last heard of, and reads the list again when told of a new one.
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        // The event may live on the stack, as Qt is done with it when updateAccessibility()
        // returns.
        QAccessibleEvent cambio(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&cambio);
    });
}

QString SpokenComboBox::spokenName() const
{
    // Without an entry the label stands alone, with no comma trailing after it.
    return currentText().isEmpty() ? m_spokenLabel : m_spokenLabel + ", " + currentText();
}

SpokenAction::SpokenAction(const QString& caption, const QString& spokenName, QObject* parent)
    : QAction(caption, parent), m_spokenName(spokenName)
{
    installInterfaces();
}

Announcement::Announcement(QWidget* window) : QWidget(window)
{
    installInterfaces();
    setObjectName("announcement");
    // Without size it shows nothing on the screen, though it counts as visible to a screen reader
    // once shown.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden explicitly, or Qt would show it together with its window, before there is a text to
    // speak.
    hide();
}

void Announcement::say(const QString& text)
{
    // A screen reader speaks a notification as it comes into view, so it leaves it first.
    hide();
    // Set while hidden, so that the new text is already the name when the notification appears.
    setAccessibleName(text);
    show();
}

void QtAnnouncer::announce(const std::string& text)
{
    QWidget* window = QApplication::activeWindow();
    // With neither an active window nor a focused widget, the text is dropped without a word.
    if (!window && QApplication::focusWidget())
        window = QApplication::focusWidget()->window();
    if (!window)
        return;
    // Direct children only: a dialog can be a child of this window and have an announcement of its
    // own, which must not be taken. The one found is used again, so a window gets at most one from
    // here.
    auto* announcement = window->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement)
        announcement = new Announcement(window);
    announcement->say(QString::fromStdString(text));
}
