#include "runtime/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(QtMessageBox, ShowsTheTextWithOneOkButtonAndNoIconUntilDismissed)
{
    QString testo, titolo;
    // The starting values differ from the expected ones, so the checks fail if the timer's
    // function never reached the box.
    QMessageBox::Icon icona = QMessageBox::Warning;
    qsizetype pulsanti = 0;
    bool modale = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        testo = box->text();
        titolo = box->windowTitle();
        icona = box->icon();
        pulsanti = box->buttons().size();
        modale = box->isModal();
        ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
        // Comes last, because the click dismisses the box and lets show() return.
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBox().show(" File mancante");
    EXPECT_EQ(testo, " File mancante");
    EXPECT_EQ(titolo, "Spartix") << "the program's name as teachers know it";
    EXPECT_EQ(icona, QMessageBox::NoIcon);
    EXPECT_EQ(pulsanti, 1);
    EXPECT_TRUE(modale);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtMessageBox, GivesTheActiveWindowAndItsFocusBackOnceDismissed)
{
    // Frameless like the start window, whose focus window managers are slowest to give back.
    QWidget finestra(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* primo = new QPushButton("primo", &finestra);
    auto* secondo = new QPushButton("secondo", &finestra);
    secondo->move(0, 40);
    finestra.resize(200, 100);
    finestra.show();
    finestra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    secondo->setFocus();
    // Another window active while the box is up, as a window manager may leave it once the box is gone; on
    // Windows the box, which blocks the program's other windows, keeps the activation.
    QWidget altra;
    QTimer::singleShot(0, [&] {
        altra.show();
        altra.activateWindow();
#ifndef _WIN32
        EXPECT_TRUE(QTest::qWaitForWindowActive(&altra));
#endif
        QApplication::activeModalWidget()->close();
    });
    QtMessageBox().show(" File mancante");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
    EXPECT_EQ(QApplication::focusWidget(), secondo);
    EXPECT_NE(QApplication::focusWidget(), primo);
}

} // namespace
