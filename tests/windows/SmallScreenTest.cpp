#include "Finestre.h"
#include "InchiostroDidascalie.h"

#include "windows/Disegno.h"
#include "windows/PulsanteOpzione.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

// Runs on a screen set by the test's platform options (offscreen), at the scale QT_SCALE_FACTOR gives: most
// cannot hold the design, one just can.
using SmallScreen = Finestre;

QRect suSchermo(QWidget* controllo)
{
    return {controllo->mapToGlobal(QPoint(0, 0)), controllo->size()};
}

// The design's rectangle, in twips, at the window's zoom: within a pixel of where the control stands.
void alloZoom(QWidget* controllo, const QRect& disegno, double zoom)
{
    ASSERT_NE(controllo, nullptr);
    const QRect atteso(qRound(disegno.x() * zoom), qRound(disegno.y() * zoom), qRound(disegno.width() * zoom),
                       qRound(disegno.height() * zoom));
    const QRect trovato = controllo->geometry();
    for (const auto& [a, t] :
         {std::pair{atteso.left(), trovato.left()}, std::pair{atteso.top(), trovato.top()},
          std::pair{atteso.right(), trovato.right()}, std::pair{atteso.bottom(), trovato.bottom()}})
        EXPECT_LE(std::abs(a - t), 1) << controllo->objectName().toStdString();
}

// The design's size in points at the zoom, brought down by less than one of the screen's pixels.
void alPuntoZoomato(QWidget* controllo, double punti, double zoom)
{
    ASSERT_NE(controllo, nullptr);
    const double pixel = 72.0 / controllo->logicalDpiY() / controllo->devicePixelRatioF();
    EXPECT_LE(controllo->font().pointSizeF(), punti * zoom + 1e-9) << controllo->objectName().toStdString();
    EXPECT_GT(controllo->font().pointSizeF(), punti * zoom - pixel) << controllo->objectName().toStdString();
}

TEST_F(SmallScreen, TheStartWindowIsWholeOnTheScreenZoomedTwipsFontsAndPictureWhereItDoesNotFit)
{
    const QRect disponibile = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return disponibile.contains(inizio()->frameGeometry()); }, 2000));
    const double zoom = programma().finestraInizio().zoom();
    auto* esci = controllo<QPushButton>(inizio(), "Command9");
    ASSERT_NE(esci, nullptr);
    EXPECT_TRUE(disponibile.contains(suSchermo(esci)));
    didascalieIntere(inizio());
    if (zoom == 1) {
        // The frameless window may just fit (1024 x 576): then it keeps the design to the pixel.
        EXPECT_LE(inizio()->height(), disponibile.height());
        EXPECT_EQ(esci->geometry(), rettangolo(5025, 6375, 5610, 495));
        EXPECT_EQ(esci->font().pointSizeF(), 8.25);
        return;
    }
    EXPECT_LT(zoom, 1);
    alloZoom(esci, rettangolo(5025, 6375, 5610, 495), zoom);
    alloZoom(controllo(inizio(), "Combo1"), rettangolo(135, 1740, 11550, 615), zoom);
    EXPECT_EQ(controllo(inizio(), "area")->size(), QSize(qRound(794 * zoom), qRound(556 * zoom)));
    alPuntoZoomato(esci, 8.25, zoom);
    alPuntoZoomato(controllo(inizio(), "Label2"), 36, zoom);
    auto* lista = controllo<QComboBox>(inizio(), "Combo1");
    ASSERT_NE(lista, nullptr);
    alPuntoZoomato(lista->view(), 21.75, zoom);
    auto* immagine = controllo<QLabel>(inizio(), "Image1");
    ASSERT_NE(immagine, nullptr);
    EXPECT_LE(std::abs(immagine->pixmap().deviceIndependentSize().width() - 300 * zoom), 1.0);
}

TEST_F(SmallScreen, TheRangeButtonOpensTheSheetWindowWholeOnScreenZoomedWhereItDoesNotFitAndItsEsciCloses)
{
    const QRect disponibile = QGuiApplication::primaryScreen()->availableGeometry();
    apriScheda("Command2");
    // Once framed, the window is zoomed again to take its frame in.
    QTest::qWait(300);
    EXPECT_TRUE(disponibile.contains(stampa()->frameGeometry()));
    const double zoom = programma().finestraStampa().zoom();
    // The option buttons' circles follow the window's zoom with their captions, whichever window holds it.
    for (const auto* opzione : stampa()->findChildren<PulsanteOpzione*>())
        EXPECT_EQ(zoomDelDisegno(*opzione), zoom) << opzione->objectName().toStdString();
    for (const char* nome : {"Command1", "CmdRicomincia", "LblOp(120)", "LblOp(4)", "CmdSchedaDocenti"})
        EXPECT_TRUE(disponibile.contains(suSchermo(controllo(stampa(), nome)))) << nome;
    if (zoom == 1) {
        // A screen that holds the design (1024 x 768 and larger at scale 1): every place is the design's.
        EXPECT_EQ(controllo(stampa(), "LblOp(120)")->geometry(), rettangolo(6630, 7275, 2145, 225));
        EXPECT_EQ(controllo(stampa(), "Command1")->geometry(), rettangolo(8940, 7590, 2925, 525));
        EXPECT_EQ(controllo(stampa(), "LblOp(1)")->font().pointSizeF(), 8.25);
    } else {
        alloZoom(controllo(stampa(), "LblOp(120)"), rettangolo(6630, 7275, 2145, 225), zoom);
        alPuntoZoomato(controllo(stampa(), "LblOp(1)"), 8.25, zoom);
    }

    // The grid still holds the teachers' lines.
    clicca(stampa(), "CmdSchedaDocenti");
    auto* cella = controllo<QLabel>(stampa(), "LblOp(1)");
    ASSERT_NE(cella, nullptr);
    EXPECT_LE(QFontMetrics(cella->font()).horizontalAdvance(cella->text()), cella->width());

    // Every caption whole, the print buttons too, once shown; no option has the focus, whose frame is dark.
    controllo(stampa(), "CmdSchedaAlunni")->setFocus();
    didascalieIntere(stampa());

    clicca(stampa(), "Command1");
    EXPECT_FALSE(programma().finestraStampa().isLoaded());
    EXPECT_TRUE(QTest::qWaitForWindowActive(inizio()));
}

} // namespace
