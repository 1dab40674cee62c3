// wurfbuch::Buch: a firing-table book loaded once, checked in the same pass,
// and queried from any number of threads.
//
// The interface in namespace wurfbuch stands beside the class Wurfbuch and
// computes with the same code: every value it gives is, bit for bit, the
// value the Wurfbuch calls give for the same book, the same switches of
// target elevation, conditions and query (the call beneath is named at each
// query).
//
// Contracts, stated here once:
//
// - Nothing in this header throws, except std::bad_alloc when memory runs
//   out. A load reports failure in its Ladeergebnis; a query that cannot
//   answer says so in the status of its answer and gives NaN.
// - A Buch is immutable. Every member function is const and may be called
//   on one shared Buch from any number of threads at once: what does not
//   depend on the conditions is found once, when the Buch is made, and a
//   query computes the rows it needs on the caller's stack and writes
//   nothing shared.
//   Copies are cheap (they share the loaded book) and equally safe.
// - Units: ranges in m, times of flight in s. Angles (elevation setting,
//   lead and drift of a column the book gives in "mil") in radians, as the
//   Wurfbuch calls give them; multiply by 1 / MIL for mils. A lead column in
//   another unit keeps that unit. The conditions are in the units of the
//   book's standard values (STD_PARAMETER). The target elevation angle is in
//   the unit of the book's ZIELHOEHENWINKEL values (mils in the example books).
// - Each answer carries a status. Only Antwortstatus::in_tafel is backed by
//   the book's rows and levels; see Antwortstatus for the others.
#ifndef WURFBUCH_BUCH_H
#define WURFBUCH_BUCH_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Buchpruefung.h"
#include "Wurfbuch.h"

namespace wurfbuch_intern {
struct Buchstand;
struct Buchzugang;
}  // namespace wurfbuch_intern

namespace wurfbuch {

// Radians in one mil (2*pi/6400, rounded once to single precision): the
// factor the library converts a column in "mil" with.
constexpr float MIL = 9.8174775e-4f;

// Why a load failed.
enum class Ladecode {
    ok = 0,
    datei_fehlt,          // nothing at the path
    datei_nicht_lesbar,   // a directory, no permission, or a path over 255 characters
    kein_buch,            // empty, binary, or a text without a WURF_BUCH header: not a firing-table book
    kopf_unvollstaendig,  // the header lacks a block (MUNI_PARAMETER, ...) or a value the load needs
    zu_viele_abschnitte,  // more than 25 target-elevation sections
    datenfehler,          // a table with more rows than the format allows
};

// The outcome of a load. Converts to true when the book loaded.
struct WURFBUCH_EXPORT Ladeergebnis {
    Ladecode code = Ladecode::ok;
    long long position = -1;  // offset in the book's text where reading stopped; -1 when none
    int zeile = 0;            // the line of that position, from 1; 0 when none
    std::string schluessel;   // kopf_unvollstaendig: the keyword not found
    std::string meldung;      // English: what is wrong, with the path, and what to do
    std::string original;     // the library's own message (German), as Wurfbuch::Fehler gives it
    // A book that loaded: the data errors the load counted and its last
    // message (German), as Wurfbuch::WB_status gives them; 0 and empty when none.
    int status = 0;
    std::string statusmeldung;

    explicit operator bool() const noexcept { return code == Ladecode::ok; }
    // A short English name of the code, e.g. "file not found".
    const char* beschreibung() const noexcept;
};

// The five conditions a computation takes. A field left empty stands for the
// book's standard value (STD_PARAMETER); units as the book's standard values.
struct Bedingungen {
    std::optional<float> luftdruck;   // LUFTDRUCK, air pressure
    std::optional<float> lufttemp;    // LUFTTEMP, air temperature
    std::optional<float> delta_v0;    // DELTA_V0, muzzle-velocity deviation
    std::optional<float> querwind;    // QUERWIND, crosswind
    std::optional<float> pulvertemp;  // PULVERTEMP, powder temperature
};

// Whether an answer can be used.
//
// A condition is extrapolated when a table through which it acts (the table
// Buchansicht::wirkungstafel names for it and a quantity) has levels (its
// standard level and the levels of that quantity's columns) that do not
// enclose the condition: it lies below the lowest or above the highest.
// For the muzzle-velocity deviation this is the deviation after the powder
// temperature's correction. The powder temperature is extrapolated when a
// correction table PULVERTEMP / DELTA_V0 of two or more rows does not
// enclose it between its first and its last argument. A condition for which
// the book has no table changes nothing and is not extrapolated.
enum class Antwortstatus {
    in_tafel = 0,       // inside the rows searched, every condition within its levels
    extrapoliert,       // the value given lies beyond the rows searched, or a condition beyond its levels,
                        // or the book's target elevation lies beyond its sections (see the flags)
    jenseits_scheitel,  // PARABEL: a range beyond SCHEITEL; the answer is the apex row
    nicht_endlich,      // a value, condition or target elevation given is NaN or infinite: values NaN
    nicht_anwendbar,    // the query does not fit the book's ballistics, or the table has fewer than two rows:
                        // values NaN
};

// The firing data for a range, an elevation setting or a time of flight
// (standard ballistics). The value given always stands in its own field;
// the other three are NaN for nicht_endlich and nicht_anwendbar. Converts to
// true for Antwortstatus::in_tafel.
struct Schusswerte {
    float entfernung;  // ENTF, m
    float aufsatz;     // AUFSATZ, rad
    float vorhalt;     // VORHALT, rad (in the book's unit when that is not "mil")
    float flugzeit;    // FLUGZEIT, s
    Antwortstatus status;
    bool ausserhalb_der_tafel;    // the value given lies beyond the rows searched
    bool bedingung_extrapoliert;  // a condition lies beyond the levels of its table
    bool zielhoehe_ausserhalb;    // the target elevation lies beyond the book's sections

    explicit operator bool() const noexcept { return status == Antwortstatus::in_tafel; }
};

// One solution of parabolic ballistics.
struct Loesung {
    float entfernung;  // ENTF, m
    float aufsatz;     // AUFSATZ, rad
    float flugzeit;    // FLUGZEIT, s
    float drift;       // DRIFT, rad
};

// The solutions of parabolic ballistics (BALLISTIK "PARABEL"). For a range,
// the low-angle solution and, when the table has one, the high-angle one;
// for an elevation setting or a time of flight the one solution in flach.
// Converts to true for Antwortstatus::in_tafel.
struct Parabelwerte {
    Loesung flach;
    Loesung steil;  // NaN when there is none
    bool hat_steil;
    Antwortstatus status;
    bool ausserhalb_der_tafel;
    bool zielhoehe_ausserhalb;

    explicit operator bool() const noexcept { return status == Antwortstatus::in_tafel; }
};

// A column of the current table: its name and its unit as the book writes
// them ("mil", "m", "s", ...). Values of a column in "mil" are in radians.
struct Spalte {
    std::string name;
    std::string einheit;
    bool vorhanden;       // false: the book has no such column, and its values are NaN
    float faktor = 1.0f;  // the factor the library applied to the book's values: MIL for "mil", else 1
};

// One row of the current table.
struct Tafelzeile {
    float entfernung;
    float aufsatz;
    float vorhalt;
    float flugzeit;
    float drift;  // parabolic ballistics only
};

// The current table under a set of conditions: the rows the queries search
// (standard ballistics: the rows of the range grid; PARABEL: the table's rows).
struct Tafel {
    Spalte entfernung, aufsatz, vorhalt, flugzeit, drift;
    std::vector<Tafelzeile> zeilen;
    // How many rows the queries search, counted also where zeilen stays
    // empty (fewer than two, or conditions not finite).
    int abfragezeilen = 0;
};

// The header of a book, as read.
struct Kopf {
    std::string munition, version, ballistik;
    bool parabel;              // BALLISTIK "PARABEL": only the parabel_* queries answer
    float kaliber, masse, v0;  // MUNI_PARAMETER
    float laengswind;          // read, never used in the computation
    float min, max, delta;     // ENTFERNUNG_RANGE, m
    float scheitel;            // SCHEITEL, m (parabolic ballistics)
};

// How a condition acts on a quantity: through which table and at which
// levels; what the status of an answer is judged against.
struct Wirkung {
    std::string bedingung;      // "LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND"
    std::string groesse;        // "AUFSATZ", "VORHALT", "FLUGZEIT"
    std::vector<float> stufen;  // the table's levels, ascending, the standard level among them
    int tafel = 0;              // the table it acts through: Buchtafel::nummer in Buch::tafeln()
};

// A column of a table as the book describes it.
struct Tafelspalte {
    std::string name;     // upper case, as the load stores it ("ENTF", "AUFSATZ", ...)
    std::string einheit;  // "m", "s", "m/s", "mil", or the book's own unit text; empty: none
    float stufe;          // a non-standard table: the level the column holds for; the standard
                          // table: the unit factor of its values (MIL for "mil", else 1)
};

// A table of the tables in use (those of the book's target elevation), as the
// load read it or the switch of target elevation interpolated it. Values of
// a column in "mil" are in radians.
struct Buchtafel {
    int nummer;                              // 0 the standard table, 1 to 12 the non-standard tables
    std::string parameter;                   // "STANDARD", or the PARAMETER word of a non-standard table
    float standardstufe;                     // a non-standard table: the level at which its deviations are 0
    std::vector<Tafelspalte> spalten;        // data column c is spalten[c], as far as the book names columns
    std::vector<std::vector<float>> zeilen;  // one value per column of spalten
};

// A correction table (KORREKTUR_TAFEL) in force: the value of BELEGUNG it
// gives for an argument of PARAMETER, row by row.
struct Korrekturtafel {
    std::string parameter;  // e.g. "PULVERTEMP"
    std::string belegung;   // e.g. "DELTA_V0"
    std::vector<float> argumente;
    std::vector<float> werte;
};

class Buch;

// A load: the book when it loaded, why it did not, and the check's findings
// of the same pass (Buchpruefung.h; also when the load failed).
struct Ladung;

class WURFBUCH_EXPORT Buch {
public:
    // Loads the book at exactly this path (nothing appended, nothing put in
    // front) and checks it in the same pass.
    static Ladung lade_datei(const std::string& pfad);
    // Loads a book from text in memory; name stands for it in messages and
    // findings.
    static Ladung lade_text(std::string_view text, const std::string& name = "<text>");

    // The path or name the book was loaded from.
    const std::string& datei() const noexcept;
    Kopf kopf() const;
    // The book's standard conditions, every field set.
    Bedingungen standardbedingungen() const;

    // Standard ballistics (beneath: Wurfbuch::WB_tafelwerte with NAME_ENTF,
    // NAME_AUFSATZ, NAME_FLUGZEIT and the conditions, empty fields filled
    // with the standard values). On a PARABEL book: nicht_anwendbar.
    Schusswerte nach_entfernung(float entfernung, const Bedingungen& b = {}) const;
    Schusswerte nach_aufsatz(float aufsatz, const Bedingungen& b = {}) const;
    Schusswerte nach_flugzeit(float flugzeit, const Bedingungen& b = {}) const;

    // Batch forms: anzahl values under one set of conditions, one range
    // under anzahl sets, or value i under set i (paarweise); aus holds
    // anzahl answers. Each answer is the single query's.
    void nach_entfernung(const float* entfernungen, std::size_t anzahl, const Bedingungen& b, Schusswerte* aus) const;
    void nach_aufsatz(const float* aufsaetze, std::size_t anzahl, const Bedingungen& b, Schusswerte* aus) const;
    void nach_flugzeit(const float* flugzeiten, std::size_t anzahl, const Bedingungen& b, Schusswerte* aus) const;
    void nach_entfernung(float entfernung, const Bedingungen* b, std::size_t anzahl, Schusswerte* aus) const;
    void nach_entfernung_paarweise(const float* entfernungen, const Bedingungen* b, std::size_t anzahl,
                                   Schusswerte* aus) const;
    void nach_aufsatz_paarweise(const float* aufsaetze, const Bedingungen* b, std::size_t anzahl,
                                Schusswerte* aus) const;
    void nach_flugzeit_paarweise(const float* flugzeiten, const Bedingungen* b, std::size_t anzahl,
                                 Schusswerte* aus) const;

    // Parabolic ballistics (beneath: Wurfbuch::WB_artillerie). The
    // conditions do not apply. On a book of standard ballistics, or one
    // without a DRIFT column: nicht_anwendbar.
    Parabelwerte parabel_nach_entfernung(float entfernung) const;
    Parabelwerte parabel_nach_aufsatz(float aufsatz) const;
    Parabelwerte parabel_nach_flugzeit(float flugzeit) const;
    void parabel_nach_entfernung(const float* entfernungen, std::size_t anzahl, Parabelwerte* aus) const;

    // Target elevation. A Buch holds one target elevation angle, fixed; the
    // angle of a loaded book is its load's (the section of angle 0).
    // fuer_zielhoehe gives a new Buch for another angle, made as
    // Wurfbuch::WB_zielhoehenwinkel makes it from this book's state: the
    // stored set of that angle (rounded to a whole number), the nearest end
    // set beyond the sections (its answers are then extrapoliert, with
    // zielhoehe_ausserhalb), or a set interpolated between the two around
    // it. A book without sections gives itself; a non-finite angle gives a
    // book whose every answer is nicht_endlich. This Buch is not changed.
    Buch fuer_zielhoehe(float winkel) const;
    // The target elevation angle of the tables in use.
    float zielhoehe() const;
    // The angles of the book's sections, in the book's order; empty without sections.
    std::vector<float> abschnittswinkel() const;

    // The current table under the conditions, with its columns' names and
    // units (beneath: Buchansicht::aktuelle_tafel after WB_tafelwerte under
    // those conditions, rows 0 to abfragezeilen() - 1). No rows when a
    // condition is not finite or the book's target elevation is not.
    Tafel tafel(const Bedingungen& b = {}) const;
    // Every way a condition acts, found as the computation finds it.
    std::vector<Wirkung> wirkungen() const;

    // The tables in use: the standard table (also when the book left it
    // empty, then with no PARAMETER), then each non-standard table.
    std::vector<Buchtafel> tafeln() const;
    // The correction tables in force, in the book's order.
    std::vector<Korrekturtafel> korrekturtafeln() const;
    // The muzzle-velocity deviation that the correction table PULVERTEMP /
    // DELTA_V0 gives for a powder temperature, which the computation adds to
    // DELTA_V0 (0 without such a table): the value the queries use.
    float pulvertemp_korrektur(float pulvertemp) const;

    ~Buch();
    Buch(const Buch&);
    Buch(Buch&&) noexcept;
    Buch& operator=(const Buch&);
    Buch& operator=(Buch&&) noexcept;

private:
    friend struct wurfbuch_intern::Buchzugang;
    explicit Buch(std::shared_ptr<const wurfbuch_intern::Buchstand> stand);
    std::shared_ptr<const wurfbuch_intern::Buchstand> stand_;
};

struct WURFBUCH_EXPORT Ladung {
    std::optional<Buch> buch;     // set when the load succeeded
    Ladeergebnis ergebnis;        // converts to true when it did
    std::vector<Befund> befunde;  // the check: errors where the book is read differently from how it is written

    // Loaded, and the check found no error (warnings allowed).
    bool fehlerfrei() const noexcept;
};

}  // namespace wurfbuch

#endif
