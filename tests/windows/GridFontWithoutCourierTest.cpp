/*
 * Checks that, without a Courier-like font, the grid still gets a fixed-width face whose columns
 * align and whose lines fit their labels.
 */
#include "Finestre.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace {

using GridFontWithoutCourier = Finestre;

// Runs with FONTCONFIG_FILE naming a configuration whose only faces are DejaVu's: no Courier-like face.
TEST_F(GridFontWithoutCourier, TheSubstituteIsMonospacedAndTheLinesLineUp)
{
    // With the system's fonts loaded the test would prove nothing, so it stops here.
    ASSERT_FALSE(QFontDatabase::families().contains("Liberation Mono"))
        << "the test's fonts are the system's";
    apriScheda();
    clicca(stampa(), "CmdSchedaDocenti");
    auto* cella = controllo<QLabel>(stampa(), "LblOp(1)");
    ASSERT_NE(cella, nullptr);
    const QFontInfo info(cella->font());
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
    const QFontMetrics metriche(cella->font());
    EXPECT_EQ(metriche.horizontalAdvance("1"), metriche.horizontalAdvance(" "));
    EXPECT_EQ(metriche.horizontalAdvance("i"), metriche.horizontalAdvance("W"));
    // In a fixed-width face, 18 wide letters measure as much as any 18 plain characters.
    EXPECT_LE(metriche.horizontalAdvance(QString(18, 'W')), cella->width());
}

} // namespace
