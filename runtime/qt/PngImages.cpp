/*
 * Reads pictures strictly as PNG and puts off making one icon of the base style. Asked for the
 * tool bar extension arrow, the style hands back an icon whose engine holds only the style, the
 * icon's id and the direction. The first paint, size or pixmap request makes the real icon, and
 * later requests go to that same one.
 */
#include "PngImages.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPointer>
#include <QStyleOption>

#include <optional>

namespace {

// An icon of the base style's, asked of it only when first used. Whatever files it reads and however it
// sizes its pictures (Qt 6.4 and 6.8 differ in both), the icon is the base style's own.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap icon, Qt::LayoutDirection direction)
        : m_style(style), m_icon(icon), m_direction(direction)
    {
    }

    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    // Answered without making the icon: asking the real one would read its files just for this
    // check.
    bool isNull() override { return false; }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return made().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return made().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return made().availableSizes(mode, state);
    }

private:
    const QIcon& made()
    {
        // Made at most once per engine; a clone taken before that makes its own.
        if (!m_made) {
            QStyleOption option;
            option.direction = m_direction;
            // A style replaced since gives way to the application's.
            m_made = (m_style ? m_style.data() : QApplication::style())->standardIcon(m_icon, &option);
        }
        return *m_made;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_icon;
    Qt::LayoutDirection m_direction;
    std::optional<QIcon> m_made;
};

} // namespace

QPixmap readPng(const QString& file)
{
    QImageReader reader(file, "png");
    // Without this, a file that is not PNG would set Qt trying its other formats; now it gives a
    // null pixmap, as a missing file does.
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
    // Copied now, as the caller's option may be gone when the icon is made.
    const Qt::LayoutDirection direction = option ? option->direction : QApplication::layoutDirection();
    return QIcon(new DeferredIconEngine(baseStyle(), icon, direction));
}
