// The tool as a user meets it: each command on the example books, its
// answers compared with what the library itself gives for the same question,
// its error paths with their exit statuses, and the well-formedness of its
// JSON and SVG.
#include "pruefhilfen.h"
#include "werkzeug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

namespace {

const std::string kBeispiele = WURFBUCH_BEISPIELE;

std::string beispiel(const std::string& name) { return kBeispiele + "/" + name; }

std::unique_ptr<Wurfbuch> lade(const std::string& name) {
    return std::make_unique<Wurfbuch>(kBeispiele, name, "");
}

// Radians to mils as the tool shows them.
float mil(float rad) { return static_cast<float>(static_cast<double>(rad) / werkzeug::kStrich); }

float standard(Wurfbuch& wb, const char* name) {
    float wert = 0.0f;
    wb.WB_std_parameter(name, "", &wert);
    return wert;
}

Json json_lauf(const std::vector<std::string>& argumente) {
    const Lauf lauf = starte(argumente);
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    return lies_json(lauf.aus);
}

// --- summary -------------------------------------------------------------------

struct BuchFall {
    const char* datei;
    const char* munition;
    bool parabel;
    bool zielhoehen;
};

void PrintTo(const BuchFall& f, std::ostream* os) { *os << f.datei; }

class Zusammenfassung : public ::testing::TestWithParam<BuchFall> {};

TEST_P(Zusammenfassung, ZeigtWasDieBibliothekLiest) {
    const BuchFall& fall = GetParam();
    auto wb = lade(fall.datei);
    const Json j = json_lauf({"summary", beispiel(fall.datei), "--format", "json"});

    float kaliber, masse, v0, min, max, delta;
    wb->WB_muni_parameter(&kaliber, &masse, &v0);
    wb->WB_entfernung_range(&min, &max, &delta);
    EXPECT_EQ(j["munition"].text, fall.munition);
    EXPECT_EQ(j["version"].text, wb->WB_version());
    EXPECT_FLOAT_EQ(j["KALIBER"].f(), kaliber);
    EXPECT_FLOAT_EQ(j["MASSE"].f(), masse);
    EXPECT_FLOAT_EQ(j["V0"].f(), v0);
    EXPECT_FLOAT_EQ(j["range_grid"]["MIN"].f(), min);
    EXPECT_FLOAT_EQ(j["range_grid"]["MAX"].f(), max);
    EXPECT_FLOAT_EQ(j["range_grid"]["DELTA"].f(), delta);
    EXPECT_EQ(j["range_grid"]["ranges"].zahl, std::floor((max - min) / delta) + 1);
    for (const char* name : {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "LAENGSWIND", "QUERWIND", "PULVERTEMP"})
        EXPECT_FLOAT_EQ(j["standard_conditions"][name].f(), standard(*wb, name)) << name;
    EXPECT_EQ(j["ballistics"].text, fall.parabel ? "PARABEL" : "standard");
    EXPECT_EQ(j["target_elevation_tables"].art, fall.zielhoehen ? Json::WAHR : Json::FALSCH);
    std::string meldung;
    EXPECT_EQ(j["status"].zahl, wb->WB_status(&meldung));
    EXPECT_EQ(j["message"].text, meldung);

    const Lauf text = starte({"summary", beispiel(fall.datei)});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.fehler, "");
    EXPECT_NE(text.aus.find(std::string("Munition:") + std::string(26 - 9, ' ') + fall.munition + "\n"),
              std::string::npos)
        << text.aus;
    EXPECT_NE(text.aus.find(fall.parabel ? "PARABEL" : "standard: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Buecher, Zusammenfassung,
    ::testing::Values(BuchFall{"feldhaubitze.wub", "Sprenggranate 155 mm, Ladung 7", false, true},
                      BuchFall{"moerser.wub", "Wurfgranate 120 mm, Ladung 4", true, false},
                      BuchFall{"einfuehrung.wub", "Sprenggranate 105 mm, Ladung 5", false, false}));

// --- firing, standard ballistics -----------------------------------------------

struct SchussFall {
    const char* datei;
    std::vector<std::string> argumente;  // after the book
    TAFEL_NAMEN_ET name;
    float wert;  // range in m, elevation in mils, time in s
    // Conditions given on the command line; NAN keeps the standard value.
    float luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
    std::optional<float> ziel;
};

void PrintTo(const SchussFall& f, std::ostream* os) {
    *os << f.datei;
    for (const auto& a : f.argumente) *os << ' ' << a;
}

class Schusswerte : public ::testing::TestWithParam<SchussFall> {};

TEST_P(Schusswerte, GleichDerBibliothek) {
    const SchussFall& fall = GetParam();
    auto wb = lade(fall.datei);
    if (fall.ziel) wb->WB_zielhoehenwinkel(*fall.ziel);
    auto oder = [&](float gegeben, const char* name) { return std::isnan(gegeben) ? standard(*wb, name) : gegeben; };
    const float b[5] = {oder(fall.luftdruck, "LUFTDRUCK"), oder(fall.lufttemp, "LUFTTEMP"),
                        oder(fall.delta_v0, "DELTA_V0"), oder(fall.querwind, "QUERWIND"),
                        oder(fall.pulvertemp, "PULVERTEMP")};
    const float wert = fall.name == NAME_AUFSATZ ? fall.wert * werkzeug::kStrich : fall.wert;
    float entf = 0, aufsatz = 0, vorhalt = 0, flugzeit = 0;
    wb->WB_tafelwerte(fall.name, wert, b[0], b[1], b[2], b[3], b[4], &entf, &aufsatz, &vorhalt, &flugzeit);

    std::vector<std::string> args = {"firing", beispiel(fall.datei)};
    args.insert(args.end(), fall.argumente.begin(), fall.argumente.end());
    args.insert(args.end(), {"--format", "json"});
    const Lauf lauf = starte(args);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    const Json j = lies_json(lauf.aus);
    EXPECT_FLOAT_EQ(j["result"]["ENTF"].f(), entf);
    EXPECT_FLOAT_EQ(j["result"]["AUFSATZ"].f(), mil(aufsatz));
    EXPECT_FLOAT_EQ(j["result"]["VORHALT"].f(), mil(vorhalt));
    EXPECT_FLOAT_EQ(j["result"]["FLUGZEIT"].f(), flugzeit);
    const char* namen[5] = {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND", "PULVERTEMP"};
    const float gegeben[5] = {fall.luftdruck, fall.lufttemp, fall.delta_v0, fall.querwind, fall.pulvertemp};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(j["conditions"][namen[i]]["value"].f(), b[i]) << namen[i];
        EXPECT_EQ(j["conditions"][namen[i]]["given"].art, std::isnan(gegeben[i]) ? Json::FALSCH : Json::WAHR);
    }
    EXPECT_EQ(j["extrapolated"].art, Json::FALSCH);
}

const float N = NAN;

INSTANTIATE_TEST_SUITE_P(
    Buecher, Schusswerte,
    ::testing::Values(
        SchussFall{"feldhaubitze.wub", {"--range", "8000"}, NAME_ENTF, 8000, N, N, N, N, N, {}},
        SchussFall{"feldhaubitze.wub",
                   {"--range", "8125", "--pressure", "990", "--air-temp", "25", "--dv0", "-5", "--crosswind", "6",
                    "--powder-temp", "30"},
                   NAME_ENTF, 8125, 990, 25, -5, 6, 30, {}},
        SchussFall{"feldhaubitze.wub", {"--elevation", "300"}, NAME_AUFSATZ, 300, N, N, N, N, N, {}},
        SchussFall{"feldhaubitze.wub", {"--time", "20", "--lufttemp", "-10"}, NAME_FLUGZEIT, 20, N, -10, N, N, N, {}},
        // 25 lies between the stored angles 0 and 50: interpolated tables.
        SchussFall{"feldhaubitze.wub", {"--range", "9000", "--target-angle", "25"}, NAME_ENTF, 9000, N, N, N, N, N,
                   25.0f},
        SchussFall{"feldhaubitze.wub", {"--entf", "12000", "--zielhoehenwinkel", "100", "--luftdruck", "1040"},
                   NAME_ENTF, 12000, 1040, N, N, N, N, 100.0f},
        SchussFall{"einfuehrung.wub", {"--range", "3500", "--powder-temp", "-10", "--crosswind", "-4"}, NAME_ENTF,
                   3500, N, N, N, -4, -10, {}}));

TEST(Schusswerte, TextZeigtStrichOderBogenmass) {
    auto wb = lade("feldhaubitze.wub");
    float entf, aufsatz, vorhalt, flugzeit;
    wb->WB_tafelwerte(NAME_ENTF, 8000, standard(*wb, "LUFTDRUCK"), standard(*wb, "LUFTTEMP"),
                      standard(*wb, "DELTA_V0"), standard(*wb, "QUERWIND"), standard(*wb, "PULVERTEMP"), &entf,
                      &aufsatz, &vorhalt, &flugzeit);
    // The value line of a quantity: its name, the value, the unit.
    auto zeile = [](const std::string& aus, const std::string& name) {
        std::istringstream ein(aus);
        for (std::string z; std::getline(ein, z);)
            if (z.rfind(name + " ", 0) == 0) {
                std::istringstream teile(z);
                std::string n, wert, einheit;
                teile >> n >> wert >> einheit;
                return wert + " " + einheit;
            }
        return std::string("(missing)");
    };
    const Lauf strich = starte({"firing", beispiel("feldhaubitze.wub"), "--range", "8000"});
    ASSERT_EQ(strich.status, 0);
    EXPECT_EQ(zeile(strich.aus, "AUFSATZ"), werkzeug::zahl_fest(mil(aufsatz), 2) + " mil");
    EXPECT_EQ(zeile(strich.aus, "VORHALT"), werkzeug::zahl_fest(mil(vorhalt), 2) + " mil");
    EXPECT_EQ(zeile(strich.aus, "FLUGZEIT"), werkzeug::zahl_fest(flugzeit, 2) + " s");

    const Lauf bogen = starte({"firing", beispiel("feldhaubitze.wub"), "--range", "8000", "--radians"});
    ASSERT_EQ(bogen.status, 0);
    EXPECT_EQ(zeile(bogen.aus, "AUFSATZ"), werkzeug::zahl_fest(aufsatz, 7) + " rad");
    EXPECT_EQ(zeile(bogen.aus, "ENTF"), "8000.0 m");
}

TEST(Schusswerte, AusserhalbDesRastersMitWarnungBeantwortet) {
    auto wb = lade("feldhaubitze.wub");
    const float s[5] = {standard(*wb, "LUFTDRUCK"), standard(*wb, "LUFTTEMP"), standard(*wb, "DELTA_V0"),
                        standard(*wb, "QUERWIND"), standard(*wb, "PULVERTEMP")};
    struct Fall {
        std::vector<std::string> args;
        TAFEL_NAMEN_ET name;
        float wert;
    };
    for (const Fall& f : {Fall{{"--range", "15000"}, NAME_ENTF, 15000.0f},
                          Fall{{"--range", "1000"}, NAME_ENTF, 1000.0f},
                          Fall{{"--elevation", "5"}, NAME_AUFSATZ, 5.0f * werkzeug::kStrich}}) {
        float entf = 0, aufsatz = 0, vorhalt = 0, flugzeit = 0;
        wb->WB_tafelwerte(f.name, f.wert, s[0], s[1], s[2], s[3], s[4], &entf, &aufsatz, &vorhalt, &flugzeit);
        std::vector<std::string> args = {"firing", beispiel("feldhaubitze.wub"), "--format", "json"};
        args.insert(args.end(), f.args.begin(), f.args.end());
        const Lauf lauf = starte(args);
        ASSERT_EQ(lauf.status, 0) << f.args[0];
        EXPECT_NE(lauf.fehler.find("warning:"), std::string::npos) << lauf.fehler;
        EXPECT_NE(lauf.fehler.find("extrapolated"), std::string::npos) << lauf.fehler;
        const Json j = lies_json(lauf.aus);
        EXPECT_EQ(j["extrapolated"].art, Json::WAHR);
        EXPECT_FLOAT_EQ(j["result"]["ENTF"].f(), entf);
        EXPECT_FLOAT_EQ(j["result"]["AUFSATZ"].f(), mil(aufsatz));
        EXPECT_FLOAT_EQ(j["result"]["FLUGZEIT"].f(), flugzeit);
    }
}

TEST(Schusswerte, ZielhoehenwinkelOhneAbschnitteWirdUebergangen) {
    const Lauf mit = starte({"firing", beispiel("einfuehrung.wub"), "--range", "3000", "--target-angle", "40",
                             "--format", "csv"});
    const Lauf ohne = starte({"firing", beispiel("einfuehrung.wub"), "--range", "3000", "--format", "csv"});
    ASSERT_EQ(mit.status, 0);
    EXPECT_NE(mit.fehler.find("no tables for target elevation angles"), std::string::npos) << mit.fehler;
    EXPECT_EQ(mit.aus, ohne.aus);
}

// --- firing, parabolic ballistics ----------------------------------------------

struct Artillerie {
    float w[8];
};

Artillerie artillerie(Wurfbuch& wb, TAFEL_NAMEN_ET name, float wert) {
    Artillerie a{};
    wb.WB_artillerie(name, wert, 0, &a.w[0], &a.w[1], &a.w[2], &a.w[3], &a.w[4], &a.w[5], &a.w[6], &a.w[7]);
    return a;
}

void erwarte_loesung(const Json& j, const float* w) {
    ASSERT_EQ(j.art, Json::OBJEKT);
    EXPECT_FLOAT_EQ(j["ENTF"].f(), w[0]);
    EXPECT_FLOAT_EQ(j["AUFSATZ"].f(), mil(w[1]));
    EXPECT_FLOAT_EQ(j["FLUGZEIT"].f(), w[2]);
    EXPECT_FLOAT_EQ(j["DRIFT"].f(), mil(w[3]));
}

TEST(Parabel, TiefUndSteilGleichDerBibliothek) {
    auto wb = lade("moerser.wub");
    const Artillerie a = artillerie(*wb, NAME_ENTF, 3050);
    const Json j = json_lauf({"firing", beispiel("moerser.wub"), "--range", "3050", "--format", "json"});
    EXPECT_EQ(j["ballistics"].text, "PARABEL");
    erwarte_loesung(j["result"]["low"], a.w);
    erwarte_loesung(j["result"]["high"], a.w + 4);
    EXPECT_LT(j["result"]["low"]["AUFSATZ"].zahl, 800.0);
    EXPECT_GT(j["result"]["high"]["AUFSATZ"].zahl, 800.0);

    // Given an elevation setting there is one solution only.
    const Artillerie e = artillerie(*wb, NAME_AUFSATZ, 1000.0f * werkzeug::kStrich);
    const Json k = json_lauf({"firing", beispiel("moerser.wub"), "--elevation", "1000", "--format", "json"});
    erwarte_loesung(k["result"]["low"], e.w);
    EXPECT_EQ(k["result"]["high"].art, Json::NUL);

    const Lauf csv = starte({"firing", beispiel("moerser.wub"), "--range", "3050", "--format", "csv"});
    const auto zeilen = lies_csv(csv.aus);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[1][0], "low");
    EXPECT_EQ(zeilen[2][0], "high");
}

TEST(Parabel, JenseitsDesScheitelsDieScheitelzeileMitWarnung) {
    const Lauf lauf = starte({"firing", beispiel("moerser.wub"), "--range", "7000", "--format", "json"});
    ASSERT_EQ(lauf.status, 0);
    EXPECT_NE(lauf.fehler.find("apex"), std::string::npos) << lauf.fehler;
    const Json j = lies_json(lauf.aus);
    auto wb = lade("moerser.wub");
    float scheitel_max, min, delta;
    wb->WB_entfernung_range(&min, &scheitel_max, &delta);
    EXPECT_FLOAT_EQ(j["result"]["low"]["ENTF"].f(), scheitel_max);
    EXPECT_EQ(j["result"]["high"].art, Json::NUL);
}

TEST(Parabel, BedingungenWerdenMitWarnungUebergangen) {
    const Lauf mit = starte({"firing", beispiel("moerser.wub"), "--range", "3000", "--air-temp", "35"});
    const Lauf ohne = starte({"firing", beispiel("moerser.wub"), "--range", "3000"});
    ASSERT_EQ(mit.status, 0);
    EXPECT_NE(mit.fehler.find("PARABEL"), std::string::npos) << mit.fehler;
    EXPECT_EQ(mit.aus, ohne.aus);
    EXPECT_EQ(ohne.fehler, "");
}

// --- table ---------------------------------------------------------------------

TEST(Tafel, CsvJeRasterweiteGleichDerBibliothek) {
    auto wb = lade("feldhaubitze.wub");
    float min, max, delta;
    wb->WB_entfernung_range(&min, &max, &delta);
    const Lauf lauf = starte({"table", beispiel("feldhaubitze.wub"), "--pressure", "970", "--air-temp", "-5",
                              "--powder-temp", "5", "--format", "csv"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    const auto zeilen = lies_csv(lauf.aus);
    const int n = static_cast<int>((max - min) / delta + 1.0f);
    ASSERT_EQ(static_cast<int>(zeilen.size()), n + 1);
    EXPECT_EQ(zeilen[0], (std::vector<std::string>{"ENTF_m", "AUFSATZ_mil", "VORHALT_mil", "FLUGZEIT_s"}));
    for (int i = 0; i < n; ++i) {
        float entf, aufsatz, vorhalt, flugzeit;
        wb->WB_tafelwerte(NAME_ENTF, min + i * delta, 970, -5, standard(*wb, "DELTA_V0"),
                          standard(*wb, "QUERWIND"), 5, &entf, &aufsatz, &vorhalt, &flugzeit);
        const auto& z = zeilen[i + 1];
        ASSERT_EQ(z.size(), 4u);
        EXPECT_FLOAT_EQ(std::strtof(z[0].c_str(), nullptr), entf);
        EXPECT_FLOAT_EQ(std::strtof(z[1].c_str(), nullptr), mil(aufsatz)) << "row " << i;
        EXPECT_FLOAT_EQ(std::strtof(z[2].c_str(), nullptr), mil(vorhalt)) << "row " << i;
        EXPECT_FLOAT_EQ(std::strtof(z[3].c_str(), nullptr), flugzeit) << "row " << i;
    }
}

TEST(Tafel, JsonUndTextFuerEinenZielhoehenwinkel) {
    auto wb = lade("feldhaubitze.wub");
    ASSERT_EQ(wb->WB_zielhoehenwinkel(50), 1);
    const Json j = json_lauf({"table", beispiel("feldhaubitze.wub"), "--target-angle", "50", "--format", "json"});
    EXPECT_FLOAT_EQ(j["target_angle"].f(), 50.0f);
    const auto& zeilen = j["rows"].feld;
    ASSERT_EQ(zeilen.size(), 49u);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        float entf, aufsatz, vorhalt, flugzeit;
        wb->WB_tafelwerte(NAME_ENTF, zeilen[i]["ENTF"].f(), standard(*wb, "LUFTDRUCK"), standard(*wb, "LUFTTEMP"),
                          standard(*wb, "DELTA_V0"), standard(*wb, "QUERWIND"), standard(*wb, "PULVERTEMP"), &entf,
                          &aufsatz, &vorhalt, &flugzeit);
        EXPECT_FLOAT_EQ(zeilen[i]["ENTF"].f(), 2000.0f + 250.0f * i);
        EXPECT_FLOAT_EQ(zeilen[i]["AUFSATZ"].f(), mil(aufsatz));
        EXPECT_FLOAT_EQ(zeilen[i]["VORHALT"].f(), mil(vorhalt));
        EXPECT_FLOAT_EQ(zeilen[i]["FLUGZEIT"].f(), flugzeit);
    }

    // The text table: a heading block, the column titles, a rule, one line
    // per grid range.
    const Lauf text = starte({"table", beispiel("feldhaubitze.wub"), "--target-angle", "50"});
    ASSERT_EQ(text.status, 0);
    std::istringstream ein(text.aus);
    std::vector<std::string> z;
    for (std::string s; std::getline(ein, s);) z.push_back(s);
    ASSERT_EQ(z.size(), 4u + 2u + 49u);
    EXPECT_NE(z[4].find("AUFSATZ [mil]"), std::string::npos);
    EXPECT_EQ(z[5].find_first_not_of('-'), std::string::npos);
}

TEST(Tafel, ParabelJsonTiefUndSteilJeRasterweite) {
    auto wb = lade("moerser.wub");
    const Json j = json_lauf({"table", beispiel("moerser.wub"), "--format", "json"});
    const auto& zeilen = j["rows"].feld;
    ASSERT_EQ(zeilen.size(), 53u);
    for (const Json& z : zeilen) {
        const Artillerie a = artillerie(*wb, NAME_ENTF, z["ENTF"].f());
        EXPECT_FLOAT_EQ(z["low"]["AUFSATZ"].f(), mil(a.w[1]));
        EXPECT_FLOAT_EQ(z["low"]["FLUGZEIT"].f(), a.w[2]);
        EXPECT_FLOAT_EQ(z["low"]["DRIFT"].f(), mil(a.w[3]));
        if (a.w[5] == 0.0f) {
            EXPECT_EQ(z["high"].art, Json::NUL);
        } else {
            EXPECT_FLOAT_EQ(z["high"]["AUFSATZ"].f(), mil(a.w[5]));
            EXPECT_FLOAT_EQ(z["high"]["FLUGZEIT"].f(), a.w[6]);
        }
    }
    // At the greatest range only the apex row answers.
    EXPECT_EQ(zeilen.back()["high"].art, Json::NUL);
    EXPECT_EQ(zeilen.front()["high"].art, Json::OBJEKT);
}

// --- chart ---------------------------------------------------------------------

// The number of points of every polyline of an SVG text.
std::vector<int> linienpunkte(const std::string& svg) {
    std::vector<int> punkte;
    for (std::size_t p = svg.find("<polyline"); p != std::string::npos; p = svg.find("<polyline", p + 1)) {
        const std::size_t a = svg.find("points=\"", p) + 8;
        const std::string liste = svg.substr(a, svg.find('"', a) - a);
        punkte.push_back(liste.empty() ? 0 : 1 + static_cast<int>(std::count(liste.begin(), liste.end(), ' ')));
    }
    return punkte;
}

TEST(Diagramm, SvgDateiMitStandardUndGegebenenBedingungen) {
    const std::string datei = schreibe_datei("diagramm.svg", "");
    const Lauf lauf = starte({"chart", beispiel("feldhaubitze.wub"), "--pressure", "960", "--air-temp", "30", "-o",
                              datei});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    std::ifstream ein(datei);
    const std::string svg((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    std::remove(datei.c_str());
    EXPECT_EQ(xml_fehler(svg), "");
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    // Two panels, each with the standard and the given curve, over 49 ranges.
    EXPECT_EQ(linienpunkte(svg), (std::vector<int>{49, 49, 49, 49}));
    EXPECT_NE(svg.find("LUFTDRUCK 960 LUFTTEMP 30"), std::string::npos);
}

TEST(Diagramm, ParabelAufDieStandardausgabe) {
    const Lauf lauf = starte({"chart", beispiel("moerser.wub"), "-o", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(xml_fehler(lauf.aus), "");
    // Low angle over all 53 ranges; the high angle below the greatest range,
    // joined to the apex.
    EXPECT_EQ(linienpunkte(lauf.aus), (std::vector<int>{53, 53, 53, 53}));

    const Lauf standard = starte({"chart", beispiel("einfuehrung.wub"), "--output", "-"});
    ASSERT_EQ(standard.status, 0);
    EXPECT_EQ(xml_fehler(standard.aus), "");
    EXPECT_EQ(linienpunkte(standard.aus), (std::vector<int>{6, 6}));
}

TEST(Pruefhilfen, XmlUndJsonPruefungErkennenFehler) {
    EXPECT_EQ(xml_fehler("<a><b x=\"1\"/>t &amp; u</a>"), "");
    EXPECT_NE(xml_fehler("<a><b></a>"), "");
    EXPECT_NE(xml_fehler("<a x=1></a>"), "");
    EXPECT_NE(xml_fehler("<a>&nbsp;</a>"), "");
    EXPECT_NE(xml_fehler("<a></a><b></b>"), "");
    EXPECT_NO_THROW(lies_json("{\"a\": [1, -2.5e3, null, true, \"x\\n\"]}"));
    EXPECT_THROW(lies_json("{\"a\": 1,}"), std::runtime_error);
    EXPECT_THROW(lies_json("{\"a\": nan}"), std::runtime_error);
    EXPECT_THROW(lies_json("[1] 2"), std::runtime_error);
}

// --- errors --------------------------------------------------------------------

struct FehlerFall {
    const char* wozu;
    std::vector<std::string> argumente;
    int status;
    std::string meldung;  // a part of standard error
};

void PrintTo(const FehlerFall& f, std::ostream* os) { *os << f.wozu; }

class Fehlerwege : public ::testing::TestWithParam<FehlerFall> {};

TEST_P(Fehlerwege, StatusUndMeldungNurAufDerFehlerausgabe) {
    const FehlerFall& fall = GetParam();
    const Lauf lauf = starte(fall.argumente);
    EXPECT_EQ(lauf.status, fall.status) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << lauf.fehler;
    EXPECT_EQ(lauf.fehler.rfind("wurfbuch: error: ", 0), 0u) << lauf.fehler;
}

const std::string kEin = beispiel("einfuehrung.wub");

INSTANTIATE_TEST_SUITE_P(
    Aufrufe, Fehlerwege,
    ::testing::Values(
        FehlerFall{"missing book", {"summary", kBeispiele + "/fehlt.wub"}, 1,
                   "can't open " + kBeispiele + "/fehlt.wub (No such file or directory)"},
        FehlerFall{"book name without extension", {"table", kBeispiele + "/fehlt"}, 1,
                   "can't open " + kBeispiele + "/fehlt.wub"},
        FehlerFall{"directory", {"firing", kBeispiele, "--range", "100"}, 1, "is a directory"},
        FehlerFall{"malformed number", {"firing", kEin, "--range", "3km"}, 2, "'3km' is not a number"},
        FehlerFall{"not finite", {"firing", kEin, "--range", "inf"}, 2, "not a finite number"},
        FehlerFall{"malformed condition", {"table", kEin, "--air-temp", "warm"}, 2, "'warm' is not a number"},
        FehlerFall{"unknown option", {"firing", kEin, "--range", "100", "--wind", "3"}, 2, "not expected"},
        FehlerFall{"no query", {"firing", kEin}, 2, "exactly one of --range, --elevation and --time"},
        FehlerFall{"two queries", {"firing", kEin, "--range", "100", "--time", "3"}, 2, "exactly one of"},
        FehlerFall{"unknown format", {"table", kEin, "--format", "xml"}, 2, "xml not in"},
        FehlerFall{"no command", {}, 2, "subcommand is required"},
        FehlerFall{"no book", {"summary"}, 2, "book is required"},
        FehlerFall{"chart without file", {"chart", kEin}, 2, "--output is required"},
        FehlerFall{"unwritable chart", {"chart", kEin, "-o", "/nonexistent-dir/x.svg"}, 2,
                   "cannot write the chart"}),
    [](const ::testing::TestParamInfo<FehlerFall>& info) {
        std::string n = info.param.wozu;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Fehlerwege, AbgelehntesBuchMitDerMeldungDerBibliothek) {
    // The first 800 characters of a book: the header block is cut off.
    std::ifstream ein(beispiel("einfuehrung.wub"));
    std::string text(800, '\0');
    ein.read(&text[0], 800);
    const std::string datei = schreibe_datei("abgelehnt.wub", text);
    std::string erwartet;
    try {
        const std::size_t schnitt = datei.rfind('/');
        Wurfbuch wb(datei.substr(0, schnitt + 1), datei.substr(schnitt + 1), "");
    } catch (const Wurfbuch::Fehler& f) {
        erwartet = f.text;
    }
    ASSERT_FALSE(erwartet.empty());
    for (const char* befehl : {"summary", "table"}) {
        const Lauf lauf = starte({befehl, datei});
        EXPECT_EQ(lauf.status, 1);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_EQ(lauf.fehler, "wurfbuch: error: " + erwartet + "\n");
    }
    std::remove(datei.c_str());
}

TEST(Hilfe, JederBefehlZeigtEinBeispiel) {
    for (const char* befehl : {"summary", "firing", "table", "chart"}) {
        const Lauf lauf = starte({befehl, "--help"});
        EXPECT_EQ(lauf.status, 0) << befehl;
        EXPECT_EQ(lauf.fehler, "");
        EXPECT_NE(lauf.aus.find(std::string("wurfbuch ") + befehl + " examples/"), std::string::npos)
            << befehl << ":\n"
            << lauf.aus;
    }
    const Lauf haupt = starte({"--help"});
    EXPECT_EQ(haupt.status, 0);
    for (const char* befehl : {"summary", "firing", "table", "chart"})
        EXPECT_NE(haupt.aus.find(std::string("  wurfbuch ") + befehl + " "), std::string::npos) << befehl;
}

}  // namespace
