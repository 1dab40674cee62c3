// The writer: the model of a book, written as text, reads back as the same
// model bit for bit and answers every query as the book it came from; a
// model the format cannot hold is refused with a message that names the
// field; and numbers are written so that the reader's conversion gives them
// back.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <locale>
#include <random>
#include <tuple>

#include "Buchmodell.h"
#include "Buchpruefung.h"
#include "modell/buchmodell_intern.h"
#include "hilfen.h"
#include "sammlung.h"
#include "format/text.h"
#include "format/zahlschrift.h"

namespace {

namespace fs = std::filesystem;

// The bit pattern tells 0 from -0 and lets a NaN equal the same NaN, which == does not. memcpy is
// the permitted way to look at a float's bytes as an integer.
std::uint32_t bits(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Binary mode keeps carriage returns as they are in the file. A file that cannot be opened gives
// an empty text, not an error.
std::string lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

std::vector<fs::path> dateienIn(const fs::path& ordner) {
    std::vector<fs::path> dateien;
    for (const auto& e : fs::directory_iterator(ordner)) {
        if (e.path().extension() == ".wub") dateien.push_back(e.path());
    }
    // The directory iterator gives no particular order. The names are sorted because the damage in
    // mitSchaeden comes from one random sequence across the whole list, so another order would
    // damage the books differently and change the book numbers in failures.
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

const fs::path QUELLEN = WURFBUCH_QUELLORDNER;

// The loaded book is a temporary that lives until the end of this statement, so the view is used
// only while the book exists. The model returned is used long after that and must not depend on
// it.
buchmodell_typ modellVon(const std::string& text) { return WB_buchmodell(lade(text)->WB_ansicht()); }

// ---- Two books answer every query alike ---------------------------------

struct Bedingungen {
    // The members stand in the order in which WB_tafelwerte takes them, and the sets of conditions
    // below are initialised by position. Changing the order here means changing those lists too.
    float luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
};

// Asks both books the same, in the same order (so that their caches and
// working sets go the same way), and reports the first answer that differs
// in any bit.
class Gegenueberstellung {
public:
    Gegenueberstellung(Wurfbuch& alt, Wurfbuch& neu) : alt_(alt), neu_(neu) {}

    bool gleich() const { return !abweichung_; }

    // Compares what can be read without a table query: status with its message, version,
    // ammunition parameters and range limits.
    void lesewerte() {
        std::string m1, m2;
        vergleiche("WB_status", {static_cast<float>(alt_.WB_status(&m1))}, {static_cast<float>(neu_.WB_status(&m2))});
        if (m1 != m2) melde("WB_status message: \"" + m1 + "\" and \"" + m2 + "\"");
        if (std::strcmp(alt_.WB_version(), neu_.WB_version()) != 0) melde("WB_version");
        float a[3], b[3];
        alt_.WB_muni_parameter(&a[0], &a[1], &a[2]);
        neu_.WB_muni_parameter(&b[0], &b[1], &b[2]);
        vergleiche("WB_muni_parameter", {a[0], a[1], a[2]}, {b[0], b[1], b[2]});
        alt_.WB_entfernung_range(&a[0], &a[1], &a[2]);
        neu_.WB_entfernung_range(&b[0], &b[1], &b[2]);
        vergleiche("WB_entfernung_range", {a[0], a[1], a[2]}, {b[0], b[1], b[2]});
    }

    // Parameters without a table in the book are asked as well, and the empty column name beside
    // the three real ones. Both results start at -1, so one that a call leaves unwritten is
    // compared as -1 on both sides.
    void standardwerte(const std::vector<std::string>& parameter) {
        std::vector<std::string> namen = {"DELTA_V0", "LUFTTEMP", "LUFTDRUCK", "LAENGSWIND", "QUERWIND", "PULVERTEMP"};
        namen.insert(namen.end(), parameter.begin(), parameter.end());
        for (const std::string& p : namen) {
            for (const char* spalte : {"", "AUFSATZ", "VORHALT", "FLUGZEIT"}) {
                float a = -1, b = -1;
                int ra = alt_.WB_std_parameter(p, spalte, &a), rb = neu_.WB_std_parameter(p, spalte, &b);
                vergleiche("WB_std_parameter " + p + " " + spalte, {static_cast<float>(ra), a},
                           {static_cast<float>(rb), b});
            }
        }
    }

    // The three kinds of table query, under each set of conditions: for
    // the ranges given, then for the elevation settings and times of
    // flight those ranges gave; and the parabolic solutions.
    void abfragen(const std::vector<float>& entfernungen, const std::vector<Bedingungen>& bedingungen) {
        for (const Bedingungen& c : bedingungen) {
            std::vector<float> aufsaetze, flugzeiten;
            for (float e : entfernungen) {
                // The answers of the first book become the questions of the next two loops, for
                // both books. If each were asked with its own answers, one early difference would
                // spread to the rest.
                const std::vector<float> a = tafelwerte(NAME_ENTF, e, c);
                aufsaetze.push_back(a[1]);
                flugzeiten.push_back(a[3]);
            }
            for (float x : aufsaetze) tafelwerte(NAME_AUFSATZ, x, c);
            for (float x : flugzeiten) tafelwerte(NAME_FLUGZEIT, x, c);
        }
        for (float e : entfernungen) {
            for (TAFEL_NAMEN_ET name : {NAME_ENTF, NAME_AUFSATZ, NAME_FLUGZEIT}) {
                // The elevation settings and times of flight are rough figures derived from the
                // range: 1000 becomes a setting of 0.1 and a time of 5. Only the same question to
                // both books matters here, not whether it has a solution.
                float wert = name == NAME_ENTF ? e : name == NAME_AUFSATZ ? e * 1e-4f : e * 5e-3f;
                float a[8] = {}, b[8] = {};
                alt_.WB_artillerie(name, wert, 0, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7]);
                neu_.WB_artillerie(name, wert, 0, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]);
                vergleiche("WB_artillerie " + std::to_string(name) + " " + std::to_string(wert),
                           std::vector<float>(a, a + 8), std::vector<float>(b, b + 8));
            }
        }
    }

    // Besides comparing the result, this switches both books to the angle, so queries made
    // afterwards run on the newly chosen tables.
    void zielhoehe(float winkel) {
        int a = alt_.WB_zielhoehenwinkel(winkel), b = neu_.WB_zielhoehenwinkel(winkel);
        if (a != b) melde("WB_zielhoehenwinkel " + std::to_string(winkel));
    }

private:
    // The answers of the first book.
    std::vector<float> tafelwerte(TAFEL_NAMEN_ET name, float wert, const Bedingungen& c) {
        std::vector<float> a(4, -1.0f), b(4, -1.0f);
        alt_.WB_tafelwerte(name, wert, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &a[0], &a[1],
                           &a[2], &a[3]);
        neu_.WB_tafelwerte(name, wert, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &b[0], &b[1],
                           &b[2], &b[3]);
        vergleiche("WB_tafelwerte " + std::to_string(name) + " " + std::to_string(wert) + " at LUFTTEMP " +
                       std::to_string(c.lufttemp),
                   a, b);
        return a;
    }

    // The length of the first list decides how far the comparison goes, so the second must be at
    // least as long. It stops at the first difference within an answer.
    void vergleiche(const std::string& frage, const std::vector<float>& a, const std::vector<float>& b) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (bits(a[i]) != bits(b[i])) {
                melde(frage + ", result " + std::to_string(i) + ": " + std::to_string(a[i]) + " and " +
                      std::to_string(b[i]));
                return;
            }
        }
    }

    void melde(const std::string& was) {
        // Only the first difference is reported; later ones usually follow from it. ADD_FAILURE
        // does not leave the function, so callers that want to stop have to ask gleich().
        if (!abweichung_) ADD_FAILURE() << "the written book answers differently: " << was;
        abweichung_ = true;
    }

    Wurfbuch& alt_;
    Wurfbuch& neu_;
    bool abweichung_ = false;
};

// Ranges to ask: rows of the working set's standard table (at most about
// forty), the points between them, and ranges beyond both ends.
std::vector<float> entfernungen(const Buchansicht& ansicht) {
    const tafel_typ& s = ansicht.tafel(0, 0);
    std::vector<float> e;
    // Below 80 rows the division gives 0 or 1 and every row is asked; 600 rows give a step of 15
    // and 40 rows.
    const int schritt = std::max(1, s.zeilen / 40);
    for (int i = 0; i < s.zeilen; i += schritt) {
        float x = s.daten[i].werte[0];
        e.push_back(x);
        // A point 37 percent of the way to the next row, so that the books have to interpolate:
        // between 1000 and 1100 it is 1037.
        if (i + 1 < s.zeilen) e.push_back(x + (s.daten[i + 1].werte[0] - x) * 0.37f);
    }
    if (s.zeilen > 0) {
        e.push_back(s.daten[0].werte[0] - 777.0f);
        e.push_back(s.daten[s.zeilen - 1].werte[0] + 1234.5f);
    }
    // A book whose standard table has no rows still gets two ranges, so that its queries are
    // compared too.
    if (e.empty()) e = {0.0f, 1000.0f};
    return e;
}

// Reads the values and defaults first, then queries the tables as loaded, and switches angles
// last, because a switch replaces the working set that the earlier queries are meant to test. The
// model supplies only the parameter names to ask.
void gleicheAntworten(Wurfbuch& alt, Wurfbuch& neu, const buchmodell_typ& modell) {
    Gegenueberstellung g(alt, neu);
    g.lesewerte();
    std::vector<std::string> parameter;
    for (const auto& a : modell.abschnitte) {
        for (const auto& t : a.tafeln) parameter.push_back(t.parameter);
    }
    g.standardwerte(parameter);

    const param_typ& k = alt.WB_ansicht().kopf();
    const Bedingungen standard{k.luftdruck, k.lufttemp, k.delta_v0, k.querwind, k.pulvertemp};
    const std::vector<Bedingungen> alle = {
        standard,
        {k.luftdruck - 25.0f, k.lufttemp + 12.0f, k.delta_v0 + 4.0f, k.querwind + 6.0f, k.pulvertemp - 15.0f},
        {k.luftdruck + 40.0f, k.lufttemp - 20.0f, k.delta_v0 - 7.5f, k.querwind - 9.0f, k.pulvertemp + 30.0f}};
    g.abfragen(entfernungen(alt.WB_ansicht()), alle);

    // Every stored angle, the angles between them, beyond both ends, and
    // the same angle twice; the queries again after each switch.
    const int n = alt.WB_ansicht().abschnitte();
    // The list is complete before the first switch is made. Stored sections are numbered from 1;
    // number 0, which the range selection uses, is the working set.
    std::vector<float> winkel;
    for (int i = 1; i <= n; ++i) {
        float w = alt.WB_ansicht().winkel(i);
        winkel.push_back(w);
        if (i < n) winkel.push_back(w + (alt.WB_ansicht().winkel(i + 1) - w) * 0.4f);
    }
    if (n > 0) {
        winkel.push_back(alt.WB_ansicht().winkel(1) - 100.0f);
        // The same angle a second time, right after the first, when the books are already set to
        // it.
        winkel.push_back(winkel.back());
        winkel.push_back(alt.WB_ansicht().winkel(n) + 100.0f);
    } else {
        winkel.push_back(3.0f);
    }
    for (float w : winkel) {
        // Stops once the books have differed, since further switches would only repeat the trouble
        // at some length.
        if (!g.gleich()) return;
        g.zielhoehe(w);
        // The ranges are taken anew after each switch, because the standard table in the working
        // set may have other rows now.
        g.abfragen(entfernungen(alt.WB_ansicht()), {standard, alle[1]});
    }
}

// Comment lines hold nothing a reader looks for.
void pruefeKommentare(const std::string& text) {
    static const char* const SCHLUESSEL[] = {"WURF_BUCH",
                                             "MUNITION",
                                             "VERSION",
                                             "MUNI_PARAMETER",
                                             "KALIBER",
                                             "MASSE",
                                             "V0",
                                             "STD_PARAMETER",
                                             "DELTA",
                                             "LUFTTEMP",
                                             "LUFTDRUCK",
                                             "LAENGSWIND",
                                             "QUERWIND",
                                             "PULVERTEMP",
                                             "ENTFERNUNG_RANGE",
                                             "MIN",
                                             "MAX",
                                             "SCHEITEL",
                                             "BALLISTIK",
                                             "STANDARD_TAFEL",
                                             "NICHT_STD_TAFEL",
                                             "KORREKTUR_TAFEL",
                                             "ZIELHOEHENWINKEL",
                                             "PARAMETER",
                                             "BELEGUNG",
                                             "ZEILENLAENGE",
                                             "DATENBLOCK",
                                             "ENDE"};
    std::size_t anfang = 0;
    // Goes from line feed to line feed and relies on the last line ending with one as well.
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        std::string zeile = text.substr(anfang, ende - anfang);
        anfang = ende + 1;
        if (zeile.empty() || zeile[0] != '#') continue;
        std::string gross = zeile;
        // The line is put in capitals first because the keyword search ignores case: a comment
        // with "min" in it would be found as MIN.
        upperCase(gross.data(), static_cast<int>(gross.size()));
        for (const char* s : SCHLUESSEL) EXPECT_EQ(gross.find(s), std::string::npos) << zeile;
        EXPECT_EQ(zeile.find_first_of("={}[]()\""), std::string::npos) << zeile;
    }
}

// The rules the check raises on a book.
std::vector<std::string> regeln(const std::string& text) {
    // Reduced to a sorted list without repeats, as std::includes requires. The comparison in
    // rundweg is therefore about which rules are raised, not how often or in which line.
    std::vector<std::string> r;
    for (const Befund& b : WB_pruefe_datei(schreibeDatei(text))) r.push_back(b.regel);
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// The model of the book, written, loaded again: the same model, the same
// text from either model, also with CR-LF line ends, and the same answers.
// The check finds in the book written nothing it does not find in the book
// it comes from: what it still finds is in the contents.
void rundweg(const std::string& text) {
    // The first book stays loaded until the end, so that its answers can be compared with those of
    // the written one and its model taken again afterwards.
    auto alt = lade(text);
    const buchmodell_typ modell = WB_buchmodell(alt->WB_ansicht());
    const std::string geschrieben = WB_buchtext(modell);
    auto neu = lade(geschrieben);
    const buchmodell_typ gelesen = WB_buchmodell(neu->WB_ansicht());
    // An empty string means no difference. ASSERT leaves only this function: the checks below make
    // no sense on differing models, but the caller goes on with its next book.
    ASSERT_EQ(WB_modellunterschied(modell, gelesen), "");
    EXPECT_EQ(WB_buchtext(modell), geschrieben);
    // Writing the model read back must give the same text, so a book does not change further when
    // it is loaded and saved repeatedly.
    EXPECT_EQ(WB_buchtext(gelesen), geschrieben);
    // mitCrLf changes the line ends only, so a carriage return that got into a name or value would
    // show up as a difference.
    EXPECT_EQ(WB_modellunterschied(modell, modellVon(buecher::mitCrLf(geschrieben))), "");
    pruefeKommentare(geschrieben);
    const std::vector<std::string> vorher = regeln(text), nachher = regeln(geschrieben);
    // Set inclusion in one direction: the written book may raise fewer rules than its source,
    // since faults of layout can vanish, but no new one.
    EXPECT_TRUE(std::includes(vorher.begin(), vorher.end(), nachher.begin(), nachher.end()))
        << ::testing::PrintToString(nachher) << " not all in " << ::testing::PrintToString(vorher);
    gleicheAntworten(*alt, *neu, modell);
    // Queries and switches do not change the model.
    EXPECT_EQ(WB_modellunterschied(modell, WB_buchmodell(alt->WB_ansicht())), "");
}

// Three different correction tables in force, in a book with sections.
std::string dreiKorrekturen() {
    Buchtext b;
    schreibeKopf(b);
    // Each section gets the same two tables and differs from the others only in its angle.
    for (const char* winkel : {"-10", "0", "10"}) {
        Tafel s = standardTafel();
        Tafel l = lufttempTafel();
        s.winkel = l.winkel = winkel;
        schreibeTafel(b, s);
        schreibeTafel(b, l);
    }
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 6.5"});
    schreibeKorrektur(b, "LUFTTEMP", "KORR_A", {"-20 1.25 7", "0 0.5 8", "40 -0.75 9"});
    schreibeKorrektur(b, "HOEHE", "KORR_B", {"0 0", "1000 -0.001"});
    return b.str();
}

}  // namespace

TEST(Schreiber, BeispielbuecherLesenSichWieGeschrieben) {
    for (const fs::path& datei : dateienIn(QUELLEN / "examples")) {
        SCOPED_TRACE(datei.string());
        rundweg(lies(datei));
    }
}

// SCOPED_TRACE adds the name of the book to each failure raised inside rundweg, which by itself
// does not know which text it was given.
TEST(Schreiber, ErzeugteBuecherLesenSichWieGeschrieben) {
    struct Fall {
        const char* name;
        std::string text;
    } faelle[] = {
        {"einfach", buecher::einfach()},
        {"voll", buecher::voll()},
        {"elevation", buecher::elevation()},
        {"parabel", buecher::parabel()},
        {"parabel, 600 rows", buecher::parabelBuch(600)},
        {"25 sections, 12 non-standard tables, 600 rows", buecher::rohrBuch(buecher::Umfang{})},
        {"three correction tables", dreiKorrekturen()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rundweg(f.text);
    }
    // The books written are loaded with their correction tables in force.
    const buchmodell_typ drei = modellVon(dreiKorrekturen());
    // ASSERT and not EXPECT, because the next line reads the third element.
    ASSERT_EQ(drei.korrekturen.size(), 3u);
    EXPECT_EQ(drei.korrekturen[2].parameter, "HOEHE");
    EXPECT_EQ(modellVon(buecher::rohrBuch(buecher::Umfang{})).abschnitte.size(), 25u);
}

TEST(Schreiber, ZahlenMitPunktWasImmerDasLocaleSagt) {
    struct Komma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet and deletes it, so there is no delete here. With
    // this locale, a stream that uses the global setting would write 1013,25 for 1013.25.
    const std::locale vorher = std::locale::global(std::locale(std::locale::classic(), new Komma));
    const std::string text = WB_buchtext(modellVon(buecher::voll()));
    // Restored before the checks, so that neither their messages nor later tests run with the
    // comma.
    std::locale::global(vorher);
    EXPECT_NE(text.find("LUFTDRUCK = 1013\n"), std::string::npos);
    EXPECT_NE(text.find(" 0.4"), std::string::npos);
    // No comma may appear anywhere in the text, which also rules out separators between groups of
    // digits.
    EXPECT_EQ(text.find(','), std::string::npos);
}

TEST(Schreiber, ErgaenztesModellVonHand) {
    // A model put together by hand with gaps: the standard table has no parameter, column 1 no
    // name and several columns no unit. WB_ergaenzen has to fill in what the reader would supply,
    // because the writer refuses a model that would read back differently, for example an AUFSATZ
    // column without a unit.
    buchmodell_typ m;
    m.kopf.munition = "Hand 1";
    m.kopf.kaliber = 105;
    m.kopf.luftdruck = 1013.25f;
    m.kopf.lufttemp = -5;
    m.kopf.min = 1000;
    m.kopf.max = 2000;
    m.kopf.delta = 1000;
    buchtafel_typ s;
    s.zeilenlaenge = 3;
    s.spalten[2].name = "AUFSATZ";
    s.spalten[2].einheit = "STRICH";
    s.spalten[3].name = "FLUGZEIT";
    s.spalten[4].name = "V_END";
    s.spalten[4].einheit = "KM";
    s.zeilen = {{1000, 12.5f, 3.25f, 700}, {2000, 30, 7, 650}};
    buchtafel_typ l;
    l.parameter = "LUFTTEMP";
    l.zeilenlaenge = 2;
    l.spalten[0].wert = 15;
    l.spalten[2] = {"AUFSATZ", "", 25};
    l.zeilen = {{1000, -0.5f}, {2000, -1.25f}};
    // The tables are copied into the model here, so they have to be complete by now; later changes
    // to s or l would not reach it.
    m.abschnitte = {{0.0f, {s, l}}};
    m.korrekturen = {{"PULVERTEMP", "DELTA_V0", {{-30, -12}, {21, 0}, {50, 6.5f}}, {}}};

    WB_ergaenzen(m);
    const auto& st = m.abschnitte[0].tafeln[0].spalten;
    EXPECT_EQ(m.abschnitte[0].tafeln[0].parameter, "STANDARD");
    EXPECT_EQ(st[0].name, " ");
    EXPECT_EQ(st[1].name, "ENTF");
    EXPECT_EQ(st[1].einheit, "m");
    // Units that were given are replaced as well: STRICH becomes "mil" with its factor in the
    // column's level, and KM under V_END becomes "m/s".
    EXPECT_EQ(st[2].einheit, "mil");
    EXPECT_EQ(bits(st[2].wert), bits(9.8174775e-4f));
    EXPECT_EQ(st[3].einheit, "s");
    EXPECT_EQ(st[4].einheit, "m/s");
    EXPECT_EQ(m.abschnitte[0].tafeln[1].spalten[0].name, "standard");
    EXPECT_EQ(m.abschnitte[0].tafeln[1].spalten[2].einheit, "mil");

    const std::string text = WB_buchtext(m);
    EXPECT_EQ(WB_modellunterschied(m, modellVon(text)), "");
    EXPECT_NE(text.find("LUFTTEMP = -5\n"), std::string::npos);
}

// Models the format cannot hold are refused with a message that names the
// place and the member, and nothing is written.
namespace {

// The basis is held by reference and must outlive the case, which the static models below do. The
// change is applied to a copy. feld is the member the error has to name, and it is empty where no
// single member is to blame.
struct Verweigerung {
    const buchmodell_typ& basis;
    std::function<void(buchmodell_typ&)> aendere;
    std::vector<std::string> meldung;  // what the message says, in parts
    std::string feld;
};

const buchmodell_typ& vollesModell() {  // tables 1 LUFTDRUCK, 2 LUFTTEMP, 3 DELTA_V0, 4 QUERWIND
    // Loaded once, on first use, and shared by the tests from then on; it is const so that one
    // case cannot alter the basis of the next.
    static const buchmodell_typ m = modellVon(buecher::voll());
    return m;
}
const buchmodell_typ& winkelModell() {  // sections at -5, 0, 5, 10
    static const buchmodell_typ m = modellVon(buecher::elevation());
    return m;
}
buchtafel_typ& standard(buchmodell_typ& m) { return m.abschnitte[0].tafeln[0]; }
// The standard table is element 0, so the index of any other table in the section is also its
// number in the messages: element 2 is "table 2".
buchtafel_typ& lufttemp(buchmodell_typ& m) { return m.abschnitte[0].tafeln[2]; }
// The negative number closest to 0. Its text would be 48 characters, a sign, "0." and 45 decimals,
// one more than a value may have; without the sign it would just fit.
const float klein = -std::numeric_limits<float>::denorm_min();

// WB_buchtext_pruefen, which reads the text once for the writer and the
// check and judges the shape of the model's tables in the check, against the
// steps it stands for: the same text and findings, or the same refusal.
void wieEinzeln(const buchmodell_typ& m) {
    std::string einzeln, zusammen, verweigert;
    try {
        einzeln = WB_buchtext(m);
    } catch (const Schreibfehler& e) {
        // The message and the field are joined into one string so that both are compared at once;
        // an empty string means that the writer accepted the model.
        verweigert = std::string(e.what()) + " | " + e.feld;
    }
    std::vector<Befund> befunde;
    std::vector<Modellbefund> formen;
    try {
        zusammen = WB_buchtext_pruefen(m, "b", &befunde, &formen);
        // Reached only if the combined call did not refuse the model, so the separate writer must
        // not have refused it either.
        EXPECT_EQ(verweigert, "");
    } catch (const Schreibfehler& e) {
        EXPECT_EQ(std::string(e.what()) + " | " + e.feld, verweigert);
        // After a refusal there is neither text nor findings left to compare.
        return;
    }
    EXPECT_EQ(zusammen, einzeln);
    // Checked under the same name "b", because the file name is part of each finding and is
    // compared with the rest.
    const std::vector<Befund> erwartet = WB_pruefe_text("b", einzeln);
    ASSERT_EQ(befunde.size(), erwartet.size());
    for (std::size_t i = 0; i < befunde.size(); ++i) {
        const Befund &a = befunde[i], &b = erwartet[i];
        EXPECT_EQ(std::tie(a.datei, a.zeile, a.spalte, a.schwere, a.regel, a.meldung, a.abhilfe),
                  std::tie(b.datei, b.zeile, b.spalte, b.schwere, b.regel, b.meldung, b.abhilfe));
    }
    const std::vector<Modellbefund> eigene = WB_pruefe_formen(m);
    // Equal sizes are asserted first, since the loop indexes both lists by the length of one.
    ASSERT_EQ(formen.size(), eigene.size());
    for (std::size_t i = 0; i < formen.size(); ++i) {
        const Modellbefund &a = formen[i], &b = eigene[i];
        EXPECT_EQ(std::tie(a.ort.abschnitt, a.ort.tafel, a.ort.korrektur, a.ort.zeile, a.ort.spalte, a.befund.schwere,
                           a.befund.regel, a.befund.meldung, a.befund.abhilfe),
                  std::tie(b.ort.abschnitt, b.ort.tafel, b.ort.korrektur, b.ort.zeile, b.ort.spalte, b.befund.schwere,
                           b.befund.regel, b.befund.meldung, b.befund.abhilfe));
    }
}

void erwarteVerweigerung(const std::vector<Verweigerung>& faelle) {
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const Verweigerung& f = faelle[i];
        // The first part of the message labels the case, so each entry in the tables needs at
        // least one part.
        SCOPED_TRACE("case " + std::to_string(i + 1) + ": " + f.meldung[0]);
        buchmodell_typ m = f.basis;
        f.aendere(m);
        try {
            WB_buchtext(m);
            // Reached only when nothing was thrown, which means the writer took a model it had to
            // refuse.
            ADD_FAILURE() << "written";
        } catch (const Schreibfehler& e) {
            for (const std::string& teil : f.meldung)
                EXPECT_NE(std::string(e.what()).find(teil), std::string::npos) << e.what();
            EXPECT_EQ(e.feld, f.feld) << e.what();
        }
        // Runs the altered model through the combined call as well, which has to refuse it with
        // the same message and field.
        wieEinzeln(m);
    }
}

}  // namespace

// The limits of the format.
TEST(ModellVerweigert, Grenzen) {
    const buchmodell_typ& voll = vollesModell();
    const buchmodell_typ& winkel = winkelModell();
    // Most counts go just one past their limit: 601 rows, 17 values, 13 further tables, 26
    // sections, 48 characters. The copies made by resize repeat existing entries, so the number is
    // what the message has to name, although repeated angles or parameters might be objected to as
    // well.
    erwarteVerweigerung({
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).zeilen.resize(601); },
         {"section 1, table 2 (LUFTTEMP): 601 rows; a table holds at most 600"},
         "zeilen"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).zeilenlaenge = 17; },
         {"section 1, standard table: ZEILENLAENGE 17; a row holds at most 16 values"},
         "zeilenlaenge"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).zeilenlaenge = -1; },
         {"ZEILENLAENGE -1 cannot be written"},
         "zeilenlaenge"},
        {voll,
         [](buchmodell_typ& m) {
             // 14 elements are the standard table and 13 others, one more than a section may have.
             buchtafel_typ t = m.abschnitte[0].tafeln[1];
             m.abschnitte[0].tafeln.resize(14, t);
         },
         {"section 1: 13 non-standard tables; a section holds at most 12"},
         "tafeln"},
        {voll,
         [](buchmodell_typ& m) {
             buchkorrektur_typ k = m.korrekturen[0];
             m.korrekturen.resize(4, k);
         },
         {"4 correction tables"},
         "korrekturen"},
        {winkel,
         [](buchmodell_typ& m) {
             buchabschnitt_typ a = m.abschnitte[3];
             m.abschnitte.resize(26, a);
         },
         {"26 sections; a book holds at most 25"},
         "abschnitte"},
        {voll, [](buchmodell_typ& m) { m.abschnitte.clear(); }, {"the model has no section"}, "abschnitte"},
        {voll,
         [](buchmodell_typ& m) { m.kopf.munition = std::string(48, 'M'); },
         {"MUNITION \"", "has 48 characters"},
         "munition"},
        {voll,
         [](buchmodell_typ& m) { m.kopf.version = "Ausgabe \"2\""; },
         {"VERSION", "holds a double quote"},
         "version"},
        {voll,
         [](buchmodell_typ& m) { m.kopf.munition = "STANDARD_TAFEL 1"; },
         {"holds the keyword STANDARD_TAFEL"},
         "munition"},
        {voll,
         [](buchmodell_typ& m) { m.kopf.ballistik = "parabel"; },
         {"BALLISTIK \"parabel\" would be read as \"PARABEL\""},
         "ballistik"},
        {voll, [](buchmodell_typ& m) { m.kopf.ballistik = "FLACH_SCHEITEL"; }, {"holds SCHEITEL"}, "ballistik"},
        {voll,
         [](buchmodell_typ& m) { m.kopf.kaliber = std::numeric_limits<float>::infinity(); },
         {"KALIBER inf is not a finite number"},
         "kaliber"},
        {voll,
         [](buchmodell_typ& m) {
             // KOPFZAHLEN lists the header's numbers as pointers to members, so this sets them
             // all. Each value is allowed by itself, with 40 characters in fixed notation; only
             // the header as a whole becomes too long, which is why no field is named.
             for (const auto& z : wurfbuch_intern::KOPFZAHLEN) m.kopf.*z.wert = -3.4e38f;
         },
         {"the header takes", "characters the reader sees behind WURF_BUCH"},
         ""},
    });
}

// Names, units and words the reader cannot give back.
TEST(ModellVerweigert, NamenEinheitenWoerter) {
    const buchmodell_typ& voll = vollesModell();
    // Two kinds of cases. Some texts would break the line around them, with a blank, '=', control
    // character or keyword. Others would load without complaint but come back changed, such as
    // "aufsatz" as "AUFSATZ" or STRICH as "mil"; these must be refused because otherwise the model
    // would change silently.
    erwarteVerweigerung({
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].name = "A B"; },
         {"section 1, table 2 (LUFTTEMP), column 3: name \"A B\" has a blank"},
         "name"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].einheit = "x y"; },
         {"section 1, table 2 (LUFTTEMP), column 3: unit \"x y\" has a blank"},
         "einheit"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].name = "aufsatz"; },
         {"column 3: name \"aufsatz\" would be read as \"AUFSATZ\""},
         "name"},
        {voll, [&](buchmodell_typ& m) { lufttemp(m).spalten[3].name = "A=B"; }, {"holds '='"}, "name"},
        {voll, [&](buchmodell_typ& m) { lufttemp(m).spalten[3].name = "X\tY"; }, {"holds a control character"}, "name"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].name = "ZEILENLAENGE_2"; },
         {"holds the keyword ZEILENLAENGE"},
         "name"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].name = std::string(48, 'N'); },
         {"has 48 characters"},
         "name"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].einheit = "km"; },
         {"column 3: unit \"km\" would be read as \"KM\""},
         "einheit"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].einheit = "m"; },
         {"unit \"m\" comes only from the reader"},
         "einheit"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].einheit = "STRICH"; },
         {"unit \"STRICH\" would be read as \"mil\""},
         "einheit"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[3].einheit = ""; },
         {"column 3: no unit; the reader gives AUFSATZ without one the unit \"mil\""},
         "einheit"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).spalten[2].wert = 1.0f; },
         {"standard table, column 2: level 1; in the standard table, columns 1 to ZEILENLAENGE hold the factor of "
          "their "
          "unit, here 0.0009817478"},
         "wert"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).spalten[9].einheit = "X"; },
         {"column 9: unit \"X\" of column 9, which has no name"},
         "einheit"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).spalten[9].wert = 2.0f; },
         {"column 9: level 2 of a column without a name"},
         "wert"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).spalten[1].name = "WEITE"; },
         {"column 1: name \"WEITE\"; the reader names column 1 of the standard table ENTF"},
         "name"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).parameter = "NORMAL"; },
         {"standard table: PARAMETER \"NORMAL\"; the standard table's is always STANDARD"},
         "parameter"},
        {voll,
         [](buchmodell_typ& m) { m.abschnitte[0].tafeln[3].parameter = ""; },
         {"section 1, table 3: PARAMETER is empty; the reader needs a word there"},
         "parameter"},
        {voll,
         [](buchmodell_typ& m) { m.abschnitte[0].tafeln[3].parameter = "2X"; },
         {"does not begin with a letter"},
         "parameter"},
        {voll,
         [](buchmodell_typ& m) { m.korrekturen[0].belegung = ""; },
         {"correction table 1 (PULVERTEMP): BELEGUNG is empty"},
         "belegung"},
    });
}

// Values.
TEST(ModellVerweigert, Werte) {
    const buchmodell_typ& voll = vollesModell();
    // In the messages rows count from 1 and a value's column is its index plus 1, so zeilen[1][2]
    // is row 2, column 3. The last case uses values that are allowed singly but take 40 characters
    // each, so 13 of them already exceed the 500 of a line.
    erwarteVerweigerung({
        {voll,
         [&](buchmodell_typ& m) { standard(m).zeilen[1][2] = klein; },
         {"section 1, standard table, row 2, column 3: value -1e-45 cannot be written in 47 characters"},
         "zeilen"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).zeilen[0][1] = std::numeric_limits<float>::quiet_NaN(); },
         {"table 2 (LUFTTEMP), row 1, column 2: value nan is not a finite number"},
         "zeilen"},
        {voll,
         [&](buchmodell_typ& m) { lufttemp(m).spalten[2].wert = klein; },
         {"column 2: level -1e-45 cannot be written"},
         "wert"},
        {voll,
         [&](buchmodell_typ& m) { standard(m).zeilen[0].fill(-3.4e38f); },
         {"standard table, row 1: the row takes", "a line holds at most 500"},
         "zeilen"},
    });
}

// What the readers must see at once.
TEST(ModellVerweigert, LeserNaehe) {
    const buchmodell_typ& voll = vollesModell();
    erwarteVerweigerung({
        {voll,
         [&](buchmodell_typ& m) {
             // Twelve names of 31 or 32 characters, 379 in all. Each is within the 47 allowed for
             // a name, so it is the length of the whole assignment that is refused.
             for (int j = 5; j < 17; ++j)
                 standard(m).spalten[j].name = "SPALTE_MIT_EINEM_LANGEN_NAMEN_" + std::to_string(j);
         },
         {"section 1, standard table: the column assignment takes", "use shorter names, units or levels"},
         "spalten"},
        {voll,
         [](buchmodell_typ& m) {
             m.korrekturen[0].zeilen.clear();
             // Quarters are exact in a float and have short texts, so what is refused is the
             // length of the table and not one of its values.
             for (int i = 0; i < 60; ++i) m.korrekturen[0].zeilen.push_back({static_cast<float>(i), 0.25f * i});
         },
         {"correction table 1 (PULVERTEMP): the table takes", "behind KORREKTUR_TAFEL; use fewer rows"},
         "zeilen"},
    });
}

// Sections and angles, and what is found when the written text is read back.
TEST(ModellVerweigert, AbschnitteUndWinkel) {
    const buchmodell_typ& voll = vollesModell();
    const buchmodell_typ& winkel = winkelModell();
    // Without target elevation angles a book has one section and its tables carry no angle. With
    // them, the tables' angles must equal the section's, and a section may not have fewer tables
    // than the one before it.
    erwarteVerweigerung({
        {voll,
         [](buchmodell_typ& m) {
             buchabschnitt_typ a = m.abschnitte[0];
             m.abschnitte.push_back(a);
         },
         {"2 sections in a book without target elevation angles"},
         "abschnitte"},
        {voll,
         [](buchmodell_typ& m) { m.abschnitte[0].tafeln[1].zielhoehenwinkel = 5; },
         {"table 1 (LUFTDRUCK): ZIELHOEHENWINKEL 5 in a book without target elevation angles"},
         "zielhoehenwinkel"},
        {winkel,
         [](buchmodell_typ& m) { m.abschnitte[1].winkel = 1; },
         {"section 2, standard table: ZIELHOEHENWINKEL 0 differs from the section's angle 1"},
         "zielhoehenwinkel"},
        {winkel,
         [](buchmodell_typ& m) { m.abschnitte[2].tafeln.pop_back(); },
         {"section 3: 0 non-standard tables, fewer than the 1 of the section before"},
         "tafeln"},
        // Found when the written text is read back: a unit that a section
        // keeps from the one before.
        {winkel,
         [](buchmodell_typ& m) { m.abschnitte[0].tafeln[0].spalten[1].einheit = "KM"; },
         {"section 2, standard table, column 1: unit \"m\" would be read back as \"KM\""},
         "einheit"},
    });
}

TEST(Schreiber, OrtDerVerweigerung) {
    // The place in the error counts from 0, the message from 1. Section 2 is "section 3" and row 1
    // is "row 2", but the table stays 1 because the standard table is element 0, and value index 3
    // is column 4 in both. A korrektur of -1 means that the place is not in a correction table.
    buchmodell_typ m = modellVon(buecher::elevation());
    m.abschnitte[2].tafeln[1].zeilen[1][3] = std::numeric_limits<float>::infinity();
    try {
        WB_buchtext(m);
        FAIL();
    } catch (const Schreibfehler& e) {
        EXPECT_EQ(e.ort.abschnitt, 2);
        EXPECT_EQ(e.ort.tafel, 1);
        EXPECT_EQ(e.ort.zeile, 1);
        EXPECT_EQ(e.ort.spalte, 4);
        EXPECT_EQ(e.ort.korrektur, -1);
        EXPECT_EQ(std::string(e.what()),
                  "section 3, table 1 (LUFTDRUCK), row 2, column 4: value inf is not a finite number");
        // Code that catches only std::runtime_error must get the same message, place included.
        const std::runtime_error& allgemein = e;
        EXPECT_STREQ(allgemein.what(), e.what());
    }
}

namespace {

// The books and 40 damaged copies of each: deterministic damage, characters
// replaced, stretches deleted, lines doubled, keywords and fragments put in.
std::vector<std::string> mitSchaeden(const std::vector<std::string>& basis) {
    static const char ZEICHEN[] = "0123456789-. =\n{}()[]\"#aZ_\t";
    static const char* const STUECKE[] = {"ZIELHOEHENWINKEL = 3\n",
                                          "NICHT_STD_TAFEL\n",
                                          " [KM]",
                                          " = (5)",
                                          "ENDE ",
                                          "PARAMETER = X\n",
                                          "KORREKTUR_TAFEL\n",
                                          "STANDARD_TAFEL\n",
                                          "-0",
                                          "BELEGUNG = { A (2) = (2) [S]\n",
                                          "1e5",
                                          "\r"};
    std::mt19937 zufall(14);
    // Returns 0 for n = 0, because the remainder by 0 is undefined and a text may shrink through
    // deletions. Only remainders are used, so the same damage comes out with any standard library.
    auto bis = [&zufall](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(zufall() % n); };
    // The undamaged books come first. The loop runs over basis and not over this list, which grows
    // while it runs.
    std::vector<std::string> buecher = basis;
    for (const std::string& b : basis) {
        for (int k = 0; k < 40; ++k) {
            std::string t = b;
            // One to three changes are made to the same copy, so they can overlap, for example a
            // doubled line that is then partly deleted.
            for (std::size_t eingriffe = 1 + bis(3); eingriffe > 0; --eingriffe) {
                std::size_t p = bis(t.size());
                switch (zufall() % 4) {
                    case 0:
                        t[p] = ZEICHEN[bis(sizeof ZEICHEN - 1)];
                        break;
                    case 1:
                        t.erase(p, 1 + bis(40));
                        break;
                    case 2: {
                        // On the first line rfind finds nothing, and npos + 1 is 0, the start of
                        // the text. If p is itself a line feed, a lies one behind e and the length
                        // is 0, so nothing is doubled; a last line without a line feed is skipped.
                        std::size_t a = t.rfind('\n', p) + 1, e = t.find('\n', p);
                        if (e != std::string::npos) t.insert(a, t.substr(a, e - a + 1));
                        break;
                    }
                    default:
                        t.insert(p, STUECKE[bis(std::size(STUECKE))]);
                }
            }
            buecher.push_back(std::move(t));
        }
    }

    return buecher;
}

}  // namespace

// Every book that loads, whole or damaged in many ways: the writer either
// refuses its model with a message, or writes a text that reads back as
// exactly that model. Never a silent difference.
TEST(Schreiber, JedesGeladeneBuchGeschriebenOderMitMeldungVerweigert) {
    std::vector<std::string> basis;
    for (const fs::path& datei : dateienIn(QUELLEN / "fuzz" / "korpus" / "buch")) basis.push_back(lies(datei));
    for (const fs::path& datei : dateienIn(QUELLEN / "examples")) basis.push_back(lies(datei));
    basis.push_back(buecher::rohrBuch({3, 4, 30}));
    basis.push_back(buecher::parabelBuch(300));
    basis.push_back(dreiKorrekturen());
    const std::vector<std::string> buecher = mitSchaeden(basis);

    int geschrieben = 0, verweigert = 0;
    for (std::size_t i = 0; i < buecher.size(); ++i) {
        std::unique_ptr<Wurfbuch> w;
        try {
            // Damage often makes a book unreadable. Such books are passed over, because the
            // promise concerns only books that load.
            w = lade(buecher[i]);
        } catch (const Wurfbuch::Fehler&) {
            continue;
        }
        const buchmodell_typ modell = WB_buchmodell(w->WB_ansicht());
        // Called before the outcome is known, so that the combined call is compared on refused
        // models as well as on written ones.
        wieEinzeln(modell);
        std::string text;
        try {
            text = WB_buchtext(modell);
        } catch (const Schreibfehler& e) {
            // A refusal is an accepted outcome here, as long as it comes with a real message.
            EXPECT_GT(std::strlen(e.what()), 10u);
            ++verweigert;
            continue;
        }
        ++geschrieben;
        std::unique_ptr<Wurfbuch> neu;
        try {
            neu = lade(text);
        } catch (const Wurfbuch::Fehler& f) {
            // Unlike the first load, a failure here is an error of the writer: it accepted the
            // model and produced a text the reader rejects.
            ADD_FAILURE() << "book " << i << ": the written text does not load: " << f.what();
            continue;
        }
        EXPECT_EQ(WB_modellunterschied(modell, WB_buchmodell(neu->WB_ansicht())), "") << "book " << i;
        SCOPED_TRACE("book " + std::to_string(i));
        gleicheAntworten(*w, *neu, modell);
    }
    // Lower limits for both outcomes. Without them the test would also pass if hardly any damaged
    // book loaded, or if the writer never refused one.
    EXPECT_GT(geschrieben, 500);
    EXPECT_GT(verweigert, 20);
}

// The shape rules judge a model's tables once, in the check of the text
// written from it: the same findings as on the model itself, also where a
// value is mistyped, in every kind of table.
TEST(Schreiber, FormbefundeDerPruefungWieAmModell) {
    std::vector<buchmodell_typ> basis;
    for (const fs::path& datei : dateienIn(QUELLEN / "examples")) basis.push_back(modellVon(lies(datei)));
    basis.push_back(modellVon(buecher::rohrBuch({2, 4, 100})));
    basis.push_back(modellVon(buecher::parabelBuch(300)));
    std::mt19937 zufall(29);
    int mit_fehlern = 0;
    for (const buchmodell_typ& b : basis) {
        // The unchanged model first, so that a failure here points to the check itself and not to
        // the slip.
        wieEinzeln(b);
        for (int k = 0; k < 40; ++k) {
            buchmodell_typ m = b;
            // One value's text with a typing slip: a digit dropped or
            // doubled, two transposed, the point moved, the sign changed.
            buchabschnitt_typ& a = m.abschnitte[zufall() % m.abschnitte.size()];
            buchtafel_typ& t = a.tafeln[zufall() % a.tafeln.size()];
            // Below two values the remainder by zeilenlaenge - 1 would be one by 0, and an empty
            // table has no row to choose.
            if (t.zeilen.empty() || t.zeilenlaenge < 2) continue;
            // The index starts at 1, so the first value of the row is never altered. x refers into
            // the copy m, and the assignment further down changes the model through it.
            float& x = t.zeilen[zufall() % t.zeilen.size()][1 + zufall() % (t.zeilenlaenge - 1)];
            char puffer[ZAHL_PUFFER];
            std::string text(puffer, schreibeZahl(x, puffer));
            const std::size_t i = zufall() % text.size();
            // With 12.5 as the text, the slips can give 1.5, 122.5, 21.5, 125 and -12.5. A number
            // without a point gets a 0 appended, and a swap at the last character changes nothing.
            switch (zufall() % 5) {
                case 0: text.erase(i, 1); break;
                case 1: text.insert(i, 1, text[i]); break;
                case 2: if (i + 1 < text.size()) std::swap(text[i], text[i + 1]); break;
                case 3: text = text.find('.') == std::string::npos ? text + "0" : text.erase(text.find('.'), 1); break;
                default: text = text[0] == '-' ? text.substr(1) : "-" + text;
            }
            // from_chars leaves its target alone when it finds no number, as for an empty text or
            // a lone sign, so the old value then stays. Otherwise it takes the longest valid
            // beginning: a swap that turns "-25" into "2-5" gives 2.
            float neu = x;
            std::from_chars(text.data(), text.data() + text.size(), neu);
            x = neu;
            SCOPED_TRACE(text);
            wieEinzeln(m);
            const std::vector<Modellbefund> formen = WB_pruefe_formen(m);
            // Counts the models with at least one finding graded as an error, not the findings
            // themselves.
            mit_fehlern += std::any_of(formen.begin(), formen.end(),
                                       [](const Modellbefund& f) { return f.befund.schwere == SCHWERE_FEHLER; });
        }
    }
    // Makes sure that enough slips were noticeable, since comparing empty lists of findings would
    // prove little.
    EXPECT_GT(mit_fehlern, 40);
}

// ---- Numbers -------------------------------------------------------------

namespace {

// The text of x, checked to be plain decimal notation that reads back.
std::string zahl(float x) {
    char puffer[ZAHL_PUFFER];
    // A length of 0 means that the number cannot be written; the checks are then skipped and the
    // empty text is returned, which the callers test for. The text is built from the length and
    // needs no terminating 0.
    std::size_t n = schreibeZahl(x, puffer);
    std::string text(puffer, n);
    if (n > 0) {
        EXPECT_LE(n, 47u);
        // There must be no exponent, because the reader stops at the 'e' and would take 2e3 for 2.
        EXPECT_EQ(text.find_first_not_of("-.0123456789"), std::string::npos) << text;
        EXPECT_TRUE(liestSichAls(puffer, n, x)) << text;
    }
    return text;
}

}  // namespace

TEST(Zahlschrift, KuerzesteDezimalzahlDieZurueckgelesenWird) {
    const float max = std::numeric_limits<float>::max();
    const float min_normal = std::numeric_limits<float>::min();
    const float klein = std::numeric_limits<float>::denorm_min();
    struct Fall {
        float x;
        const char* text;  // "" : cannot be written
    } faelle[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1013.25f, "1013.25"},
        {9.8174775e-4f, "0.0009817478"},
        {1e-7f, "0.0000001"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216"},
        {1e10f, "10000000000"},
        // In fixed notation every text of a large integer is as long as its
        // exact digits, which are nearest.
        {max, "340282346638528859811704183484516925440"},
        {-max, "-340282346638528859811704183484516925440"},
        {min_normal, "0.000000000000000000000000000000000000011754944"},
        {-min_normal, ""},
        {klein, "0.000000000000000000000000000000000000000000001"},
        {-klein, ""},
        {std::numeric_limits<float>::infinity(), ""},
        {std::numeric_limits<float>::quiet_NaN(), ""},
    };
    // The sign decides at the lower end: the smallest normal float takes exactly 47 characters,
    // "0." and 45 decimals, and its negative would take 48. In the case of 9.8174775e-4, the
    // shorter 0.0009817478 is enough, because it reads back as the same float.
    for (const Fall& f : faelle) EXPECT_EQ(zahl(f.x), f.text) << f.x;
}

TEST(Zahlschrift, JedeFloatBreiteGleichDerKuerzestenFestkommaschrift) {
    // A spread of bit patterns over all floats: each finite one of not too
    // small a magnitude is written, and never longer than the shortest
    // fixed-point text when that one reads back.
    int geschrieben = 0;
    // The counter has 64 bits because a 32-bit one would wrap around and never reach the limit.
    // The step is odd, so the low bits vary too, and about a million patterns are tried.
    for (std::uint64_t b = 0; b < (1ull << 32); b += 4093) {
        const std::uint32_t u = static_cast<std::uint32_t>(b);
        float x;
        std::memcpy(&x, &u, sizeof x);
        if (!std::isfinite(x)) continue;
        const std::string text = zahl(x);
        char kuerzest[ZAHL_PUFFER];
        // to_chars without a precision gives the fewest digits that identify the float, which
        // makes it the measure for schreibeZahl.
        std::size_t n = static_cast<std::size_t>(
            std::to_chars(kuerzest, kuerzest + sizeof kuerzest, x, std::chars_format::fixed).ptr - kuerzest);
        // From 1e-30 on, a text needs at most 29 zeros and 9 digits behind the point, 41
        // characters with "-0.", so it fits within 47. Smaller numbers may turn out too long and
        // are allowed to be refused.
        if (std::fabs(x) >= 1e-30f) {
            EXPECT_FALSE(text.empty()) << x;
        }
        if (!text.empty()) ++geschrieben;
        // The reader converts to double first and then narrows, which can end at another float
        // than a direct conversion would. The lengths are compared only when the shortest text
        // survives that; the digits themselves may differ.
        if (n <= 47 && liestSichAls(kuerzest, n, x)) {
            EXPECT_EQ(text.size(), n) << x;
        }
    }
    // Guards against a writer that gives up too often, which the comparison above would not notice
    // for very small numbers.
    EXPECT_GT(geschrieben, 800000);
}
