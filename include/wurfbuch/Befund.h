// A finding of the check: where a book is read differently from how it is
// written, or may not be meant as it is written. Used by wurfbuch::Buch and
// by the check's calls (Buchpruefung.h) alike.
#ifndef WURFBUCH_BEFUND_H
#define WURFBUCH_BEFUND_H

#include <string>

namespace wurfbuch {

// How grave a finding is.
enum Schwere {
    SCHWERE_FEHLER = 0,   // the book is read differently from how it is written, or its firing data are wrong
    SCHWERE_WARNUNG = 1,  // read as written, but perhaps not as meant
};

// One finding: where, what, and how to mend it. The texts are English.
struct Befund {
    std::string datei;  // the book's path
    int zeile = 0;      // line, from 1; 0 when it concerns the book as a whole
    int spalte = 0;     // column (character in the line), from 1; 0 with zeile 0
    Schwere schwere = SCHWERE_FEHLER;
    std::string regel;    // the rule, a short name such as "table-passed-over"
    std::string meldung;  // what is written, what is read instead, and why
    std::string abhilfe;  // how to fix it
};

}  // namespace wurfbuch

#endif
