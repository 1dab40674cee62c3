/*
 * Builds two synthetic range-table books as text in memory and puts book files into a temporary
 * directory that lives as long as its owner. Both book builders write a header first and then the
 * tables, filling each row from closed formulas, so the same arguments give the same text. The gun
 * book repeats its group of tables for each target elevation section, while the parabolic book is
 * one table stepped by elevation instead of range. The directory object creates a unique folder,
 * writes named books into it and deletes the folder with its contents on destruction.
 */
#include "buecher.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "buchtext.h"

namespace {

// Radians per mil at 6400 mils to the circle, so 1600 mils are a right angle.
const double STRICH = 2.0 * 3.14159265358979323846 / 6400.0;
const float ERSTE_ENTF = 500.0f;
const float SCHRITT = 50.0f;

// Output beyond 255 characters is cut off silently, so long rows are appended piece by piece.
// Strings must be passed as C strings, because the arguments go straight to snprintf.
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
    float wirkung;
};

// Both arrays are indexed by the numbers in groessen and must keep the same order.
const char* const GROESSE[3] = {"AUFSATZ", "VORHALT", "FLUGZEIT"};
const float GEWICHT[3] = {1.0f, 0.05f, 0.08f};

// The order matters: rohrBuch takes tables from the front, so a limit of 3 gives the three
// LUFTDRUCK tables only.
std::vector<NichtStd> nichtStdTafeln() {
    const std::vector<float> druck = {963.25f, 988.25f, 1038.25f, 1063.25f};
    const std::vector<float> temp = {-15.0f, 0.0f, 30.0f, 45.0f};
    const std::vector<float> dv = {-20.0f, -10.0f, 10.0f, 20.0f};
    const std::vector<float> wind = {-10.0f, -5.0f, 5.0f, 10.0f};
    return {
        {"LUFTDRUCK", 1013.25f, druck, {0}, -0.01f},  {"LUFTDRUCK", 1013.25f, druck, {1}, -0.01f},
        {"LUFTDRUCK", 1013.25f, druck, {2}, -0.01f},  {"LUFTTEMP", 15.0f, temp, {0}, 0.03f},
        {"LUFTTEMP", 15.0f, temp, {1}, 0.03f},        {"LUFTTEMP", 15.0f, temp, {2}, 0.03f},
        {"DELTA_V0", 0.0f, dv, {0}, -0.12f},          {"DELTA_V0", 0.0f, dv, {1}, -0.12f},
        {"DELTA_V0", 0.0f, dv, {2}, -0.12f},          {"QUERWIND", 0.0f, wind, {1}, 8.0f},
        {"LAENGSWIND", 0.0f, {-10.0f, 10.0f}, {0, 2}, 0.05f},
        {"MASSE", 43.5f, {42.5f, 44.5f}, {0, 1, 2}, 0.8f},
    };
}

}  // namespace

float rohrMin(const Umfang&) { return ERSTE_ENTF; }
// The first row already lies at ERSTE_ENTF, hence one step fewer than rows: 600 rows end at 500 +
// 599 * 50 = 30450.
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
        // Centres the angles on zero in steps of 50: 25 sections run from -600 to 600, while 4 run
        // from -100 to 50. A single section has angle 0 and leaves the angle text blank.
        int winkel = (s - u.abschnitte / 2) * 50;
        std::string winkel_text = u.abschnitte > 1 ? std::to_string(winkel) : "";

        Tafel standard;
        standard.winkel = winkel_text;
        standard.belegung = {"ENTF = (1)",           "AUFSATZ = (2) [STRICH]", "VORHALT = (3) [STRICH]",
                             "FLUGZEIT = (4) [SEC]", "FALLW = (5) [STRICH]",   "V_END = (6)"};
        standard.zeilenlaenge = 6;
        for (int i = 0; i < u.zeilen; ++i) {
            // The same grid as in rohrMin and rohrMax, so the rows agree with the limits in the
            // header.
            double e = ERSTE_ENTF + i * SCHRITT;
            double x = e / 1000.0;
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
            // Column 1 is the range, so deviations start at 2. After the loops spalte is one past
            // the last column: LAENGSWIND, with two quantities at two levels, ends at 6 and has 5
            // columns.
            int spalte = 2;
            for (int q : n.groessen) {
                for (float stufe : n.stufen) tafel.belegung.push_back(format("%s (%g) = (%d)", GROESSE[q], stufe, spalte++));
            }
            tafel.zeilenlaenge = spalte - 1;
            for (int i = 0; i < u.zeilen; ++i) {
                double e = ERSTE_ENTF + i * SCHRITT;
                double x = e / 1000.0;
                std::string zeile = format("%6.0f", e);
                // Quantity outside, level inside, as in the column assignment above; otherwise
                // values would land under the wrong heading. For LUFTDRUCK 963.25 and AUFSATZ at
                // 10 km: -0.01 * 1 * -50 * 13 = 6.5.
                for (int q : n.groessen) {
                    for (float stufe : n.stufen)
                        zeile += format(" %8.3f", n.wirkung * GEWICHT[q] * (stufe - n.norm) * (x + 0.03 * x * x));
                }
                tafel.zeilen.push_back(zeile);
            }
            schreibeTafel(b, tafel);
        }

        std::vector<std::string> korrektur;
        for (int temp = -40; temp <= 60; temp += 10) {
            // The correction is zero at 21 degrees, which falls between rows: 20 gives -0.9 and 30
            // gives 8.4.
            double d = temp - 21.0;
            korrektur.push_back(format("%d %.1f", temp, 0.9 * d + 0.004 * d * d));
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
    // Solves the vacuum range v0^2 * sin(2w) / g for its maximum at 45 degrees, so the computed
    // ranges peak at PARABEL_SCHEITEL.
    const double v0 = std::sqrt(PARABEL_SCHEITEL * g);
    for (int i = 0; i < zeilen; ++i) {
        // Row 280 reaches 800 mils, the apex; ranges rise before it and fall after it. With 600
        // rows the last is 1597.5 mils; one more would reach 1600, where the range drops to zero.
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
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (mkdtemp(puffer.data()) == nullptr) throw std::runtime_error("cannot create a directory under " + muster);
    // The closing slash lets callers append a file name directly.
    pfad_ = std::string(puffer.data()) + "/";
}

Verzeichnis::~Verzeichnis() {
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
}

void Verzeichnis::schreibe(const std::string& name, const std::string& text) const {
    std::ofstream aus(pfad_ + name + ".wub", std::ios::binary);
    aus << text;
    // Flushing before the test brings out errors of buffered writes; a failed open also ends here,
    // since the stream stays in its failed state.
    if (!aus.flush()) throw std::runtime_error("cannot write " + pfad_ + name + ".wub");
}
