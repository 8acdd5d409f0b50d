#pragma once

#include "Form.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QtFormEvents;

// A Form whose window is a Qt top-level widget, built afresh at each load and discarded at each unload.
// It feeds the form the window system's close requests and activations.
class QtForm : public Form
{
public:
    explicit QtForm(FormLifecycle& lifecycle);
    ~QtForm() override;

    // The window while the form is loaded; nullptr otherwise.
    QWidget* widget() const { return m_window; }

protected:
    // Build the hidden window and its controls from the design.
    virtual std::unique_ptr<QWidget> buildWindow() = 0;
    // Place the window before it is first shown: centred on its screen unless a form says otherwise.
    virtual void placeWindow(QWidget& window);

private:
    void createWindow() override;
    void destroyWindow() override;
    void setWindowVisible(bool visible) override;
    void activateWindow() override;
    void setWindowEnabled(bool enabled) override;

    QPointer<QWidget> m_window;
    std::unique_ptr<QtFormEvents> m_events;
    bool m_placed = false;
};
