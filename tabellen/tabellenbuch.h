// A book as tables: a manifest and the CSV files it names, read into the
// model of the book, with the place in them of every value; and the way
// back, the model of a book as a manifest and its CSV files.
//
// This is all of `build` and `export` but the files on disk, so that the
// fuzz target drives the same code on texts it makes up.
#ifndef WURFBUCH_WERKZEUG_TABELLENBUCH_H
#define WURFBUCH_WERKZEUG_TABELLENBUCH_H

#include "Buchmodell.h"
#include "manifest.h"
#include "quelle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tabellen {

// Reads a file the manifest names: true with its text, or false with the
// reason it cannot be read.
using Dateileser = std::function<bool(const std::string& pfad, std::string* inhalt, std::string* grund)>;

// Where the rows of a table come from.
struct Zeilenherkunft {
    std::string datei;        // the CSV file, as messages name it
    int kopfzeile = 0;        // the line of its header
    std::vector<int> zeilen;  // the line of each row
};

struct Tabellenbuch {
    std::string manifest;  // the manifest, as messages name it
    Manifest angaben;      // what it says, and where
    // The model, completed as a load completes a book (WB_ergaenzen).
    buchmodell_typ modell;
    std::vector<std::vector<Zeilenherkunft>> tafeln;  // [section][table]
    std::vector<Zeilenherkunft> korrekturen;
};

// Reads the manifest (its path and text) and the CSV files it names,
// relative to the manifest's folder, into the model of the book. Every
// value the manifest gives is what the book will read: one the library
// would put differently (a unit it gives itself, a level where it keeps a
// factor) is refused, and so is a CSV header that names its columns
// otherwise than the manifest. Throws Eingabefehler naming the file, the
// line and the column, and what was expected there.
Tabellenbuch lies_tabellenbuch(const std::string& manifest, std::string_view text, const Dateileser& lesen);

// The text of the book (WB_buchtext). A model that the format cannot hold
// is refused with Eingabefehler at the manifest entry or the CSV cell the
// writer names.
std::string buchtext(const Tabellenbuch& buch);

// The place in the manifest or CSV files of the part of the model that the
// writer refused, with the writer's message.
Eingabefehler zuordnen(const Tabellenbuch& buch, const Schreibfehler& fehler);

// A file of the way back, its path relative to the manifest's folder.
struct Tabellentext {
    std::string pfad;
    std::string inhalt;
};

// The manifest (first, as kManifestName) and the CSV files of a model: one
// for each table of each section and one for each correction table. Every
// data column that holds a value other than 0 is written, and every value
// the manifest needs so that lies_tabellenbuch gives back the model; what
// the library derives by itself is left out.
std::vector<Tabellentext> tabellentexte(const buchmodell_typ& modell);

}  // namespace tabellen

#endif
