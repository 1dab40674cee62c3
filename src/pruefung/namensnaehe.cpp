#include "pruefung/namensnaehe.h"

#include "wurfbuch/Texte.h"

#include <algorithm>
#include <utility>

namespace wurfbuch_intern {

// A swap counts as two edits here, as the rules were made with.
int abstand(std::string_view a, std::string_view b) {
    return static_cast<int>(wurfbuch::text::abstand(a, b, {false, true}));
}

int zeichenabstand(std::string_view a, std::string_view b) {
    auto zeichen = [](char c) { return static_cast<unsigned char>(c == '0' ? 'O' : c); };
    int anzahl[256] = {};
    for (char c : a) ++anzahl[zeichen(c)];
    for (char c : b) --anzahl[zeichen(c)];
    // A count left above 0 is of a character a holds more often, below 0 of
    // one b holds more often; each is taken once.
    int mehr = 0, weniger = 0;
    for (char c : a) {
        int& n = anzahl[zeichen(c)];
        if (n > 0) mehr += std::exchange(n, 0);
    }
    for (char c : b) {
        int& n = anzahl[zeichen(c)];
        if (n < 0) weniger -= std::exchange(n, 0);
    }
    return std::max(mehr, weniger);
}

}  // namespace wurfbuch_intern
