// The rows of the current table computed one at a time: the standard
// table's AUFSATZ, VORHALT and FLUGZEIT at a range, each corrected by the
// deviations of the non-standard tables for the conditions.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

Stufenwahl naechsteStufen(const Stufen& stufen, float wert) {
    constexpr float WEIT = 99999.0f;
    if (wert == stufen.wert[0]) return {0, 0};
    // The nearest level and the nearest of the others, in one pass; of
    // equal distances the earlier wins. Written without a branch on the
    // distances: the conditions of a run of queries fall anywhere, so a
    // branch would be mispredicted half the time.
    float erste = WEIT, zweite = WEIT;
    int naechste = 0, danach = 0;
    for (int i = 0; i < stufen.anzahl; ++i) {
        const float abstand = std::fabs(wert - stufen.wert[i]);
        const bool vor_erster = abstand < erste;
        const bool vor_zweiter = abstand < zweite;
        zweite = vor_erster ? erste : vor_zweiter ? abstand : zweite;
        danach = vor_erster ? naechste : vor_zweiter ? i : danach;
        erste = vor_erster ? abstand : erste;
        naechste = vor_erster ? i : naechste;
    }
    return {naechste, danach};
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

// The cells of the working set as the record holds them.
struct Satzzellen {
    const Tafelsatz& tafel;
    float operator()(int k, int zeile, int spalte) const { return tafel[k].daten.zeilen()[zeile].werte[spalte]; }
};

// Data column j of table k at range entf, along the range between grid
// rows r and r+1. At row r's own range the line gives row r's value plus
// 0 times its slope: the value itself, found without the division, when it
// is not zero (a zero takes the sign of the product) and the slope is a
// number (rows at least 1 m apart, values less than 1e38 apart).
template <class Zellen>
float entlang(const Zellen& zelle, int k, int j, float entf, int r) {
    const float x1 = zelle(STANDARD_TAFEL, r + 1, 0), x2 = zelle(STANDARD_TAFEL, r, 0);
    const float y1 = zelle(k, r + 1, j), y2 = zelle(k, r, j);
    if (entf == x2 && y2 != 0.0f && std::fabs(x1 - x2) >= 1.0f && std::fabs(y1 - y2) <= 1e38f) return y2;
    return interpolieren(entf, y1, y2, x1, x2);
}
// The same for the deviation a descriptor of a non-standard table gives;
// descriptor 0 (the standard level) deviates by nothing.
template <class Zellen>
float abweichungEntlang(const Zellen& zelle, int k, int spalte, float entf, int r) {
    return spalte == 0 ? 0.0f : entlang(zelle, k, spalte - 1, entf, r);
}

// The deviation of a lookup from its two levels' deviations at the range:
// along the level to the condition.
float ueberDieStufen(const Abweichung& a, float d1, float d2) {
    return interpolieren(a.bedingung, d2, d1, a.stufe_2, a.stufe_1);
}

// The deviation of a lookup at range entf in grid interval r.
template <class Zellen>
float abweichung(const Zellen& zelle, const Stufen& stufen, const Abweichung& a, float entf, int r) {
    if (a.tafel_nr == 0) return 0.0f;
    return ueberDieStufen(a, abweichungEntlang(zelle, a.tafel_nr, stufen.spalte[a.wahl_1], entf, r),
                          abweichungEntlang(zelle, a.tafel_nr, stufen.spalte[a.wahl_2], entf, r));
}

// The standard table's AUFSATZ (spalte 1), VORHALT (2) or FLUGZEIT (3) at
// range entf in grid interval r; 0 when it has no such column.
template <class Zellen>
float standardwert(const Buchinhalt& buch, const Zellen& zelle, float entf, int r, int spalte) {
    const int c = spalte == 1 ? buch.spalten.aufsatz : spalte == 2 ? buch.spalten.vorhalt : buch.spalten.flugzeit;
    return c > 0 ? entlang(zelle, STANDARD_TAFEL, c, entf, r) : 0.0f;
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

// The lookups that add to column `spalte` (1 to 3).
template <class Tun>
void fuerSummanden(int spalte, const Tun& tun) {
    auto alle = [&](const auto& slots) {
        for (int s : slots) tun(s);
    };
    if (spalte == 1) alle(SUMMANDEN_AUFSATZ);
    else if (spalte == 2) alle(SUMMANDEN_VORHALT);
    else alle(SUMMANDEN_FLUGZEIT);
}

// The unit of rounding of a float, 2^-24.
constexpr double RUNDUNG = 5.9604644775390625e-8;

// The bounds of column `spalte` (1 or 3): see Nachschlagplan::Steigungsschranken.
// A column with a factor below 0, a value that is no number or is huge, or
// a standard column that does not rise (unless a row repeats the row
// before in every value, which gives equal rows) gets none.
void rechneSchranken(Nachschlagplan& plan, int spalte) {
    const Nachschlagplan::Gitterwerte& g = plan.gitter;
    Nachschlagplan::Steigungsschranken& sch = plan.schranken;
    const float faktor = spalte == 1 ? plan.faktor_aufsatz : 1.0f;
    bool moeglich = g.zeilen >= 2 && std::isfinite(faktor) && faktor >= 0.0f;
    double rundung = 0.0;
    for (int i = 0; moeglich && i + 1 < g.zeilen; ++i) {
        const double s0 = g.standard[i][spalte - 1], s1 = g.standard[i + 1][spalte - 1];
        const double ds = s1 - s0;
        double betrag = std::fabs(s0) + std::fabs(s1);
        bool gleich = ds == 0.0;
        fuerSummanden(spalte, [&](int s) {
            const int stufen = plan.nachschlag[s].tafel_nr == 0 ? 0 : plan.nachschlag[s].stufen.anzahl;
            const float* z0 = stufen == 0 ? nullptr : &g.abweichung[s][i * stufen];
            double a0 = 0.0, a1 = 0.0;
            for (int k = 0; k < stufen; ++k) {
                a0 = std::max(a0, std::fabs(static_cast<double>(z0[k])));
                a1 = std::max(a1, std::fabs(static_cast<double>(z0[stufen + k])));
                gleich = gleich && z0[stufen + k] == z0[k];
            }
            betrag += a0 + a1;
        });
        if (!(betrag <= 1e30)) moeglich = false;
        if (!moeglich || gleich) continue;
        if (!(ds >= 1e-30)) {
            moeglich = false;
            continue;
        }
        // Times the reciprocal: within a few units of 2^-53 of the quotient,
        // far inside the room steigt leaves.
        const double je_ds = 1.0 / ds;
        rundung = std::max(rundung, betrag * je_ds);
        fuerSummanden(spalte, [&](int s) {
            const int stufen = plan.nachschlag[s].tafel_nr == 0 ? 0 : plan.nachschlag[s].stufen.anzahl;
            for (int k = 0; k < stufen; ++k) {
                const double dg = static_cast<double>(g.abweichung[s][(i + 1) * stufen + k]) -
                                  static_cast<double>(g.abweichung[s][i * stufen + k]);
                sch.verhaeltnis[s][k] = std::max(sch.verhaeltnis[s][k], std::fabs(dg) * je_ds);
            }
        });
    }
    sch.moeglich[spalte - 1] = moeglich;
    sch.rundung[spalte - 1] = rundung;
    if (!moeglich) return;
    // The start rows, found with the products the search compares.
    auto wert = [&](int zeile) { return g.standard[zeile][spalte - 1] * faktor; };
    const float unten = wert(0), breite = (wert(g.zeilen - 1) - unten) / Nachschlagplan::Steigungsschranken::EIMER;
    if (!(breite > 0.0f) || !std::isfinite(breite)) return;
    std::vector<int>& eimer = sch.eimer[spalte - 1];
    eimer.reserve(Nachschlagplan::Steigungsschranken::EIMER + 1);
    int zeile = 0;
    for (int e = 0; e <= Nachschlagplan::Steigungsschranken::EIMER; ++e) {
        const float schwelle = unten + static_cast<float>(e) * breite;
        while (zeile < g.zeilen && wert(zeile) < schwelle) ++zeile;
        eimer.push_back(zeile);
    }
    sch.eimer_unten[spalte - 1] = unten;
    sch.eimer_breite[spalte - 1] = breite;
}

}  // namespace

void rechneGitterwerte(const Buchinhalt& buch, Nachschlagplan& plan) {
    Nachschlagplan::Gitterwerte& g = plan.gitter;
    const daten_typ* standard = buch.tafel[STANDARD_TAFEL].daten.zeilen();
    const Satzzellen zellen{buch.tafel};
    g.zeilen = plan.zeilen < 2 ? 0 : plan.zeilen;
    g.standard.resize(static_cast<std::size_t>(g.zeilen));
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        const Nachschlagplan::Nachschlag& n = plan.nachschlag[s];
        g.abweichung[s].assign(n.tafel_nr == 0 ? 0 : static_cast<std::size_t>(g.zeilen * n.stufen.anzahl), 0.0f);
    }
    for (int i = 0; i < g.zeilen; ++i) {
        const float entf = standard[i].werte[0];
        const int r = gitterIntervall(buch.para, plan, entf);
        for (int spalte = 1; spalte <= 3; ++spalte)
            g.standard[i][spalte - 1] = standardwert(buch, zellen, entf, r, spalte);
        for (int s = 0; s < NACHSCHLAEGE; ++s) {
            const Nachschlagplan::Nachschlag& n = plan.nachschlag[s];
            if (n.tafel_nr == 0) continue;
            for (int k = 0; k < n.stufen.anzahl; ++k)
                g.abweichung[s][i * n.stufen.anzahl + k] =
                    abweichungEntlang(zellen, n.tafel_nr, n.stufen.spalte[k], entf, r);
        }
    }
    plan.schranken = {};
    rechneSchranken(plan, 1);
    rechneSchranken(plan, 3);
}

namespace {

bool gleicheBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

Zeilenrechner::Zeilenrechner(const Buchinhalt& buch, const Nachschlagplan& plan, float luftdruck, float lufttemp,
                             float delta_v0, float querwind, float pulvertemp, const Zeilenrechner* vorher,
                             const Zwischensatz* zwischen)
    : buch_(buch),
      plan_(plan),
      zwischen_(zwischen),
      gitterzeilen_(zwischen == nullptr ? plan.gitter.zeilen : 0),
      pulvertemp_(pulvertemp),
      delta_v0_(delta_v0) {
    const bool pulver_gleich =
        vorher != nullptr && gleicheBits(vorher->pulvertemp_, pulvertemp) && gleicheBits(vorher->delta_v0_, delta_v0);
    const Korrekturtafel* pulver = plan.pulverkorrektur < 0 ? nullptr : &buch.korrektur[plan.pulverkorrektur];
    const float dv = pulver_gleich ? vorher->abw_[6].bedingung
                                   : delta_v0 + korrigiere(pulver, pulvertemp, plan.pulver_steigend);
    const float bedingung[NACHSCHLAEGE] = {luftdruck, luftdruck, luftdruck, lufttemp, lufttemp,
                                           lufttemp,  dv,        dv,        dv,       querwind};
    // A set of conditions all other than the one before takes nothing over.
    if (vorher != nullptr && !gleicheBits(vorher->abw_[0].bedingung, luftdruck) &&
        !gleicheBits(vorher->abw_[3].bedingung, lufttemp) && !gleicheBits(vorher->abw_[6].bedingung, dv) &&
        !gleicheBits(vorher->abw_[9].bedingung, querwind))
        vorher = nullptr;
    // The two levels of each lookup: a lookup with the levels of an earlier
    // one takes its choice, one whose condition is the one `vorher` was
    // made for takes all `vorher` found. Kept as single ints: a choice read
    // back whole from two separate stores would wait for both.
    int naechste[NACHSCHLAEGE], zweite[NACHSCHLAEGE];
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        const Nachschlagplan::Nachschlag& n = plan.nachschlag[s];
        if (vorher != nullptr && gleicheBits(vorher->abw_[s].bedingung, bedingung[s])) {
            abw_[s] = vorher->abw_[s];
            gitter_[s] = vorher->gitter_[s];
            naechste[s] = abw_[s].wahl_1, zweite[s] = abw_[s].wahl_2;
            continue;
        }
        if (n.wie >= 0) {
            naechste[s] = naechste[n.wie], zweite[s] = zweite[n.wie];
        } else {
            const Stufenwahl w = n.tafel_nr != 0 ? naechsteStufen(n.stufen, bedingung[s]) : Stufenwahl{0, 0};
            naechste[s] = w.naechste, zweite[s] = w.zweite;
        }
        const Abweichung& a = abw_[s] = loeseAbweichung(n, Stufenwahl{naechste[s], zweite[s]}, bedingung[s]);
        const bool da = a.tafel_nr != 0 && !plan.gitter.abweichung[s].empty();
        gitter_[s] = {da ? plan.gitter.abweichung[s].data() : nullptr, n.stufen.anzahl, a.wahl_1,
                      a.wahl_2, a.stufe_2 - a.stufe_1, a.bedingung - a.stufe_1};
    }
}

float Zeilenrechner::wert(float entf, int spalte) const {
    return imIntervall(entf, gitterIntervall(buch_.para, plan_, entf), spalte);
}

float Zeilenrechner::imIntervall(float entf, int r, int spalte) const {
    auto rechne = [&](const auto& zellen) {
        auto abw = [&](int s) { return abweichung(zellen, plan_.nachschlag[s].stufen, abw_[s], entf, r); };
        return mitFaktor(tafelwert(standardwert(buch_, zellen, entf, r, spalte), spalte, abw), spalte);
    };
    return zwischen_ != nullptr ? rechne(*zwischen_) : rechne(Satzzellen{buch_.tafel});
}

// ueberDieStufen of the two levels' grid values, with the differences of
// the levels and of the condition taken once per call.
inline float Zeilenrechner::gitterabweichung(int zeile, int s) const {
    const Gitterzugriff& g = gitter_[s];
    if (g.werte == nullptr) return 0.0f;
    const float* stufen = g.werte + zeile * g.stufen;
    const float d1 = stufen[g.wahl_1], d2 = stufen[g.wahl_2];
    if (g.nenner == 0.0f) return d1;
    const float steigung = (d2 - d1) / g.nenner;
    const float produkt = g.abstand * steigung;
    return d1 + produkt;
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
    if (zeile < gitterzeilen_) return gitterwert(zeile, spalte);
    return wert(entf, spalte);
}

void Zeilenrechner::zeilenwerte(int zeile, float entf, float* werte) const {
    if (static_cast<std::size_t>(zeile) < zeilen_.size())
        std::copy(zeilen_[zeile].begin(), zeilen_[zeile].end(), werte);
    else if (zeile < gitterzeilen_) {
        float z[1][3];
        gitterzeilen(zeile, 1, z);
        std::copy(z[0], z[0] + 3, werte);
    } else {
        this->zeile(entf, werte);
    }
}

void Zeilenrechner::zeilenpaar(int zeile, float (*werte)[3]) const {
    if (zeilen_.empty() && zeile + 1 < gitterzeilen_) return gitterzeilen(zeile, 2, werte);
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

// The column is V(l) = S(l) + the sum of its lookups' deviations, each
// d1 + p * ((d2 - d1) / q) with p and q the same in every row: exactly
// d1 + w * (d2 - d1), w = p / q, within 4.01 u (1 + 2|w|) max(|d1|, |d2|),
// and the sum within 7.02 u (1 + 2 max|w|) M(l), M the magnitudes the plan
// summed (u = 2^-24). Exactly, V(l + 1) - V(l) is at least
// dS (1 - sum of |1 - w| r1 + |w| r2) with r the plan's ratios of the two
// levels. When that exceeds both rows' rounding, the computed V rises, and a
// factor of 0 or more keeps it from falling. Rows that repeat every value
// give equal V.
bool Zeilenrechner::steigt(int spalte) const {
    const Nachschlagplan::Steigungsschranken& sch = plan_.schranken;
    // The bounds hold for the record's cells, not for a Zwischensatz's.
    if (zwischen_ != nullptr || !sch.moeglich[spalte - 1]) return false;
    double summe = 0.0, weit = 0.0;
    fuerSummanden(spalte, [&](int s) {
        const Abweichung& a = abw_[s];
        if (a.tafel_nr == 0) return;
        const float q = a.stufe_2 - a.stufe_1;
        const float p = a.bedingung - a.stufe_1;
        const double w = q == 0.0f ? 0.0 : static_cast<double>(p) / static_cast<double>(q);
        summe += std::fabs(1.0 - w) * sch.verhaeltnis[s][a.wahl_1] + std::fabs(w) * sch.verhaeltnis[s][a.wahl_2];
        weit = std::max(weit, std::fabs(w));
    });
    // Twice the bound, and room for the rounding of the bound itself.
    return weit < 1e6 && summe + 16.0 * RUNDUNG * (1.0 + 2.0 * weit) * sch.rundung[spalte - 1] < 1.0 - 1e-6;
}

}  // namespace wurfbuch_intern
