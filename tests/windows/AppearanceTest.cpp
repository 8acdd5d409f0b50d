/*
 * Checks how the backdrop, the start window and the sheet window look, by comparing single pixels
 * of their pictures with the expected colours. Each picture is first brought to logical size, so
 * the same coordinates serve at every screen scale. The windows come from the Finestre fixture;
 * the tests of the sheet window call apriScheda() before they use stampa(), and press a view
 * button before they look for text in the grid. Other tests measure captions and fonts instead of
 * pixels, and the pictures saved on the way are for the eye only: no test reads them back.
 */
#include "Finestre.h"
#include "InchiostroDidascalie.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Campione
{
    // Names the spot in the failure message; it takes no part in the comparison.
    const char* dove;
    QPoint punto; // in the client area, logical pixels
    // Written as 0xRRGGBB with no alpha, which QColor ignores when it is built from a QRgb.
    QRgb colore;
};

// The client area as drawn, at one pixel per logical pixel.
QImage disegno(QWidget* area)
{
    // On a scaled screen grab() returns device pixels: an area 600 wide gives 900 at 150 %.
    // Without the scaling back, every sample point would land on the wrong spot. The default fast
    // transformation picks existing pixels and blends none, so flat colours stay exact.
    QImage immagine = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return immagine.scaled(area->size());
}

void salva(QWidget* finestra, const QString& nome)
{
    // SPARTIX_IMMAGINI_DIR is set by the build and must exist, since save() creates no folder.
    const QString file = QDir(SPARTIX_IMMAGINI_DIR).filePath(nome + ".png");
    EXPECT_TRUE(finestra->grab().save(file)) << file.toStdString();
}

void controllaCampioni(const QImage& immagine, const std::vector<Campione>& campioni)
{
    // A wrong colour does not stop the loop, so one run reports all the samples that are off.
    for (const Campione& campione : campioni) {
        const QColor trovato = immagine.pixelColor(campione.punto);
        const QColor atteso(campione.colore);
        // The distance is that of the worst channel, not a sum. Against 0xC0FFC0, a pixel of
        // 0xC6FFC6 is 6 away and passes, while 0xC7FFC0 is 7 away and fails.
        const int scarto =
            std::max({std::abs(trovato.red() - atteso.red()), std::abs(trovato.green() - atteso.green()),
                      std::abs(trovato.blue() - atteso.blue())});
        EXPECT_LE(scarto, 6) << campione.dove << " at " << campione.punto.x() << "," << campione.punto.y()
                             << ": " << trovato.name().toStdString() << " instead of "
                             << atteso.name().toStdString();
    }
}

using Appearance = Finestre;

// The menu bar is drawn in the system's colours and font, whatever the window's own colour.
void menuDiSistema(QWidget* finestra, QColor coloreFinestra)
{
    auto* barra = finestra->findChild<QMenuBar*>("menu");
    ASSERT_NE(barra, nullptr);
    const QColor sistema = QApplication::palette(barra).color(QPalette::Window);
    // Were the system's colour the same as the window's, a bar that wrongly took the window's
    // colour would go unnoticed. An assertion that fails here leaves only this function; the
    // calling test goes on.
    ASSERT_NE(sistema, coloreFinestra);
#ifdef _WIN32
    // Windows's own style paints the bar in the system's colour for menu bars, its palette's button colour.
    const QColor fondo = QApplication::palette(barra).color(QPalette::Button);
#else
    const QColor fondo = sistema;
#endif
    ASSERT_NE(fondo, coloreFinestra);
    // QApplication's palette and font for the bar are the defaults for its class, so these
    // comparisons fail if the window's own colour or font reaches the bar.
    EXPECT_EQ(barra->palette().color(QPalette::Window), sistema);
    EXPECT_EQ(barra->palette().color(QPalette::Button), QApplication::palette(barra).color(QPalette::Button));
    EXPECT_EQ(barra->palette().color(QPalette::ButtonText),
              QApplication::palette(barra).color(QPalette::ButtonText));
    EXPECT_EQ(barra->font(), QApplication::font(barra));
    const QImage immagine =
        barra->grab().toImage().convertToFormat(QImage::Format_RGB32).scaled(barra->size());
    controllaCampioni(
        immagine, {{"menu bar right of its items", {barra->width() - 10, barra->height() / 2}, fondo.rgb()}});
}

TEST_F(Appearance, BackdropAndStartWindowShowTheDesignsColoursWhereTheyBelong)
{
    salva(sfondo(), "frmSfondo");
    salva(inizio(), "FrmInizio");
    controllaCampioni(disegno(sfondo()),
                      {{"backdrop", {5, 5}, 0xC0FFC0}, {"backdrop", {700, 580}, 0xC0FFC0}});
    // Samples are taken from the child "area", not from the whole window, so the menu bar does not
    // shift the coordinates.
    controllaCampioni(disegno(controllo(inizio(), "area")),
                      {
                          {"window background", {788, 300}, 0xC0FFC0},
                          {"window background", {330, 480}, 0xC0FFC0},
                          {"header band (Shape2)", {300, 85}, 0x80FFFF},
                          {"title background (Label2)", {30, 10}, 0x80FFFF},
                          {"teal edge at the left (Shape1)", {3, 60}, 0x00C0C0},
                          {"teal edge at the bottom (Shape1)", {300, 106}, 0x00C0C0},
                          {"Command1", {352, 179}, 0xFFFF00},
                          {"Command4", {540, 180}, 0xFFFF00},
                          {"Command2", {350, 300}, 0xFFFF00},
                          {"Command3", {700, 300}, 0xFFFF00},
                          {"Command9", {342, 430}, 0xFFE0C0},
                          {"Combo1", {400, 120}, 0xFFFFC0},
                          {"foot band (Label3)", {20, 512}, 0x80FFFF},
                          {"foot band (Label5 over Label3)", {640, 505}, 0x80FFFF},
                      });
    menuDiSistema(inizio(), QColor(0xC0FFC0));
}

TEST_F(Appearance, SheetWindowShowsTheDesignsColoursAndAnEmptyCyanGrid)
{
    apriScheda();
    QWidget* area = controllo(stampa(), "area");
    // Taken before any view button is pressed, while the grid is empty: the cell centres sampled
    // below would otherwise fall on text.
    const QImage vuota = disegno(area);
    salva(stampa(), "FrmStampa");
    controllaCampioni(vuota, {
                                 {"window background", {400, 530}, 0xC0C0FF},
                                 {"window background", {588, 200}, 0xC0C0FF},
                                 {"Frame1", {700, 488}, 0xC0C0FF},
                                 {"Frame2 (Esercizi)", {645, 208}, 0x8080FF},
                                 {"Frame5 (Operazioni)", {745, 208}, 0x8080FF},
                                 {"Frame3 (ALUNNI)", {700, 320}, 0x8080FF},
                                 {"Frame4 (DOCENTI)", {700, 420}, 0x8080FF},
                                 {"Opt5", {778, 109}, 0xC0C0FF},
                                 {"CmdSchedaAlunni", {610, 246}, 0xC0C0FF},
                                 {"CmdSchedaDocenti", {612, 354}, 0xC0C0FF},
                                 {"CmdRicomincia", {604, 446}, 0xFF8080},
                             });
    std::vector<Campione> griglia;
    for (int indice = 1; indice <= 120; ++indice) {
        // geometry() is in the parent's coordinates, which suit this picture as long as the labels
        // sit directly in "area".
        const QRect cella = controllo(stampa(), QString("LblOp(%1)").arg(indice))->geometry();
        griglia.push_back({"grid cell", cella.center(), 0xC0FFFF});
    }
    controllaCampioni(vuota, griglia);

    clicca(stampa(), "CmdSchedaAlunni");
    const QImage piena = disegno(area);
    salva(stampa(), "FrmStampa-alunni");
    controllaCampioni(piena, {{"print button, now visible", {610, 288}, 0xC0C0FF}});
    // The grid's first cell now carries dark text on its cyan ground.
    const QRect prima = controllo(stampa(), "LblOp(1)")->geometry();
    // Counts dark pixels in the cell's top 13 rows. The ground 0xC0FFFF has a qGray of 233, far
    // above the limit of 100, so only the text can count.
    int scuri = 0;
    for (int x = prima.left(); x <= prima.right(); ++x)
        for (int y = prima.top(); y < prima.top() + 13; ++y)
            scuri += qGray(piena.pixel(x, y)) < 100;
    EXPECT_GT(scuri, 20);
    controllaCampioni(piena, {{"cell right of its text", {prima.right() - 2, prima.top() + 2}, 0xC0FFFF}});
    menuDiSistema(stampa(), QColor(0xC0C0FF));
}

using Captions = Finestre;

// Every option's and coloured button's caption whole in its box at the screen's own scale (scripts/windows-test
// runs it again at 125, 150 and 200 %), the print buttons' too once both view buttons have had the focus.
TEST_F(Captions, EveryCaptionIsWholeInItsBoxInBothWindows)
{
    didascalieIntere(inizio());
    apriScheda();
    // Focus alone, without a click, has to reveal each print button, and the first must stay
    // visible when the focus moves on to the second.
    for (const char* vista : {"CmdSchedaDocenti", "CmdSchedaAlunni"})
        controllo(stampa(), vista)->setFocus();
    ASSERT_TRUE(controllo(stampa(), "CmdStampaAlunni")->isVisible());
    ASSERT_TRUE(controllo(stampa(), "CmdStampaDocenti")->isVisible());
    didascalieIntere(stampa());
}

// Windows has the design's faces themselves; elsewhere fontconfig gives their metric-compatible substitutes.
TEST(Fonts, TheDesignsFacesResolveToTheirMetricCompatibleSubstitutes)
{
#ifdef _WIN32
    const std::vector<std::pair<const char*, const char*>> facce{
        {"Arial", "Arial"}, {"Courier New", "Courier New"}, {"Times New Roman", "Times New Roman"}};
#else
    const std::vector<std::pair<const char*, const char*>> facce{{"Arial", "Liberation Sans"},
                                                                 {"Courier New", "Liberation Mono"},
                                                                 {"Times New Roman", "Liberation Serif"}};
#endif
    // QFontInfo tells the family actually in use; QFont::family() would only repeat the name asked
    // for.
    for (const auto& [nome, sostituto] : facce)
        EXPECT_EQ(QFontInfo(carattere(nome, 12)).family(), sostituto) << nome;
}

TEST_F(Appearance, TheGridFontIsFixedPitchAndAnEighteenCharacterLineFitsItsLabel)
{
    apriScheda();
    clicca(stampa(), "CmdSchedaDocenti");
    auto* cella = controllo<QLabel>(stampa(), "LblOp(1)");
    EXPECT_TRUE(QFontInfo(cella->font()).fixedPitch()) << QFontInfo(cella->font()).family().toStdString();
    const QFontMetrics metriche(cella->font());
    // The narrowest and the widest letter advance equally, so the 18 W's below stand for any 18
    // characters.
    EXPECT_EQ(metriche.horizontalAdvance("i"), metriche.horizontalAdvance("W"));
    EXPECT_LE(metriche.horizontalAdvance(QString(18, 'W')), cella->width());
    // Ties the label to its design width, so that the line cannot fit merely because the label has
    // grown.
    EXPECT_EQ(pixel(2145), cella->width());
    // The texts really shown must fit too, each measured with the first cell's font. An empty
    // label measures 0 and passes.
    for (int indice = 1; indice <= 120; ++indice) {
        auto* label = controllo<QLabel>(stampa(), QString("LblOp(%1)").arg(indice));
        EXPECT_LE(metriche.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
    }
}

} // namespace
