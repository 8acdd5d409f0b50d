#pragma once

#include "runtime/qt/QtForm.h"

class Programma;

// The backdrop: light green over the whole screen, behind everything, taking no input and no focus.
class frmSfondo : public QtForm
{
public:
    frmSfondo(FormLifecycle& lifecycle, Programma& programma);

protected:
    std::unique_ptr<QWidget> buildWindow() override;
    void placeWindow(QWidget& finestra) override;
    bool takesActivation() const override { return false; }

    void Load() override;
    void GotFocus() override;

private:
    Programma& m_programma;
};
