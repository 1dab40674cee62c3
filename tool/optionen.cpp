// Options that several commands share, and the help for mistyped names.
#include "optionen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>

namespace werkzeug {

const CLI::Validator& zahl_pruefung() {
    static const CLI::Validator pruefung(
        [](std::string& text) -> std::string {
            const char* anfang = text.c_str();
            char* ende = nullptr;
            const double wert = std::strtod(anfang, &ende);
            if (ende == anfang || *ende != '\0') return "'" + text + "' is not a number";
            if (!std::isfinite(wert) || std::fabs(wert) > FLT_MAX) return "'" + text + "' is not a finite number";
            return "";
        },
        "");
    return pruefung;
}

void buch_option(CLI::App& befehl, std::string& buch) {
    befehl.add_option("book", buch, "the book file; a name without extension that does not exist gets .wub")
        ->required()
        ->type_name("BOOK");
}

void format_option(CLI::App& befehl, Format& format, const std::vector<Format>& erlaubt) {
    static const std::map<Format, std::string> NAMEN = {
        {Format::text, "text"}, {Format::csv, "csv"}, {Format::json, "json"}};
    std::vector<std::string> namen;
    for (Format f : erlaubt) namen.push_back(NAMEN.at(f));
    format = erlaubt.front();
    befehl.add_option_function<std::string>(
              "--format",
              [&format](const std::string& name) {
                  for (const auto& [f, n] : NAMEN)
                      if (n == name) format = f;
              },
              "output format, " + namen.front() + " when not given")
        ->check(CLI::IsMember(namen))
        ->type_name("FORMAT");
}

void radiant_option(CLI::App& befehl, bool& bogenmass) {
    befehl.add_flag("--radians", bogenmass,
                    "show the values as the library returns them: angles of columns in mils in radians");
}

void extrapolations_option(CLI::App& befehl, bool& extrapolieren) {
    befehl.add_flag("--extrapolate", extrapolieren,
                    "answer also outside what the book covers (a range, elevation setting or time of flight "
                    "beyond the table's rows; a target angle beyond the sections), with a warning");
}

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

}  // namespace werkzeug
