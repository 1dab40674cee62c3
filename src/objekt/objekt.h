// What one Wurfbuch owns: the location of its book, the record of what the
// load read, and the state of the computation.
#ifndef WURFBUCH_OBJEKT_H
#define WURFBUCH_OBJEKT_H

#include <string>

#include "lesen/buchinhalt.h"
#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

// Aligned to a cache line, so that where the heap places a state does not
// decide how the rows of its tables fall on cache lines: the queries scan a
// column of the current table row by row, and an unlucky offset makes that
// scan a quarter slower.
struct alignas(64) Zustand {
    // Written out so that a new state is not zero-filled as a whole before
    // its members are made: the record clears its tables once, itself.
    Zustand() {}

    // The path the load opens: directory, name and extension, each cut to
    // 255 characters. When a text did not fit, the load refuses to open the
    // shortened path, which could name another book.
    std::string datei;
    bool pfad_zu_lang = false;
    Buchinhalt buch;
    Rechenstand rechnung;
};

// The path a location names: directory ("" is "./", a '/' is added), file
// name and, when the name holds no '.', the extension ("" is ".wub"), each
// text up to its first 0 character and cut to 255 characters. Returns false
// when a text did not fit, and the path then must not be opened.
bool setzePfad(const std::string& pfad, const std::string& name, const std::string& extension, std::string* datei);

// Loads the book at z.datei into z: the record, then the current table for
// the book's standard conditions. Throws Fehler when the load fails.
void ladeZustand(Zustand& z);

}  // namespace wurfbuch_intern

#endif
