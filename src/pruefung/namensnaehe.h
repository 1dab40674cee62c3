// How close a written name is to a name the readers or the computation
// know: for the rules that tell a slip of the keyboard from a name meant
// otherwise, and name the one meant.
#ifndef WURFBUCH_NAMENSNAEHE_H
#define WURFBUCH_NAMENSNAEHE_H

#include <cstddef>
#include <string>
#include <string_view>

namespace wurfbuch_intern {

// Edits between two names, a digit 0 and a letter O counting as the same.
int abstand(std::string_view a, std::string_view b);
// A bound below abstand, quickly had: the characters one name holds more
// often than the other, on the side where there are more. An edit changes
// the count of one character, or of two (a change), by one.
int zeichenabstand(std::string_view a, std::string_view b);

// The known name a name is most likely a slip of: one edit away, two for
// names of six characters or more; empty when none is close, or when the
// name is one of them.
template <typename Namen>
std::string naechsterName(std::string_view name, const Namen& namen) {
    for (const auto& eintrag : namen) {
        if (name == std::string_view(eintrag)) return "";
    }
    std::string_view bester;
    int best = 3;
    for (const auto& eintrag : namen) {
        const std::string_view n(eintrag);
        const int grenze = n.size() >= 6 ? 2 : 1;
        // Every edit changes the length by one at most: a name of another
        // length by more than the limit is further away.
        const std::size_t laengen = name.size() > n.size() ? name.size() - n.size() : n.size() - name.size();
        if (laengen > static_cast<std::size_t>(grenze) || zeichenabstand(name, n) > grenze) continue;
        const int d = abstand(name, n);
        if (d <= grenze && d < best) {
            best = d;
            bester = n;
        }
    }
    return std::string(bester);
}

}  // namespace wurfbuch_intern

#endif
