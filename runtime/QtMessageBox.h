#pragma once

#include "IMessageBox.h"

// The real message box: modal over the active window, the text, one OK button, no icon.
class QtMessageBox : public IMessageBox
{
public:
    void show(const std::string& testo) override;
};
