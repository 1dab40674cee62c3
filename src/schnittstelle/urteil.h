// Whether an answer of a wurfbuch::Buch can be used: the conditions judged
// once for a run of queries, the value given and the rows the answer is read
// from judged for each, and the status that follows.
#ifndef WURFBUCH_URTEIL_H
#define WURFBUCH_URTEIL_H

#include <optional>

#include "schnittstelle/buchstand.h"
#include "wurfbuch/Buch.h"

namespace wurfbuch_intern {

// The five conditions with the empty fields taken from the book, in the
// order of wurfbuch::Bedingung.
struct Werte {
    float wert[wurfbuch::BEDINGUNGSZAHL];
};
Werte fuelle(const wurfbuch::Bedingungen& b, const param_typ& p);

// The marks of the book, of the target elevation and of the conditions of
// a query, for every answer under them, set in m (as made by its default
// constructor) one field at a time, so that a copy of m made soon after
// reads them whole. Gives whether every condition is a finite number.
// `korrigiert`: DELTA_V0 with the powder temperature's correction added,
// where the caller has it (Zeilenrechner::korrigiertesDeltaV0).
bool beurteileBedingungen(const Buchstand& s, const Werte& c, std::optional<float> korrigiert,
                          wurfbuch::Merkmale& m);

// The conditions that act through a table of the book, as a mask of bit(Bedingung).
unsigned wirkendeBedingungen(const Buchstand& s);

// The marks every answer of the Buch carries, whatever its conditions, set in m.
void buchmerkmale(const Buchstand& s, wurfbuch::Merkmale& m);

// The status of an answer that was computed, from its marks, in the order
// Antwortstatus lists them.
wurfbuch::Antwortstatus status(const Buchstand& s, const wurfbuch::Merkmale& m, bool jenseits_scheitel = false);

// Whether the value given to a query is one no trajectory has.
bool eingabeUnmoeglich(int auswahl, float wert);
// Whether an answer gives what no trajectory has.
bool antwortUnmoeglich(float entfernung, float aufsatz, float flugzeit);

// How far v lies beyond the two rows of keys a and b that an answer is
// drawn from, in intervals of the two; 0 between them, infinite when the two
// are equal and v is not.
float ueberstand(float v, float a, float b);

}  // namespace wurfbuch_intern

#endif
