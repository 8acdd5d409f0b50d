/*
 * Builds a window of fixed Italian text in one pass, inside its constructor. sezioni() puts the
 * wording and figures from FattiDelFoglio into four titled texts, and the constructor turns each
 * into a heading label and a body label in one scrolling column. A picture stands to the left of
 * that column and a close button below it. No member keeps a pointer to a child: Qt's parent links
 * own the widgets, and object names are the way to find them later.
 */
#include "FinestraInformazioni.h"

#include "FattiDelFoglio.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

namespace {

struct Sezione
{
    // Becomes the object name of the body label, such as LblPassi; the heading gets none. It
    // points to a string literal, so it outlives the vector.
    const char* nome;
    QString titolo;
    QString testo;
};

// The texts keep the buttons' captions with their own blanks, as the teacher sees them.
std::vector<Sezione> sezioni()
{
    using namespace FattiDelFoglio;
    // The three-argument arg() replaces %1 to %3 in a single pass, so a percent sign inside an
    // inserted text is not taken for a further place marker.
    return {
        {"LblAScopo", "A che cosa serve",
         QString::fromUtf8(
             "Spartix prepara schede di divisioni per la scuola primaria. Ogni scheda ha %1 esatte, "
             "%2, con il dividendo nell'intervallo scelto e %3. In ogni operazione manca un "
             "termine, che gli alunni devono trovare. La scheda si vede e si stampa in due "
             "versioni: quella per gli alunni, con il termine mancante lasciato in bianco, e "
             "quella per i docenti, con la soluzione tra parentesi.")
             .arg(QString::fromUtf8(Divisioni), QString::fromUtf8(Esercizi), QString::fromUtf8(Fattori))},
        {"LblPassi", "Come preparare e stampare una scheda",
         QString::fromUtf8(
             "1. Nella finestra iniziale scegli dall'elenco il tipo di esercizio.\n"
             "2. Premi uno dei %1 pulsanti \"NUMERO ...\": si apre la finestra della scheda.\n"
             "3. Scegli %2.\n"
             "4. Premi \"VISUALIZZA SCHEDA ALUNNI\" o \"VISUALIZZA SCHEDA DOCENTI\" per vedere la scheda.\n"
             "5. Premi \"STAMPA SCHEDA\", sotto la scheda che hai visto, per stamparla sulla stampante "
             "predefinita.\n"
             "6. \"Cancella scheda\" prepara una scheda nuova; \"ESCI\" riporta alla finestra iniziale.")
             .arg(QString::fromUtf8(NumeroIntervalli), QString::fromUtf8(Scelte))},
        {"LblTipi", "I tre tipi di esercizio",
         QString::fromUtf8(
             "• \"Calcolo del quoto\": manca sempre il quoto (12 : 4 = ?).\n"
             "• \"Calcolo del dividendo o divisore\": manca il dividendo o il divisore (? : 3 = 5, 18 : ? = "
             "6).\n"
             "• \"Calcolo del dividendo , divisore, quoto secondo causalità\": in ogni operazione manca, "
             "a caso, uno dei tre termini.")},
        {"LblIntervalli", QString("I %1 intervalli del dividendo").arg(QString::fromUtf8(NumeroIntervalli)),
         QString::fromUtf8(Intervalli)},
    };
}

} // namespace

FinestraInformazioni::FinestraInformazioni(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmInformazioni");
    setWindowTitle("Informazioni su Spartix");
    setWindowIcon(QIcon(":/immagini/icona.png"));
    // The selectors match the object names of this window and of the scrolled widget, so a name
    // changed there must change here too. Matching by name keeps the rule off the labels and the
    // button.
    setStyleSheet("#FrmInformazioni, #Contenuto { background: #FFFFFF; }");

    // Created without a parent, like the other widgets here; installing the layouts and the scroll
    // area gives each its owner.
    auto* immagine = new QLabel;
    immagine->setObjectName("ImgTitolo");
    immagine->setPixmap(QPixmap(":/immagini/titolo.png"));
    immagine->setAlignment(Qt::AlignTop);

    auto* nome = new QLabel("SPARTIX . 1");
    nome->setObjectName("LblNome");
    nome->setFont(QFont("Arial", 20, QFont::Bold));
    nome->setStyleSheet("color: #C00000;");
    auto* versione = new QLabel(QStringLiteral("Versione %1").arg(SPARTIX_VERSIONE));
    versione->setObjectName("LblVersione");

    auto* contenuto = new QWidget;
    contenuto->setObjectName("Contenuto");
    auto* testi = new QVBoxLayout(contenuto);
    testi->addWidget(nome);
    testi->addWidget(versione);
    for (const Sezione& s : sezioni()) {
        auto* titolo = new QLabel(s.titolo);
        titolo->setFont(QFont("Arial", 11, QFont::Bold));
        titolo->setStyleSheet("color: #1E50D2;");
        auto* testo = new QLabel(s.testo);
        testo->setObjectName(s.nome);
        // Fixed as plain text so that Qt does not guess the format: rich text would fold the line
        // breaks between the numbered steps.
        testo->setTextFormat(Qt::PlainText);
        testo->setWordWrap(true);
        testo->setFont(QFont("Arial", 10));
        testi->addSpacing(8);
        testi->addWidget(titolo);
        testi->addWidget(testo);
    }
    testi->addStretch();

    auto* scorrimento = new QScrollArea;
    scorrimento->setWidget(contenuto);
    // The content follows the viewport's width, so the labels wrap again on a resize and no
    // horizontal bar is needed.
    scorrimento->setWidgetResizable(true);
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* chiudi = new QPushButton("Chiudi");
    chiudi->setObjectName("CmdChiudi");
    chiudi->setDefault(true);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);

    auto* riga = new QHBoxLayout;
    riga->addWidget(immagine);
    riga->addWidget(scorrimento, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(chiudi);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(riga, 1);
    tutto->addLayout(pulsanti);

    resize(900, 620);
    chiudi->setFocus();
}
