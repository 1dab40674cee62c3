// The queries of a wurfbuch::Buch: the conditions filled in from the book,
// the computation's per-call answer, and the status that says whether the
// answer can be used.
#include <algorithm>
#include <cmath>
#include <limits>

#include "schnittstelle/buchstand.h"
#include "wurfbuch/Buch.h"

using namespace wurfbuch_intern;

namespace wurfbuch {

namespace {

const float NAN_F = std::numeric_limits<float>::quiet_NaN();

// The five conditions with the empty fields taken from the book.
struct Werte {
    float luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
};
Werte fuelle(const Bedingungen& b, const param_typ& p) {
    return {b.luftdruck.value_or(p.luftdruck), b.lufttemp.value_or(p.lufttemp), b.delta_v0.value_or(p.delta_v0),
            b.querwind.value_or(p.querwind), b.pulvertemp.value_or(p.pulvertemp)};
}

bool ausserhalb(std::optional<Suchlage> lage) { return lage == Suchlage::DAVOR || lage == Suchlage::DAHINTER; }

// The queries of a book under one set of conditions: the conditions are
// filled in and resolved once, then any number of values are answered.
class Befragung {
public:
    // `vorher`: the queries of the set before, whose resolution of the
    // conditions that stay is taken over.
    Befragung(const Buchstand& s, const Bedingungen& b, const Befragung* vorher = nullptr) : s_(s) {
        const Werte c = fuelle(b, s.buch->para);
        endlich_ =
            !s.zielhoehe_nicht_endlich && endlich({c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp});
        if (!endlich_) return;
        const Zeilenrechner* alt = vorher != nullptr && vorher->rechner_ ? &*vorher->rechner_ : nullptr;
        rechner_.emplace(*s.buch, s.plan, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, alt);
        bedingung_ausserhalb_ = rechner_->bedingungAusserhalb();
    }

    // For `anzahl` values: when they are more than half the rows, every row
    // of the current table is computed once, since an answer computes two.
    void fuer(std::size_t anzahl) {
        const int n = s_.plan.zeilen;
        if (rechner_ && s_.buch->para.parabel != 1 && n >= 2 && 2 * anzahl > static_cast<std::size_t>(n))
            rechner_->rechneZeilen(n);
    }

    Schusswerte operator()(int auswahl, float wert) const {
        Schusswerte w{NAN_F, NAN_F, NAN_F, NAN_F, Antwortstatus::nicht_endlich, false, false, s_.zielhoehe_ausserhalb};
        float* ergebnis[4] = {&w.entfernung, &w.aufsatz, &w.vorhalt, &w.flugzeit};
        // The given value stands in its own field whatever the answer.
        *ergebnis[auswahl == NAME_ENTF ? 0 : auswahl == NAME_AUFSATZ ? 1 : 3] = wert;
        if (!endlich_ || !std::isfinite(wert)) return w;
        std::optional<Suchlage> lage = tafelwerteZeilenweise(*s_.buch, s_.plan, *rechner_, auswahl, wert, &w.entfernung,
                                                             &w.aufsatz, &w.vorhalt, &w.flugzeit);
        if (!lage) {
            w.status = Antwortstatus::nicht_anwendbar;
            return w;
        }
        w.bedingung_extrapoliert = bedingung_ausserhalb_;
        w.ausserhalb_der_tafel = ausserhalb(lage);
        const bool extrapoliert = w.ausserhalb_der_tafel || w.bedingung_extrapoliert || w.zielhoehe_ausserhalb;
        w.status = extrapoliert ? Antwortstatus::extrapoliert : Antwortstatus::in_tafel;
        return w;
    }

private:
    const Buchstand& s_;
    bool endlich_ = false;
    std::optional<Zeilenrechner> rechner_;
    bool bedingung_ausserhalb_ = false;
};

Parabelwerte parabelwerte(const Buchstand& s, int auswahl, float wert) {
    const Buchinhalt& buch = *s.buch;
    const Loesung keine{NAN_F, NAN_F, NAN_F, NAN_F};
    Parabelwerte w{keine, keine, false, Antwortstatus::nicht_endlich, false, s.zielhoehe_ausserhalb};
    if (s.zielhoehe_nicht_endlich || !endlich({wert})) return w;
    Loesung flach, steil;
    std::optional<Suchlage> lage =
        artillerie(buch, auswahl, wert, &flach.entfernung, &flach.aufsatz, &flach.flugzeit, &flach.drift,
                   &steil.entfernung, &steil.aufsatz, &steil.flugzeit, &steil.drift);
    if (!lage) {
        w.status = Antwortstatus::nicht_anwendbar;
        return w;
    }
    w.flach = flach;
    // The query gives zeros where the table has no high-angle solution.
    w.hat_steil = auswahl == NAME_ENTF &&
                  !(steil.entfernung == 0.0f && steil.aufsatz == 0.0f && steil.flugzeit == 0.0f && steil.drift == 0.0f);
    if (w.hat_steil) w.steil = steil;
    w.ausserhalb_der_tafel = ausserhalb(lage);
    if (auswahl == NAME_ENTF && wert > buch.para.scheitel) w.status = Antwortstatus::jenseits_scheitel;
    else if (w.ausserhalb_der_tafel || w.zielhoehe_ausserhalb) w.status = Antwortstatus::extrapoliert;
    else w.status = Antwortstatus::in_tafel;
    return w;
}

Spalte spalte(const spalte_typ& s, bool vorhanden) { return {s.name, s.einheit, vorhanden, s.wert}; }

}  // namespace

Buch::Buch(std::shared_ptr<const Buchstand> stand) : stand_(std::move(stand)) {}
Buch::~Buch() = default;
Buch::Buch(const Buch&) = default;
Buch::Buch(Buch&&) noexcept = default;
Buch& Buch::operator=(const Buch&) = default;
Buch& Buch::operator=(Buch&&) noexcept = default;

const std::string& Buch::datei() const noexcept { return stand_->datei; }

Kopf Buch::kopf() const {
    const param_typ& p = stand_->buch->para;
    return {p.munition, p.version,    p.ballistik, p.parabel == 1, p.kaliber, p.masse,
            p.v_0,      p.laengswind, p.min,       p.max,          p.delta,   p.scheitel};
}

Bedingungen Buch::standardbedingungen() const {
    const param_typ& p = stand_->buch->para;
    return {p.luftdruck, p.lufttemp, p.delta_v0, p.querwind, p.pulvertemp};
}

Schusswerte Buch::nach_entfernung(float entfernung, const Bedingungen& b) const {
    return Befragung(*stand_, b)(NAME_ENTF, entfernung);
}
Schusswerte Buch::nach_aufsatz(float aufsatz, const Bedingungen& b) const {
    return Befragung(*stand_, b)(NAME_AUFSATZ, aufsatz);
}
Schusswerte Buch::nach_flugzeit(float flugzeit, const Bedingungen& b) const {
    return Befragung(*stand_, b)(NAME_FLUGZEIT, flugzeit);
}

namespace {

// Values under one set of conditions: resolved once for all of them.
void unterEinenBedingungen(const Buchstand& s, int auswahl, const float* werte, std::size_t anzahl,
                           const Bedingungen& b, Schusswerte* aus) {
    Befragung frage(s, b);
    frage.fuer(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) aus[i] = frage(auswahl, werte[i]);
}

// Value i under set i (one value for all when `schritt` is 0): each set
// resolved from the one before, so that conditions that stay cost nothing.
void paarweise(const Buchstand& s, int auswahl, const float* werte, std::size_t schritt, const Bedingungen* b,
               std::size_t anzahl, Schusswerte* aus) {
    std::optional<Befragung> fragen[2];
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::optional<Befragung>& vorher = fragen[(i + 1) % 2];
        std::optional<Befragung>& frage = fragen[i % 2];
        frage.reset();
        frage.emplace(s, b[i], vorher ? &*vorher : nullptr);
        aus[i] = (*frage)(auswahl, werte[i * schritt]);
    }
}

}  // namespace

void Buch::nach_entfernung(const float* entfernungen, std::size_t anzahl, const Bedingungen& b,
                           Schusswerte* aus) const {
    unterEinenBedingungen(*stand_, NAME_ENTF, entfernungen, anzahl, b, aus);
}
void Buch::nach_aufsatz(const float* aufsaetze, std::size_t anzahl, const Bedingungen& b, Schusswerte* aus) const {
    unterEinenBedingungen(*stand_, NAME_AUFSATZ, aufsaetze, anzahl, b, aus);
}
void Buch::nach_flugzeit(const float* flugzeiten, std::size_t anzahl, const Bedingungen& b, Schusswerte* aus) const {
    unterEinenBedingungen(*stand_, NAME_FLUGZEIT, flugzeiten, anzahl, b, aus);
}
void Buch::nach_entfernung(float entfernung, const Bedingungen* b, std::size_t anzahl, Schusswerte* aus) const {
    paarweise(*stand_, NAME_ENTF, &entfernung, 0, b, anzahl, aus);
}
void Buch::nach_entfernung_paarweise(const float* entfernungen, const Bedingungen* b, std::size_t anzahl,
                                     Schusswerte* aus) const {
    paarweise(*stand_, NAME_ENTF, entfernungen, 1, b, anzahl, aus);
}
void Buch::nach_aufsatz_paarweise(const float* aufsaetze, const Bedingungen* b, std::size_t anzahl,
                                  Schusswerte* aus) const {
    paarweise(*stand_, NAME_AUFSATZ, aufsaetze, 1, b, anzahl, aus);
}
void Buch::nach_flugzeit_paarweise(const float* flugzeiten, const Bedingungen* b, std::size_t anzahl,
                                   Schusswerte* aus) const {
    paarweise(*stand_, NAME_FLUGZEIT, flugzeiten, 1, b, anzahl, aus);
}

Parabelwerte Buch::parabel_nach_entfernung(float entfernung) const {
    return parabelwerte(*stand_, NAME_ENTF, entfernung);
}
Parabelwerte Buch::parabel_nach_aufsatz(float aufsatz) const { return parabelwerte(*stand_, NAME_AUFSATZ, aufsatz); }
Parabelwerte Buch::parabel_nach_flugzeit(float flugzeit) const {
    return parabelwerte(*stand_, NAME_FLUGZEIT, flugzeit);
}
void Buch::parabel_nach_entfernung(const float* entfernungen, std::size_t anzahl, Parabelwerte* aus) const {
    for (std::size_t i = 0; i < anzahl; ++i) aus[i] = parabelwerte(*stand_, NAME_ENTF, entfernungen[i]);
}

Buch Buch::fuer_zielhoehe(float winkel) const {
    const Buchstand& alt = *stand_;
    const Buchinhalt& buch = *alt.buch;
    const int n = buch.saetze.empty() ? 0 : buch.anzahl_elev;
    if (n == 0) return *this;
    auto neu = std::make_shared<Buchstand>(alt);
    if (!std::isfinite(winkel)) {
        neu->zielhoehe_nicht_endlich = true;
        return Buchzugang::buch(std::move(neu));
    }
    // The switch works on a copy; the record of this book stays shared by
    // every Buch made from it that the switch does not change.
    auto inhalt = std::make_shared<Buchinhalt>(buch);
    if (zielhoehenwinkel(*inhalt, neu->rechnung, winkel) == 1) neu->buch = std::move(inhalt);
    neu->plan = planFuerAbfragen(*neu->buch, neu->rechnung);
    const float w = std::round(winkel);
    neu->zielhoehe_ausserhalb = w < buch.elev[1].zielhoehenwinkel || w > buch.elev[n].zielhoehenwinkel;
    neu->zielhoehe_nicht_endlich = false;
    return Buchzugang::buch(std::move(neu));
}

float Buch::zielhoehe() const { return stand_->buch->tafel[STANDARD_TAFEL].belegung.zielhoehenwinkel; }

std::vector<float> Buch::abschnittswinkel() const {
    const Buchinhalt& buch = *stand_->buch;
    std::vector<float> winkel;
    if (buch.saetze.empty()) return winkel;
    for (int i = 1; i <= buch.anzahl_elev; ++i) winkel.push_back(buch.elev[i].zielhoehenwinkel);
    return winkel;
}

Tafel Buch::tafel(const Bedingungen& b) const {
    const Buchstand& s = *stand_;
    const Buchinhalt& buch = *s.buch;
    Tafel t;
    if (buch.para.parabel == 1) {
        // The current table as the load prepared it; the conditions do not apply.
        const Satztafel& aktuell = buch.tafel[AKTUELLE_TAFEL];
        const int* index = aktuell.spalten_index;
        const Belegung& bl = aktuell.belegung;
        auto beschreibung = [&](int e) { return spalte(bl.spalte[std::max(index[e], 0) + 1], index[e] >= 0); };
        t.entfernung = beschreibung(0), t.aufsatz = beschreibung(1), t.vorhalt = beschreibung(2);
        t.flugzeit = beschreibung(3), t.drift = beschreibung(4);
        auto zelle = [&](int i, int e) { return index[e] >= 0 ? aktuell.daten[i].werte[index[e]] : NAN_F; };
        const int n = std::min(aktuell.zeilen, ZEILEN);
        t.abfragezeilen = n;
        for (int i = 0; i < n; ++i)
            t.zeilen.push_back({zelle(i, 0), zelle(i, 1), zelle(i, 2), zelle(i, 3), zelle(i, 4)});
        return t;
    }
    const Satztafel& standard = buch.tafel[STANDARD_TAFEL];
    Belegung bl;
    ordneAktuelleBelegung(bl, standard.belegung);
    for (Spalte* z : {&t.entfernung, &t.aufsatz, &t.vorhalt, &t.flugzeit}) {
        const spalte_typ& d = bl.spalte[1 + (z - &t.entfernung)];
        *z = spalte(d, d.name[0] != '\0');
    }
    t.drift = {"", "", false};
    const int n = gitterZeilen(buch.para, standard.zeilen);
    t.abfragezeilen = n;
    const Werte c = fuelle(b, buch.para);
    if (s.zielhoehe_nicht_endlich || !endlich({c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp}))
        return t;
    const Zeilenrechner rechner(buch, s.plan, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp);
    for (int i = 0; n >= 2 && i < n; ++i) {
        float werte[3];
        const float entf = standard.daten[i].werte[0];
        rechner.zeile(entf, werte);
        t.zeilen.push_back({entf, werte[0], werte[1], werte[2], NAN_F});
    }
    return t;
}

std::vector<Wirkung> Buch::wirkungen() const {
    const Buchstand& s = *stand_;
    std::vector<Wirkung> w;
    if (s.buch->para.parabel == 1) return w;
    for (int slot = 0; slot < NACHSCHLAEGE; ++slot) {
        const Buchformat::Wirkung& n = Buchformat::WIRKUNGEN[slot];
        const Nachschlagplan::Nachschlag& plan = s.plan.nachschlag[slot];
        if (plan.tafel_nr == 0) continue;
        Wirkung wirkung{n.bedingung, n.groesse, {}, plan.tafel_nr};
        wirkung.stufen.assign(plan.stufen.wert, plan.stufen.wert + plan.stufen.anzahl);
        std::sort(wirkung.stufen.begin(), wirkung.stufen.end());
        w.push_back(std::move(wirkung));
    }
    return w;
}

}  // namespace wurfbuch
