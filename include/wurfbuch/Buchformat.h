// The facts of the book format that the library, its checker and writer,
// and programs that make or read books all need: the limits of a book, the
// keywords of its header, the distances its readers need between keywords,
// the units a column gets by default, and which condition acts on which
// quantity. Each is written here once.
#ifndef WURFBUCH_BUCHFORMAT_H
#define WURFBUCH_BUCHFORMAT_H

#include <cstddef>
#include <string_view>

namespace Buchformat {

// --- limits -----------------------------------------------------------------

constexpr int ZEILEN = 600;               // data lines of a table and of a correction table
constexpr int SPALTEN = 16;               // values of a data line (ZEILENLAENGE at most)
constexpr int BESCHREIBER = 17;           // column numbers 0 to 16 of a BELEGUNG block
constexpr int NICHT_STD_TAFELN = 12;      // non-standard tables of a section
constexpr int KORREKTUREN = 3;            // correction tables of a book
constexpr int ABSCHNITTE = 25;            // target-elevation sections that name an angle
constexpr std::size_t NAMEN_LAENGE = 47;  // longest name, word, unit or text value
// The most characters a book file holds that a load reads: 25 sections of 13
// tables of 600 lines of 16 values, each value with its blanks in 40
// characters, come to some 125 million; the rest is room for comments.
constexpr long long GROESSTES_BUCH = 256LL * 1024 * 1024;

// --- keywords -------------------------------------------------------------------

// The keywords of the tables. A table begins at the line that holds its
// keyword, and ends at the line that holds ENDE and the keyword.
constexpr const char* STANDARD_TAFEL = "STANDARD_TAFEL";
constexpr const char* NICHT_STD_TAFEL = "NICHT_STD_TAFEL";
constexpr const char* KORREKTUR_TAFEL = "KORREKTUR_TAFEL";
constexpr const char* ENDE = "ENDE";
// The items of a table, in the order it writes them.
constexpr const char* ZIELHOEHENWINKEL = "ZIELHOEHENWINKEL";
constexpr const char* PARAMETER = "PARAMETER";
constexpr const char* BELEGUNG = "BELEGUNG";
constexpr const char* ZEILENLAENGE = "ZEILENLAENGE";
constexpr const char* DATENBLOCK = "DATENBLOCK";  // the rows of a correction table
// The PARAMETER the standard table stands for, in the record.
constexpr const char* STANDARD = "STANDARD";
// The BALLISTIK of parabolic ballistics.
constexpr const char* PARABEL = "PARABEL";

// The items of a table's head, by the words the readers look for.
constexpr const char* TAFELKOPF[] = {ZIELHOEHENWINKEL, PARAMETER, BELEGUNG, ZEILENLAENGE, DATENBLOCK};

constexpr int laenge(const char* wort) { return *wort == '\0' ? 0 : 1 + laenge(wort + 1); }

// --- distances ----------------------------------------------------------------

// The readers see the book through a window of this many characters.
constexpr int FENSTER = 511;

constexpr int LAENGE_STANDARD_TAFEL = laenge(STANDARD_TAFEL);
constexpr int LAENGE_KORREKTUR_TAFEL = laenge(KORREKTUR_TAFEL);
constexpr int LAENGE_ZIELHOEHENWINKEL = laenge(ZIELHOEHENWINKEL);

// The scan for sections reads the line of a STANDARD_TAFEL from 6
// characters before the keyword, one window long: a section's
// ZIELHOEHENWINKEL must end within this many characters of its keyword.
constexpr int WINKEL_REICHWEITE = FENSTER - 6;
// Then it reads one window more and passes over all it has read: a
// STANDARD_TAFEL (a header or an end line) is seen where it stands when it
// begins this far behind the one before. One that begins closer, but more
// than WINKEL_REICHWEITE characters behind it, is taken to stand this far
// behind it; one closer still is not seen at all.
constexpr int STANDARD_ABSTAND = 2 * FENSTER - 6 - LAENGE_STANDARD_TAFEL + 1;
// The header reader leaves the read position where the window that first
// shows the first STANDARD_TAFEL ends, and that window begins one character
// behind the header block at the earliest: the first table's header must
// begin at least this far behind the start of the header block.
constexpr int ERSTE_TAFEL_HINTER_KOPFBLOCK = FENSTER + 1 - LAENGE_STANDARD_TAFEL;
// Reading a table's column assignment carries the reading on this far
// behind the line after its header (after its PARAMETER line).
constexpr int BELEGUNG_REICHWEITE = FENSTER + 1;
// A correction table is read when the end of its keyword lies at least this
// far behind the start of its section (the first window is passed over) ...
constexpr int KORREKTUR_HINTER_ABSCHNITT = FENSTER + 1;
// ... behind the end of the previous correction table's keyword ...
constexpr int KORREKTUR_ABSTAND = 2 * (FENSTER + 1);
// ... and behind the end of that table's end line; and when a window of
// text follows its keyword, in which its rows must stand.
constexpr int KORREKTUR_HINTER_ENDE = FENSTER + 1;

// --- the header -----------------------------------------------------------------

constexpr const char* WURF_BUCH = "WURF_BUCH";
constexpr const char* MUNI_PARAMETER = "MUNI_PARAMETER";
constexpr const char* STD_PARAMETER = "STD_PARAMETER";
constexpr const char* ENTFERNUNG_RANGE = "ENTFERNUNG_RANGE";
constexpr const char* SCHEITEL = "SCHEITEL";
// The texts of the header, in double quotes.
constexpr const char* MUNITION = "MUNITION";
constexpr const char* VERSION = "VERSION";
constexpr const char* BALLISTIK = "BALLISTIK";

// The numbers of the header in the order a book writes them, with the block
// that holds each; SCHEITEL stands in the ENTFERNUNG_RANGE block or before
// the first table, and a book may go without it.
struct Kopfzahl {
    const char* block;
    const char* schluessel;
    bool pflicht;  // a book without it does not load
};
constexpr Kopfzahl KOPFZAHLEN[] = {
    {MUNI_PARAMETER, "KALIBER", true},   {MUNI_PARAMETER, "MASSE", true},   {MUNI_PARAMETER, "V0", true},
    {STD_PARAMETER, "DELTA_V0", true},   {STD_PARAMETER, "LUFTTEMP", true}, {STD_PARAMETER, "LUFTDRUCK", true},
    {STD_PARAMETER, "LAENGSWIND", true}, {STD_PARAMETER, "QUERWIND", true}, {STD_PARAMETER, "PULVERTEMP", true},
    {ENTFERNUNG_RANGE, "MIN", true},     {ENTFERNUNG_RANGE, "MAX", true},   {ENTFERNUNG_RANGE, "DELTA", true},
    {ENTFERNUNG_RANGE, SCHEITEL, false},
};
constexpr const char* KOPFBLOECKE[] = {MUNI_PARAMETER, STD_PARAMETER, ENTFERNUNG_RANGE};
constexpr const char* KOPFTEXTE[] = {MUNITION, VERSION, BALLISTIK};

// --- columns and conditions ----------------------------------------------------------

// The unit a column of this name gets when its entry names none; in the
// standard table the FESTE_EINHEITEN whatever it names.
struct Einheit {
    const char* spalte;
    const char* einheit;
};
constexpr Einheit VORGABE_EINHEITEN[] = {{"ENTF", "m"}, {"AUFSATZ", "mil"}, {"VORHALT", "mil"}, {"FLUGZEIT", "s"}};
constexpr Einheit FESTE_EINHEITEN[] = {{"H_ENTF", "m"}, {"Z_HOEHE", "m"}, {"V_END", "m/s"}, {"FALLW", "mil"}};

// The units the reader knows, as written in brackets (compared in upper
// case). It turns these into its own: mils, which the standard table holds
// in radians, and seconds ...
struct Einheitsschreibung {
    const char* geschrieben;
    const char* gelesen;
};
constexpr Einheitsschreibung UMGESETZTE_EINHEITEN[] = {{"STRICH", "mil"}, {"-", "mil"}, {"SEC", "s"}};
// ... and keeps these as written: they name the unit of a column for a
// person and mean nothing to the computation. "MIL" is none of them: it
// would be kept, and its column not converted.
constexpr const char* BELASSENE_EINHEITEN[] = {"M", "KM", "MM", "M/S", "S", "KG", "HPA"};

// Whether the reader knows a unit written in brackets, in upper case.
inline bool bekannteEinheit(std::string_view einheit) {
    for (const auto& u : UMGESETZTE_EINHEITEN) {
        if (einheit == u.geschrieben) return true;
    }
    for (const char* u : BELASSENE_EINHEITEN) {
        if (einheit == u) return true;
    }
    return false;
}

// The kind of value a unit stands for, for every unit the reader stores
// (its own, and those it keeps as written, in upper case), and the kind
// each column the computation reads must have.
enum class Art { WINKEL, ZEIT, LAENGE, GESCHWINDIGKEIT, ANDERE };
struct Einheitsart {
    const char* einheit;
    Art art;
};
constexpr Einheitsart EINHEITSARTEN[] = {
    {"mil", Art::WINKEL}, {"MIL", Art::WINKEL}, {"s", Art::ZEIT},   {"S", Art::ZEIT},
    {"m", Art::LAENGE},   {"M", Art::LAENGE},   {"KM", Art::LAENGE}, {"MM", Art::LAENGE},
    {"m/s", Art::GESCHWINDIGKEIT}, {"M/S", Art::GESCHWINDIGKEIT}, {"KG", Art::ANDERE}, {"HPA", Art::ANDERE},
};
struct Spaltenart {
    const char* spalte;
    Art art;
};
constexpr Spaltenart SPALTENARTEN[] = {
    {"ENTF", Art::LAENGE}, {"AUFSATZ", Art::WINKEL}, {"VORHALT", Art::WINKEL}, {"FLUGZEIT", Art::ZEIT},
    {"DRIFT", Art::WINKEL},
};

// The conditions the computation knows (the PARAMETER of a non-standard
// table) and the quantities they act on (its columns); WIRKUNGEN pairs them.
constexpr const char* BEDINGUNGEN[] = {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND"};
constexpr const char* GROESSEN[] = {"AUFSATZ", "VORHALT", "FLUGZEIT"};
// The standard table's columns the computation reads, in the order of a
// table's spalten_index.
constexpr const char* STANDARDSPALTEN[] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT", "DRIFT"};

// Which condition (a non-standard table's PARAMETER) acts on which quantity
// (a column of it), in the order the computation looks them up.
struct Wirkung {
    const char* bedingung;
    const char* groesse;
};
constexpr Wirkung WIRKUNGEN[] = {
    {"LUFTDRUCK", "AUFSATZ"}, {"LUFTDRUCK", "VORHALT"}, {"LUFTDRUCK", "FLUGZEIT"}, {"LUFTTEMP", "AUFSATZ"},
    {"LUFTTEMP", "VORHALT"},  {"LUFTTEMP", "FLUGZEIT"}, {"DELTA_V0", "AUFSATZ"},   {"DELTA_V0", "VORHALT"},
    {"DELTA_V0", "FLUGZEIT"}, {"QUERWIND", "VORHALT"},
};
// The one correction the computation uses: the powder temperature gives a
// deviation of the muzzle velocity.
constexpr const char* KORREKTUR_PARAMETER = "PULVERTEMP";
constexpr const char* KORREKTUR_BELEGUNG = "DELTA_V0";

}  // namespace Buchformat

#endif
