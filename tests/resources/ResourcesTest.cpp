/*
 * Checks that the program's pictures decode, have their expected square size and are more than a
 * flat colour. A table drives one parameterised test per picture, a second test walks the whole
 * resource folder so that a picture absent from the table is still decoded, and a third holds the
 * small icon to an indexed palette.
 */
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

struct Disegno
{
    const char* nome;
    const char* percorso;
    int lato;
};

// The pictures the windows, the installed icons and the desktop entry use.
const Disegno disegni[] = {
    {"titolo", ":/immagini/titolo.png", 300},
    {"icona", ":/immagini/icona.png", 32},
    {"icona256", SPARTIX_RESOURCES_DIR "/icona-256.png", 256},
};

void PrintTo(const Disegno& d, std::ostream* os)
{
    *os << d.percorso;
}

class ResourceTest : public ::testing::TestWithParam<Disegno>
{
};

TEST_P(ResourceTest, LoadsAtItsSize)
{
    const QImage img(QString::fromUtf8(GetParam().percorso));
    ASSERT_FALSE(img.isNull()) << GetParam().percorso;
    EXPECT_EQ(img.size(), QSize(GetParam().lato, GetParam().lato));

    // Not a blank: a picture of one colour would pass the load but show nothing.
    std::set<QRgb> colori;
    // Every second pixel of every second row is enough to count colours: a 300 pixel square gives
    // 150 x 150 = 22500 samples, the 32 pixel icon 256.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            colori.insert(img.pixel(x, y));
    EXPECT_GE(colori.size(), 4u) << GetParam().percorso;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ResourceTest, ::testing::ValuesIn(disegni),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Resources, EveryImageFileLoads)
{
    int trovati = 0;
    QDirIterator it(":/immagini", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        EXPECT_FALSE(QImage(percorso).isNull()) << percorso.toStdString();
        EXPECT_GT(QFileInfo(percorso).size(), 0) << percorso.toStdString();
        ++trovati;
    }
    // With no file found the loop body would not run and its checks would pass unnoticed, so an
    // empty walk has to fail here.
    EXPECT_GE(trovati, 2);
}

TEST(Resources, TheSmallIconUsesSixteenColours)
{
    const QImage icona(":/immagini/icona.png");
    // Must come first: an image without a colour table has a colorCount of 0, which would pass the
    // limit below.
    ASSERT_EQ(icona.format(), QImage::Format_Indexed8);
    EXPECT_LE(icona.colorCount(), 16);
}

} // namespace
