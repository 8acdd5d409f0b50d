#pragma once

#include "Form.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class ExternalDestruction;
class QtFormEvents;

// A Form whose window is a Qt top-level widget, built afresh at each load and discarded at each unload.
// It feeds the form the window system's close requests and activations; a window destroyed from outside
// without a close request is closed as if it had received one.
class QtForm : public Form
{
public:
    explicit QtForm(FormLifecycle& lifecycle);
    ~QtForm() override;

    // The window while the form is loaded; nullptr otherwise.
    QWidget* widget() const { return m_window; }

    // From now on the window is shown as a transient child of the other form's window, which window systems
    // keep above its parent (on Wayland the only way a program has to keep one window above another).
    void keepAbove(const QtForm& below) { m_below = &below; }

    // Where a window of this frame size goes in the available area: centred; where it does not fit, its
    // top-left (title bar or menu bar) at the area's top-left.
    static QPoint placedInside(const QSize& frame, const QRect& available);

protected:
    // Build the hidden window and its controls from the design.
    virtual std::unique_ptr<QWidget> buildWindow() = 0;
    // Place the window before it is first shown: centred on its screen's available area unless a form says
    // otherwise.
    virtual void placeWindow(QWidget& window);

private:
    friend class QtFormEvents;

    void createWindow() override;
    void destroyWindow() override;
    void setWindowVisible(bool visible) override;
    void activateWindow() override;
    // On X11 also as a pager asks: some window managers (KWin) refuse a program's own request once another
    // program has had the keyboard.
    void takeWindowBack() override;
    void setWindowEnabled(bool enabled) override;

    // The control of the window that had the focus last, a menu bar's passing focus aside, takes it again.
    void giveFocusBack();
    // Once the window system has framed the window: move it back inside if its frame sticks out.
    void keepInside();
    // The window went away without an unload.
    void windowLost();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    QMetaObject::Connection m_focusWatch;
    std::unique_ptr<QtFormEvents> m_events;
    std::unique_ptr<ExternalDestruction> m_lost;
    const QtForm* m_below = nullptr;
    bool m_placed = false;
    bool m_checkFrame = false;
};
