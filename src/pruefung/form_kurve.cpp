// The curve of a table's column: what the rows either side of a value
// suggest for it, how far rounding and the curve's own bend may take it from
// that, and which typing slip would explain a value that departs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "format/zahlschrift.h"
#include "pruefung/form.h"

namespace wurfbuch_intern {

namespace {

// The share of the curve's bend (the cubic's departure from the straight
// line through the nearest neighbours) and of the departures three rows away
// that a value may show without a finding. Measured on tables of the
// trajectory model, rounded to one and two decimals, curved up to maximum
// range: their largest departure stays below half of this tolerance.
constexpr double BIEGUNG = 0.6;
constexpr double NACHBARN = 2.0;
// The share of the step to the first or last row that the extrapolation to
// it may miss by.
constexpr double RANDSCHRITT = 0.75;
// A column of fewer rows is too short to tell a bend from a slip.
constexpr int MINDESTZEILEN = 7;

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// The rows whose curve predicts row j: two either side, or four on one side
// at the ends of the column.
std::vector<int> stuetzen(int j, int n) {
    std::vector<int> s;
    // The first and last row from the five inside (see gewichte).
    if ((j == 0 || j == n - 1) && n >= 6) {
        for (int a = 1; a <= 5; ++a) s.push_back(j == 0 ? a : j - a);
        return s;
    }
    int von = std::max(0, std::min(j - 2, n - 5));
    for (int k = von; k < von + 5 && k < n; ++k)
        if (k != j) s.push_back(k);
    return s;
}

struct Schaetzung {
    double wert = 0.0;        // the cubic through the supports
    double gerade = 0.0;      // the straight line through the nearest ones
    double rauschen = 0.0;    // how far the supports' rounding may move it
};

// The weights of the rows s in the value at row j: of the cubic through
// them, or of their least-squares parabola.
std::vector<double> gewichte(const std::vector<double>& x, const std::vector<int>& s, int j, bool parabel) {
    std::vector<double> w;
    if (parabel) {
        const double h = x[s[0]] - x[j];
        double m[3][3] = {}, inv[3][3];
        auto t = [&](int k) { return (x[k] - x[j]) / h; };
        for (int k : s)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) m[r][c] += std::pow(t(k), r + c);
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
                inv[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
            }
        // The parabola's value at t = 0 is its constant term.
        for (int k : s) w.push_back(inv[0][0] + inv[0][1] * t(k) + inv[0][2] * t(k) * t(k));
        return w;
    }
    for (int k : s) {
        double g = 1.0;
        for (int m : s)
            if (m != k) g *= (x[j] - x[m]) / (x[k] - x[m]);
        w.push_back(g);
    }
    return w;
}

Schaetzung schaetze(const std::vector<double>& x, double x_rundung, const std::vector<const Formwert*>& y, int j,
                    bool parabel) {
    const int n = static_cast<int>(y.size());
    std::vector<int> s = stuetzen(j, n);
    if (s.size() == 5 && !parabel) s.pop_back();
    const std::vector<double> gewicht = gewichte(x, s, j, parabel);
    Schaetzung e;
    double summe = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int k = s[i];
        const double w = gewicht[i];
        e.wert += w * y[k]->wert;
        e.rauschen += std::fabs(w) * rundung(*y[k]);
        summe += std::fabs(w);
    }
    // The straight line through the nearest support on each side, or the
    // two nearest at an end.
    int a = -1, b = -1;
    for (int k : s) {
        if (k < j && (a < 0 || k > a)) a = k;
        if (k > j && (b < 0 || k < b)) b = k;
    }
    if (a < 0) a = b, b = b + 1;
    if (b < 0) b = a, a = a - 1;
    const double steigung = (y[b]->wert - y[a]->wert) / (x[b] - x[a]);
    e.gerade = y[a]->wert + steigung * (x[j] - x[a]);
    // A rounded argument moves each support along the curve.
    e.rauschen += std::fabs(steigung) * x_rundung * (1.0 + summe);
    return e;
}

bool gueltig(const std::vector<double>& x, int n) {
    for (int i = 1; i < n; ++i)
        if (!(x[i] != x[i - 1]) || !std::isfinite(x[i])) return false;
    return true;
}

}  // namespace

double belang(const std::string& name) {
    if (name == "FLUGZEIT") return 0.05;
    for (const char* winkel : {"AUFSATZ", "VORHALT", "DRIFT", "FALLW"})
        if (name == winkel) return 0.1;
    return 0.0;
}

Formwert formwertVon(float x) {
    char puffer[ZAHL_PUFFER];
    const std::size_t n = schreibeZahl(x, puffer);
    return {static_cast<double>(x), std::string(puffer, n)};
}

std::optional<Formwert> formwertVon(std::string_view text) {
    if (text.empty() || text.size() > 47) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    bool ziffer = false, punkt = false;
    for (; i < text.size(); ++i) {
        if (istZiffer(text[i])) ziffer = true;
        else if (text[i] == '.' && !punkt) punkt = true;
        else return std::nullopt;
    }
    if (!ziffer) return std::nullopt;
    const std::string t(text);
    return Formwert{std::strtod(t.c_str(), nullptr), t};
}

double rundung(const Formwert& w) {
    const std::size_t punkt = w.text.find('.');
    const int stellen = punkt == std::string::npos ? 0 : static_cast<int>(w.text.size() - punkt - 1);
    return 0.5 * std::pow(10.0, -stellen);
}

Ausreisser vorhersage(const std::vector<double>& x, double x_rundung, const std::vector<const Formwert*>& y,
                      int zeile) {
    const int n = static_cast<int>(y.size());
    Schaetzung e = schaetze(x, x_rundung, y, zeile, false);
    // At the first and last row of a column that bends no more than its
    // rounding, the parabola: the cubic extrapolates the rounding of the
    // rows fifteenfold, the parabola by less than a fourth of that, but it
    // misses a curve that bends ever faster.
    if ((zeile == 0 || zeile == n - 1) && n >= 6) {
        const int r = zeile == 0 ? 1 : -1;
        auto y_ = [&](int a) { return y[zeile + r * a]->wert; };
        const double biegung = std::fabs(y_(1) - 2 * y_(2) + y_(3)) + std::fabs(y_(2) - 2 * y_(3) + y_(4));
        const Schaetzung p = schaetze(x, x_rundung, y, zeile, true);
        if (biegung <= 2 * rundung(*y[zeile + r]) && std::fabs(p.wert - e.wert) <= p.rauschen + e.rauschen) e = p;
    }
    Ausreisser a;
    a.zeile = zeile;
    a.vorhersage = e.wert;
    a.rauschen = rundung(*y[zeile]) + e.rauschen;
    a.toleranz = a.rauschen + BIEGUNG * std::fabs(e.wert - e.gerade);
    a.verhaeltnis = std::fabs(y[zeile]->wert - e.wert) / a.toleranz;
    return a;
}

std::vector<Ausreisser> ausreisser(const std::vector<double>& x, double x_rundung,
                                   const std::vector<const Formwert*>& y, double boden, double schwelle) {
    const int n = static_cast<int>(y.size());
    std::vector<Ausreisser> gefunden;
    if (n < MINDESTZEILEN || !gueltig(x, n)) return gefunden;
    std::vector<Ausreisser> alle;
    alle.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) alle.push_back(vorhersage(x, x_rundung, y, j));
    // How far row k departs from its prediction beyond what rounding may
    // do: the curve's own unevenness there.
    auto uneben = [&](int k) {
        const Ausreisser& b = alle[static_cast<std::size_t>(k)];
        return std::max(0.0, std::fabs(y[k]->wert - b.vorhersage) - b.rauschen);
    };
    // Whether the prediction of row k does without row j.
    auto ohne = [&](int k, int j) {
        const std::vector<int> s = stuetzen(k, n);
        return std::find(s.begin(), s.end(), j) == s.end();
    };
    // The departure of row k from the cubic through the four rows on one
    // side of it (richtung -1: those before it).
    // side of it (richtung -1: those before it), beyond what rounding may do.
    auto einseitig = [&](int k, int richtung) {
        // A short column may not hold four rows on that side.
        if (k < 0 || k >= n || k + 4 * richtung < 0 || k + 4 * richtung >= n) return 0.0;
        double wert = 0.0, rauschen = rundung(*y[k]);
        for (int a = 1; a <= 4; ++a) {
            const int ka = k + richtung * a;
            double w = 1.0;
            for (int b = 1; b <= 4; ++b)
                if (b != a) w *= (x[k] - x[k + richtung * b]) / (x[ka] - x[k + richtung * b]);
            wert += w * y[ka]->wert;
            rauschen += std::fabs(w) * rundung(*y[ka]);
        }
        return std::max(0.0, std::fabs(y[k]->wert - wert) - rauschen);
    };
    // The curve's own unevenness near a row, from the rows three away, whose
    // prediction does not use it. Toward an end of the column, where a table
    // bends ever faster (toward maximum range), from how the departure of
    // the cubic through the rows before grows from row to row.
    std::vector<double> verhaeltnis(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        Ausreisser& a = alle[static_cast<std::size_t>(j)];
        double fern = 0.0;
        for (int k : {j - 3, j + 3}) {
            if (k < 0 || k >= n || !ohne(k, j)) continue;
            fern = std::max(fern, uneben(k));
        }
        const int rand = std::min(j, n - 1 - j);
        const int richtung = j < n / 2 ? 1 : -1;  // toward the inside
        if (rand < 3) {
            // Three rows inside and one more, neither of which uses row j.
            const int k = j + 3 * richtung, l = j + 4 * richtung;
            if (ohne(k, j) && ohne(l, j)) {
                const double rk = uneben(k), rl = uneben(l);
                const double g = rl > 0.0 ? std::clamp(rk / rl, 1.0, 3.0) : 1.0;
                fern = std::max(fern, rk * g * g * g);
            }
        }
        if (rand < 2) {
            // The two rows nearest the end but row j, from the rows inside them.
            const int m = j + (rand == 0 ? 1 : 2) * richtung;
            const double e1 = einseitig(m, richtung), e2 = einseitig(m + richtung, richtung);
            const double wachstum = e2 > 0.0 ? std::clamp(e1 / e2, 1.0, 4.0) : 1.0;
            // The cubic through rows on both sides departs a quarter as much.
            fern = std::max(fern, e1 * wachstum * (rand == 0 ? 1.0 : 0.25));
        }
        a.toleranz = std::max(a.toleranz + NACHBARN * fern, boden);
        if (rand == 0) {
            // The first and last rows are extrapolated, which a curve that
            // bends ever faster toward its end outruns: they may depart by
            // most of the step the neighbours' growth suggests.
            const int k1 = j + richtung, k2 = j + 2 * richtung, k3 = j + 3 * richtung;
            const double s1 = std::fabs(y[k1]->wert - y[k2]->wert), s2 = std::fabs(y[k2]->wert - y[k3]->wert);
            const double wachstum = s2 > 0.0 ? std::clamp(s1 / s2, 1.0, 2.0) : 1.0;
            a.toleranz = std::max(a.toleranz, RANDSCHRITT * std::fabs(a.vorhersage - y[k1]->wert) * wachstum);
        }
        a.verhaeltnis = std::fabs(y[j]->wert - a.vorhersage) / a.toleranz;
        verhaeltnis[static_cast<std::size_t>(j)] = a.verhaeltnis;
    }
    // One wrong value makes its neighbours' predictions depart too, less: it
    // is found where the departure is largest.
    for (int j = 0; j < n; ++j) {
        const double v = verhaeltnis[static_cast<std::size_t>(j)];
        if (!(v > schwelle)) continue;
        bool groesster = true;
        for (int k = std::max(0, j - 2); k <= std::min(n - 1, j + 2) && groesster; ++k)
            groesster = k == j || verhaeltnis[static_cast<std::size_t>(k)] < v ||
                        (verhaeltnis[static_cast<std::size_t>(k)] == v && k > j);
        if (!groesster) continue;
        Ausreisser a = alle[static_cast<std::size_t>(j)];
        a.tippfehler = tippfehler(*y[j], a.vorhersage, a.toleranz);
        gefunden.push_back(std::move(a));
    }
    return gefunden;
}

std::optional<Formwert> tippfehler(const Formwert& w, double ziel, double toleranz) {
    const std::string& t = w.text;
    std::optional<Formwert> bester;
    double abstand = toleranz;
    auto versuche = [&](const std::string& kandidat) {
        if (kandidat == t) return;
        std::optional<Formwert> v = formwertVon(kandidat);
        if (!v || v->text == "-" || v->text.empty()) return;
        const double d = std::fabs(v->wert - ziel);
        if (d <= abstand) {
            abstand = d;
            bester = std::move(v);
        }
    };
    const std::size_t anfang = !t.empty() && t[0] == '-' ? 1 : 0;
    // A sign lost or added.
    versuche(anfang == 1 ? t.substr(1) : "-" + t);
    for (std::size_t i = anfang; i < t.size(); ++i) {
        // Two characters transposed, a character dropped or doubled, a
        // digit changed.
        if (i + 1 < t.size() && t[i] != t[i + 1]) {
            std::string s = t;
            std::swap(s[i], s[i + 1]);
            versuche(s);
        }
        versuche(t.substr(0, i) + t.substr(i + 1));
        if (istZiffer(t[i])) {
            for (char c = '0'; c <= '9'; ++c) {
                std::string s = t;
                s[i] = c;
                versuche(s);
            }
        }
    }
    // A digit dropped: each digit at each place.
    for (std::size_t i = anfang; i <= t.size(); ++i)
        for (char c = '0'; c <= '9'; ++c) versuche(t.substr(0, i) + c + t.substr(i));
    // The point shifted.
    std::string ohne = t;
    ohne.erase(std::remove(ohne.begin(), ohne.end(), '.'), ohne.end());
    for (std::size_t i = anfang + 1; i < ohne.size(); ++i) versuche(ohne.substr(0, i) + "." + ohne.substr(i));
    versuche(ohne);
    return bester;
}

std::string formzahl(double x) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.9g", x);
    return puffer;
}

std::string formzahl(double x, const Formwert& wie) {
    const std::size_t punkt = wie.text.find('.');
    const int stellen = punkt == std::string::npos ? 0 : static_cast<int>(wie.text.size() - punkt - 1);
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, x);
    return puffer;
}

std::optional<Ordnungsbruch> ordnungsbruch(const std::vector<const Formwert*>& y, int von, int bis, bool steigend) {
    auto vor = [&](int a, int b) { return steigend ? y[a]->wert < y[b]->wert : y[a]->wert > y[b]->wert; };
    // Whether row k fits between its neighbours, the row `ohne` left out.
    auto passt = [&](int k, int ohne) {
        const int l = k - 1 == ohne ? k - 2 : k - 1;
        const int r = k + 1 == ohne ? k + 2 : k + 1;
        return (l < von || vor(l, k)) && (r >= bis || vor(k, r));
    };
    for (int b = von + 1; b < bis; ++b) {
        const int a = b - 1;
        if (vor(a, b)) continue;
        // Two equal values where the column moves by little more than its
        // rounding from row to row: rounded alike, not out of order.
        if (y[a]->wert == y[b]->wert) {
            const int l = std::max(von, a - 1), r = std::min(bis - 1, b + 1);
            if (r - l > 1 && std::fabs(y[r]->wert - y[l]->wert) / (r - l) <= 2 * (rundung(*y[a]) + rundung(*y[b])))
                continue;
        }
        Ordnungsbruch o;
        const bool pa = passt(a, b), pb = passt(b, a);
        if (pa != pb) {
            o.zeile = pa ? b : a;
        } else {
            const int n = bis - von;
            o.zeile = b;
            if (n >= 5) {
                std::vector<double> x;
                std::vector<const Formwert*> teil(y.begin() + von, y.begin() + bis);
                for (int i = 0; i < n; ++i) x.push_back(i);
                if (vorhersage(x, 0.0, teil, a - von).verhaeltnis > vorhersage(x, 0.0, teil, b - von).verhaeltnis)
                    o.zeile = a;
            }
            o.vertauscht = pa && pb && vor(b, a);
        }
        o.andere = o.zeile == a ? b : a;
        return o;
    }
    return std::nullopt;
}

std::string schlupf(const std::optional<Formwert>& t) {
    return t ? " (" + t->text + "? one typing slip away)" : "";
}

std::string berichtige(const std::optional<Formwert>& t) { return "Correct the value from the source" + schlupf(t) + "."; }

bool biegtMit(const Formtafel& t, int spalte_, int zeile) {
    for (int c = 1; c < static_cast<int>(t.spalten.size()); ++c) {
        if (c == spalte_ || t.spalten[static_cast<std::size_t>(c)].name.empty()) continue;
        const std::vector<const Formwert*> y = spalte(t, c);
        for (const Ausreisser& a : ausreisser(zeilennummern(y.size()), 0.0, y,
                                              belang(t.spalten[static_cast<std::size_t>(c)].name), 0.5))
            if (a.zeile == zeile) return true;
    }
    return false;
}

std::vector<const Formwert*> spalte(const Formtafel& t, int c) {
    std::vector<const Formwert*> y;
    y.reserve(t.zeilen.size());
    for (const auto& z : t.zeilen) y.push_back(&z[static_cast<std::size_t>(c)]);
    return y;
}

std::vector<double> zeilennummern(std::size_t n) {
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = static_cast<double>(i);
    return x;
}

// What the curve suggests for a row that a law names, with the typing slip
// that would explain its value; between its neighbours when the column is
// too short for a curve.
Ausreisser vorschlag(const std::vector<const Formwert*>& y, int zeile) {
    const int n = static_cast<int>(y.size());
    Ausreisser a;
    a.zeile = zeile;
    if (n >= 5) {
        a = vorhersage(zeilennummern(y.size()), 0.0, y, zeile);
    } else {
        const double l = zeile > 0 ? y[zeile - 1]->wert : y[zeile + 1]->wert;
        const double r = zeile + 1 < n ? y[zeile + 1]->wert : y[zeile - 1]->wert;
        a.vorhersage = (l + r) / 2;
        a.toleranz = std::max(std::fabs(r - l) / 2, rundung(*y[zeile]));
    }
    a.tippfehler = tippfehler(*y[zeile], a.vorhersage, a.toleranz);
    return a;
}

// "between 301.2 and 343.8" for the rows either side of a row.
std::string zwischen(const std::vector<const Formwert*>& y, int zeile, int ohne) {
    const int n = static_cast<int>(y.size());
    int l = zeile - 1 == ohne ? zeile - 2 : zeile - 1;
    int r = zeile + 1 == ohne ? zeile + 2 : zeile + 1;
    if (l >= 0 && r < n) return "between " + y[l]->text + " and " + y[r]->text;
    if (l >= 0) return "after " + y[l]->text;
    return "before " + y[r]->text;
}

std::optional<Formbefund> ordnungsbefund(Regel regel, const std::string& name, int c,
                                         const std::vector<const Formwert*>& y, int von, int bis, bool steigend,
                                         const std::string& wie) {
    const std::optional<Ordnungsbruch> o = ordnungsbruch(y, von, bis, steigend);
    if (!o) return std::nullopt;
    const Formwert& w = *y[static_cast<std::size_t>(o->zeile)];
    std::string meldung = name + " " + w.text + " breaks the " + (steigend ? "rise" : "fall") + ": " + name +
                          " must " + wie + ", and the rows " + zwischen(y, o->zeile, -1) + " ";
    if (o->vertauscht)
        return Formbefund{regel, o->zeile, c,
                          meldung + "hold it in the other order: the values of this row and the next look swapped.",
                          "Put each value in its own row."};
    const Ausreisser a = vorschlag(y, o->zeile);
    return Formbefund{regel, o->zeile, c, meldung + "suggest about " + formzahl(a.vorhersage, w) + " here.",
                      berichtige(a.tippfehler)};
}

}  // namespace wurfbuch_intern
