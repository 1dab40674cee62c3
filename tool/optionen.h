// Options that several commands share.
#ifndef WURFBUCH_WERKZEUG_OPTIONEN_H
#define WURFBUCH_WERKZEUG_OPTIONEN_H

#include "ausgabe.h"
#include "werkzeug.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace werkzeug {

// A decimal number that is finite as a single-precision float; not
// hexadecimal, "inf" or "nan".
const CLI::Validator& zahl_pruefung();
// ... and above 0.
const CLI::Validator& positive_zahl_pruefung();

void buch_option(CLI::App& befehl, std::string& buch);
// --format with the formats the command writes, the first the default.
void format_option(CLI::App& befehl, Format& format, const std::vector<Format>& erlaubt);
// ... with the formats of the command's renderers.
template <class Ergebnis>
void format_option(CLI::App& befehl, Format& format, const std::vector<Renderer<Ergebnis>>& renderer) {
    std::vector<Format> erlaubt;
    for (const Renderer<Ergebnis>& r : renderer) erlaubt.push_back(r.format);
    format_option(befehl, format, erlaubt);
}
void radiant_option(CLI::App& befehl, bool& bogenmass);
void extrapolations_option(CLI::App& befehl, bool& extrapolieren);

}  // namespace werkzeug

#endif
