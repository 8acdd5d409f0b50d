// A Qt plugin the packaging tests load into an installed program (QT_QPA_GENERIC_PLUGINS=sonda): it works
// the program as a teacher would, through its own windows, and writes what it saw to
// $SPARTIX_SONDA_ESITI/<program>.txt.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

void annota(const QString& riga)
{
    QFile file(QDir(qEnvironmentVariable("SPARTIX_SONDA_ESITI"))
                   .filePath(QCoreApplication::applicationName() + ".txt"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((QString(riga).replace('\n', "\\n") + '\n').toUtf8());
}

QWidget* finestraVisibile(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nome)
            return w;
    return nullptr;
}

// The start window's "?": a command of a visible window's menu bar.
QAction* comandoInfo(QMenuBar** barra)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        for (QMenuBar* b : w->findChildren<QMenuBar*>()) {
            for (QAction* a : b->actions()) {
                if (a->objectName() == "mnuInfo" || a->text() == "?") {
                    *barra = b;
                    return a;
                }
            }
        }
    }
    return nullptr;
}

void annotaTesti(QWidget* w)
{
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            annota("testo " + l->objectName() + ": " + l->text());
}

class Sonda : public QObject
{
public:
    Sonda()
    {
        annota("percorso: " + QCoreApplication::applicationFilePath());
        // The class part of WM_CLASS that Qt gives the windows on X11.
        annota("classe: " + QCoreApplication::applicationName());
        connect(qApp, &QCoreApplication::aboutToQuit, [] { annota("fine"); });
        connect(&m_orologio, &QTimer::timeout, this, &Sonda::passo);
        m_orologio.start(100);
    }

private:
    // Runs on the program's own event loop, also inside a modal box's loop.
    void passo()
    {
        ++m_passi;
        if (m_passi > 200) {
            annota("scaduto");
            QCoreApplication::exit(3);
            return;
        }
        if (QWidget* modale = QApplication::activeModalWidget()) {
            const auto* testo = modale->findChild<QLabel*>("qt_msgbox_label");
            annota("messaggio: " + (testo ? testo->text() : modale->windowTitle()));
            for (QAbstractButton* b : modale->findChildren<QAbstractButton*>())
                annota("pulsante: " + b->text());
            modale->close();
            return;
        }
        if (QWidget* info = finestraVisibile("FrmInformazioni")) {
            if (m_fatto)
                return;
            m_fatto = true;
            annota("titolo: " + info->windowTitle());
            annota(info->windowIcon().isNull() ? "icona: no" : "icona: si");
            annotaTesti(info);
            QTimer::singleShot(0, info, [info] {
                QTest::mouseClick(info->findChild<QPushButton*>("CmdChiudi"), Qt::LeftButton);
            });
            return;
        }
        QMenuBar* barra = nullptr;
        QAction* info = comandoInfo(&barra);
        if (!info)
            return;
        if (m_cliccatoAlPasso == 0) {
            if (QApplication::activeWindow() != barra->window())
                return;
            m_cliccatoAlPasso = m_passi;
            annota("finestra: " + barra->window()->objectName());
            annota("menu: " + info->text());
            // Clicked from outside this timer's slot: a modal box's loop would never call the slot again.
            QTimer::singleShot(0, barra, [barra, info] {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(info).center());
            });
        } else if (m_passi == m_cliccatoAlPasso + 15) {
            annota(barra->window()->isVisible() ? "finestra visibile" : "finestra nascosta");
            barra->window()->close();
        }
    }

    QTimer m_orologio;
    int m_passi = 0;
    int m_cliccatoAlPasso = 0;
    bool m_fatto = false;
};

} // namespace

class SondaPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "sonda.json")

public:
    QObject* create(const QString&, const QString&) override { return new Sonda; }
};

#include "Sonda.moc"
