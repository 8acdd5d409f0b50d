/*
 * Reads PNG pictures with the format fixed beforehand, for the window icon and the toolbar
 * extension arrow. A picture that cannot be read comes back as a null pixmap.
 */
#include "PngImages.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStyleOption>

QPixmap readPng(const QString& file)
{
    QImageReader reader(file, "png");
    // While detection is on, the format given above is only the first one tried; off, a file that
    // is not PNG fails to read.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon programIcon()
{
    return QIcon(readPng(":/immagini/icona.png"));
}

QIcon PngIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    // The same three sizes the common style adds from its own resources.
    const QString stem = rightToLeft
                             ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-rtl-")
                             : QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-");
    QIcon result;
    for (const char* side : {"8", "16", "32"}) {
        const QPixmap image = readPng(stem + QLatin1String(side) + QLatin1String(".png"));
        // One unreadable size discards those already added: the icon has all three or is the base
        // style's.
        if (image.isNull())
            return QProxyStyle::standardIcon(icon, option, widget);
        result.addPixmap(image);
    }
    return result;
}
