// Buchmodell: a firing-table book as plain data, and the writer that makes
// the text of a book from it.
//
// A buchmodell_typ holds what a load reads from a book and what the view
// (Buchansicht) shows, field for field: the header, the sections with their
// tables, and the correction tables in force. WB_buchmodell takes it from a
// loaded book; WB_buchtext writes it as the text of a book that a load
// reads back as exactly this model, every float bit for bit, or refuses it
// with a Schreibfehler that names the field the format cannot hold.
//
//   Wurfbuch buch("examples/", "feldhaubitze", "");
//   buchmodell_typ modell = WB_buchmodell(buch.WB_ansicht());
//   modell.kopf.version = "Ausgabe 2";
//   std::string text = WB_buchtext(modell);  // a book that reads back as modell
//
// Texts are kept as a load stores them: names, units and PARAMETER words in
// upper case, the units that a load gives itself ("m", "s", "m/s", "mil")
// in lower case. WB_ergaenzen fills in what a load derives on its own, for a
// model that is put together by hand.
#ifndef WURFBUCH_BUCHMODELL_H
#define WURFBUCH_BUCHMODELL_H

#include <string>

#include "Modell.h"
#include "Wurfbuch.h"

// The model's types under their global names.
using wurfbuch::buchabschnitt_typ;
using wurfbuch::buchkopf_typ;
using wurfbuch::buchkorrektur_typ;
using wurfbuch::buchmodell_typ;
using wurfbuch::buchspalte_typ;
using wurfbuch::buchtafel_typ;
using wurfbuch::buchzeile_typ;
using wurfbuch::Schreibfehler;

// The model of the book an object has loaded, as its view shows it: the
// header, the table sets of the sections (set 0, the working set, for a
// book without angles), and the correction tables in force. The queries and
// switches of elevation made since the load do not change it.
WURFBUCH_EXPORT buchmodell_typ WB_buchmodell(const Buchansicht& ansicht);
// The same of a wurfbuch::Buch (wurfbuch/Buch.h), as its load read the book.
WURFBUCH_EXPORT buchmodell_typ WB_buchmodell(const wurfbuch::Buch& buch);

// The text of a book that a load reads back as exactly this model: loading
// it and taking WB_buchmodell gives a model equal bit for bit. The text
// keeps the distances the readers need with a margin, and still reads the
// same with CR-LF line ends. Numbers are the shortest decimals, with a
// point and without an exponent, that the library's conversion turns back
// into the same float. The same model always gives the same text.
// Throws Schreibfehler, before anything is written, for a model the format
// cannot hold; the text is read back before it is handed out, and a model
// that would not come back exactly is refused as well. Comment lines must
// begin with '#', hold at most 500 characters, no control character but the
// tab, and none of the keywords the readers look for.
WURFBUCH_EXPORT std::string WB_buchtext(const buchmodell_typ& modell);

// Fills in what a load derives from the text by itself, for a model put
// together by hand: in every standard table the PARAMETER "STANDARD", the
// names " " and "ENTF" of descriptors 0 and 1 and the unit factors of its
// columns; in a non-standard table without a name for descriptor 1 the
// names "standard" and "ENTF"; the units "STRICH" and "-" as "mil" and
// "SEC" as "s"; and the units a load gives a column that names none (ENTF
// "m", AUFSATZ and VORHALT "mil", FLUGZEIT "s"; in the standard table always
// H_ENTF and Z_HOEHE "m", V_END "m/s", FALLW "mil").
WURFBUCH_EXPORT void WB_ergaenzen(buchmodell_typ& modell);

// The first difference between two models, for a person ("section 1, table
// 2 (LUFTTEMP), row 4, column 3: 0.25 and 0.2"); empty when they are equal,
// every float bit for bit.
WURFBUCH_EXPORT std::string WB_modellunterschied(const buchmodell_typ& a, const buchmodell_typ& b);

#endif
