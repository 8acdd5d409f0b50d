#pragma once

#include <string>

// A modal message with a single OK button.
class IMessageBox
{
public:
    virtual ~IMessageBox() = default;

    // Show the text and return once the user has dismissed it.
    virtual void show(const std::string& text) = 0;
};
