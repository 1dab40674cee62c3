// The read-only view of what a Wurfbuch holds.
#include "Wurfbuch.h"

#include <algorithm>
#include <iterator>

#include "objekt/objekt.h"
#include "format/text.h"

using namespace wurfbuch_intern;

namespace {

// What an index outside its range, or an object that holds no book, shows.
const param_typ LEERER_KOPF{};
// Handed out by reference, so it has static storage and outlives every view; a caller may keep the
// reference.
const tafel_typ LEERE_TAFEL{};
const korr_typ LEERE_KORREKTUR{};

// A table's rows into the 600 of a public table; the rows behind them, of
// which *gefuellt held data before, cleared.
void kopiereZeilen(const Tafelzeilen& quelle, daten_typ* ziel, int* gefuellt) {
    const int n = quelle.platz();
    for (int i = 0; i < n; ++i) ziel[i] = quelle[i];
    // Example: a table that had 120 rows and now has 50 gets rows 50 to 119 zeroed. If it had 30
    // before, max makes the range empty instead of letting its end fall before its start.
    std::fill(ziel + n, ziel + std::max(n, *gefuellt), daten_typ{});
    *gefuellt = n;
}

void kopiereInAnsicht(const Satztafel& quelle, tafel_typ& ziel, int* gefuellt) {
    ziel.anzahl_elev_tafeln = quelle.anzahl_elev_tafeln;
    ziel.zeilen = quelle.zeilen;
    std::copy(std::begin(quelle.spalten_index), std::end(quelle.spalten_index), ziel.spalten_index);
    kopiereBelegung(quelle.belegung, ziel.belegung);
    kopiereZeilen(quelle.daten, ziel.daten, gefuellt);
}

void kopiereInAnsicht(const Korrekturtafel& quelle, korr_typ& ziel, int* gefuellt) {
    std::copy(std::begin(quelle.parameter), std::end(quelle.parameter), ziel.parameter);
    std::copy(std::begin(quelle.belegung), std::end(quelle.belegung), ziel.belegung);
    ziel.zeilen = quelle.zeilen;
    kopiereZeilen(quelle.daten, ziel.daten, gefuellt);
}

// Table t of set `satz`. The current table's rows, where a query left them
// to be computed, are computed now: the view shows what the object holds,
// and the object holds them only once they are looked at. The view's calls
// are const; this runs under its lock, and writes only rows the table holds
// already, so that no other table's rows move.
const Satztafel& tafelIn(const Zustand& z, int satz, int t) {
    if (satz == 0 && t == AKTUELLE_TAFEL && z.rechnung.zeilen_ausstehend) {
        Zustand& veraendert = const_cast<Zustand&>(z);
        rechneAusstehendeZeilen(veraendert.buch, veraendert.rechnung);
    }
    // The working set is stored apart from the others, so stored sets are addressed from 1 and
    // element 0 of saetze is not read here.
    return satz == 0 ? z.buch.tafel[t] : z.buch.saetze[static_cast<std::size_t>(satz)][t];
}

}  // namespace

namespace wurfbuch_intern {

// The lock spans both the search and the insertion, so two threads asking for the same table get
// the same copy. Growing the vector moves only the pointers, not the tables behind them, so
// references handed out earlier stay valid.
const tafel_typ& Ansichtskopien::tafel(const Zustand& z, int satz, int t) const {
    std::lock_guard<std::mutex> gesperrt(sperre_);
    for (const Tafelkopie& k : tafeln_) {
        if (k.satz == satz && k.t == t) return *k.tafel;
    }
    // The new table is value-initialised, hence a filled count of 0: there are no old rows to
    // clear.
    Tafelkopie k{satz, t, std::make_unique<tafel_typ>(), 0};
    kopiereInAnsicht(tafelIn(z, satz, t), *k.tafel, &k.zeilen);
    tafeln_.push_back(std::move(k));
    return *tafeln_.back().tafel;
}

const korr_typ& Ansichtskopien::korrektur(const Buchinhalt& buch, int c) const {
    std::lock_guard<std::mutex> gesperrt(sperre_);
    Korrekturkopie& k = korrekturen_[c];
    // A null pointer marks a correction table nobody has asked for yet; neuGeladen skips such
    // slots.
    if (!k.tafel) {
        k.tafel = std::make_unique<korr_typ>();
        kopiereInAnsicht(buch.korrektur[c], *k.tafel, &k.zeilen);
    }
    return *k.tafel;
}

void Ansichtskopien::arbeitssatzGeaendert(const Zustand& z) {
    std::lock_guard<std::mutex> gesperrt(sperre_);
    for (Tafelkopie& k : tafeln_) {
        // Overwrites the copy in place, so a reference a caller holds shows the new values. Rows
        // still pending are computed here only if the current table was handed out before;
        // otherwise they stay pending.
        if (k.satz == 0) kopiereInAnsicht(tafelIn(z, 0, k.t), *k.tafel, &k.zeilen);
    }
}

void Ansichtskopien::aktuelleTafelGeaendert(const Zustand& z) {
    std::lock_guard<std::mutex> gesperrt(sperre_);
    for (Tafelkopie& k : tafeln_) {
        if (k.satz == 0 && k.t == AKTUELLE_TAFEL) kopiereInAnsicht(tafelIn(z, 0, k.t), *k.tafel, &k.zeilen);
    }
}

void Ansichtskopien::neuGeladen(const Zustand& z) {
    const Buchinhalt& buch = z.buch;
    {
        std::lock_guard<std::mutex> gesperrt(sperre_);
        // Erasing an entry destroys its table, so references to stored sets end with a load, while
        // those to the working set and the correction tables survive it.
        tafeln_.erase(std::remove_if(tafeln_.begin(), tafeln_.end(), [](const Tafelkopie& k) { return k.satz != 0; }),
                      tafeln_.end());
        for (int c = 0; c < KORREKTUREN; ++c) {
            Korrekturkopie& k = korrekturen_[c];
            if (k.tafel) kopiereInAnsicht(buch.korrektur[c], *k.tafel, &k.zeilen);
        }
    }
    // Called after the block above has released the lock, because it takes the same non-recursive
    // mutex itself.
    arbeitssatzGeaendert(z);
}

}  // namespace wurfbuch_intern

// Null once the object has been moved from, so callers test it before use.
const Zustand* Buchansicht::zustand() const { return buch_->zustand_.get(); }

std::string Buchansicht::datei() const { return zustand() ? zustand()->datei : std::string(); }

const param_typ& Buchansicht::kopf() const { return zustand() ? zustand()->buch.para : LEERER_KOPF; }

bool Buchansicht::parabel() const { return kopf().parabel == 1; }

int Buchansicht::abschnitte() const {
    const Zustand* z = zustand();
    // The count is reported only while stored sets exist, which makes it a valid upper bound for
    // indexing saetze.
    return z && !z->buch.saetze.empty() ? z->buch.anzahl_elev : 0;
}

float Buchansicht::winkel(int abschnitt) const {
    // Sections count from 1. Without a state abschnitte() is 0, so every number is rejected before
    // zustand() is dereferenced below.
    if (abschnitt < 1 || abschnitt > abschnitte()) return 0.0f;
    return zustand()->buch.elev[abschnitt].zielhoehenwinkel;
}

const tafel_typ& Buchansicht::tafel(int satz, int t) const {
    const Zustand* z = zustand();
    // Set 0 passes even when no sets are stored. With 3 sections, sets 0 to 3 are accepted and 4
    // yields the empty table.
    if (z == nullptr || satz < 0 || satz > abschnitte() || t < 0 || t >= TAFELN_IM_SATZ) return LEERE_TAFEL;
    return z->kopien.tafel(*z, satz, t);
}

const tafel_typ& Buchansicht::aktuelle_tafel() const { return tafel(0, AKTUELLE_TAFEL); }

int Buchansicht::abfragezeilen() const {
    const Zustand* z = zustand();
    if (z == nullptr) return 0;
    // Reads the row count from the record itself, so asking for it neither makes a copy nor
    // computes pending rows.
    const Satztafel& aktuell = z->buch.tafel[AKTUELLE_TAFEL];
    if (z->buch.para.parabel == 1) return aktuell.zeilen < ZEILEN ? aktuell.zeilen : ZEILEN;
    return gitterZeilen(z->buch.para, aktuell.zeilen);
}

const korr_typ& Buchansicht::korrektur(int c) const {
    const Zustand* z = zustand();
    if (z == nullptr || c < 0 || c >= KORREKTUREN) return LEERE_KORREKTUR;
    return z->kopien.korrektur(z->buch, c);
}

int Buchansicht::aufsatz_spalte() const { return zustand() ? zustand()->buch.spalten.aufsatz : 0; }
int Buchansicht::vorhalt_spalte() const { return zustand() ? zustand()->buch.spalten.vorhalt : 0; }
int Buchansicht::flugzeit_spalte() const { return zustand() ? zustand()->buch.spalten.flugzeit : 0; }

int Buchansicht::wirkungstafel(const std::string& parameter, const std::string& spalte) const {
    const Zustand* z = zustand();
    // 0 means no match, as in WB_std_parameter; the names are passed on as given, without the
    // upper-casing done there.
    return z ? sucheTafel(z->buch.tafel, parameter.c_str(), spalte.c_str()) : 0;
}

int Buchansicht::korrekturtafel(const std::string& parameter, const std::string& belegung) const {
    const Zustand* z = zustand();
    if (z == nullptr) return -1;
    for (int c = 0; c < KORREKTUREN; ++c) {
        const Korrekturtafel& k = z->buch.korrektur[c];
        // The first unnamed table ends the search, so an empty parameter matches nothing. Since 0
        // is a valid index here, a miss is reported as -1.
        if (k.parameter[0] == '\0') break;
        if (parameter == k.parameter && belegung == k.belegung) return c;
    }
    return -1;
}
