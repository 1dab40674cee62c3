// The data of a range card, as plain results: one section per target
// angle, computed from the rows of the query layer.
#ifndef WURFBUCH_WERKZEUG_KARTENDATEN_H
#define WURFBUCH_WERKZEUG_KARTENDATEN_H

#include "kurven.h"
#include "zeilen.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace werkzeug {

// A condition as a crew reads it on the card: what it is, the unit its
// values are given in, and the step in which its correction is given.
struct Kartenbedingung {
    const char* wort;     // "air pressure"
    const char* einheit;  // "hPa"
    float schritt;        // 10: the correction per 10 hPa
};
extern const std::array<Kartenbedingung, kBedingungen> KARTENBEDINGUNGEN;

// One unit correction: the change of a quantity when one condition is one
// step (KARTENBEDINGUNGEN) above or below its standard value, the others
// standard.
struct Korrekturspalte {
    int bedingung = 0;          // BedingungsNummer
    bool vorhalt = false;       // the change of VORHALT; else of AUFSATZ
    float schritt = 1.0f;       // + or - the condition's step
    bool extrapoliert = false;  // standard + schritt lies beyond the levels of the book's tables
};

// The decimals the book writes its values with, the most any row of the
// shown sections' standard tables has; a quantity the standard table has
// no column for takes the decimals of its unit (Einheit::stellen).
struct Kartenstellen {
    int entf = 0, aufsatz = 0, vorhalt = 0, flugzeit = 0, drift = 0;
    std::vector<int> buch;  // one per further column
};

// A condition without a correction column, and why.
struct Ohne_korrektur {
    int bedingung = 0;
    std::string grund;
};

struct Kartenzeile {
    Weite weite;
    Tafelzeile werte;     // ENTF, AUFSATZ, VORHALT, FLUGZEIT under the card's conditions
    double je_100 = 0.0;  // AUFSATZ 100 (range unit) farther, less AUFSATZ here
    bool je_100_extrapoliert = false;
    std::vector<double> korrekturen;  // one per Korrekturspalte
    Zusatzwerte buch;                 // the book's further columns
};

struct Kartenabschnitt {
    std::optional<float> winkel;            // the target angle; none for a book without sections
    std::vector<Kartenzeile> zeilen;        // standard ballistics
    std::vector<Parabelzeile> parabel;      // PARABEL
    std::vector<Zusatzwerte> parabel_buch;  // PARABEL: low row's, then high row's
    // PARABEL: per row, the change of AUFSATZ 100 (range unit) farther on
    // the low and on the high branch; none where that range has no such
    // solution within the table.
    std::vector<std::array<std::optional<double>, 2>> parabel_je_100;
    std::string ohne_daten;  // why the section gives no firing data, where it gives none
};

struct Karte {
    Kopf kopf;
    std::string munition, version;
    std::string sha256;
    float scheitel = 0.0f;  // PARABEL: SCHEITEL
    Einheiten einheiten;
    Kartenstellen stellen;
    std::vector<Korrekturspalte> korrekturen;
    std::vector<Ohne_korrektur> ohne_korrektur;
    std::vector<Buchspalte> buchspalten;
    std::vector<Kartenabschnitt> abschnitte;
    Diagramm diagramm;
};

// The card at the ranges chosen: of the target angle selected, else of every
// section. Throws Abbruch as table does.
Karte karte_berechnen(Abfrage& abfrage, const Weitenwahl& wahl);

}  // namespace werkzeug

#endif
