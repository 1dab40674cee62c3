// The read-only view of what a Wurfbuch holds.
#include "Wurfbuch.h"

#include "objekt/objekt.h"
#include "format/text.h"

using namespace wurfbuch_intern;

namespace {

// What an index outside its range, or an object that holds no book, shows.
const param_typ LEERER_KOPF{};
const tafel_typ LEERE_TAFEL{};
const korr_typ LEERE_KORREKTUR{};

}  // namespace

const Zustand* Buchansicht::zustand() const { return buch_->zustand_.get(); }

std::string Buchansicht::datei() const { return zustand() ? zustand()->datei : std::string(); }

const param_typ& Buchansicht::kopf() const { return zustand() ? zustand()->buch.para : LEERER_KOPF; }

bool Buchansicht::parabel() const { return kopf().parabel == 1; }

int Buchansicht::abschnitte() const {
    const Zustand* z = zustand();
    return z && !z->buch.saetze.empty() ? z->buch.anzahl_elev : 0;
}

float Buchansicht::winkel(int abschnitt) const {
    if (abschnitt < 1 || abschnitt > abschnitte()) return 0.0f;
    return zustand()->buch.elev[abschnitt].zielhoehenwinkel;
}

const tafel_typ& Buchansicht::tafel(int satz, int t) const {
    const Zustand* z = zustand();
    if (z == nullptr || satz < 0 || satz > abschnitte() || t < 0 || t >= TAFELN_IM_SATZ) return LEERE_TAFEL;
    return satz == 0 ? z->buch.tafel[t] : z->buch.saetze[static_cast<std::size_t>(satz)][t];
}

const tafel_typ& Buchansicht::aktuelle_tafel() const { return tafel(0, AKTUELLE_TAFEL); }

int Buchansicht::abfragezeilen() const {
    const Zustand* z = zustand();
    if (z == nullptr) return 0;
    const tafel_typ& aktuell = z->buch.tafel[AKTUELLE_TAFEL];
    if (z->buch.para.parabel == 1) return aktuell.zeilen < ZEILEN ? aktuell.zeilen : ZEILEN;
    return gitterZeilen(z->buch.para, aktuell.zeilen);
}

const korr_typ& Buchansicht::korrektur(int c) const {
    const Zustand* z = zustand();
    if (z == nullptr || c < 0 || c >= KORREKTUREN) return LEERE_KORREKTUR;
    return z->buch.korrektur[c];
}

int Buchansicht::aufsatz_spalte() const { return zustand() ? zustand()->buch.spalten.aufsatz : 0; }
int Buchansicht::vorhalt_spalte() const { return zustand() ? zustand()->buch.spalten.vorhalt : 0; }
int Buchansicht::flugzeit_spalte() const { return zustand() ? zustand()->buch.spalten.flugzeit : 0; }

int Buchansicht::wirkungstafel(const std::string& parameter, const std::string& spalte) const {
    const Zustand* z = zustand();
    return z ? sucheTafel(z->buch.tafel, parameter.c_str(), spalte.c_str()) : 0;
}

int Buchansicht::korrekturtafel(const std::string& parameter, const std::string& belegung) const {
    const Zustand* z = zustand();
    if (z == nullptr) return -1;
    for (int c = 0; c < KORREKTUREN; ++c) {
        const korr_typ& k = z->buch.korrektur[c];
        if (k.parameter[0] == '\0') break;
        if (parameter == k.parameter && belegung == k.belegung) return c;
    }
    return -1;
}
