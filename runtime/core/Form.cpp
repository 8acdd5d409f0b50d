/*
 * Moves a window through its load states, calling the subclass's window operations and handlers at
 * each step and reporting the changes to the FormLifecycle its windows share.
 */
#include "Form.h"

#include "FormLifecycle.h"

Form::Form(FormLifecycle& lifecycle) : m_lifecycle(lifecycle) {}

bool Form::isActive() const
{
    return m_lifecycle.activeForm() == this;
}

void Form::loadForm()
{
    if (isLoaded())
        return;
    createWindow();
    // Set before Load() runs, so a show() inside that handler does not load the window again.
    m_state = State::Loaded;
    m_visible = false;
    m_enabled = true;
    m_lifecycle.formLoaded();
    Load();
}

void Form::show()
{
    loadForm();
    // A window being unloaded still counts as loaded, so loadForm() did nothing and this check
    // stops it from being shown again.
    if (isUnloading())
        return;
    if (!m_visible) {
        m_visible = true;
        setWindowVisible(true);
    }
    if (takesActivation() && m_enabled) {
        activateWindow();
        m_lifecycle.activate(*this);
    }
}

void Form::hide()
{
    if (!isLoaded() || !m_visible)
        return;
    m_visible = false;
    setWindowVisible(false);
    m_lifecycle.formHidden(*this);
}

void Form::unloadForm()
{
    if (m_state != State::Loaded)
        return;
    // Set before the handlers, so an unloadForm() called from one of them returns at once.
    m_state = State::Unloading;
    QueryUnload();
    Unload();
    destroyWindow();
    m_state = State::Unloaded;
    m_visible = false;
    m_enabled = true;
    // Comes last because unloading the last window runs the end-of-run callback.
    m_lifecycle.formUnloaded(*this);
}

void Form::setEnabled(bool enabled)
{
    if (!isLoaded() || m_enabled == enabled)
        return;
    m_enabled = enabled;
    setWindowEnabled(enabled);
}

void Form::closeRequested()
{
    unloadForm();
}

void Form::windowActivated()
{
    if (m_state != State::Loaded || !m_visible)
        return;
    // A disabled window takes no input, the focus included. A compositor activates whatever is clicked, the
    // backdrop too: the program's active window takes the activation back.
    if (!m_enabled) {
        Form* const active = m_lifecycle.activeForm();
        if (active && active != this && active->m_visible)
            active->activateWindow();
        return;
    }
    if (takesActivation())
        m_lifecycle.activate(*this);
    GotFocus();
}
