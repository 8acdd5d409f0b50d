#include "Disegno.h"

#include "PulsanteColorato.h"
#include "runtime/qt/PngImages.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

QRect rettangolo(int left, int top, int width, int height)
{
    return {pixel(left), pixel(top), pixel(width), pixel(height)};
}

QFont carattere(const QString& famiglia, double punti, bool grassetto)
{
    QFont font(famiglia);
    font.setPointSizeF(punti);
    font.setWeight(grassetto ? QFont::Bold : QFont::Normal);
    // The sizes are the design's; hinting must not push a line out of its fixed-width label.
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

QFont caratterePassoFisso(const QString& famiglia, double punti)
{
    QFont font = carattere(famiglia, punti);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    if (QFontInfo(font).fixedPitch())
        return font;
    // Qt finds a substitute through the "monospace" alias, which not every font configuration defines.
    const QStringList famiglie = QFontDatabase::families();
    const auto fissa = std::find_if(famiglie.begin(), famiglie.end(), [](const QString& nome) {
        return QFontDatabase::isFixedPitch(nome) && QFontDatabase::isSmoothlyScalable(nome);
    });
    if (fissa != famiglie.end())
        font.setFamilies({famiglia, *fissa});
    return font;
}

void coloraSfondo(QWidget& widget, QColor sfondo)
{
    QPalette tavolozza = widget.palette();
    // Buttons fill with their Button role, everything else with Window.
    tavolozza.setColor(QPalette::Window, sfondo);
    tavolozza.setColor(widget.backgroundRole(), sfondo);
    widget.setPalette(tavolozza);
    widget.setAutoFillBackground(true);
}

QLabel* etichetta(QWidget* contenitore, const QString& nome, const QString& testo, const QRect& posizione,
                  const QFont& font, QColor testoColore, QColor sfondo, Qt::Alignment allineamento)
{
    auto* label = new QLabel(testo, contenitore);
    label->setObjectName(nome);
    label->setGeometry(posizione);
    label->setFont(font);
    label->setAlignment(allineamento);
    label->setTextFormat(Qt::PlainText);
    QPalette tavolozza = label->palette();
    tavolozza.setColor(QPalette::WindowText, testoColore);
    label->setPalette(tavolozza);
    if (sfondo.isValid())
        coloraSfondo(*label, sfondo);
    return label;
}

QPushButton* pulsante(QWidget* contenitore, const QString& nome, const QString& testo, const QRect& posizione,
                      const QFont& font, QColor sfondo)
{
    auto* button = sfondo.isValid() ? new PulsanteColorato(contenitore, testo, sfondo)
                                    : new QPushButton(testo, contenitore);
    button->setObjectName(nome);
    button->setGeometry(posizione);
    button->setFont(font);
    // Enter presses the button that has the focus, as on the system's own forms.
    button->setAutoDefault(true);
    invioAlRilascio(*button, *button);
    return button;
}

namespace {

// Orca 48 hears a key beside the program, not before it as Orca 43 did: a window that a key press opens
// and that the window manager makes active at once (openbox, KWin) is up before Orca handles the key,
// and Orca then takes the window's first focus for told without saying it.
class InvioAlRilascio : public QObject
{
public:
    InvioAlRilascio(QWidget& widget, QPushButton& premuto) : QObject(&widget), m_premuto(premuto) {}

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease)
            return QObject::eventFilter(oggetto, evento);
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if ((tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) || !m_premuto.isEnabled())
            return QObject::eventFilter(oggetto, evento);
        // The key held down repeats: one press all the same.
        if (tasto->isAutoRepeat())
            return true;
        if (evento->type() == QEvent::KeyPress)
            m_premuto.setDown(true);
        else if (m_premuto.isDown()) {
            m_premuto.setDown(false);
            m_premuto.click();
        }
        return true;
    }

private:
    QPushButton& m_premuto;
};

} // namespace

void invioAlRilascio(QWidget& widget, QPushButton& premuto)
{
    widget.installEventFilter(new InvioAlRilascio(widget, premuto));
}

namespace {

// What a widget was at zoom 1, kept on it the first time it is zoomed.
constexpr const char* GeometriaDisegno = "spartixGeometriaDisegno";
constexpr const char* MinimoDisegno = "spartixMinimoDisegno";
constexpr const char* MassimoDisegno = "spartixMassimoDisegno";
constexpr const char* PuntiDisegno = "spartixPuntiDisegno";
constexpr const char* ImmagineDisegno = "spartixImmagineDisegno";
constexpr const char* ZoomDisegno = "spartixZoom";

template <class T> T allaScalaUno(QWidget& widget, const char* nome, const T& attuale)
{
    const QVariant salvato = widget.property(nome);
    if (salvato.isValid())
        return salvato.value<T>();
    widget.setProperty(nome, QVariant::fromValue(attuale));
    return attuale;
}

// Edges rounded, not sizes: neighbours that touch at zoom 1 still touch.
QRect inScala(const QRect& r, double zoom)
{
    const int sinistra = qRound(r.left() * zoom), alto = qRound(r.top() * zoom);
    return {sinistra, alto, qRound((r.left() + r.width()) * zoom) - sinistra,
            qRound((r.top() + r.height()) * zoom) - alto};
}

QSize inScala(const QSize& s, double zoom)
{
    auto lato = [zoom](int l) { return l >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : qRound(l * zoom); };
    return {lato(s.width()), lato(s.height())};
}

void fontInScala(QWidget& widget, double zoom)
{
    // Only where the design set a face, and on the menu bar, which would otherwise keep the system's size.
    if (!widget.testAttribute(Qt::WA_SetFont) && !qobject_cast<QMenuBar*>(&widget))
        return;
    const double punti = allaScalaUno(widget, PuntiDisegno, widget.font().pointSizeF());
    if (punti <= 0)
        return;
    QFont font = widget.font();
    // Down to a whole number of the screen's pixels: a size rounded up would push a caption over its edge.
    const double pixelPerPunto = widget.logicalDpiY() / 72.0 * widget.devicePixelRatioF();
    font.setPointSizeF(zoom == 1 ? punti : std::floor(punti * zoom * pixelPerPunto) / pixelPerPunto);
    widget.setFont(font);
}

// The controls placed by the design: each child, not a window of its own (a list's pop-up), and its children.
void controlliInScala(QWidget& contenitore, double zoom)
{
    for (QObject* figlio : contenitore.children()) {
        auto* controllo = qobject_cast<QWidget*>(figlio);
        if (!controllo || controllo->isWindow())
            continue;
        controllo->setGeometry(
            inScala(allaScalaUno(*controllo, GeometriaDisegno, controllo->geometry()), zoom));
        fontInScala(*controllo, zoom);
        if (auto* immagine = qobject_cast<QLabel*>(controllo); immagine && !immagine->pixmap().isNull()) {
            const QPixmap originale = allaScalaUno(*immagine, ImmagineDisegno, immagine->pixmap());
            const qreal densita = immagine->devicePixelRatioF();
            QPixmap scalata =
                zoom == 1
                    ? originale
                    : originale.scaled(inScala(originale.deviceIndependentSize().toSize(), zoom * densita),
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (zoom != 1)
                scalata.setDevicePixelRatio(densita);
            immagine->setPixmap(scalata);
        }
        controlliInScala(*controllo, zoom);
    }
}

void limitiInScala(QWidget& widget, double zoom)
{
    widget.setMinimumSize(inScala(allaScalaUno(widget, MinimoDisegno, widget.minimumSize()), zoom));
    widget.setMaximumSize(inScala(allaScalaUno(widget, MassimoDisegno, widget.maximumSize()), zoom));
}

} // namespace

void disegnaInScala(QWidget& finestra, double zoom)
{
    auto* mainWindow = qobject_cast<QMainWindow*>(&finestra);
    QWidget* area = mainWindow ? mainWindow->centralWidget() : nullptr;
    if (!mainWindow || !area)
        return;
    finestra.setProperty(ZoomDisegno, zoom);
    limitiInScala(*area, zoom);
    controlliInScala(*area, zoom);
    if (QMenuBar* barra = mainWindow->menuBar())
        fontInScala(*barra, zoom);

    // The window stays fixed at the size of its contents, now zoomed.
    finestra.setMinimumSize(0, 0);
    finestra.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (finestra.layout())
        finestra.layout()->activate();
    finestra.setFixedSize(finestra.sizeHint());
}

double zoomDelDisegno(const QWidget& controllo)
{
    // The window the design was zoomed in, which is no top-level where the forms share one surface.
    for (const QWidget* finestra = &controllo; finestra; finestra = finestra->parentWidget()) {
        const QVariant zoom = finestra->property(ZoomDisegno);
        if (zoom.isValid())
            return zoom.toDouble();
    }
    return 1.0;
}

Telaio telaio(const QString& nome, const QString& titolo, Qt::WindowFlags tipo, QColor sfondo)
{
    Telaio telaio{std::make_unique<QMainWindow>(nullptr, tipo), nullptr, nullptr, nullptr};
    QMainWindow& finestra = *telaio.finestra;
    finestra.setObjectName(nome);
    finestra.setWindowTitle(titolo);
    finestra.setWindowIcon(programIcon());

    // The menu bar keeps the system's colours: only the client area is coloured.
    telaio.menu = new QMenuBar(&finestra);
    telaio.menu->setObjectName("menu");
    telaio.esci = telaio.menu->addAction("Esci");
    telaio.esci->setObjectName("MnuEsci");
    finestra.setMenuBar(telaio.menu);

    telaio.area = new QWidget(&finestra);
    telaio.area->setObjectName("area");
    telaio.area->setFixedSize(pixel(11910), pixel(8340));
    coloraSfondo(*telaio.area, sfondo);
    finestra.setCentralWidget(telaio.area);
    return telaio;
}
