/*
 * Loads pictures through Qt's PNG reader alone, for the program icon and for the tool bar
 * extension arrow that the style otherwise takes from its base.
 */
#include "ImmaginiPng.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStyleOption>

QPixmap immaginePng(const QString& file)
{
    QImageReader lettore(file, "png");
    // Without this, Qt could try other formats when the PNG reader does not accept the file.
    lettore.setAutoDetectImageFormat(false);
    // A failed read gives a null pixmap, which standardIcon() tests for.
    return QPixmap::fromImage(lettore.read());
}

QIcon iconaProgramma()
{
    return QIcon(immaginePng(":/immagini/icona.png"));
}

QIcon StileConIconePng::standardIcon(StandardPixmap icona, const QStyleOption* opzione,
                                     const QWidget* widget) const
{
    if (icona != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icona, opzione, widget);
    // With no option to consult, the application's own layout direction decides.
    const bool daDestra = opzione ? opzione->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    // The same three sizes the common style adds from its own resources.
    const QString radice =
        daDestra ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-rtl-")
                 : QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-");
    QIcon risultato;
    for (const char* lato : {"8", "16", "32"}) {
        const QPixmap immagine = immaginePng(radice + QLatin1String(lato) + QLatin1String(".png"));
        // One missing size drops the whole set in favour of the base style's icon.
        if (immagine.isNull())
            return QProxyStyle::standardIcon(icona, opzione, widget);
        risultato.addPixmap(immagine);
    }
    return risultato;
}
