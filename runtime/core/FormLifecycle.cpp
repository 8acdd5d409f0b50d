/*
 * Keeps the active window and the count of loaded ones from the reports forms send.
 */
#include "FormLifecycle.h"

#include "Form.h"

#include <utility>

FormLifecycle::FormLifecycle(std::function<void()> atEnd) : m_atEnd(std::move(atEnd)) {}

void FormLifecycle::formLoaded()
{
    ++m_loaded;
    // Loading a window after the end starts a new run, which can end again.
    m_ended = false;
}

void FormLifecycle::formUnloaded(Form& form)
{
    if (m_active == &form)
        m_active = nullptr;
    if (--m_loaded == 0) {
        m_ended = true;
        if (m_atEnd)
            m_atEnd();
    }
}

void FormLifecycle::formHidden(Form& form)
{
    if (m_active == &form)
        m_active = nullptr;
}

void FormLifecycle::takeFocusBack()
{
    if (m_active && m_active->isVisible() && m_active->isEnabled())
        m_active->takeWindowBack();
}

void FormLifecycle::activate(Form& form)
{
    if (m_active == &form)
        return;
    Form* const previous = m_active;
    // Changed before Deactivate() runs, so that handler already sees the new active window.
    m_active = &form;
    if (previous)
        previous->Deactivate();
}
