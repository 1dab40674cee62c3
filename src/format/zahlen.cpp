/*
 * Turns the number at the start of a text into a double or an int; text without one gives 0, with
 * no error reported. dezimal marks off the characters a number may use and passes that range to
 * dezimalBis, which tries kurzeZahl before the general conversion. ganzzahl works alone and
 * saturates at the int limits.
 */
#include "format/zahlen.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>

namespace wurfbuch_intern {

namespace {

bool istLeer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool istZiffer(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double dezimal(const char* text) {
    const char* p = text;
    while (istLeer(*p)) ++p;
    const char* ende = p;
    while (istZiffer(*ende) || *ende == '.' || *ende == 'e' || *ende == 'E' || *ende == '+' || *ende == '-') ++ende;
    return dezimalBis(p, ende);
}

double dezimalBis(const char* p, const char* ende) {
    bool negativ = false;
    // from_chars accepts no leading '+', so the sign is taken off here; a second one, as in "--5",
    // gives 0.
    if (p < ende && (*p == '+' || *p == '-')) negativ = (*p++ == '-');
    // "0x..." is read as its decimal prefix "0"; inf and nan are no numbers.
    if (ende - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return negativ ? -0.0 : 0.0;
    if (p == ende || (!istZiffer(*p) && *p != '.')) return 0.0;
    double wert = 0.0;
    const char* kurz = kurzeZahl(p, ende, &wert);
    // Stopping at the 'e' of "12e3" would give 12 instead of 12000.
    if (kurz != nullptr && (kurz == ende || (*kurz != 'e' && *kurz != 'E'))) return negativ ? -wert : wert;
    std::from_chars_result r = std::from_chars(p, ende, wert, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow and underflow as the C conversion gives them.
        static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        // The copy supplies the terminating 0 that strtod_l needs.
        wert = strtod_l(std::string(p, ende).c_str(), nullptr, c_locale);
    } else if (r.ec != std::errc()) {
        wert = 0.0;
    }
    return negativ ? -wert : wert;
}

int ganzzahl(const char* text) {
    const char* p = text;
    while (istLeer(*p)) ++p;
    bool negativ = false;
    if (*p == '+' || *p == '-') negativ = (*p++ == '-');
    long long wert = 0;
    while (istZiffer(*p)) {
        wert = wert * 10 + (*p++ - '0');
        // Capping at every digit keeps long runs from overflowing; the one extra lets
        // "-2147483648" through exactly, while "2147483648" ends as 2147483647.
        if (wert > static_cast<long long>(INT_MAX) + 1) wert = static_cast<long long>(INT_MAX) + 1;
    }
    if (negativ) wert = -wert;
    return static_cast<int>(std::clamp(wert, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

}  // namespace wurfbuch_intern
