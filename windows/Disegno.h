#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QMainWindow;
class QMenuBar;
class QPushButton;
class QWidget;

// The designs are in twips: 15 twips to one logical pixel.
constexpr int pixel(int twips)
{
    return (twips + 7) / 15;
}

// Left, top, width and height in twips.
QRect rettangolo(int left, int top, int width, int height);

// A face by its design name, size in points, bold (700) or regular (400).
QFont carattere(const QString& famiglia, double punti, bool grassetto = false);

// The same for a face whose characters must all be equally wide: where the face is missing, the substitute
// is a monospaced one whatever the system's font aliases offer.
QFont caratterePassoFisso(const QString& famiglia, double punti);

// An opaque background of its own colour.
void coloraSfondo(QWidget& widget, QColor sfondo);

// A label of fixed size, no border, text top-left unless told; a background only when given one.
QLabel* etichetta(QWidget* contenitore, const QString& nome, const QString& testo, const QRect& posizione,
                  const QFont& font, QColor testoColore, QColor sfondo = QColor(),
                  Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignTop);

// A push button; with a colour it is drawn in that colour (the graphical style), otherwise as the system
// draws it. Enter presses it, at the key's release.
QPushButton* pulsante(QWidget* contenitore, const QString& nome, const QString& testo, const QRect& posizione,
                      const QFont& font, QColor sfondo = QColor());

// Enter on the widget (Enter that reaches it, or that it has with the focus) presses the button when the key
// is released, as Space does, and not when it goes down.
void invioAlRilascio(QWidget& widget, QPushButton& premuto);

// The frame of each window: the main window with its name, title and the program's icon, the menu bar with
// "Esci" in the system's colours, and the client area of 11910 x 8340 twips in the window's colour.
// Draws a window built by telaio() at a zoom of its design: every control's place and size, every font and
// the pictures, from what they were at zoom 1 (1 brings the design back). The menu bar's system font is
// zoomed alike; the window, fixed in size, takes that of its zoomed contents.
void disegnaInScala(QWidget& finestra, double zoom);
// The zoom the control's window is drawn at.
double zoomDelDisegno(const QWidget& controllo);

struct Telaio
{
    std::unique_ptr<QMainWindow> finestra;
    QMenuBar* menu;
    QAction* esci;
    QWidget* area;
};
Telaio telaio(const QString& nome, const QString& titolo, Qt::WindowFlags tipo, QColor sfondo);
