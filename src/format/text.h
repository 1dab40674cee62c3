// Stateless text functions of the reader: the case-insensitive keyword
// search, the value behind '=', the data line and its values, and copies into
// the fixed buffers of the record types.
#ifndef WURFBUCH_TEXT_H
#define WURFBUCH_TEXT_H

#include <cstddef>

#include "Wurfbuch.h"
#include "format/grenzen.h"

namespace wurfbuch_intern {

// 'a' to 'z' turned into upper case; every other byte unchanged.
inline char gross(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Turns 'a' to 'z' into upper case in exactly `laenge` characters.
void upperCase(char* text, int laenge);

// Copies text into ziel (groesse bytes), cut to groesse - 1 characters.
void kopiere(char* ziel, const char* text, std::size_t groesse);

// Case-insensitive search of schluessel (laenge characters) in the first
// text_laenge characters of text, which may hold 0 characters. Returns the
// position of the first match or -1.
long long findeOhneFall(const char* text, long long text_laenge, const char* schluessel, std::size_t laenge);

// The keyword as the searches see it: at most NAMEN_LAENGE characters.
std::size_t schluesselLaenge(const char* schluessel);

// Position of the first match of the keyword in the text up to its first 0
// character, letters compared without regard to case; -1 when there is none.
int sucheString(const char* text, const char* schluessel);

// The value behind the first '=' of the text, stepped over blanks, tabs, '{'
// and '(', copied into ziel (NAMEN_LAENGE + 1 bytes, cut to fit). A word is
// upper-cased in the text itself too. ziel is untouched for KEINER and
// KEIN_GLEICHHEITSZEICHEN.
Wertart fetchValue(char* text, char* ziel);

// Where the value behind the first '=' starts (blanks, tabs, '{' and '('
// skipped); nullptr when the text has no '='.
const char* wertAnfang(const char* text);

// Copies a number: up to a blank, a line end, the end of the text or a
// character above '9' (compared as signed char, so bytes above 127 are
// copied), cut to NAMEN_LAENGE characters.
void kopiereZahl(const char* p, char* ziel);

// The next value token of a data line, copied into ziel: blanks and tabs
// skipped, then a run of digits, '-' and '.'; empty at a line end. Returns
// the index just behind the run.
int splitValue(const char* text, char* ziel);

// What a line read between DATENBLOCK and the end line is.
enum class Zeilenart {
    LEER = -1,        // empty, blank, or a comment beginning with '#'
    KEINE_DATEN = 0,  // holds something other than digits, '-', '.', blanks and tabs
    DATEN = 1,        // a data line
};
// The length of the text's leading run of the characters a data line is
// made of: digits, '-', '.', blanks and tabs.
std::size_t datenlauf(const char* text);
// *lauf, where given, receives the datenlauf of the line.
Zeilenart DatenZeile(const char* text, std::size_t* lauf = nullptr);

// DatenZeile, and for a data line its values into ziel (untouched
// otherwise), each converted where it stands: up to 16, the rest 0. One
// pass over the line gives both.
Zeilenart leseDatenzeile(const char* zeile, daten_typ* ziel, std::size_t* lauf = nullptr);

}  // namespace wurfbuch_intern

#endif
