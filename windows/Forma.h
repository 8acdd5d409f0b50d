#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with rounded corners and an outline in the window-text colour; takes no input.
class Forma : public QWidget
{
public:
    Forma(QWidget* contenitore, const QString& nome, QColor riempimento, int spessoreBordo);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_riempimento;
    int m_spessoreBordo;
};
