#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

void QtMessageBox::show(const std::string& testo)
{
    const QPointer<QWidget> attiva = QApplication::activeWindow();
    const QPointer<QWidget> fuoco = QApplication::focusWidget();
    {
        QMessageBox box(QMessageBox::NoIcon, "Spartix", QString::fromStdString(testo), QMessageBox::Ok,
                        attiva);
        box.setObjectName("MsgBox");
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    // Not every window manager gives the focus back: openbox leaves it with no window once the box is gone.
    if (attiva && attiva->isVisible()) {
        attiva->activateWindow();
        if (fuoco && fuoco->window() == attiva)
            fuoco->setFocus(Qt::OtherFocusReason);
    }
}
