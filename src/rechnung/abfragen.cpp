// The firing-data queries in the current table: for a range, an elevation
// setting or a time of flight, under standard or parabolic ballistics.
#include <algorithm>
#include <cmath>
#include <limits>

#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

namespace {

const double PI_VIERTEL = 0.7853981633974483;
const float NAN_F = std::numeric_limits<float>::quiet_NaN();

// For each selector: the column searched, and the three columns it gives
// in the order of the results entf, aufsatz, vorhalt, flugzeit without it.
struct Abfrage {
    int schluessel;
    int spalten[3];
};
bool abfrage(int auswahl, Abfrage* a) {
    switch (auswahl) {
        case NAME_ENTF:
            *a = {0, {1, 2, 3}};
            return true;
        case NAME_AUFSATZ:
            *a = {1, {0, 2, 3}};
            return true;
        case NAME_FLUGZEIT:
            *a = {3, {0, 1, 2}};
            return true;
        default:
            return false;
    }
}

// The given value in its own result, the pointers to the other three.
void ordneErgebnisse(const Abfrage& a, float wert, float* ergebnis[4], float* ziele[3]) {
    *ergebnis[a.schluessel] = wert;
    for (int q = 0; q < 3; ++q) ziele[q] = ergebnis[a.spalten[q]];
}

// The answer of a search whose first row not below the value is `ab`
// (n: none): the two rows it reads are computed whole, and the search runs
// from there.
// The two rows go into *aus when it is given.
Suchlage ausZeilenpaar(const daten_typ* daten, const Zeilenrechner& rechner, int n, int ab, const Abfrage& a,
                       float wert, float* ziele[3], Zeilenpaar* aus) {
    const int basis = std::min(std::max(ab, 1), n - 1) - 1;
    float paar[2][3];
    rechner.zeilenpaar(basis, paar);
    auto zelle = [&](int zeile, int spalte) {
        return spalte == 0 ? daten[zeile].werte[0] : paar[zeile - basis][spalte - 1];
    };
    if (aus != nullptr) {
        aus->zeile = basis;
        for (int z = 0; z < 2; ++z) {
            aus->werte[z][0] = daten[basis + z].werte[0];
            for (int c = 0; c < 3; ++c) aus->werte[z][c + 1] = paar[z][c];
        }
    }
    return intervallSuche(zelle, n, a.schluessel, wert, a.spalten, ziele, 3, ab);
}

// Where the standard column times its factor reaches v, near enough to
// start a search from: from the plan's start rows, else by bisection.
int ersterVersuch(const Nachschlagplan& plan, int spalte, float v) {
    const Nachschlagplan::Steigungsschranken& sch = plan.schranken;
    const std::vector<int>& eimer = sch.eimer[spalte - 1];
    if (!eimer.empty()) {
        const float e = (v - sch.eimer_unten[spalte - 1]) / sch.eimer_breite[spalte - 1];
        const int letzter = static_cast<int>(eimer.size()) - 1;
        return eimer[e > 0.0f ? (e < static_cast<float>(letzter) ? static_cast<int>(e) : letzter) : 0];
    }
    const std::vector<std::array<float, 3>>& standard = plan.gitter.standard;
    const float faktor = spalte == 1 ? plan.faktor_aufsatz : 1.0f;
    // lower_bound without a branch on the values.
    int j = 0;
    for (int laenge = plan.zeilen; laenge > 1;) {
        const int haelfte = laenge / 2;
        j = standard[j + haelfte - 1][spalte - 1] * faktor < v ? j + haelfte : j;
        laenge -= haelfte;
    }
    return j;
}

// The first of the rows 0 to n - 1 whose column `spalte` is not below v (n
// when there is none), for a column that never falls (Zeilenrechner::steigt):
// then that is the row at which the search row by row stops. The first
// guess is where the standard column times its factor reaches v; each step
// computes two neighbouring rows and goes from their slope to where the
// column reaches v, and after a few steps halves what is left.
int ersteNichtDarunter(const daten_typ* daten, const Nachschlagplan& plan, const Zeilenrechner& rechner, int spalte,
                       float v) {
    const int n = plan.zeilen;
    int j = ersterVersuch(plan, spalte, v);
    auto wert = [&](int zeile) { return rechner.zeilenwert(zeile, daten[zeile].werte[0], spalte); };
    // The row sought lies in (unter, ueber]: the column is below v at
    // unter and not below it at ueber (-1 and n stand for rows beyond the ends).
    int unter = -1, ueber = n;
    for (int schritt = 0; ueber - unter > 1; ++schritt) {
        const int hoechstens = std::min(ueber, n - 1);
        if (unter + 2 > hoechstens) {
            // Room for one row only.
            if (wert(unter + 1) >= v) ueber = unter + 1;
            else ++unter;
            continue;
        }
        if (schritt >= 4) j = unter + 1 + (ueber - unter) / 2;
        j = std::min(std::max(j, unter + 2), hoechstens);
        const float k0 = wert(j - 1), k1 = wert(j);
        if (k0 >= v) {
            ueber = j - 1;
        } else if (k1 >= v) {
            return j;
        } else {
            unter = j;
        }
        const double steigung = static_cast<double>(k1) - static_cast<double>(k0);
        const double weiter = steigung > 0.0 ? std::ceil((static_cast<double>(v) - k1) / steigung) : 0.0;
        j += static_cast<int>(std::min(std::max(weiter, -static_cast<double>(n)), static_cast<double>(n)));
    }
    return ueber;
}

}  // namespace

bool endlich(std::initializer_list<float> werte) {
    for (float w : werte) {
        if (!std::isfinite(w)) return false;
    }
    return true;
}

void tafelwerte(Buchinhalt& buch, Rechenstand& stand, int auswahl, float wert, float luftdruck, float lufttemp,
                float delta_v0, float querwind, float pulvertemp, float* entf, float* aufsatz, float* vorhalt,
                float* flugzeit) {
    Abfrage a;
    float* ergebnis[4] = {entf, aufsatz, vorhalt, flugzeit};
    float* ziele[3];
    if (!endlich({wert, luftdruck, lufttemp, delta_v0, querwind, pulvertemp})) {
        if (!abfrage(auswahl, &a)) return;
        ordneErgebnisse(a, wert, ergebnis, ziele);
        for (float* z : ziele) *z = NAN_F;
        return;
    }
    if (buch.para.parabel == 1) return;
    setzeAktuelleTafel(buch, stand, luftdruck, lufttemp, delta_v0, querwind, pulvertemp);
    const Satztafel& aktuell = buch.tafel[AKTUELLE_TAFEL];
    int n = gitterZeilen(buch.para, aktuell.zeilen);
    if (n < 2 || !abfrage(auswahl, &a)) return;
    if (stand.zeilen_ausstehend) {
        // The rows the answer needs, computed as the current table's would be.
        if (!stand.plan_gilt) erneuerePlan(buch, stand);
        const Zeilenrechner rechner(buch, stand.plan, luftdruck, lufttemp, delta_v0, querwind, pulvertemp);
        tafelwerteZeilenweise(buch, stand.plan, rechner, auswahl, wert, entf, aufsatz, vorhalt, flugzeit);
        return;
    }
    // The given value is stored in its own result first and searched from there.
    ordneErgebnisse(a, wert, ergebnis, ziele);
    const daten_typ* daten = aktuell.daten.zeilen();
    auto zelle = [daten](int zeile, int spalte) { return daten[zeile].werte[spalte]; };
    intervallSuche(zelle, n, a.schluessel, *ergebnis[a.schluessel], a.spalten, ziele, 3);
}

namespace {

// Over rising ranges, the first of the n rows whose range is not below the
// value: from its grid row a step or two.
inline int ersteNichtDarunterNachEntfernung(const Buchinhalt& buch, int n, float wert) {
    const daten_typ* daten = buch.tafel[STANDARD_TAFEL].daten.zeilen();
    const float gitter = (wert - buch.para.min) / buch.para.delta;
    int ab = gitter > 0.0f ? (gitter < static_cast<float>(n) ? static_cast<int>(gitter) : n) : 0;
    while (ab > 0 && !(daten[ab - 1].werte[0] < wert)) --ab;
    while (ab < n && daten[ab].werte[0] < wert) ++ab;
    return ab;
}

}  // namespace

int zeileZurEntfernung(const Buchinhalt& buch, const Nachschlagplan& plan, float wert) {
    const int n = plan.zeilen;
    if (buch.para.parabel == 1 || n < 2 || !plan.entf_steigend) return -1;
    return ersteNichtDarunterNachEntfernung(buch, n, wert);
}

std::optional<Suchlage> tafelwerteZeilenweise(const Buchinhalt& buch, const Nachschlagplan& plan,
                                              const Zeilenrechner& rechner, int auswahl, float wert, float* entf,
                                              float* aufsatz, float* vorhalt, float* flugzeit, Zeilenpaar* paar,
                                              int entf_ab) {
    Abfrage a;
    const Satztafel& standard = buch.tafel[STANDARD_TAFEL];
    const int n = plan.zeilen;
    if (buch.para.parabel == 1 || n < 2 || !abfrage(auswahl, &a)) return std::nullopt;

    float* ergebnis[4] = {entf, aufsatz, vorhalt, flugzeit};
    float* ziele[3];
    ordneErgebnisse(a, wert, ergebnis, ziele);
    // A row of the current table: the range as the standard table holds it,
    // the rest computed when asked for.
    const daten_typ* daten = standard.daten.zeilen();
    if (a.schluessel != 0 && rechner.steigt(a.schluessel)) {
        const int ab = ersteNichtDarunter(daten, plan, rechner, a.schluessel, wert);
        return ausZeilenpaar(daten, rechner, n, ab, a, wert, ziele, paar);
    }
    if (a.schluessel != 0 || !plan.entf_steigend) {
        auto zelle = [&](int zeile, int spalte) {
            float e = daten[zeile].werte[0];
            return spalte == 0 ? e : rechner.zeilenwert(zeile, e, spalte);
        };
        int basis = 0;
        const Suchlage lage = intervallSuche(zelle, n, a.schluessel, wert, a.spalten, ziele, 3, 0, &basis);
        if (paar != nullptr) {
            paar->zeile = basis;
            for (int z = 0; z < 2; ++z) {
                paar->werte[z][0] = daten[basis + z].werte[0];
                rechner.zeilenwerte(basis + z, daten[basis + z].werte[0], &paar->werte[z][1]);
            }
        }
        return lage;
    }
    // Over rising ranges the search ends at the first row not below the
    // value; the two rows the answer is read from are computed whole before
    // the search.
    const int ab = entf_ab >= 0 ? entf_ab : ersteNichtDarunterNachEntfernung(buch, n, wert);
    return ausZeilenpaar(daten, rechner, n, ab, a, wert, ziele, paar);
}

namespace {

// The rows of a current table prepared for parabolic ballistics, with its
// columns of range, elevation, time of flight and drift, searched for the
// two solutions at one range.
struct Parabelbahn {
    const daten_typ* daten;
    int n, ce, ca, cf, cd;
    float v;

    // The row at the apex range, when the range asked for lies at or beyond it.
    const float* scheitelzeile(float scheitel) const {
        if (v < scheitel) return nullptr;
        for (int i = 0; i < n; ++i) {
            if (daten[i].werte[ce] == scheitel) return daten[i].werte;
        }
        return nullptr;
    }

    // Elevation, time of flight and drift between rows i - 1 and i at the range.
    void zwischen(int i, float* a, float* f, float* d) const {
        const float* unten = daten[i - 1].werte;
        const float* oben = daten[i].werte;
        *a = interpolieren(v, unten[ca], oben[ca], unten[ce], oben[ce]);
        *f = interpolieren(v, unten[cf], oben[cf], unten[ce], oben[ce]);
        *d = interpolieren(v, unten[cd], oben[cd], unten[ce], oben[ce]);
    }

    // Low angle: up to the first row below pi/4 whose range reaches the
    // range. i is left where the high-angle search goes on.
    Suchlage flach(int& i, float& a, float& f, float& d) const {
        Suchlage lage = Suchlage::ZWISCHEN;
        i = 0;
        while (i < n) {
            const float* z = daten[i].werte;
            if (static_cast<double>(z[ca]) >= PI_VIERTEL) break;
            if (z[ce] == v) {
                a = z[ca], f = z[cf], d = z[cd];
                lage = Suchlage::ZEILE;
                ++i;
                break;
            }
            if (z[ce] > v) break;
            ++i;
        }
        if (a == 0.0f && f == 0.0f) {
            lage = i == 0 ? Suchlage::DAVOR : i == n ? Suchlage::DAHINTER : Suchlage::ZWISCHEN;
            if (i == 0) i = 1;
            if (i == n) i = n - 1;
            zwischen(i, &a, &f, &d);
        }
        return lage;
    }

    // High angle: from row i on through the apex to the first row whose
    // range falls below the range; all zero when there is none.
    void steil(int i, float& e, float& a, float& f, float& d) const {
        while (i < n) {
            const float* z = daten[i].werte;
            if (z[ce] == v) {
                e = z[ce], a = z[ca], f = z[cf], d = z[cd];
                break;
            }
            if (v > z[ce]) break;
            ++i;
        }
        if (a != 0.0f || f != 0.0f || i >= n) return;
        e = v;
        if (i == 0) i = 1;
        zwischen(i, &a, &f, &d);
    }
};

}  // namespace

std::optional<Suchlage> artillerie(const Buchinhalt& buch, int auswahl, float wert, float* entf_1, float* aufsatz_1,
                                   float* flugzeit_1, float* drift_1, float* entf_2, float* aufsatz_2,
                                   float* flugzeit_2, float* drift_2, int* paar) {
    // Both solutions are built here and written out at the end.
    float e1 = 0.0f, a1 = 0.0f, f1 = 0.0f, d1 = 0.0f;
    float e2 = 0.0f, a2 = 0.0f, f2 = 0.0f, d2 = 0.0f;
    auto ausgeben = [&](std::optional<Suchlage> lage) {
        *entf_1 = e1, *aufsatz_1 = a1, *flugzeit_1 = f1, *drift_1 = d1;
        *entf_2 = e2, *aufsatz_2 = a2, *flugzeit_2 = f2, *drift_2 = d2;
        return lage;
    };
    if (!endlich({wert})) {
        e1 = a1 = f1 = d1 = e2 = a2 = f2 = d2 = NAN_F;
        return ausgeben(std::nullopt);
    }
    const Satztafel& aktuell = buch.tafel[AKTUELLE_TAFEL];
    // Only a current table prepared for parabolic ballistics has these columns.
    const int ce = aktuell.spalten_index[0], ca = aktuell.spalten_index[1];
    const int cf = aktuell.spalten_index[3], cd = aktuell.spalten_index[4];
    int n = aktuell.zeilen < ZEILEN ? aktuell.zeilen : ZEILEN;
    if (buch.para.parabel != 1 || ce < 0 || ca < 0 || cf < 0 || cd < 0 || n < 2) return ausgeben(std::nullopt);
    const daten_typ* daten = aktuell.daten.zeilen();
    auto zelle = [daten](int zeile, int spalte) { return daten[zeile].werte[spalte]; };

    if (auswahl == NAME_AUFSATZ || auswahl == NAME_FLUGZEIT) {
        bool aufsatz_gegeben = auswahl == NAME_AUFSATZ;
        (aufsatz_gegeben ? a1 : f1) = wert;
        const int spalten[3] = {ce, aufsatz_gegeben ? cf : ca, cd};
        float* const ziele[3] = {&e1, aufsatz_gegeben ? &f1 : &a1, &d1};
        int basis = 0;
        const Suchlage lage = intervallSuche(zelle, n, aufsatz_gegeben ? ca : cf, wert, spalten, ziele, 3, 0, &basis);
        if (paar != nullptr) *paar = basis;
        return ausgeben(lage);
    }
    if (auswahl != NAME_ENTF) return ausgeben(std::nullopt);

    const Parabelbahn bahn{daten, n, ce, ca, cf, cd, wert};
    e1 = wert;
    if (const float* z = bahn.scheitelzeile(buch.para.scheitel)) {
        e1 = z[ce], a1 = z[ca], f1 = z[cf], d1 = z[cd];
        if (paar != nullptr) *paar = -1;
        return ausgeben(Suchlage::ZEILE);
    }
    int i = 0;
    const Suchlage lage = bahn.flach(i, a1, f1, d1);
    if (paar != nullptr) *paar = std::min(std::max(i, 1), n - 1) - 1;
    bahn.steil(i, e2, a2, f2, d2);
    return ausgeben(lage);
}

}  // namespace wurfbuch_intern
