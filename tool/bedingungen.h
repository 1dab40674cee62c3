// The five conditions the current table is computed for, listed once: their
// options, what the book does with each, and the checks of a value given.
#ifndef WURFBUCH_WERKZEUG_BEDINGUNGEN_H
#define WURFBUCH_WERKZEUG_BEDINGUNGEN_H

#include "buch.h"
#include "werkzeug.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace werkzeug {

struct Bedingung {
    const char* name;      // the book's keyword
    const char* optionen;  // the option names, English first, the keyword second
    const char* hilfe;
    // What of it no atmosphere or gun has, as the library refuses it.
    const char* unmoeglich;
};

constexpr int kBedingungen = 5;
// In the order the library takes them, that of wurfbuch::Bedingung.
enum BedingungsNummer { LUFTDRUCK, LUFTTEMP, DELTA_V0, QUERWIND, PULVERTEMP };
extern const std::array<Bedingung, kBedingungen> BEDINGUNGEN;

// The values of the five, in that order, in the units of the book.
using Bedingungen = Bedingungswerte;

// The conditions given on the command line.
struct Vorgaben {
    std::array<std::optional<double>, kBedingungen> werte;
    bool irgendeine() const;
};

// The options of the five conditions on a command; vorgaben() reads them
// once the command line is parsed.
class Bedingungsoptionen {
public:
    void anmelden(CLI::App& befehl, const char* gruppe);
    Vorgaben vorgaben() const;

private:
    std::array<double, kBedingungen> werte_{};
    std::array<CLI::Option*, kBedingungen> optionen_{};
};

// The book's standard values (STD_PARAMETER) with the given values in
// their place.
Bedingungen bedingungen(const Buch& buch, const Vorgaben& vorgaben);

// One quantity a condition acts on, through a non-standard table of the
// working set, as the computation finds it.
struct Wirkung {
    std::string groesse;        // AUFSATZ, VORHALT or FLUGZEIT
    int tafel = 0;              // 1 to 12
    float nullstufe = 0.0f;     // the table's standard level, where its deviations are 0
    std::vector<float> stufen;  // the levels of its columns of this quantity, ascending
    float kleinste() const;     // the lowest and highest level, the standard level included
    float groesste() const;
};

// "-20, -10, 10, 20 and the standard level 0".
std::string stufentext(const Wirkung& wirkung);

// What the book does with one condition. PULVERTEMP acts through a
// correction table that turns it into a muzzle-velocity deviation, and from
// there through the DELTA_V0 tables.
struct Bedingungsweg {
    std::vector<Wirkung> wirkungen;       // PULVERTEMP: those of DELTA_V0
    bool ueber_korrektur = false;         // PULVERTEMP
    int korrektur = -1;                   // the correction table, -1 when there is none
    std::vector<float> korrektur_stufen;  // ... the arguments of its rows
    float korrektur_von() const { return korrektur_stufen.empty() ? 0.0f : korrektur_stufen.front(); }
    float korrektur_bis() const { return korrektur_stufen.empty() ? 0.0f : korrektur_stufen.back(); }
    bool wirkt = false;  // the library's word (Buch::wirkende_bedingungen)
};
Bedingungsweg bedingungsweg(const Buch& buch, int bedingung);

// The levels at which the tables of a condition give values, ascending,
// the standard levels included; PULVERTEMP: the arguments of its
// correction table. Empty when the condition acts on nothing.
std::vector<float> bedingungsstufen(const Buch& buch, int bedingung);

// How a condition enters an answer, as the library judged it.
struct Bedingungsstand {
    float wert = 0.0f;
    bool gegeben = false;
    bool wirkt = true;          // false: other than standard, and the book has no table for it: changes nothing
    bool extrapoliert = false;  // beyond the levels the book gives for it
    bool zu_weit = false;       // beyond the library's limit of extrapolation: no answer
    bool unmoeglich = false;    // no atmosphere or gun has it: no answer
    float ueberstand = 0.0f;    // how far beyond the levels, in spans of the levels
};
using Bedingungsstaende = std::array<Bedingungsstand, kBedingungen>;

// The state of each condition as the library judges it; warns of every
// condition given that changes nothing, or that lies beyond the book's
// levels and is taken with --extrapolate (extrapolieren).
Bedingungsstaende bedingungen_pruefen(const Buch& buch, const Vorgaben& vorgaben, const Bedingungen& werte,
                                      bool extrapolieren);

// "--pressure 990": a condition given, as messages name it.
std::string gegeben_text(int bedingung, float wert);

}  // namespace werkzeug

#endif
