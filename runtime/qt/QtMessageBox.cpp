#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

void QtMessageBox::show(const std::string& text)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        QMessageBox box(QMessageBox::NoIcon, "Spartix", QString::fromStdString(text), QMessageBox::Ok,
                        active);
        box.setObjectName("MsgBox");
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    // Not every window manager gives the focus back: openbox leaves it with no window once the box is gone.
    if (active && active->isVisible()) {
        active->activateWindow();
        if (focus && focus->window() == active)
            focus->setFocus(Qt::OtherFocusReason);
    }
}
