// How close a written name is to a name the readers or the computation
// know: for the rules that tell a slip of the keyboard from a name meant
// otherwise, and name the one meant.
#ifndef WURFBUCH_NAMENSNAEHE_H
#define WURFBUCH_NAMENSNAEHE_H

#include <string>

namespace wurfbuch_intern {

// Edits between two names, a digit 0 and a letter O counting as the same.
int abstand(const std::string& a, const std::string& b);

// The known name a name is most likely a slip of: one edit away, two for
// names of six characters or more; empty when none is close, or when the
// name is one of them.
template <typename Namen>
std::string naechsterName(const std::string& name, const Namen& namen) {
    std::string bester;
    int best = 3;
    for (const auto& eintrag : namen) {
        const std::string n(eintrag);
        if (name == n) return "";
        int d = abstand(name, n);
        int grenze = n.size() >= 6 ? 2 : 1;
        if (d <= grenze && d < best) {
            best = d;
            bester = n;
        }
    }
    return bester;
}

}  // namespace wurfbuch_intern

#endif
