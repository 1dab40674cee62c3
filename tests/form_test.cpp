// The check's rules on the shape of the tables: silent on correct books
// that curve and are rounded as real tables are, and finding one mistyped
// value at its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "Buchpruefung.h"
#include "flugbahn.h"
#include "hilfen.h"
#include "sammlung.h"
#include "pruefung/form.h"

namespace {

using buecher::Tafelwerk;

// The ids of the shape rules: findings of other rules are not theirs to
// judge here.
const char* const FORMREGELN[] = {"table-rise",       "physical-bound", "value-departs",
                                  "deviation-sign",   "level-order",    "condition-direction",
                                  "correction-shape", "value-uneven",   "level-mismatch"};

bool formregel(const std::string& id) {
    return std::find(std::begin(FORMREGELN), std::end(FORMREGELN), id) != std::end(FORMREGELN);
}

std::string liste(const std::vector<Befund>& befunde) {
    std::string s;
    for (const Befund& b : befunde)
        s += std::to_string(b.zeile) + ":" + std::to_string(b.spalte) + " " + b.regel + ": " + b.meldung + "\n";
    return s;
}

std::vector<Befund> formbefunde(const std::string& text) {
    std::vector<Befund> alle = WB_pruefe_text("buch", text), eigene;
    std::copy_if(alle.begin(), alle.end(), std::back_inserter(eigene),
                 [](const Befund& b) { return formregel(b.regel); });
    return eigene;
}

Tafelwerk werk(double kaliber, double masse, double v0, int min, int max, int delta, int stellen,
               bool abweichungen = true) {
    Tafelwerk w;
    w.geschuetz.kaliber = kaliber;
    w.geschuetz.masse = masse;
    w.geschuetz.v0 = v0;
    w.min = min;
    w.max = max;
    w.delta = delta;
    w.stellen = stellen;
    w.abweichungen = abweichungen;
    return w;
}

// Computed tables of several guns, ranges and roundings: long-range ones
// whose elevation climbs past 450 mils toward maximum range, coarse ones
// (DELTA 500 or 1000, values to one decimal or none), fine ones.
const std::vector<Tafelwerk>& korpus() {
    static const std::vector<Tafelwerk> k = {
        werk(155, 43.5, 684, 2000, 16000, 500, 1),  werk(155, 43.5, 684, 1000, 16000, 250, 2),
        werk(155, 43.5, 684, 3000, 16000, 1000, 0), werk(155, 43.5, 827, 1000, 18000, 500, 2),
        werk(105, 15, 470, 500, 9000, 100, 2),      werk(105, 15, 470, 500, 9000, 500, 0),
        werk(120, 13.2, 320, 1000, 6000, 250, 1),   werk(120, 13.2, 320, 200, 6000, 100, 2),
        werk(203, 90, 594, 2000, 15000, 1000, 2),   werk(203, 90, 594, 2000, 15000, 500, 1),
    };
    return k;
}

const std::string& korpusBuch(std::size_t i) {
    static std::map<std::size_t, std::string> buecher;
    auto b = buecher.find(i);
    if (b == buecher.end()) b = buecher.emplace(i, buecher::tafelwerkBuch(korpus()[i])).first;
    return b->second;
}

std::string dateitext(const std::filesystem::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

TEST(Formregeln, SchweigenZuRichtigenBuechern) {
    std::vector<std::pair<std::string, std::string>> buecher;
    for (std::size_t i = 0; i < korpus().size(); ++i)
        buecher.emplace_back("corpus " + std::to_string(i), korpusBuch(i));
    // Seven rows of 2000 m up to maximum range: too few to see the curve's
    // bend from rows three away.
    buecher.emplace_back("7 rows", buecher::tafelwerkBuch(werk(155, 43.5, 684, 4000, 16000, 2000, 1)));
    buecher.emplace_back("7 rows, 2 decimals", buecher::tafelwerkBuch(werk(203, 90, 594, 3000, 15000, 2000, 2)));
    // 600 rows of 20 m.
    buecher.emplace_back("600 rows", buecher::tafelwerkBuch(werk(155, 43.5, 684, 1000, 12980, 20, 2, false)));
    buecher.emplace_back("rohrBuch", buecher::rohrBuch({2, 12, 600}));
    buecher.emplace_back("parabelBuch", buecher::parabelBuch(600));
    buecher.emplace_back("parabel", buecher::parabel());
    buecher.emplace_back("voll", buecher::voll());
    buecher.emplace_back("elevation", buecher::elevation());
    buecher.emplace_back("einfach", buecher::einfach());
    buecher.emplace_back("voll CR-LF", buecher::mitCrLf(buecher::voll()));
    const std::filesystem::path quelle = WURFBUCH_QUELLORDNER;
    for (const char* ordner : {"examples", "fuzz/korpus/buch"})
        for (const auto& e : std::filesystem::directory_iterator(quelle / ordner))
            if (e.path().extension() == ".wub") buecher.emplace_back(e.path().string(), dateitext(e.path()));
    for (const auto& [name, text] : buecher) EXPECT_EQ(liste(formbefunde(text)), "") << name;
}

// A written value as the rules see it: the nearest double to its decimal,
// half the unit of its last decimal, its text up to the next blank, tab or
// line end; no value for anything but digits with a sign and a point at most.
TEST(Formregeln, LesenDenWertWieGeschrieben) {
    std::mt19937 zufall(29);
    const char zeichen[] = "0123456789012345678901234567890123456789.-.-x ";
    for (int k = 0; k < 200000; ++k) {
        std::string text;
        for (std::size_t n = 1 + zufall() % 20; n > 0; --n) text += zeichen[zufall() % (sizeof zeichen - 1)];
        const std::string zeile = text + "\t\n\r "[zufall() % 4] + "1";
        const char* i = zeile.data();
        wurfbuch_intern::Formwert w;
        const bool gelesen = wurfbuch_intern::liesFormwert(i, zeile.data() + zeile.size(), w);
        // What a person takes for a number: the text up to the blank.
        const std::string wort = text.substr(0, text.find(' '));
        const std::size_t punkt = wort.find('.');
        const bool zahl = !wort.empty() && wort.find_first_of("0123456789") != std::string::npos &&
                          wort.find_first_not_of("0123456789.-") == std::string::npos &&
                          wort.find('-', 1) == std::string::npos && wort.find('.', punkt + 1) == std::string::npos;
        ASSERT_EQ(gelesen, zahl) << wort;
        if (!zahl) continue;
        ASSERT_EQ(w.text, wort);
        ASSERT_EQ(i, zeile.data() + wort.size());
        ASSERT_EQ(w.wert, std::strtod(wort.c_str(), nullptr)) << wort;
        const int stellen = punkt == std::string::npos ? 0 : static_cast<int>(wort.size() - punkt - 1);
        ASSERT_EQ(w.rundung, 0.5 / std::pow(10.0, stellen)) << wort;
    }
}

// ---- The mistakes a person makes in a table ----------------------------------------

// One mistake in a correct book: the first `alt` replaced by `neu`, and the
// rule it raises as an error at the first `ort` of the book so changed.
struct Fehlerfall {
    const char* name;
    std::string (*buch)();
    const char* alt;
    const char* neu;
    const char* ort;
    const char* regel;
};

std::string langesBuch() { return korpusBuch(0); }
std::string kurzesBuch() { return buecher::tafelwerkBuch(Tafelwerk()); }
std::string beispiel(const char* name) {
    return dateitext(std::filesystem::path(WURFBUCH_QUELLORDNER) / "examples" / name);
}
std::string moerser() { return beispiel("moerser.wub"); }
std::string einfuehrung() { return beispiel("einfuehrung.wub"); }

const Fehlerfall FEHLERFAELLE[] = {
    {"ElevationDigitDropped", langesBuch, "13000 372.1 7.5", "13000 37.1 7.5", "37.1 7.5", "table-rise"},
    {"ElevationDigitsTransposed", langesBuch, "10000 224.7", "10000 242.7", "242.7", "value-departs"},
    {"RowsSwapped", langesBuch, "11000 268.4 4.7 28.1 459.4 300\n  11500 292.2 5.3 30.1 497.3 299",
     "11000 292.2 5.3 30.1 497.3 299\n  11500 268.4 4.7 28.1 459.4 300", "268.4 4.7", "table-rise"},
    {"LeadPointLost", langesBuch, "12000 317.3 6.0", "12000 317.3 60", "60 32.1", "value-departs"},
    {"TimeOfFlightFalls", langesBuch, "11000 268.4 4.7 28.1", "11000 268.4 4.7 21.8", "21.8", "table-rise"},
    {"DeviationSignLost", kurzesBuch, "6000 -2.21 2.29", "6000 2.21 2.29", "2.21 2.29", "deviation-sign"},
    {"DeviationDigitsTransposed", kurzesBuch, "7000 8.60 -7.81", "7000 6.80 -7.81", "6.80 -7.81", "value-departs"},
    {"CorrectionSignAdded", kurzesBuch, "\n40 14.8", "\n40 -14.8", "-14.8", "correction-shape"},
    {"LevelTyped", kurzesBuch, "AUFSATZ (45.00) = (3)", "AUFSATZ (54.00) = (3)", "AUFSATZ (54.00)", "level-mismatch"},
    {"TimeOfFlightColumnsSwapped", kurzesBuch, "  FLUGZEIT (963.25) = (6)\n  FLUGZEIT (1063.25) = (7)",
     "  FLUGZEIT (1063.25) = (6)\n  FLUGZEIT (963.25) = (7)", "FLUGZEIT (963.25) = (7)", "condition-direction"},
    {"MortarRangeTransposed", moerser, " 2700  179.9", " 2070  179.9", "2070  179.9", "table-rise"},
    {"MortarTimeTransposed", moerser, " 4300   1207 49.7", " 4300   1207 47.9", "47.9", "table-rise"},
    {"MortarDriftPointLost", moerser, " 2600    172  9.8  1.3", " 2600    172  9.8  13", "13  197.6", "value-departs"},
    {"ElevationPointShifted", einfuehrung, " 4000 134.7", " 4000 13.47", "13.47", "table-rise"},
    {"TimeOfFlightPointShifted", einfuehrung, " 0.9 11.2", " 0.9 1.12", "1.12", "table-rise"},
};

class Fehlerfaelle : public ::testing::TestWithParam<Fehlerfall> {};

TEST_P(Fehlerfaelle, SindFehlerAnIhrerStelle) {
    const Fehlerfall& f = GetParam();
    const std::string richtig = f.buch();
    ASSERT_NE(richtig.find(f.alt), std::string::npos) << f.alt;
    EXPECT_EQ(liste(formbefunde(richtig)), "");
    std::string falsch = richtig;
    falsch.replace(falsch.find(f.alt), std::strlen(f.alt), f.neu);
    const std::size_t ort = falsch.find(f.ort);
    ASSERT_NE(ort, std::string::npos) << f.ort;
    const int zeile = 1 + static_cast<int>(std::count(falsch.begin(), falsch.begin() + static_cast<long>(ort), '\n'));
    const int spalte = static_cast<int>(ort - (falsch.rfind('\n', ort) + 1)) + 1;
    const std::vector<Befund> befunde = WB_pruefe_text("buch", falsch);
    EXPECT_TRUE(std::any_of(befunde.begin(), befunde.end(),
                            [&](const Befund& b) {
                                return b.regel == f.regel && b.zeile == zeile && b.spalte == spalte &&
                                       b.schwere == SCHWERE_FEHLER;
                            }))
        << f.regel << " at " << zeile << ":" << spalte << "\n"
        << liste(befunde);
}

// What a finding says: one value typed wrong is not called a swap with its
// neighbour, and the value the slip replaced is named as a person writes it.
TEST(Formregeln, NennenDenWertDenDerTippfehlerErsetzte) {
    const std::string richtig = beispiel("feldhaubitze.wub");
    struct {
        const char* alt;
        const char* neu;
        const char* vermutung;
    } const faelle[] = {
        {"  5250  79.2 ", "  5250  72.9 ", "(79.2? one typing slip away)"},
        {"  3000  38.5 0.2    5 ", "  3000  38.5 0.2  0.5 ", "(5? one typing slip away)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.neu);
        std::string falsch = richtig;
        ASSERT_NE(falsch.find(f.alt), std::string::npos);
        falsch.replace(falsch.find(f.alt), std::strlen(f.alt), f.neu);
        const std::vector<Befund> befunde = WB_pruefe_text("buch", falsch);
        ASSERT_FALSE(befunde.empty());
        EXPECT_EQ(befunde[0].meldung.find("swapped"), std::string::npos) << befunde[0].meldung;
        EXPECT_NE(befunde[0].abhilfe.find(f.vermutung), std::string::npos) << befunde[0].abhilfe;
    }
}

INSTANTIATE_TEST_SUITE_P(Buecher, Fehlerfaelle, ::testing::ValuesIn(FEHLERFAELLE),
                         [](const ::testing::TestParamInfo<Fehlerfall>& info) { return std::string(info.param.name); });

// ---- One mistyped value ---------------------------------------------------------

// A value of the book's text that the answers are made of.
struct Zelle {
    std::size_t anfang, laenge;  // of its text in the book
    int zeile;                   // line, from 1
    bool zeit;                   // a time (s), else an angle (mil)
    double schritt;              // the mean step to the rows either side
};

// The values of the answers' columns of a computed book: the standard
// table's AUFSATZ, VORHALT and FLUGZEIT, the deviation tables' columns
// (AUFSATZ, VORHALT, FLUGZEIT at two levels each) and the crosswind's leads.
std::vector<Zelle> zellen(const std::string& text) {
    std::vector<Zelle> aus;
    int tafel = 0, zeile = 1;
    bool daten = false;
    std::vector<std::vector<Zelle>> reihen;
    std::vector<std::vector<double>> werte;
    auto tafelEnde = [&] {
        for (std::size_t i = 0; i < reihen.size(); ++i)
            for (std::size_t c = 0; c < reihen[i].size(); ++c) {
                double summe = 0;
                int n = 0;
                for (std::size_t k : {i - 1, i + 1})
                    if (k < reihen.size()) summe += std::fabs(werte[k][c] - werte[i][c]), ++n;
                reihen[i][c].schritt = summe / n;
                aus.push_back(reihen[i][c]);
            }
        reihen.clear();
        werte.clear();
    };
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t e = std::min(text.find('\n', p), text.size());
        const std::string z = text.substr(p, e - p);
        if (z == "DATENBLOCK") daten = true, ++tafel;
        else if (z.rfind("  ENDE", 0) == 0) daten = false, tafelEnde();
        else if (daten && z.size() > 2 && z[0] == ' ' && tafel <= 5) {
            std::vector<Zelle> reihe;
            std::vector<double> w;
            std::size_t q = p;
            int spalte = 0;
            while (q < e) {
                while (q < e && text[q] == ' ') ++q;
                const std::size_t von = q;
                while (q < e && text[q] != ' ') ++q;
                if (q == von) break;
                const bool antwort = tafel == 1 ? spalte >= 1 && spalte <= 3 : spalte >= 1;
                const bool zeit = tafel == 1 ? spalte == 3 : tafel <= 4 && spalte >= 5;
                if (antwort) {
                    reihe.push_back({von, q - von, zeile, zeit, 0.0});
                    w.push_back(std::stod(text.substr(von, q - von)));
                }
                ++spalte;
            }
            reihen.push_back(reihe);
            werte.push_back(w);
        }
        p = e + 1;
        ++zeile;
    }
    return aus;
}

// The texts one typing slip makes of a value: two digits transposed, one
// dropped, doubled or changed, the point shifted by one place, the sign
// lost or added.
std::vector<std::string> tippfehler(const std::string& t) {
    std::vector<std::string> v;
    const std::size_t a = t[0] == '-' ? 1 : 0;
    v.push_back(a == 1 ? t.substr(1) : "-" + t);
    for (std::size_t i = a; i < t.size(); ++i) {
        if (i + 1 < t.size() && t[i] != t[i + 1] && t[i] != '.' && t[i + 1] != '.') {
            std::string s = t;
            std::swap(s[i], s[i + 1]);
            v.push_back(s);
        }
        if (t[i] == '.') {
            std::string s = t;
            if (i > a + 1) v.push_back(s.erase(i, 1).insert(i - 1, "."));
            s = t;
            if (i + 2 < t.size()) v.push_back(s.erase(i, 1).insert(i + 1, "."));
            continue;
        }
        v.push_back(t.substr(0, i) + t.substr(i + 1));
        v.push_back(t.substr(0, i + 1) + t[i] + t.substr(i + 1));
        std::string s = t;
        s[i] = static_cast<char>('0' + (t[i] - '0' + 3) % 10);
        v.push_back(s);
    }
    return v;
}

bool schlicht(const std::string& s) {
    if (s.empty() || s == "-" || s == "." || s == "-." || s.back() == '.' || s[s[0] == '-' ? 1 : 0] == '.')
        return false;
    return std::count(s.begin(), s.end(), '.') <= 1;
}

struct Zaehler {
    int faelle = 0, gefunden = 0, fehler = 0;
    void zaehle(bool g, bool f) {
        ++faelle;
        gefunden += g;
        fehler += f;
    }
    double anteil() const { return faelle == 0 ? 1.0 : static_cast<double>(gefunden) / faelle; }
};

// Each computed book with one value mistyped, every slip of every value of
// the answers' columns in every third row, where it moves the answer by 0.2
// mil or 0.1 s or more; found when a finding stands within a line of it.
TEST(Formregeln, FindenEinenTippfehlerAnSeinerZeile) {
    Zaehler gross, mittel, klein;
    for (std::size_t b = 0; b < korpus().size(); ++b) {
        const std::string& text = korpusBuch(b);
        ASSERT_EQ(liste(formbefunde(text)), "");
        const std::vector<Zelle> alle = zellen(text);
        for (std::size_t z = b % 3; z < alle.size(); z += 3) {
            const Zelle& c = alle[z];
            const std::string alt = text.substr(c.anfang, c.laenge);
            for (const std::string& neu : tippfehler(alt)) {
                if (!schlicht(neu)) continue;
                const double d = std::fabs(std::stod(neu) - std::stod(alt));
                if (d < (c.zeit ? 0.1 : 0.2) - 1e-9) continue;
                std::string falsch = text;
                falsch.replace(c.anfang, c.laenge, neu);
                const std::vector<Befund> befunde = WB_pruefe_text("buch", falsch);
                const bool g = std::any_of(befunde.begin(), befunde.end(),
                                           [&](const Befund& f) { return std::abs(f.zeile - c.zeile) <= 1; });
                const bool f = std::any_of(befunde.begin(), befunde.end(), [&](const Befund& f) {
                    return std::abs(f.zeile - c.zeile) <= 1 && f.schwere == SCHWERE_FEHLER;
                });
                Zaehler& fach = d > 2 * c.schritt ? gross : d >= 0.5 * c.schritt ? mittel : klein;
                fach.zaehle(g, f);
                if (!g && d > 2 * c.schritt)
                    std::printf("not found: book %zu, line %d: %s typed %s (step %g)\n", b, c.zeile, alt.c_str(),
                                neu.c_str(), c.schritt);
            }
        }
    }
    const int alle = gross.faelle + mittel.faelle + klein.faelle;
    const double gesamt = static_cast<double>(gross.gefunden + mittel.gefunden + klein.gefunden) / alle;
    std::printf(
        "mistakes found at their line (as errors):\n"
        "  larger than two steps:       %d of %d (%d)\n"
        "  half a step to two steps:    %d of %d (%d)\n"
        "  below half a step:           %d of %d (%d)\n"
        "  all:                         %.1f %% of %d\n",
        gross.gefunden, gross.faelle, gross.fehler, mittel.gefunden, mittel.faelle, mittel.fehler, klein.gefunden,
        klein.faelle, klein.fehler, 100 * gesamt, alle);
    // Those that pass are a digit's three units in the last decimal of a
    // column that stays within its rounding near its first row.
    EXPECT_GE(gross.anteil(), 0.999);
    EXPECT_GE(mittel.anteil(), 0.75);
    EXPECT_GE(gesamt, 0.85);
}

}  // namespace
