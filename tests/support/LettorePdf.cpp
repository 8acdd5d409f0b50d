/*
 * Turns a PDF file into the words on its pages, each with the box it fills, along with the page
 * size, the page count and the fonts' names. Lettore cuts bytes into Valore objects, and the same
 * reader serves the file's structure, the content streams and the fonts' ToUnicode maps. Documento
 * loads the whole file and reads its cross-reference table first, since objects are then found by
 * number and parsed only when asked for. For each page it loads the fonts and then runs the
 * content stream's operators, tracking matrices and font to place each glyph and join glyphs into
 * words. Structures and text operators it does not handle end in a std::runtime_error rather than
 * in a guessed result.
 */
#include "LettorePdf.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Being [[noreturn]], it can end a function that returns a value, as stringaLetterale and
// leggiNumero do, with no return after the call.
[[noreturn]] void illeggibile(const std::string& perche)
{
    throw std::runtime_error("PDF illeggibile: " + perche);
}

// One PDF object: a number, a name, a string, an array, a dictionary, a reference or a bare keyword (an
// operator of a content stream).
struct Valore
{
    // Tells which field holds the value: numero for Numero and Riferimento, testo for Nome,
    // Stringa and Parola, lista for Lista, voci for Dizionario. Lettore reads the PDF words null,
    // true and false as Parola; Nullo is the state of a Valore nobody has filled.
    enum class Tipo
    {
        Nullo,
        Numero,
        Nome,
        Stringa,
        Lista,
        Dizionario,
        Riferimento,
        Parola
    };
    Tipo tipo = Tipo::Nullo;
    double numero = 0; // also the object number of a reference
    std::string testo; // a name, a string's bytes or a keyword
    std::vector<Valore> lista;
    // A dictionary's entries in file order, keys without their slash. A repeated key stays twice
    // here, and voce finds the first.
    std::vector<std::pair<std::string, Valore>> voci;

    bool e(Tipo quale) const { return tipo == quale; }
    // Checks the type as well as the text, so that the name /obj or the string (obj) is not taken
    // for the keyword obj.
    bool parola(std::string_view quale) const { return tipo == Tipo::Parola && testo == quale; }

    // Gives nullptr for a missing key, and also for a value that is no dictionary, as its voci is
    // empty. The pointer leads into this Valore, so the Valore must outlive it.
    const Valore* voce(std::string_view chiave) const
    {
        for (const auto& [nome, valore] : voci)
            if (nome == chiave)
                return &valore;
        return nullptr;
    }
};

// NUL counts as white space in PDF. As prossimo answers NUL past the end, the end of the data
// passes for a space too.
bool spazio(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// These end a name, a number or a keyword without a space between: "/F1[" is the name F1 and then
// an array.
bool delimitatore(char c)
{
    return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
}

// Answers -1 for a character that is no hexadecimal digit, which callers use to tell digits from
// the rest.
int cifraEsadecimale(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads PDF objects one after another from a stretch of bytes.
class Lettore
{
public:
    // Keeps a view and copies nothing: the bytes must outlive the reader. The second argument is
    // the offset to start from, as the cross-reference table gives it.
    explicit Lettore(std::string_view dati, std::size_t da = 0) : m_dati(dati), m_pos(da) {}

    // Skips blanks and comments before it looks, so that a loop of finito and valore ends cleanly
    // on trailing blanks instead of throwing in valore.
    bool finito()
    {
        spazi();
        return m_pos >= m_dati.size();
    }

    // Chooses by the first character, and calls itself through arrays and dictionaries for what
    // they hold. "<<" has to be tested before "<", or a dictionary would be read as a hexadecimal
    // string.
    Valore valore()
    {
        spazi();
        if (m_pos >= m_dati.size())
            illeggibile("fine inattesa");
        const char c = m_dati[m_pos];
        if (c == '/')
            return nome();
        if (c == '(')
            return stringaLetterale();
        if (c == '<' && prossimo(1) == '<')
            return dizionario();
        if (c == '<')
            return stringaEsadecimale();
        if (c == '[') {
            ++m_pos;
            Valore lista;
            lista.tipo = Valore::Tipo::Lista;
            // Blanks are skipped before each look for the bracket. At the end of the data the
            // condition stays true and valore throws, so an array left open cannot loop forever.
            while (!(spazi(), m_pos < m_dati.size() && m_dati[m_pos] == ']'))
                lista.lista.push_back(valore());
            ++m_pos;
            return lista;
        }
        if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))
            return numeroOriferimento();
        // A stray ")" or "]" would otherwise give an empty keyword without moving m_pos, and a
        // caller's loop would never end.
        if (delimitatore(c))
            illeggibile(std::string("carattere inatteso ") + c);
        // What is left is a keyword, such as obj, xref or Tj. The operators ' and " come here too,
        // since neither character is a delimiter.
        Valore parola;
        parola.tipo = Valore::Tipo::Parola;
        while (m_pos < m_dati.size() && !spazio(m_dati[m_pos]) && !delimitatore(m_dati[m_pos]))
            parola.testo += m_dati[m_pos++];
        return parola;
    }

    // After a stream's dictionary: its bytes, as many as the dictionary's length says.
    std::string_view flusso(std::size_t lunghezza)
    {
        spazi();
        if (m_dati.substr(m_pos, 6) != "stream")
            illeggibile("manca stream");
        m_pos += 6;
        // The line end after the keyword is not part of the data: CR LF or a lone LF is passed
        // over, once, so that line breaks after it stay in the stream.
        if (prossimo(0) == '\r')
            ++m_pos;
        if (prossimo(0) == '\n')
            ++m_pos;
        if (m_pos + lunghezza > m_dati.size())
            illeggibile("flusso oltre la fine del file");
        // A view into the reader's bytes, not a copy. The length alone decides where the stream
        // ends; the word endstream is not looked for.
        const std::string_view byte = m_dati.substr(m_pos, lunghezza);
        m_pos += lunghezza;
        return byte;
    }

    // Moves past blanks only, so that flusso, called next, still finds the keyword. For an object
    // without a stream the next word is endobj and the answer is false.
    bool seguitoDaFlusso()
    {
        spazi();
        return m_dati.substr(m_pos, 6) == "stream";
    }

private:
    // NUL past the end spares the callers a bounds check when they look ahead.
    char prossimo(std::size_t avanti) const
    {
        return m_pos + avanti < m_dati.size() ? m_dati[m_pos + avanti] : '\0';
    }

    // A comment runs from "%" to the line end, which the next round skips as a blank. Strings are
    // read without this function, so a "%" inside one stays text.
    void spazi()
    {
        while (m_pos < m_dati.size()) {
            if (m_dati[m_pos] == '%') {
                while (m_pos < m_dati.size() && m_dati[m_pos] != '\n' && m_dati[m_pos] != '\r')
                    ++m_pos;
            } else if (spazio(m_dati[m_pos])) {
                ++m_pos;
            } else {
                return;
            }
        }
    }

    Valore nome()
    {
        ++m_pos;
        Valore nome;
        nome.tipo = Valore::Tipo::Nome;
        while (m_pos < m_dati.size() && !spazio(m_dati[m_pos]) && !delimitatore(m_dati[m_pos])) {
            // "#" and two hexadecimal digits stand for one byte: "/A#20B" is the name "A B". A "#"
            // without two such digits after it is kept as it is.
            if (m_dati[m_pos] == '#' && cifraEsadecimale(prossimo(1)) >= 0 &&
                cifraEsadecimale(prossimo(2)) >= 0) {
                nome.testo +=
                    static_cast<char>(cifraEsadecimale(prossimo(1)) * 16 + cifraEsadecimale(prossimo(2)));
                m_pos += 3;
            } else {
                nome.testo += m_dati[m_pos++];
            }
        }
        return nome;
    }

    Valore stringaLetterale()
    {
        ++m_pos;
        Valore stringa;
        stringa.tipo = Valore::Tipo::Stringa;
        // Balanced parentheses belong to the string, and livello counts those still open:
        // "(a(b)c)" gives "a(b)c", as only the last ")" brings it to 0.
        for (int livello = 1; m_pos < m_dati.size();) {
            const char c = m_dati[m_pos++];
            if (c == '(') {
                ++livello;
            } else if (c == ')' && --livello == 0) {
                return stringa;
            } else if (c == '\\' && m_pos < m_dati.size()) {
                const char dopo = m_dati[m_pos++];
                // Pairs of an escape letter and its character, the letters at even positions. The
                // test of p % 2 keeps a backslash before a real line feed, found at position 1,
                // from matching here, so that it reaches the line-joining branch below.
                const std::string_view sostituti = "n\nr\rt\tb\bf\f";
                if (const std::size_t p = sostituti.find(dopo); p != std::string_view::npos && p % 2 == 0) {
                    stringa.testo += sostituti[p + 1];
                } else if (dopo >= '0' && dopo <= '7') {
                    // Up to three octal digits: "\101" goes 1, then 1 * 8 + 0 = 8, then 8 * 8 + 1
                    // = 65, the letter A.
                    int ottale = dopo - '0';
                    for (int i = 0; i < 2 && prossimo(0) >= '0' && prossimo(0) <= '7'; ++i)
                        ottale = ottale * 8 + (m_dati[m_pos++] - '0');
                    stringa.testo += static_cast<char>(ottale);
                } else if (dopo == '\r' || dopo == '\n') {
                    // A backslash at the end of a line joins it to the next and adds nothing to
                    // the text; CR LF counts as one line end.
                    if (dopo == '\r' && prossimo(0) == '\n')
                        ++m_pos;
                } else {
                    // Any other character stands for itself. An escaped parenthesis is added here
                    // without touching livello, so it need not be balanced.
                    stringa.testo += dopo;
                }
                continue;
            }
            stringa.testo += c;
        }
        illeggibile("stringa non chiusa");
    }

    Valore stringaEsadecimale()
    {
        ++m_pos;
        Valore stringa;
        stringa.tipo = Valore::Tipo::Stringa;
        // The first digit of a pair while its second is awaited, or -1. Blanks between digits are
        // skipped, as cifraEsadecimale answers -1 for them.
        int alta = -1;
        while (m_pos < m_dati.size() && m_dati[m_pos] != '>') {
            const int cifra = cifraEsadecimale(m_dati[m_pos++]);
            if (cifra < 0)
                continue;
            if (alta < 0) {
                alta = cifra;
            } else {
                stringa.testo += static_cast<char>(alta * 16 + cifra);
                alta = -1;
            }
        }
        // An odd last digit is taken as if a 0 followed: "<486>" gives the bytes 0x48 and 0x60.
        if (alta >= 0)
            stringa.testo += static_cast<char>(alta * 16);
        ++m_pos;
        return stringa;
    }

    Valore dizionario()
    {
        m_pos += 2;
        Valore dizionario;
        dizionario.tipo = Valore::Tipo::Dizionario;
        // Both characters are needed to close. A hexadecimal string among the values has already
        // taken its own ">", so it cannot be confused with the end.
        while (!(spazi(), m_pos + 1 < m_dati.size() && m_dati[m_pos] == '>' && m_dati[m_pos + 1] == '>')) {
            Valore chiave = valore();
            if (!chiave.e(Valore::Tipo::Nome))
                illeggibile("chiave di dizionario che non è un nome");
            dizionario.voci.emplace_back(chiave.testo, valore());
        }
        m_pos += 2;
        return dizionario;
    }

    // A number, or the "N G R" of a reference.
    Valore numeroOriferimento()
    {
        Valore numero;
        numero.tipo = Valore::Tipo::Numero;
        numero.numero = leggiNumero();
        // Where to return when the numbers after this one do not make a reference. "12 0 R" is a
        // reference to object 12, while "12 0 obj" gives the number 12 and leaves the 0 to be read
        // next.
        const std::size_t dopo = m_pos;
        // Only a whole number that is not negative can be an object's number, so other numbers
        // skip the look ahead.
        if (std::floor(numero.numero) == numero.numero && numero.numero >= 0) {
            spazi();
            if (m_pos < m_dati.size() && m_dati[m_pos] >= '0' && m_dati[m_pos] <= '9') {
                leggiNumero();
                spazi();
                // The R must stand alone: in "1 0 0 RG" a G follows it, and the zeros stay plain
                // operands of the operator.
                if (prossimo(0) == 'R' &&
                    (spazio(prossimo(1)) || delimitatore(prossimo(1)) || !prossimo(1))) {
                    ++m_pos;
                    // numero keeps the object number; the generation was read and dropped.
                    numero.tipo = Valore::Tipo::Riferimento;
                    return numero;
                }
            }
        }
        m_pos = dopo;
        return numero;
    }

    double leggiNumero()
    {
        const std::size_t inizio = m_pos;
        if (m_dati[m_pos] == '+' || m_dati[m_pos] == '-')
            ++m_pos;
        // Stops at the first character that is neither digit nor point; exponents are not part of
        // a PDF number.
        while (m_pos < m_dati.size() &&
               ((m_dati[m_pos] >= '0' && m_dati[m_pos] <= '9') || m_dati[m_pos] == '.'))
            ++m_pos;
        const std::string testo(m_dati.substr(inizio, m_pos - inizio));
        try {
            // A lone sign or point counts as 0; std::stod would throw on it.
            return testo == "-" || testo == "+" || testo == "." ? 0 : std::stod(testo);
        } catch (const std::exception&) {
            illeggibile("numero " + testo);
        }
    }

    std::string_view m_dati;
    std::size_t m_pos;
};

// The UTF-8 of a run of UTF-16BE bytes.
std::string utf8DaUtf16(std::string_view utf16)
{
    std::u16string unita;
    // High byte first. The casts to unsigned char keep a byte of 0x80 or more from being extended
    // with its sign; a last byte without its pair is left out.
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
        unita += static_cast<char16_t>((static_cast<unsigned char>(utf16[i]) << 8) |
                                       static_cast<unsigned char>(utf16[i + 1]));
    return QString::fromUtf16(unita.data(), static_cast<qsizetype>(unita.size())).toStdString();
}

// The bytes as one number, highest first: 0x01 0x2C gives 300. Serves for character codes and for
// the fields of a TrueType file alike.
unsigned codice(std::string_view byte)
{
    unsigned valore = 0;
    for (const char c : byte)
        valore = (valore << 8) | static_cast<unsigned char>(c);
    return valore;
}

// A font as the text on the page needs it: its codes' widths and text, its ascent and descent.
struct Carattere
{
    std::string nome;
    // Widths are in thousandths of the font size, as the PDF gives them, and this one holds for
    // codes that larghezze lacks.
    double larghezzaPredefinita = 1000;
    std::map<unsigned, double> larghezze;
    std::map<unsigned, std::string> testo;
    // Fractions of the font size above and below the baseline, the descent negative. These values
    // stay when the font gives no usable ones.
    double ascesa = 0.95;
    double discesa = -0.35;

    double larghezza(unsigned c) const
    {
        // As a fraction of the font size: a width of 500 gives 0.5, which at size 12 is an advance
        // of 6.
        const auto trovata = larghezze.find(c);
        return (trovata != larghezze.end() ? trovata->second : larghezzaPredefinita) / 1000;
    }
};

// An affine map as PDF writes it: [a b 0; c d 0; e f 1], points as row vectors.
struct Matrice
{
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // The map that applies this one first and then m, so the order matters: a shift by 10 followed
    // by a doubling sends the origin to 20, the reverse to 10.
    Matrice per(const Matrice& m) const
    {
        return {a * m.a + b * m.c, a * m.b + b * m.d,       c * m.a + d * m.c,
                c * m.b + d * m.d, e * m.a + f * m.c + m.e, e * m.b + f * m.d + m.f};
    }
    std::pair<double, double> punto(double x, double y) const
    {
        return {x * a + y * c + e, x * b + y * d + f};
    }
    // Leaves out e and f: for lengths and directions, which a shift of the origin must not change.
    std::pair<double, double> spostamento(double x, double y) const { return {x * a + y * c, x * b + y * d}; }
};

Matrice daLista(const std::vector<Valore>& operandi)
{
    if (operandi.size() < 6)
        illeggibile("matrice incompleta");
    // Counts from the end, since an operator's operands are the ones right before it.
    const auto n = [&](std::size_t i) { return operandi[operandi.size() - 6 + i].numero; };
    return {n(0), n(1), n(2), n(3), n(4), n(5)};
}

// Holds the file's bytes for as long as it lives, because the offsets and the readers refer to
// them. Objects are parsed on first use and then kept, and the page code reaches them through
// risolvi and flusso.
class Documento
{
public:
    explicit Documento(const std::string& file)
    {
        QFile pdf(QString::fromStdString(file));
        if (!pdf.open(QIODevice::ReadOnly))
            illeggibile("impossibile aprire " + file);
        const QByteArray byte = pdf.readAll();
        m_dati.assign(byte.constData(), static_cast<std::size_t>(byte.size()));
        leggiRiferimenti();
    }

    // Goes from the trailer's Root to the page tree and reads the pages in order into one result.
    // Words and fonts add up over the pages, while width and height are set anew by each page and
    // end as the last one's.
    PaginaPdf pagina()
    {
        PaginaPdf risultato;
        const Valore radice = risolvi(*richiesto(m_trailer, "Root"));
        for (const Valore& pagina : pagine(risolvi(*richiesto(radice, "Pages")))) {
            ++risultato.pagine;
            leggiPagina(pagina, risultato);
        }
        return risultato;
    }

private:
    // An object and its stream already decompressed; flusso stays empty for an object that has no
    // stream.
    struct Oggetto
    {
        Valore valore;
        std::string flusso;
    };

    // For entries the reading cannot go on without; optional ones go through voce. The pointer
    // leads into the dictionary passed in, which must outlive it.
    static const Valore* richiesto(const Valore& dizionario, std::string_view chiave)
    {
        const Valore* voce = dizionario.voce(chiave);
        if (!voce)
            illeggibile("manca /" + std::string(chiave));
        return voce;
    }

    void leggiRiferimenti()
    {
        // Searched from the end, because a file that was updated by appending holds several and
        // the last one counts. The 9 below is the length of the word.
        const std::size_t ultimo = m_dati.rfind("startxref");
        if (ultimo == std::string::npos)
            illeggibile("manca startxref");
        Lettore inizio(m_dati, ultimo + 9);
        const Valore posizione = inizio.valore();
        Lettore tabella(m_dati, static_cast<std::size_t>(posizione.numero));
        // The position may lead to a cross-reference stream in other PDF files; that begins with
        // an object number, not with xref, and is refused here.
        if (!tabella.valore().parola("xref"))
            illeggibile("manca la tabella xref");
        // Each section gives its first object number and a count, then that many entries of
        // offset, generation and n or f. "3 2" covers objects 3 and 4. Only entries marked n are
        // in use; for the others no position is kept, and asking for them throws in oggetto.
        for (;;) {
            const Valore primo = tabella.valore();
            if (primo.parola("trailer"))
                break;
            const int quanti = static_cast<int>(tabella.valore().numero);
            for (int i = 0; i < quanti; ++i) {
                const Valore scostamento = tabella.valore();
                tabella.valore();
                if (tabella.valore().parola("n"))
                    m_posizioni[static_cast<int>(primo.numero) + i] =
                        static_cast<std::size_t>(scostamento.numero);
            }
        }
        m_trailer = tabella.valore();
    }

    // The reference returned stays good while further objects are read, since a std::map does not
    // move its elements. Functions that hold one while they call risolvi depend on this.
    const Oggetto& oggetto(int numero)
    {
        if (const auto letto = m_oggetti.find(numero); letto != m_oggetti.end())
            return letto->second;
        const auto dove = m_posizioni.find(numero);
        if (dove == m_posizioni.end())
            illeggibile("manca l'oggetto " + std::to_string(numero));
        Lettore lettore(m_dati, dove->second);
        // The object's number and generation, ahead of the word obj, are read only to get past
        // them.
        lettore.valore();
        lettore.valore();
        if (!lettore.valore().parola("obj"))
            illeggibile("manca obj per l'oggetto " + std::to_string(numero));
        Oggetto letto{lettore.valore(), {}};
        if (letto.valore.e(Valore::Tipo::Dizionario) && lettore.seguitoDaFlusso()) {
            // The length may be an object of its own, so this can call oggetto again. That call
            // uses a reader of its own, and this one keeps its place before the stream.
            const Valore lunghezza = risolvi(*richiesto(letto.valore, "Length"));
            const std::string_view byte = lettore.flusso(static_cast<std::size_t>(lunghezza.numero));
            letto.flusso = decodifica(letto.valore, byte);
        }
        return m_oggetti.emplace(numero, std::move(letto)).first->second;
    }

    // Follows one reference and returns a copy; a value that is no reference comes back as it is.
    // Pointers that voce gives into the result last only as long as that copy.
    Valore risolvi(const Valore& valore)
    {
        return valore.e(Valore::Tipo::Riferimento) ? oggetto(static_cast<int>(valore.numero)).valore : valore;
    }

    const std::string& flusso(const Valore& riferimento)
    {
        // A stream is stored with the numbered object it belongs to, so it can be reached only
        // through a reference.
        if (!riferimento.e(Valore::Tipo::Riferimento))
            illeggibile("un flusso che non è un oggetto a sé");
        return oggetto(static_cast<int>(riferimento.numero)).flusso;
    }

    std::string decodifica(const Valore& dizionario, std::string_view byte)
    {
        const Valore* filtro = dizionario.voce("Filter");
        if (!filtro)
            return std::string(byte);
        const Valore filtri = risolvi(*filtro);
        // A list of one filter means the same as its name alone. A longer list has no testo of its
        // own, so nome is empty and the test below refuses it.
        const std::string nome =
            filtri.e(Valore::Tipo::Lista) && filtri.lista.size() == 1 ? filtri.lista[0].testo : filtri.testo;
        if (nome != "FlateDecode")
            illeggibile("filtro " + nome);
        // qUncompress wants the expected size ahead of zlib's own stream, and grows its buffer when it is
        // short.
        QByteArray compresso(4, '\0');
        // A guess of four times the compressed size and some room. The loop writes it highest byte
        // first: for 1000 bytes it is 5024, written 00 00 13 A0.
        const auto attesi = static_cast<std::uint32_t>(byte.size() * 4 + 1024);
        for (int i = 0; i < 4; ++i)
            compresso[i] = static_cast<char>((attesi >> (24 - 8 * i)) & 0xFF);
        compresso.append(byte.data(), static_cast<qsizetype>(byte.size()));
        const QByteArray aperto = qUncompress(compresso);
        if (aperto.isEmpty() && !byte.empty())
            illeggibile("flusso compresso guasto");
        return aperto.toStdString();
    }

    // Walks the tree depth first, which gives the pages in reading order. Each comes back as a
    // copy of its own dictionary, with no entries added from the nodes above it.
    std::vector<Valore> pagine(const Valore& nodo)
    {
        const Valore* tipo = richiesto(nodo, "Type");
        if (tipo->testo == "Page")
            return {nodo};
        std::vector<Valore> tutte;
        for (const Valore& figlio : risolvi(*richiesto(nodo, "Kids")).lista)
            for (Valore& pagina : pagine(risolvi(figlio)))
                tutte.push_back(std::move(pagina));
        return tutte;
    }

    Carattere carattere(const Valore& riferimento)
    {
        const Valore font = risolvi(riferimento);
        // The Tj branch of leggiPagina reads two bytes for each code, which suits these composite
        // fonts; a simple font has one byte a code.
        if (richiesto(font, "Subtype")->testo != "Type0")
            illeggibile("un font che non è di tipo 0");
        Carattere letto;
        letto.nome = richiesto(font, "BaseFont")->testo;
        // The widths and the descriptor belong to the descendant font, while ToUnicode belongs to
        // the outer one, which is why conMappa is given font.
        const Valore discendente = risolvi(risolvi(*richiesto(font, "DescendantFonts")).lista.at(0));
        if (const Valore* predefinita = discendente.voce("DW"))
            letto.larghezzaPredefinita = risolvi(*predefinita).numero;
        if (const Valore* larghezze = discendente.voce("W")) {
            // Either "c [w1 w2 ...]" or "c-first c-last w".
            const std::vector<Valore> voci = risolvi(*larghezze).lista;
            // "3 [500 600] 10 12 250" gives 500 to code 3, 600 to code 4 and 250 to codes 10 to
            // 12, with i going from 0 to 2 to 5. A last group that is cut short is dropped.
            for (std::size_t i = 0; i + 1 < voci.size();) {
                const auto primo = static_cast<unsigned>(voci[i].numero);
                if (voci[i + 1].e(Valore::Tipo::Lista)) {
                    for (std::size_t k = 0; k < voci[i + 1].lista.size(); ++k)
                        letto.larghezze[primo + static_cast<unsigned>(k)] = voci[i + 1].lista[k].numero;
                    i += 2;
                } else if (i + 2 < voci.size()) {
                    for (auto c = primo; c <= static_cast<unsigned>(voci[i + 1].numero); ++c)
                        letto.larghezze[c] = voci[i + 2].numero;
                    i += 3;
                } else {
                    break;
                }
            }
        }
        // As poppler takes them: their size, the sign they should have, and nothing from a descriptor that
        // gives zero or an absurd value.
        if (const Valore* descrittore = discendente.voce("FontDescriptor")) {
            const Valore d = risolvi(*descrittore);
            // The embedded font's own measures go before the descriptor's. When they are not to be
            // had, misureDiWindows has changed nothing, and the descriptor is tried next.
            if (const Valore* file = d.voce("FontFile2"); file && misureDiWindows(flusso(*file), letto))
                return conMappa(font, letto);
            if (const Valore* ascesa = d.voce("Ascent"); ascesa && ascesa->e(Valore::Tipo::Numero)) {
                const double a = std::fabs(ascesa->numero / 1000);
                if (a != 0 && a < 3)
                    letto.ascesa = a;
            }
            if (const Valore* discesa = d.voce("Descent"); discesa && discesa->e(Valore::Tipo::Numero)) {
                // A descent of 212 or of -212 becomes -0.212 either way.
                const double s = -std::fabs(discesa->numero / 1000);
                if (s != 0 && s > -3)
                    letto.discesa = s;
            }
        }
        return conMappa(font, letto);
    }

    // Both ways out of carattere pass here, so the codes' text is read wherever the measures came
    // from. Without a ToUnicode map the codes have no text, and leggiPagina treats them as blanks.
    Carattere conMappa(const Valore& font, Carattere letto)
    {
        if (const Valore* mappa = font.voce("ToUnicode"))
            leggiMappa(flusso(*mappa), letto);
        return letto;
    }

    // Qt's Windows font engine embeds the face's OS/2 table and lays each line on its Windows ascent and
    // descent, as GDI does, but writes the descriptor's Ascent and Descent from the typographic ones, scaled
    // to another size: there the words' boxes are those of the lines as drawn. Whether the face has the
    // table.
    static bool misureDiWindows(const std::string& truetype, Carattere& carattere)
    {
        // A number of that many bytes, highest first, or nothing when it would reach past the end
        // of the font, so a truncated font leads to false rather than to a read outside it.
        const auto intero = [&](std::size_t dove, int byte) -> std::optional<unsigned> {
            if (dove + static_cast<std::size_t>(byte) > truetype.size())
                return std::nullopt;
            return codice(std::string_view(truetype).substr(dove, static_cast<std::size_t>(byte)));
        };
        // Looks a table up in the font's directory: the count at byte 4, then records of 16 bytes
        // from byte 12, each with its tag first and the table's offset 8 bytes in. The third
        // record begins at 44, its offset at 52.
        const auto tabella = [&](std::string_view nome) -> std::optional<std::size_t> {
            const std::optional<unsigned> tabelle = intero(4, 2);
            for (unsigned i = 0; tabelle && i < *tabelle && 12 + 16 * i + 16 <= truetype.size(); ++i)
                if (truetype.compare(12 + 16 * i, 4, nome) == 0)
                    if (const auto dove = intero(12 + 16 * i + 8, 4))
                        return *dove;
            return std::nullopt;
        };
        const auto os2 = tabella("OS/2"), testa = tabella("head");
        if (!os2 || !testa)
            return false;
        // The Windows ascent and descent, and the units per em that turn them into fractions: 1854
        // of 2048 is about 0.905. This descent is positive downwards, hence the minus sign below.
        const auto ascesa = intero(*os2 + 74, 2), discesa = intero(*os2 + 76, 2), em = intero(*testa + 18, 2);
        if (!ascesa || !discesa || !em || *em == 0)
            return false;
        carattere.ascesa = double(*ascesa) / *em;
        carattere.discesa = -double(*discesa) / *em;
        return true;
    }

    // Fills in the text of the font's codes. Strings and lists are gathered only between a begin
    // word and its end word; the count ahead of a begin word and the rest of the map are read and
    // dropped.
    static void leggiMappa(const std::string& testo, Carattere& carattere)
    {
        Lettore lettore(testo);
        std::vector<Valore> operandi;
        enum class Sezione
        {
            Altro,
            Caratteri,
            Intervalli
        } sezione = Sezione::Altro;
        while (!lettore.finito()) {
            Valore v = lettore.valore();
            if (v.parola("beginbfchar")) {
                sezione = Sezione::Caratteri;
            } else if (v.parola("beginbfrange")) {
                sezione = Sezione::Intervalli;
            } else if (v.parola("endbfchar") || v.parola("endbfrange")) {
                sezione = Sezione::Altro;
            } else if (sezione == Sezione::Caratteri && v.e(Valore::Tipo::Stringa)) {
                operandi.push_back(std::move(v));
                if (operandi.size() == 2) {
                    // "<0003> <0041>" gives code 3 the text "A".
                    carattere.testo[codice(operandi[0].testo)] = utf8DaUtf16(operandi[1].testo);
                    operandi.clear();
                }
                continue;
            } else if (sezione == Sezione::Intervalli &&
                       (v.e(Valore::Tipo::Stringa) || v.e(Valore::Tipo::Lista))) {
                operandi.push_back(std::move(v));
                if (operandi.size() == 3) {
                    // The range's first and last code, then its destination. "<0005> <0007>
                    // <0061>" gives a, b and c to codes 5, 6 and 7; a list gives each code its own
                    // text instead, and codes beyond the list's end get none.
                    const unsigned primo = codice(operandi[0].testo), ultimo = codice(operandi[1].testo);
                    for (unsigned c = primo; c <= ultimo; ++c) {
                        if (operandi[2].e(Valore::Tipo::Lista)) {
                            if (c - primo < operandi[2].lista.size())
                                carattere.testo[c] = utf8DaUtf16(operandi[2].lista[c - primo].testo);
                        } else {
                            // The destination's last byte counts up along the range.
                            std::string destinazione = operandi[2].testo;
                            if (!destinazione.empty())
                                destinazione.back() = static_cast<char>(destinazione.back() + (c - primo));
                            carattere.testo[c] = utf8DaUtf16(destinazione);
                        }
                    }
                    operandi.clear();
                }
                continue;
            }
            // Reached by tokens that are not operands of an open section; the branches that gather
            // operands leave by continue so as to keep them.
            operandi.clear();
        }
    }

    // The words of one page, as poppler's text output splits and boxes them in raw order.
    void leggiPagina(const Valore& pagina, PaginaPdf& risultato)
    {
        const Valore* riquadro =
            pagina.voce("CropBox") ? pagina.voce("CropBox") : richiesto(pagina, "MediaBox");
        const std::vector<Valore> lati = risolvi(*riquadro).lista;
        if (lati.size() != 4)
            illeggibile("riquadro della pagina");
        // The box may name any two opposite corners, so the lower and the higher value of each
        // pair are sorted out here.
        const double x0 = std::min(lati[0].numero, lati[2].numero),
                     x1 = std::max(lati[0].numero, lati[2].numero);
        const double y0 = std::min(lati[1].numero, lati[3].numero),
                     y1 = std::max(lati[1].numero, lati[3].numero);
        risultato.larghezza = x1 - x0;
        risultato.altezza = y1 - y0;
        // The device space of the text output: points from the page's top-left corner, y downwards.
        const Matrice schermo{1, 0, 0, -1, -x0, y1};

        std::map<std::string, Carattere> caratteri;
        const Valore risorse = pagina.voce("Resources") ? risolvi(*pagina.voce("Resources")) : Valore{};
        if (const Valore* font = risorse.voce("Font")) {
            for (const auto& [nome, riferimento] : risolvi(*font).voci) {
                // Keyed by the name the content stream uses in Tf. The map is complete before the
                // operators run, and the pointers in Stato lead into it.
                caratteri.emplace(nome, carattere(riferimento));
                const std::string& base = caratteri.at(nome).nome;
                if (std::find(risultato.font.begin(), risultato.font.end(), base) == risultato.font.end())
                    risultato.font.push_back(base);
            }
        }

        // One stream or several, read as one.
        std::string contenuto;
        if (const Valore* contenuti = pagina.voce("Contents")) {
            // Contents may be a stream, a list of streams or a reference to such a list. Only the
            // first is passed on as a reference, because flusso needs one.
            const bool unoSolo = contenuti->e(Valore::Tipo::Riferimento) &&
                                 !oggetto(static_cast<int>(contenuti->numero)).valore.e(Valore::Tipo::Lista);
            // The line feed keeps the last token of one part from running into the first of the
            // next.
            for (const Valore& parte : unoSolo ? std::vector<Valore>{*contenuti} : risolvi(*contenuti).lista)
                contenuto += flusso(parte) + "\n";
        }

        // What q saves and Q brings back. The text matrices are not part of it: BT sets them anew.
        struct Stato
        {
            Matrice ctm;
            const Carattere* carattere = nullptr;
            double corpo = 0;
        };
        std::vector<Stato> salvati;
        Stato stato;
        // testo moves on with each glyph, while riga stays at the start of the line, from which Td
        // counts.
        Matrice testo, riga;
        // The word being built, empty between words. baseParola and corpoParola are the baseline
        // and size of its first letter, against which the next ones are compared.
        std::optional<ParolaPdf> parola;
        double baseParola = 0, corpoParola = 0;
        const auto chiudiParola = [&] {
            if (parola)
                risultato.parole.push_back(std::move(*parola));
            parola.reset();
        };

        Lettore lettore(contenuto);
        std::vector<Valore> operandi;
        while (!lettore.finito()) {
            Valore v = lettore.valore();
            // Operands come before their operator, so they are gathered until a keyword arrives.
            if (!v.e(Valore::Tipo::Parola)) {
                operandi.push_back(std::move(v));
                continue;
            }
            const std::string& op = v.testo;
            // Counts from the last operand: numero(1) is the last, numero(2) the one before it.
            const auto numero = [&](std::size_t dalFondo) {
                if (operandi.size() < dalFondo)
                    illeggibile("operandi mancanti per " + op);
                return operandi[operandi.size() - dalFondo].numero;
            };
            if (op == "q") {
                salvati.push_back(stato);
            } else if (op == "Q") {
                // A Q without its q changes nothing.
                if (!salvati.empty()) {
                    stato = salvati.back();
                    salvati.pop_back();
                }
            } else if (op == "cm") {
                // The new matrix applies before the one in force, so it works in the coordinates
                // already set up.
                stato.ctm = daLista(operandi).per(stato.ctm);
            } else if (op == "BT") {
                testo = riga = Matrice{};
            } else if (op == "Tm") {
                testo = riga = daLista(operandi);
            } else if (op == "Td" || op == "TD") {
                // Moves from the start of the line, not from where the last glyph ended, and the
                // new place becomes the start of the line.
                riga = Matrice{1, 0, 0, 1, numero(2), numero(1)}.per(riga);
                testo = riga;
            } else if (op == "Tf") {
                if (operandi.size() < 2)
                    illeggibile("operandi mancanti per Tf");
                const auto trovato = caratteri.find(operandi[operandi.size() - 2].testo);
                if (trovato == caratteri.end())
                    illeggibile("font " + operandi[operandi.size() - 2].testo + " non tra le risorse");
                stato.carattere = &trovato->second;
                stato.corpo = numero(1);
            } else if (op == "TJ" || op == "'" || op == "\"" || op == "Tz" || op == "Tc" || op == "Tw" ||
                       op == "Ts") {
                // These would show text or change its spacing, width or height in ways the Tj
                // branch does not reckon with. Passing over them would give wrong boxes without a
                // sign, so they stop the reading.
                illeggibile("l'operatore " + op + ", che Qt non scrive");
            } else if (op == "Tj") {
                if (!stato.carattere || operandi.empty())
                    illeggibile("Tj senza font o testo");
                // Identity-H: two bytes a code.
                const std::string& codici = operandi.back().testo;
                for (std::size_t i = 0; i + 1 < codici.size(); i += 2) {
                    const unsigned c = codice(std::string_view(codici).substr(i, 2));
                    const double avanzamento = stato.carattere->larghezza(c) * stato.corpo;
                    // From text space to the page and then to the device, whose y runs downwards.
                    const Matrice dispositivo = testo.per(stato.ctm).per(schermo);
                    // The boxes are upright and each width is measured along x, which holds only
                    // for text that runs level from left to right.
                    if (dispositivo.b != 0 || dispositivo.c != 0 || dispositivo.a <= 0)
                        illeggibile("testo ruotato");
                    const auto [x, y] = dispositivo.punto(0, 0);
                    const double w = dispositivo.spostamento(avanzamento, 0).first;
                    // The size as it appears on the page, from the height of one em taken through
                    // both matrices: 50 under a ctm that scales by 0.24 is 12. The length of the
                    // vector stays the same when an axis is flipped.
                    const auto [cx, cy] = stato.ctm.spostamento(testo.c * stato.corpo, testo.d * stato.corpo);
                    const double corpo = std::hypot(cx, cy);
                    // Done before the tests below can skip the glyph, since blanks and glyphs off
                    // the page also move the ones after them. x and y were taken before the move.
                    testo = Matrice{1, 0, 0, 1, avanzamento, 0}.per(testo);

                    const auto scritto = stato.carattere->testo.find(c);
                    const std::string lettera =
                        scritto != stato.carattere->testo.end() ? scritto->second : "";
                    // Outside the page, or a blank: no letter of a word.
                    if (x + w < 0 || x > risultato.larghezza || y < 0 || y > risultato.altezza)
                        continue;
                    // A code without text counts as a blank. A blank ends the word, whereas a
                    // glyph off the page is passed over and leaves the word open.
                    if (lettera.empty() || lettera == " " || lettera == "\t" || lettera == "\xC2\xA0") {
                        chiudiParola();
                        continue;
                    }
                    // A new word begins on another baseline, at another size, after a gap or on a
                    // jump back. At size 10 that is a gap of more than 1 point or a step back of
                    // more than 2.
                    if (parola &&
                        (std::fabs(y - baseParola) > 0.5 || corpo != corpoParola ||
                         x - parola->xMax > 0.1 * corpoParola || x - parola->xMax < -0.2 * corpoParola))
                        chiudiParola();
                    if (!parola) {
                        // y is the baseline and grows downwards: at 100, with size 10 and the
                        // default measures, the box goes from 90.5 to 103.5. Later letters widen
                        // the box but leave its height.
                        parola = ParolaPdf{"", x, y - stato.carattere->ascesa * corpo, x,
                                           y - stato.carattere->discesa * corpo};
                        baseParola = y;
                        corpoParola = corpo;
                    }
                    parola->testo += lettera;
                    parola->xMax = x + w;
                }
            }
            // Also after operators that are not handled here, so that their operands are not taken
            // for those of the next one.
            operandi.clear();
        }
        // The page's last word may have no blank after it and would be lost without this; it also
        // keeps a word from running on into the next page.
        chiudiParola();
    }

    std::string m_dati;
    // The byte offset of each object in use, by its number, as leggiRiferimenti found it.
    std::map<int, std::size_t> m_posizioni;
    // The objects read so far. Entries are not removed, as references to them are handed out.
    std::map<int, Oggetto> m_oggetti;
    Valore m_trailer;
};

} // namespace

// The Documento lives for this one call, and the result holds its own copies of the text. A file
// that cannot be opened throws just as an unreadable one does.
PaginaPdf leggiPdfInterno(const std::string& file)
{
    return Documento(file).pagina();
}
