// Where the readers of a load found what they read: the text positions
// (characters from the start of the book) of the lines, keywords and windows
// each reader took. A load keeps this trace only when asked, for the checker
// that compares it with the book's evident structure.
#ifndef WURFBUCH_LESESPUR_H
#define WURFBUCH_LESESPUR_H

#include <string>
#include <vector>

#include "format/grenzen.h"

namespace wurfbuch_intern {

// -1 everywhere means: not found, or not reached.

// The header reader.
struct Kopfspur {
    long long block = -1;  // the header block: 511 characters from here
    // The key occurrences whose values were taken, in the order the reader
    // takes them: MUNITION, VERSION, the three block keywords and the
    // twelve numbers. Each the position of the key's first character.
    struct Schluessel {
        std::string name;
        long long position = -1;
    };
    std::vector<Schluessel> schluessel;
    long long fenster = -1;    // the window that ends with the first STANDARD_TAFEL
    long long scheitel = -1;   // the SCHEITEL taken
    long long ballistik = -1;  // the BALLISTIK taken
};

// The index scan: every STANDARD_TAFEL occurrence it saw.
struct Vorkommen {
    long long position = -1;  // where the scan placed it
    bool endzeile = false;    // taken for an end line
    bool winkel = false;      // taken for a section that names an angle
};

// The readers of one table of a section.
struct Tafelspur {
    // The column-assignment reader, through the window:
    long long kopfzeile = -1;       // the header line it took for this table
    long long parameterzeile = -1;  // the PARAMETER line (non-standard tables)
    long long fenster = -1;         // where its window began
    long long belegung = -1;        // where the BELEGUNG stands whose entries it read: the keyword in the
                                    // window, or the one that the first slide pushed out of it
    long long weiter = -1;          // where it left the read position for the next table
    // The line reader:
    bool gelesen = false;           // it reached this table
    long long zeilenkopf = -1;      // the header line it took
    long long zeilenlaenge = -1;    // the ZEILENLAENGE line
    long long datenblock = -1;      // the DATENBLOCK line
    std::vector<long long> zeilen;  // every line taken as a row
    long long ende = -1;            // the line that ended the rows; -1: the section's end
};

// The reader of one correction-table slot.
struct Korrekturspur {
    long long schluessel = -1;  // the KORREKTUR_TAFEL keyword found
    bool gelesen = false;       // the window behind it was full and the table was read
    long long klammer = -1;     // the '{' behind the first DATENBLOCK, where its rows begin
};

struct Abschnittspur {
    int nummer = 0;  // index entry of the section
    long long anfang = -1;
    long long ende = -1;
    Tafelspur tafel[NICHT_STD_TAFELN + 1];
    Korrekturspur korrektur[KORREKTUREN];
};

struct Lesespur {
    std::vector<Vorkommen> vorkommen;
    Kopfspur kopf;
    std::vector<Abschnittspur> abschnitte;
};

}  // namespace wurfbuch_intern

#endif
