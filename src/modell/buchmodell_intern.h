// What the model and the writer share inside the library: the model of a
// loaded record, and the naming of places and differences in a model.
#ifndef WURFBUCH_BUCHMODELL_INTERN_H
#define WURFBUCH_BUCHMODELL_INTERN_H

#include <cstring>
#include <string>

#include "Buchmodell.h"
#include "lesen/buchinhalt.h"

namespace wurfbuch_intern {

// Floats are compared bit for bit: -0 is not 0, and a NaN equals its copy.
inline bool gleicheBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The numbers of the header, in the order a book writes them: the items of
// the three blocks of the header, then SCHEITEL, which stands in front of
// the first table.
enum class Kopfblock { MUNI_PARAMETER, STD_PARAMETER, ENTFERNUNG_RANGE, VOR_DER_TAFEL };
struct Kopfzahl {
    Kopfblock block;
    const char* schluessel;  // the keyword in the book
    const char* feld;        // the member, as Schreibfehler::feld names it
    float buchkopf_typ::*wert;
    float param_typ::*feld_im_satz;
};
inline const Kopfzahl KOPFZAHLEN[] = {
    {Kopfblock::MUNI_PARAMETER, "KALIBER", "kaliber", &buchkopf_typ::kaliber, &param_typ::kaliber},
    {Kopfblock::MUNI_PARAMETER, "MASSE", "masse", &buchkopf_typ::masse, &param_typ::masse},
    {Kopfblock::MUNI_PARAMETER, "V0", "v_0", &buchkopf_typ::v_0, &param_typ::v_0},
    {Kopfblock::STD_PARAMETER, "DELTA_V0", "delta_v0", &buchkopf_typ::delta_v0, &param_typ::delta_v0},
    {Kopfblock::STD_PARAMETER, "LUFTTEMP", "lufttemp", &buchkopf_typ::lufttemp, &param_typ::lufttemp},
    {Kopfblock::STD_PARAMETER, "LUFTDRUCK", "luftdruck", &buchkopf_typ::luftdruck, &param_typ::luftdruck},
    {Kopfblock::STD_PARAMETER, "LAENGSWIND", "laengswind", &buchkopf_typ::laengswind, &param_typ::laengswind},
    {Kopfblock::STD_PARAMETER, "QUERWIND", "querwind", &buchkopf_typ::querwind, &param_typ::querwind},
    {Kopfblock::STD_PARAMETER, "PULVERTEMP", "pulvertemp", &buchkopf_typ::pulvertemp, &param_typ::pulvertemp},
    {Kopfblock::ENTFERNUNG_RANGE, "MIN", "min", &buchkopf_typ::min, &param_typ::min},
    {Kopfblock::ENTFERNUNG_RANGE, "MAX", "max", &buchkopf_typ::max, &param_typ::max},
    {Kopfblock::ENTFERNUNG_RANGE, "DELTA", "delta", &buchkopf_typ::delta, &param_typ::delta},
    {Kopfblock::VOR_DER_TAFEL, "SCHEITEL", "scheitel", &buchkopf_typ::scheitel, &param_typ::scheitel},
};

// The texts of the header.
struct Kopftext {
    const char* schluessel;
    const char* feld;
    std::string buchkopf_typ::*text;
};
inline const Kopftext KOPFTEXTE[] = {
    {"MUNITION", "munition", &buchkopf_typ::munition},
    {"VERSION", "version", &buchkopf_typ::version},
    {"BALLISTIK", "ballistik", &buchkopf_typ::ballistik},
};

// The units a load gives by itself, as the section reader has them: the
// unit of a column that names none, or, for some columns of the standard
// table, whatever it names (festeEinheit); nullptr when there is none.
const char* vorgabeEinheit(const std::string& name, bool standard);
const char* festeEinheit(const std::string& name, bool standard);
// What a load stores for a unit written in brackets (upper case): "STRICH"
// and "-" are mils, "SEC" seconds.
std::string gelieferteEinheit(const std::string& geschrieben);
// The factor a standard-table column gets for its unit: radians per mil or 1.
float einheitsfaktor(const std::string& einheit);

// Why a comment line cannot stand in a book: it does not begin with '#',
// is longer than a line the writer writes, holds a control character, or a
// keyword a reader would take for the book's own; empty when it can.
std::string kommentarHindernis(const std::string& zeile);

// Whether a comment line is one the writer writes of itself (padding or its
// leading notice): a model of a written book leaves them out, as the writer
// writes them anew.
bool schreiberzeile(const std::string& zeile);

// Whether a load has put anything into the table or correction-table slot.
bool hatInhalt(const Satztafel& tafel);
bool hatInhalt(const Korrekturtafel& k);

// The model of what a load left in the record, as WB_buchmodell takes it
// from the view of an object that holds this record.
buchmodell_typ modellAusInhalt(const Buchinhalt& buch);

// The place in words: "section 2, table 3 (LUFTTEMP), row 4, column 5";
// empty for the header.
std::string ortText(const buchmodell_typ& modell, const Schreibfehler::Ort& ort);

// A float as a message shows it: the shortest text that tells it apart
// from every other float ("-0", "1e-45", "nan").
std::string zahlText(float x);

// A text in quotes, as messages show it.
std::string zitiert(const std::string& text);

// The first difference between two models: where, the field (as
// Schreibfehler::feld names it), what it is called in words, and how it
// stands in each model.
struct Unterschied {
    Schreibfehler::Ort ort;
    std::string feld;
    std::string was;
    std::string in_a;
    std::string in_b;
};
// False when the models are equal, every float bit for bit.
bool ersterUnterschied(const buchmodell_typ& a, const buchmodell_typ& b, Unterschied* unterschied);

}  // namespace wurfbuch_intern

#endif
