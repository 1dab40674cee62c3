// wurfbuch::Buch: a firing-table book loaded once, checked in the same pass,
// and queried from any number of threads. This is the library's interface;
// the class Wurfbuch (Wurfbuch.h) stays beside it for the programs written
// against it.
//
//   wurfbuch::Ladung l = wurfbuch::Buch::lade_datei("feldhaubitze.wub");
//   if (!l.ergebnis) { std::cerr << l.ergebnis.meldung << '\n'; return 1; }
//   const wurfbuch::Buch& buch = *l.buch;
//   wurfbuch::Schusswerte w = buch.nach_entfernung(8000.0f);
//   if (w) std::cout << w.aufsatz / wurfbuch::MIL << " mil\n";
//   else std::cout << wurfbuch::statustext(w.status) << '\n';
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
//   nothing shared. Copies are cheap (they share the loaded book) and
//   equally safe. A Buch moved from stays a copy of what it was.
// - Units: ranges in m, times of flight in s. Every angle is in radians:
//   the elevation setting, lead and drift of a column the book gives in
//   "mil", and the target elevation angle; multiply by 1 / MIL for mils. A
//   lead column in another unit keeps that unit. The conditions are in the
//   units of the book's standard values (STD_PARAMETER): hPa and degrees
//   Celsius in the format's books.
// - Each answer carries a status, and only Antwortstatus::in_tafel is backed
//   by the book's rows and levels. An answer that no trajectory gives, or
//   one extrapolated farther than the library trusts, is refused with NaN.
//   Every value that can be used is, bit for bit, the value the Wurfbuch
//   calls give for the same book and the same query.
#ifndef WURFBUCH_BUCH_H
#define WURFBUCH_BUCH_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Befund.h"
#include "Export.h"

// The version of the headers; version() gives that of the library linked.
#define WURFBUCH_VERSION_MAJOR 1
#define WURFBUCH_VERSION_MINOR 1
#define WURFBUCH_VERSION_PATCH 0
#define WURFBUCH_VERSION "1.1.0"

namespace wurfbuch_intern {
struct Buchstand;
struct Buchzugang;
}  // namespace wurfbuch_intern

namespace wurfbuch {

// The version of the library linked, "1.1.0": WURFBUCH_VERSION when the
// headers and the library are of one build.
WURFBUCH_EXPORT const char* version() noexcept;

// Radians in one mil (2*pi/6400, rounded once to single precision): the
// factor the library converts a column in "mil" with.
constexpr float MIL = 9.8174775e-4f;

// Why a load failed.
enum class Ladecode {
    ok = 0,
    datei_fehlt,          // nothing at the path
    datei_nicht_lesbar,   // a directory, a device or pipe, no permission, or a path over 255 characters
    datei_zu_gross,       // longer than the format's largest book (Buchformat::GROESSTES_BUCH characters)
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
    // A book that loaded: the data errors the load counted (a table whose
    // ranges are not the range grid, or that has more rows than it can
    // hold), and its last message: English, with the library's own
    // (German) beside it. 0 and empty when none.
    int status = 0;
    std::string statusmeldung;
    std::string statusoriginal;

    explicit operator bool() const noexcept { return code == Ladecode::ok; }
    // A short English name of the code, e.g. "file not found".
    const char* beschreibung() const noexcept;
};

// How a load takes a book.
struct Ladeoptionen {
    // A book with check errors is read differently from how it is written:
    // its answers are refused (Antwortstatus::buch_fehlerhaft) unless the
    // caller takes it as it is read. Then they are judged as any book's,
    // and carry the mark buch_fehlerhaft.
    bool fehler_annehmen = false;
};

// The five conditions, for the masks of an answer (bit(Bedingung)) and the
// index of Schusswerte::bedingungsueberstand.
enum class Bedingung { luftdruck, lufttemp, delta_v0, querwind, pulvertemp };
constexpr int BEDINGUNGSZAHL = 5;
constexpr unsigned bit(Bedingung b) noexcept { return 1u << static_cast<unsigned>(b); }
// The book's keyword: "LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND", "PULVERTEMP".
WURFBUCH_EXPORT const char* schluesselwort(Bedingung b) noexcept;

// How far the library extrapolates. Beyond these an answer is refused
// (Antwortstatus::zu_weit); an application may hold its answers to a
// tighter limit with the distances each answer gives.
//
// The value given (a range, an elevation setting, a time of flight) may lie
// beyond the rows searched by one interval of the two outermost rows that
// the answer is extrapolated along, and the target elevation beyond the
// book's sections by one interval of the two outermost sections, whose
// tables are taken unchanged. A table curves between its rows, and a
// straight line drawn longer than the stretch it is drawn through departs
// from the curve faster than the table's own spacing shows.
constexpr float GRENZE_UEBERSTAND = 1.0f;
// A condition may lie beyond the outermost level of its table (its standard
// level included) by the span of those levels: the deviations are linear
// in the condition by the format's own rule, and a line drawn through the
// levels is trusted no farther than the levels reach.
constexpr float GRENZE_BEDINGUNGSUEBERSTAND = 1.0f;

// The five conditions a computation takes. A field left empty stands for the
// book's standard value (STD_PARAMETER); units as the book's standard values.
struct Bedingungen {
    std::optional<float> luftdruck;   // LUFTDRUCK, air pressure
    std::optional<float> lufttemp;    // LUFTTEMP, air temperature
    std::optional<float> delta_v0;    // DELTA_V0, muzzle-velocity deviation
    std::optional<float> querwind;    // QUERWIND, crosswind
    std::optional<float> pulvertemp;  // PULVERTEMP, powder temperature
};

// Whether an answer can be used. Only in_tafel is backed by the book's rows
// and levels; extrapoliert, jenseits_scheitel and nicht_beruecksichtigt give
// values that can be used with care; every other status gives NaN.
//
// A condition is extrapolated when a table through which it acts (the table
// Buch::wirkungen names for it and a quantity) has levels (its standard
// level and the levels of that quantity's columns) that do not enclose the
// condition: it lies below the lowest or above the highest. For the
// muzzle-velocity deviation this is the deviation after the powder
// temperature's correction. The powder temperature is extrapolated when a
// correction table PULVERTEMP / DELTA_V0 of two or more rows does not
// enclose it between its first and its last argument.
//
// Where several apply, the status is the first of: nicht_endlich,
// nicht_anwendbar, unmoeglich for what is given, buch_fehlerhaft, zu_weit,
// unmoeglich for what is answered, nicht_beruecksichtigt,
// jenseits_scheitel, extrapoliert; the marks name every one that applied.
enum class Antwortstatus {
    in_tafel = 0,       // inside the rows searched, every condition within its levels
    extrapoliert,       // the value given lies beyond the rows searched (within GRENZE_UEBERSTAND), a condition
                        // beyond its levels (within GRENZE_BEDINGUNGSUEBERSTAND), or the target elevation beyond
                        // the book's sections: see the marks
    jenseits_scheitel,  // PARABEL: a range beyond SCHEITEL; the answer is the apex row
    nicht_endlich,      // a value, condition or target elevation given is NaN or infinite: values NaN
    nicht_anwendbar,    // the query does not fit the book's ballistics, or the table has fewer than two rows:
                        // values NaN
    unmoeglich,         // no trajectory has it: values NaN. Given: a range or time of flight of 0 or less, an
                        // elevation setting or target elevation beyond a quarter circle (1600 mil), an air
                        // pressure of 0 or less, a temperature at or below absolute zero (-273.15 degrees
                        // Celsius), a muzzle velocity (V0 plus the deviation, after the powder temperature's
                        // correction) of 0 or less. Answered: a range or time of flight below 0, an elevation
                        // beyond a quarter circle, or an answer from where the rows no longer run one way
    zu_weit,            // the value given or a condition lies beyond the limit of extrapolation: values NaN
    buch_fehlerhaft,    // the check found errors in the book and the load did not take them
                        // (Ladeoptionen::fehler_annehmen): values NaN
    nicht_beruecksichtigt,  // a condition other than its standard value, for which the book has no table
                            // (bedingungen_ohne_tafel), or a target elevation other than 0 on a book without
                            // sections: the answer is the book's for the standard value
};

// Whether a status refuses its answer: every value but the one given is
// then NaN. The others give values to be used as their status says.
constexpr bool verweigert(Antwortstatus status) noexcept {
    return status != Antwortstatus::in_tafel && status != Antwortstatus::extrapoliert &&
           status != Antwortstatus::jenseits_scheitel && status != Antwortstatus::nicht_beruecksichtigt;
}

// A short English text of the status, e.g. "inside the table".
WURFBUCH_EXPORT const char* statustext(Antwortstatus status) noexcept;
// The status's key for programs and files, e.g. "inside", "extrapolated",
// "too_far": the key the tool's JSON and the Python module use.
WURFBUCH_EXPORT const char* schluessel(Antwortstatus status) noexcept;

// What an answer was judged on, beside its status: the marks of every
// reason that applied, also when a graver one set the status.
struct Merkmale {
    bool ausserhalb_der_tafel = false;    // the value given lies beyond the rows searched
    bool bedingung_extrapoliert = false;  // a condition lies beyond the levels of its table
    bool zielhoehe_ausserhalb = false;    // the target elevation lies beyond the book's sections
    bool zielhoehe_ohne_abschnitte = false;  // a target elevation other than 0 on a book without sections
    bool buch_fehlerhaft = false;            // the check found errors in the book (taken or not)
    bool eingabe_unmoeglich = false;         // the value given: a range or time of flight of 0 or less, an
                                             // elevation setting beyond a quarter circle
    bool zielhoehe_unmoeglich = false;       // the target elevation lies beyond a quarter circle
    bool antwort_unmoeglich = false;         // the answer: a range or time below 0, an elevation beyond a quarter
                                             // circle, or rows that no longer run one way
    // Masks of bit(Bedingung):
    unsigned bedingungen_ohne_tafel = 0;     // other than the standard value, with no table that acts
    unsigned bedingungen_extrapoliert = 0;   // beyond the levels of a table they act through
    unsigned bedingungen_unmoeglich = 0;     // refused: no atmosphere or gun has them
    unsigned bedingungen_zu_weit = 0;        // refused: beyond the limit of extrapolation
    // How far the value given lies beyond the rows searched, in intervals
    // of the two outermost rows the answer is extrapolated along; 0 inside.
    float ueberstand = 0.0f;
    // For each condition (index Bedingung): how far it lies beyond the
    // levels of its tables, in spans of those levels (the greatest of its
    // tables); 0 within, or without a table.
    float bedingungsueberstand[BEDINGUNGSZAHL] = {};
    // How far the target elevation lies beyond the book's sections, in
    // intervals of the two outermost sections on that side; 0 within.
    float zielhoehenueberstand = 0.0f;
};

// The firing data for a range, an elevation setting or a time of flight
// (standard ballistics). The value given always stands in its own field;
// the other three are NaN for nicht_endlich and nicht_anwendbar. Converts to
// true for Antwortstatus::in_tafel.
struct Schusswerte : Merkmale {
    float entfernung = 0.0f;  // ENTF, m
    float aufsatz = 0.0f;     // AUFSATZ, rad
    float vorhalt = 0.0f;     // VORHALT, rad (in the book's unit when that is not "mil")
    float flugzeit = 0.0f;    // FLUGZEIT, s
    Antwortstatus status = Antwortstatus::nicht_anwendbar;

    explicit operator bool() const noexcept { return status == Antwortstatus::in_tafel; }
};

// One solution of parabolic ballistics.
struct Loesung {
    float entfernung;  // ENTF, m
    float aufsatz;     // AUFSATZ, rad
    float flugzeit;    // FLUGZEIT, s
    float drift;       // DRIFT, rad
};

// The branch of the trajectories a solution lies on: below an elevation of
// 45 degrees (pi/4) the low-angle branch, at or above it the high-angle one.
enum class Ast { flach, steil };

// The solutions of parabolic ballistics (BALLISTIK "PARABEL"). For a range,
// the low-angle solution and, when the table has one, the high-angle one;
// for an elevation setting or a time of flight the one solution in flach,
// on the branch ast names. Converts to true for Antwortstatus::in_tafel.
struct Parabelwerte : Merkmale {
    Loesung flach{};
    Loesung steil{};  // NaN when there is none
    bool hat_steil = false;
    Ast ast = Ast::flach;  // the branch of the solution in flach
    Antwortstatus status = Antwortstatus::nicht_anwendbar;

    explicit operator bool() const noexcept { return status == Antwortstatus::in_tafel; }
};

// A column of the current table: its name and its unit as the book writes
// them ("mil", "m", "s", ...). Values of a column in "mil" are in radians.
struct Spalte {
    std::string name;
    std::string einheit;
    bool vorhanden;       // false: the book has no such column, and its values are NaN
    // The factor the library applied to the book's values: MIL for a column
    // in "mil" that it converts (standard ballistics: AUFSATZ and VORHALT;
    // PARABEL: every column), else 1.
    float faktor = 1.0f;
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
    // front) and checks it in the same pass. Only a regular file is read,
    // and no more of it than the format's largest book.
    //
    //   wurfbuch::Ladung l = wurfbuch::Buch::lade_datei("moerser.wub");
    //   if (!l) std::cerr << l.ergebnis.meldung << '\n';     // why, and what to do
    //   else if (!l.fehlerfrei()) ...                         // its answers are refused
    static Ladung lade_datei(const std::string& pfad, const Ladeoptionen& optionen = {});
    // Loads a book from text in memory; name stands for it in messages and
    // findings.
    //
    //   wurfbuch::Ladung l = wurfbuch::Buch::lade_text(text, "aus dem Speicher");
    static Ladung lade_text(std::string_view text, const std::string& name = "<text>",
                            const Ladeoptionen& optionen = {});

    // The path or name the book was loaded from.
    const std::string& datei() const noexcept;
    // The check's findings of the load, and whether it found no error
    // (warnings allowed). A book with errors refuses its answers unless the
    // load took it (Ladeoptionen::fehler_annehmen).
    const std::vector<Befund>& befunde() const noexcept;
    bool fehlerfrei() const noexcept;
    bool fehler_angenommen() const noexcept;
    // The header as read, and the book's standard conditions with every
    // field set.
    //
    //   buch.kopf().max                      // the range grid's MAX, m
    //   *buch.standardbedingungen().lufttemp // the standard air temperature
    Kopf kopf() const;
    Bedingungen standardbedingungen() const;

    // Standard ballistics: the firing data for a range, an elevation
    // setting (rad) or a time of flight (s) under the conditions, each field
    // left empty at the book's standard value. The value given stands in its
    // own field whatever the status; the other three are NaN where the
    // status refuses the answer (see Antwortstatus). On a PARABEL book:
    // nicht_anwendbar.
    //
    //   wurfbuch::Bedingungen b;
    //   b.lufttemp = 30.0f;                                  // degrees Celsius
    //   wurfbuch::Schusswerte w = buch.nach_entfernung(8000.0f, b);
    //   w.status == wurfbuch::Antwortstatus::in_tafel        // 8000 m lies in the table, 30 within its levels
    //   w.aufsatz / wurfbuch::MIL                            // the elevation setting in mils
    //   buch.nach_entfernung(-5.0f).status                   // unmoeglich, values NaN
    Schusswerte nach_entfernung(float entfernung, const Bedingungen& b = {}) const;
    Schusswerte nach_aufsatz(float aufsatz, const Bedingungen& b = {}) const;
    Schusswerte nach_flugzeit(float flugzeit, const Bedingungen& b = {}) const;

    // Batch forms: anzahl values under one set of conditions, one range
    // under anzahl sets, or value i under set i (paarweise); aus holds
    // anzahl answers. Each answer is the single query's, bit for bit.
    //
    //   std::vector<float> weiten{4000, 6000, 8000};
    //   std::vector<wurfbuch::Schusswerte> aus(weiten.size());
    //   buch.nach_entfernung(weiten.data(), weiten.size(), {}, aus.data());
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

    // Parabolic ballistics: the solutions for a range, an elevation setting
    // or a time of flight. The conditions do not apply. On a book of
    // standard ballistics, or one without a DRIFT column: nicht_anwendbar.
    //
    //   wurfbuch::Parabelwerte p = buch.parabel_nach_entfernung(3000.0f);
    //   p.flach.aufsatz, p.hat_steil ? p.steil.aufsatz : NAN   // the low- and the high-angle setting
    //   buch.parabel_nach_aufsatz(1.0f).ast                    // Ast::steil: 1 rad lies above 45 degrees
    Parabelwerte parabel_nach_entfernung(float entfernung) const;
    Parabelwerte parabel_nach_aufsatz(float aufsatz) const;
    Parabelwerte parabel_nach_flugzeit(float flugzeit) const;
    void parabel_nach_entfernung(const float* entfernungen, std::size_t anzahl, Parabelwerte* aus) const;

    // Target elevation. A Buch holds one target elevation angle, fixed; a
    // loaded book holds its tables for 0. fuer_zielhoehe gives a new Buch
    // for another angle, in radians like every angle here: the library
    // reads the book's section angles (ZIELHOEHENWINKEL) in mils, rounds the
    // angle to a whole mil and takes the section of that angle, the tables
    // interpolated between the two sections around it, or beyond the
    // sections the nearest end section (its answers then extrapoliert, with
    // zielhoehe_ausserhalb). This Buch is not changed.
    // - A book without sections gives itself; an angle other than 0 marks
    //   its answers zielhoehe_ohne_abschnitte (nicht_beruecksichtigt).
    // - A non-finite angle gives a Buch whose every answer is nicht_endlich,
    //   one beyond a quarter circle a Buch whose every answer is unmoeglich;
    //   zielhoehe() of either is NaN.
    //
    //   wurfbuch::Buch steil = buch.fuer_zielhoehe(50 * wurfbuch::MIL);   // the section at 50 mil
    //   steil.zielhoehe() / wurfbuch::MIL                                  // 50
    Buch fuer_zielhoehe(float winkel) const;
    // The target elevation angle of the tables in use, rad: a section's, or
    // the whole number of mils they were interpolated for; the angle given
    // to a book without sections; NaN for one not finite or beyond a
    // quarter circle.
    float zielhoehe() const;
    // The angles of the book's sections, rad, in the book's order; empty
    // without sections.
    std::vector<float> abschnittswinkel() const;
    // The same as the book writes them, in mils.
    std::vector<float> abschnittswinkel_strich() const;

    // The current table under the conditions, with its columns' names and
    // units: the rows the queries search, each computed as a query computes
    // it. No rows when a condition is not finite or the book's target
    // elevation is not.
    //
    //   for (const wurfbuch::Tafelzeile& z : buch.tafel().zeilen) std::cout << z.entfernung << '\n';
    Tafel tafel(const Bedingungen& b = {}) const;
    // How the conditions and the target elevation are judged: the marks every
    // answer under them carries, before the value given is looked at.
    //
    //   wurfbuch::Bedingungen b;
    //   b.luftdruck = 0.0f;
    //   buch.bedingungsmerkmale(b).bedingungen_unmoeglich & wurfbuch::bit(wurfbuch::Bedingung::luftdruck)   // set
    Merkmale bedingungsmerkmale(const Bedingungen& b = {}) const;
    // The conditions that act through a table of the book, as a mask of
    // bit(Bedingung): the powder temperature when a correction table
    // PULVERTEMP / DELTA_V0 and a DELTA_V0 table are there. None on a PARABEL
    // book. Any other, given other than its standard value, changes nothing.
    unsigned wirkende_bedingungen() const;
    // Every way a condition acts, found as the computation finds it, with
    // the levels an answer is judged against.
    //
    //   for (const wurfbuch::Wirkung& w : buch.wirkungen())
    //       std::cout << w.bedingung << " on " << w.groesse << ": " << w.stufen.front() << " to " << w.stufen.back();
    std::vector<Wirkung> wirkungen() const;

    // The tables in use: the standard table (also when the book left it
    // empty, then with no PARAMETER), then each non-standard table; and the
    // correction tables in force, in the book's order.
    //
    //   buch.tafeln().front().zeilen.size()    // rows of the standard table
    std::vector<Buchtafel> tafeln() const;
    std::vector<Korrekturtafel> korrekturtafeln() const;
    // The model of the book as its load read it: wurfbuch::modell(buch)
    // (wurfbuch/Modell.h).

    // The muzzle-velocity deviation that the correction table PULVERTEMP /
    // DELTA_V0 gives for a powder temperature, which the computation adds to
    // DELTA_V0 (0 without such a table): the value the queries use.
    //
    //   buch.pulvertemp_korrektur(-10.0f)     // e.g. -25.2 m/s on feldhaubitze
    float pulvertemp_korrektur(float pulvertemp) const;

    // A copy shares the loaded book; a move copies too, so that the Buch
    // moved from still answers.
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
    explicit operator bool() const noexcept { return buch.has_value(); }
};

}  // namespace wurfbuch

#endif
