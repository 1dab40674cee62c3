// The readers of a book. Each reads through the scanner of the load and
// fills the parts of the record named in its signature; the load sequence
// calls them in order.
#ifndef WURFBUCH_LESER_H
#define WURFBUCH_LESER_H

#include <memory>
#include <string>

#include "Wurfbuch.h"
#include "lesen/buchinhalt.h"
#include "lesen/lesespur.h"
#include "format/ladefehler.h"
#include "format/scanner.h"

namespace wurfbuch_intern {

// The keyword at which sections begin: the scan and the header reader step
// back over it once the window has taken it in.
constexpr long long LAENGE_STANDARD_TAFEL = 14;

// The index of target-elevation sections: one scan of the whole text for
// STANDARD_TAFEL keywords that are not end lines. Fills the index entries and
// returns the number of sections that name an angle; refuses more than 25
// (the message names datei). Leaves the read position at the start. With a
// trace, every occurrence it saw.
int Elevation_Tafel(Scanner& s, const std::string& datei, elev_typ* index, std::vector<Vorkommen>* spur = nullptr);

// The header: WURF_BUCH, its header block and the items in front of the
// first STANDARD_TAFEL, into para. Throws Fehler for a missing block or key;
// leaves the read position at the first STANDARD_TAFEL keyword.
void Basis_Parameter(Scanner& s, param_typ& para, Kopfspur* spur = nullptr);

// The PARAMETER word and BELEGUNG entries of table t (0 the standard table,
// 1 to 12 a non-standard one), read through the window from the read
// position on. For the standard table also the data columns of AUFSATZ,
// VORHALT and FLUGZEIT.
void Tafel_Belegung(Scanner& s, int t, Belegung& belegung, Spaltenlage& spalten, Tafelspur* spur = nullptr);

// Correction table c, found by sliding the window from where it stands.
void Korrektur_Tafel(Scanner& s, Korrekturtafeln& korrektur, int c, Korrekturspur* spur = nullptr);

// Everything that the section between index entries k and k+1 holds: the
// tables 0 to 12 of the working set and the correction tables. Counts a data
// error in stand and throws Fehler with its message at the end of the
// section; datei names the book in messages.
void Tafel_einlesen(Scanner& s, int k, const elev_typ* index, const std::string& datei, Tafelsatz& tafel,
                    Korrekturtafeln& korrektur, Spaltenlage& spalten, Ladestatus& stand, Abschnittspur* spur = nullptr);

// The whole load, from the book's text: clears the tables, the index, the
// correction tables and the message, reads the index, the header and every
// section, and keeps one stored set per section. What the record keeps
// across loads (optional header items, status, columns) stays. The current
// table is left to the computation. With a trace, where every reader found
// what it read.
void leseBuch(const char* text, long long laenge, const std::string& datei, Buchinhalt& buch, Lesespur* spur = nullptr);

// Whether the text holds the keyword the header reader looks for, in any
// case: a text without it is no book at all.
bool hatBuchkennung(const char* text, long long laenge);

// The whole text of a book file.
struct Dateitext {
    std::unique_ptr<char[]> zeichen;
    long long laenge = 0;
};
// Reads the file at datei; throws Fehler "can't open " and the path when it
// cannot be read (also for a directory).
Dateitext leseDatei(const std::string& datei);

// The same for a regular file of at most `hoechstens` characters, read no
// further than that; a file that is none, or longer, is not read at all,
// and one that grew while it was read is not taken.
enum class Dateiart { lesbar, keine_datei, zu_gross, gewachsen };
Dateiart leseBuchdatei(const std::string& datei, long long hoechstens, Dateitext& text);

}  // namespace wurfbuch_intern

#endif
