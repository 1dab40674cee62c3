#include "namen.h"

#include <algorithm>
#include <cctype>

namespace tabellen {

namespace {

// Edits from one text to the other: a letter inserted, removed, changed, or
// two neighbours swapped.
std::size_t abstand(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t anders = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + anders});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string naechster_name(const std::string& vertippt, const std::vector<std::string>& namen) {
    std::string bester;
    std::size_t kleinster = 0;
    for (const std::string& n : namen) {
        const std::size_t d = abstand(vertippt, n);
        if (bester.empty() || d < kleinster) {
            bester = n;
            kleinster = d;
        }
    }
    // Near enough: a third of the letters at most, and two for short names.
    const std::size_t grenze = std::max<std::size_t>(2, vertippt.size() / 3);
    return !bester.empty() && kleinster <= grenze ? bester : std::string();
}

std::string grossbuchstaben(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace tabellen
