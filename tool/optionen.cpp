// Options that several commands share.
#include "optionen.h"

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
        {Format::text, "text"}, {Format::csv, "csv"}, {Format::json, "json"}, {Format::svg, "svg"},
        {Format::html, "html"}};
    std::vector<std::string> namen;
    for (Format f : erlaubt) namen.push_back(NAMEN.at(f));
    format = erlaubt.front();
    befehl
        .add_option_function<std::string>(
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

}  // namespace werkzeug
