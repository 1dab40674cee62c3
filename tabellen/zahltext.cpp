#include "zahltext.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace tabellen {

namespace {

bool liest_sich_als(const char* text, std::size_t laenge, float x) {
    float gelesen = 0.0f;
    return zahl_lesen(text, text + laenge, &gelesen) == Zahllesung::zahl && gleiche_bits(gelesen, x);
}

}  // namespace

std::size_t zahltext(float x, char* puffer) {
    char* const ende = puffer + kZahltextPuffer;
    std::to_chars_result r = std::to_chars(puffer, ende, x);
    std::size_t n = static_cast<std::size_t>(r.ptr - puffer);
    if (!std::isfinite(x) || liest_sich_als(puffer, n, x)) return n;
    // The shortest text rounds to the double nearest to it, which can lie
    // on the other side of a float's rounding boundary (7.038531e-26 is
    // one): more digits, each correctly rounded from x, until one reads
    // back. 17 digits give the double nearest to x, which reads back.
    for (int stellen = 9; stellen < 17; ++stellen) {
        r = std::to_chars(puffer, ende, x, std::chars_format::general, stellen);
        n = static_cast<std::size_t>(r.ptr - puffer);
        if (liest_sich_als(puffer, n, x)) return n;
    }
    r = std::to_chars(puffer, ende, x, std::chars_format::general, 17);
    return static_cast<std::size_t>(r.ptr - puffer);
}

std::string zahltext(float x) {
    char puffer[kZahltextPuffer];
    return std::string(puffer, zahltext(x, puffer));
}

double zahl_als_double(float x) {
    char puffer[kZahltextPuffer];
    const std::size_t n = zahltext(x, puffer);
    double wert = x;
    std::from_chars(puffer, puffer + n, wert);
    return wert;
}

Zahllesung als_float(double wert, float* ergebnis) {
    if (std::isfinite(wert) && std::fabs(wert) > static_cast<double>(FLT_MAX)) return Zahllesung::ausserhalb;
    *ergebnis = static_cast<float>(wert);
    return Zahllesung::zahl;
}

bool gleiche_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const char* kurze_zahl(const char* anfang, const char* ende, float* wert) {
    // Its digits as an integer and the power of ten behind the point are
    // both exact in double, so their quotient is the decimal correctly
    // rounded, as std::from_chars gives it.
    static constexpr double ZEHNER[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = anfang;
    const bool minus = p < ende && *p == '-';
    p += minus;
    const char* punkt = nullptr;
    long long ziffern = 0;
    int anzahl = 0;
    for (; p < ende; ++p) {
        const unsigned z = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (z < 10) {
            // (Digits beyond 15 leave the text to the long way; they are not
            // added, so that the integer never overflows.)
            if (anzahl < 16) ziffern = ziffern * 10 + z;
            ++anzahl;
        } else if (*p == '.' && punkt == nullptr) {
            punkt = p;
        } else if (*p == '.' || *p == '-') {
            return nullptr;
        } else {
            break;
        }
    }
    if (anzahl == 0 || anzahl > 15) return nullptr;
    // Behind the point there are only digits.
    const double betrag = static_cast<double>(ziffern) / ZEHNER[punkt == nullptr ? 0 : p - punkt - 1];
    return als_float(minus ? -betrag : betrag, wert) == Zahllesung::zahl ? p : nullptr;
}

Zahllesung zahl_lesen(const char* anfang, const char* ende, float* wert) {
    float kurz = 0.0f;
    if (kurze_zahl(anfang, ende, &kurz) == ende) {
        *wert = kurz;
        return Zahllesung::zahl;
    }
    double d = 0.0;
    const std::from_chars_result r = std::from_chars(anfang, ende, d);
    if (r.ec == std::errc::result_out_of_range) return Zahllesung::ausserhalb;
    if (r.ec != std::errc() || r.ptr != ende) return Zahllesung::keine_zahl;
    return als_float(d, wert);
}

}  // namespace tabellen
