// The chart of a book as data, as chart writes it and card shows it:
// elevation setting, lead (PARABEL: drift) and time of flight over range,
// one curve per section, condition or level.
#ifndef WURFBUCH_WERKZEUG_KURVEN_H
#define WURFBUCH_WERKZEUG_KURVEN_H

#include "abfrage.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace werkzeug {

struct Kurve {
    std::string name;
    std::string farbe;
    std::string strich;  // an SVG stroke-dasharray; empty for a solid line
    std::vector<double> x;
    std::array<std::vector<double>, 3> werte;  // one per panel
};

struct Diagramm {
    std::string titel, untertitel;
    std::string x_titel;
    std::array<std::string, 3> y_titel;
    std::vector<Kurve> kurven;
    std::vector<std::string> ausgelassen;  // the sections without curves, each with its reason
};

// The curves of the book at the target angle selected, or, where none is
// and the book has sections, of every section: under the standard
// conditions, under those given (when any are), and with bedingung at each
// level of that condition's tables. Leaves the book at the target angle
// selected.
Diagramm diagramm_berechnen(Abfrage& abfrage, std::optional<int> bedingung);

}  // namespace werkzeug

#endif
