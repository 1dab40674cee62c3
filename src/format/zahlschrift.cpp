#include "format/zahlschrift.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "format/grenzen.h"
#include "format/zahlen.h"

namespace wurfbuch_intern {

namespace {

const double ZEHNER[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
constexpr int KURZ_STELLEN = 6;

// The numbers of a table are mostly short decimals, found faster than by
// the general shortest conversion. The decimal with d digits behind the
// point nearest to x is round(x * 10^d) / 10^d; with both operands exact in
// double, dividing them rounds the decimal's value correctly, as any correct
// conversion does, so the first d for which the quotient, rounded to float,
// is x gives x's shortest fixed-point text. Returns 0 when no d up to 6 does
// (for magnitudes of 10^8 and more none is tried).
std::size_t kurzeDezimale(float x, char* puffer) {
    const float betrag = std::fabs(x);
    if (!(betrag < 1e8f)) return 0;
    for (int d = 0; d <= KURZ_STELLEN; ++d) {
        const long long ziffern = static_cast<long long>(static_cast<double>(betrag) * ZEHNER[d] + 0.5);
        if (static_cast<float>(static_cast<double>(ziffern) / ZEHNER[d]) != betrag) continue;
        // The digits, with the point d places from the right and a 0 in
        // front of it when they do not reach it.
        char z[24];
        const int laenge = static_cast<int>(std::to_chars(z, z + sizeof z, ziffern).ptr - z);
        const int vorne = laenge - d;
        char* p = puffer;
        if (std::signbit(x)) *p++ = '-';
        if (vorne > 0) {
            std::memcpy(p, z, static_cast<std::size_t>(vorne));
            p += vorne;
        } else {
            *p++ = '0';
        }
        if (d > 0) {
            *p++ = '.';
            for (int i = vorne; i < 0; ++i) *p++ = '0';
            const int ab = std::max(vorne, 0);
            std::memcpy(p, z + ab, static_cast<std::size_t>(laenge - ab));
            p += laenge - ab;
        }
        return static_cast<std::size_t>(p - puffer);
    }
    return 0;
}

}  // namespace

bool liestSichAls(const char* text, std::size_t laenge, float x) {
    float gelesen = static_cast<float>(dezimalBis(text, text + laenge));
    return std::memcmp(&gelesen, &x, sizeof x) == 0;
}

std::size_t schreibeZahl(float x, char* puffer) {
    if (!std::isfinite(x)) return 0;
    // A short decimal's check is the reader's own arithmetic for it: the
    // digits as an integer divided by a power of ten, both exact in double.
    std::size_t n = kurzeDezimale(x, puffer);
    if (n > 0) return n;
    char* const ende = puffer + ZAHL_PUFFER;
    // The shortest fixed-point text that reads back as x under correct
    // rounding to float. The reader rounds to double first, which can land
    // on the other side of a float's rounding boundary: then more digits,
    // each text correctly rounded from x's exact value, until one reads
    // back (with all digits of a large integer the text is exact).
    std::to_chars_result r = std::to_chars(puffer, ende, x, std::chars_format::fixed);
    if (r.ec != std::errc()) return 0;
    n = static_cast<std::size_t>(r.ptr - puffer);
    if (n <= NAMEN_LAENGE && liestSichAls(puffer, n, x)) return n;
    const char* punkt = static_cast<const char*>(std::memchr(puffer, '.', n));
    int stellen = punkt != nullptr ? static_cast<int>(puffer + n - punkt - 1) : 0;
    for (;; ++stellen) {
        r = std::to_chars(puffer, ende, x, std::chars_format::fixed, stellen);
        if (r.ec != std::errc()) return 0;
        n = static_cast<std::size_t>(r.ptr - puffer);
        if (n > NAMEN_LAENGE) return 0;
        if (liestSichAls(puffer, n, x)) return n;
    }
}

}  // namespace wurfbuch_intern
