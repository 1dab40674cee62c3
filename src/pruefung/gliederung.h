// The structure of a book as a person reads it: line by line, keywords as
// the first word of a line (any case), comments and empty lines ignored,
// numbers in any common notation. This is not how the library reads a book;
// the checker compares the two readings.
#ifndef WURFBUCH_GLIEDERUNG_H
#define WURFBUCH_GLIEDERUNG_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wurfbuch_intern {

// Positions are characters from the start of the book; -1: not written.

// A number as a person reads it: an optional sign, digits with a point or a
// comma, an optional exponent.
struct Zahlentext {
    std::string text;     // as written
    bool lesbar = false;  // a number at all
    double wert = 0.0;
    // How the library's reader differs from a person on it.
    bool exponent = false;
    bool komma = false;
    bool plus = false;
};
Zahlentext leseZahl(const std::string& text);
// The same for the characters from p to ende; *laenge receives how many of
// them the number takes (0: none).
Zahlentext leseZahl(const char* p, const char* ende, std::size_t* laenge);

// An item "KEY = value" of the header, or of a table.
struct Eintragung {
    long long schluessel = -1;  // the key
    long long wert = -1;        // the value
    std::string text;           // the value as written: a quoted text without its quotes, or one word
    bool zitiert = false;       // in double quotes
    Zahlentext zahl;            // the value's leading number, when it has one
};

// One entry of a BELEGUNG block: NAME [level] = (column) [unit].
struct Belegungseintrag {
    long long position = -1;
    std::string zeile;              // the entry line as written, trimmed
    std::string name;               // upper case
    Zahlentext stufe;               // not lesbar: no level written
    std::string stufe_geschrieben;  // the level as written, without parentheses, trimmed
    int spalte = -1;                // -1: no column number a person can read
    std::string einheit;            // in brackets, as written; empty: none
    bool einheit_geschrieben = false;
};

// A line between DATENBLOCK and the end line (or a row of a correction
// table's block) that is neither empty nor a comment: where it stands, and
// whether a person reads it as a row of numbers.
struct Datenzeile {
    long long zeile = -1;     // the start of its line
    long long position = -1;  // its first character
    long long ende = -1;      // behind its last character
    int anzahl = 0;           // values, separated by blanks and tabs
    bool zahlen = false;      // every value is a number to a person
    // The first value that a person reads as a number in a notation the
    // library's data lines do not take (an exponent, a comma, a plus sign).
    long long abweichung = -1;
    int abweichung_laenge = 0;
    // Plain: at most 16 values, each of digits with a sign and a point at
    // most, none longer than 47 characters, blanks and tabs between them. The
    // library reads such a line exactly as a person does.
    bool schlicht = false;
    // Known to hold no control character: a plain line with none before its
    // first value, ended by a line feed (with a carriage return before it,
    // perhaps). False says nothing.
    bool ohne_steuerzeichen = false;
};

// A control character a person does not see: every byte below the blank
// but the tab, and DEL. A line feed ends a line and never stands in one.
inline bool steuerzeichen(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

// A letter, digit or '_': the characters of a keyword.
bool istWortzeichen(char c);

// A name in upper case, as the readers compare names.
std::string gross(std::string s);

// A word in upper case, to compare with the format's keywords. A word as
// short as they are stays in the object; only a longer one takes a string.
// It is looked at through ansicht() and neither copied nor moved, as the
// view may point into the object itself.
class Grosswort {
public:
    Grosswort(const char* p, std::size_t n);
    Grosswort(const Grosswort&) = delete;
    Grosswort& operator=(const Grosswort&) = delete;

    std::string_view ansicht() const { return ansicht_; }

private:
    char kurz_[32];
    std::string lang_;
    std::string_view ansicht_;
};

// The values of a line as a person reads them, each as a float.
std::vector<float> zeilenwerte(const char* text, const Datenzeile& d);
// The first values of the line, at most `hoechstens`, into `werte`: how many
// it holds of them.
int zeilenwerte(const char* text, const Datenzeile& d, float* werte, int hoechstens);

struct GeschriebeneTafel {
    bool standard = false;
    long long kopf = -1;       // the keyword of the header line
    long long kopfzeile = -1;  // the start of that line
    Eintragung parameter;
    Eintragung winkel;        // ZIELHOEHENWINKEL
    long long belegung = -1;  // the BELEGUNG keyword
    long long belegung_zeile = -1;
    long long belegung_auf = -1;   // the '{' that opens the block, with only blanks and '=' before it
    long long belegung_ende = -1;  // the '}' that closes the block
    std::vector<Belegungseintrag> eintraege;
    std::vector<long long> leere_zeilen;   // empty lines inside the block
    bool eintraege_ab_folgezeile = false;  // the keyword's line ends right after '{'
    Eintragung zeilenlaenge;
    long long datenblock = -1;
    std::vector<Datenzeile> vor_datenblock;  // lines of numbers in the table's head, before DATENBLOCK
    std::vector<Datenzeile> zeilen;
    long long ende = -1;           // the end line, or a line among the rows that begins like one
    long long ende_position = -1;  // its ENDE keyword
    long long letzte = -1;         // the last line that belongs to the table
};

struct GeschriebeneKorrektur {
    long long kopf = -1;  // the KORREKTUR_TAFEL keyword
    Eintragung parameter;
    Eintragung belegung;
    long long datenblock = -1;
    long long klammer_auf = -1;
    long long klammer_zu = -1;
    std::vector<Datenzeile> zeilen;
    long long ende = -1;          // the ENDE KORREKTUR_TAFEL keyword
    long long ende_schluss = -1;  // the character after it
};

struct GeschriebenerAbschnitt {
    std::vector<GeschriebeneTafel> tafeln;  // the standard table, then the non-standard tables
    std::vector<GeschriebeneKorrektur> korrekturen;
};

struct Gliederung {
    std::vector<long long> zeilen;  // the start of every line
    // The start of every line but the tables' rows of numbers: the lines
    // that may hold words.
    std::vector<long long> textzeilen;
    long long letztes_ende = 0;     // where the last line ends: its line feed, or the end of the book
    long long wurf_buch = -1;
    long long wurf_buch_ende = -1;  // its last character
    // MUNITION, VERSION, the block keywords and the numbers of the header,
    // SCHEITEL and BALLISTIK: the first of each, as written before the
    // first table.
    std::vector<std::pair<std::string, Eintragung>> kopf;
    std::vector<GeschriebeneKorrektur> korrekturen_vorab;  // in front of the first standard table
    std::vector<GeschriebeneTafel> tafeln_vorab;           // non-standard tables in front of it
    std::vector<GeschriebenerAbschnitt> abschnitte;
    // The comment lines outside every table and inside them (their starts),
    // in the order of the book.
    std::vector<long long> kommentare;
    std::vector<long long> kommentare_in_tafeln;
    // The first line of each stretch of text outside every table that looks
    // like part of one: a table keyword at its start, an end line with no
    // table open, or numbers.
    std::vector<long long> streuzeilen;

    const Eintragung* kopfeintrag(std::string_view schluessel) const;
    // Line and column (from 1) of a position.
    int zeileVon(long long position) const;
    int spalteVon(long long position) const;
    // The start of the line that holds the position.
    long long zeilenanfang(long long position) const;
    // Where line i (from 0) ends: at its line feed, or at the end of the book.
    long long zeilenende(std::size_t i) const { return i + 1 < zeilen.size() ? zeilen[i + 1] - 1 : letztes_ende; }
};

Gliederung gliedere(const char* text, long long laenge);

}  // namespace wurfbuch_intern

#endif
