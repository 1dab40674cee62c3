// The range card's numbers set against the library's own answers, the card
// as a self-contained page, table at a step, and diff on books that differ
// in one value, in a section, or not at all.
#include "Buchmodell.h"
#include "Wurfbuch.h"
#include "kartendaten.h"
#include "kartenseite.h"
#include "pruefhilfen.h"
#include "pruefsumme.h"
#include "vergleichsdaten.h"

#include "sammlung.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

using nlohmann::json;
using namespace werkzeug;

const std::string kBeispiele = WURFBUCH_BEISPIELE;

std::string beispiel(const std::string& name) { return kBeispiele + "/" + name; }

// A file in a folder of this test program's own.
std::string neue_datei(const std::string& name) {
    // The folder is static, so it is made on the first call and shared by the tests of this
    // program that ask for files. Two tests that pick the same name would overwrite each other's
    // file.
    static const buecher::Verzeichnis ordner;
    return ordner.pfad() + name;
}

// A query command's preparation, with its options read from a command line.
Abfrage vorbereitet(const std::string& befehlszeile) {
    // Options must be registered before the parse, since CLI11 rejects arguments it does not know.
    // The false given to parse says that the string begins with the first argument and not with a
    // program name.
    CLI::App app;
    Abfrageoptionen o;
    o.anmelden(app);
    app.parse(befehlszeile, false);
    return abfrage_vorbereiten(o, false);
}

// The card of an example book; the options follow its name.
Karte karte(const std::string& befehlszeile, const Weitenwahl& wahl) {
    Abfrage a = vorbereitet(kBeispiele + "/" + befehlszeile);
    return karte_berechnen(a, wahl);
}

// Both operands are widened before the division, so the quotient is not rounded to float. The
// tests compare these results with the card's doubles by exact equality, which a float quotient
// would break.
double mil(float rad) { return static_cast<double>(rad) / static_cast<double>(kStrich); }

// Opens an example book directly through Wurfbuch and serves as the reference the tool's numbers
// are held against. The target elevation is set first, so standard and every wert() call belong to
// the section the test has chosen.
struct Bibliothek {
    explicit Bibliothek(const std::string& name, float winkel) : wb(kBeispiele, name, "") {
        wb.WB_zielhoehenwinkel(winkel);
        // This order is also the argument order of WB_tafelwerte and the index that
        // Korrekturspalte::bedingung holds. LUFTTEMP at index 1, for example, is what --air-temp
        // 25 changes in the test below.
        const char* namen[5] = {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND", "PULVERTEMP"};
        for (int i = 0; i < 5; ++i) wb.WB_std_parameter(namen[i], "", &standard[i]);
    }
    // AUFSATZ (g 1) or VORHALT (g 2), in mils, at a range under conditions.
    double wert(float weite, const std::array<float, 5>& b, int g) {
        float e, aufsatz, vorhalt, flugzeit;
        wb.WB_tafelwerte(NAME_ENTF, weite, b[0], b[1], b[2], b[3], b[4], &e, &aufsatz, &vorhalt, &flugzeit);
        return mil(g == 1 ? aufsatz : vorhalt);
    }
    Wurfbuch wb;
    std::array<float, 5> standard{};
};

TEST(Karte, EinheitskorrekturenSindDieAntwortenBeiStandardPlusMinusEinemSchritt) {
    Weitenwahl wahl;
    wahl.schritt = 500.0;
    const Karte k = karte("feldhaubitze.wub --target-angle 0 --air-temp 25", wahl);
    ASSERT_EQ(k.abschnitte.size(), 1u);
    // Elevation for LUFTDRUCK, LUFTTEMP, DELTA_V0 and PULVERTEMP, lead for
    // QUERWIND, each one step up and down: 10 hPa, 10 degrees, 1 m/s.
    ASSERT_EQ(k.korrekturen.size(), 10u);
    const float schritte[] = {10, -10, 10, -10, 1, -1, 1, -1, 10, -10};
    for (std::size_t i = 0; i < k.korrekturen.size(); ++i) EXPECT_EQ(k.korrekturen[i].schritt, schritte[i]) << i;
    EXPECT_TRUE(k.ohne_korrektur.empty());
    Bibliothek bib("feldhaubitze", 0.0f);
    const auto& zeilen = k.abschnitte[0].zeilen;
    ASSERT_EQ(zeilen.size(), 25u);  // 2000 to 14000 m
    std::array<float, 5> gegeben = bib.standard;
    gegeben[1] = 25.0f;
    for (const Kartenzeile& z : zeilen) {
        const float w = z.weite.wert;
        for (std::size_t i = 0; i < k.korrekturen.size(); ++i) {
            const Korrekturspalte& kor = k.korrekturen[i];
            std::array<float, 5> b = bib.standard;
            b[kor.bedingung] += kor.schritt;
            const int g = kor.vorhalt ? 2 : 1;
            EXPECT_EQ(z.korrekturen[i], bib.wert(w, b, g) - bib.wert(w, bib.standard, g))
                << "range " << w << ", column " << i;
        }
        // The card's own rows stand under the conditions given.
        EXPECT_EQ(z.werte[1], bib.wert(w, gegeben, 1));
        EXPECT_EQ(z.je_100, bib.wert(w + 100.0f, gegeben, 1) - bib.wert(w, gegeben, 1));
        EXPECT_EQ(z.je_100_extrapoliert, w > 13900.0f);
    }
}

// A step of 125 m over a book with rows 250 m apart gives 2000, 2125 and 2250. The middle one has
// no row in the book, and its book columns must stay empty instead of being interpolated.
TEST(Karte, BuchspaltenNurWoDieWeiteEineZeileDesBuchesIst) {
    Weitenwahl wahl;
    wahl.schritt = 125.0;
    wahl.von = 2000.0;
    wahl.bis = 2250.0;
    const Karte k = karte("feldhaubitze.wub --target-angle -50", wahl);
    ASSERT_EQ(k.buchspalten.size(), 3u);
    EXPECT_EQ(k.buchspalten[0].name, "FALLW");
    const auto& z = k.abschnitte[0].zeilen;
    ASSERT_EQ(z.size(), 3u);
    // The first two rows of the section at -50: 2000 24 0.1 3.2 77 573 0 and 2250 27.5 0.1 3.6 81.4 560 0.
    EXPECT_EQ(z[0].buch, (std::vector<std::optional<double>>{77.0, 573.0, 0.0}));
    EXPECT_EQ(z[1].buch, (std::vector<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt}));
    // The book's values are floats widened to double, so the literal has to be a float as well:
    // 81.4 as a double is a different number. The 77 and 573 above are exact in both types.
    EXPECT_EQ(z[2].buch[0], std::optional<double>(81.4f));
}

// The card writes ranges and values with the decimals the book writes its
// own (feldhaubitze: whole metres, tenths elsewhere), and the Note column
// only where a row has a note.
TEST(Karte, DezimalenDesBuchesUndNotizenNurWoEsWelcheGibt) {
    const Karte k = karte("feldhaubitze.wub --target-angle 0", {});
    EXPECT_EQ(k.stellen.entf, 0);
    EXPECT_EQ(k.stellen.aufsatz, 1);
    EXPECT_EQ(k.stellen.vorhalt, 1);
    EXPECT_EQ(k.stellen.flugzeit, 1);
    EXPECT_EQ(k.stellen.buch, (std::vector<int>{1, 0, 0}));  // FALLW, V_END, GIPFELHOEHE
    std::ostringstream html;
    karte_html(html, k);
    EXPECT_NE(html.str().find("<tr><td>2000</td><td>24.1</td>"), std::string::npos);
    EXPECT_EQ(html.str().find(">Note<"), std::string::npos);

    // A range between the book's rows is never shown rounded.
    Weitenwahl halb;
    halb.schritt = 12.5;
    halb.von = 2000.0;
    halb.bis = 2025.0;
    const Karte zwischen = karte("feldhaubitze.wub --target-angle 0", halb);
    EXPECT_EQ(zwischen.stellen.entf, 1);

    // 14250 m lies one step beyond the table, which the library
    // extrapolates; 14500 m two, which it refuses: the card says so.
    Weitenwahl jenseits;
    jenseits.schritt = 250.0;
    jenseits.von = 14000.0;
    jenseits.bis = 14500.0;
    const Karte weiter = karte("feldhaubitze.wub --target-angle 0 --extrapolate", jenseits);
    std::ostringstream mit_notiz;
    karte_html(mit_notiz, weiter);
    EXPECT_NE(mit_notiz.str().find(">Note<"), std::string::npos);
    EXPECT_NE(mit_notiz.str().find("<td class=\"notiz\">extrapolated</td>"), std::string::npos);
    EXPECT_NE(mit_notiz.str().find("<tr><td>14500</td><td>-</td>"), std::string::npos) << mit_notiz.str();
    EXPECT_NE(mit_notiz.str().find(std::string("<td class=\"notiz\">") +
                                   wurfbuch::statustext(wurfbuch::Antwortstatus::zu_weit) + "</td>"),
              std::string::npos);
}

// PARABEL: the change per 100 m on each branch is the library's AUFSATZ 100 m
// farther on the same branch less that here; rising on the low branch,
// falling on the high one.
TEST(Karte, ParabelAenderungJe100AufBeidenAesten) {
    const Karte k = karte("moerser.wub", {});
    ASSERT_EQ(k.abschnitte.size(), 1u);
    const Kartenabschnitt& s = k.abschnitte[0];
    ASSERT_EQ(s.parabel_je_100.size(), s.parabel.size());
    Wurfbuch wb(kBeispiele, "moerser", "");
    const auto aufsatz = [&wb](float weite, bool steil) {
        float e[2], a[2], t[2], d[2];
        wb.WB_artillerie(NAME_ENTF, weite, 0.0f, &e[0], &a[0], &t[0], &d[0], &e[1], &a[1], &t[1], &d[1]);
        return mil(a[steil ? 1 : 0]);
    };
    int beide = 0;
    for (std::size_t r = 0; r < s.parabel.size(); ++r) {
        const Parabelzeile& p = s.parabel[r];
        const float w = static_cast<float>(p.entf);
        if (s.parabel_je_100[r][0]) {
            EXPECT_EQ(*s.parabel_je_100[r][0], aufsatz(w + 100.0f, false) - (*p.flach)[0]) << w;
            EXPECT_GT(*s.parabel_je_100[r][0], 0.0) << w;
        }
        if (s.parabel_je_100[r][1]) {
            EXPECT_EQ(*s.parabel_je_100[r][1], aufsatz(w + 100.0f, true) - (*p.steil)[0]) << w;
            EXPECT_LT(*s.parabel_je_100[r][1], 0.0) << w;
            beide += s.parabel_je_100[r][0].has_value();
        }
    }
    EXPECT_GT(beide, 40);
    std::ostringstream html;
    karte_html(html, k);
    EXPECT_NE(html.str().find("Every target angle (the book has one table for all of them)"), std::string::npos);
}

TEST(Karte, BedingungenOhneTafelWerdenGenannt) {
    const Karte k = karte("einfuehrung.wub", {});
    for (const Korrekturspalte& kor : k.korrekturen) EXPECT_NE(kor.bedingung, LUFTDRUCK);
    bool luftdruck = false;
    for (const Ohne_korrektur& o : k.ohne_korrektur) luftdruck |= o.bedingung == LUFTDRUCK;
    EXPECT_TRUE(luftdruck);
    std::ostringstream html;
    karte_html(html, k);
    EXPECT_NE(html.str().find("No unit correction for air pressure (LUFTDRUCK)"), std::string::npos);
}

TEST(Karte, EineSeiteOhneFremdeDateien) {
    const Lauf lauf = starte({"card", beispiel("feldhaubitze.wub")});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const std::string& html = lauf.aus;
    // Each of these strings would make the page fetch or link to something outside itself.
    for (const char* fremd : {"<script", "src=", "href=", "@import", "url(", "<link"})
        EXPECT_EQ(html.find(fremd), std::string::npos) << fremd;
    for (const char* druck : {"@page", "size: A4", "thead { display: table-header-group; }", "break-inside: avoid",
                              "counter(page)", "<svg xmlns=", "Target angle -50", "Target angle 50"})
        EXPECT_NE(html.find(druck), std::string::npos) << druck;
    EXPECT_NE(html.find(sha256_datei(beispiel("feldhaubitze.wub"))), std::string::npos);
    // Cuts out the first drawing, from its opening tag to the end of its closing tag; the 6 is the
    // length of "</svg>". The page around it is HTML and is not put to the XML check.
    const std::size_t svg = html.find("<svg");
    EXPECT_EQ(xml_fehler(html.substr(svg, html.find("</svg>") + 6 - svg)), "");

    const Lauf parabel = starte({"card", beispiel("moerser.wub")});
    ASSERT_EQ(parabel.status, 0) << parabel.fehler;
    EXPECT_NE(parabel.aus.find("High angle"), std::string::npos);
    EXPECT_NE(parabel.aus.find("apex (SCHEITEL)"), std::string::npos);
}

TEST(Karte, Sha256) {
    const std::string datei = neue_datei("abc.txt");
    // The stream is a temporary, closed at the end of the statement, so the three bytes are on
    // disk before the hash reads them. No line end is written, since it would change the sum.
    std::ofstream(datei) << "abc";
    EXPECT_EQ(sha256_datei(datei), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Tafel, SchrittVonBis) {
    const json j = lies_json(starte({"table", beispiel("feldhaubitze.wub"), "--target-angle", "0", "--step", "100",
                                     "--from", "4000", "--to", "4500", "--columns", "--format", "json"})
                                 .aus);
    ASSERT_EQ(j["rows"].size(), 6u);
    Bibliothek bib("feldhaubitze", 0.0f);
    for (std::size_t i = 0; i < 6; ++i) {
        const json& z = j["rows"][i];
        const float w = 4000.0f + 100.0f * static_cast<float>(i);
        EXPECT_EQ(z["ENTF"].get<float>(), w);
        EXPECT_EQ(z["AUFSATZ"].get<float>(), static_cast<float>(bib.wert(w, bib.standard, 1)));
        // The book's rows are 250 m apart: of these, 4000 and 4500 have its values.
        EXPECT_EQ(z["book"]["FALLW"].is_null(), i != 0 && i != 5) << i;
    }
    // As the book writes it.
    EXPECT_EQ(j["units"]["book"]["GIPFELHOEHE"], "M");

    const struct {
        std::vector<std::string> argumente;
        int status;
        const char* meldung;
    } faelle[] = {
        {{"--from", "13000", "--to", "15000", "--step", "1000"}, 1, "the range 15000 m lies outside the book's table"},
        {{"--from", "5000", "--to", "4000"}, 2, "the first range (5000 m) lies beyond the last (4000 m)"},
        {{"--step", "0.001"}, 2, "at most 100000 are listed"},
        {{"--step", "0"}, 2, "--step"},
    };
    for (const auto& f : faelle) {
        std::vector<std::string> a = {"table", beispiel("feldhaubitze.wub")};
        a.insert(a.end(), f.argumente.begin(), f.argumente.end());
        const Lauf lauf = starte(a);
        EXPECT_EQ(lauf.status, f.status) << f.meldung << "\n" << lauf.fehler;
        EXPECT_NE(lauf.fehler.find(f.meldung), std::string::npos) << lauf.fehler;
    }
    const Lauf extrapoliert = starte({"table", beispiel("feldhaubitze.wub"), "--from", "13000", "--to", "15000",
                                      "--step", "1000", "--extrapolate", "--format", "csv"});
    EXPECT_EQ(extrapoliert.status, 0);
    const auto zeilen = lies_csv(extrapoliert.aus);
    ASSERT_EQ(zeilen.size(), 4u);
    // 15000 m lies four steps beyond the table: the library refuses it, and
    // the row says so with empty cells and, in JSON, its status.
    EXPECT_EQ(zeilen[3], (std::vector<std::string>{"15000", "", "", ""}));
    EXPECT_NE(extrapoliert.fehler.find("the range 15000 m: "), std::string::npos) << extrapoliert.fehler;
    const json jenseits = lies_json(starte({"table", beispiel("feldhaubitze.wub"), "--from", "13000", "--to", "15000",
                                     "--step", "1000", "--extrapolate", "--format", "json"})
                                 .aus);
    EXPECT_EQ(jenseits["rows"][0]["status"], "inside");
    EXPECT_EQ(jenseits["rows"][2]["status"], "too_far");
    EXPECT_TRUE(jenseits["rows"][2]["AUFSATZ"].is_null());
}

// A copy of feldhaubitze, changed, written where the tests write.
std::string geaendert(const std::string& name, void (*aendern)(buchmodell_typ&)) {
    // Loads the book, lets aendern edit its model in place and writes the model out as a new book.
    // As aendern is a plain function pointer, the lambdas passed in cannot capture anything. An
    // ASSERT failing inside one leaves just that lambda, and the file is written all the same.
    Wurfbuch wb(kBeispiele, "feldhaubitze", "");
    buchmodell_typ m = WB_buchmodell(wb.WB_ansicht());
    aendern(m);
    const std::string datei = neue_datei(name);
    std::ofstream(datei, std::ios::binary) << WB_buchtext(m);
    return datei;
}

// Sections that differ: the first lacks further columns the others have,
// or a section has no rows. Card, chart and table with --columns answer
// with --ignore-errors (the check finds these books faulty) and read no
// value a row does not hold; the sanitizer build runs these tests too.
TEST(Karte, AbschnitteMitAnderenSpaltenOderOhneZeilen) {
    const std::string schmal = geaendert("schmal.wub", [](buchmodell_typ& m) {
        // The first section's standard table loses its last columns
        // (FALLW, V_END, GIPFELHOEHE), which the others keep.
        {
            buchtafel_typ& t = m.abschnitte[0].tafeln[0];
            t.zeilenlaenge = 4;
            for (std::size_t c = 5; c < t.spalten.size(); ++c) t.spalten[c] = buchspalte_typ{};
            for (buchzeile_typ& z : t.zeilen)
                for (std::size_t c = 4; c < z.size(); ++c) z[c] = 0.0f;
            t.zeilen_schrift.clear();
        }
    });
    const std::string leer = geaendert("leer.wub", [](buchmodell_typ& m) {
        m.abschnitte[1].tafeln[0].zeilen.clear();
        m.abschnitte[1].tafeln[0].zeilen_schrift.clear();
    });
    struct Fall {
        std::vector<std::string> aufruf;  // "$S" the narrow book, "$L" the one with an empty section
        int status;
        std::string text;  // in the output, or for a refusal in the error
    };
    const std::vector<Fall> faelle = {
        // The narrow section's rows show - for the columns it lacks.
        {{"card", "$S"}, 0, "<td>-</td>"},
        {{"card", "$S", "--target-angle", "-50"}, 0, "Target angle -50"},
        {{"table", "$S", "--columns", "--target-angle", "-50"}, 0, "FLUGZEIT"},
        {{"chart", "$S", "-o", "-"}, 0, "</svg>"},
        // The section without rows is left out, with its reason, where others
        // are shown, and refused where it is the one asked for.
        {{"card", "$L"}, 0, "No firing data at this target angle: the book gives no firing data"},
        {{"chart", "$L", "-o", "-"}, 0, "</svg>"},
        {{"card", "$L", "--target-angle", "0"}, 1, "wurfbuch: error: the book gives no firing data"},
        {{"table", "$L", "--columns", "--target-angle", "0"}, 1, "wurfbuch: error: the book gives no firing data"},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> aufruf = f.aufruf;
        for (std::string& a : aufruf) a = a == "$S" ? schmal : a == "$L" ? leer : a;
        aufruf.push_back("--ignore-errors");
        const Lauf lauf = starte(aufruf);
        SCOPED_TRACE(f.aufruf[0] + " " + f.aufruf[1] + (aufruf.size() > 4 ? " " + aufruf[3] : ""));
        EXPECT_EQ(lauf.status, f.status) << lauf.fehler;
        EXPECT_EQ(lauf.fehler.find("Sanitizer"), std::string::npos) << lauf.fehler;
        EXPECT_NE((f.status == 0 ? lauf.aus : lauf.fehler).find(f.text), std::string::npos) << lauf.fehler;
    }
}

TEST(Vergleich, GleichEinWertUndEinAbschnitt) {
    const std::string buch = beispiel("feldhaubitze.wub");
    const Lauf gleich = starte({"diff", buch, buch});
    EXPECT_EQ(gleich.status, 0) << gleich.aus << gleich.fehler;
    EXPECT_NE(gleich.aus.find("The books answer alike"), std::string::npos);

    // AUFSATZ of the row of 6000 m (the 17th) in the section at 0, 0.5 mil more.
    const std::string ein_wert = geaendert("ein_wert.wub", [](buchmodell_typ& m) {
        ASSERT_EQ(m.abschnitte[1].winkel, 0.0f);
        ASSERT_EQ(m.abschnitte[1].tafeln[0].zeilen[16][0], 6000.0f);
        m.abschnitte[1].tafeln[0].zeilen[16][1] += 0.5f;
    });
    const Lauf lauf = starte({"diff", buch, ein_wert, "--format", "json"});
    EXPECT_EQ(lauf.status, 1) << lauf.fehler;
    const json j = lies_json(lauf.aus);
    EXPECT_FALSE(j["alike"].get<bool>());
    EXPECT_TRUE(j["header"].empty());
    ASSERT_EQ(j["compared"].size(), 4u);
    for (const json& s : j["compared"]) {
        if (s["target_angle"].get<float>() != 0.0f) {
            EXPECT_TRUE(s["tables"].empty());
            EXPECT_TRUE(s["firing_data"].empty());
            continue;
        }
        ASSERT_EQ(s["tables"].size(), 1u);
        const json& t = s["tables"][0];
        EXPECT_EQ(t["table"], 0) << t;
        EXPECT_EQ(t["difference"], "value") << t;
        EXPECT_EQ(t["row"], 17) << t;
        EXPECT_EQ(t["row_range"].get<float>(), 6000.0f) << t;
        EXPECT_EQ(t["column"], "AUFSATZ") << t;
        EXPECT_EQ(t["a"].get<float>(), 96.1f) << t;
        EXPECT_EQ(t["b"].get<float>(), 96.1f + 0.5f) << t;
        EXPECT_EQ(t["values_differ"], 1) << t;
        ASSERT_FALSE(s["firing_data"].empty());
        // Under every set of conditions the change stands at 6000 m, in AUFSATZ only.
        for (const json& d : s["firing_data"]) {
            EXPECT_EQ(d["quantity"], "AUFSATZ") << d;
            EXPECT_EQ(d["at_range"].get<float>(), 6000.0f) << d;
            EXPECT_NEAR(d["largest"].get<float>(), 0.5f, 1e-3f) << d;
        }
        EXPECT_EQ(s["firing_data"][0]["conditions"], "standard conditions");
    }

    const Lauf text = starte({"diff", buch, ein_wert});
    EXPECT_NE(text.aus.find("table 0 (STANDARD): row 17 (6000) column AUFSATZ: 96.1 in A, 96.6 in B"),
              std::string::npos)
        << text.aus;

    const std::string ohne_abschnitt =
        geaendert("ohne_abschnitt.wub", [](buchmodell_typ& m) { m.abschnitte.pop_back(); });
    const Lauf abschnitt = starte({"diff", ohne_abschnitt, buch});
    EXPECT_EQ(abschnitt.status, 1) << abschnitt.fehler;
    EXPECT_NE(abschnitt.aus.find("Sections only in B (target angles): 100"), std::string::npos) << abschnitt.aus;

    const Lauf fehlt = starte({"diff", buch, neue_datei("gibt_es_nicht.wub")});
    EXPECT_EQ(fehlt.status, 2);
}

// diff says what a column is (a unit in the standard table, a level in a
// non-standard one), "(none)" for what a book lacks, and a book's check
// errors.
TEST(Vergleich, SpaltenStufenUndPruefungsfehler) {
    const std::string buch = beispiel("feldhaubitze.wub");
    const std::string einheit = geaendert("einheit.wub", [](buchmodell_typ& m) {
        buchspalte_typ& flugzeit = m.abschnitte[0].tafeln[0].spalten[4];
        ASSERT_EQ(flugzeit.name, "FLUGZEIT");
        flugzeit.einheit = "mil";
        flugzeit.wert = 2.0f * 3.14159265f / 6400.0f;
    });
    const Lauf e = starte({"diff", buch, einheit});
    EXPECT_NE(e.aus.find("column 4 (BELEGUNG): FLUGZEIT [s] in A, FLUGZEIT [mil] in B"), std::string::npos) << e.aus;
    EXPECT_NE(e.aus.find("B has 2 check errors: it is read differently"), std::string::npos) << e.aus;
    EXPECT_EQ(e.aus.find("A has"), std::string::npos) << e.aus;
    EXPECT_NE(e.aus.find("run 'wurfbuch check " + einheit + "'"), std::string::npos) << e.aus;
    const json j = lies_json(starte({"diff", buch, einheit, "--format", "json"}).aus);
    EXPECT_EQ(j["check_errors"]["a"], 0);
    EXPECT_EQ(j["check_errors"]["b"], 2);

    const std::string stufe = geaendert("stufe.wub", [](buchmodell_typ& m) {
        buchtafel_typ& t = m.abschnitte[0].tafeln[1];
        ASSERT_EQ(t.parameter, "LUFTDRUCK");
        t.spalten[2].wert += 1.0f;
    });
    const Lauf s = starte({"diff", buch, stufe});
    EXPECT_NE(s.aus.find("(BELEGUNG): AUFSATZ at "), std::string::npos) << s.aus;
    EXPECT_EQ(s.aus.find("AUFSATZ ("), std::string::npos) << s.aus;

    // B's first section lacks its last table, QUERWIND.
    const std::string ohne = geaendert("ohne.wub", [](buchmodell_typ& m) {
        ASSERT_EQ(m.abschnitte[0].tafeln.back().parameter, "QUERWIND");
        m.abschnitte[0].tafeln.pop_back();
    });
    const Lauf o = starte({"diff", buch, ohne});
    EXPECT_NE(o.aus.find("PARAMETER QUERWIND in A, (none) in B"), std::string::npos) << o.aus;
    EXPECT_EQ(o.aus.find(",  in B"), std::string::npos) << o.aus;
}

}  // namespace
