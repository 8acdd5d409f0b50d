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
    // Window managers hand the focus back to whatever they like, a frameless window being the last choice.
    if (attiva && attiva->isVisible()) {
        attiva->activateWindow();
        if (fuoco && fuoco->window() == attiva)
            fuoco->setFocus(Qt::OtherFocusReason);
    }
}
