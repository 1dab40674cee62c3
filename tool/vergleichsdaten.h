// The data of diff: two books compared in firing-data terms, as a plain
// result.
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

// A table that differs between the books, at its first difference.
struct Tafelunterschied {
    std::string tafel;  // "table 3 (LUFTTEMP)", "correction table 1"
    int nummer = 0;     // the table's number in its section (0 the standard table); of a correction table from 1
    bool korrektur = false;
    // What differs first: PARAMETER (of a correction table: what it turns
    // into what), a column descriptor, the number of rows, or a value.
    enum Art { parameter, beschreibung, zeilen, wert } art = wert;
    std::string a, b;  // as each book has it; "(none)" where it has none
    int spalte = -1;   // beschreibung: the descriptor; wert: the data column, from 0
    // wert: the column's name, the row (from 1) and its range (its first
    // value), both values, and how many values of the table differ.
    std::string spaltenname;
    int zeile = 0;
    float weite = 0.0f, wert_a = 0.0f, wert_b = 0.0f;
    int anzahl = 0;
    // "table 0 (STANDARD): row 17 (6000) column AUFSATZ: 96.1 in A, 96.6 in B".
    std::string text() const;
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
    std::vector<Tafelunterschied> tafeln;  // the tables that differ
    std::vector<Groesstunterschied> schusswerte;
    int weiten = 0;  // ranges compared
};

struct Vergleich {
    std::string a, b;
    std::vector<Kopfunterschied> kopf;
    std::vector<float> nur_a, nur_b;  // sections one book has and the other lacks
    std::vector<Abschnittsvergleich> abschnitte;
    std::vector<Tafelunterschied> korrekturtafeln;
    int fehler_a = 0, fehler_b = 0;  // the check errors of each book
    std::string ballistik;           // why firing data are not compared, where they are not
    std::string entf_einheit;        // of the ranges, as A shows them
    bool gleich() const;
};

Vergleich vergleichen(Buch& a, Buch& b);

}  // namespace werkzeug

#endif
