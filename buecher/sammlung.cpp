/*
 * Composes complete book texts from simple formulas and can store them in a temporary directory.
 * The small books take their rows from shared row builders, while the two benchmark books compute
 * theirs in place with fixed column widths; both kinds pass through schreibeKopf and
 * schreibeTafel, which keep the distances between the parts. The range limits in a header are set
 * apart from the rows, so a change to one has to be matched in the other. Verzeichnis owns the
 * directory that the written files go into and removes it at the end of its life.
 */
#include "sammlung.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "buchtext.h"

namespace buecher {

namespace {

// A number as a data line writes it: digits, point and sign only.
std::string zahl(double x) {
    char puffer[64];
    // Three decimals are always printed, so there is always a point to stop the stripping of
    // zeros: 100 goes "100.000", "100.", "100" and keeps its own zeros, and 2.5 becomes "2.5".
    std::snprintf(puffer, sizeof puffer, "%.3f", x);
    std::string s = puffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A small negative value rounds to "-0.000" and would otherwise leave a signed zero.
    if (s == "-0") s = "0";
    return s;
}

std::string zeile(std::initializer_list<double> werte) {
    std::string s;
    // An empty s marks the first number, which gets no blank before it; zahl() returns at least
    // one digit, so this holds for the first number only.
    for (double w : werte) s += (s.empty() ? "" : " ") + zahl(w);
    return s;
}

// Rows for the ranges min, min + delta, ... max of one function of the range.
std::vector<std::string> zeilen(int min, int max, int delta, const std::function<std::string(double)>& f) {
    std::vector<std::string> z;
    // Both ends are included: 1000 to 20000 by 1000 gives 20 rows. delta must be positive, and a
    // max that is off the step is not reached.
    for (int e = min; e <= max; e += delta) z.push_back(f(e));
    return z;
}

// faktor scales AUFSATZ and FLUGZEIT but not VORHALT, which lets books tell their sections apart.
// With faktor 1 the row for 1000 is "1000 31 0.5 3.326".
Tafel standard(int min, int max, int delta, double faktor) {
    Tafel t;
    t.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "VORHALT = (3) [STRICH]", "FLUGZEIT = (4) [SEC]"};
    t.zeilen = zeilen(min, max, delta, [faktor](double e) {
        return zeile({e, faktor * (10 + e * 0.02 + e * e * 1e-6), e / 2000, faktor * (e / 310 + e * e * 1e-7)});
    });
    return t;
}

// A non-standard table with AUFSATZ at two levels and VORHALT and FLUGZEIT at
// the first; deviations grow with the range.
Tafel abweichungen(const std::string& parameter, double norm, double unten, double oben, int min, int max, int delta,
                   double faktor) {
    Tafel t;
    t.parameter = parameter;
    t.belegung = {"NORM (" + zahl(norm) + ") = (0)",     "ENTF = (1)",
                  "AUFSATZ (" + zahl(unten) + ") = (2)", "AUFSATZ (" + zahl(oben) + ") = (3)",
                  "VORHALT (" + zahl(unten) + ") = (4)", "FLUGZEIT (" + zahl(unten) + ") = (5)"};
    // Five numbers per row, for columns 1 to 5; the NORM entry (0) is not in the rows. The levels
    // appear only in the entries above and do not change the values: with faktor 1 the row for
    // 1000 is "1000 0.4 -0.4 0.02 0.05".
    t.zeilenlaenge = 5;
    t.zeilen = zeilen(min, max, delta, [faktor](double e) {
        return zeile({e, faktor * e * 0.0004, -faktor * e * 0.0004, faktor * e * 0.00002, faktor * e * 0.00005});
    });
    return t;
}

// Radians in one mil, with 6400 mils to the full circle.
const double STRICH = 2.0 * 3.14159265358979323846 / 6400.0;
// Start and step of the gun book's ranges in metres. The header limits and the rows both use them,
// which keeps the two in agreement.
const float ERSTE_ENTF = 500.0f;
const float SCHRITT = 50.0f;

// The arguments must fit the printf pattern, and a result longer than 255 characters is cut
// without notice, so rows of unbounded length are joined from several calls.
template <typename... Werte>
std::string format(const char* muster, Werte... werte) {
    char puffer[256];
    std::snprintf(puffer, sizeof puffer, muster, werte...);
    return puffer;
}

// A non-standard table: its parameter with the standard level, the levels
// tabulated and the quantities whose deviations it gives. The deviation of
// quantity q at level L and range x km is wirkung * gewicht[q] * (L - norm)
// * (x + 0.03 x^2).
struct NichtStd {
    const char* parameter;
    float norm;
    std::vector<float> stufen;
    std::vector<int> groessen;  // 0 AUFSATZ, 1 VORHALT, 2 FLUGZEIT
    // Sets sign and size of the effect. LUFTTEMP at level 30 and 2 km gives AUFSATZ 0.03 * 1 * 15
    // * 2.12 = 0.954.
    float wirkung;
};

// Names and weights share the index used in NichtStd::groessen, so the two arrays must keep the
// same order.
const char* const GROESSE[3] = {"AUFSATZ", "VORHALT", "FLUGZEIT"};
const float GEWICHT[3] = {1.0f, 0.05f, 0.08f};

// The order matters: rohrBuch() takes tables from the front, so a count of 3 yields LUFTDRUCK
// alone. No table lists its standard level, where the deviation would be zero.
std::vector<NichtStd> nichtStdTafeln() {
    const std::vector<float> druck = {963.25f, 988.25f, 1038.25f, 1063.25f};
    const std::vector<float> temp = {-15.0f, 0.0f, 30.0f, 45.0f};
    const std::vector<float> dv = {-20.0f, -10.0f, 10.0f, 20.0f};
    const std::vector<float> wind = {-10.0f, -5.0f, 5.0f, 10.0f};
    return {
        {"LUFTDRUCK", 1013.25f, druck, {0}, -0.01f},
        {"LUFTDRUCK", 1013.25f, druck, {1}, -0.01f},
        {"LUFTDRUCK", 1013.25f, druck, {2}, -0.01f},
        {"LUFTTEMP", 15.0f, temp, {0}, 0.03f},
        {"LUFTTEMP", 15.0f, temp, {1}, 0.03f},
        {"LUFTTEMP", 15.0f, temp, {2}, 0.03f},
        {"DELTA_V0", 0.0f, dv, {0}, -0.12f},
        {"DELTA_V0", 0.0f, dv, {1}, -0.12f},
        {"DELTA_V0", 0.0f, dv, {2}, -0.12f},
        {"QUERWIND", 0.0f, wind, {1}, 8.0f},
        {"LAENGSWIND", 0.0f, {-10.0f, 10.0f}, {0, 2}, 0.05f},
        {"MASSE", 43.5f, {42.5f, 44.5f}, {0, 1, 2}, 0.8f},
    };
}

}  // namespace

std::string einfach() {
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    return b.str();
}

std::string voll() {
    Kopf k;
    // These limits repeat the arguments of the table builders below; the Kopf defaults would end
    // at 3000.
    k.min = "1000";
    k.max = "20000";
    k.delta = "1000";
    Buchtext b;
    schreibeKopf(b, k);
    schreibeTafel(b, standard(1000, 20000, 1000, 1.0));
    // The different factors keep the tables distinguishable: at 1000 the first AUFSATZ deviation
    // is 0.4 for LUFTDRUCK, 0.2 for LUFTTEMP and 0.8 for DELTA_V0.
    schreibeTafel(b, abweichungen("LUFTDRUCK", 1013, 983, 1043, 1000, 20000, 1000, 1.0));
    schreibeTafel(b, abweichungen("LUFTTEMP", 15, -15, 45, 1000, 20000, 1000, 0.5));
    schreibeTafel(b, abweichungen("DELTA_V0", 0, -10, 10, 1000, 20000, 1000, 2.0));
    Tafel quer;
    quer.parameter = "QUERWIND";
    quer.belegung = {"NORM (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)", "VORHALT (-10) = (3)"};
    quer.zeilenlaenge = 3;
    quer.zeilen = zeilen(1000, 20000, 1000, [](double e) { return zeile({e, e * 0.001, -e * 0.001}); });
    schreibeTafel(b, quer);
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
    return b.str();
}

std::string elevation() {
    Buchtext b;
    schreibeKopf(b);
    const double winkel[] = {-5, 0, 5, 10};
    for (double w : winkel) {
        // Gives 0.75, 1, 1.25 and 1.5 for the four angles, so a value taken from the wrong section
        // shows.
        double faktor = 1.0 + w / 20;
        Tafel s = standard(1000, 3000, 1000, faktor);
        s.winkel = zahl(w);
        schreibeTafel(b, s);
        Tafel l = abweichungen("LUFTDRUCK", 1013, 983, 1043, 1000, 3000, 1000, faktor);
        l.winkel = zahl(w);
        schreibeTafel(b, l);
    }
    // Written after the loop, so its distance is measured from the last section's start.
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
    return b.str();
}

std::string parabel() {
    Kopf k;
    k.min = "1000";
    k.max = "6000";
    k.delta = "500";
    k.vor_tafel = "SCHEITEL = 6000\nBALLISTIK = \"PARABEL\"\n";
    Buchtext b;
    schreibeKopf(b, k);
    Tafel t;
    t.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3) [SEC]", "DRIFT = (4) [STRICH]"};
    // Range 6000 sin(2 theta): it grows up to 800 mils (pi/4) and falls behind.
    for (int a = 100; a <= 1500; a += 100) {
        double theta = a * 2 * 3.14159265358979323846 / 6400;
        // 100 and 1500 mils both give 1171, and 800 mils gives the apex 6000, so a range can occur
        // on the rising and on the falling branch. The row at 800 mils reads "6000 800 35.4 8".
        double e = std::round(6000 * std::sin(2 * theta));
        t.zeilen.push_back(zeile({e, static_cast<double>(a), std::round(500 * std::sin(theta)) / 10, a / 100.0}));
    }
    schreibeTafel(b, t);
    return b.str();
}

std::string zuvieleZeilen() {
    Buchtext b;
    schreibeKopf(b);
    Tafel s = standardTafel();
    s.winkel = "0";
    schreibeTafel(b, s);
    s.winkel = "5";
    s.zeilen.clear();
    // Ranges run from 1000 to 1600 in steps of 1, so the rows stay distinct and ascending and only
    // their number is unusual.
    for (int i = 0; i < 601; ++i) s.zeilen.push_back(zeile({1000.0 + i, 100.0 + i, 2, 3}));
    schreibeTafel(b, s);
    return b.str();
}

std::string ohneMuniParameter() {
    std::string text = einfach();
    std::size_t p = text.find("MUNI_PARAMETER");
    // The replacement is also 14 characters long, so the positions of all later parts stay as
    // composed. The keyword is found because schreibeKopf() writes it into each header.
    text.replace(p, 14, "MUNI_PARAMETRE");
    return text;
}

// Expects bare line feeds; an existing carriage return would be doubled. Each line grows by one
// character, so later parts move back.
std::string mitCrLf(const std::string& text) {
    std::string s;
    for (char c : text) {
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

float rohrMin(const Umfang&) { return ERSTE_ENTF; }
// The first row counts as row 0: 600 rows end at 500 + 599 * 50 = 30450.
float rohrMax(const Umfang& u) { return ERSTE_ENTF + static_cast<float>(u.zeilen - 1) * SCHRITT; }

std::string rohrBuch(const Umfang& u) {
    Buchtext b;
    b.text("# Gun book composed for benchmarks.\n");
    Kopf k;
    k.munition = "\"Sprenggranate 155 mm, Ladung 8\"";
    k.version = "\"Bench 1\"";
    k.luftdruck = "1013.25";
    k.min = format("%.0f", rohrMin(u));
    k.max = format("%.0f", rohrMax(u));
    k.delta = format("%.0f", SCHRITT);
    schreibeKopf(b, k);

    const std::vector<NichtStd> tafeln = nichtStdTafeln();
    for (int s = 0; s < u.abschnitte; ++s) {
        // Integer division puts section abschnitte / 2 at angle 0: 25 sections run from -600 to
        // 600, and 4 run from -100 to 50. A single section has angle 0 and gets no angle line.
        int winkel = (s - u.abschnitte / 2) * 50;
        std::string winkel_text = u.abschnitte > 1 ? std::to_string(winkel) : "";

        Tafel standard;
        standard.winkel = winkel_text;
        standard.belegung = {"ENTF = (1)",           "AUFSATZ = (2) [STRICH]", "VORHALT = (3) [STRICH]",
                             "FLUGZEIT = (4) [SEC]", "FALLW = (5) [STRICH]",   "V_END = (6)"};
        standard.zeilenlaenge = 6;
        for (int i = 0; i < u.zeilen; ++i) {
            double e = ERSTE_ENTF + i * SCHRITT;
            double x = e / 1000.0;
            // x is the range in kilometres. The last term shifts the elevation with the target
            // angle, more so at long range: at 10 km and angle 100 the sum is 100 + 40 + 6.67 =
            // 146.67.
            double aufsatz = 10.0 * x + 0.4 * x * x + 0.05 * winkel * (1.0 + x / 30.0);
            double vorhalt = 0.2 * x + 0.01 * x * x;
            double flugzeit = 1.4 * x + 0.05 * x * x + 0.002 * winkel * x / 10.0;
            double fallw = 15.0 * x + 0.8 * x * x;
            double v_end = 820.0 - 12.0 * x;
            standard.zeilen.push_back(
                format("%6.0f %9.2f %7.3f %7.2f %8.2f %4.0f", e, aufsatz, vorhalt, flugzeit, fallw, v_end));
        }
        schreibeTafel(b, standard);

        for (int t = 0; t < u.nicht_std && t < static_cast<int>(tafeln.size()); ++t) {
            const NichtStd& n = tafeln[static_cast<std::size_t>(t)];
            Tafel tafel;
            tafel.parameter = n.parameter;
            tafel.winkel = winkel_text;
            tafel.belegung = {format("%s (%g) = (0)", n.parameter, n.norm), "ENTF = (1)"};
            int spalte = 2;
            // Quantities outside, levels inside: the rows below must use the same nesting, because
            // only the order ties a number to its column.
            for (int q : n.groessen) {
                for (float stufe : n.stufen)
                    tafel.belegung.push_back(format("%s (%g) = (%d)", GROESSE[q], stufe, spalte++));
            }
            // spalte has run one past the last column. MASSE, with three quantities at two levels,
            // fills columns 2 to 7 and gets a row length of 7.
            tafel.zeilenlaenge = spalte - 1;
            for (int i = 0; i < u.zeilen; ++i) {
                double e = ERSTE_ENTF + i * SCHRITT;
                double x = e / 1000.0;
                std::string zeile = format("%6.0f", e);
                for (int q : n.groessen) {
                    for (float stufe : n.stufen)
                        zeile += format(" %8.3f", n.wirkung * GEWICHT[q] * (stufe - n.norm) * (x + 0.03 * x * x));
                }
                tafel.zeilen.push_back(zeile);
            }
            schreibeTafel(b, tafel);
        }

        std::vector<std::string> korrektur;
        // Inserting 21 right after 20 keeps the temperatures ascending, giving 12 rows. At 60 the
        // difference is 39 and the correction 35.1 + 6.084, written as 41.2.
        for (int temp = -40; temp <= 60; temp += 10) {
            double d = temp - 21.0;
            korrektur.push_back(format("%d %.1f", temp, 0.9 * d + 0.004 * d * d));
            // The standard powder temperature, where the correction is 0.
            if (temp == 20) korrektur.push_back("21 0.0");
        }
        schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", korrektur);
    }
    return b.str();
}

std::string parabelBuch(int zeilen) {
    Buchtext b;
    b.text("# Mortar book with parabolic ballistics, composed for benchmarks.\n");
    Kopf k;
    k.munition = "\"Wurfgranate 120 mm\"";
    k.version = "\"Bench 1\"";
    k.kaliber = "120";
    k.masse = "13.2";
    k.v0 = "247";
    k.min = "1300";
    k.max = format("%.0f", PARABEL_SCHEITEL);
    k.delta = "100";
    k.vor_tafel = format("SCHEITEL = %.0f\nBALLISTIK = \"PARABEL\"\n", PARABEL_SCHEITEL);
    schreibeKopf(b, k);

    Tafel t;
    t.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3) [SEC]", "DRIFT = (4) [STRICH]"};
    t.zeilenlaenge = 4;
    const double g = 9.80665;
    // Speed whose greatest range without drag is the apex, from range = v0 * v0 * sin(2w) / g. It
    // comes to about 246.6, which the header states rounded as 247.
    const double v0 = std::sqrt(PARABEL_SCHEITEL * g);
    for (int i = 0; i < zeilen; ++i) {
        // Row 280 reaches 800 mils, the apex. The first row lies near 1210 m, below the header's
        // MIN of 1300, so MIN falls between rows.
        double erhoehung = 100.0 + 2.5 * i;
        double w = erhoehung * STRICH;
        double e = PARABEL_SCHEITEL * std::sin(2.0 * w);
        double flugzeit = 2.0 * v0 * std::sin(w) / g;
        double drift = 0.1 + 0.02 * flugzeit * flugzeit;
        t.zeilen.push_back(format("%8.2f %6.1f %7.2f %6.2f", e, erhoehung, flugzeit, drift));
    }
    schreibeTafel(b, t);
    return b.str();
}

Verzeichnis::Verzeichnis() {
    std::string muster = (std::filesystem::temp_directory_path() / "wurfbuch_XXXXXX").string();
    // mkdtemp() overwrites the six X in place and needs a writable, null-terminated buffer, hence
    // the copy.
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (mkdtemp(puffer.data()) == nullptr) throw std::runtime_error("cannot create a directory under " + muster);
    pfad_ = std::string(puffer.data()) + "/";
}

Verzeichnis::~Verzeichnis() {
    std::error_code fehler;
    // The overload with an error code reports failure without a filesystem exception, which must
    // not leave a destructor; the result is dropped.
    std::filesystem::remove_all(pfad_, fehler);
}

void Verzeichnis::schreibe(const std::string& name, const std::string& text) const {
    // Binary mode keeps line ends as given, so character distances and the output of mitCrLf()
    // survive on disk. An existing file of that name is replaced.
    std::ofstream aus(pfad_ + name + ".wub", std::ios::binary);
    aus << text;
    // Flushing here brings write errors to light while they can still be thrown; a failed open is
    // caught by the same test, since the stream stays in its failed state.
    if (!aus.flush()) throw std::runtime_error("cannot write " + pfad_ + name + ".wub");
}

}  // namespace buecher
