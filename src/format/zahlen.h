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

// The common number of a book, digits with at most one point and no sign,
// at most 15 digits in all, read from p up to ende (null: up to the first
// character that is neither a digit nor the point) into *wert, with the
// value dezimalBis gives it. Returns where it stopped; null, with nothing
// converted, when it holds no digit or more than 15. Its digits as an
// integer divided by a power of ten is exact in both operands, so the one
// rounded division gives the correctly rounded value, the same as the
// general conversion. Inline, as the data lines' values go through it.
inline const char* kurzeZahl(const char* p, const char* ende, double* wert) {
    static constexpr double ZEHNER[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    long long ziffern = 0;
    int anzahl = 0;
    auto ziffer = [&](char c) {
        ziffern = ziffern * 10 + (c - '0');
        return ++anzahl <= 15;
    };
    for (; p != ende && *p >= '0' && *p <= '9'; ++p) {
        if (!ziffer(*p)) return nullptr;
    }
    int nachkomma = 0;  // digits after the point
    if (p != ende && *p == '.') {
        for (++p; p != ende && *p >= '0' && *p <= '9'; ++p, ++nachkomma) {
            if (!ziffer(*p)) return nullptr;
        }
    }
    if (anzahl == 0) return nullptr;
    *wert = static_cast<double>(ziffern) / ZEHNER[nachkomma];
    return p;
}

// Integer conversion: leading white space, optional sign, digits; 0 when
// there are none; saturates at the limits of int.
int ganzzahl(const char* text);

}  // namespace wurfbuch_intern

#endif
