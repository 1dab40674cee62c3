// What one wurfbuch::Buch holds: the record of its load, its check, and the
// state of the computation, all fixed once the Buch is made, so that any
// number of threads may read them at once.
#ifndef WURFBUCH_BUCHSTAND_H
#define WURFBUCH_BUCHSTAND_H

#include <memory>
#include <string>
#include <vector>

#include "lesen/buchinhalt.h"
#include "rechnung/rechnung.h"
#include "wurfbuch/Buch.h"

namespace wurfbuch_intern {

// The target elevation a Buch holds its tables for, as judged when it was
// chosen; every answer of the Buch carries it.
struct Zielhoehenstand {
    float winkel = 0.0f;           // rad; NaN when not finite or beyond a quarter circle
    bool nicht_endlich = false;    // the angle given was not a number: every answer is refused
    bool unmoeglich = false;       // beyond a quarter circle: every answer is refused
    bool ausserhalb = false;       // beyond the sections: the end section's tables, unchanged
    bool ohne_abschnitte = false;  // other than 0 on a book without sections: it changes nothing
    float ueberstand = 0.0f;       // beyond the sections, in intervals of the two outermost ones
};

// The check of the load, shared by every Buch made from it.
struct Pruefstand {
    std::vector<wurfbuch::Befund> befunde;
    bool fehlerhaft = false;  // an error among them
    bool angenommen = false;  // the load took the book as it is read (Ladeoptionen::fehler_annehmen)
};

struct Buchstand {
    std::string datei;
    std::shared_ptr<const Pruefstand> pruefung;
    // Shared by the Buch made for another target elevation when the switch
    // changes nothing.
    std::shared_ptr<const Buchinhalt> buch;
    // The tables the deviation lookups found, as the object keeps them; each
    // query works on a copy.
    Rechenstand rechnung;
    // What every query needs of the record besides its conditions, found
    // once for the record.
    Nachschlagplan plan;
    Zielhoehenstand zielhoehe;
};

// The way from a state to its Buch and back, for the files that make and
// answer them.
struct Buchzugang {
    static wurfbuch::Buch buch(std::shared_ptr<const Buchstand> stand) { return wurfbuch::Buch(std::move(stand)); }
    static const Buchstand& stand(const wurfbuch::Buch& buch) { return *buch.stand_; }
};

}  // namespace wurfbuch_intern

#endif
