// The writer: a book model as the text of a book that the library reads back
// as exactly that model.
//
// The readers find their keywords anywhere and read partly through a window
// of 511 characters, so the text is laid out by distances: the header block
// right behind WURF_BUCH; SCHEITEL and BALLISTIK alone in the window that
// ends with the first STANDARD_TAFEL; every STANDARD_TAFEL occurrence (end
// lines too) far enough from the one before to be indexed where it stands;
// every table long enough that the window reading of its column assignment
// ends before the next table; the correction tables at the end of the last
// section, each far enough from the one before to be read in full. The
// distances are padded with comment lines that hold no keyword and none of
// the characters the readers look for.
//
// A model the format cannot hold is refused, naming its field, before any
// text is handed out; the finished text is read back with the library's own
// reader, and a model that would not come back exactly is refused too.
#include "Buchmodell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "wurfbuch/Texte.h"
#include "modell/buchmodell_intern.h"
#include "format/grenzen.h"
#include "lesen/leser.h"
#include "format/text.h"
#include "format/zahlschrift.h"

using namespace wurfbuch_intern;

namespace {

using Ort = Schreibfehler::Ort;

// Every distance the readers need at least is kept with this many
// characters to spare.
constexpr std::size_t RAND = 64;
// A stretch that the readers must see within one window of 511 characters
// takes at most this many, each line end counted twice, so that it still
// fits when the line ends become CR-LF.
constexpr std::size_t FENSTER_NUTZBAR = FENSTER - 32;
// The longest line written; the reader takes 511 characters with the line end.
constexpr std::size_t ZEILE_HOECHSTENS = 500;
// What the reader keeps of one line of a column assignment.
constexpr std::size_t EINTRAG_HOECHSTENS = 79;

// The distances of the format (Buchformat.h). A STANDARD_TAFEL occurrence
// is indexed where it stands when it begins this far behind the one before.
constexpr std::size_t STANDARD_ABSTAND = Buchformat::STANDARD_ABSTAND;
// The window reading of a table's column assignment carries the reading on
// to this far behind S, the first character after the header line (after
// the PARAMETER line of a non-standard table).
constexpr std::size_t BELEGUNG_REICHWEITE = Buchformat::BELEGUNG_REICHWEITE;
// A correction table is read in full when the end of its keyword lies this
// far behind the start of its section, behind the end of the previous
// table's keyword, and behind the end of that table's end line.
constexpr std::size_t KORREKTUR_HINTER_ABSCHNITT = Buchformat::KORREKTUR_HINTER_ABSCHNITT;
constexpr std::size_t KORREKTUR_ABSTAND = Buchformat::KORREKTUR_ABSTAND;
constexpr std::size_t KORREKTUR_HINTER_ENDE = Buchformat::KORREKTUR_HINTER_ENDE;

// Lines whose keyword position matters, and the lengths of keywords.
using Buchformat::KORREKTUR_TAFEL;
using Buchformat::SCHEITEL;
using Buchformat::WURF_BUCH;
using Buchformat::ZEILENLAENGE;
const std::string ENDE_STANDARD = std::string("  ") + Buchformat::ENDE + " " + Buchformat::STANDARD_TAFEL;
// "  ENDE " before the keyword in ENDE_STANDARD
const std::size_t VOR_STANDARD = ENDE_STANDARD.size() - std::strlen(Buchformat::STANDARD_TAFEL);
const std::string ENDE_KORREKTUR = std::string(Buchformat::ENDE) + " " + KORREKTUR_TAFEL;

// Blanks to copy from, as many as a column's alignment may need.
const char LEERZEICHEN[ZAHL_PUFFER] = "                                                               ";

// Padding and the leading comment: no keyword, no '=', braces, brackets or
// quotes, never a data line.
const char FUELLZEILE[] = "# -------------------------------------------------------------\n";
constexpr std::size_t FUELLZEILE_LAENGE = sizeof FUELLZEILE - 1;
const char VORSPANN[] =
    "# Firing-table book written by the Wurfbuch library; lines of dashes keep the distances its "
    "reader needs.";

// Keywords that mark the structure of a book: a text, name, unit or word
// that holds one would be found by a reader looking for it.
const char* const STRUKTURWOERTER[] = {WURF_BUCH,       Buchformat::STANDARD_TAFEL,   Buchformat::NICHT_STD_TAFEL,
                                       KORREKTUR_TAFEL, Buchformat::ZIELHOEHENWINKEL, Buchformat::BELEGUNG,
                                       ZEILENLAENGE,    Buchformat::DATENBLOCK};

bool enthaelt(const std::string& text, const char* wort) {
    return findeOhneFall(text.data(), static_cast<long long>(text.size()), wort, std::strlen(wort)) >= 0;
}

// The first keyword in a text that the readers look for between the tables
// and in front of the first one; nullptr for none.
const char* leserwort(const std::string& text) {
    static const char* const LESERWOERTER[] = {WURF_BUCH,
                                               Buchformat::STANDARD_TAFEL,
                                               Buchformat::NICHT_STD_TAFEL,
                                               KORREKTUR_TAFEL,
                                               Buchformat::ZIELHOEHENWINKEL,
                                               Buchformat::BELEGUNG,
                                               ZEILENLAENGE,
                                               Buchformat::DATENBLOCK,
                                               Buchformat::PARAMETER,
                                               Buchformat::SCHEITEL,
                                               Buchformat::BALLISTIK,
                                               Buchformat::ENTFERNUNG_RANGE};
    for (const char* wort : LESERWOERTER)
        if (enthaelt(text, wort)) return wort;
    return nullptr;
}

// A text the data-line reader and the value readers take alike as a
// number, and that reads back as x.
bool schlichteZahl(const std::string& text, float x) {
    if (text.empty() || text.size() > NAMEN_LAENGE) return false;
    if (text.find_first_not_of("0123456789-.") != std::string::npos) return false;
    if (text.find_first_of("0123456789") == std::string::npos) return false;
    return liestSichAls(text.data(), text.size(), x);
}

// The author's text of value c of row i, empty when there is none.
const std::string& geschrieben(const std::vector<std::vector<std::string>>& schrift, std::size_t i, std::size_t c) {
    static const std::string keine;
    if (i >= schrift.size() || c >= schrift[i].size()) return keine;
    return schrift[i][c];
}

// A note behind a header number that no reader can take for a part of the
// book: short, of letters, digits, blanks and the signs of units, and
// without a keyword of the format or of the header.
bool harmloseNotiz(const std::string& notiz) {
    if (notiz.size() > 40) return false;
    for (char c : notiz) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool erlaubt = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             std::strchr(" \t/.%*^_-", c) != nullptr;
        if (!erlaubt || c == '\0') return false;
    }
    if (leserwort(notiz) != nullptr) return false;
    for (const char* wort : {Buchformat::MUNI_PARAMETER, Buchformat::STD_PARAMETER, Buchformat::MUNITION,
                             Buchformat::VERSION, Buchformat::ENDE})
        if (enthaelt(notiz, wort)) return false;
    for (const Kopfzahl& z : KOPFZAHLEN)
        if (enthaelt(notiz, z.schluessel)) return false;
    return true;
}

// The text of the book as it grows, with its positions.
class Satz {
public:
    std::size_t pos() const { return text_.size(); }
    std::string& text() { return text_; }
    void zeile(const std::string& z) {
        text_ += z;
        text_ += '\n';
    }
    // Padding lines until the text reaches position ziel.
    void fuelleBis(std::size_t ziel) {
        while (pos() < ziel) text_ += FUELLZEILE;
    }
    void fuellzeile() { text_ += FUELLZEILE; }
    // Characters from ab to bis, each line end counted twice.
    std::size_t fensterlaenge(std::size_t ab, std::size_t bis) const {
        return bis - ab + static_cast<std::size_t>(std::count(text_.data() + ab, text_.data() + bis, '\n'));
    }

private:
    std::string text_;
};

class Schreiber {
public:
    Schreiber(const buchmodell_typ& modell, Zeilenorte* orte) : m_(modell), orte_(orte) {}

    std::string schreibe() {
        pruefeUmfang();
        b_.text().reserve(umfang());
        schreibeKopf();
        std::size_t letztes_vorkommen = 0;  // start of the last STANDARD_TAFEL occurrence written
        for (std::size_t k = 0; k < m_.abschnitte.size(); ++k)
            letztes_vorkommen = schreibeAbschnitt(k, letztes_vorkommen);
        fuelleMitKommentaren(schreibeKorrekturen(), m_.nachspann, Ort(), "nachspann");
        return std::move(b_.text());
    }

private:
    [[noreturn]] void verweigere(const Ort& ort, const char* feld, const std::string& was) const {
        std::string wo = ortText(m_, ort);
        throw Schreibfehler(ort, feld, wo.empty() ? was : wo + ": " + was);
    }

    // ---- Checks of single values ---------------------------------------

    [[noreturn]] void verweigereZahl(float x, const Ort& ort, const char* feld, const std::string& was) const {
        if (!std::isfinite(x)) verweigere(ort, feld, was + " " + zahlText(x) + " is not a finite number");
        verweigere(ort, feld,
                   was + " " + zahlText(x) + " cannot be written in 47 characters so that it reads back the same");
    }

    // A number's text, or a refusal that names it.
    std::string zahl(float x, const Ort& ort, const char* feld, const std::string& was) const {
        char puffer[ZAHL_PUFFER];
        std::size_t n = schreibeZahl(x, puffer);
        if (n == 0) verweigereZahl(x, ort, feld, was);
        return std::string(puffer, n);
    }

    // A number as its author wrote it, where that text is one the readers
    // take as a plain number (digits, a sign, a point) and it reads back as
    // x; else the writer's own text.
    std::string zahl(float x, const std::string& schrift, const Ort& ort, const char* feld,
                     const std::string& was) const {
        if (schlichteZahl(schrift, x)) return schrift;
        return zahl(x, ort, feld, was);
    }

    // A header number with the note its author wrote behind it ("122 mm"):
    // the note is kept where no reader can take it for a part of the book.
    std::string kopfzahl(float x, const std::string& schrift, const char* feld, const char* schluessel) const {
        const std::size_t luecke = schrift.find_first_of(" \t");
        const std::string nummer = schrift.substr(0, luecke);
        const std::string text = zahl(x, nummer, Ort(), feld, schluessel);
        if (luecke == std::string::npos || text != nummer) return text;
        const std::string notiz = schrift.substr(luecke);
        return harmloseNotiz(notiz) ? text + notiz : text;
    }

    void pruefeLaengeUndZeichen(const Ort& ort, const char* feld, const std::string& was,
                                const std::string& text) const {
        if (text.size() > NAMEN_LAENGE)
            verweigere(
                ort, feld,
                was + " " + zitiert(text) + " has " + wurfbuch::text::laenge_in_bytes(text) + "; the reader keeps " +
                    wurfbuch::text::grenze_in_bytes(text, NAMEN_LAENGE));
        for (char c : text) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                verweigere(ort, feld, was + " " + zitiert(text) + " holds a control character");
        }
        for (const char* wort : STRUKTURWOERTER) {
            if (findeOhneFall(text.data(), static_cast<long long>(text.size()), wort, std::strlen(wort)) >= 0)
                verweigere(
                    ort, feld,
                    was + " " + zitiert(text) + " holds the keyword " + wort + ", which the reader would find there");
        }
    }

    void pruefeGrossschrift(const Ort& ort, const char* feld, const std::string& was, const std::string& text) const {
        std::string gross = text;
        upperCase(gross.data(), static_cast<int>(gross.size()));
        if (gross != text)
            verweigere(ort, feld,
                       was + " " + zitiert(text) + " would be read as " + zitiert(gross) +
                           "; the reader stores it in upper case");
    }

    // A quoted text of the header.
    void pruefeText(const char* feld, const std::string& was, const std::string& text, bool grossschrift) const {
        pruefeLaengeUndZeichen(Ort(), feld, was, text);
        if (text.find('"') != std::string::npos)
            verweigere(Ort(), feld, was + " " + zitiert(text) + " holds a double quote, which would end it");
        if (grossschrift) pruefeGrossschrift(Ort(), feld, was, text);
    }

    // A name, a unit or a PARAMETER or BELEGUNG word: one token in upper
    // case, without the characters that delimit the parts of a book.
    void pruefeWort(const Ort& ort, const char* feld, const std::string& was, const std::string& text) const {
        if (text.find(' ') != std::string::npos) verweigere(ort, feld, was + " " + zitiert(text) + " has a blank");
        pruefeLaengeUndZeichen(ort, feld, was, text);
        pruefeGrossschrift(ort, feld, was, text);
        std::size_t p = text.find_first_of("={}()[]\"");
        if (p != std::string::npos)
            verweigere(ort, feld,
                       was + " " + zitiert(text) + " holds '" + text[p] + "', which delimits the parts of a book");
    }

    // The word behind PARAMETER or BELEGUNG: the reader takes only a value
    // that begins with a letter (or one of \ ^ _ `).
    void pruefeWertwort(const Ort& ort, const char* feld, const std::string& was, const std::string& text) const {
        if (text.empty()) verweigere(ort, feld, was + " is empty; the reader needs a word there");
        pruefeWort(ort, feld, was, text);
        char c = text[0];
        if (!((c >= 'A' && c <= 'Z') || c == '\\' || c == '^' || c == '_' || c == '`'))
            verweigere(ort, feld,
                       was + " " + zitiert(text) + " does not begin with a letter; the reader takes only a word");
    }

    // Comment lines of the model, checked and written, from the one at ab.
    void schreibeKommentare(const std::vector<std::string>& kommentare, Ort ort, const char* feld,
                            std::size_t ab = 0) {
        for (std::size_t i = ab; i < kommentare.size(); ++i) {
            ort.zeile = static_cast<int>(i);
            const std::string hindernis = kommentarHindernis(kommentare[i]);
            if (!hindernis.empty()) verweigere(ort, feld, "comment line " + zitiert(kommentare[i]) + " " + hindernis);
            b_.zeile(kommentare[i]);
        }
    }

    // Padding up to position ziel, then the comments. Padding lines of the
    // author's own at the front of the comments (a '#' and only dashes,
    // dots, equals signs and the like) stand before the padding and count
    // towards it, so that a book laid out anew keeps them where they stand
    // and grows no padding of its own beside them.
    void fuelleMitKommentaren(std::size_t ziel, const std::vector<std::string>& kommentare, const Ort& ort,
                              const char* feld) {
        std::size_t fuellend = 0;
        while (fuellend < kommentare.size() && autorfuellzeile(kommentare[fuellend])) ++fuellend;
        schreibeKommentare(std::vector<std::string>(kommentare.begin(), kommentare.begin() + fuellend), ort, feld);
        b_.fuelleBis(ziel);
        schreibeKommentare(kommentare, ort, feld, fuellend);
    }

    static bool autorfuellzeile(const std::string& zeile) {
        return zeile.size() >= 2 && zeile[0] == '#' && zeile.find_first_not_of("# -=.*_~+") == std::string::npos;
    }

    // ---- Counts ----------------------------------------------------------

    void pruefeUmfang() const {
        const std::size_t n = m_.abschnitte.size();
        if (n == 0) verweigere(Ort(), "abschnitte", "the model has no section; a book holds at least one");
        if (!m_.mit_winkeln && n > 1)
            verweigere(Ort(), "abschnitte",
                       std::to_string(n) +
                           " sections in a book without target elevation angles; "
                           "only sections that name an angle can be more than one");
        if (n > static_cast<std::size_t>(ABSCHNITTE))
            verweigere(Ort(), "abschnitte", std::to_string(n) + " sections; a book holds at most 25");
        for (std::size_t k = 0; k < n; ++k) {
            Ort ort;
            ort.abschnitt = static_cast<int>(k);
            const auto& tafeln = m_.abschnitte[k].tafeln;
            if (tafeln.empty()) verweigere(ort, "tafeln", "the section has no standard table");
            if (tafeln.size() > static_cast<std::size_t>(NICHT_STD_TAFELN) + 1)
                verweigere(ort, "tafeln",
                           std::to_string(tafeln.size() - 1) + " non-standard tables; a section holds at most 12");
            // What a section does not replace it keeps from the one before.
            if (k > 0 && tafeln.size() < m_.abschnitte[k - 1].tafeln.size())
                verweigere(ort, "tafeln",
                           std::to_string(tafeln.size() - 1) + " non-standard tables, fewer than the " +
                               std::to_string(m_.abschnitte[k - 1].tafeln.size() - 1) +
                               " of the section before; a section keeps the tables of the section before "
                               "that it does not replace");
            for (std::size_t t = 0; t < tafeln.size(); ++t) {
                ort.tafel = static_cast<int>(t);
                if (tafeln[t].zeilen.size() > static_cast<std::size_t>(ZEILEN))
                    verweigere(ort, "zeilen",
                               std::to_string(tafeln[t].zeilen.size()) + " rows; a table holds at most 600");
            }
        }
        if (m_.korrekturen.size() > static_cast<std::size_t>(KORREKTUREN))
            verweigere(Ort(), "korrekturen",
                       std::to_string(m_.korrekturen.size()) + " correction tables; a book holds at most 3");
        for (std::size_t c = 0; c < m_.korrekturen.size(); ++c) {
            Ort ort;
            ort.korrektur = static_cast<int>(c);
            if (m_.korrekturen[c].zeilen.size() > static_cast<std::size_t>(ZEILEN))
                verweigere(
                    ort, "zeilen",
                    std::to_string(m_.korrekturen[c].zeilen.size()) + " rows; a correction table holds at most 600");
        }
    }

    // ---- Header ------------------------------------------------------------

    void schreibeKopf() {
        const buchkopf_typ& k = m_.kopf;
        pruefeText("munition", "MUNITION", k.munition, false);
        pruefeText("version", "VERSION", k.version, false);
        pruefeText("ballistik", "BALLISTIK", k.ballistik, true);
        if (findeOhneFall(k.ballistik.data(), static_cast<long long>(k.ballistik.size()), "SCHEITEL", 8) >= 0)
            verweigere(Ort(), "ballistik",
                       "BALLISTIK " + zitiert(k.ballistik) +
                           " holds SCHEITEL, which the reader would take for the apex range");

        schreibeKommentare(m_.vorspann, Ort(), "vorspann");
        if (m_.schreiberhinweis) b_.zeile(VORSPANN);
        // WURF_BUCH ends at position 511 or later: the header block is then
        // the 511 characters right behind it.
        b_.fuelleBis(FENSTER + 1 - std::strlen(WURF_BUCH) + RAND);
        b_.zeile(WURF_BUCH);
        const std::size_t kopfblock = b_.pos() - 1;

        // The numbers first: each is the first occurrence of its keyword
        // behind its block's keyword, which no text may come before. VERSION
        // before MUNITION, which is searched in the whole block.
        for (const char* block : Buchformat::KOPFBLOECKE) {
            b_.zeile(std::string(block) + " {");
            for (const Kopfzahl& z : KOPFZAHLEN) {
                if (z.pflicht && std::strcmp(z.block, block) == 0)
                    b_.zeile(std::string("  ") + z.schluessel + " = " +
                             kopfzahl(k.*z.wert, schrift(z.schluessel), z.feld, z.schluessel));
            }
            b_.zeile("}");
        }
        if (!k.version.empty()) b_.zeile(std::string(Buchformat::VERSION) + " = " + zitiert(k.version));
        if (!k.munition.empty()) b_.zeile(std::string(Buchformat::MUNITION) + " = " + zitiert(k.munition));
        if (b_.fensterlaenge(kopfblock, b_.pos()) > FENSTER_NUTZBAR)
            verweigere(Ort(), "",
                       "the header takes " + std::to_string(b_.fensterlaenge(kopfblock, b_.pos())) + " of the " +
                           std::to_string(FENSTER_NUTZBAR) +
                           " characters the reader sees behind WURF_BUCH; shorten MUNITION, VERSION or the numbers");

        // SCHEITEL and BALLISTIK are read from the 511 characters that end
        // with the first STANDARD_TAFEL: the header lies before them, and the
        // comments of the first table. A SCHEITEL needs an ENTFERNUNG_RANGE
        // before it in those characters.
        Ort erste;
        erste.abschnitt = 0;
        erste.tafel = STANDARD_TAFEL;
        fuelleMitKommentaren(b_.pos() + FENSTER + RAND,
                             !m_.abschnitte.empty() && !m_.abschnitte[0].tafeln.empty()
                                 ? m_.abschnitte[0].tafeln[0].kommentare
                                 : std::vector<std::string>(),
                             erste, "kommentare");
        if (!gleicheBits(k.scheitel, 0.0f)) {
            b_.zeile(std::string(Buchformat::ENTFERNUNG_RANGE) + " {");
            b_.zeile(std::string("  ") + SCHEITEL + " = " +
                     kopfzahl(k.scheitel, schrift(SCHEITEL), "scheitel", SCHEITEL));
            b_.zeile("}");
        }
        if (!k.ballistik.empty()) b_.zeile(std::string(Buchformat::BALLISTIK) + " = " + zitiert(k.ballistik));
    }

    // ---- Sections and tables ---------------------------------------------

    // Writes section k; returns where its last STANDARD_TAFEL occurrence (the
    // standard table's end line) begins.
    std::size_t schreibeAbschnitt(std::size_t k, std::size_t letztes_vorkommen) {
        const buchabschnitt_typ& a = m_.abschnitte[k];
        Ort ort;
        ort.abschnitt = static_cast<int>(k);
        std::string winkel;
        if (m_.mit_winkeln) {
            winkel = zahl(a.winkel, ort, "winkel", "angle");
        } else if (!gleicheBits(a.winkel, 0.0f)) {
            verweigere(ort, "winkel", "angle " + zahlText(a.winkel) + " in a book without target elevation angles");
        }
        if (k > 0) {
            Ort o = ort;
            o.tafel = STANDARD_TAFEL;
            fuelleMitKommentaren(letztes_vorkommen + STANDARD_ABSTAND + RAND - FUELLZEILE_LAENGE, a.tafeln[0].kommentare,
                                 o, "kommentare");
        }
        // The line before a STANDARD_TAFEL header must not end in ENDE, or
        // the header is taken for an end line: always a padding line.
        b_.fuellzeile();
        abschnitt_anfang_ = b_.pos();

        std::size_t ende = 0;
        for (std::size_t t = 0; t < a.tafeln.size(); ++t) {
            ort.tafel = static_cast<int>(t);
            const buchtafel_typ* vorher =
                k > 0 && t < m_.abschnitte[k - 1].tafeln.size() ? &m_.abschnitte[k - 1].tafeln[t] : nullptr;
            std::size_t e = schreibeTafel(a.tafeln[t], ort, vorher, winkel);
            if (t == STANDARD_TAFEL) ende = e;
        }
        return ende;
    }

    // Writes one table; for the standard table returns where the keyword of
    // its end line begins.
    std::size_t schreibeTafel(const buchtafel_typ& tafel, const Ort& ort, const buchtafel_typ* vorher,
                              const std::string& abschnittswinkel) {
        const bool standard = ort.tafel == STANDARD_TAFEL;
        const std::size_t kopf = b_.pos();
        if (standard) {
            if (tafel.parameter != "STANDARD")
                verweigere(ort, "parameter",
                           "PARAMETER " + zitiert(tafel.parameter) + "; the standard table's is always STANDARD");
            b_.zeile(Buchformat::STANDARD_TAFEL);
        } else {
            pruefeWertwort(ort, "parameter", Buchformat::PARAMETER, tafel.parameter);
            schreibeKommentare(tafel.kommentare, ort, "kommentare");
            b_.zeile(Buchformat::NICHT_STD_TAFEL);
            b_.zeile(std::string(Buchformat::PARAMETER) + " = " + tafel.parameter);
        }
        const std::size_t s = b_.pos();

        if (m_.mit_winkeln) {
            // The standard table's line names the angle of the section too.
            if (standard &&
                !gleicheBits(tafel.zielhoehenwinkel, m_.abschnitte[static_cast<std::size_t>(ort.abschnitt)].winkel))
                verweigere(ort, "zielhoehenwinkel",
                           "ZIELHOEHENWINKEL " + zahlText(tafel.zielhoehenwinkel) +
                               " differs from the section's angle " + abschnittswinkel +
                               "; the standard table's line gives both");
            b_.zeile(std::string(Buchformat::ZIELHOEHENWINKEL) + " = " +
                     zahl(tafel.zielhoehenwinkel, ort, "zielhoehenwinkel", Buchformat::ZIELHOEHENWINKEL));
        } else if (!gleicheBits(tafel.zielhoehenwinkel, 0.0f)) {
            verweigere(
                ort, "zielhoehenwinkel",
                "ZIELHOEHENWINKEL " + zahlText(tafel.zielhoehenwinkel) + " in a book without target elevation angles");
        }
        if (tafel.zeilenlaenge < 0 || tafel.zeilenlaenge > SPALTEN)
            verweigere(ort, "zeilenlaenge",
                       "ZEILENLAENGE " + std::to_string(tafel.zeilenlaenge) +
                           (tafel.zeilenlaenge < 0 ? " cannot be written: the reader takes no sign there"
                                                   : "; a row holds at most 16 values"));

        schreibeBelegung(tafel, ort, vorher);
        const std::size_t zl = b_.pos();
        b_.zeile(std::string(ZEILENLAENGE) + " = " + std::to_string(tafel.zeilenlaenge));
        // The block from S to the end of ZEILENLAENGE is read in one window.
        const std::size_t noetig = b_.fensterlaenge(s, zl + std::strlen(ZEILENLAENGE));
        if (noetig > FENSTER_NUTZBAR)
            verweigere(ort, "spalten",
                       "the column assignment takes " + std::to_string(noetig) + " of the " +
                           std::to_string(FENSTER_NUTZBAR) +
                           " characters the reader sees at once; use shorter names, units or levels");
        b_.zeile(Buchformat::DATENBLOCK);
        schreibeZeilen(tafel, ort);

        if (standard) {
            // The end line is itself an occurrence of STANDARD_TAFEL.
            b_.fuelleBis(kopf + STANDARD_ABSTAND + RAND - VOR_STANDARD);
            const std::size_t ende = b_.pos() + VOR_STANDARD;
            b_.zeile(ENDE_STANDARD);
            return ende;
        }
        // The next table's header lies behind the window reading of this
        // one's column assignment, which does not end inside the end line.
        b_.fuelleBis(s + BELEGUNG_REICHWEITE + RAND);
        b_.zeile("  ENDE NICHT_STD_TAFEL");
        return 0;
    }

    // The column assignment: one entry per named column, "NAME (level) =
    // (j) [unit]", the first on the line of the keyword.
    void schreibeBelegung(const buchtafel_typ& tafel, const Ort& ort, const buchtafel_typ* vorher) {
        const bool standard = ort.tafel == STANDARD_TAFEL;
        const auto& sp = tafel.spalten;
        // What the reader keeps of descriptor 0 when no entry names it.
        const float stufe_vorher = vorher != nullptr ? vorher->spalten[0].wert : 0.0f;
        // Descriptor 0 of a non-standard table is named "standard" by the
        // reader when nothing names descriptor 1.
        const bool vorgabe_entf = !standard && sp[0].name == "standard" && sp[1].name == "ENTF" &&
                                  (vorher == nullptr || vorher->spalten[1].name.empty());

        std::vector<std::string> eintraege;
        bool vor_luecke = true;  // the reader gives units only up to the first unnamed column
        for (int j = 0; j < BESCHREIBER; ++j) {
            Ort o = ort;
            o.spalte = j;
            const buchspalte_typ& s = sp[j];
            const bool faktor = standard && j >= 1 && j <= tafel.zeilenlaenge;
            if (j > 0 && s.name.empty()) vor_luecke = false;

            std::string name = s.name;
            bool eintrag = !s.name.empty();
            if (j == 0 && (standard || s.name == "standard")) {
                if (standard && s.name != " ")
                    verweigere(o, "name",
                               "name " + zitiert(s.name) + "; the reader names column 0 of the standard table \" \"");
                // The name is the reader's; an entry only carries the level.
                eintrag = !gleicheBits(s.wert, stufe_vorher);
                name = "NORM";
            } else if (j == 1 && standard && s.name != "ENTF") {
                verweigere(o, "name",
                           "name " + zitiert(s.name) + "; the reader names column 1 of the standard table ENTF");
            } else if (j == 1 && vorgabe_entf) {
                eintrag = false;
            } else if (!s.name.empty()) {
                pruefeWort(o, "name", "name", s.name);
            }

            std::string einheit = einheitImEintrag(s, o, standard, vor_luecke);
            if (s.name.empty()) {
                float leer = faktor ? 1.0f : 0.0f;
                if (!gleicheBits(s.wert, leer))
                    verweigere(o, "wert",
                               "level " + zahlText(s.wert) + " of a column without a name; the reader gives it " +
                                   zahlText(leer));
            }
            if (faktor && !gleicheBits(s.wert, einheitsfaktor(s.einheit)))
                verweigere(o, "wert",
                           "level " + zahlText(s.wert) +
                               "; in the standard table, columns 1 to ZEILENLAENGE "
                               "hold the factor of their unit, here " +
                               zahlText(einheitsfaktor(s.einheit)));
            if (!eintrag) continue;

            // A level stands where it means one: in the columns of a
            // non-standard table other than the range, elsewhere when not 0.
            std::string e = name;
            const bool stufe = (standard || j == 1) ? !faktor && !gleicheBits(s.wert, 0.0f) : true;
            if (stufe) e += " (" + zahl(s.wert, s.wert_schrift, o, "wert", "level") + ")";
            e += " = (" + std::to_string(j) + ")";
            if (e.size() > EINTRAG_HOECHSTENS)
                verweigere(o, "name",
                           "the entry " + zitiert(e) + " has " + std::to_string(e.size()) +
                               " characters; the reader keeps 79 of a column-assignment line");
            if (!einheit.empty()) e += " [" + einheit + "]";
            eintraege.push_back(std::move(e));
        }

        // The first entry stands on the keyword's line; a line that ends
        // right after the brace holds no entries.
        b_.zeile(std::string(Buchformat::BELEGUNG) + " = {" + (eintraege.empty() ? std::string() : " " + eintraege[0]));
        for (std::size_t i = 1; i < eintraege.size(); ++i) b_.zeile("  " + eintraege[i]);
        b_.zeile("}");
    }

    // The unit its author wrote for a column whose unit the reader fixes
    // whatever is written: kept where it is a plain word.
    static std::string geschriebeneEinheit(const buchspalte_typ& s) {
        const std::string& u = s.einheit_schrift;
        const bool wort = !u.empty() && u.size() <= NAMEN_LAENGE &&
                          u.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/_.%*^-") ==
                              std::string::npos;
        return wort ? u : "";
    }

    // The unit to write in brackets for a column, empty when the reader
    // gives the model's unit without one; refuses a unit it cannot give.
    std::string einheitImEintrag(const buchspalte_typ& s, const Ort& o, bool standard, bool vor_luecke) const {
        const std::string& u = s.einheit;
        if (s.name.empty() || o.spalte == 0) {
            if (!u.empty())
                verweigere(o, "einheit",
                           "unit " + zitiert(u) + " of column " + std::to_string(o.spalte) +
                               (s.name.empty() ? ", which has no name" : "") +
                               "; the reader gives units only to named columns 1 to 16");
            return "";
        }
        if (const char* fest = festeEinheit(s.name, standard)) {
            if (u != fest)
                verweigere(o, "einheit",
                           "unit " + zitiert(u) + "; the reader gives " + s.name +
                               " in the standard table always the unit " + zitiert(fest));
            return geschriebeneEinheit(s);
        }
        const char* vorgabe = vor_luecke ? vorgabeEinheit(s.name, standard) : nullptr;
        if (u.empty()) {
            if (vorgabe != nullptr)
                verweigere(o, "einheit",
                           "no unit; the reader gives " + s.name + " without one the unit " + zitiert(vorgabe));
            return "";
        }
        if (!vor_luecke)
            verweigere(o, "einheit",
                       "unit " + zitiert(u) +
                           " of a column behind a column without a name; "
                           "the reader gives it no unit");
        if (u == "mil") return "STRICH";
        if (u == "s") return "SEC";
        if (u == "m" || u == "m/s") {
            if (vorgabe != nullptr && u == vorgabe) return "";
            verweigere(o, "einheit",
                       "unit " + zitiert(u) +
                           " comes only from the reader (ENTF has m; H_ENTF, Z_HOEHE and "
                           "V_END of the standard table have m and m/s); written in "
                           "brackets it would be read as " +
                           zitiert(u == "m" ? "M" : "M/S"));
        }
        pruefeWort(o, "einheit", "unit", u);
        if (gelieferteEinheit(u) != u)
            verweigere(o, "einheit", "unit " + zitiert(u) + " would be read as " + zitiert(gelieferteEinheit(u)));
        return u;
    }

    // The rows, each value right-aligned in its column when the lines stay
    // short enough, else separated by one blank.
    void schreibeZeilen(const buchtafel_typ& tafel, const Ort& ort) {
        const auto& zeilen = tafel.zeilen;
        int breite = std::max(1, tafel.zeilenlaenge);
        for (const buchzeile_typ& z : zeilen) {
            for (int c = SPALTEN - 1; c >= breite; --c) {
                if (!gleicheBits(z[static_cast<std::size_t>(c)], 0.0f)) {
                    breite = c + 1;
                    break;
                }
            }
        }
        const std::size_t n = static_cast<std::size_t>(breite);
        std::size_t spaltenbreite[SPALTEN] = {};
        werteTexte(tafel, ort, n, spaltenbreite);
        std::size_t ausgerichtet = 0;  // length of an aligned row
        for (std::size_t c = 0; c < n; ++c) ausgerichtet += spaltenbreite[c] + 1;
        const bool ausrichten = ausgerichtet <= ZEILE_HOECHSTENS;
        auto zeilenlaenge = [&](std::size_t i) {
            if (ausrichten) return ausgerichtet;
            std::size_t l = 0;
            for (std::size_t c = 0; c < n; ++c) l += laengen_[i * n + c] + 1u;
            return l;
        };
        std::size_t gesamt = 0;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const std::size_t l = zeilenlaenge(i);
            if (l > ZEILE_HOECHSTENS) {
                Ort o = ort;
                o.zeile = static_cast<int>(i);
                verweigere(o, "zeilen",
                           "the row takes " + std::to_string(l) + " characters; a line holds at most " +
                               std::to_string(ZEILE_HOECHSTENS));
            }
            gesamt += l + 1;
        }

        std::string& text = b_.text();
        const std::size_t alt = text.size();
        text.resize(alt + gesamt);
        char* p = &text[alt];
        const char* const ende = p + gesamt;
        std::vector<long long>* orte = zeilenorte(ort);
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            if (orte != nullptr) orte->push_back(p - text.data());
            for (std::size_t c = 0; c < n; ++c) {
                const std::size_t w = i * n + c;
                const std::size_t l = laengen_[w];
                const std::size_t luecke = ausrichten ? spaltenbreite[c] - l + 1 : 1;
                p = kopiere(p, ende, LEERZEICHEN, luecke);
                p = kopiere(p, ende, &werte_[w * ZAHL_PUFFER], l);
            }
            *p++ = '\n';
        }
    }

    // Every value's text in a slot of its own, ZAHL_PUFFER characters
    // apart, and its length; the widest of each column in spaltenbreite.
    void werteTexte(const buchtafel_typ& tafel, const Ort& ort, std::size_t n, std::size_t* spaltenbreite) {
        const auto& zeilen = tafel.zeilen;
        werte_.resize(zeilen.size() * n * ZAHL_PUFFER);
        laengen_.resize(zeilen.size() * n);
        const bool mit_schrift = !tafel.zeilen_schrift.empty();
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            for (std::size_t c = 0; c < n; ++c) {
                const std::size_t w = i * n + c;
                const float x = zeilen[i][c];
                char* const slot = &werte_[w * ZAHL_PUFFER];
                std::size_t l = 0;
                const std::string* schrift = mit_schrift ? &geschrieben(tafel.zeilen_schrift, i, c) : nullptr;
                if (schrift != nullptr && schlichteZahl(*schrift, x)) {
                    l = schrift->size();
                    std::memcpy(slot, schrift->data(), l);
                } else {
                    l = schreibeZahl(x, slot);
                }
                if (l == 0) {
                    Ort o = ort;
                    o.zeile = static_cast<int>(i);
                    o.spalte = static_cast<int>(c) + 1;
                    verweigereZahl(x, o, "zeilen", "value");
                }
                laengen_[w] = static_cast<unsigned char>(l);
                spaltenbreite[c] = std::max(spaltenbreite[c], l);
            }
        }
    }

    // Copies the n characters at von (which holds at least KURZ more) to
    // p, and returns the end: where there is room, in one move of KURZ
    // characters, whose rest the next copy writes over; the rows' values
    // and blanks are short, and a copy of a varying length costs a call.
    static char* kopiere(char* p, const char* ende, const char* von, std::size_t n) {
        if (n <= KURZ && ende - p >= static_cast<std::ptrdiff_t>(KURZ)) {
            std::memcpy(p, von, KURZ);
        } else {
            std::memcpy(p, von, n);
        }
        return p + n;
    }
    static constexpr std::size_t KURZ = 16;

    // About the length of the text, so that it is not copied as it grows: a
    // table's values take some 8 characters each, the rest of a table and of
    // a section about a window of the reader each.
    std::size_t umfang() const {
        std::size_t n = 4 * FENSTER;
        for (const buchabschnitt_typ& a : m_.abschnitte) {
            n += FENSTER;
            for (const buchtafel_typ& t : a.tafeln)
                n += FENSTER + t.zeilen.size() * (8 * static_cast<std::size_t>(std::clamp(t.zeilenlaenge, 1, SPALTEN)) + 1);
        }
        for (const buchkorrektur_typ& k : m_.korrekturen) n += 2 * FENSTER + k.zeilen.size() * 24;
        return n;
    }

    // Where the row starts of the table at ort go, when they are asked for.
    std::vector<long long>* zeilenorte(const Ort& ort) {
        if (orte_ == nullptr) return nullptr;
        return &(*orte_)[static_cast<std::size_t>(ort.abschnitt)][static_cast<std::size_t>(ort.tafel)];
    }

    // ---- Correction tables -------------------------------------------------

    // All at the end of the last section, where its reading finds them first;
    // the readings of the sections before find the same ones. Returns the
    // position the padding behind them must reach; 0 without any.
    std::size_t schreibeKorrekturen() {
        std::size_t naechstes_ende = abschnitt_anfang_ + KORREKTUR_HINTER_ABSCHNITT + RAND;
        std::size_t letztes_ende = 0;
        for (std::size_t c = 0; c < m_.korrekturen.size(); ++c) {
            const buchkorrektur_typ& k = m_.korrekturen[c];
            Ort ort;
            ort.korrektur = static_cast<int>(c);
            pruefeWertwort(ort, "parameter", Buchformat::PARAMETER, k.parameter);
            pruefeWertwort(ort, "belegung", Buchformat::BELEGUNG, k.belegung);

            schreibeKommentare(k.kommentare, ort, "kommentare");
            b_.fuelleBis(naechstes_ende - std::strlen(KORREKTUR_TAFEL));
            const std::size_t schluessel_ende = b_.pos() + std::strlen(KORREKTUR_TAFEL);
            b_.zeile(KORREKTUR_TAFEL);
            b_.zeile("  PARAMETER = " + k.parameter);
            b_.zeile("  BELEGUNG = " + k.belegung);
            // Every row as wide as the widest, ending right behind its last value.
            std::size_t breite = 1;
            for (const buchzeile_typ& z : k.zeilen) {
                for (std::size_t v = breite; v < z.size(); ++v) {
                    if (!gleicheBits(z[v], 0.0f)) breite = v + 1;
                }
            }
            std::string block = "  DATENBLOCK = {";
            for (std::size_t i = 0; i < k.zeilen.size(); ++i) {
                Ort o = ort;
                o.zeile = static_cast<int>(i);
                const buchzeile_typ& z = k.zeilen[i];
                block += i == 0 ? " " : "    ";
                for (std::size_t v = 0; v < breite; ++v) {
                    o.spalte = static_cast<int>(v) + 1;
                    block +=
                        (v == 0 ? "" : " ") + zahl(z[v], geschrieben(k.zeilen_schrift, i, v), o, "zeilen", "value");
                }
                b_.zeile(block);
                block.clear();
            }
            if (!block.empty()) b_.zeile(block);
            b_.text() += "  }";
            const std::size_t noetig = b_.fensterlaenge(schluessel_ende, b_.pos());
            if (noetig > FENSTER_NUTZBAR)
                verweigere(ort, "zeilen",
                           "the table takes " + std::to_string(noetig) + " of the " + std::to_string(FENSTER_NUTZBAR) +
                               " characters the reader sees behind KORREKTUR_TAFEL; use fewer rows");
            b_.text() += '\n';
            const std::size_t ende_zeile = b_.pos() + ENDE_KORREKTUR.size();
            b_.zeile(ENDE_KORREKTUR);
            naechstes_ende = std::max(schluessel_ende + KORREKTUR_ABSTAND, ende_zeile + KORREKTUR_HINTER_ENDE) + RAND;
            letztes_ende = schluessel_ende;
        }
        // The reader takes a correction table only with 511 characters behind its keyword.
        return letztes_ende > 0 ? letztes_ende + FENSTER + RAND : 0;
    }

    // The author's text of a header number, empty when there is none.
    const std::string& schrift(const char* schluessel) const {
        static const std::string keine;
        const auto s = m_.kopf.schrift.find(schluessel);
        return s != m_.kopf.schrift.end() ? s->second : keine;
    }

    const buchmodell_typ& m_;
    Zeilenorte* orte_;
    Satz b_;
    std::size_t abschnitt_anfang_ = 0;  // where the last section written begins
    // The value texts of one table, ZAHL_PUFFER characters apart, and their lengths.
    std::vector<char> werte_;
    std::vector<unsigned char> laengen_;
};

}  // namespace

namespace wurfbuch_intern {

std::string schreibeBuchtext(const buchmodell_typ& modell, Zeilenorte* orte) {
    if (orte != nullptr) {
        orte->assign(modell.abschnitte.size(), {});
        for (std::size_t a = 0; a < modell.abschnitte.size(); ++a) (*orte)[a].resize(modell.abschnitte[a].tafeln.size());
    }
    return Schreiber(modell, orte).schreibe();
}

void pruefeRuecklesung(const buchmodell_typ& modell, const Buchinhalt& gelesen) {
    Unterschied u;
    if (!ersterUnterschied(modell, modellAusInhalt(gelesen), &u)) return;
    std::string wo = ortText(modell, u.ort);
    throw Schreibfehler(u.ort, u.feld,
                        (wo.empty() ? "" : wo + ": ") + u.was + " " + u.in_a + " would be read back as " + u.in_b);
}

void pruefeRuecklesung(const buchmodell_typ& modell, const std::string& text) {
    auto gelesen = std::make_unique<Buchinhalt>();
    try {
        leseBuch(text.data(), static_cast<long long>(text.size()), "", *gelesen);
    } catch (const Wurfbuch::Fehler& f) {
        throw Schreibfehler(Ort(), "", std::string("the written book does not load: ") + f.what());
    }
    pruefeRuecklesung(modell, *gelesen);
}

std::string kommentarHindernis(const std::string& zeile) {
    if (zeile.empty() || zeile[0] != '#') return "does not begin with '#'";
    if (zeile.size() > ZEILE_HOECHSTENS)
        return "has " + std::to_string(zeile.size()) + " characters; a line holds at most " +
               std::to_string(ZEILE_HOECHSTENS);
    for (char c : zeile) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return "holds a control character";
    }
    if (const char* wort = leserwort(zeile))
        return std::string("holds the keyword ") + wort + ", which a reader would take for the book's own";
    return "";
}

bool schreiberzeile(const std::string& zeile) {
    return zeile == std::string(FUELLZEILE, FUELLZEILE_LAENGE - 1) || schreiberhinweis(zeile);
}

bool schreiberhinweis(const std::string& zeile) { return zeile == VORSPANN; }

}  // namespace wurfbuch_intern

std::string WB_buchtext(const buchmodell_typ& modell) {
    std::string text = schreibeBuchtext(modell);
    pruefeRuecklesung(modell, text);
    return text;
}
