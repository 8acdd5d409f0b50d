#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QDialog;
class QtForm;
class SurfaceFrame;

// Hosts the program's forms in one top-level window of its own, the surface, where the window system cannot
// be trusted with their places, stacking and focus (Wayland): the window kept at the bottom fills it, every
// other window stands in a frame the program draws and places itself, centred on it. The surface is made
// when the first window is taken in and discarded with the last one; its title is that of the front frame.
class OneSurface
{
public:
    // The host of this program's forms, or nullptr where each form's window is a top-level window of its
    // own (X11 and the other platforms).
    static OneSurface* forThisProgram();
    // Before the first window is loaded: one surface (the path Wayland takes) or separate windows, whatever
    // the platform.
    static void hostInOneSurface(bool oneSurface);

    // The surface while there is one.
    QWidget* surface() const { return m_surface; }

    // Takes a form's new hidden window in: a frame for it, hidden too.
    void adopt(QtForm& form, QWidget& window);
    // Shows or hides the window's frame; the first window shown brings the surface up.
    void setVisible(QWidget& window, bool visible);
    // Brings the window's frame to the front, the surface's title and the keyboard focus with it.
    void activate(QWidget& window);
    // Hides the window's frame and lets it go after the current event, with the surface if it was the last.
    void release(QWidget& window);
    // Runs the dialog modal in a frame of its own in front of every other, centred over the frame in front,
    // until it is done: meanwhile nothing else in the surface takes the mouse or the keyboard. Its result.
    int runModal(QDialog& dialog);
    // The widget that stands for the window on the surface: its frame (the window itself for the one at the
    // bottom); nullptr for a window not taken in.
    QWidget* frameOf(const QWidget* window) const;

    // The surface's own events.
    void surfaceActivated();
    void surfaceCloseRequested();
    void layOut();
    // The keyboard focus went to this widget.
    void focusMoved(QWidget* now);

private:
    struct Hosted
    {
        QtForm* form;
        // Who it is, also while it is being destroyed (when the guard below is already null).
        const QWidget* key;
        QPointer<QWidget> window;
        // Null for the window at the bottom, which fills the surface without a frame.
        QPointer<SurfaceFrame> frame;
    };

    OneSurface() = default;

    Hosted* find(const QWidget* window);
    const Hosted* find(const QWidget* window) const;
    void place(const Hosted& hosted);
    void forget(const QWidget* window);
    void showSurface();
    void frontChanged();
    // The frame's control that had the focus last takes it again, or else its first control.
    void focusInto(SurfaceFrame& frame);

    QPointer<QWidget> m_surface;
    std::vector<Hosted> m_hosted;
    QPointer<SurfaceFrame> m_front;
    // The frame of the dialog runModal() is running.
    QPointer<SurfaceFrame> m_modal;
};
