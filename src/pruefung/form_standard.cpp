// The shape of a standard table: AUFSATZ and FLUGZEIT rise with the range,
// no time of flight is shorter than the range at the muzzle velocity, and
// every column follows a smooth curve. In a PARABEL book the rows ascend in
// AUFSATZ: the range rises to the apex and falls behind it, the time of
// flight rises, and every column is a smooth curve of the elevation.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pruefung/form.h"

namespace wurfbuch_intern {

namespace {

int spalteNamens(const Formtafel& t, const char* name) {
    for (std::size_t c = 0; c < t.spalten.size(); ++c)
        if (t.spalten[c].name == name) return static_cast<int>(c);
    return -1;
}

struct Standardform {
    const Formtafel& t;
    const Formkopf& k;
    std::vector<Formbefund>& befunde;
    std::vector<int> gemeldet = {};  // columns a law already names

    const std::string& name(int c) const { return t.spalten[static_cast<std::size_t>(c)].name; }

    // A law of order broken in column c (rows [von, bis)): `wie` says what
    // the column does ("rise with the range").
    bool ordnung(int c, int von, int bis, bool steigend, const std::string& wie) {
        std::optional<Formbefund> b =
            ordnungsbefund(Regel::TABLE_RISE, name(c), c, spalte(t, c), von, bis, steigend, wie);
        if (!b) return false;
        befunde.push_back(std::move(*b));
        gemeldet.push_back(c);
        return true;
    }

    // No projectile arrives sooner than at its muzzle velocity all the way.
    void flugzeitGrenze(int flugzeit, int entf) {
        if (flugzeit < 0 || entf < 0 || !(k.v0 > 0.0f)) return;
        for (int i = 0; i < t.zeilen; ++i) {
            const Formwert& f = t.wert(i, flugzeit);
            const Formwert& e = t.wert(i, entf);
            const double grenze = e.wert / k.v0;
            if (!(f.wert + rundung(f) < grenze)) continue;
            const Ausreisser a = vorschlag(spalte(t, flugzeit), i);
            const std::string entfernung(e.text);
            befunde.push_back({Regel::PHYSICAL_BOUND, i, flugzeit,
                               "FLUGZEIT " + std::string(f.text) + " at the range " + entfernung +
                                   " is shorter than the range divided by V0 (" + entfernung + " / " + formzahl(k.v0) +
                                   " = " + formzahl(grenze, feinster(spalte(t, flugzeit), i)) + "): no projectile gets there sooner.",
                               berichtige(a.tippfehler)});
            gemeldet.push_back(flugzeit);
            return;
        }
    }

    // The values of column c that depart from its curve over x (the row's
    // index when x is empty), with how far.
    std::vector<std::pair<Formbefund, double>> glatt(int c, const std::vector<double>& x, double x_rundung) const {
        std::vector<std::pair<Formbefund, double>> neu;
        if (std::find(gemeldet.begin(), gemeldet.end(), c) != gemeldet.end()) return neu;
        const Spalte y = spalte(t, c);
        for (const Ausreisser& a : ausreisser(x, x_rundung, y, belang(name(c)))) {
            const bool rand = a.zeile == 0 || a.zeile + 1 == static_cast<int>(y.size());
            if (x.empty() && rand && a.verhaeltnis < FEHLER_AB && biegtMit(t, c, a.zeile)) continue;
            neu.emplace_back(formabweichung(name(c), c, a, y), a.verhaeltnis);
        }
        return neu;
    }
};

}  // namespace

Formbefund formabweichung(const std::string& name, int spalte, const Ausreisser& a, const Spalte& y) {
    const bool fehler = a.verhaeltnis >= FEHLER_AB;
    const Formwert& w = *y[a.zeile];
    const Formwert& wie = feinster(y, a.zeile);
    return {fehler ? Regel::VALUE_DEPARTS : Regel::VALUE_UNEVEN, a.zeile, spalte,
            name + " " + std::string(w.text) + " departs from the smooth curve of the rows " +
                zwischen(y, a.zeile, -1) + ": they suggest about " + formzahl(a.vorhersage, wie) +
                " here, and rounding and the curve's own bend allow " + formzahl(a.toleranz, wie) + " either way.",
            fehler ? berichtige(a.tippfehler) : "Check the value against the source" + schlupf(a.tippfehler) + "."};
}

void pruefeStandardform(const Formtafel& t, const Formkopf& k, std::vector<Formbefund>& befunde) {
    Standardform s{t, k, befunde};
    const int n = t.zeilen;
    const int entf = spalteNamens(t, "ENTF");
    const int aufsatz = spalteNamens(t, "AUFSATZ");
    const int flugzeit = spalteNamens(t, "FLUGZEIT");
    if (!k.parabel) {
        std::vector<int> spalten;
        if (aufsatz >= 0) s.ordnung(aufsatz, 0, n, true, "rise with the range");
        if (flugzeit >= 0) s.ordnung(flugzeit, 0, n, true, "rise with the range");
        s.flugzeitGrenze(flugzeit, entf);
        for (int c = 1; c < static_cast<int>(t.spalten.size()); ++c)
            if (!t.spalten[static_cast<std::size_t>(c)].name.empty()) spalten.push_back(c);
        for (int c : spalten)
            for (auto& b : s.glatt(c, {}, 0.0)) befunde.push_back(std::move(b.first));
        return;
    }
    // PARABEL: the rows by ascending elevation (their order is a rule of
    // its own); the range peaks at the apex row.
    if (aufsatz < 0 || ordnungsbruch(spalte(t, aufsatz), 0, n, true)) return;
    if (flugzeit >= 0) s.ordnung(flugzeit, 0, n, true, "rise with AUFSATZ");
    s.flugzeitGrenze(flugzeit, entf);
    if (entf >= 0 && n >= 2) {
        int scheitel = 0;
        for (int i = 1; i < n; ++i)
            if (t.wert(i, entf).wert > t.wert(scheitel, entf).wert)
                scheitel = i;
        if (!s.ordnung(entf, 0, scheitel + 1, true, "rise with AUFSATZ up to the apex row"))
            s.ordnung(entf, scheitel, n, false, "fall with AUFSATZ behind the apex row");
    }
    // Every other column a curve of the elevation; the elevation one of the
    // time of flight, which rises with it.
    std::vector<double> x;
    double x_rundung = 0.0;
    for (int i = 0; i < n; ++i) {
        x.push_back(t.wert(i, aufsatz).wert);
        x_rundung = std::max(x_rundung, t.wert(i, aufsatz).rundung);
    }
    std::vector<std::pair<Formbefund, double>> kandidaten;
    for (int c = 0; c < static_cast<int>(t.spalten.size()); ++c) {
        if (c == aufsatz || t.spalten[static_cast<std::size_t>(c)].name.empty()) continue;
        for (auto& b : s.glatt(c, x, x_rundung)) kandidaten.push_back(std::move(b));
    }
    std::vector<std::pair<Formbefund, double>> erhoehung;
    if (flugzeit >= 0 && std::find(s.gemeldet.begin(), s.gemeldet.end(), flugzeit) == s.gemeldet.end()) {
        std::vector<double> zeiten;
        double z_rundung = 0.0;
        for (int i = 0; i < n; ++i) {
            zeiten.push_back(t.wert(i, flugzeit).wert);
            z_rundung = std::max(z_rundung, t.wert(i, flugzeit).rundung);
        }
        erhoehung = s.glatt(aufsatz, zeiten, z_rundung);
    }
    // One finding per row: a wrong elevation bends every other column at
    // its row, so where two or more depart there, the elevation is named;
    // else the column that departs most.
    for (int i = 0; i < n; ++i) {
        const std::pair<Formbefund, double>* bester = nullptr;
        int anzahl = 0;
        for (const auto& b : kandidaten) {
            if (b.first.zeile != i) continue;
            ++anzahl;
            if (bester == nullptr || b.second > bester->second) bester = &b;
        }
        for (const auto& b : erhoehung)
            if (b.first.zeile == i && (anzahl >= 2 || bester == nullptr)) bester = &b;
        if (bester != nullptr) befunde.push_back(bester->first);
    }
}

}  // namespace wurfbuch_intern
