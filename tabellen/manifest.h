// The manifest of a book built from tables: a TOML file that holds the
// header of the book and, for each table, its PARAMETER, ZEILENLAENGE and
// column assignment (BELEGUNG), and names the CSV file of its rows. Every
// field is named with the book's own keyword; docs/manifest.md describes
// the format.
//
// The manifest is read and written with toml++. What is read is kept as
// written, with the place of every value, so that a message about any value
// of the book can point to it.
#ifndef WURFBUCH_WERKZEUG_MANIFEST_H
#define WURFBUCH_WERKZEUG_MANIFEST_H

#include "Buchmodell.h"
#include "quelle.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabellen {

// The name of a manifest file in a folder.
extern const char* const kManifestName;
// The file export writes into its folder before the tables and removes once
// all are written: a folder that holds it is not whole, and build refuses it.
extern const char* const kUnfertigName;

// One entry of a column assignment: column number spalte (0 to 16) and
// what it gives; what is not given is left to the library.
struct Eintrag {
    int spalte = 0;
    std::optional<std::string> name, einheit;
    std::optional<float> stufe;  // the level
    Stelle stelle, name_stelle, einheit_stelle, stufe_stelle;
};

// A standard or non-standard table, without its rows.
struct Tafelangabe {
    std::string parameter;                  // non-standard tables: PARAMETER
    std::optional<float> zielhoehenwinkel;  // non-standard tables: the angle, when not the section's
    std::optional<int> zeilenlaenge;        // when not given: the columns of the CSV file
    std::vector<Eintrag> belegung;          // in the order written
    std::string datenblock;                 // the CSV file, relative to the manifest's folder
    Stelle stelle;                          // the table's header ([STANDARD_TAFEL], [[NICHT_STD_TAFEL]])
    Stelle parameter_stelle, winkel_stelle, zeilenlaenge_stelle, belegung_stelle, datenblock_stelle;
};

struct Korrekturangabe {
    std::string parameter, belegung, datenblock;
    Stelle stelle, parameter_stelle, belegung_stelle, datenblock_stelle;
};

// A table set: the only one of a book without target elevation angles, or
// the section of one angle.
struct Abschnittsangabe {
    float winkel = 0.0f;  // ZIELHOEHENWINKEL; 0 without angles
    Stelle stelle, winkel_stelle;
    Tafelangabe standard;
    std::vector<Tafelangabe> nicht_std;
};

struct Manifest {
    buchkopf_typ kopf;
    // Where each value of the header stands, by the member of buchkopf_typ
    // as Schreibfehler::feld names it ("munition", "kaliber", ...).
    std::map<std::string, Stelle> kopfstellen;
    bool mit_winkeln = false;  // the tables stand in [[ABSCHNITT]] sections
    std::vector<Abschnittsangabe> abschnitte;
    std::vector<Korrekturangabe> korrekturen;
};

// Reads the text of a manifest. Throws Eingabefehler naming datei, the line
// and column, and what was expected there.
Manifest lies_manifest(const std::string& datei, std::string_view text);

// The text of the manifest; vorspann is written as comment lines at its top.
std::string schreibe_manifest(const Manifest& manifest, const std::string& vorspann);

}  // namespace tabellen

#endif
