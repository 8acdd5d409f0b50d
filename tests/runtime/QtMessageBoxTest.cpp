/*
 * Shows a real message box and inspects it from a timer callback while the call that opened it is
 * still blocked. The callback copies the box's properties into locals and clicks Ok, and the
 * checks run after show has returned.
 */
#include "runtime/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(QtMessageBox, ShowsTheTextWithOneOkButtonAndNoIconUntilDismissed)
{
    QString testo;
    // These start values differ from the expected ones, so a callback that did not run makes the
    // checks fail.
    QMessageBox::Icon icona = QMessageBox::Warning;
    qsizetype pulsanti = 0;
    bool modale = false;
    // Queued before show, because show returns only after the box is dismissed; its event loop
    // then runs the callback.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        testo = box->text();
        icona = box->icon();
        pulsanti = box->buttons().size();
        modale = box->isModal();
        ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBox().show(" File mancante");
    EXPECT_EQ(testo, " File mancante");
    EXPECT_EQ(icona, QMessageBox::NoIcon);
    EXPECT_EQ(pulsanti, 1);
    EXPECT_TRUE(modale);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
