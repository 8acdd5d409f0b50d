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

// The application's style, but for the menu bars' overflow arrow, which it reads as the PNG it is: every
// menu bar makes one, hidden unless its commands overflow.
class PngIconStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
