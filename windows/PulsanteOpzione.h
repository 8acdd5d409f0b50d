#pragma once

#include <QRadioButton>

// An option button that wraps its caption within its fixed size and answers to a click anywhere on it.
class PulsanteOpzione : public QRadioButton
{
    Q_OBJECT

public:
    PulsanteOpzione(QWidget* contenitore, const QString& nome, const QString& testo);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& posizione) const override;
};
