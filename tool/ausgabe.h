// Number and text formatting shared by the renderers of the commands.
#ifndef WURFBUCH_WERKZEUG_AUSGABE_H
#define WURFBUCH_WERKZEUG_AUSGABE_H

#include <nlohmann/json.hpp>

#include "Buchpruefung.h"
#include "meldungen.h"
#include "werkzeug.h"
#include "wurfbuch/Texte.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace werkzeug {

// JSON as the tool writes it: members in the order they are set, numbers
// held as single-precision floats, so that each is written as the shortest
// text that reads back as the float the library computed.
using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// One renderer of a command's result: the format it writes and how. A
// command lists one per format it offers, the default first; --format
// (format_option) offers those, and darstellen picks from the list.
template <class Ergebnis>
struct Renderer {
    Format format;
    void (*schreiben)(std::ostream& aus, const Ergebnis& ergebnis);
};

template <class Ergebnis>
void darstellen(std::ostream& aus, const std::vector<Renderer<Ergebnis>>& renderer, Format format,
                const Ergebnis& ergebnis) {
    for (const Renderer<Ergebnis>& r : renderer)
        if (r.format == format) return r.schreiben(aus, ergebnis);
}

// Writes a JSON answer, indented, with a final line end. Texts of the book
// are passed through als_utf8 before they are set.
void json_schreiben(std::ostream& aus, const Json& wert);

std::string zahl_fest(double wert, int stellen);  // fixed decimals; no "-0.00"; "nan" kept
std::string zahl_voll(double wert);               // the shortest text that reads back as the same float
using wurfbuch::text::als_utf8;                   // a text that is not UTF-8 taken as Latin-1
using wurfbuch::text::auszug;                     // a line of an input, for a message
std::string xml_text(const std::string& text);    // escaped for XML text and attributes


// The items joined by the separator.
std::string verbunden(const std::vector<std::string>& teile, const std::string& trenner = ", ");
// "-50, 0, 50": the numbers, each as zahl_voll writes it.
std::string zahlenliste(const std::vector<float>& zahlen);

// A text table with aligned columns: ausrichtung holds 'l' or 'r' per column
// (default: the first left, the others right); a rule follows the first
// kopfzeilen rows.
void tabelle_ausgeben(std::ostream& aus, const std::vector<std::vector<std::string>>& zeilen, std::size_t kopfzeilen,
                      const std::string& ausrichtung = "");

// Label and value lines ("Book:          examples/x.wub"), the values
// starting in one column, two blanks behind the longest label or behind
// the width given.
void angaben_ausgeben(std::ostream& aus, const std::vector<std::pair<std::string, std::string>>& zeilen,
                      std::size_t breite = 0);

}  // namespace werkzeug

#endif
