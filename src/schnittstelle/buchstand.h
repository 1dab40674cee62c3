// What one wurfbuch::Buch holds: the record of its load, its check, and the
// state of the computation, all fixed once the Buch is made, so that any
// number of threads may read them at once.
#ifndef WURFBUCH_BUCHSTAND_H
#define WURFBUCH_BUCHSTAND_H

#include <atomic>
#include <memory>
#include <mutex>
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

struct Zwischenstand;

// The rows each stored set's tables give a switch (Zwischenzeilen), counted
// once for the record of a load and shared by every Buch made from it.
struct Zwischenzeilenvorrat {
    std::once_flag gezaehlt;
    // Set once the rows are counted: read before call_once, which prepares
    // its call on every use.
    std::atomic<bool> fertig{false};
    Zwischenzeilen zeilen;
};

struct Buchstand {
    Buchstand() = default;
    // A state that shares the counted rows of another.
    explicit Buchstand(std::shared_ptr<Zwischenzeilenvorrat> geteilt) : vorrat(std::move(geteilt)) {}

    std::string datei;
    std::shared_ptr<const Pruefstand> pruefung;
    // Shared by the Buch made for another target elevation when the switch
    // changes nothing.
    std::shared_ptr<const Buchinhalt> buch;
    // The tables the deviation lookups found, as the object keeps them; each
    // query works on a copy. None between two sections, where only voll()
    // switches, from the base. Held apart, with the plan, so that a state
    // without them is small: another target angle makes one per call.
    std::shared_ptr<const Rechenstand> rechnung;
    // What every query needs of the record besides its conditions, found
    // once for the record; none between two sections (abfrageplan).
    std::shared_ptr<const Nachschlagplan> plan;
    Zielhoehenstand zielhoehe;
    std::shared_ptr<Zwischenzeilenvorrat> vorrat = std::make_shared<Zwischenzeilenvorrat>();
    // Set for a Buch at a target elevation between two sections: `buch` is
    // then the record it was made from, whose plan it queries with (the
    // interpolation moves no table, level or column), and a query by range
    // reads the cells the switch would write from the two sections. What
    // needs the whole working set asks voll(). It lives in the same block as
    // this state (Zwischenbuch), and such a state is never copied.
    const Zwischenstand* zwischen = nullptr;

    // The state with its whole working set: this one, or the one made from
    // the Zwischenstand the first time it is asked for.
    const Buchstand& voll() const;
    const Zwischensatz* zwischensatz() const;
    // The plan the queries use: this state's, or that of the record a state
    // between two sections was made from.
    const Nachschlagplan& abfrageplan() const;
    // The path of the book's file, kept once by the state of its load.
    const std::string& pfad() const;
};

struct Zwischenstand {
    std::shared_ptr<const Buchstand> basis;  // always one with its whole working set
    float winkel = 0.0f;                     // the angle as fuer_zielhoehe got it
    Zwischensatz satz;                       // cells of basis->buch
    mutable std::once_flag gemacht;
    mutable std::shared_ptr<const Buchstand> voll;
};

// A state between two sections and its Zwischenstand, made in one block.
struct Zwischenbuch {
    explicit Zwischenbuch(std::shared_ptr<Zwischenzeilenvorrat> vorrat) : stand(std::move(vorrat)) {
        stand.zwischen = &zwischen;
    }
    Zwischenbuch(const Zwischenbuch&) = delete;
    Zwischenbuch& operator=(const Zwischenbuch&) = delete;

    Zwischenstand zwischen;
    Buchstand stand;
};

// The way from a state to its Buch and back, for the files that make and
// answer them.
struct Buchzugang {
    static wurfbuch::Buch buch(std::shared_ptr<const Buchstand> stand) { return wurfbuch::Buch(std::move(stand)); }
    static const Buchstand& stand(const wurfbuch::Buch& buch) { return buch.stand_->voll(); }
    // The state as the Buch holds it, with its whole working set or not.
    static const std::shared_ptr<const Buchstand>& zeiger(const wurfbuch::Buch& buch) { return buch.stand_; }
};

}  // namespace wurfbuch_intern

#endif
