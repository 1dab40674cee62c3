// What firing, table and chart share: their options, the book made ready
// for queries (target angle selected, conditions checked against the book,
// units known), and the head of their answers.
#ifndef WURFBUCH_WERKZEUG_ABFRAGE_H
#define WURFBUCH_WERKZEUG_ABFRAGE_H

#include "ausgabe.h"
#include "bedingungen.h"
#include "buch.h"

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace werkzeug {

// The options of a query command: the book, the conditions, the target
// angle and --extrapolate.
struct Abfrageoptionen {
    std::string buch;
    Bedingungsoptionen bedingungen;
    double zielhoehenwinkel = 0.0;
    CLI::Option* ziel_option = nullptr;
    bool extrapolieren = false;
    bool fehler_uebergehen = false;  // --ignore-errors

    void anmelden(CLI::App& befehl);
    std::optional<double> ziel() const;
};

// The target elevation angle of an answer and the tables it takes.
struct Zielwahl {
    float gegeben = 0.0f;
    float winkel = 0.0f;  // the angle the library takes: rounded to a whole number
    enum Art { abschnitt, zwischen, jenseits } art = abschnitt;
    float unten = 0.0f, oben = 0.0f;  // the section(s) whose tables are taken; equal but for zwischen
};

// A book ready for firing-data queries.
struct Abfrage {
    explicit Abfrage(Buch b) : buch(std::move(b)) {}
    Buch buch;
    Vorgaben vorgaben;
    Bedingungen bedingungen{};
    Bedingungsstaende staende{};
    std::optional<Zielwahl> ziel;
    Einheiten eingabe;  // the units in which values are given: never radians
    Einheiten ausgabe;  // the units of the answer
    bool extrapolieren = false;
};

// Loads the book, reports its load message, refuses a book with check
// errors (unless --ignore-errors) and one whose working tables are empty, selects the target angle and checks the
// conditions against the book. Throws Abbruch.
Abfrage abfrage_vorbereiten(const Abfrageoptionen& optionen, bool bogenmass);

// The head of an answer: the book, the conditions, the target angle.
struct Kopf {
    std::string buch;
    int pruefungsfehler = 0;  // answered all the same with --ignore-errors
    bool parabel = false;
    Bedingungsstaende bedingungen{};
    std::optional<Zielwahl> ziel;
};
Kopf kopf(const Abfrage& abfrage);

// "Book: ...", "Conditions: ..." (or "Ballistics: PARABEL ..."),
// "Target angle: ...", and an empty line.
void kopf_text(std::ostream& aus, const Kopf& kopf);
// "book", "check_errors", "ballistics", "target_angle", "target_tables",
// "conditions".
void kopf_json(Json& j, const Kopf& kopf);


// An answer of the library as the tool takes it: refused with an Abbruch
// that says why where the library refused it, or extrapolated without
// --extrapolate; with --extrapolate, an extrapolated answer after a
// warning. `was` names the value given ("the range 100000 m"), `bereich`
// what the table covers ("2000 to 14000 m").
void antwort_annehmen(const Abfrage& abfrage, wurfbuch::Antwortstatus status, const wurfbuch::Merkmale& merkmale,
                      const std::string& was, const std::string& bereich);

// Refuses a book whose current table has fewer than two rows to search:
// the library gives no answer from it.
void zeilen_pruefen(const Abfrage& abfrage);

// Refuses a PARABEL book whose table lacks a column the library needs.
void parabelspalten_pruefen(const Abfrage& abfrage);

// "2000 to 14000 m": an interval of the current table in the shown unit.
std::string bereichstext(const Bereich& b, const Einheit& e);

}  // namespace werkzeug

#endif
