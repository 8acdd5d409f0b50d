#include "QtForm.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

// Turns the window's own close and activation events into calls on its form.
class QtFormEvents : public QObject
{
public:
    explicit QtFormEvents(Form& form) : m_form(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            // The form decides: the window is discarded by the unload, never closed by Qt behind its back.
            event->ignore();
            m_form.closeRequested();
            return true;
        case QEvent::WindowActivate:
            m_form.windowActivated();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Form& m_form;
};

QtForm::QtForm(FormLifecycle& lifecycle) : Form(lifecycle), m_events(std::make_unique<QtFormEvents>(*this)) {}

QtForm::~QtForm()
{
    delete m_window.data();
}

void QtForm::placeWindow(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = window.frameGeometry();
    area.moveCenter(screen->availableGeometry().center());
    window.move(area.topLeft());
}

void QtForm::createWindow()
{
    m_window = buildWindow().release();
    m_window->installEventFilter(m_events.get());
    m_placed = false;
}

void QtForm::destroyWindow()
{
    QWidget* const window = m_window;
    m_window = nullptr;
    if (!window)
        return;
    window->removeEventFilter(m_events.get());
    window->hide();
    // A handler of one of its own controls may be running this unload, so the widgets go after it returns.
    window->deleteLater();
}

void QtForm::setWindowVisible(bool visible)
{
    if (!m_window)
        return;
    if (visible && !m_placed) {
        placeWindow(*m_window);
        m_placed = true;
    }
    m_window->setVisible(visible);
}

void QtForm::activateWindow()
{
    if (!m_window)
        return;
    // The offscreen platform has no stacking and warns on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_window->raise();
    m_window->activateWindow();
}

void QtForm::setWindowEnabled(bool enabled)
{
    if (m_window)
        m_window->setEnabled(enabled);
}
