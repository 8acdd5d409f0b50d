#pragma once

#include "runtime/core/Form.h"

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

    // The zoom, at most 1, at which a window of this size at zoom 1 fits the available area together with
    // its decorations (title bar, borders), which keep their size whatever the zoom.
    static double zoomToFit(const QSize& window, const QSize& decorations, const QSize& available);

    // The zoom of the window's design that the window is drawn at: 1 where it fits.
    double zoom() const { return m_zoom; }
    // Once shown, zoom the window again to fit the area it now has.
    void refit();

protected:
    // Build the hidden window and its controls from the design.
    virtual std::unique_ptr<QWidget> buildWindow() = 0;
    // Place the window before it is first shown: centred on its screen's available area, where it then
    // stays (the window manager's moves and restored states are undone), unless a form says otherwise.
    virtual void placeWindow(QWidget& window);
    // Draw the window at this zoom of its design, 1 being the design itself. A form whose window cannot be
    // zoomed ignores it.
    virtual void zoomWindow(QWidget& /*window*/, double /*zoom*/) {}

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

    // The available area of the window's screen.
    QRect availableArea() const;
    // Zoom the window so that it and its frame fit the available area.
    void fitInside(const QRect& available);
    // Once the window system has framed, moved or restored the window: zoom it to fit and put its frame back
    // at its centred place.
    void settle();
    // The control of the window that had the focus last, a menu bar's passing focus aside, takes it again.
    void giveFocusBack();
    // The window went away without an unload.
    void windowLost();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    QMetaObject::Connection m_focusWatch;
    std::unique_ptr<QtFormEvents> m_events;
    std::unique_ptr<ExternalDestruction> m_lost;
    // The host of the window while it is loaded in one surface; nullptr for a top-level window.
    OneSurface* m_surface = nullptr;
    bool m_placed = false;
    bool m_keepCentred = false;
    // Moves back to the centred place in a row, each undone by the window system.
    int m_moveBacks = 0;
    static constexpr int MaxMoveBacks = 50;
    double m_zoom = 1;
    // What zoomToFit() last gave, before any correction.
    double m_fitted = 1;
    QSize m_designSize;
};
