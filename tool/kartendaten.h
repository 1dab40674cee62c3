// The data of a range card, as plain results: one section per target
// angle, computed from the rows of the query layer.
#ifndef WURFBUCH_WERKZEUG_KARTENDATEN_H
#define WURFBUCH_WERKZEUG_KARTENDATEN_H

#include "kurven.h"
#include "zeilen.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace werkzeug {

// One unit correction: the change of a quantity when one condition is 1
// unit above or below its standard value, the others standard.
struct Korrekturspalte {
    int bedingung = 0;          // BedingungsNummer
    bool vorhalt = false;       // the change of VORHALT; else of AUFSATZ
    int schritt = 1;            // +1 or -1
    bool extrapoliert = false;  // standard +/- 1 lies beyond the levels of the book's tables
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
    std::vector<double> korrekturen;          // one per Korrekturspalte
    Zusatzwerte buch;                         // the book's further columns
};

struct Kartenabschnitt {
    std::optional<float> winkel;                                   // the target angle; none for a book without sections
    std::vector<Kartenzeile> zeilen;                               // standard ballistics
    std::vector<Parabelzeile> parabel;                             // PARABEL
    std::vector<Zusatzwerte> parabel_buch;                         // PARABEL: low row's, then high row's
    std::string ohne_daten;  // why the section gives no firing data, where it gives none
};

struct Karte {
    Kopf kopf;
    std::string munition, version;
    std::string sha256;
    float scheitel = 0.0f;  // PARABEL: SCHEITEL
    Einheiten einheiten;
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
