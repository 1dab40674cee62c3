#include "textunterschied.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace werkzeug {

namespace {

constexpr std::size_t kUmfeld = 3;  // lines shown around a change

std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        const std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) {
            z.push_back(text.substr(anfang) + "\n\\ No newline at end of file");
            break;
        }
        z.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return z;
}

// One line of the diff: kept (' '), removed ('-') or added ('+'), with its
// number in a and in b.
struct Schritt {
    char art;
    std::size_t a, b;
};

// Beyond so many changed lines the texts are shown as replaced in one
// piece: the search's memory grows with the square of the changes.
constexpr std::ptrdiff_t kGroessteSuche = 2000;

// The steps from a to b: the shortest edit (Myers' greedy algorithm) after
// the lines both begin and end with.
std::vector<Schritt> schritte(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<Schritt> weg;
    std::size_t vorn = 0;
    while (vorn < a.size() && vorn < b.size() && a[vorn] == b[vorn]) weg.push_back({' ', vorn, vorn}), ++vorn;
    std::size_t hinten = 0;
    while (hinten < a.size() - vorn && hinten < b.size() - vorn && a[a.size() - 1 - hinten] == b[b.size() - 1 - hinten])
        ++hinten;
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(a.size() - vorn - hinten),
                         m = static_cast<std::ptrdiff_t>(b.size() - vorn - hinten);
    auto gleich = [&](std::ptrdiff_t x, std::ptrdiff_t y) { return a[vorn + x] == b[vorn + y]; };

    // verlauf[d][k + d]: how far diagonal k reaches with d edits.
    std::vector<std::vector<std::ptrdiff_t>> verlauf;
    bool gefunden = n == 0 && m == 0;
    for (std::ptrdiff_t d = 0; !gefunden && d <= std::min(n + m, kGroessteSuche); ++d) {
        std::vector<std::ptrdiff_t> v(static_cast<std::size_t>(2 * d + 1));
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            auto vorher = [&](std::ptrdiff_t kk) { return verlauf[d - 1][kk + d - 1]; };
            std::ptrdiff_t x = d == 0 ? 0 : (k == -d || (k != d && vorher(k - 1) < vorher(k + 1))) ? vorher(k + 1)
                                                                                                 : vorher(k - 1) + 1;
            std::ptrdiff_t y = x - k;
            while (x < n && y < m && gleich(x, y)) ++x, ++y;
            v[k + d] = x;
            if (x >= n && y >= m) gefunden = true;
        }
        verlauf.push_back(std::move(v));
    }

    std::vector<Schritt> mitte;
    if (!gefunden) {
        for (std::ptrdiff_t x = 0; x < n; ++x) mitte.push_back({'-', vorn + x, vorn});
        for (std::ptrdiff_t y = 0; y < m; ++y) mitte.push_back({'+', vorn + n, vorn + y});
    } else if (n + m > 0) {
        // Back from the end through the rows of the search.
        std::ptrdiff_t x = n, y = m;
        for (std::ptrdiff_t d = static_cast<std::ptrdiff_t>(verlauf.size()) - 1; d > 0; --d) {
            auto vorher = [&](std::ptrdiff_t kk) { return verlauf[d - 1][kk + d - 1]; };
            const std::ptrdiff_t k = x - y;
            const bool hinzu = k == -d || (k != d && vorher(k - 1) < vorher(k + 1));
            const std::ptrdiff_t vx = hinzu ? vorher(k + 1) : vorher(k - 1) + 1;
            while (x > vx) --x, --y, mitte.push_back({' ', vorn + x, vorn + y});
            if (hinzu) --y, mitte.push_back({'+', vorn + x, vorn + y});
            else --x, mitte.push_back({'-', vorn + x, vorn + y});
        }
        while (x > 0) --x, --y, mitte.push_back({' ', vorn + x, vorn + y});
        std::reverse(mitte.begin(), mitte.end());
    }
    weg.insert(weg.end(), mitte.begin(), mitte.end());
    for (std::size_t h = hinten; h > 0; --h) weg.push_back({' ', a.size() - h, b.size() - h});
    return weg;
}

std::string bereich(std::size_t anfang, std::size_t anzahl) {
    return std::to_string(anzahl == 0 ? anfang : anfang + 1) + "," + std::to_string(anzahl);
}

}  // namespace

std::string einheitlicher_diff(const std::string& a, const std::string& b, const std::string& name_a,
                               const std::string& name_b) {
    if (a == b) return "";
    const std::vector<std::string> za = zeilen(a), zb = zeilen(b);
    const std::vector<Schritt> weg = schritte(za, zb);
    std::string aus = "--- " + name_a + "\n+++ " + name_b + "\n";
    std::size_t i = 0;
    while (i < weg.size()) {
        if (weg[i].art == ' ') {
            ++i;
            continue;
        }
        // A hunk: the changes less than twice the context apart, with the
        // context around them.
        const std::size_t anfang = i >= kUmfeld ? i - kUmfeld : 0;
        std::size_t letzte = i;
        for (std::size_t j = i; j < weg.size() && j - letzte <= 2 * kUmfeld; ++j)
            if (weg[j].art != ' ') letzte = j;
        const std::size_t ende = std::min(weg.size(), letzte + 1 + kUmfeld);
        std::size_t alte = 0, neue = 0;
        for (std::size_t j = anfang; j < ende; ++j) {
            if (weg[j].art != '+') ++alte;
            if (weg[j].art != '-') ++neue;
        }
        aus += "@@ -" + bereich(weg[anfang].a, alte) + " +" + bereich(weg[anfang].b, neue) + " @@\n";
        for (std::size_t j = anfang; j < ende; ++j)
            aus += weg[j].art + (weg[j].art == '+' ? zb[weg[j].b] : za[weg[j].a]) + "\n";
        i = ende;
    }
    return aus;
}

}  // namespace werkzeug
