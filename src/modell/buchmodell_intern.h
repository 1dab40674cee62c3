// What the model and the writer share inside the library: the model of a
// loaded record, and the naming of places and differences in a model.
#ifndef WURFBUCH_BUCHMODELL_INTERN_H
#define WURFBUCH_BUCHMODELL_INTERN_H

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Buchmodell.h"
#include "format/kopffelder.h"
#include "lesen/buchinhalt.h"

namespace wurfbuch_intern {

// Floats are compared bit for bit: -0 is not 0, and a NaN equals its copy.
inline bool gleicheBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The numbers of the header, in the order of Buchformat::KOPFZAHLEN: where
// each stands in the book, its member in the model, and in the record.
struct Kopfzahl {
    const char* block;
    const char* schluessel;  // the keyword in the book
    bool pflicht;            // false: SCHEITEL, written in front of the first table
    const char* feld;        // the member, as Schreibfehler::feld names it
    float buchkopf_typ::*wert;
    float param_typ::*feld_im_satz;
};
constexpr Kopfzahl kopfzahlEintrag(std::size_t i, const char* feld, float buchkopf_typ::*wert) {
    const Buchformat::Kopfzahl& k = Buchformat::KOPFZAHLEN[i];
    return {k.block, k.schluessel, k.pflicht, feld, wert, KOPFFELDER[i]};
}
inline constexpr Kopfzahl KOPFZAHLEN[] = {
    kopfzahlEintrag(0, "kaliber", &buchkopf_typ::kaliber),
    kopfzahlEintrag(1, "masse", &buchkopf_typ::masse),
    kopfzahlEintrag(2, "v_0", &buchkopf_typ::v_0),
    kopfzahlEintrag(3, "delta_v0", &buchkopf_typ::delta_v0),
    kopfzahlEintrag(4, "lufttemp", &buchkopf_typ::lufttemp),
    kopfzahlEintrag(5, "luftdruck", &buchkopf_typ::luftdruck),
    kopfzahlEintrag(6, "laengswind", &buchkopf_typ::laengswind),
    kopfzahlEintrag(7, "querwind", &buchkopf_typ::querwind),
    kopfzahlEintrag(8, "pulvertemp", &buchkopf_typ::pulvertemp),
    kopfzahlEintrag(9, "min", &buchkopf_typ::min),
    kopfzahlEintrag(10, "max", &buchkopf_typ::max),
    kopfzahlEintrag(11, "delta", &buchkopf_typ::delta),
    kopfzahlEintrag(12, "scheitel", &buchkopf_typ::scheitel),
};
static_assert(std::size(KOPFZAHLEN) == std::size(Buchformat::KOPFZAHLEN), "a member for every number of the header");

// The texts of the header.
struct Kopftext {
    const char* schluessel;
    const char* feld;
    std::string buchkopf_typ::*text;
};
inline const Kopftext KOPFTEXTE[] = {
    {Buchformat::MUNITION, "munition", &buchkopf_typ::munition},
    {Buchformat::VERSION, "version", &buchkopf_typ::version},
    {Buchformat::BALLISTIK, "ballistik", &buchkopf_typ::ballistik},
};

// The units a load gives by itself, as the section reader has them: the
// unit of a column that names none, or, for some columns of the standard
// table, whatever it names (festeEinheit); nullptr when there is none.
const char* vorgabeEinheit(const std::string& name, bool standard);
const char* festeEinheit(const std::string& name, bool standard);
// What a load stores for a unit written in brackets (upper case): "STRICH"
// and "-" are mils, "SEC" seconds.
std::string gelieferteEinheit(const std::string& geschrieben);
// The units the reader knows, listed for a person.
std::string bekannteEinheiten();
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
// Whether a comment line is the writer's leading notice.
bool schreiberhinweis(const std::string& zeile);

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

// Where the writer put the rows of every table: the start of each row's
// line in the text, [section][table][row].
using Zeilenorte = std::vector<std::vector<std::vector<long long>>>;

// WB_buchtext in its two steps: the text of a model (and, when orte is not
// null, where its rows stand), and the refusal of a model that the text
// would not give back, read from the text or from what a load of it left.
std::string schreibeBuchtext(const buchmodell_typ& modell, Zeilenorte* orte = nullptr);
void pruefeRuecklesung(const buchmodell_typ& modell, const std::string& text);
void pruefeRuecklesung(const buchmodell_typ& modell, const Buchinhalt& gelesen);

}  // namespace wurfbuch_intern

#endif
