/*
 * Integrates shell flights numerically and returns firing tables as the text of one book. For each
 * range, loese varies the elevation until a flight from fliege lands there, and tafelwerkBuch
 * prints the flights under standard conditions as the first table. Solving the same ranges under
 * altered pressure, temperature or muzzle velocity and subtracting the standard flights gives the
 * deviation tables; crosswind and powder temperature come from closed formulas. Flight angles stay
 * in radians until mil converts them for printing.
 */
#include "flugbahn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "buchtext.h"

namespace buecher {

namespace {

const double PI = 3.14159265358979323846;
const double STRICH = 2.0 * PI / 6400.0;
const double G = 9.80665;
const double R_LUFT = 287.05;
const double KAPPA_R = 1.4 * R_LUFT;

// The drag coefficient of a spin-stabilised shell over Mach number.
double cd(double mach) {
    static const double tabelle[][2] = {{0.00, 0.145}, {0.70, 0.145}, {0.85, 0.160}, {0.95, 0.250},
                                        {1.00, 0.330}, {1.05, 0.385}, {1.20, 0.400}, {1.50, 0.370},
                                        {2.00, 0.320}, {2.50, 0.290}, {3.00, 0.270}, {5.00, 0.250}};
    // Interpolates linearly between neighbouring rows: Mach 0.90 gives 0.160 + 0.090 * 0.05 / 0.10
    // = 0.205. Starting at 1 guarantees a row i - 1, and speeds beyond the last row keep its
    // coefficient.
    for (std::size_t i = 1; i < std::size(tabelle); ++i) {
        if (mach <= tabelle[i][0])
            return tabelle[i - 1][1] + (tabelle[i][1] - tabelle[i - 1][1]) * (mach - tabelle[i - 1][0]) /
                                           (tabelle[i][0] - tabelle[i - 1][0]);
    }
    return tabelle[std::size(tabelle) - 1][1];
}

// Pressure in hPa, air temperature in degrees Celsius and a muzzle velocity change in m/s; the
// defaults are the standard conditions.
struct Bedingungen {
    double druck = 1013.25, temp = 15.0, dv0 = 0.0;
};

struct Bahn {
    double x = 0, t = 0, fallw = 0, v_end = 0, theta = 0;
};

// One trajectory of elevation theta, down to the horizontal.
Bahn fliege(const Geschuetz& g, const Bedingungen& b, double theta) {
    const double dt = 0.05;
    const double d = g.kaliber / 1000.0;
    const double k = g.formfaktor * PI * d * d / 4.0 / (2.0 * g.masse);
    const double t0 = b.temp + 273.15, p0 = b.druck * 100.0;
    auto beschl = [&](double y, double vx, double vy, double& ax, double& ay) {
        // The floor of 150 K, reached near 21 km in standard air, keeps the base of the power and
        // the root below positive however high the shell climbs.
        const double t = std::max(t0 - 0.0065 * y, 150.0);
        const double rho = p0 * std::pow(t / t0, 5.2559) / (R_LUFT * t);
        const double v = std::sqrt(vx * vx + vy * vy);
        // One factor v is enough here: multiplying by the velocity components below supplies the
        // second, so drag grows with v squared and points against the motion.
        const double f = k * rho * v * cd(v / std::sqrt(KAPPA_R * t));
        ax = -f * vx;
        ay = -f * vy - G;
    };
    const double v0 = g.v0 + b.dv0;
    double x = 0, y = 0, t = 0, vx = v0 * std::cos(theta), vy = v0 * std::sin(theta);
    for (;;) {
        double a1x, a1y, a2x, a2y, a3x, a3y, a4x, a4y;
        beschl(y, vx, vy, a1x, a1y);
        beschl(y + 0.5 * dt * vy, vx + 0.5 * dt * a1x, vy + 0.5 * dt * a1y, a2x, a2y);
        beschl(y + 0.5 * dt * (vy + 0.5 * dt * a1y), vx + 0.5 * dt * a2x, vy + 0.5 * dt * a2y, a3x, a3y);
        beschl(y + dt * (vy + 0.5 * dt * a2y), vx + dt * a3x, vy + dt * a3y, a4x, a4y);
        // The stage velocities are already folded in: weighted 1, 2, 2, 1 they sum to 6 * vx + dt
        // * (a1x + a2x + a3x), which is why a4x is absent here.
        const double nx = x + dt * (vx + dt * (a1x + a2x + a3x) / 6.0);
        const double ny = y + dt * (vy + dt * (a1y + a2y + a3y) / 6.0);
        const double nvx = vx + dt * (a1x + 2 * a2x + 2 * a3x + a4x) / 6.0;
        const double nvy = vy + dt * (a1y + 2 * a2y + 2 * a3y + a4y) / 6.0;
        // Requiring y > 0 keeps the launch point itself from counting as the impact. The last step
        // is then cut linearly at the ground: y = 3 and ny = -1 give s = 0.75.
        if (ny <= 0.0 && y > 0.0) {
            const double s = y / (y - ny);
            const double ex = vx + s * (nvx - vx), ey = vy + s * (nvy - vy);
            return {x + s * (nx - x), t + s * dt, std::atan2(-ey, ex), std::hypot(ex, ey), theta};
        }
        x = nx, y = ny, vx = nvx, vy = nvy, t += dt;
        if (t > 600.0) throw std::runtime_error("trajectory does not come down");
    }
}

// The low-angle trajectories that reach the ranges.
std::vector<Bahn> loese(const Geschuetz& g, const Bedingungen& b, const std::vector<double>& weiten) {
    std::vector<std::pair<double, double>> stuetz;
    for (double th = 5 * STRICH; th <= 1000 * STRICH + 1e-9; th += 20 * STRICH)
        stuetz.emplace_back(th, fliege(g, b, th).x);
    std::vector<Bahn> aus;
    for (double weite : weiten) {
        // Taking the first grid point that reaches the range selects the low-angle solution; a
        // steeper elevation may reach the same range again.
        std::size_t i = 1;
        while (i < stuetz.size() && stuetz[i].second < weite) ++i;
        if (i == stuetz.size()) throw std::runtime_error("range out of reach");
        double ta = stuetz[i - 1].first, fa = stuetz[i - 1].second - weite;
        double tb = stuetz[i].first, fb = stuetz[i].second - weite;
        Bahn r;
        int seite = 0;
        for (int n = 0; n < 60; ++n) {
            // False position: errors of -50 m at 100 mils and +150 m at 120 mils give 120 - 150 *
            // 20 / 200 = 105 mils.
            const double tc = tb - fb * (tb - ta) / (fb - fa);
            r = fliege(g, b, tc);
            const double fc = r.x - weite;
            if (std::fabs(fc) < 0.002) break;
            if (fc * fb < 0.0) {
                ta = tb, fa = fb, seite = 0;
            } else {
                // When the same end stays put twice running, halving its error pulls the next
                // guess towards it; otherwise that end could stick and convergence would crawl.
                if (seite == 1) fa *= 0.5;
                seite = 1;
            }
            tb = tc, fb = fc;
        }
        aus.push_back(r);
    }
    return aus;
}

std::string zahl(double x, int stellen) {
    // Values that would round to zero become plain zero, so -0.04 with one decimal prints as 0.0
    // and not -0.0.
    if (std::fabs(x) < 0.5 * std::pow(10.0, -stellen)) x = 0.0;
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, x);
    return puffer;
}

double mil(double rad) { return rad / STRICH; }

}  // namespace

std::string tafelwerkBuch(const Tafelwerk& w) {
    const Geschuetz& g = w.geschuetz;
    std::vector<double> weiten;
    // delta must be positive for this loop to end. The defaults give 13 ranges, and index i means
    // the same range in every vector solved from them.
    for (int x = w.min; x <= w.max; x += w.delta) weiten.push_back(x);
    const std::vector<Bahn> normal = loese(g, Bedingungen(), weiten);
    const int s = w.stellen;

    Kopf k;
    k.kaliber = zahl(g.kaliber, 0);
    k.masse = zahl(g.masse, 1);
    k.v0 = zahl(g.v0, 0);
    // Has to agree with the default druck in Bedingungen, under which the standard table is
    // computed.
    k.luftdruck = "1013.25";
    k.min = std::to_string(w.min);
    k.max = std::to_string(w.max);
    k.delta = std::to_string(w.delta);
    Buchtext b;
    schreibeKopf(b, k);

    Tafel st;
    st.belegung = {"ENTF = (1)",           "AUFSATZ = (2) [STRICH]", "VORHALT = (3) [STRICH]",
                   "FLUGZEIT = (4) [SEC]", "FALLW = (5) [STRICH]",   "V_END = (6)"};
    st.zeilenlaenge = 6;
    for (std::size_t i = 0; i < weiten.size(); ++i) {
        const Bahn& r = normal[i];
        // The values follow the column numbers in belegung. The drift formula already yields mils,
        // so it bypasses mil: 20 s of flight gives about 2.5 mils with the default gun.
        st.zeilen.push_back(zahl(weiten[i], 0) + " " + zahl(mil(r.theta), s) + " " +
                            zahl(g.drift_k * std::pow(r.t, g.drift_n), s) + " " + zahl(r.t, s) + " " +
                            zahl(mil(r.fallw), s) + " " + zahl(r.v_end, 0));
    }
    schreibeTafel(b, st);
    if (!w.abweichungen) return b.str();

    // The deviations at two levels either side of the standard one.
    struct Bedingung {
        const char* parameter;
        const char* norm;
        double stufen[2];
        Bedingungen bei[2];
    };
    // The levels in stufen only label the columns, while bei drives the computation, so both must
    // be changed together.
    const Bedingung bedingungen[] = {
        {"LUFTDRUCK", "1013.25", {963.25, 1063.25}, {{963.25, 15, 0}, {1063.25, 15, 0}}},
        {"LUFTTEMP", "15", {-15, 45}, {{1013.25, -15, 0}, {1013.25, 45, 0}}},
        {"DELTA_V0", "0", {-20, 20}, {{1013.25, 15, -20}, {1013.25, 15, 20}}},
    };
    const int d = s + 1;
    for (const Bedingung& c : bedingungen) {
        // A range within reach under standard conditions can be out of reach in denser air or at
        // lower muzzle velocity; loese then throws and no book is returned.
        const std::vector<Bahn> unten = loese(g, c.bei[0], weiten), oben = loese(g, c.bei[1], weiten);
        Tafel t;
        t.parameter = c.parameter;
        t.belegung = {std::string(c.parameter) + " (" + c.norm + ") = (0)", "ENTF = (1)"};
        // Number 0 is the table's parameter and takes no place in a row. The range is 1 and the
        // six deviations are 2 to 7, so the row length is spalte - 1.
        int spalte = 2;
        for (const char* groesse : {"AUFSATZ", "VORHALT", "FLUGZEIT"})
            for (double stufe : c.stufen)
                t.belegung.push_back(std::string(groesse) + " (" + zahl(stufe, 2) + ") = (" +
                                     std::to_string(spalte++) + ")");
        t.zeilenlaenge = spalte - 1;
        for (std::size_t i = 0; i < weiten.size(); ++i) {
            std::string z = zahl(weiten[i], 0);
            const Bahn* bei[2] = {&unten[i], &oben[i]};
            // These three loops must keep the order of the column names above: quantity first,
            // then lower level before upper.
            for (const Bahn* r : bei) z += " " + zahl(mil(r->theta) - mil(normal[i].theta), d);
            for (const Bahn* r : bei)
                z += " " + zahl(g.drift_k * (std::pow(r->t, g.drift_n) - std::pow(normal[i].t, g.drift_n)), d);
            for (const Bahn* r : bei) z += " " + zahl(r->t - normal[i].t, d);
            t.zeilen.push_back(z);
        }
        schreibeTafel(b, t);
    }
    // The crosswind's lead by the lag rule, at 5 and 10 m/s from the left.
    Tafel quer;
    quer.parameter = "QUERWIND";
    quer.belegung = {"QUERWIND (0) = (0)", "ENTF = (1)", "VORHALT (5) = (2)", "VORHALT (10) = (3)"};
    quer.zeilenlaenge = 3;
    for (std::size_t i = 0; i < weiten.size(); ++i) {
        const Bahn& r = normal[i];
        // The lag is the flight time beyond what the range would take at constant horizontal
        // launch speed. With 10 s, 5000 m and 650 m/s it is about 2.3 s, so a 5 m/s wind shifts
        // the shell about 11.5 m, or 2.35 mils.
        const double nachlauf = r.t - weiten[i] / (g.v0 * std::cos(r.theta));
        quer.zeilen.push_back(zahl(weiten[i], 0) + " " + zahl(mil(std::atan2(5 * nachlauf, weiten[i])), d) + " " +
                              zahl(mil(std::atan2(10 * nachlauf, weiten[i])), d));
    }
    schreibeTafel(b, quer);
    // The powder's temperature: a warm charge is faster, a little more than
    // in proportion.
    std::vector<std::string> pulver;
    for (int temp : {-40, -20, 0, 21, 40, 60}) {
        const double dt = temp - 21.0;
        // dt * |dt| keeps the sign of dt, so cold powder loses speed in the quadratic term too. At
        // 60 degrees and 684 m/s the result is 32.7 m/s; at 21 it is zero.
        pulver.push_back(std::to_string(temp) + " " + zahl(g.v0 * (0.00105 * dt + 0.0000045 * dt * std::fabs(dt)), 1));
    }
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", pulver);
    return b.str();
}

}  // namespace buecher
