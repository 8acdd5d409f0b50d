#include "Installazione.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class PackageTest : public ::testing::Test
{
protected:
    // gtest makes a new fixture for each test, so the package is built again into an empty folder,
    // which is why exactly one .deb can be expected. A failed ASSERT here keeps the test's body
    // from running, so bodies may take m_deb as set.
    void SetUp() override
    {
        ASSERT_TRUE(m_cartella.isValid());
        const Esito esito =
            esegui(SPARTIX_CPACK, {"-G", "DEB", "--config", SPARTIX_BUILD_DIR "/CPackConfig.cmake", "-B",
                                   m_cartella.path()});
        ASSERT_EQ(esito.codice, 0) << esito.uscita.toStdString();
        const QStringList pacchetti = QDir(m_cartella.path()).entryList({"*.deb"}, QDir::Files);
        ASSERT_EQ(pacchetti.size(), 1) << esito.uscita.toStdString();
        m_deb = m_cartella.filePath(pacchetti.front());
    }

    // Asked for a single field, dpkg-deb prints the value without the field's name, so trimming
    // the line end leaves the bare value.
    QString campo(const QString& nome) const
    {
        return esegui("dpkg-deb", {"-f", m_deb, nome}).uscita.trimmed();
    }

    // The package's files, unpacked once per test.
    QString estratto()
    {
        if (!m_estratto) {
            m_estratto = std::make_unique<QTemporaryDir>();
            // The result is checked with EXPECT because gtest's ASSERT macros need a function that
            // returns void.
            const Esito esito = esegui("dpkg-deb", {"-x", m_deb, m_estratto->path()});
            EXPECT_EQ(esito.codice, 0) << esito.uscita.toStdString();
        }
        return m_estratto->path();
    }

    // Keeps the first word of each entry, which drops version bounds: "libc6 (>= 2.34),
    // fonts-liberation" gives libc6 and fonts-liberation. Of alternatives written "a | b" the
    // first alone is kept. Each entry is trimmed before it is cut, or the blank after a comma
    // would make its first word empty.
    QSet<QString> dipendenze() const
    {
        QSet<QString> nomi;
        for (const QString& voce : campo("Depends").split(',', Qt::SkipEmptyParts))
            nomi.insert(voce.trimmed().section(' ', 0, 0));
        return nomi;
    }

    QTemporaryDir m_cartella;
    QString m_deb;
    // Null until the first call of estratto(); the unpacked files are deleted with the fixture.
    std::unique_ptr<QTemporaryDir> m_estratto;
};

// The Debian package that ships a file of the running system, as dpkg knows it.
QString pacchettoDi(const QString& file)
{
    const QString vero = QFileInfo(file).canonicalFilePath();
    // dpkg matches the path as the package recorded it, and where /lib is a link to /usr/lib that
    // may differ from the one ldd prints. So the path is tried as given, then with links resolved,
    // then without and with a leading /usr. The inner QString is a copy, since remove() changes
    // the string it is called on.
    for (QString candidato : {file, vero, QString(vero).remove(QRegularExpression("^/usr")), "/usr" + vero}) {
        const Esito esito = esegui("dpkg-query", {"-S", candidato});
        // A match reads like "libcups2:amd64: /usr/lib/...", so the text before the first colon is
        // the package without its architecture.
        if (esito.codice == 0)
            return esito.uscita.section(':', 0, 0).trimmed();
    }
    return {};
}

TEST_F(PackageTest, HoldsTheProgramsTheLauncherTheMenuEntryTheIconsAndTheMetadata)
{
    const Esito elenco = esegui("dpkg-deb", {"-c", m_deb});
    ASSERT_EQ(elenco.codice, 0) << elenco.uscita.toStdString();
    QSet<QString> file;
    // Each line is laid out as in a tar listing: the first letter is d for a folder, and the last
    // word is the path, such as ./usr/bin/spartix.
    for (const QString& riga : elenco.uscita.split('\n', Qt::SkipEmptyParts))
        if (!riga.startsWith('d'))
            file.insert(riga.section(' ', -1));

    QSet<QString> attesi = {"./usr/bin/spartix",
                            "./usr/lib/spartix/infosito.exe",
                            "./usr/share/applications/" SPARTIX_ID ".desktop",
                            "./usr/share/icons/hicolor/32x32/apps/" SPARTIX_ID ".png",
                            "./usr/share/icons/hicolor/256x256/apps/" SPARTIX_ID ".png",
                            "./usr/share/metainfo/" SPARTIX_ID ".metainfo.xml",
                            "./usr/share/doc/spartix/copyright",
                            "./usr/share/doc/spartix/changelog.gz",
                            "./usr/share/man/man1/spartix.1.gz",
                            "./usr/share/man/en/man1/spartix.1.gz",
                            "./usr/share/lintian/overrides/spartix"};
    if (SPARTIX_CON_PROGRAMMA) {
        attesi.insert("./usr/lib/spartix/spartix");
        attesi.insert("./usr/lib/spartix/libspartix_printer.so");
    }
    // The sets must be equal, so a file that is shipped but not listed above fails as much as a
    // missing one.
    EXPECT_EQ(file, attesi) << elenco.uscita.toStdString();
}

TEST_F(PackageTest, IsNamedSpartixWithTheProgramsVersion)
{
    EXPECT_EQ(campo("Package"), "spartix");
    EXPECT_EQ(campo("Version"), SPARTIX_VERSIONE);
    EXPECT_EQ(campo("Architecture"), esegui("dpkg", {"--print-architecture"}).uscita.trimmed());
}

// The font packages that ./run installs for the program, from scripts/packages.sh.
QSet<QString> fontDiRun()
{
    const QString elenco = leggi(SPARTIX_SOURCE_DIR "/scripts/packages.sh");
    // The class [^)] also matches line ends, so the array may span several lines, but it ends at
    // the first closing bracket, even one in a shell comment. Without a match the capture is
    // empty, and so is the set returned.
    const auto run = QRegularExpression(R"(RUN_PACKAGES=\(([^)]*)\))").match(elenco);
    QSet<QString> font;
    for (const QString& nome : run.captured(1).split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts))
        if (nome.startsWith("fonts-"))
            font.insert(nome);
    return font;
}

// A library a packaged binary names, where the system resolves it and the package that ships it there.
struct Libreria
{
    QString nome; // its soname, as the binary names it
    QString percorso;
    QString pacchetto;
};

// What a packaged binary needs: the libraries it names itself (theirs come with their own packages'
// dependencies) and the symbols it takes from them, each as "name@version tag" ("@Base" without one).
struct Bisogni
{
    QList<Libreria> librerie;
    QSet<QString> simboli;
};

Bisogni bisogniDi(const QString& binario)
{
    Bisogni bisogni;
    const Esito ldd = esegui("ldd", {binario});
    EXPECT_EQ(ldd.codice, 0) << ldd.uscita.toStdString();
    EXPECT_FALSE(ldd.uscita.contains("not found")) << ldd.uscita.toStdString();
    const Esito intestazioni = esegui("objdump", {"-p", binario});
    EXPECT_EQ(intestazioni.codice, 0) << intestazioni.uscita.toStdString();
    static const QRegularExpression nominata(R"(^\s*NEEDED\s+(\S+)$)", QRegularExpression::MultilineOption);
    for (const auto& trovata : nominata.globalMatch(intestazioni.uscita)) {
        const QString nome = trovata.captured(1);
        const auto risolta = QRegularExpression("^\\s*" + QRegularExpression::escape(nome) + " => (\\S+)",
                                                QRegularExpression::MultilineOption)
                                 .match(ldd.uscita);
        EXPECT_TRUE(risolta.hasMatch()) << nome.toStdString() << " in " << ldd.uscita.toStdString();
        if (risolta.hasMatch())
            bisogni.librerie.append({nome, risolta.captured(1), pacchettoDi(risolta.captured(1))});
    }
    const Esito tabella = esegui("objdump", {"-T", binario});
    EXPECT_EQ(tabella.codice, 0) << tabella.uscita.toStdString();
    static const QRegularExpression presoDaFuori(R"(\*UND\*\s+[0-9a-f]+\s+\(?([^\s)]+)\)?\s+(\S+)$)",
                                                 QRegularExpression::MultilineOption);
    for (const auto& simbolo : presoDaFuori.globalMatch(tabella.uscita))
        bisogni.simboli.insert(simbolo.captured(2) + "@" + simbolo.captured(1));
    return bisogni;
}

// The symbols a package's library defines, each with the package's first version that has it, from the
// package's symbols file (the record dpkg-shlibdeps reads): the entries of the library's own block.
QHash<QString, QString> simboliDi(const QString& pacchetto, const QString& libreria)
{
    const Esito file = esegui("dpkg-query", {"--control-show", pacchetto, "symbols"});
    EXPECT_EQ(file.codice, 0) << pacchetto.toStdString() << ": " << file.uscita.toStdString();
    QHash<QString, QString> simboli;
    bool nelBlocco = false;
    static const QRegularExpression voce(R"(^ (?:\([^)]*\))?(\S+@\S+)\s+(\S+))");
    for (const QString& riga : file.uscita.split('\n')) {
        if (!riga.isEmpty() && !riga.startsWith(' ') && !riga.startsWith('|') && !riga.startsWith('*'))
            nelBlocco = riga.section(' ', 0, 0) == libreria;
        else if (const auto trovata = voce.match(riga); nelBlocco && trovata.hasMatch())
            simboli.insert(trovata.captured(1), trovata.captured(2));
    }
    return simboli;
}

// The sanitized build's own run-time libraries, which no package of the program's would ship with.
bool diSanitizzatore(const Libreria& libreria)
{
    return SPARTIX_SANITIZE &&
           (libreria.pacchetto.startsWith("libasan") || libreria.pacchetto.startsWith("libubsan"));
}

bool versioneAlmeno(const QString& versione, const QString& minima)
{
    return esegui("dpkg", {"--compare-versions", versione, "ge", minima}).codice == 0;
}

// Every library the packaged binaries load, and the Qt plug-ins they load at run time, comes from a package
// the package depends on, under the name the running release gives it (libqt6core6t64, libcups2t64 on
// Debian 13); and so do the faces the screen and the printer ask for, which no library list shows.
TEST_F(PackageTest, DependsOnWhatTheProgramsLoadAndUse)
{
    const QSet<QString> dichiarate = dipendenze();
    for (const char* necessario : {"fonts-dejavu-core", "fonts-liberation", "fonts-urw-base35"})
        EXPECT_TRUE(dichiarate.contains(necessario))
            << necessario << " manca in: " << campo("Depends").toStdString();
    // An install from the package and one by ./run draw the same faces.
    QSet<QString> fontDichiarati;
    for (const QString& nome : dichiarate)
        if (nome.startsWith("fonts-"))
            fontDichiarati.insert(nome);
    EXPECT_EQ(fontDichiarati, fontDiRun()) << campo("Depends").toStdString();

    QList<Libreria> librerie;
    QDirIterator it(estratto() + "/usr/lib/spartix", QDir::Files);
    int programmi = 0;
    while (it.hasNext()) {
        librerie << bisogniDi(it.next()).librerie;
        ++programmi;
    }
    // infosito.exe, and with the program the program itself and its print module.
    EXPECT_EQ(programmi, SPARTIX_CON_PROGRAMMA ? 3 : 1);
    // The plug-ins Qt loads at run time to open a window on the desktop and to reach CUPS.
    for (const QString plugin : {SPARTIX_QT_PLUGINS "/platforms/libqxcb.so",
                                 SPARTIX_QT_PLUGINS "/printsupport/libcupsprintersupport.so"})
        librerie.append({QFileInfo(plugin).fileName(), plugin, pacchettoDi(plugin)});

    for (const Libreria& libreria : librerie) {
        ASSERT_FALSE(libreria.pacchetto.isEmpty())
            << "nessun pacchetto fornisce " << libreria.percorso.toStdString();
        EXPECT_TRUE(diSanitizzatore(libreria) || dichiarate.contains(libreria.pacchetto))
            << libreria.percorso.toStdString() << " viene da " << libreria.pacchetto.toStdString()
            << ", che manca in: " << campo("Depends").toStdString();
    }
}

// Each library's package is asked at a version that has every symbol the binaries take from it, version
// tags (Qt_6.8, GLIBCXX_3.4.31) included: a release whose library is older refuses the package, instead of
// installing a program that cannot start there.
TEST_F(PackageTest, AsksEachLibraryAtAVersionThatHasEverySymbolTheProgramsTake)
{
    QHash<QString, QString> chieste;
    static const QRegularExpression voce(R"(^\s*(\S+)(?:\s*\(>=\s*([^)\s]+)\s*\))?\s*$)");
    for (const QString& dipendenza : campo("Depends").split(',', Qt::SkipEmptyParts))
        if (const auto trovata = voce.match(dipendenza); trovata.hasMatch())
            chieste.insert(trovata.captured(1), trovata.captured(2));

    // For each package, the first versions that have the symbols the binaries take from it.
    QHash<QString, QSet<QString>> minime;
    QDirIterator it(estratto() + "/usr/lib/spartix", QDir::Files);
    while (it.hasNext()) {
        const QString binario = it.next();
        const Bisogni bisogni = bisogniDi(binario);
        for (const Libreria& libreria : bisogni.librerie) {
            if (diSanitizzatore(libreria))
                continue;
            const QHash<QString, QString> definiti = simboliDi(libreria.pacchetto, libreria.nome);
            EXPECT_FALSE(definiti.isEmpty())
                << libreria.pacchetto.toStdString() << " non ha simboli per " << libreria.nome.toStdString();
            for (const QString& simbolo : bisogni.simboli)
                if (const auto definito = definiti.constFind(simbolo); definito != definiti.cend())
                    minime[libreria.pacchetto].insert(*definito);
        }
    }
    EXPECT_TRUE(minime.contains("libc6") && minime.contains("libstdc++6")) << "nessun simbolo trovato";

    for (auto pacchetto = minime.cbegin(); pacchetto != minime.cend(); ++pacchetto) {
        QString minima = "0";
        for (const QString& versione : pacchetto.value())
            if (!versioneAlmeno(minima, versione))
                minima = versione;
        const QString chiesta = chieste.value(pacchetto.key());
        EXPECT_TRUE(minima == "0" || (!chiesta.isEmpty() && versioneAlmeno(chiesta, minima)))
            << pacchetto.key().toStdString() << " chiesto "
            << (chiesta.isEmpty() ? "senza versione" : ">= " + chiesta).toStdString()
            << ", ma i programmi ne usano simboli della " << minima.toStdString() << ": "
            << campo("Depends").toStdString();
    }
}

TEST_F(PackageTest, BinariesHaveNoRpathAndBindNow)
{
    const EsameBinari esame = esaminaBinari(estratto() + "/usr/lib/spartix");
    // An empty list of defects says something only if the expected binaries were the ones
    // examined.
    EXPECT_EQ(esame.binari, binariAttesi());
    EXPECT_TRUE(esame.difetti.isEmpty()) << esame.difetti.join('\n').toStdString();
}

// Every tag lintian can give, down to the pedantic and experimental ones, is mended or overridden with
// its reason in the package's overrides.
TEST_F(PackageTest, LintianFindsNothingWithoutAReason)
{
    const Esito lintian =
        esegui("lintian", {"--display-level", ">=pedantic", "--display-experimental", "--fail-on",
                           "error,warning,info,pedantic,experimental", "--output-width", "200", m_deb});
    // Matches the letter that opens a tag's line: error, warning, info, pedantic or experimental.
    // Notes, which begin with N, do not count.
    const QRegularExpression etichetta("^[EWIPX]: ", QRegularExpression::MultilineOption);
    EXPECT_EQ(lintian.codice, 0) << lintian.uscita.toStdString();
    EXPECT_FALSE(etichetta.match(lintian.uscita).hasMatch()) << lintian.uscita.toStdString();
}

TEST_F(PackageTest, TheChangelogOpensWithThisVersionAndTheMaintainer)
{
    const Esito changelog = esegui("gzip", {"-dc", estratto() + "/usr/share/doc/spartix/changelog.gz"});
    ASSERT_EQ(changelog.codice, 0) << changelog.uscita.toStdString();
    const QStringList righe = changelog.uscita.split('\n');
    // The closing bracket belongs to the prefix, so version 1.2 does not match an entry for 1.2.1.
    EXPECT_TRUE(righe.front().startsWith("spartix (" SPARTIX_VERSIONE ") ")) << righe.front().toStdString();
    // The newest entry comes first, so the first signature line is the one that closes it.
    const auto firma =
        std::find_if(righe.begin(), righe.end(), [](const QString& r) { return r.startsWith(" -- "); });
    ASSERT_NE(firma, righe.end()) << changelog.uscita.toStdString();
    // Two blanks part the maintainer from the date; with them in the prefix, the whole name and
    // address must match.
    EXPECT_TRUE(firma->startsWith(" -- " + campo("Maintainer") + "  ")) << firma->toStdString();
}

struct Manuale
{
    // Becomes the test's name, so it may hold only letters, digits and underscores.
    const char* lingua;
    // Relative to the unpacked package, without a leading slash.
    const char* file;
    QStringList testi;
};

// gtest finds this by the argument's type, so it must stay in the same namespace as Manuale.
void PrintTo(const Manuale& m, std::ostream* os)
{
    *os << m.file;
}

// PackageTest already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ManualPageTest : public PackageTest, public ::testing::WithParamInterface<Manuale>
{
};

// The page renders without groff's complaints, quotes the program's messages as they stand, blanks
// included, and names only files that the package installs.
TEST_P(ManualPageTest, ReadsAndQuotesThePackagesMessagesAndFiles)
{
    const Manuale& m = GetParam();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Wide enough to keep the quoted sentences on one line, since a line break inside one would
    // defeat the search below. The locale keeps the curly quotes and leaves man's own messages in
    // English, where "warning" can be found.
    ambiente.insert("MANWIDTH", "200");
    ambiente.insert("LC_ALL", "C.UTF-8");
    const Esito man = esegui("man", {"--warnings", "-l", estratto() + "/" + m.file}, ambiente);
    ASSERT_EQ(man.codice, 0) << man.uscita.toStdString();
    EXPECT_FALSE(man.uscita.contains("warning")) << man.uscita.toStdString();
    // The messages added here are expected in Italian on both pages.
    QStringList attesi = m.testi;
    attesi << "“ File mancante”"
           << "“Devi installare il font Courier o il font Courier New”"
           << "“Problema di stampa nella stampante utilizzata.”";
    for (const QString& atteso : attesi)
        EXPECT_TRUE(man.uscita.contains(atteso)) << atteso.toStdString() << " manca in:\n"
                                                 << man.uscita.toStdString();

    // The last character must be a word character, so the full stop in "/usr/bin/spartix." is left
    // out of the path.
    const auto nominati = QRegularExpression(R"(/usr/[\w./-]*\w)").globalMatch(man.uscita);
    int file = 0;
    for (const auto& nominato : nominati) {
        EXPECT_TRUE(QFileInfo(estratto() + nominato.captured(0)).isFile())
            << nominato.captured(0).toStdString();
        ++file;
    }
    // Guards against a page in which the pattern finds no paths, which would leave the loop with
    // nothing to check.
    EXPECT_GE(file, 3) << man.uscita.toStdString();
}

// The headings NOME and NAME show that each path holds the page in its own language.
INSTANTIATE_TEST_SUITE_P(
    Pages, ManualPageTest,
    ::testing::Values(
        Manuale{"italian",
                "usr/share/man/man1/spartix.1.gz",
                {"NOME", "spartix - prepara e stampa schede di divisioni per la scuola primaria",
                 "non ha opzioni"}},
        Manuale{"english",
                "usr/share/man/en/man1/spartix.1.gz",
                {"NAME", "spartix - make and print worksheets of division facts", "takes no options"}}),
    [](const auto& info) { return std::string(info.param.lingua); });

} // namespace
