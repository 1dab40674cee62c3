#include "pruefung/namensnaehe.h"

#include <algorithm>
#include <vector>

namespace wurfbuch_intern {

int abstand(const std::string& a, const std::string& b) {
    auto gleich = [](char x, char y) { return x == y || ((x == '0' || x == 'O') && (y == '0' || y == 'O')); };
    std::vector<int> vorher(b.size() + 1), jetzt(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) vorher[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        jetzt[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            jetzt[j] =
                std::min({vorher[j] + 1, jetzt[j - 1] + 1, vorher[j - 1] + (gleich(a[i - 1], b[j - 1]) ? 0 : 1)});
        std::swap(vorher, jetzt);
    }
    return vorher[b.size()];
}

}  // namespace wurfbuch_intern
