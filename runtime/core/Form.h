#pragma once

#include <cstdint>

class FormLifecycle;

// One window as its handlers see it: loaded or not, visible or hidden, active or not.
// The rules of loading, showing and unloading live here; a subclass supplies the real window.
class Form
{
public:
    explicit Form(FormLifecycle& lifecycle);
    virtual ~Form() = default;

    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Build the window from its design and run Load before returning; it stays hidden. Loaded already:
    // nothing.
    void loadForm();
    // Load if needed, make the window visible and the program's active window.
    void show();
    // Make the window invisible; it stays loaded.
    void hide();
    // Run QueryUnload, then Unload, then discard the window; not loaded or already unloading: nothing.
    void unloadForm();
    // A disabled window takes no input.
    void setEnabled(bool enabled);

    bool isLoaded() const { return m_state != State::Unloaded; }
    bool isUnloading() const { return m_state == State::Unloading; }
    bool isVisible() const { return m_visible; }
    bool isEnabled() const { return m_enabled; }
    bool isActive() const;

    // The close box or any other close request of the window system: the same unload as any other.
    void closeRequested();
    // The window system gave this window the focus; a message box or another program taking it never calls
    // this. A disabled window hands it on to the program's active window.
    void windowActivated();

protected:
    virtual void Load() {}
    virtual void QueryUnload() {}
    virtual void Unload() {}
    virtual void Deactivate() {}
    // Only for a window without controls that can take the focus.
    virtual void GotFocus() {}

    // Whether showing this window makes it the active one; a backdrop never becomes active.
    virtual bool takesActivation() const { return true; }

    virtual void createWindow() = 0;
    virtual void destroyWindow() = 0;
    virtual void setWindowVisible(bool visible) = 0;
    virtual void activateWindow() = 0;
    // Activate the window once another program's window that stood in front of it went away; by default as
    // any activation.
    virtual void takeWindowBack() { activateWindow(); }
    virtual void setWindowEnabled(bool enabled) = 0;

private:
    friend class FormLifecycle;

    enum class State : std::uint8_t
    {
        Unloaded,
        Loaded,
        Unloading
    };

    FormLifecycle& m_lifecycle;
    State m_state = State::Unloaded;
    bool m_visible = false;
    bool m_enabled = true;
};
