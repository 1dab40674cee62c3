// The rows of the current table computed one at a time: the standard
// table's AUFSATZ, VORHALT and FLUGZEIT at a range, each corrected by the
// deviations of the non-standard tables for the conditions.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

Stufenwahl naechsteStufen(const Stufen& stufen, float wert) {
    constexpr float WEIT = 99999.0f;
    if (wert == stufen.wert[0]) return {0, 0};
    float abstand[BESCHREIBER];
    for (int i = 0; i < stufen.anzahl; ++i) abstand[i] = std::fabs(wert - stufen.wert[i]);
    // The nearest level, then the nearest of the others. Written without a
    // branch on the distances: the conditions of a run of queries fall
    // anywhere, so a branch would be mispredicted half the time.
    auto waehle = [&abstand, &stufen]() {
        int wahl = 0;
        float min = WEIT;
        for (int i = 0; i < stufen.anzahl; ++i) {
            const bool naeher = abstand[i] < min;
            min = naeher ? abstand[i] : min;
            wahl = naeher ? i : wahl;
        }
        abstand[wahl] = WEIT;
        return wahl;
    };
    const int naechste = waehle();
    return {naechste, waehle()};
}

namespace {

// A lookup of the plan with its two levels chosen for the condition.
Abweichung loeseAbweichung(const Nachschlagplan::Nachschlag& n, Stufenwahl wahl, float bedingung) {
    const Stufen& s = n.stufen;
    return {n.tafel_nr, wahl.naechste, wahl.zweite, s.wert[wahl.naechste], s.wert[wahl.zweite], bedingung};
}

// The grid interval of a range; the last grid point falls into the last
// interval. Rows r and r+1 always lie within the standard table's rows.
int gitterIntervall(const param_typ& para, const Nachschlagplan& plan, float entf) {
    const int n = plan.intervalle;
    float r_f = (entf - para.min) / para.delta;
    int r = r_f >= static_cast<float>(n) ? n - 1 : (r_f > 0.0f ? static_cast<int>(r_f) : 0);
    if (r > plan.letztes_intervall) r = plan.letztes_intervall;
    if (r < 0) r = 0;
    return r;
}

// Data column j of a table at range entf, along the range between grid
// rows r and r+1.
float entlang(const daten_typ* standard, const daten_typ* daten, int j, float entf, int r) {
    return interpolieren(entf, daten[r + 1].werte[j], daten[r].werte[j], standard[r + 1].werte[0],
                         standard[r].werte[0]);
}
// The same for the deviation a descriptor of a non-standard table gives;
// descriptor 0 (the standard level) deviates by nothing.
float abweichungEntlang(const daten_typ* standard, const daten_typ* daten, int spalte, float entf, int r) {
    return spalte == 0 ? 0.0f : entlang(standard, daten, spalte - 1, entf, r);
}

// The deviation of a lookup from its two levels' deviations at the range:
// along the level to the condition.
float ueberDieStufen(const Abweichung& a, float d1, float d2) {
    return interpolieren(a.bedingung, d2, d1, a.stufe_2, a.stufe_1);
}

// The deviation of a lookup at range entf in grid interval r.
float abweichung(const Tafelsatz& tafel, const Stufen& stufen, const Abweichung& a, float entf, int r) {
    if (a.tafel_nr == 0) return 0.0f;
    const daten_typ* standard = tafel[STANDARD_TAFEL].daten.zeilen();
    const daten_typ* daten = tafel[a.tafel_nr].daten.zeilen();
    return ueberDieStufen(a, abweichungEntlang(standard, daten, stufen.spalte[a.wahl_1], entf, r),
                          abweichungEntlang(standard, daten, stufen.spalte[a.wahl_2], entf, r));
}

// The standard table's AUFSATZ (spalte 1), VORHALT (2) or FLUGZEIT (3) at
// range entf in grid interval r; 0 when it has no such column.
float standardwert(const Buchinhalt& buch, float entf, int r, int spalte) {
    const daten_typ* standard = buch.tafel[STANDARD_TAFEL].daten.zeilen();
    const int c = spalte == 1 ? buch.spalten.aufsatz : spalte == 2 ? buch.spalten.vorhalt : buch.spalten.flugzeit;
    return c > 0 ? entlang(standard, standard, c, entf, r) : 0.0f;
}

// The lookups each quantity adds, in the order they are summed.
const int SUMMANDEN_AUFSATZ[] = {0, 3, 6};
const int SUMMANDEN_VORHALT[] = {1, 4, 7, 9};
const int SUMMANDEN_FLUGZEIT[] = {2, 5, 8};

// AUFSATZ (spalte 1), VORHALT (2) or FLUGZEIT (3): the standard value plus
// the deviations of its lookups (abw(slot)), added from left to right,
// before any unit factor.
template <class Abw>
float tafelwert(float wert_std, int spalte, const Abw& abw) {
    auto summe = [&](const auto& slots) {
        float s = abw(slots[0]);
        for (std::size_t i = 1; i < std::size(slots); ++i) s = s + abw(slots[i]);
        return s;
    };
    float d = spalte == 1   ? summe(SUMMANDEN_AUFSATZ)
              : spalte == 2 ? summe(SUMMANDEN_VORHALT)
                            : summe(SUMMANDEN_FLUGZEIT);
    return wert_std + d;
}

}  // namespace

void rechneGitterwerte(const Buchinhalt& buch, Nachschlagplan& plan) {
    Nachschlagplan::Gitterwerte& g = plan.gitter;
    const daten_typ* standard = buch.tafel[STANDARD_TAFEL].daten.zeilen();
    g.zeilen = plan.zeilen < 2 ? 0 : plan.zeilen;
    g.standard.resize(static_cast<std::size_t>(g.zeilen));
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        const Nachschlagplan::Nachschlag& n = plan.nachschlag[s];
        g.abweichung[s].assign(n.tafel_nr == 0 ? 0 : static_cast<std::size_t>(g.zeilen * n.stufen.anzahl), 0.0f);
    }
    for (int i = 0; i < g.zeilen; ++i) {
        const float entf = standard[i].werte[0];
        const int r = gitterIntervall(buch.para, plan, entf);
        for (int spalte = 1; spalte <= 3; ++spalte) g.standard[i][spalte - 1] = standardwert(buch, entf, r, spalte);
        for (int s = 0; s < NACHSCHLAEGE; ++s) {
            const Nachschlagplan::Nachschlag& n = plan.nachschlag[s];
            if (n.tafel_nr == 0) continue;
            const daten_typ* daten = buch.tafel[n.tafel_nr].daten.zeilen();
            for (int k = 0; k < n.stufen.anzahl; ++k)
                g.abweichung[s][i * n.stufen.anzahl + k] =
                    abweichungEntlang(standard, daten, n.stufen.spalte[k], entf, r);
        }
    }
}

Zeilenrechner::Zeilenrechner(const Buchinhalt& buch, const Nachschlagplan& plan, float luftdruck, float lufttemp,
                             float delta_v0, float querwind, float pulvertemp)
    : buch_(buch), plan_(plan), pulvertemp_(pulvertemp) {
    const Korrekturtafel* pulver = plan.pulverkorrektur < 0 ? nullptr : &buch.korrektur[plan.pulverkorrektur];
    float dv = delta_v0 + korrigiere(pulver, pulvertemp, plan.pulver_steigend);
    const float bedingung[NACHSCHLAEGE] = {luftdruck, luftdruck, luftdruck, lufttemp, lufttemp,
                                           lufttemp,  dv,        dv,        dv,       querwind};
    Stufenwahl wahl[NACHSCHLAEGE];
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        const Nachschlagplan::Nachschlag& n = plan.nachschlag[s];
        wahl[s] = n.wie >= 0        ? wahl[n.wie]
                  : n.tafel_nr != 0 ? naechsteStufen(n.stufen, bedingung[s])
                                    : Stufenwahl{0, 0};
    }
    for (int s = 0; s < NACHSCHLAEGE; ++s) abw_[s] = loeseAbweichung(plan.nachschlag[s], wahl[s], bedingung[s]);
}

float Zeilenrechner::wert(float entf, int spalte) const {
    return imIntervall(entf, gitterIntervall(buch_.para, plan_, entf), spalte);
}

float Zeilenrechner::imIntervall(float entf, int r, int spalte) const {
    auto abw = [&](int s) { return abweichung(buch_.tafel, plan_.nachschlag[s].stufen, abw_[s], entf, r); };
    return mitFaktor(tafelwert(standardwert(buch_, entf, r, spalte), spalte, abw), spalte);
}

inline float Zeilenrechner::gitterabweichung(int zeile, int s) const {
    const Abweichung& a = abw_[s];
    if (a.tafel_nr == 0) return 0.0f;
    const float* stufen = &plan_.gitter.abweichung[s][zeile * plan_.nachschlag[s].stufen.anzahl];
    return ueberDieStufen(a, stufen[a.wahl_1], stufen[a.wahl_2]);
}

float Zeilenrechner::gitterwert(int zeile, int spalte) const {
    auto abw = [&](int s) { return gitterabweichung(zeile, s); };
    return mitFaktor(tafelwert(plan_.gitter.standard[zeile][spalte - 1], spalte, abw), spalte);
}

void Zeilenrechner::gitterzeilen(int zeile, int anzahl, float (*werte)[3]) const {
    // Each lookup adds to one column: every deviation is computed once, and
    // a lookup's rows one after the other.
    float d[2][NACHSCHLAEGE];
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        for (int k = 0; k < anzahl; ++k) d[k][s] = gitterabweichung(zeile + k, s);
    }
    for (int k = 0; k < anzahl; ++k) {
        auto abw = [&d, k](int s) { return d[k][s]; };
        for (int spalte = 1; spalte <= 3; ++spalte)
            werte[k][spalte - 1] =
                mitFaktor(tafelwert(plan_.gitter.standard[zeile + k][spalte - 1], spalte, abw), spalte);
    }
}

float Zeilenrechner::mitFaktor(float wert, int spalte) const {
    return spalte == 1 ? wert * plan_.faktor_aufsatz : spalte == 2 ? wert * plan_.faktor_vorhalt : wert;
}

void Zeilenrechner::zeile(float entf, float* werte) const {
    const int r = gitterIntervall(buch_.para, plan_, entf);
    for (int spalte = 1; spalte <= 3; ++spalte) werte[spalte - 1] = imIntervall(entf, r, spalte);
}

float Zeilenrechner::zeilenwert(int zeile, float entf, int spalte) const {
    if (static_cast<std::size_t>(zeile) < zeilen_.size()) return zeilen_[zeile][spalte - 1];
    if (zeile < plan_.gitter.zeilen) return gitterwert(zeile, spalte);
    return wert(entf, spalte);
}

void Zeilenrechner::zeilenwerte(int zeile, float entf, float* werte) const {
    if (static_cast<std::size_t>(zeile) < zeilen_.size())
        std::copy(zeilen_[zeile].begin(), zeilen_[zeile].end(), werte);
    else if (zeile < plan_.gitter.zeilen) {
        float z[1][3];
        gitterzeilen(zeile, 1, z);
        std::copy(z[0], z[0] + 3, werte);
    } else {
        this->zeile(entf, werte);
    }
}

void Zeilenrechner::zeilenpaar(int zeile, float (*werte)[3]) const {
    if (zeilen_.empty() && zeile + 1 < plan_.gitter.zeilen) return gitterzeilen(zeile, 2, werte);
    const daten_typ* standard = buch_.tafel[STANDARD_TAFEL].daten.zeilen();
    for (int k = 0; k < 2; ++k) zeilenwerte(zeile + k, standard[zeile + k].werte[0], werte[k]);
}

void Zeilenrechner::rechneZeilen(int n) {
    const daten_typ* standard = buch_.tafel[STANDARD_TAFEL].daten.zeilen();
    std::vector<std::array<float, 3>> zeilen(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) zeilenwerte(i, standard[i].werte[0], zeilen[i].data());
    zeilen_ = std::move(zeilen);
}

bool Zeilenrechner::bedingungAusserhalb() const {
    bool ausserhalb = false;
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        const Nachschlagplan::Nachschlag& n = plan_.nachschlag[s];
        const float b = abw_[s].bedingung;
        ausserhalb |= n.tafel_nr != 0 && !(n.unten <= b && b <= n.oben);
    }
    if (ausserhalb) return true;
    if (plan_.pulverkorrektur < 0) return false;
    const Korrekturtafel& k = buch_.korrektur[plan_.pulverkorrektur];
    if (k.zeilen < 2) return false;
    float a = k.daten[0].werte[0], b = k.daten[k.zeilen - 1].werte[0];
    return !(std::min(a, b) <= pulvertemp_ && pulvertemp_ <= std::max(a, b));
}

}  // namespace wurfbuch_intern
