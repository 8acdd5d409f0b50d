// The window system's requests spoken to the X server through xcb, on the connection Qt opened.

#include "runtime/native/Native.h"

#include "X11Atom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The Motif window manager hints, as window managers read them: flags, functions, decorations, input mode,
// status.
constexpr uint32_t HintFunctions = 1u << 0;
constexpr uint32_t HintDecorations = 1u << 1;
constexpr uint32_t FunctionClose = 1u << 5;
constexpr uint32_t DecorationBorder = 1u << 1;
constexpr uint32_t DecorationTitle = 1u << 3;
constexpr uint32_t DecorationMenu = 1u << 4;

// The windows watched, by their X window; one filter for the whole program, installed at the first watch.
class X11DestroyWatch : public QAbstractNativeEventFilter
{
public:
    static X11DestroyWatch& instance()
    {
        static X11DestroyWatch filter;
        return filter;
    }

    void add(quintptr window, std::function<void()> action)
    {
        if (!m_installed) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_installed = true;
        }
        m_watched[window] = std::move(action);
    }

    void remove(quintptr window) { m_watched.erase(window); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client.
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyNotify = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        const auto found = m_watched.find(destroyNotify->window);
        if (found != m_watched.end()) {
            const std::function<void()> action = std::move(found->second);
            m_watched.erase(found);
            action();
        }
        return false;
    }

private:
    std::unordered_map<quintptr, std::function<void()>> m_watched;
    bool m_installed = false;
};

// The window the window manager marks active, whenever it marks one of the program's windows that take the
// keyboard: that window gets the keyboard's focus too where the window manager has left it elsewhere. xfwm4
// does when a window closes as another maps: it takes the focus to a window of its own, then handles the
// late focus event of the mapped window, marks that one active and thinks it focused, so that it ignores
// every request to activate it and the keyboard reaches nothing until a click.
class X11ActiveWatch : public QAbstractNativeEventFilter
{
public:
    static void install()
    {
        static X11ActiveWatch filter;
        if (!filter.m_installed) {
            QCoreApplication::instance()->installNativeEventFilter(&filter);
            filter.m_installed = true;
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        xcb_connection_t* connection = x11Connection();
        if (!connection)
            return false;
        if (m_activeAtom == XCB_ATOM_NONE)
            m_activeAtom = x11Atom(connection, "_NET_ACTIVE_WINDOW");
        if (change->atom != m_activeAtom || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const xcb_window_t active = activeWindow(connection, change->window);
        if (active == XCB_NONE || !takesTheKeyboard(active))
            return false;
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const bool elsewhere = focus && focus->focus != active;
        free(focus);
        if (elsewhere) {
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, active, change->time);
            xcb_flush(connection);
        }
        return false;
    }

private:
    xcb_window_t activeWindow(xcb_connection_t* connection, xcb_window_t root) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, m_activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t active = XCB_NONE;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            active = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        free(reply);
        return active;
    }

    // One of the program's shown and enabled windows that takes the keyboard.
    static bool takesTheKeyboard(xcb_window_t window)
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [window](const QWidget* widget) {
            return widget->internalWinId() == window && widget->isVisible() && widget->isEnabled() &&
                   !widget->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
        });
    }

    xcb_atom_t m_activeAtom = XCB_ATOM_NONE;
    bool m_installed = false;
};

} // namespace

namespace native {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void setServerBackground(QWidget& window, QColor color)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.internalWinId())
        return;
    const auto xWindow = static_cast<xcb_window_t>(window.internalWinId());
    // The default visual of a desktop is true colour: a pixel is its red, green and blue bytes.
    const uint32_t pixel = color.rgb() & 0xFFFFFFu;
    xcb_change_window_attributes(connection, xWindow, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(connection, 0, xWindow, 0, 0, 0, 0);
    xcb_flush(connection);
}

namespace {

// A client message about a mapped window to the root window, as the desktop standard has a client ask the
// window manager for something; at most five data words.
void askWindowManager(QWidget& window, const char* type, std::initializer_list<uint32_t> data)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.internalWinId() || !window.isVisible())
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.internalWinId());
    message.type = x11Atom(connection, type);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

// The two skip states added, as from an ordinary application.
void skipTaskbar(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    constexpr uint32_t NetWmStateAdd = 1;
    askWindowManager(window, "_NET_WM_STATE",
                     {NetWmStateAdd, x11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                      x11Atom(connection, "_NET_WM_STATE_SKIP_PAGER"), 1});
}

void takeActivation(QWidget& window)
{
    constexpr uint32_t FromAPager = 2;
    askWindowManager(window, "_NET_ACTIVE_WINDOW", {FromAPager, XCB_CURRENT_TIME});
}

bool pointerButtonHeld()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return false;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
    if (!pointer)
        return false;
    constexpr uint16_t Buttons = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;
    const bool held = (pointer->mask & Buttons) != 0;
    free(pointer);
    return held;
}

void closeOnly(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.internalWinId())
        return;
    const xcb_atom_t hintsAtom = x11Atom(connection, "_MOTIF_WM_HINTS");
    // A frameless window stays frameless: Qt's own hints would have said so.
    const uint32_t decorations = (window.windowFlags() & Qt::FramelessWindowHint)
                                     ? 0
                                     : DecorationBorder | DecorationTitle | DecorationMenu;
    const std::array<uint32_t, 5> hints{HintFunctions | HintDecorations, FunctionClose, decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.internalWinId()),
                        hintsAtom, hintsAtom, 32, static_cast<uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

void keepTheKeyboardWithTheActiveWindow()
{
    if (x11Connection())
        X11ActiveWatch::install();
}

void watchDestruction(quintptr window, const std::function<void()>& action)
{
    X11DestroyWatch::instance().add(window, action);
}

void unwatchDestruction(quintptr window)
{
    X11DestroyWatch::instance().remove(window);
}

} // namespace native
