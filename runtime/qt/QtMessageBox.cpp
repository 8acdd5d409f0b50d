#include "QtMessageBox.h"

#include "OneSurface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

void QtMessageBox::show(const std::string& text)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        OneSurface* host = OneSurface::forThisProgram();
        const bool inTheSurface = host && host->surface();
        QMessageBox box(QMessageBox::NoIcon, "Spartix", QString::fromStdString(text), QMessageBox::Ok,
                        inTheSurface ? nullptr : active.data());
        box.setObjectName("MsgBox");
        if (inTheSurface) {
            // Drawn inside the surface as the windows are: a dialog of its own would be placed by the
            // compositor, and titled by Qt.
            host->runModal(box);
        } else {
            box.setWindowModality(Qt::ApplicationModal);
            box.exec();
        }
    }
    // Not every window manager gives the focus back: openbox leaves it with no window once the box is gone.
    if (active && active->isVisible()) {
        active->activateWindow();
        if (focus && focus->window() == active)
            focus->setFocus(Qt::OtherFocusReason);
    }
}
