#include "Finestre.h"
#include "InchiostroDidascalie.h"

#include "windows/Disegno.h"
#include "windows/PulsanteColorato.h"
#include "windows/PulsanteOpzione.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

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

// A text at its control's font fits the box it is drawn in: as wide as it advances, as high as its ink.
void entro(const QWidget& controllo, const QString& testo, const QRect& scatola, const QString& dove)
{
    const QFontMetrics metriche(controllo.font(), &controllo);
    EXPECT_LE(metriche.horizontalAdvance(testo), scatola.width())
        << dove.toStdString() << ": " << testo.toStdString();
    EXPECT_LE(metriche.tightBoundingRect(testo).height(), scatola.height())
        << dove.toStdString() << ": " << testo.toStdString();
}

// Every text the window shows whole in its box at the fonts its zoom gave it: labels and grid cells, plain
// buttons' captions (the coloured ones' and the options' are read as ink by didascalieIntere), the group
// boxes' titles, and each entry of a list, in its box and in its open list as wide as the box.
void testiInteri(QWidget* finestra)
{
    ASSERT_NE(finestra, nullptr);
    int testi = 0;
    for (const auto* etichetta : finestra->findChildren<QLabel*>())
        if (etichetta->isVisible() && !etichetta->text().isEmpty()) {
            entro(*etichetta, etichetta->text(), etichetta->contentsRect(), etichetta->objectName());
            ++testi;
        }
    for (auto* pulsante : finestra->findChildren<QPushButton*>()) {
        if (!pulsante->isVisible() || qobject_cast<PulsanteColorato*>(pulsante))
            continue;
        QStyleOptionButton opzione;
        opzione.initFrom(pulsante);
        opzione.text = pulsante->text();
        entro(*pulsante, pulsante->text(),
              pulsante->style()->subElementRect(QStyle::SE_PushButtonContents, &opzione, pulsante),
              pulsante->objectName());
        ++testi;
    }
    for (const auto* cornice : finestra->findChildren<QGroupBox*>()) {
        if (!cornice->isVisible() || cornice->title().isEmpty())
            continue;
        QStyleOptionGroupBox opzione;
        opzione.initFrom(cornice);
        opzione.text = cornice->title();
        opzione.textAlignment = cornice->alignment();
        opzione.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect titolo = cornice->style()->subControlRect(QStyle::CC_GroupBox, &opzione,
                                                              QStyle::SC_GroupBoxLabel, cornice);
        EXPECT_TRUE(cornice->rect().contains(titolo)) << cornice->objectName().toStdString();
        ++testi;
    }
    for (auto* lista : finestra->findChildren<QComboBox*>()) {
        QStyleOptionComboBox opzione;
        opzione.initFrom(lista);
        const QRect campo = lista->style()->subControlRect(QStyle::CC_ComboBox, &opzione,
                                                           QStyle::SC_ComboBoxEditField, lista);
        const QRect aperta(0, 0, lista->width(), lista->view()->sizeHintForRow(0));
        for (int voce = 0; voce < lista->count(); ++voce) {
            entro(*lista, lista->itemText(voce), campo, lista->objectName());
            entro(*lista->view(), lista->itemText(voce), aperta, lista->objectName() + " aperta");
            ++testi;
        }
    }
    EXPECT_GT(testi, 0);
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
    testiInteri(inizio());
    if (zoom == 1) {
        // The frameless window may just fit (1024 x 576): then it keeps the design to the pixel.
        EXPECT_LE(inizio()->height(), disponibile.height());
        EXPECT_EQ(esci->geometry(), rettangolo(5025, 6375, 5610, 495));
        return;
    }
    EXPECT_LT(zoom, 1);
    alloZoom(esci, rettangolo(5025, 6375, 5610, 495), zoom);
    alloZoom(controllo(inizio(), "Combo1"), rettangolo(135, 1740, 11550, 615), zoom);
    EXPECT_EQ(controllo(inizio(), "area")->size(), QSize(qRound(794 * zoom), qRound(556 * zoom)));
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
    } else {
        alloZoom(controllo(stampa(), "LblOp(120)"), rettangolo(6630, 7275, 2145, 225), zoom);
    }
    testiInteri(stampa());

    // The grid still holds the teachers' lines, the longest it shows.
    clicca(stampa(), "CmdSchedaDocenti");
    testiInteri(stampa());

    // Every caption whole, the print buttons too, once shown; no option has the focus, whose frame is dark.
    controllo(stampa(), "CmdSchedaAlunni")->setFocus();
    didascalieIntere(stampa());

    clicca(stampa(), "Command1");
    EXPECT_FALSE(programma().finestraStampa().isLoaded());
    EXPECT_TRUE(QTest::qWaitForWindowActive(inizio()));
}

} // namespace
