#include "QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageBox::show(const std::string& testo)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(testo), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("MsgBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
