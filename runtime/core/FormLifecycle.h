#pragma once

#include <functional>

class Form;

// The windows of one run of the program: which one is active, how many are loaded, and the end of the run.
class FormLifecycle
{
public:
    // atEnd runs each time the last loaded window is unloaded.
    explicit FormLifecycle(std::function<void()> atEnd);

    FormLifecycle(const FormLifecycle&) = delete;
    FormLifecycle& operator=(const FormLifecycle&) = delete;

    // The window of this program that is active (nullptr when none has been or it was hidden or unloaded).
    Form* activeForm() const { return m_active; }
    int loadedCount() const { return m_loaded; }
    bool hasEnded() const { return m_ended; }

    // The program's active window takes the activation back, and its control that had the focus the focus,
    // as when a window of another program that stood in front of it goes away; none: nothing.
    void takeFocusBack();

private:
    friend class Form;

    void formLoaded();
    void formUnloaded(Form& form);
    void formHidden(Form& form);
    void activate(Form& form);

    std::function<void()> m_atEnd;
    Form* m_active = nullptr;
    int m_loaded = 0;
    bool m_ended = false;
};
