#pragma once

#include <QColor>
#include <QWidget>

// A window of one colour. On X11 the window system paints it from its background pixel, so the program
// keeps no window-sized buffer for it (a full-screen backdrop would hold megabytes); elsewhere Qt paints it.
class SfondoTintaUnita : public QWidget
{
public:
    SfondoTintaUnita(QColor colore, Qt::WindowFlags flags);

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    QColor m_colore;
    bool m_dalServer;
};
