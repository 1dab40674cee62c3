// The command-line tool "wurfbuch": loads a firing-table book through the
// library's public interface and answers questions about it.
#ifndef WURFBUCH_WERKZEUG_H
#define WURFBUCH_WERKZEUG_H

#include "Wurfbuch.h"

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace werkzeug {

// Exit statuses of the tool.
constexpr int kErfolg = 0;
constexpr int kBuchFehler = 1;     // the book cannot be used
constexpr int kAufrufFehler = 2;   // wrong command line

// Radians in one mil of the 6400-mil circle, as the library computes it: a
// single-precision float.
extern const float kStrich;

// A failure that ends the tool with kBuchFehler; the text is shown as it is.
struct BuchFehler {
    std::string text;
};

// The five conditions that enter the current table, in the library's order.
struct Bedingungen {
    float luftdruck = 0.0f;
    float lufttemp = 0.0f;
    float delta_v0 = 0.0f;
    float querwind = 0.0f;
    float pulvertemp = 0.0f;

    // The keywords of the five, and their values, in that order.
    static constexpr const char* NAMEN[5] = {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND", "PULVERTEMP"};
    std::array<float, 5> werte() const { return {luftdruck, lufttemp, delta_v0, querwind, pulvertemp}; }
};

// What the caller asked for on the command line: every condition that was
// not given keeps the book's standard value.
struct Vorgaben {
    std::optional<double> luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
    std::optional<double> zielhoehenwinkel;
    // Which of the five conditions were given, in the order of Bedingungen.
    std::array<bool, 5> gegeben() const {
        return {luftdruck.has_value(), lufttemp.has_value(), delta_v0.has_value(), querwind.has_value(),
                pulvertemp.has_value()};
    }
    bool irgendeine_bedingung() const {
        return luftdruck || lufttemp || delta_v0 || querwind || pulvertemp;
    }
};

// Firing data of the standard ballistics.
struct Schusswerte {
    float entf = 0.0f, aufsatz = 0.0f, vorhalt = 0.0f, flugzeit = 0.0f;
};

// One solution of the parabolic ballistics; vorhanden is false when the
// library gave none (all four values zero).
struct Loesung {
    float entf = 0.0f, aufsatz = 0.0f, flugzeit = 0.0f, drift = 0.0f;
    bool vorhanden = false;
};

struct ParabelWerte {
    Loesung flach;  // low angle (or the only solution, or the apex row)
    Loesung steil;  // high angle
};

// The range grid of the book (ENTFERNUNG_RANGE).
struct Raster {
    float min = 0.0f, max = 0.0f, delta = 0.0f;
    int anzahl = 0;  // number of grid ranges, 0 when the grid is unusable
    float weite(int i) const { return min + static_cast<float>(i) * delta; }
};

// One loaded book and the questions the tool asks it.
class Buch {
public:
    // Loads the book; throws BuchFehler with the library's message.
    explicit Buch(const std::string& pfad);

    const std::string& pfad() const { return pfad_; }
    bool parabel() const { return parabel_; }
    const Raster& raster() const { return raster_; }
    // The MUNITION text of the header; empty when the header names none.
    const std::string& munition() const { return munition_; }
    std::string version();
    void muni_parameter(float* kaliber, float* masse, float* v_0);
    int status(std::string* meldung);
    // Standard value of a condition (DELTA_V0, LUFTTEMP, LUFTDRUCK,
    // LAENGSWIND, QUERWIND, PULVERTEMP).
    float standard(const char* name);
    Bedingungen standardbedingungen();
    Bedingungen bedingungen(const Vorgaben& vorgaben);
    // Whether the book holds tables for several target elevation angles.
    // Leaves the working set as it is.
    bool hat_zielhoehen();
    // Selects the tables of a target elevation angle; result as the
    // library's (-1: the book has none).
    int zielhoehenwinkel(float winkel);

    Schusswerte tafelwerte(TAFEL_NAMEN_ET name, float wert, const Bedingungen& b);
    ParabelWerte artillerie(TAFEL_NAMEN_ET name, float wert);

private:
    std::string pfad_;
    std::unique_ptr<Wurfbuch> wb_;
    bool parabel_ = false;
    Raster raster_;
    std::string munition_;
};

// --- Output helpers ---------------------------------------------------------

// Angle unit of the output: mils (the books' unit) or the library's radians.
struct Winkel {
    bool bogenmass = false;
    const char* einheit() const { return bogenmass ? "rad" : "mil"; }
    double wert(float rad) const;
    // The angle as a text table shows it: 2 decimals in mils, 7 in radians.
    std::string fest(float rad) const;
};

std::string zahl_fest(double wert, int stellen);   // fixed decimals, "nan" kept
std::string zahl_voll(double wert);                // full float precision, for CSV
std::string json_zahl(double wert);                // full precision, null for nan/inf
std::string json_text(const std::string& text);    // quoted and escaped
std::string xml_text(const std::string& text);     // escaped for XML text and attributes
std::string als_utf8(const std::string& text);     // Latin-1 bytes turned into UTF-8

// A text table with aligned columns: ausrichtung holds 'l' or 'r' per column
// (default: the first left, the others right); a rule follows the first
// kopfzeilen rows.
void tabelle_ausgeben(std::ostream& aus, const std::vector<std::vector<std::string>>& zeilen,
                      std::size_t kopfzeilen, const std::string& ausrichtung = "");

// --- Chart --------------------------------------------------------------------

struct Kurve {
    std::string name;
    std::string farbe;
    bool gestrichelt = false;
    std::vector<double> x, aufsatz, flugzeit;  // aufsatz in mils
};

// Writes an SVG chart with two panels over range: elevation setting and time
// of flight.
void diagramm_schreiben(std::ostream& aus, const std::string& titel, const std::string& untertitel,
                        const std::vector<Kurve>& kurven);

}  // namespace werkzeug

#endif
