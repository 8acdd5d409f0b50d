#pragma once

#include <QWidget>

// The information window: what the program is for, how to make a worksheet, and the version.
class FinestraInformazioni : public QWidget
{
    Q_OBJECT

public:
    explicit FinestraInformazioni(QWidget* parent = nullptr);
};
