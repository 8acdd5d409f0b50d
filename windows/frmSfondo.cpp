#include "frmSfondo.h"

#include "Disegno.h"
#include "Programma.h"
#include "runtime/native/OffTaskbar.h"
#include "runtime/native/SolidBackground.h"
#include "runtime/qt/PngImages.h"

#include <QGuiApplication>
#include <QScreen>

frmSfondo::frmSfondo(FormLifecycle& lifecycle, Programma& programma)
    : QtForm(lifecycle), m_programma(programma)
{
}

std::unique_ptr<QWidget> frmSfondo::buildWindow()
{
    // A normal window, not a tool window: xfwm4 keeps a program's tool windows above its normal ones.
    auto finestra = std::make_unique<SolidBackground>(QColor(0xC0FFC0), Qt::Window | Qt::FramelessWindowHint |
                                                                            Qt::WindowStaysOnBottomHint |
                                                                            Qt::WindowDoesNotAcceptFocus);
    finestra->setObjectName("frmSfondo");
    keepOffTaskbar(*finestra);
    finestra->setWindowTitle("Form1");
    // Never seen, but a screen reader lists it: the program's name, not the design's caption.
    finestra->setAccessibleName("Spartix");
    finestra->setWindowIcon(programIcon());
    finestra->setAttribute(Qt::WA_ShowWithoutActivating);
    finestra->setFocusPolicy(Qt::NoFocus);
    finestra->resize(pixel(10695), pixel(9510));
    return finestra;
}

void frmSfondo::placeWindow(QWidget& finestra)
{
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        finestra.setGeometry(schermo->geometry());
    finestra.setWindowState(Qt::WindowMaximized);
}

void frmSfondo::Load()
{
    show();
    setEnabled(false);
    m_programma.finestraInizio().show();
}

void frmSfondo::GotFocus()
{
    m_programma.finestraInizio().show();
}
