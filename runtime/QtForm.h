#pragma once

#include "Form.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class ExternalDestruction;
class OneSurface;
class QtFormEvents;

// A Form whose window is a Qt widget, built afresh at each load and discarded at each unload: a top-level
// window of its own, or, where the run-time hosts the forms in one surface (Wayland), a frame inside it.
// It feeds the form the window system's close requests and activations; a window destroyed from outside
// without a close request is closed as if it had received one.
class QtForm : public Form
{
public:
    explicit QtForm(FormLifecycle& lifecycle);
    ~QtForm() override;

    // The window while the form is loaded; nullptr otherwise.
    QWidget* widget() const { return m_window; }
    // What stands for the window on screen: the window itself, or its frame in the one surface.
    QWidget* frame() const;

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
    void setWindowEnabled(bool enabled) override;

    // Once the window system has framed the window: move it back inside if its frame sticks out.
    void keepInside();
    // The window went away without an unload.
    void windowLost();

    QPointer<QWidget> m_window;
    // The host of the window while it is loaded in one surface; nullptr for a top-level window.
    OneSurface* m_surface = nullptr;
    std::unique_ptr<QtFormEvents> m_events;
    std::unique_ptr<ExternalDestruction> m_lost;
    bool m_placed = false;
    bool m_checkFrame = false;
};
