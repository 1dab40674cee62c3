// What one wurfbuch::Buch holds: the record of its load and the state of the
// computation, both fixed once the Buch is made, so that any number of
// threads may read them at once.
#ifndef WURFBUCH_BUCHSTAND_H
#define WURFBUCH_BUCHSTAND_H

#include <memory>
#include <string>

#include "lesen/buchinhalt.h"
#include "rechnung/rechnung.h"
#include "wurfbuch/Buch.h"

namespace wurfbuch_intern {

struct Buchstand {
    std::string datei;
    // Shared by the Buch made for another target elevation when the switch
    // changes nothing.
    std::shared_ptr<const Buchinhalt> buch;
    // The tables the deviation lookups found, as the object keeps them; each
    // query works on a copy.
    Rechenstand rechnung;
    // What every query needs of the record besides its conditions, found
    // once for the record.
    Nachschlagplan plan;
    // The target elevation last asked for lay beyond the sections: every
    // answer is extrapolated.
    bool zielhoehe_ausserhalb = false;
    // The target elevation last asked for was not a number: every answer
    // is refused.
    bool zielhoehe_nicht_endlich = false;
};

// The way from a state to its Buch and back, for the files that make and
// answer them.
struct Buchzugang {
    static wurfbuch::Buch buch(std::shared_ptr<const Buchstand> stand) { return wurfbuch::Buch(std::move(stand)); }
    static const Buchstand& stand(const wurfbuch::Buch& buch) { return *buch.stand_; }
};

}  // namespace wurfbuch_intern

#endif
