// Helpers shared by the parts of the library; not part of the public interface.
#ifndef WURFBUCH_INTERN_H
#define WURFBUCH_INTERN_H

#include <cstddef>

struct tafel_typ;

namespace wurfbuch_intern {

// Radians in one mil of a 6400-mil circle, rounded once to single precision.
const float MIL = static_cast<float>(2.0 * 3.14159265358979323846 / 6400.0);

// Characters in the scanner's window; the buffer holds one more for the 0.
const int FENSTER = 511;

// Longest name, word or value text the buffers hold (without the final 0).
const std::size_t NAMEN_LAENGE = 47;

// Decimal conversion as the book format knows it: leading white space,
// optional sign, digits with an optional point and exponent, the longest
// valid prefix; 0 when there is none. Hexadecimal forms, inf and nan are not
// decimal notation and read as 0. Independent of the caller's locale.
double dezimal(const char* text);
// The same for a number that starts at p and ends at or before ende.
double dezimalBis(const char* p, const char* ende);

// Integer conversion: leading white space, optional sign, digits; 0 when
// there are none; saturates at the limits of int.
int ganzzahl(const char* text);

// Copies text into ziel (groesse bytes), cut to groesse - 1 characters.
void kopiere(char* ziel, const char* text, std::size_t groesse);

// A table set is 14 tables. These copy and clear a set's headers and only
// the rows that may hold data: rows from `zeilen` on are zero in the working
// set and never read in a stored set.
// Copies the headers and rows [0, zeilen) of a set.
void kopiereSatz(tafel_typ* ziel, const tafel_typ* quelle, int zeilen);
// Clears rows [ab, zeilen) of a set, and its headers when ab is 0.
void leereSatz(tafel_typ* satz, int ab, int zeilen);

}  // namespace wurfbuch_intern

#endif
