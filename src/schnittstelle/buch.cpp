// The queries of a wurfbuch::Buch: the conditions filled in from the book,
// the computation's per-call answer, and the status that says whether the
// answer can be used.
#include <algorithm>
#include <cmath>
#include <limits>

#include "schnittstelle/buchstand.h"
#include "schnittstelle/urteil.h"
#include "wurfbuch/Buch.h"

using namespace wurfbuch_intern;

namespace wurfbuch {

namespace {

const float NAN_F = std::numeric_limits<float>::quiet_NaN();
const double PI_VIERTEL = 0.7853981633974483;

bool ausserhalb(std::optional<Suchlage> lage) { return lage == Suchlage::DAVOR || lage == Suchlage::DAHINTER; }

// Whether a column of the current table falls from one row of a pair to
// the next: the rows no longer run one way there.
bool faellt(const Zeilenpaar& p, int spalte) { return p.werte[1][spalte] < p.werte[0][spalte]; }

// The queries of a book under one set of conditions: the conditions are
// filled in, judged and resolved once, then any number of values are
// answered.
class Befragung {
public:
    // The conditions are judged into `merkmale` (as made by its default
    // constructor), the marks every answer under them carries. `vorher`:
    // the queries of the set before, whose resolution of the conditions
    // that stay is taken over.
    Befragung(const Buchstand& s, const Bedingungen& b, Merkmale& merkmale, const Befragung* vorher = nullptr)
        : s_(s) {
        const Werte c = fuelle(b, s.buch->para);
        const bool endlich = std::all_of(std::begin(c.wert), std::end(c.wert), [](float w) { return std::isfinite(w); });
        if (endlich && !s.zielhoehe.nicht_endlich) {
            const Zeilenrechner* alt = vorher != nullptr && vorher->rechner_ ? &*vorher->rechner_ : nullptr;
            rechner_.emplace(*s.buch, s.abfrageplan(), c.wert[0], c.wert[1], c.wert[2], c.wert[3], c.wert[4], alt,
                             s.zwischensatz());
        }
        // The judgement takes the corrected DELTA_V0 the computation formed.
        endlich_ = beurteileBedingungen(
            s, c, rechner_ ? std::optional<float>(rechner_->korrigiertesDeltaV0()) : std::nullopt, merkmale);
    }

    // For `anzahl` values: when they are more than half the rows, every row
    // of the current table is computed once, since an answer computes two.
    void fuer(std::size_t anzahl) {
        const int n = s_.abfrageplan().zeilen;
        if (rechner_ && s_.buch->para.parabel != 1 && n >= 2 && 2 * anzahl > static_cast<std::size_t>(n))
            rechner_->rechneZeilen(n);
    }

    // The answer for a value into w, whose marks are those the conditions
    // were judged into. `entf_ab`: for a range, where its search ends, when
    // the caller found it (zeileZurEntfernung).
    void beantworte(int auswahl, float wert, Schusswerte& w, int entf_ab = -1) const {
        w.entfernung = w.aufsatz = w.vorhalt = w.flugzeit = NAN_F;
        float* gegeben = auswahl == NAME_ENTF ? &w.entfernung : auswahl == NAME_AUFSATZ ? &w.aufsatz : &w.flugzeit;
        // The given value stands in its own field whatever the answer.
        *gegeben = wert;
        w.status = Antwortstatus::nicht_endlich;
        if (!endlich() || !std::isfinite(wert)) return;
        w.status = Antwortstatus::nicht_anwendbar;
        Zeilenpaar paar;
        std::optional<Suchlage> lage = tafelwerteZeilenweise(*s_.buch, s_.abfrageplan(), *rechner_, auswahl, wert,
                                                             &w.entfernung, &w.aufsatz, &w.vorhalt, &w.flugzeit, &paar,
                                                             entf_ab);
        if (!lage) return;
        const int schluessel = auswahl == NAME_ENTF ? 0 : auswahl == NAME_AUFSATZ ? 1 : 3;
        w.ausserhalb_der_tafel = ausserhalb(lage);
        w.ueberstand = ueberstand(wert, paar.werte[0][schluessel], paar.werte[1][schluessel]);
        w.eingabe_unmoeglich = eingabeUnmoeglich(auswahl, wert);
        w.antwort_unmoeglich = antwortUnmoeglich(w.entfernung, w.aufsatz, w.flugzeit) || nichtEinsinnig(paar);
        w.status = status(s_, w);
        if (verweigert(w.status)) {
            w.entfernung = w.aufsatz = w.vorhalt = w.flugzeit = NAN_F;
            *gegeben = wert;
        }
    }

private:
    bool endlich() const { return endlich_ && !s_.zielhoehe.nicht_endlich; }

    // Range, elevation and time of flight rise together over a table's
    // rows; where one falls, the rows no longer say which range belongs to
    // which elevation.
    bool nichtEinsinnig(const Zeilenpaar& paar) const {
        const Buchinhalt& b = *s_.buch;
        return faellt(paar, 0) || (b.spalten.aufsatz > 0 && faellt(paar, 1)) ||
               (b.spalten.flugzeit > 0 && faellt(paar, 3));
    }

    const Buchstand& s_;
    bool endlich_ = false;
    std::optional<Zeilenrechner> rechner_;
};

// One value under one set of conditions, judged into the answer itself.
Schusswerte einzeln(const Buchstand& s, int auswahl, float wert, const Bedingungen& b) {
    Schusswerte w;
    Befragung(s, b, w).beantworte(auswahl, wert, w);
    return w;
}

Parabelwerte parabelwerte(const Buchstand& s, int auswahl, float wert) {
    const Buchinhalt& buch = *s.buch;
    const Loesung keine{NAN_F, NAN_F, NAN_F, NAN_F};
    Parabelwerte w;
    buchmerkmale(s, w);
    w.flach = w.steil = keine;
    w.status = Antwortstatus::nicht_endlich;
    if (s.zielhoehe.nicht_endlich || !endlich({wert})) return w;
    Loesung flach, steil;
    int paar = -1;
    std::optional<Suchlage> lage =
        artillerie(buch, auswahl, wert, &flach.entfernung, &flach.aufsatz, &flach.flugzeit, &flach.drift,
                   &steil.entfernung, &steil.aufsatz, &steil.flugzeit, &steil.drift, &paar);
    if (!lage) {
        w.status = Antwortstatus::nicht_anwendbar;
        return w;
    }
    w.flach = flach;
    // The query gives zeros where the table has no high-angle solution.
    w.hat_steil = auswahl == NAME_ENTF &&
                  !(steil.entfernung == 0.0f && steil.aufsatz == 0.0f && steil.flugzeit == 0.0f && steil.drift == 0.0f);
    if (w.hat_steil) w.steil = steil;
    w.ast = static_cast<double>(flach.aufsatz) >= PI_VIERTEL ? Ast::steil : Ast::flach;
    w.ausserhalb_der_tafel = ausserhalb(lage);

    w.eingabe_unmoeglich = eingabeUnmoeglich(auswahl, wert);
    w.antwort_unmoeglich = antwortUnmoeglich(flach.entfernung, flach.aufsatz, flach.flugzeit) ||
                           (w.hat_steil && antwortUnmoeglich(steil.entfernung, steil.aufsatz, steil.flugzeit));
    if (paar >= 0) {
        // The key column of the two rows the first solution is drawn from.
        const Satztafel& aktuell = buch.tafel[AKTUELLE_TAFEL];
        const int spalte = aktuell.spalten_index[auswahl == NAME_ENTF ? 0 : auswahl == NAME_AUFSATZ ? 1 : 3];
        const float a = aktuell.daten[paar].werte[spalte], b = aktuell.daten[paar + 1].werte[spalte];
        w.ueberstand = ueberstand(wert, a, b);
        // The rows rise in elevation and time of flight, and in range up to the apex.
        w.antwort_unmoeglich |= b < a;
    }
    w.status = status(s, w, auswahl == NAME_ENTF && wert > buch.para.scheitel);
    if (verweigert(w.status)) {
        w.flach = w.steil = keine;
        w.hat_steil = false;
        (auswahl == NAME_ENTF ? w.flach.entfernung : auswahl == NAME_AUFSATZ ? w.flach.aufsatz : w.flach.flugzeit) =
            wert;
    }
    return w;
}

Spalte spalte(const spalte_typ& s, bool vorhanden) { return {s.name, s.einheit, vorhanden, s.wert}; }

}  // namespace

Buch::Buch(std::shared_ptr<const Buchstand> stand) : stand_(std::move(stand)) {}
Buch::~Buch() = default;
Buch::Buch(const Buch&) = default;
// A move copies the shared state, so that the Buch moved from still answers.
Buch::Buch(Buch&& anderes) noexcept : stand_(anderes.stand_) {}
Buch& Buch::operator=(const Buch&) = default;
Buch& Buch::operator=(Buch&& anderes) noexcept {
    stand_ = anderes.stand_;
    return *this;
}

const std::string& Buch::datei() const noexcept { return stand_->pfad(); }
const std::vector<Befund>& Buch::befunde() const noexcept { return stand_->pruefung->befunde; }
bool Buch::fehlerfrei() const noexcept { return !stand_->pruefung->fehlerhaft; }
bool Buch::fehler_angenommen() const noexcept { return stand_->pruefung->angenommen; }

Kopf Buch::kopf() const {
    const param_typ& p = stand_->voll().buch->para;
    return {p.munition, p.version,    p.ballistik, p.parabel == 1, p.kaliber, p.masse,
            p.v_0,      p.laengswind, p.min,       p.max,          p.delta,   p.scheitel};
}

const char* version() noexcept { return WURFBUCH_VERSION; }

const char* schluesselwort(Bedingung b) noexcept {
    switch (b) {
        case Bedingung::luftdruck:
            return "LUFTDRUCK";
        case Bedingung::lufttemp:
            return "LUFTTEMP";
        case Bedingung::delta_v0:
            return "DELTA_V0";
        case Bedingung::querwind:
            return "QUERWIND";
        case Bedingung::pulvertemp:
            return "PULVERTEMP";
    }
    return "";
}

const char* statustext(Antwortstatus status) noexcept {
    switch (status) {
        case Antwortstatus::in_tafel:
            return "inside the table";
        case Antwortstatus::extrapoliert:
            return "extrapolated";
        case Antwortstatus::jenseits_scheitel:
            return "beyond the apex: the apex row";
        case Antwortstatus::nicht_endlich:
            return "refused: a value given is not a number";
        case Antwortstatus::nicht_anwendbar:
            return "refused: the query does not fit the book";
        case Antwortstatus::unmoeglich:
            return "refused: no trajectory has it";
        case Antwortstatus::zu_weit:
            return "refused: beyond the limit of extrapolation";
        case Antwortstatus::buch_fehlerhaft:
            return "refused: the book has check errors";
        case Antwortstatus::nicht_beruecksichtigt:
            return "not taken into account: the book has no table for it";
    }
    return "unknown";
}

const char* schluessel(Antwortstatus status) noexcept {
    switch (status) {
        case Antwortstatus::in_tafel:
            return "inside";
        case Antwortstatus::extrapoliert:
            return "extrapolated";
        case Antwortstatus::jenseits_scheitel:
            return "beyond_apex";
        case Antwortstatus::nicht_endlich:
            return "not_finite";
        case Antwortstatus::nicht_anwendbar:
            return "not_applicable";
        case Antwortstatus::unmoeglich:
            return "impossible";
        case Antwortstatus::zu_weit:
            return "too_far";
        case Antwortstatus::buch_fehlerhaft:
            return "book_errors";
        case Antwortstatus::nicht_beruecksichtigt:
            return "not_taken_into_account";
    }
    return "unknown";
}

Bedingungen Buch::standardbedingungen() const {
    const param_typ& p = stand_->voll().buch->para;
    return {p.luftdruck, p.lufttemp, p.delta_v0, p.querwind, p.pulvertemp};
}

Schusswerte Buch::nach_entfernung(float entfernung, const Bedingungen& b) const {
    return einzeln(*stand_, NAME_ENTF, entfernung, b);
}
Schusswerte Buch::nach_aufsatz(float aufsatz, const Bedingungen& b) const {
    return einzeln(stand_->voll(), NAME_AUFSATZ, aufsatz, b);
}
Schusswerte Buch::nach_flugzeit(float flugzeit, const Bedingungen& b) const {
    return einzeln(stand_->voll(), NAME_FLUGZEIT, flugzeit, b);
}

namespace {

// Values under one set of conditions: resolved once for all of them.
void unterEinenBedingungen(const Buchstand& s, int auswahl, const float* werte, std::size_t anzahl,
                           const Bedingungen& b, Schusswerte* aus) {
    Merkmale merkmale;
    Befragung frage(s, b, merkmale);
    frage.fuer(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) {
        static_cast<Merkmale&>(aus[i]) = merkmale;
        frage.beantworte(auswahl, werte[i], aus[i]);
    }
}

// Value i under set i (one value for all when `schritt` is 0): each set
// resolved from the one before, so that conditions that stay cost nothing.
void paarweise(const Buchstand& s, int auswahl, const float* werte, std::size_t schritt, const Bedingungen* b,
               std::size_t anzahl, Schusswerte* aus) {
    // One range for all: its rows are found once.
    const int entf_ab = schritt == 0 && auswahl == NAME_ENTF && anzahl > 0
                            ? zeileZurEntfernung(*s.buch, s.abfrageplan(), werte[0])
                            : -1;
    std::optional<Befragung> fragen[2];
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::optional<Befragung>& vorher = fragen[(i + 1) % 2];
        std::optional<Befragung>& frage = fragen[i % 2];
        frage.reset();
        Schusswerte& w = aus[i];
        static_cast<Merkmale&>(w) = Merkmale{};
        frage.emplace(s, b[i], w, vorher ? &*vorher : nullptr);
        frage->beantworte(auswahl, werte[i * schritt], w, entf_ab);
    }
}

}  // namespace

void Buch::nach_entfernung(const float* entfernungen, std::size_t anzahl, const Bedingungen& b,
                           Schusswerte* aus) const {
    unterEinenBedingungen(*stand_, NAME_ENTF, entfernungen, anzahl, b, aus);
}
void Buch::nach_aufsatz(const float* aufsaetze, std::size_t anzahl, const Bedingungen& b, Schusswerte* aus) const {
    unterEinenBedingungen(stand_->voll(), NAME_AUFSATZ, aufsaetze, anzahl, b, aus);
}
void Buch::nach_flugzeit(const float* flugzeiten, std::size_t anzahl, const Bedingungen& b, Schusswerte* aus) const {
    unterEinenBedingungen(stand_->voll(), NAME_FLUGZEIT, flugzeiten, anzahl, b, aus);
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
    paarweise(stand_->voll(), NAME_AUFSATZ, aufsaetze, 1, b, anzahl, aus);
}
void Buch::nach_flugzeit_paarweise(const float* flugzeiten, const Bedingungen* b, std::size_t anzahl,
                                   Schusswerte* aus) const {
    paarweise(stand_->voll(), NAME_FLUGZEIT, flugzeiten, 1, b, anzahl, aus);
}

Parabelwerte Buch::parabel_nach_entfernung(float entfernung) const {
    return parabelwerte(stand_->voll(), NAME_ENTF, entfernung);
}
Parabelwerte Buch::parabel_nach_aufsatz(float aufsatz) const { return parabelwerte(stand_->voll(), NAME_AUFSATZ, aufsatz); }
Parabelwerte Buch::parabel_nach_flugzeit(float flugzeit) const {
    return parabelwerte(stand_->voll(), NAME_FLUGZEIT, flugzeit);
}
void Buch::parabel_nach_entfernung(const float* entfernungen, std::size_t anzahl, Parabelwerte* aus) const {
    for (std::size_t i = 0; i < anzahl; ++i) aus[i] = parabelwerte(stand_->voll(), NAME_ENTF, entfernungen[i]);
}

std::vector<float> Buch::abschnittswinkel_strich() const {
    const Buchinhalt& buch = *stand_->voll().buch;
    std::vector<float> winkel;
    if (buch.saetze.empty()) return winkel;
    for (int i = 1; i <= buch.anzahl_elev; ++i) winkel.push_back(buch.elev[i].zielhoehenwinkel);
    return winkel;
}

float Buch::zielhoehe() const { return stand_->zielhoehe.winkel; }

std::vector<float> Buch::abschnittswinkel() const {
    std::vector<float> winkel = abschnittswinkel_strich();
    for (float& w : winkel) w *= MIL;
    return winkel;
}

Tafel Buch::tafel(const Bedingungen& b) const {
    const Buchstand& s = stand_->voll();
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
    // The computation scales AUFSATZ and VORHALT by their unit factors; a
    // range or time of flight keeps its values whatever its unit says.
    t.entfernung.faktor = t.flugzeit.faktor = 1.0f;
    t.drift = {"", "", false};
    const int n = gitterZeilen(buch.para, standard.zeilen);
    t.abfragezeilen = n;
    const Werte c = fuelle(b, buch.para);
    if (s.zielhoehe.nicht_endlich || s.zielhoehe.unmoeglich ||
        !endlich({c.wert[0], c.wert[1], c.wert[2], c.wert[3], c.wert[4]}))
        return t;
    const Zeilenrechner rechner(buch, s.abfrageplan(), c.wert[0], c.wert[1], c.wert[2], c.wert[3], c.wert[4]);
    for (int i = 0; n >= 2 && i < n; ++i) {
        float werte[3];
        const float entf = standard.daten[i].werte[0];
        rechner.zeile(entf, werte);
        t.zeilen.push_back({entf, werte[0], werte[1], werte[2], NAN_F});
    }
    return t;
}

Merkmale Buch::bedingungsmerkmale(const Bedingungen& b) const {
    const Buchstand& s = stand_->voll();
    Merkmale m;
    if (s.buch->para.parabel == 1) buchmerkmale(s, m);
    else beurteileBedingungen(s, fuelle(b, s.buch->para), std::nullopt, m);
    return m;
}

unsigned Buch::wirkende_bedingungen() const { return wirkendeBedingungen(stand_->voll()); }

std::vector<Wirkung> Buch::wirkungen() const {
    const Buchstand& s = stand_->voll();
    std::vector<Wirkung> w;
    if (s.buch->para.parabel == 1) return w;
    for (int slot = 0; slot < NACHSCHLAEGE; ++slot) {
        const Buchformat::Wirkung& n = Buchformat::WIRKUNGEN[slot];
        const Nachschlagplan::Nachschlag& plan = s.abfrageplan().nachschlag[slot];
        if (plan.tafel_nr == 0) continue;
        Wirkung wirkung{n.bedingung, n.groesse, {}, plan.tafel_nr};
        wirkung.stufen.assign(plan.stufen.wert, plan.stufen.wert + plan.stufen.anzahl);
        std::sort(wirkung.stufen.begin(), wirkung.stufen.end());
        w.push_back(std::move(wirkung));
    }
    return w;
}

}  // namespace wurfbuch
