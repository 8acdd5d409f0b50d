// The window system's requests on a build without X11: Qt's own window flags are all there is.

#include "Native.h"

namespace native {

bool onX11()
{
    return false;
}

void setServerBackground(QWidget& /*window*/, QColor /*color*/) {}

void skipTaskbar(QWidget& /*window*/) {}

void closeOnly(QWidget& /*window*/) {}

void takeActivation(QWidget& /*window*/) {}

void keepTheKeyboardWithTheActiveWindow() {}

bool pointerButtonHeld()
{
    return false;
}

void watchDestruction(quintptr /*window*/, const std::function<void()>& /*action*/) {}

void unwatchDestruction(quintptr /*window*/) {}

} // namespace native
