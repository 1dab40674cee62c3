// diff: two books compared in firing-data terms, as a plain result.
#ifndef WURFBUCH_WERKZEUG_VERGLEICHSDATEN_H
#define WURFBUCH_WERKZEUG_VERGLEICHSDATEN_H

#include "buch.h"

#include <optional>
#include <string>
#include <vector>

namespace werkzeug {

// A header value (or the grid) that differs, as each book has it.
struct Kopfunterschied {
    std::string name;
    std::string a, b;
};

// The largest difference of one quantity over the grid under one set of
// conditions, and the range where it occurs (the first such range).
struct Groesstunterschied {
    std::string bedingungen;  // "standard conditions" or "LUFTTEMP 30"
    std::string groesse;      // AUFSATZ, VORHALT, FLUGZEIT; PARABEL: "low AUFSATZ", ...
    std::string einheit;
    double betrag = 0.0;  // infinite where one book answers and the other gives nan
    double weite = 0.0;
};

// One section both books hold (or the tables of two books without sections).
struct Abschnittsvergleich {
    std::optional<float> winkel;
    std::vector<std::string> tafeln;  // the tables that differ, each with its first difference
    std::vector<Groesstunterschied> schusswerte;
    int weiten = 0;  // ranges compared
};

struct Vergleich {
    std::string a, b;
    std::vector<Kopfunterschied> kopf;
    std::vector<float> nur_a, nur_b;  // sections one book has and the other lacks
    std::vector<Abschnittsvergleich> abschnitte;
    std::vector<std::string> korrekturtafeln;
    std::string ballistik;  // why firing data are not compared, where they are not
    std::string entf_einheit;  // of the ranges, as A shows them
    bool gleich() const;
};

Vergleich vergleichen(Buch& a, Buch& b);

}  // namespace werkzeug

#endif
