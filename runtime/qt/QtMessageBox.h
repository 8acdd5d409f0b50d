#pragma once

#include "runtime/core/IMessageBox.h"

// The real message box: modal over the active window, titled with the program's name, the text, one OK
// button, no icon; in the one surface, a frame of the surface centred over the window in front. Once
// dismissed, the window that was active is active again with the focus where it was.
class QtMessageBox : public IMessageBox
{
public:
    void show(const std::string& text) override;
};
