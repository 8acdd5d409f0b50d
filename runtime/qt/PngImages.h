#pragma once

#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>

// A PNG read as a PNG. Left to guess a file's format, Qt loads and asks every image plugin it has (and
// libjpeg with them) at the first picture, which the start-up would pay for pictures that are all PNG.
QPixmap readPng(const QString& file);

// The program's icon, for the application and each of its windows.
QIcon programIcon();

// The application's style, but for the menu bars' overflow arrow, which every menu bar makes and hardly
// ever shows: it is the base style's own, made only when something first asks it for a picture or a size,
// since the base style reads its files leaving Qt to guess their format.
class PngIconStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
