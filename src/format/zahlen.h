// Number conversion as the book format knows it, independent of the caller's
// locale: the point is always the decimal separator.
#ifndef WURFBUCH_ZAHLEN_H
#define WURFBUCH_ZAHLEN_H

namespace wurfbuch_intern {

// Decimal conversion: leading white space, optional sign, digits with an
// optional point and exponent, the longest valid prefix; 0 when there is
// none. Hexadecimal forms, inf and nan are not decimal notation and read as 0.
double dezimal(const char* text);
// The same for a number that starts at p and ends at or before ende.
double dezimalBis(const char* p, const char* ende);

// Integer conversion: leading white space, optional sign, digits; 0 when
// there are none; saturates at the limits of int.
int ganzzahl(const char* text);

}  // namespace wurfbuch_intern

#endif
