// The shape of the deviations: along the range each column of a
// non-standard table keeps its sign and changes smoothly; across the levels
// a row's deviations of one quantity are ordered as the levels are, with 0
// at the standard level; the elevation and the time of flight that one
// condition changes move together. A correction table is monotone and
// smooth in its argument: the muzzle velocity rises with the powder
// temperature.
#include <algorithm>
#include <cmath>

#include "pruefung/form.h"

namespace wurfbuch_intern {

namespace {

// The sign of a value beyond its rounding: +1, -1, or 0.
int vorzeichen(const Formwert& w) {
    const double q = rundung(w);
    return w.wert > q ? 1 : w.wert < -q ? -1 : 0;
}

// The columns of one quantity, with the standard level as a column of 0.
struct Stufenreihe {
    std::string groesse;
    std::vector<int> spalten;  // by ascending level; -1: the standard level
    std::vector<float> stufen;
};

std::vector<Stufenreihe> stufenreihen(const Formtafel& t) {
    // A series holds at most every column and the standard level: room for
    // that at once, and one buffer for the sorting of them all.
    const std::size_t hoechstens = t.spalten.size();
    std::vector<Stufenreihe> reihen;
    reihen.reserve(hoechstens);
    for (std::size_t c = 1; c < t.spalten.size(); ++c) {
        const Formspalte& s = t.spalten[c];
        if (s.name.empty()) continue;
        auto r = std::find_if(reihen.begin(), reihen.end(), [&](const Stufenreihe& x) { return x.groesse == s.name; });
        if (r == reihen.end()) {
            r = reihen.insert(reihen.end(), {s.name, {}, {}});
            r->spalten.reserve(hoechstens);
            r->stufen.reserve(hoechstens);
            r->spalten.push_back(-1);
            r->stufen.push_back(t.norm);
        }
        r->spalten.push_back(static_cast<int>(c));
        r->stufen.push_back(s.stufe);
    }
    std::vector<std::size_t> ordnung;
    ordnung.reserve(hoechstens);
    std::vector<int> spalten;
    spalten.reserve(hoechstens);
    std::vector<float> stufen;
    stufen.reserve(hoechstens);
    for (Stufenreihe& r : reihen) {
        ordnung.resize(r.spalten.size());
        for (std::size_t i = 0; i < ordnung.size(); ++i) ordnung[i] = i;
        std::stable_sort(ordnung.begin(), ordnung.end(), [&](std::size_t a, std::size_t b) { return r.stufen[a] < r.stufen[b]; });
        spalten.assign(r.spalten.begin(), r.spalten.end());
        stufen.assign(r.stufen.begin(), r.stufen.end());
        for (std::size_t k = 0; k < ordnung.size(); ++k) {
            r.spalten[k] = spalten[ordnung[k]];
            r.stufen[k] = stufen[ordnung[k]];
        }
    }
    return reihen;
}

struct Abweichungsform {
    const Formtafel& t;
    std::vector<Formbefund>& befunde;

    const std::string& name(int c) const { return t.spalten[static_cast<std::size_t>(c)].name; }
    std::string spaltenname(int c) const {
        return name(c) + " (" + formzahl(t.spalten[static_cast<std::size_t>(c)].stufe) + ")";
    }
    bool gemeldet(int zeile, int c) const {
        return std::any_of(befunde.begin(), befunde.end(),
                           [&](const Formbefund& b) { return b.spalte == c && (b.zeile == zeile || b.zeile < 0); });
    }

    // Along the range a column keeps its sign: one value of the other sign,
    // where three or more and all but a tenth hold one, lost or gained it.
    void vorzeichenLaengs(int c) {
        const Spalte y = spalte(t, c);
        int plus = 0, minus = 0;
        for (int i = 0; i < t.zeilen; ++i) {
            const int v = vorzeichen(*y[i]);
            plus += v > 0;
            minus += v < 0;
        }
        const int mehr = std::max(plus, minus), weniger = std::min(plus, minus);
        if (weniger == 0 || mehr < 3 || weniger > std::max(1, mehr / 10)) return;
        const int falsch = plus > minus ? -1 : 1;
        for (int i = 0; i < t.zeilen; ++i) {
            if (vorzeichen(*y[i]) != falsch) continue;
            const std::string text(y[i]->text);
            const std::string gegen = text[0] == '-' ? text.substr(1) : "-" + text;
            befunde.push_back({Regel::DEVIATION_SIGN, i, c,
                               spaltenname(c) + " " + text + " has the other sign than the column's other " +
                                   std::to_string(mehr) +
                                   " deviations: a condition deviates its quantity to the same side at every range.",
                               "Correct the sign from the source (" + gegen + "?)."});
            return;
        }
    }

    void glatt(int c) {
        const Spalte y = spalte(t, c);
        for (const Ausreisser& a : ausreisser({}, 0.0, y, belang(name(c)))) {
            const bool rand = a.zeile == 0 || a.zeile + 1 == static_cast<int>(y.size());
            if (gemeldet(a.zeile, c) || (rand && a.verhaeltnis < FEHLER_AB && biegtMit(t, c, a.zeile))) continue;
            befunde.push_back(formabweichung(spaltenname(c), c, a, y));
        }
    }

    // Across the levels: a row's deviations of one quantity ordered as the
    // levels are, through 0 at the standard level between them. The first row that is not
    // is named, at the value whose removal restores the order.
    void stufenordnung(const Stufenreihe& r) {
        // Levels on one side only are a finding of their own, and their
        // deviations are not compared.
        if (r.spalten.size() < 3 || !(r.stufen.front() < t.norm && r.stufen.back() > t.norm)) return;
        const std::size_t m = r.spalten.size();
        // The direction the levels order the deviations in, from all rows,
        // so that one wrong value does not turn it.
        double richtung = 0.0;
        for (int i = 0; i < t.zeilen; ++i) richtung += t.wert(i, r.spalten[m - 1]).wert - t.wert(i, r.spalten[0]).wert;
        if (richtung == 0.0) return;
        for (int i = 0; i < t.zeilen; ++i) {
            auto wert = [&](std::size_t k) { return r.spalten[k] < 0 ? 0.0 : t.wert(i, r.spalten[k]).wert; };
            auto spiel = [&](std::size_t k) { return r.spalten[k] < 0 ? 0.0 : t.wert(i, r.spalten[k]).rundung; };
            auto geordnet = [&](std::size_t ohne) {
                std::size_t vorige = m;
                for (std::size_t k = 0; k < m; ++k) {
                    if (k == ohne) continue;
                    if (vorige < m && (wert(k) - wert(vorige)) * (richtung > 0 ? 1 : -1) < -(spiel(k) + spiel(vorige)))
                        return false;
                    vorige = k;
                }
                return true;
            };
            if (geordnet(m)) continue;
            for (std::size_t k = 0; k < m; ++k) {
                const int c = r.spalten[k];
                if (c < 0 || !geordnet(k)) continue;
                if (gemeldet(i, c)) return;
                const Formwert& w = t.wert(i, c);
                std::string reihe;
                for (std::size_t j = 0; j < m; ++j)
                    reihe += std::string(j == 0 ? "" : ", ") + formzahl(r.stufen[j]) + ": " +
                             (r.spalten[j] < 0 ? std::string("0") : std::string(t.wert(i, r.spalten[j]).text));
                befunde.push_back({Regel::LEVEL_ORDER, i, c,
                                   spaltenname(c) + " " + std::string(w.text) + " breaks the order of the row's " + r.groesse +
                                       " deviations across the levels (" + reihe +
                                       "): a deviation grows with the level's distance from the standard level, on "
                                       "each side with its own sign.",
                                   "Correct the value from the source, or the column's level."});
                return;
            }
            return;
        }
    }

    // The elevation and the time of flight that a condition changes move
    // together: more elevation for the same range is a longer flight. Where
    // a level's AUFSATZ and FLUGZEIT deviations disagree in sign along most
    // of the range, the one against the physics of a known condition is
    // named, else FLUGZEIT.
    void richtung(const std::vector<Stufenreihe>& reihen) {
        const Stufenreihe* aufsatz = nullptr;
        const Stufenreihe* flugzeit = nullptr;
        for (const Stufenreihe& r : reihen) {
            if (r.groesse == "AUFSATZ") aufsatz = &r;
            if (r.groesse == "FLUGZEIT") flugzeit = &r;
        }
        if (aufsatz == nullptr || flugzeit == nullptr) return;
        // The sign of the deviation above the standard level that the physics
        // gives: denser air needs more, a faster projectile less.
        const int physik = t.parameter == "LUFTDRUCK" ? 1 : t.parameter == "LUFTTEMP" || t.parameter == "DELTA_V0" ? -1 : 0;
        for (std::size_t a = 0; a < aufsatz->spalten.size(); ++a) {
            const int ca = aufsatz->spalten[a];
            if (ca < 0) continue;
            for (std::size_t f = 0; f < flugzeit->spalten.size(); ++f) {
                const int cf = flugzeit->spalten[f];
                if (cf < 0 || flugzeit->stufen[f] != aufsatz->stufen[a]) continue;
                int gleich = 0, gegen = 0, sa = 0, sf = 0;
                for (int i = 0; i < t.zeilen; ++i) {
                    const int va = vorzeichen(t.wert(i, ca));
                    const int vf = vorzeichen(t.wert(i, cf));
                    if (va == 0 || vf == 0) continue;
                    (va == vf ? gleich : gegen) += 1;
                    sa += va;
                    sf += vf;
                }
                if (gegen < 3 || gegen <= 2 * gleich) continue;
                const double seite = aufsatz->stufen[a] > t.norm ? 1 : -1;
                const int c = physik != 0 && (sa > 0 ? 1 : -1) * seite != physik ? ca : cf;
                befunde.push_back(
                    {Regel::CONDITION_DIRECTION, -1, c,
                     "The deviations of " + spaltenname(ca) + " and " + spaltenname(cf) +
                         " have opposite signs in " + std::to_string(gegen) +
                         " rows: a condition that needs more elevation for a range also makes the flight longer, so "
                         "both deviate to the same side; " + spaltenname(c) + " is the one against the physics of " +
                         t.parameter + ".",
                     "Check the column's level and signs against the source: columns of two levels may be swapped."});
            }
        }
    }
};

}  // namespace

void pruefeAbweichungsform(const Formtafel& t, const Formkopf& k, std::vector<Formbefund>& befunde) {
    // The rows of a PARABEL book's tables follow its elevations, which no
    // law of the range orders.
    if (k.parabel || t.zeilen == 0) return;
    Abweichungsform a{t, befunde};
    const std::vector<Stufenreihe> reihen = stufenreihen(t);
    a.richtung(reihen);
    for (std::size_t c = 1; c < t.spalten.size(); ++c) {
        if (t.spalten[c].name.empty()) continue;
        a.vorzeichenLaengs(static_cast<int>(c));
    }
    for (const Stufenreihe& r : reihen) a.stufenordnung(r);
    for (std::size_t c = 1; c < t.spalten.size(); ++c)
        if (!t.spalten[c].name.empty()) a.glatt(static_cast<int>(c));
}

void pruefeKorrekturform(const Formtafel& t, const Formkopf&, std::vector<Formbefund>& befunde) {
    if (t.spalten.size() < 2 || t.zeilen < 2) return;
    const Spalte y = spalte(t, 1);
    if (t.parameter == "PULVERTEMP" && t.belegung == "DELTA_V0") {
        std::optional<Formbefund> b = ordnungsbefund(Regel::CORRECTION_SHAPE, "DELTA_V0", 1, y, 0,
                                                     static_cast<int>(y.size()), true,
                                                     "rise with the powder temperature: warmer powder burns faster");
        if (b) {
            befunde.push_back(std::move(*b));
            return;
        }
    }
    std::vector<double> x;
    double x_rundung = 0.0;
    for (int i = 0; i < t.zeilen; ++i) {
        x.push_back(t.wert(i, 0).wert);
        x_rundung = std::max(x_rundung, t.wert(i, 0).rundung);
    }
    for (const Ausreisser& a : ausreisser(x, x_rundung, y, 0.0))
        befunde.push_back(formabweichung(t.belegung, 1, a, y));
}

}  // namespace wurfbuch_intern
