// chart: elevation setting, lead and time of flight over range, as an SVG
// chart.
#include "ausgabeziel.h"
#include "befehle.h"
#include "kurven.h"
#include "optionen.h"
#include "svg.h"

#include "wurfbuch/Texte.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace werkzeug {

namespace {

struct Diagrammoptionen {
    Abfrageoptionen abfrage;
    Ausgabeziel ausgabe{"chart"};
    // The text as typed; empty when the option is not given, which bedingungsnummer takes as no
    // condition.
    std::string bedingung;
};

// A condition named by its keyword or its option, in any case.
std::optional<int> bedingungsnummer(const std::string& name) {
    // No name is not an error: the chart then has no curves per level. A name that matches nothing
    // throws below instead.
    if (name.empty()) return std::nullopt;
    using wurfbuch::text::grossbuchstaben;
    for (int i = 0; i < kBedingungen; ++i) {
        // All spellings of one condition become a single upper-case list, its options first and
        // its keyword last, given the same two dashes so that one search covers both.
        const std::string namen = grossbuchstaben(std::string(BEDINGUNGEN[i].optionen) + ",--" + BEDINGUNGEN[i].name);
        // The commas on both sides let only a whole entry match: "air-temp" is sought as
        // ",--AIR-TEMP,", while "air" would be sought as ",--AIR," and does not match the longer
        // entry.
        if (("," + namen + ",").find(",--" + grossbuchstaben(name) + ",") != std::string::npos) return i;
    }
    throw Abbruch{kAufrufFehler, "--condition " + name +
                                     ": not a condition; the conditions are LUFTDRUCK, LUFTTEMP, DELTA_V0, QUERWIND "
                                     "and PULVERTEMP (or pressure, air-temp, dv0, crosswind, powder-temp)"};
}

}  // namespace

Befehl chart_befehl(CLI::App& werkzeug) {
    // Shared, because CLI11 writes the parsed values into it and the action reads them after this
    // function has returned; the action's copy of the pointer keeps it alive.
    auto o = std::make_shared<Diagrammoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "chart",
        "an SVG chart of elevation setting, lead and time of flight over range (PARABEL books: both branches "
        "and the drift), one curve per target-angle section, under the standard and under the given conditions");
    o->abfrage.anmelden(*befehl);
    o->ausgabe.anmelden(*befehl, "the SVG file to write; - writes it to standard output", true);
    befehl
        ->add_option("--condition", o->bedingung,
                     "also draw the curves at each level of this condition's tables: LUFTDRUCK, LUFTTEMP, "
                     "DELTA_V0, QUERWIND or PULVERTEMP (or pressure, air-temp, dv0, crosswind, powder-temp)")
        ->type_name("NAME");
    befehl->footer(
        "Examples:\n"
        "  wurfbuch chart examples/feldhaubitze.wub --pressure 960 --air-temp 30 -o feldhaubitze.svg\n"
        "  wurfbuch chart examples/feldhaubitze.wub --target-angle 0 --condition air-temp -o lufttemp.svg");
    return {befehl, [o] {
                // The name is resolved before the query is prepared, so a misspelt condition ends
                // the command early.
                const std::optional<int> bedingung = bedingungsnummer(o->bedingung);
                Abfrage a = abfrage_vorbereiten(o->abfrage, false);
                // This has to wait for the prepared query, since only the book tells which
                // ballistics it uses.
                if (bedingung && a.buch.parabel())
                    throw Abbruch{kBuchFehler,
                                  "--condition: the book's ballistics is PARABEL, whose firing data do not depend "
                                  "on the conditions"};
                const Diagramm d = diagramm_berechnen(a, bedingung);
                for (const std::string& w : d.ausgelassen) warnen(w);
                // The chart is drawn into memory first: if drawing throws, the output has not been
                // touched.
                std::ostringstream svg;
                diagramm_svg(svg, d, true);
                o->ausgabe.eingabe(a.buch.pfad());
                o->ausgabe.schreiben(svg.str());
                return kErfolg;
            }};
}

}  // namespace werkzeug
