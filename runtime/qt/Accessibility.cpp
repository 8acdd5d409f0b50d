#include "Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>

namespace {

// The list as Qt gives it on Linux (its entry as its name, the label from the label that names it, the
// popup list as its child), with the entry as a value too: a screen reader hears a value change, where
// the name change Qt sends for a list is one it ignores.
class ComboBoxInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ComboBoxInterface(QComboBox* comboBox) : QAccessibleWidget(comboBox, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name || type == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = comboBox()->view()->isVisible();
        return state;
    }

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
        if (action == showMenuAction() || action == pressAction())
            comboBox()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return comboBox()->currentIndex(); }
    void setCurrentValue(const QVariant& value) override { comboBox()->setCurrentIndex(value.toInt()); }
    QVariant maximumValue() const override { return comboBox()->count() - 1; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
};

// A command of a menu bar as Qt gives it, with its spoken name in place of its caption.
class MenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuItemInterface(SpokenAction* action) : m_action(action) {}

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
        if (m_action && m_action->isEnabled() && action == pressAction())
            m_action->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenuBar* menuBar() const
    {
        if (!m_action)
            return nullptr;
        for (QObject* owner : m_action->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(owner))
                return bar;
        return nullptr;
    }

    QPointer<SpokenAction> m_action;
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("SpokenComboBox"))
        return new ComboBoxInterface(static_cast<SpokenComboBox*>(object));
    if (className == QLatin1String("SpokenAction"))
        return new MenuItemInterface(static_cast<SpokenAction*>(object));
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<Announcement*>(object), QAccessible::Notification);
    return nullptr;
}

void installInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

} // namespace

SpokenComboBox::SpokenComboBox(QWidget* parent) : QComboBox(parent)
{
    installInterfaces();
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
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcement::say(const QString& text)
{
    // A screen reader speaks a notification as it comes into view, so it leaves it first.
    hide();
    setAccessibleName(text);
    show();
}

void QtAnnouncer::announce(const std::string& text)
{
    QWidget* window = QApplication::activeWindow();
    if (!window && QApplication::focusWidget())
        window = QApplication::focusWidget()->window();
    if (!window)
        return;
    auto* announcement = window->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement)
        announcement = new Announcement(window);
    announcement->say(QString::fromStdString(text));
}
