// Options that several commands share.
#include "optionen.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <map>

#include "wurfbuch/Texte.h"

namespace werkzeug {

namespace {

// Whether the text is a decimal number as people write one: a sign, digits
// with a point, an exponent. Hexadecimal ("0x1F40"), "inf", "nan" and
// blanks are not, though strtod reads them.
bool dezimal(const std::string& text) {
    // The position is shared with ziffern, which moves it past a run of digits and returns how
    // many there were, possibly none.
    std::size_t i = 0;
    auto ziffern = [&text, &i] {
        const std::size_t anfang = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - anfang;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits before and after the point count together, so "5." and ".5" pass while "." and "+" do
    // not.
    std::size_t stellen = ziffern();
    if (i < text.size() && text[i] == '.') {
        ++i;
        stellen += ziffern();
    }
    if (stellen == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent needs a digit of its own: "1e" and "1e+" are refused.
        if (ziffern() == 0) return false;
    }
    // Anything left over, such as the blank in "12 ", makes the text no number.
    return i == text.size();
}

// The fault of a number given, or "" for a decimal number finite as a
// float and, with positiv, above 0.
std::string zahlfehler(const std::string& text, bool positiv) {
    const std::string zitat = "'" + wurfbuch::text::auszug(text) + "'";
    const std::string beispiel = "; give a decimal number such as 8000, -2.5 or 1e3";
    const char* anfang = text.c_str();
    char* ende = nullptr;
    // The order of the checks picks the message: "abc" and an empty text are not a number, "inf"
    // and "nan" not finite, and "0x1F40", which strtod reads as 8000, not decimal.
    const double wert = std::strtod(anfang, &ende);
    if (ende == anfang || *ende != '\0') return zitat + " is not a number" + beispiel;
    // The value is read as a double but must fit a float: 1e39 is finite here, yet above FLT_MAX,
    // and is refused.
    if (!std::isfinite(wert) || std::fabs(wert) > FLT_MAX) return zitat + " is not a finite number" + beispiel;
    if (!dezimal(text)) return zitat + " is not a decimal number" + beispiel;
    if (positiv && wert <= 0.0) return zitat + " is not above 0; give a positive number";
    return "";
}

}  // namespace

// CLI11 takes an empty string from the function as a pass and any other text as the error. The
// validator is static because callers receive a reference to it.
const CLI::Validator& zahl_pruefung() {
    static const CLI::Validator pruefung([](std::string& text) { return zahlfehler(text, false); }, "");
    return pruefung;
}

const CLI::Validator& positive_zahl_pruefung() {
    static const CLI::Validator pruefung([](std::string& text) { return zahlfehler(text, true); }, "");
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
    // The default is set when the option is registered, so it holds if --format is not given. The
    // list must therefore have at least one entry.
    format = erlaubt.front();
    befehl
        .add_option_function<std::string>(
            "--format",
            [&format](const std::string& name) {
                // CLI11 runs the check against the allowed names before this callback, so the name
                // is found in the map. The callback holds a reference to format, which must
                // outlive the parsing.
                for (const auto& [f, n] : NAMEN)
                    if (n == name) format = f;
            },
            "output format, " + namen.front() + " when not given")
        ->check(CLI::IsMember(namen))
        ->type_name("FORMAT");
}

// CLI11 keeps a reference to the flag's variable and writes it during parsing, so the variable
// must still exist then.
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
