// The limits of the data model as the library's code names them (the
// format's own facts stand in Buchformat.h), and the kinds of value found
// behind '='. Every other file of the library takes them from here.
#ifndef WURFBUCH_GRENZEN_H
#define WURFBUCH_GRENZEN_H

#include <cstddef>

#include "Wurfbuch.h"
#include "wurfbuch/Buchformat.h"

namespace wurfbuch_intern {

// A table set: the standard table, the non-standard tables, the current table.
constexpr int STANDARD_TAFEL = 0;
constexpr int NICHT_STD_TAFELN = Buchformat::NICHT_STD_TAFELN;  // tables 1 to 12
constexpr int AKTUELLE_TAFEL = NICHT_STD_TAFELN + 1;            // table 13
constexpr int TAFELN_IM_SATZ = AKTUELLE_TAFEL + 1;              // 14

constexpr int ZEILEN = Buchformat::ZEILEN;            // data lines per table and correction table
constexpr int SPALTEN = Buchformat::SPALTEN;          // values per data line
constexpr int BESCHREIBER = Buchformat::BESCHREIBER;  // column descriptors 0 to 16
constexpr int KORREKTUREN = Buchformat::KORREKTUREN;  // correction tables
constexpr int ABSCHNITTE = Buchformat::ABSCHNITTE;    // target-elevation sections that name an angle
// The elevation index: entry 0, one entry per section, the end entry.
constexpr int INDEX_EINTRAEGE = ABSCHNITTE + 2;

// Characters of the scanner's window; its buffer holds one more for the 0.
constexpr int FENSTER = Buchformat::FENSTER;
// Longest name, word, unit or value text (without the final 0).
constexpr std::size_t NAMEN_LAENGE = Buchformat::NAMEN_LAENGE;
// Longest status message (without the final 0).
constexpr std::size_t MELDUNG_LAENGE = 511;
// Longest directory, file name, extension and path (without the final 0).
constexpr std::size_t PFAD_LAENGE = 255;

// Radians in one mil of a 6400-mil circle, rounded once to single precision.
const float MIL = static_cast<float>(2.0 * 3.14159265358979323846 / 6400.0);

// What fetchValue finds behind the first '=' of a text.
enum class Wertart {
    KEIN_GLEICHHEITSZEICHEN = -1,  // the text has no '='
    KEINER = 0,                    // nothing it recognises (a sign, a point, a line end)
    TEXT = 1,                      // a text in double quotes
    ZAHL = 2,                      // a number that starts with a digit
    WORT = 3,                      // a word, upper-cased
};

// The record types are declared with these sizes in the public header.
static_assert(sizeof(tafel_typ::daten) / sizeof(daten_typ) == ZEILEN, "rows per table");
static_assert(sizeof(korr_typ::daten) / sizeof(daten_typ) == ZEILEN, "rows per correction table");
static_assert(sizeof(daten_typ::werte) / sizeof(float) == SPALTEN, "values per row");
static_assert(sizeof(beleg_typ::spalte) / sizeof(spalte_typ) == BESCHREIBER, "descriptors per table");
static_assert(sizeof(spalte_typ::name) == NAMEN_LAENGE + 1, "name buffer");

}  // namespace wurfbuch_intern

#endif
