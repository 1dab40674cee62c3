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
// near the ends of the column; the first and last row from the five inside
// (see gewichte).
struct Stuetzen {
    int k[5];
    int anzahl = 0;
};

Stuetzen stuetzen(int j, int n) {
    Stuetzen s;
    if ((j == 0 || j == n - 1) && n >= 6) {
        for (int a = 1; a <= 5; ++a) s.k[s.anzahl++] = j == 0 ? a : j - a;
        return s;
    }
    const int von = std::max(0, std::min(j - 2, n - 5));
    for (int k = von; k < von + 5 && k < n; ++k)
        if (k != j) s.k[s.anzahl++] = k;
    return s;
}

// Whether the prediction of row k uses row j.
bool stuetztSichAuf(int k, int j, int n) {
    const Stuetzen s = stuetzen(k, n);
    return std::find(s.k, s.k + s.anzahl, j) != s.k + s.anzahl;
}

// The argument of row i: x[i], or the row's index where x is empty.
double argument(const std::vector<double>& x, int i) { return x.empty() ? i : x[static_cast<std::size_t>(i)]; }

// The weights of the rows s in the value at row j: of the cubic through
// them, or of their least-squares parabola.
void gewichte(const std::vector<double>& x, const Stuetzen& s, int j, bool parabel, double* w) {
    const double xj = argument(x, j);
    if (parabel) {
        const double h = argument(x, s.k[0]) - xj;
        auto t = [&](int i) { return (argument(x, s.k[i]) - xj) / h; };
        double m[3][3] = {}, inv[3][3];
        for (int i = 0; i < s.anzahl; ++i) {
            const double potenz[5] = {1.0, t(i), t(i) * t(i), t(i) * t(i) * t(i), t(i) * t(i) * t(i) * t(i)};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) m[r][c] += potenz[r + c];
        }
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
                inv[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
            }
        // The parabola's value at t = 0 is its constant term.
        for (int i = 0; i < s.anzahl; ++i) w[i] = inv[0][0] + inv[0][1] * t(i) + inv[0][2] * t(i) * t(i);
        return;
    }
    for (int i = 0; i < s.anzahl; ++i) {
        double g = 1.0;
        for (int m = 0; m < s.anzahl; ++m)
            if (m != i) g *= (xj - argument(x, s.k[m])) / (argument(x, s.k[i]) - argument(x, s.k[m]));
        w[i] = g;
    }
}

struct Schaetzung {
    double wert = 0.0;      // the cubic through the supports
    double gerade = 0.0;    // the straight line through the nearest ones
    double rauschen = 0.0;  // how far the supports' rounding may move it
};

Schaetzung schaetze(const std::vector<double>& x, double x_rundung, const Spalte& y, int j, bool parabel) {
    const int n = static_cast<int>(y.size());
    Stuetzen s = stuetzen(j, n);
    if (s.anzahl == 5 && !parabel) s.anzahl = 4;
    double w[5];
    gewichte(x, s, j, parabel, w);
    Schaetzung e;
    double summe = 0.0;
    for (int i = 0; i < s.anzahl; ++i) {
        e.wert += w[i] * y[s.k[i]]->wert;
        e.rauschen += std::fabs(w[i]) * y[s.k[i]]->rundung;
        summe += std::fabs(w[i]);
    }
    // The straight line through the nearest support on each side, or the
    // two nearest at an end.
    int a = j > 0 ? j - 1 : j + 2, b = j + 1 < n ? j + 1 : j - 2;
    if (j == 0) std::swap(a, b), a = 1;
    if (j == n - 1) a = n - 3, b = n - 2;
    const double steigung = (y[b]->wert - y[a]->wert) / (argument(x, b) - argument(x, a));
    e.gerade = y[a]->wert + steigung * (argument(x, j) - argument(x, a));
    // A rounded argument moves each support along the curve.
    e.rauschen += std::fabs(steigung) * x_rundung * (1.0 + summe);
    return e;
}

bool gueltig(const std::vector<double>& x, int n) {
    for (int i = 1; i < static_cast<int>(x.size()) && i < n; ++i)
        if (!(x[static_cast<std::size_t>(i)] != x[static_cast<std::size_t>(i) - 1]) ||
            !std::isfinite(x[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

}  // namespace

double belang(const std::string& name) {
    if (name == "FLUGZEIT") return 0.05;
    for (const char* winkel : {"AUFSATZ", "VORHALT", "DRIFT", "FALLW"})
        if (name == winkel) return 0.1;
    return 0.0;
}

Ausreisser vorhersage(const std::vector<double>& x, double x_rundung, const Spalte& y, int zeile) {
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
        if (biegung <= 2 * y[zeile + r]->rundung && std::fabs(p.wert - e.wert) <= p.rauschen + e.rauschen) e = p;
    }
    Ausreisser a;
    a.zeile = zeile;
    a.vorhersage = e.wert;
    a.rauschen = y[zeile]->rundung + e.rauschen;
    a.toleranz = a.rauschen + BIEGUNG * std::fabs(e.wert - e.gerade);
    a.verhaeltnis = std::fabs(y[zeile]->wert - e.wert) / a.toleranz;
    return a;
}

namespace {

// Every row of a column judged against its curve.
// The four rows of figures share one buffer: one allocation per column.
struct Bewertung {
    explicit Bewertung(std::size_t n)
        : speicher(4 * n), p(speicher.data()), rauschen(p + n), toleranz(rauschen + n), verhaeltnis(toleranz + n) {}
    Bewertung(const Bewertung&) = delete;
    Bewertung& operator=(const Bewertung&) = delete;
    Bewertung(Bewertung&&) = default;  // the moved buffer keeps its place

    std::vector<double> speicher;
    double *p, *rauschen, *toleranz, *verhaeltnis;
};

// Each row's prediction, the rounding in it, and the tolerance of its
// rounding and bend. Between the ends of a column by rows the cubic through
// the two rows either side has the weights -1/6, 2/3, 2/3, -1/6.
void sageVoraus(const std::vector<double>& x, double x_rundung, const Spalte& y, Bewertung& ergebnis) {
    const int n = static_cast<int>(y.size());
    double *p = ergebnis.p, *rauschen = ergebnis.rauschen, *toleranz = ergebnis.toleranz;
    for (int j = 0; j < n; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        if (x.empty() && j >= 2 && j + 2 < n) {
            const Formwert &a = *y[j - 2], &b = *y[j - 1], &c = *y[j + 1], &d = *y[j + 2];
            p[i] = (4.0 * (b.wert + c.wert) - (a.wert + d.wert)) / 6.0;
            rauschen[i] = y[j]->rundung + (4.0 * (b.rundung + c.rundung) + a.rundung + d.rundung) / 6.0;
            toleranz[i] = rauschen[i] + BIEGUNG * std::fabs(p[i] - (b.wert + c.wert) / 2.0);
        } else {
            const Ausreisser a = vorhersage(x, x_rundung, y, j);
            p[i] = a.vorhersage;
            rauschen[i] = a.rauschen;
            toleranz[i] = a.toleranz;
        }
    }
}

// The departure of row k from the cubic through the four rows on one side
// of it (richtung -1: those before it), beyond what rounding may do.
double einseitig(const std::vector<double>& x, const Spalte& y, int k, int richtung) {
    const int n = static_cast<int>(y.size());
    // A short column may not hold four rows on that side.
    if (k < 0 || k >= n || k + 4 * richtung < 0 || k + 4 * richtung >= n) return 0.0;
    double wert = 0.0, rauschen_k = y[k]->rundung;
    for (int a = 1; a <= 4; ++a) {
        const int ka = k + richtung * a;
        double w = 1.0;
        for (int b = 1; b <= 4; ++b)
            if (b != a)
                w *= (argument(x, k) - argument(x, k + richtung * b)) /
                     (argument(x, ka) - argument(x, k + richtung * b));
        wert += w * y[ka]->wert;
        rauschen_k += std::fabs(w) * y[ka]->rundung;
    }
    return std::max(0.0, std::fabs(y[k]->wert - wert) - rauschen_k);
}

Bewertung bewerte(const std::vector<double>& x, double x_rundung, const Spalte& y, double boden) {
    const int n = static_cast<int>(y.size());
    Bewertung b(static_cast<std::size_t>(n));
    sageVoraus(x, x_rundung, y, b);
    double *p = b.p, *rauschen = b.rauschen, *toleranz = b.toleranz, *verhaeltnis = b.verhaeltnis;
    // How far row k departs from its prediction beyond what rounding may
    // do: the curve's own unevenness there.
    auto uneben = [&](int k) {
        const std::size_t i = static_cast<std::size_t>(k);
        return std::max(0.0, std::fabs(y[k]->wert - p[i]) - rauschen[i]);
    };
    // The curve's own unevenness near a row, from the rows three away, whose
    // prediction does not use it. Toward an end of the column, where a table
    // bends ever faster (toward maximum range), from how the departure of
    // the cubic through the rows before grows from row to row.
    for (int j = 0; j < n; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        const int rand = std::min(j, n - 1 - j);
        // Away from the ends the tolerance only grows from here: a value
        // within it already is within, and its share of it is all that is
        // compared with its neighbours.
        const double abstand = std::fabs(y[j]->wert - p[i]);
        if (rand >= 3 && abstand <= toleranz[i]) {
            verhaeltnis[i] = abstand / toleranz[i];
            continue;
        }
        double fern = 0.0;
        bool fern_gesehen = false;
        for (int k : {j - 3, j + 3}) {
            if (k < 0 || k >= n || (std::min(k, n - 1 - k) < 2 && stuetztSichAuf(k, j, n))) continue;
            fern = std::max(fern, uneben(k));
            fern_gesehen = true;
        }
        // A short column has no row three away whose cubic does without
        // this one: the whole bend is allowed instead.
        if (!fern_gesehen) toleranz[i] += (toleranz[i] - rauschen[i]) / BIEGUNG;
        const int richtung = j < n / 2 ? 1 : -1;  // toward the inside
        if (rand < 3) {
            // Three rows inside and one more, neither of which uses row j.
            const int k = j + 3 * richtung, l = j + 4 * richtung;
            if (!stuetztSichAuf(k, j, n) && !stuetztSichAuf(l, j, n)) {
                const double rk = uneben(k), rl = uneben(l);
                const double g = rl > 0.0 ? std::clamp(rk / rl, 1.0, 3.0) : 1.0;
                fern = std::max(fern, rk * g * g * g);
            }
        }
        if (rand < 2) {
            // The two rows nearest the end but row j, from the rows inside them.
            const int m = j + (rand == 0 ? 1 : 2) * richtung;
            const double e1 = einseitig(x, y, m, richtung), e2 = einseitig(x, y, m + richtung, richtung);
            const double wachstum = e2 > 0.0 ? std::clamp(e1 / e2, 1.0, 4.0) : 1.0;
            // The cubic through rows on both sides departs a quarter as much.
            fern = std::max(fern, e1 * wachstum * (rand == 0 ? 1.0 : 0.25));
        }
        toleranz[i] = std::max(toleranz[i] + NACHBARN * fern, boden);
        if (rand == 0) {
            // The first and last rows are extrapolated, which a curve that
            // bends ever faster toward its end outruns: they may depart by
            // most of the step the neighbours' growth suggests.
            const int k1 = j + richtung, k2 = j + 2 * richtung, k3 = j + 3 * richtung;
            const double s1 = std::fabs(y[k1]->wert - y[k2]->wert), s2 = std::fabs(y[k2]->wert - y[k3]->wert);
            const double wachstum = s2 > 0.0 ? std::clamp(s1 / s2, 1.0, 3.0) : 1.0;
            toleranz[i] = std::max(toleranz[i], RANDSCHRITT * std::fabs(p[i] - y[k1]->wert) * wachstum);
        }
        verhaeltnis[i] = abstand / toleranz[i];
    }
    return b;
}

}  // namespace

std::vector<Ausreisser> ausreisser(const std::vector<double>& x, double x_rundung, const Spalte& y, double boden) {
    const int n = static_cast<int>(y.size());
    std::vector<Ausreisser> gefunden;
    if (n < MINDESTZEILEN || !gueltig(x, n)) return gefunden;
    const Bewertung b = bewerte(x, x_rundung, y, boden);
    const double* verhaeltnis = b.verhaeltnis;
    // One wrong value makes its neighbours' predictions depart too, less: it
    // is found where the departure is largest.
    for (int j = 0; j < n; ++j) {
        const double v = verhaeltnis[static_cast<std::size_t>(j)];
        if (!(v > 1.0)) continue;
        bool groesster = true;
        for (int k = std::max(0, j - 2); k <= std::min(n - 1, j + 2) && groesster; ++k)
            groesster = k == j || verhaeltnis[static_cast<std::size_t>(k)] < v ||
                        (verhaeltnis[static_cast<std::size_t>(k)] == v && k > j);
        if (!groesster) continue;
        Ausreisser a;
        a.zeile = j;
        a.vorhersage = b.p[static_cast<std::size_t>(j)];
        a.rauschen = b.rauschen[static_cast<std::size_t>(j)];
        a.toleranz = b.toleranz[static_cast<std::size_t>(j)];
        a.verhaeltnis = v;
        a.tippfehler = tippfehler(*y[j], a.vorhersage, a.toleranz);
        gefunden.push_back(std::move(a));
    }
    return gefunden;
}

namespace {

// A candidate as a person writes it: "05" as 5, ".5" as 0.5, "5." as 5.
std::string schreibweise(const std::string& kandidat) {
    const std::size_t anfang = !kandidat.empty() && kandidat[0] == '-' ? 1 : 0;
    std::string ganz = kandidat.substr(
        anfang, kandidat.find('.') == std::string::npos ? std::string::npos : kandidat.find('.') - anfang);
    const std::string bruch = ganz.size() + anfang < kandidat.size() ? kandidat.substr(anfang + ganz.size() + 1) : "";
    ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size()));
    if (ganz.empty()) ganz = "0";
    return kandidat.substr(0, anfang) + ganz + (bruch.empty() ? "" : "." + bruch);
}

}  // namespace

std::optional<Vermutung> tippfehler(const Formwert& w, double ziel, double toleranz) {
    const std::string t(w.text);
    std::optional<Vermutung> bester;
    double abstand = toleranz;
    auto versuche = [&](const std::string& kandidat) {
        if (kandidat == t) return;
        const std::optional<Formwert> v = formwertVon(kandidat);
        if (!v) return;
        const double d = std::fabs(v->wert - ziel);
        if (d <= abstand) {
            abstand = d;
            bester = Vermutung{v->wert, schreibweise(kandidat)};
        }
    };
    const std::size_t anfang = !t.empty() && t[0] == '-' ? 1 : 0;
    // A sign lost or added.
    versuche(anfang == 1 ? t.substr(1) : "-" + t);
    for (std::size_t i = anfang; i < t.size(); ++i) {
        // Two characters transposed, a character doubled (so dropped here),
        // a digit changed.
        if (i + 1 < t.size() && t[i] != t[i + 1]) {
            std::string s = t;
            std::swap(s[i], s[i + 1]);
            versuche(s);
        }
        // The two digits either side of the point transposed (79.2 as 72.9).
        if (i + 2 < t.size() && t[i + 1] == '.' && istZiffer(t[i]) && istZiffer(t[i + 2]) && t[i] != t[i + 2]) {
            std::string s = t;
            std::swap(s[i], s[i + 2]);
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

const Formwert& feinster(const Spalte& y, int zeile) {
    const Formwert* f = y[zeile];
    for (int k : {zeile - 1, zeile + 1})
        if (k >= 0 && k < static_cast<int>(y.size()) && y[k]->rundung < f->rundung) f = y[k];
    return *f;
}

std::string formzahl(double x, const Formwert& wie) {
    const std::size_t punkt = wie.text.find('.');
    const int stellen = punkt == std::string::npos ? 0 : static_cast<int>(wie.text.size() - punkt - 1);
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, x);
    return puffer;
}

std::optional<Ordnungsbruch> ordnungsbruch(const Spalte& y, int von, int bis, bool steigend) {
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
                const Spalte teil = y.teil(von, bis);
                if (vorhersage({}, 0.0, teil, a - von).verhaeltnis > vorhersage({}, 0.0, teil, b - von).verhaeltnis)
                    o.zeile = a;
            }
            o.vertauscht = pa && pb && vor(b, a);
            if (o.vertauscht && a - 1 >= von && b + 1 < bis) {
                // Either value fits the other's place by order alone: the
                // line through the rows either side tells a swap (each value
                // where the other should be) from one value typed wrong (the
                // other where it should be).
                const double l = y[a - 1]->wert, r = y[b + 1]->wert;
                const double ea = l + (r - l) / 3, eb = l + 2 * (r - l) / 3;
                const double fa = std::fabs(y[a]->wert - ea), fb = std::fabs(y[b]->wert - eb);
                if (std::fabs(y[b]->wert - ea) + std::fabs(y[a]->wert - eb) >= std::min(fa, fb)) {
                    o.vertauscht = false;
                    o.zeile = fa > fb ? a : b;
                }
            }
        }
        o.andere = o.zeile == a ? b : a;
        return o;
    }
    return std::nullopt;
}

std::string schlupf(const std::optional<Vermutung>& t) { return t ? " (" + t->text + "? one typing slip away)" : ""; }

std::string berichtige(const std::optional<Vermutung>& t) {
    return "Correct the value from the source" + schlupf(t) + ".";
}

bool biegtMit(const Formtafel& t, int spalte_, int zeile) {
    if (t.zeilen < MINDESTZEILEN) return false;
    for (int c = 1; c < static_cast<int>(t.spalten.size()); ++c) {
        if (c == spalte_ || t.spalten[static_cast<std::size_t>(c)].name.empty()) continue;
        const Bewertung b = bewerte({}, 0.0, spalte(t, c), belang(t.spalten[static_cast<std::size_t>(c)].name));
        if (b.verhaeltnis[static_cast<std::size_t>(zeile)] > 0.5) return true;
    }
    return false;
}

Spalte spalte(const Formtafel& t, int c) {
    return {t.werte.data() + static_cast<std::size_t>(c), t.spalten.size(), t.zeilen};
}

// What the curve suggests for a row that a law names, with the typing slip
// that would explain its value; between its neighbours when the column is
// too short for a curve.
Ausreisser vorschlag(const Spalte& y, int zeile) {
    const int n = static_cast<int>(y.size());
    Ausreisser a;
    a.zeile = zeile;
    if (n >= 5) {
        a = vorhersage({}, 0.0, y, zeile);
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
std::string zwischen(const Spalte& y, int zeile, int ohne) {
    const int n = static_cast<int>(y.size());
    int l = zeile - 1 == ohne ? zeile - 2 : zeile - 1;
    int r = zeile + 1 == ohne ? zeile + 2 : zeile + 1;
    if (l >= 0 && r < n) return "between " + std::string(y[l]->text) + " and " + std::string(y[r]->text);
    if (l >= 0) return "after " + std::string(y[l]->text);
    return "before " + std::string(y[r]->text);
}

std::optional<Formbefund> ordnungsbefund(Regel regel, const std::string& name, int c, const Spalte& y, int von, int bis,
                                         bool steigend, const std::string& wie) {
    const std::optional<Ordnungsbruch> o = ordnungsbruch(y, von, bis, steigend);
    if (!o) return std::nullopt;
    const Formwert& w = *y[o->zeile];
    const std::string bruch = std::string(" breaks the ") + (steigend ? "rise" : "fall") + ": " + name + " must " + wie;
    if (o->vertauscht)
        return Formbefund{regel, o->zeile, c,
                          name + " " + std::string(w.text) + bruch + "; it and the " + std::string(y[o->andere]->text) +
                              " of the row " + (o->andere < o->zeile ? "before" : "after") +
                              " fit each other's place: the two values look swapped.",
                          "Put each value in its own row."};
    const std::string meldung =
        name + " " + std::string(w.text) + bruch + ", and the rows " + zwischen(y, o->zeile, -1) + " ";
    const Ausreisser a = vorschlag(y, o->zeile);
    return Formbefund{regel, o->zeile, c,
                      meldung + "suggest about " + formzahl(a.vorhersage, feinster(y, o->zeile)) + " here.",
                      berichtige(a.tippfehler)};
}

}  // namespace wurfbuch_intern
