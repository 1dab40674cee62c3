// The books the tests, the fuzz targets and the benchmarks share, composed
// with the distances the readers need: small valid books, a few that a load
// must refuse, and books of any size for the benchmarks.
#ifndef WURFBUCH_BUECHER_SAMMLUNG_H
#define WURFBUCH_BUECHER_SAMMLUNG_H

#include <string>

namespace buecher {

// A standard table of three ranges and nothing else.
std::string einfach();
// A standard table over twenty ranges, non-standard tables for LUFTDRUCK,
// LUFTTEMP, DELTA_V0 and QUERWIND and a correction table PULVERTEMP ->
// DELTA_V0: every deviation of the current table has a table to come from.
std::string voll();
// Four target-elevation sections (-5, 0, 5, 10), each with a standard table
// and a LUFTDRUCK table, and a correction table in the last section.
std::string elevation();
// Parabolic ballistics: rows in ascending AUFSATZ through the apex.
std::string parabel();
// Two target-elevation sections whose second standard table has 601 data
// lines: refused after the table sets have been allocated.
std::string zuvieleZeilen();
// A header without MUNI_PARAMETER: refused by the header reader.
std::string ohneMuniParameter();

// The same text with every line feed written as carriage return + line feed.
std::string mitCrLf(const std::string& text);

// Size of a gun book.
struct Umfang {
    int abschnitte = 25;  // target elevation sections, 50 mils apart; the one at 0 is always among them
    int nicht_std = 12;   // non-standard tables per section (at most 12)
    int zeilen = 600;     // rows of every table; ranges from 500 m in steps of 50 m
};

// A gun book: per section the standard table (ENTF, AUFSATZ, VORHALT,
// FLUGZEIT, FALLW, V_END), the non-standard tables for air pressure, air
// temperature, muzzle-velocity deviation and crosswind (one table per
// parameter and quantity, four levels each) and for range wind and
// projectile mass, and the correction of the muzzle velocity by the powder
// temperature.
std::string rohrBuch(const Umfang& u);

// First and last range of a gun book of that size.
float rohrMin(const Umfang& u);
float rohrMax(const Umfang& u);

// A book with parabolic ballistics: rows by increasing elevation from 100
// mils in steps of 2.5 mils; the ranges rise to SCHEITEL = 6200 m at 800
// mils and fall again. At least 281 rows, so that the apex row is present;
// with 600 rows every range from MIN = 1300 m to the apex has a low-angle
// and a high-angle row pair.
std::string parabelBuch(int zeilen);
const float PARABEL_SCHEITEL = 6200.0f;

// A new directory under the system's temporary directory, removed with
// everything in it when the object ends.
class Verzeichnis {
public:
    Verzeichnis();
    ~Verzeichnis();
    Verzeichnis(const Verzeichnis&) = delete;
    Verzeichnis& operator=(const Verzeichnis&) = delete;
    // The path with a final '/', as a book location takes it.
    const std::string& pfad() const { return pfad_; }
    // Writes name + ".wub"; throws std::runtime_error when it cannot.
    void schreibe(const std::string& name, const std::string& text) const;

private:
    std::string pfad_;
};

}  // namespace buecher

#endif
