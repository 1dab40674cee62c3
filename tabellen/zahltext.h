// The numbers of a manifest and of its CSV files. A number is read as the
// library reads the numbers of a book, and as toml++ reads those of a
// manifest: the decimal correctly rounded to double, then to float. So the
// same text means the same float in a book, in a manifest and in a CSV file.
#ifndef WURFBUCH_WERKZEUG_ZAHLTEXT_H
#define WURFBUCH_WERKZEUG_ZAHLTEXT_H

#include <cstddef>
#include <string>

namespace tabellen {

// Room for any text zahltext writes.
constexpr std::size_t kZahltextPuffer = 64;

// Writes into puffer (not terminated) the shortest decimal that reads back
// as x, bit for bit (-0 as "-0"), with a point and in exponent form where
// that is shorter, as std::to_chars writes a float; more digits where the
// rounding through double needs them. "nan", "inf", "-inf" for the values
// that are no number. Returns the length.
std::size_t zahltext(float x, char* puffer);
std::string zahltext(float x);

// The value of zahltext(x) as a double: the double a manifest holds for x,
// which toml++ writes as that text.
double zahl_als_double(float x);

enum class Zahllesung {
    zahl,        // read
    keine_zahl,  // not a decimal number, or more than one
    ausserhalb,  // beyond the range of a float
};

// Reads the whole text [anfang, ende) as one decimal number (a '-' in
// front, a point, an exponent; "inf" and "nan" are read as such).
Zahllesung zahl_lesen(const char* anfang, const char* ende, float* wert);

// The common text of a table's cell, a plain decimal of at most 15 digits
// (a '-' in front, a point at most), read in one pass from anfang up to the
// first character that is no digit, point or '-', as zahl_lesen reads it:
// that character (ende when there is none) with the value in *wert. nullptr
// for any other text, which zahl_lesen reads the long way, and *wert
// untouched.
const char* kurze_zahl(const char* anfang, const char* ende, float* wert);

// A double that a manifest holds, as a float; ausserhalb when it lies
// beyond the range of a float.
Zahllesung als_float(double wert, float* ergebnis);

// Floats compared bit for bit: -0 is not 0, and a NaN equals its copy.
bool gleiche_bits(float a, float b);

}  // namespace tabellen

#endif
