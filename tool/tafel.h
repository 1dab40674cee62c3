// The rows of the whole current table, as table lists them and chart draws
// them.
#ifndef WURFBUCH_WERKZEUG_TAFEL_H
#define WURFBUCH_WERKZEUG_TAFEL_H

#include "abfrage.h"

#include <array>
#include <optional>
#include <vector>

namespace werkzeug {

// Standard ballistics: ENTF, AUFSATZ, VORHALT and FLUGZEIT in the units of
// the answer, for each row the queries search, under the conditions given.
std::vector<std::array<double, 4>> tafelzeilen(Abfrage& abfrage, const Bedingungen& bedingungen);

// PARABEL: one range of the header's grid, with AUFSATZ, FLUGZEIT and DRIFT
// of its low-angle and its high-angle solution.
struct Parabelzeile {
    double entf = 0.0;
    std::optional<std::array<double, 3>> flach, steil;
    bool scheitel = false;  // flach is the apex row, where the branches meet
};

// The ranges of the header's grid that the table covers; those it does not
// are left out, with a warning.
std::vector<Parabelzeile> parabelzeilen(Abfrage& abfrage);

}  // namespace werkzeug

#endif
