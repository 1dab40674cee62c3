// The model of a book as plain data, in namespace wurfbuch: the header, the
// sections with their tables, the correction tables, and the error of a
// model the format cannot hold. Buchmodell.h gives the same types their
// old global names, with the writer and the model of a Wurfbuch object.
//
//   wurfbuch::buchmodell_typ m = wurfbuch::modell(buch);   // a wurfbuch::Buch, as its load read the book
//   m.kopf.version = "Ausgabe 2";
#ifndef WURFBUCH_MODELL_H
#define WURFBUCH_MODELL_H

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Export.h"

namespace wurfbuch {

class Buch;

// One data row: value c is data column c, described by column c + 1 of the
// table's column assignment (column 0 of a row is the range, in a
// correction table the argument). Values a book does not give are 0.
using buchzeile_typ = std::array<float, 16>;

// One column descriptor. Descriptor j (1 to 16) describes data column
// j - 1; descriptor 0 describes no data column.
struct buchspalte_typ {
    // Upper case ("ENTF", "AUFSATZ"); empty: the table names no such column.
    // A load names descriptor 0 of the standard table " ", and descriptor 0
    // of a non-standard table "standard" when nothing names descriptor 1.
    std::string name;
    // As a load stores it: "m", "s", "m/s", "mil", or the unit written in
    // the book in upper case; empty: none.
    std::string einheit;
    // The level: in a non-standard table the parameter value for which the
    // column holds, in descriptor 0 the standard level. In the standard
    // table, descriptors 1 to ZEILENLAENGE hold the unit factor instead:
    // 2*pi/6400 as a float for "mil", else 1.
    float wert = 0.0f;
    // The level as its author wrote it ("10.0"): a book laid out anew keeps
    // it where it reads back as wert. Empty: none. Models are compared
    // without it.
    std::string wert_schrift{};
    // The unit as its author wrote it in brackets ("STRICH", "M/S"): a book
    // laid out anew keeps it where the reader would give the column the unit
    // einheit without it (a column whose unit is fixed, or its default).
    // Empty: none written. Models are compared without it.
    std::string einheit_schrift{};
};

// One table: the standard table or a non-standard table.
struct buchtafel_typ {
    std::string parameter;          // "STANDARD", or the PARAMETER word of a non-standard table
    float zielhoehenwinkel = 0.0f;  // the table's own ZIELHOEHENWINKEL; 0 in a book without angles
    int zeilenlaenge = 0;           // ZEILENLAENGE, 0 to 16
    std::array<buchspalte_typ, 17> spalten;
    std::vector<buchzeile_typ> zeilen;  // at most 600
    // Comment lines written before the table's header line, each beginning
    // with '#'. A load does not read them; models are compared without them.
    std::vector<std::string> kommentare;
    // The values of the rows as their author wrote them ("-9.40"), row by
    // row: a book laid out anew keeps each that reads back as its value.
    // Empty: none. Models are compared without them.
    std::vector<std::vector<std::string>> zeilen_schrift{};
};

// One section: the table set of one target elevation angle, or the only
// table set of a book without angles.
struct buchabschnitt_typ {
    float winkel = 0.0f;  // the angle the section names (ZIELHOEHENWINKEL); 0 without angles
    // The standard table, then the non-standard tables 1 to at most 12 as a
    // load fills the table slots: a section keeps the tables of the section
    // before it that it does not replace.
    std::vector<buchtafel_typ> tafeln;
};

// One correction table (KORREKTUR_TAFEL).
struct buchkorrektur_typ {
    std::string parameter;                                   // PARAMETER, e.g. "PULVERTEMP"
    std::string belegung;                                    // BELEGUNG, the quantity it gives, e.g. "DELTA_V0"
    std::vector<buchzeile_typ> zeilen;                       // value 0 the argument, value 1 the result
    std::vector<std::string> kommentare;                     // comment lines before it, as those of a table
    std::vector<std::vector<std::string>> zeilen_schrift{};  // as those of a table
};

// The header of a book.
struct buchkopf_typ {
    std::string munition;   // MUNITION; empty: none
    std::string version;    // VERSION; empty: none
    std::string ballistik;  // BALLISTIK, upper case; "PARABEL" selects the parabolic ballistics
    float kaliber = 0.0f;
    float masse = 0.0f;
    float v_0 = 0.0f;
    float luftdruck = 0.0f;  // the standard conditions (STD_PARAMETER) ...
    float lufttemp = 0.0f;
    float delta_v0 = 0.0f;
    float querwind = 0.0f;
    float pulvertemp = 0.0f;
    float laengswind = 0.0f;  // ... as in param_typ
    float min = 0.0f;         // the range grid (ENTFERNUNG_RANGE)
    float max = 0.0f;
    float delta = 0.0f;
    float scheitel = 0.0f;  // SCHEITEL; 0: none
    // The numbers as their author wrote them, with what stands behind them
    // on their line ("122 mm"), by keyword ("KALIBER"): a book laid out anew
    // keeps the number where it reads back as the value, and the note where
    // no reader can take it for a part of the book. Models are compared
    // without them.
    std::map<std::string, std::string> schrift{};
};

// A whole book.
struct buchmodell_typ {
    buchkopf_typ kopf;
    // Whether the sections name target elevation angles. Without, the model
    // holds exactly one section, of angle 0.
    bool mit_winkeln = false;
    std::vector<buchabschnitt_typ> abschnitte;   // at most 25
    std::vector<buchkorrektur_typ> korrekturen;  // the correction tables in force after a load, at most 3
    // Comment lines written before WURF_BUCH and at the end of the book, as
    // those of a table.
    std::vector<std::string> vorspann;
    std::vector<std::string> nachspann;
    // Whether the writer begins the book with its own comment line, which
    // says what its padding lines are for. A book laid out anew from its
    // author's text goes without.
    bool schreiberhinweis = true;
};

// Why a model cannot be written, for a person: the message names the field
// ("section 2, table 3 (LUFTTEMP), column 5: unit \"x y\" has a blank"), and
// ort and feld say where it is, for a program that maps it back to its own
// input. Messages count sections, rows and correction tables from 1; tables
// as the library numbers them (0 the standard table, 1 to 12), and columns
// as the column assignment numbers them (0 to 16).
class WURFBUCH_EXPORT Schreibfehler : public std::runtime_error {
public:
    // Indices into the model's vectors, -1 where none applies.
    struct Ort {
        int abschnitt = -1;  // abschnitte[abschnitt]
        int tafel = -1;      // tafeln[tafel] of that section
        int korrektur = -1;  // korrekturen[korrektur]
        int spalte = -1;     // spalten[spalte]; for a value of a row: its data column + 1
        int zeile = -1;      // zeilen[zeile]
    };
    Schreibfehler(const Ort& ort, const std::string& feld, const std::string& meldung);
    ~Schreibfehler() override;

    Ort ort;
    // The member of the model at fault: "munition", "kaliber" (and the other
    // members of buchkopf_typ), "winkel", "parameter", "zielhoehenwinkel",
    // "zeilenlaenge", "spalten" (a column assignment as a whole), "name",
    // "einheit", "wert", "zeilen", "belegung", "abschnitte", "tafeln",
    // "korrekturen", "mit_winkeln", "kommentare" (ort.zeile: the comment
    // line), "vorspann", "nachspann"; empty when the header as a whole does
    // not fit, or the text written would not load.
    std::string feld;
};

// The model of a Buch, as its load read the book: the header, the table
// sets of the sections, and the correction tables in force. A Buch made for
// another target elevation has its load's model.
WURFBUCH_EXPORT buchmodell_typ modell(const Buch& buch);

}  // namespace wurfbuch

#endif
