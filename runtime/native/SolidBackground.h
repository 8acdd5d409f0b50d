#pragma once

#include <QColor>
#include <QWidget>

// A window of one colour. On X11 the window system paints it from its background pixel, so the program
// keeps no window-sized buffer for it (a full-screen backdrop would hold megabytes); elsewhere Qt paints it.
class SolidBackground : public QWidget
{
public:
    SolidBackground(QColor color, Qt::WindowFlags flags);

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QColor m_color;
    bool m_paintedByServer;
};
