#pragma once

#include <QPageLayout>
#include <QString>

// Where a printed page goes: the paper it is to be drawn on, then the hand-over of the finished page.
// Every operation throws PrinterError on failure.
class IConsegna
{
public:
    virtual ~IConsegna() = default;

    // The paper and printable area of the next page; fails when the destination cannot take a page now.
    virtual QPageLayout carta() = 0;
    // Hands over the PDF of one page drawn on the paper that carta() gave last; fails when it is not taken.
    virtual void consegna(const QString& filePdf) = 0;
};
