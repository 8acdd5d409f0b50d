/*
 * Compares images obtained through readPng and PngIconStyle with those Qt gives for the same
 * resource or standard icon. Both sides are converted to one pixel format first, because QImage's
 * equality also looks at the format and not only at the colours.
 */
#include "runtime/qt/PngImages.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The format of a pixmap's image can vary with the platform and with transparency, so it is fixed
// here before two icons are compared.
QImage comeImmagine(const QIcon& icona, QSize lato)
{
    return icona.pixmap(lato).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(PngImages, APngReadDirectlyIsTheImageQtWouldGuessAndAnythingElseIsNull)
{
    const QString freccia = ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png";
    // A pixmap keeps its pixels premultiplied.
    const QImage attesa = QImage(freccia).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Without this a missing resource could go unnoticed, since two null images compare equal.
    ASSERT_FALSE(attesa.isNull());
    EXPECT_EQ(readPng(freccia).toImage().convertToFormat(attesa.format()), attesa);
    EXPECT_TRUE(readPng(":/non/esiste.png").isNull());
}

// The overflow arrow the style reads itself must be the one its base would draw, in both directions.
TEST(PngImages, TheStylesOverflowArrowIsItsBaseStylesAtEverySize)
{
    // Two instances of the same style: one stays here as the reference, the other is handed to the
    // style under test.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    PngIconStyle stile(QStyleFactory::create(QApplication::style()->name()));
    for (Qt::LayoutDirection verso : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption opzione;
        opzione.direction = verso;
        const QIcon attesa = base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &opzione);
        const QIcon trovata = stile.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &opzione);
        // With no sizes the loop below would compare nothing and still pass.
        ASSERT_FALSE(attesa.availableSizes().isEmpty());
        EXPECT_EQ(trovata.availableSizes(), attesa.availableSizes()) << verso;
        for (QSize lato : attesa.availableSizes())
            EXPECT_EQ(comeImmagine(trovata, lato), comeImmagine(attesa, lato))
                << verso << " " << lato.width();
    }
    // Every other icon is the base style's own.
    EXPECT_EQ(comeImmagine(stile.standardIcon(QStyle::SP_TitleBarCloseButton), {16, 16}),
              comeImmagine(base->standardIcon(QStyle::SP_TitleBarCloseButton), {16, 16}));
}

} // namespace
