// Books as tables: `wurfbuch export` and `wurfbuch build` run as programs.
// Export then build gives a book that the checker finds read as written,
// that answers every query as the original does, and whose export is the
// same files byte for byte; CSV files are read
// as spreadsheets write them; every error names its file, line and column,
// and leaves an existing book as it was. The readers' own cases are tested
// in-process.
#include "Buchmodell.h"
#include "Buchpruefung.h"
#include "Wurfbuch.h"
#include "manifest.h"
#include "pruefhilfen.h"
#include "tabellenbuch.h"
#include "tabellendatei.h"
#include "zahltext.h"

#include "buchtext.h"
#include "sammlung.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The path comes in as a string macro from the build. Uses that name a file put the slash in
// themselves, as in kBeispiele + "/moerser.wub".
const std::string kBeispiele = WURFBUCH_BEISPIELE;

// Reads in binary mode, so that CR LF, a byte order mark and bytes that are no UTF-8 reach the
// comparisons as they stand in the file. A file that cannot be opened gives an empty string and no
// error, so the tests check the tool's exit status before they compare what it wrote.
std::string lies(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so a run of the tool started on the next line finds the whole text on disk.
void schreibe(const std::string& pfad, const std::string& text) { std::ofstream(pfad, std::ios::binary) << text; }

// Every file under a folder, by its path relative to it, with its text.
std::map<std::string, std::string> baum(const std::string& ordner) {
    // Paths relative to the folder make the exports in two different folders comparable, and the
    // map's sorting makes the result independent of the order in which the directory is walked.
    // The texts are copies, so a caller may overwrite the files while it goes through the map.
    std::map<std::string, std::string> dateien;
    for (const auto& e : fs::recursive_directory_iterator(ordner))
        if (e.is_regular_file()) dateien[fs::relative(e.path(), ordner).string()] = lies(e.path().string());
    return dateien;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal, and also more lenient with a NaN, which ==
// finds unequal to itself: here the same NaN bits count as the same answer.
bool gleiche_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Replaces the first occurrence and leaves later ones. A text that is not there throws: otherwise
// a case whose pattern no longer fits the exported files would run on unchanged files and test
// nothing.
std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    const std::size_t p = text.find(alt);
    if (p == std::string::npos) throw std::runtime_error("not found: " + alt);
    return text.replace(p, alt.size(), neu);
}

std::string ersetze_alle(std::string text, const std::string& alt, const std::string& neu) {
    // The search goes on behind the inserted text. With "\n" turned into "\r\n" the new text holds
    // the old one, and a search from the same place would find it again without end.
    for (std::size_t p = 0; (p = text.find(alt, p)) != std::string::npos; p += neu.size())
        text.replace(p, alt.size(), neu);
    return text;
}

// ---- Answers of two books, compared bit for bit --------------------------------

// Compares every query of two loaded books: the current table, and under
// standard ballistics WB_tafelwerte for every grid range, the ranges between
// and beyond them and the elevation settings and times of flight they give,
// under the standard and three other sets of conditions; under PARABEL
// ballistics WB_artillerie for the same ranges, the table's elevation
// settings and times of flight. All of it after every switch of the target
// elevation to a stored angle, an angle between two and beyond the ends.
class Antwortvergleich {
public:
    // Holds references, so both books must outlive the comparison. It also changes them: after
    // vergleiche() each book stands at the last target elevation that was set.
    Antwortvergleich(Wurfbuch& a, Wurfbuch& b) : a_(a), b_(b) {}

    // Returns the number of queries compared, so that the caller can tell a thorough comparison
    // from one that asked next to nothing. Stored angles 0 and 10 lead to the states 0, 10, 5.3,
    // -10 and 20, set in this order, after the state in which the books were loaded.
    int vergleiche() {
        // The state straight after loading is compared before any switch. For a book without
        // sections the list of angles stays empty, and this is the one state there is to compare.
        vergleiche_zustand();
        const Buchansicht ansicht = a_.WB_ansicht();
        std::vector<float> winkel;
        for (int s = 1; s <= ansicht.abschnitte(); ++s) winkel.push_back(ansicht.winkel(s));
        if (!winkel.empty()) {
            // A copy, because the loop below appends to winkel: the copy keeps the number of
            // stored angles fixed and keeps front() and back() the lowest and highest place of the
            // stored list.
            const std::vector<float> gespeichert = winkel;
            // The 0.3 moves the angle off the exact middle of its two neighbours. With a single
            // stored angle the loop does not run, and just the two angles beyond the ends are
            // added.
            for (std::size_t i = 0; i + 1 < gespeichert.size(); ++i)
                winkel.push_back((gespeichert[i] + gespeichert[i + 1]) / 2.0f + 0.3f);
            winkel.push_back(gespeichert.front() - 10.0f);
            winkel.push_back(gespeichert.back() + 10.0f);
        }
        for (float w : winkel) {
            EXPECT_EQ(a_.WB_zielhoehenwinkel(w), b_.WB_zielhoehenwinkel(w)) << "angle " << w;
            vergleiche_zustand();
        }
        return fragen_;
    }

private:
    // Counts one query per call, however many values it compares, and counts it before the
    // comparison, so that failing queries are in the total too. It reports the first differing
    // value and stops there, which keeps one wrong row from filling the log with up to 16
    // failures.
    void gleich(const float* x, const float* y, int n, const std::string& was) {
        ++fragen_;
        for (int i = 0; i < n; ++i)
            if (!gleiche_bits(x[i], y[i])) {
                ADD_FAILURE() << was << ": value " << i << " is " << x[i] << " and " << y[i];
                return;
            }
    }

    // Compares the two books as they stand now, without switching anything. An ASSERT in here
    // leaves this method alone, not the test: vergleiche() then carries on with the next angle.
    void vergleiche_zustand() {
        const tafel_typ& ta = a_.WB_ansicht().aktuelle_tafel();
        const tafel_typ& tb = b_.WB_ansicht().aktuelle_tafel();
        // Must hold before the loop, which takes its bound from the first book's table and indexes
        // the second one's rows with it.
        ASSERT_EQ(ta.zeilen, tb.zeilen);
        // Compares all 16 values of a row and not just the columns the book fills, so a stray
        // value in an unused column is found as well.
        for (int i = 0; i < ta.zeilen; ++i) gleich(ta.daten[i].werte, tb.daten[i].werte, 16, "current table row");
        float min = 0, max = 0, delta = 0;
        a_.WB_entfernung_range(&min, &max, &delta);
        std::vector<float> weiten;
        // Takes the grid points up to one step past the end, each with a point 0.37 of a step
        // further. MIN 1000, MAX 6000 and DELTA 1000 give 1000 to 7000 and 1370 to 7370; with MIN
        // - DELTA below that makes 15 ranges. The bound of 600 also ends the loop when DELTA is 0,
        // where the range would not grow.
        for (int i = 0; i < 600 && min + static_cast<float>(i) * delta <= max + delta; ++i) {
            weiten.push_back(min + static_cast<float>(i) * delta);
            weiten.push_back(min + (static_cast<float>(i) + 0.37f) * delta);
        }
        weiten.push_back(min - delta);
        // The kind of ballistics decides which query is asked, so the method returns from this
        // branch before it reaches WB_tafelwerte. Column 1 of the rows serves as elevation setting
        // and column 2 as time of flight.
        if (a_.WB_ansicht().parabel()) {
            for (int i = 0; i < ta.zeilen; ++i) {
                weiten.push_back(ta.daten[i].werte[0]);
                // A little above the stored setting, so that the query falls beside the table's
                // entry and not exactly on it; the flight time below is shifted for the same
                // effect.
                artillerie(NAME_AUFSATZ, ta.daten[i].werte[1] * 1.0001f);
                artillerie(NAME_FLUGZEIT, ta.daten[i].werte[2] + 0.05f);
            }
            for (float w : weiten) artillerie(NAME_ENTF, w);
            return;
        }
        // The order within a set is the order in which tafelwerte() hands c[0] to c[4] on, so a
        // value moved here lands in another parameter. The standard values are taken from the
        // first book and given to both: the two have to answer the same question.
        const float bedingungen[4][5] = {{std_wert("LUFTDRUCK"), std_wert("LUFTTEMP"), std_wert("DELTA_V0"),
                                          std_wert("QUERWIND"), std_wert("PULVERTEMP")},
                                         {990.0f, 25.0f, 3.0f, 4.0f, 30.0f},
                                         {1040.0f, -10.0f, -7.5f, -6.0f, -20.0f},
                                         {900.0f, 50.0f, 15.0f, 12.0f, 55.0f}};
        for (const auto& c : bedingungen) {
            // Three queries for each range: by range, then back by the setting and by the flight
            // time that the first gave. With 15 ranges and four sets of conditions that is 4 * 15
            // * 3 = 180 queries in one state.
            for (float w : weiten) {
                float x[4], y[4];
                tafelwerte(a_, NAME_ENTF, w, c, x);
                tafelwerte(b_, NAME_ENTF, w, c, y);
                gleich(x, y, 4, "range " + std::to_string(w));
                float u[4], v[4];
                // Both books are asked with the first book's setting x[1], and below with its
                // flight time x[3]. Were each asked with its own result, one difference in the
                // first query would spread into the next two and hide where it began.
                tafelwerte(a_, NAME_AUFSATZ, x[1], c, u);
                tafelwerte(b_, NAME_AUFSATZ, x[1], c, v);
                gleich(u, v, 4, "elevation setting at the range " + std::to_string(w));
                tafelwerte(a_, NAME_FLUGZEIT, x[3], c, u);
                tafelwerte(b_, NAME_FLUGZEIT, x[3], c, v);
                gleich(u, v, 4, "time of flight at the range " + std::to_string(w));
            }
        }
    }

    float std_wert(const char* name) {
        // Starts at 0, so that the sets of conditions hold a defined number even if the call
        // stores nothing.
        float w = 0.0f;
        a_.WB_std_parameter(name, "", &w);
        return w;
    }

    static void tafelwerte(Wurfbuch& w, TAFEL_NAMEN_ET name, float wert, const float* c, float* aus) {
        // A mark for results the call leaves alone: if neither book sets a value, both keep -7 and
        // compare equal, and if just one sets it the difference shows. Without it the comparison
        // would read uninitialised memory.
        aus[0] = aus[1] = aus[2] = aus[3] = -7.0f;
        w.WB_tafelwerte(name, wert, c[0], c[1], c[2], c[3], c[4], &aus[0], &aus[1], &aus[2], &aus[3]);
    }

    // Puts the same question to both books and compares the eight results as one query. The name
    // says which quantity wert is: a range, an elevation setting or a time of flight.
    void artillerie(TAFEL_NAMEN_ET name, float wert) {
        float x[8], y[8];
        a_.WB_artillerie(name, wert, 0.0f, &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7]);
        b_.WB_artillerie(name, wert, 0.0f, &y[0], &y[1], &y[2], &y[3], &y[4], &y[5], &y[6], &y[7]);
        gleich(x, y, 8, "PARABEL solution for " + std::to_string(wert));
    }

    Wurfbuch& a_;
    Wurfbuch& b_;
    int fragen_ = 0;
};

// ---- The round trip ---------------------------------------------------------------

// The einfuehrung book's model with three correction tables in force.
std::string dreiKorrekturen() {
    Wurfbuch w(kBeispiele, "einfuehrung.wub", "");
    buchmodell_typ m = WB_buchmodell(w.WB_ansicht());
    // A copy, not a reference: the next statement replaces the vector it is taken from. at()
    // throws if the example book has lost its correction table, where an index would read past the
    // end.
    const buchkorrektur_typ pulver = m.korrekturen.at(0);
    m.korrekturen = {pulver, pulver, pulver};
    m.korrekturen[1].parameter = "LUFTTEMP";
    m.korrekturen[1].belegung = "LUFTDRUCK";
    // A shorter table than the other two, made of two rows that are no neighbours. It needs at
    // least four rows in the example book's table.
    m.korrekturen[2].zeilen = {pulver.zeilen[0], pulver.zeilen[3]};
    // A negative zero, whose sign is lost wherever it is written as a plain 0.
    m.korrekturen[1].zeilen[2][1] = -0.0f;
    return WB_buchtext(m);
}

// The name does double duty: it is the file name of an example book when text is null, and it
// becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct Rundreise {
    const char* name;
    // A function and not a finished text, so that the large books are generated when their test
    // runs and not for every start of the program. Lambdas without captures convert to it.
    std::string (*text)();  // nullptr: the example book of that name
};

// GoogleTest finds this by the argument's type and uses it in its messages; without it a parameter
// of such a type is printed as raw bytes.
void PrintTo(const Rundreise& r, std::ostream* os) { *os << r.name; }

class Rundreisen : public ::testing::TestWithParam<Rundreise> {};

// Goes from the book to tables, to a new book and to tables again. Each run of the tool is checked
// with ASSERT, because the steps after it read the files it wrote.
TEST_P(Rundreisen, ExportBauenLadenGibtDasBuchZurueck) {
    const Rundreise& r = GetParam();
    buecher::Verzeichnis v;
    // An example book is used where it lies; a generated one is first written into the temporary
    // folder, under the name that v.schreibe makes from "ursprung".
    const std::string ursprung = r.text == nullptr ? kBeispiele + "/" + r.name + ".wub" : v.pfad() + "ursprung.wub";
    if (r.text != nullptr) v.schreibe("ursprung", r.text());

    const Lauf aus = starte({"export", ursprung, "-o", v.pfad() + "tafeln"});
    ASSERT_EQ(aus.status, 0) << aus.fehler;
    // An exit status of 0 is not enough, since export also ends with 0 when it warns. An empty
    // error stream shows that it found nothing the tables could not hold.
    EXPECT_EQ(aus.fehler, "");
    const Lauf bau = starte({"build", v.pfad() + "tafeln/manifest.toml", "-o", v.pfad() + "neu.wub"});
    ASSERT_EQ(bau.status, 0) << bau.fehler;
    EXPECT_EQ(bau.fehler, "");
    // rfind from position 0 can match at the very start and nowhere else, so this tests for a
    // prefix without searching the rest.
    EXPECT_EQ(bau.aus.rfind("book written to " + v.pfad() + "neu.wub: ", 0), 0u) << bau.aus;

    // The checker finds the built book read as it is written.
    for (const Befund& b : WB_pruefe_datei(v.pfad() + "neu.wub"))
        EXPECT_NE(b.schwere, SCHWERE_FEHLER) << b.zeile << ": " << b.regel << ": " << b.meldung;

    // The loader takes folder and file name apart: "/a/b.wub" becomes "/a/" and "b.wub". The slash
    // stays with the folder, as it does in v.pfad().
    Wurfbuch alt(ursprung.substr(0, ursprung.rfind('/') + 1), ursprung.substr(ursprung.rfind('/') + 1), "");
    Wurfbuch neu(v.pfad(), "neu.wub", "");
    EXPECT_EQ(WB_modellunterschied(WB_buchmodell(alt.WB_ansicht()), WB_buchmodell(neu.WB_ansicht())), "");
    // The differences themselves are reported as failures inside the comparison. The count guards
    // against a comparison that passes because a wrong grid or an empty table left it with hardly
    // a query.
    EXPECT_GT(Antwortvergleich(alt, neu).vergleiche(), 100);

    const Lauf wieder = starte({"export", v.pfad() + "neu.wub", "-o", v.pfad() + "wieder"});
    ASSERT_EQ(wieder.status, 0) << wieder.fehler;
    const auto erste = baum(v.pfad() + "tafeln");
    // A manifest and at least one table. Without this, two empty folders would pass the comparison
    // below.
    EXPECT_GE(erste.size(), 2u);
    // Compares names and contents at once. EXPECT_TRUE keeps a failure from printing the whole
    // text of both exports, which EXPECT_EQ would do.
    EXPECT_TRUE(erste == baum(v.pfad() + "wieder"));
}

// Besides the three example books, the generated ones go to the limits that the error cases
// further down name: twelve non-standard tables, 600 rows in a table and three correction tables.
INSTANTIATE_TEST_SUITE_P(Buecher, Rundreisen,
                         ::testing::Values(Rundreise{"feldhaubitze", nullptr}, Rundreise{"moerser", nullptr},
                                           Rundreise{"einfuehrung", nullptr},
                                           // Sections, twelve non-standard tables of 600 rows.
                                           Rundreise{"rohrbuch",
                                                     [] {
                                                         return buecher::rohrBuch({4, 12, 600});
                                                     }},
                                           Rundreise{"parabel600", [] { return buecher::parabelBuch(600); }},
                                           Rundreise{"drei_korrekturen", dreiKorrekturen},
                                           Rundreise{"abschnitte", buecher::elevation}),
                         [](const ::testing::TestParamInfo<Rundreise>& info) { return std::string(info.param.name); });

// ---- CSV files as spreadsheets write them -----------------------------------------

// A CSV text rewritten: each line's cells as a spreadsheet program would
// write them.
using Umschrift = std::string (*)(const std::string&);

// Maps every character once, so a comma made from a decimal point is not taken for a separator and
// turned into a semicolon: "1000,24.8" becomes "1000;24,8". Levels in the headings change along
// with the values.
std::string semikolon(const std::string& csv) {
    std::string t = csv;
    for (char& c : t) c = c == ',' ? ';' : c == '.' ? ',' : c;
    return t;
}
// The mark stands once, in front of the first heading. A reader that kept it would take it for
// part of the column's name.
std::string crlf_und_bom(const std::string& csv) { return "\xEF\xBB\xBF" + ersetze_alle(csv, "\n", "\r\n"); }
// Leaves no line feed in the file at all: a reader that splits at "\n" alone would see one single
// line.
std::string nur_cr(const std::string& csv) { return ersetze_alle(csv, "\n", "\r"); }
// Puts quotes around every cell by closing and reopening them at each separator: A,B and 1,2
// become "A","B" and "1","2". This holds for text that has no quotes of its own and ends in a line
// feed, as the result's last character is cut off.
std::string zitiert(const std::string& csv) {
    std::string t = "\"";
    for (char c : csv) t += c == ',' ? std::string("\",\"") : c == '\n' ? std::string("\"\n\"") : std::string(1, c);
    // The last line feed has already opened the first cell of a row that does not follow. That
    // lone quote is dropped here.
    t.resize(t.size() - 1);
    return t;
}
std::string leerzeilen_und_blanks(const std::string& csv) {
    return "\n , ,\n" + ersetze_alle(ersetze_alle(csv, ",", " ,\t"), "\n", " \n\n");
}

// wozu goes into the test's name unchanged, so it may hold letters, digits and underscores and
// nothing else.
struct Tabellenform {
    const char* wozu;
    Umschrift umschrift;
};

void PrintTo(const Tabellenform& f, std::ostream* os) { *os << f.wozu; }

class Tabellenformen : public ::testing::TestWithParam<Tabellenform> {};

// The field howitzer's tables: sections, and levels such as 963.25 in the
// headings, which a decimal comma turns into 963,25.
TEST_P(Tabellenformen, GebenDasselbeBuch) {
    buecher::Verzeichnis v;
    const std::string tafeln = v.pfad() + "tafeln/";
    ASSERT_EQ(starte({"export", kBeispiele + "/feldhaubitze.wub", "-o", tafeln}).status, 0);
    // The book to compare with is built from the untouched tables, not taken from the examples:
    // both sides then come from the same writer, and a difference can come from nothing but the
    // CSV form.
    ASSERT_EQ(starte({"build", tafeln, "-o", v.pfad() + "vorher.wub"}).status, 0);
    for (const auto& [pfad, text] : baum(tafeln)) {
        // The manifest keeps its form; just the tables are rewritten. The length is tested first
        // because size() - 4 would wrap round for a shorter name and substr would throw.
        if (pfad.size() < 4 || pfad.substr(pfad.size() - 4) != ".csv") continue;
        schreibe(tafeln + pfad, GetParam().umschrift(text));
    }
    const Lauf bau = starte({"build", tafeln, "-o", v.pfad() + "nachher.wub"});
    ASSERT_EQ(bau.status, 0) << bau.fehler;
    EXPECT_EQ(lies(v.pfad() + "nachher.wub"), lies(v.pfad() + "vorher.wub"));
}

INSTANTIATE_TEST_SUITE_P(Tabellenkalkulation, Tabellenformen,
                         ::testing::Values(Tabellenform{"semicolons_and_decimal_commas", semikolon},
                                           Tabellenform{"CR_LF_and_byte_order_mark", crlf_und_bom},
                                           Tabellenform{"CR_line_ends", nur_cr}, Tabellenform{"quoted_cells", zitiert},
                                           Tabellenform{"empty_lines_and_blanks_around_cells", leerzeilen_und_blanks}),
                         [](const ::testing::TestParamInfo<Tabellenform>& info) {
                             return std::string(info.param.wozu);
                         });

// ---- Errors: their place, and nothing written -------------------------------------

// A change to one file of the exported einfuehrung book, and the error build
// gives: the file, and the line and column of the first occurrence of
// `marke` in the changed file (in a CSV file: of the row that holds it, and
// the cell `zelle`).
struct Baufehler {
    const char* wozu;
    const char* datei;
    // The first occurrence of alt in the file is replaced by neu. It has to be there, or ersetze
    // throws and the case fails.
    std::string alt, neu;
    std::string marke;
    int zelle;  // CSV files: the cell; 0 in the manifest, -1 for the line only
    std::string meldung;
};

void PrintTo(const Baufehler& f, std::ostream* os) { *os << f.wozu; }

std::string ortstext(const std::string& pfad, const std::string& text, const Baufehler& f) {
    const std::size_t p = text.find(f.marke);
    // No message of the tool holds this text, so a marke that does not fit makes the test fail
    // instead of matching by chance.
    if (p == std::string::npos) return "(marke not found)";
    const std::size_t zeilenanfang = text.rfind('\n', p) == std::string::npos ? 0 : text.rfind('\n', p) + 1;
    const long zeile = 1 + std::count(text.begin(), text.begin() + static_cast<long>(p), '\n');
    // For a manifest the column counts bytes of the line from 1; for a CSV file it is the number
    // of the cell, which the case gives.
    const long spalte = f.zelle != 0 ? f.zelle : static_cast<long>(p - zeilenanfang) + 1;
    // Ends before the number and so leaves the column open, for errors of which the test fixes
    // just the line.
    if (f.zelle < 0) return pfad + ", line " + std::to_string(zeile) + ", column ";
    return pfad + ", line " + std::to_string(zeile) + ", column " + std::to_string(spalte) + ": ";
}

// 595 rows more behind the 6 of the standard table: 601.
std::string sechshundertundeins() {
    // Begins with the table's own last row, because the result is put in that row's place: 5 rows
    // that stay, this one and 595 more are 601.
    std::string zeilen = "6000,240.7,2.3,18.6\n";
    for (int i = 1; i <= 595; ++i) zeilen += std::to_string(6000 + i) + ",250,2.5,19\n";
    return zeilen;
}

class Baufehlerfaelle : public ::testing::TestWithParam<Baufehler> {};

// Exports a sound book, spoils one place in one file and builds. The message must name file, line
// and column, and the book that lay at the output must be unchanged.
TEST_P(Baufehlerfaelle, NennenDateiZeileUndSpalteUndSchreibenNichts) {
    const Baufehler& f = GetParam();
    buecher::Verzeichnis v;
    const std::string tafeln = v.pfad() + "tafeln/";
    ASSERT_EQ(starte({"export", kBeispiele + "/einfuehrung.wub", "-o", tafeln}).status, 0);
    const std::string pfad = tafeln + f.datei;
    // Kept in a variable because the expected place is worked out from the text after the change,
    // not before it.
    const std::string text = ersetze(lies(pfad), f.alt, f.neu);
    schreibe(pfad, text);
    const std::string buch = v.pfad() + "buch.wub";
    // A text that no build would produce, so a book that was touched can be told from one left as
    // it was.
    schreibe(buch, "the book as it was\n");

    const Lauf bau = starte({"build", tafeln + "manifest.toml", "-o", buch});
    EXPECT_EQ(bau.status, 1) << bau.fehler;
    EXPECT_EQ(bau.aus, "");
    EXPECT_NE(bau.fehler.find("wurfbuch: error: " + ortstext(pfad, text, f)), std::string::npos) << bau.fehler;
    EXPECT_NE(bau.fehler.find(f.meldung), std::string::npos) << bau.fehler;
    EXPECT_NE(bau.fehler.find("nothing written to " + buch), std::string::npos) << bau.fehler;
    EXPECT_EQ(lies(buch), "the book as it was\n");
    // The tables lie in a folder of their own, which is not counted, so the old book is the one
    // regular file here. A temporary file written beside it would raise the count to 2.
    int dateien = 0;
    for (const auto& e : fs::directory_iterator(v.pfad())) dateien += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(dateien, 1) << "a temporary file is left";
}

// Must match the exported manifest character for character. If export lays its entries out
// differently, ersetze throws and the cases that use these strings fail until they follow.
const std::string STANDARD_ENTF = "{ spalte = 1, name = \"ENTF\", einheit = \"m\" }";
const std::string STANDARD_AUFSATZ = "{ spalte = 2, name = \"AUFSATZ\", einheit = \"mil\" }";

// To add a case, choose a marke whose first occurrence in the changed file is the place of the
// error. Where the change removes a key, that is the head of its table: without KALIBER the error
// points at [MUNI_PARAMETER]. One traced: 4000,134.7 becomes 4000,13.47, which lies between
// neighbours of 91.5 and 184.5; the marke "4000," finds the row, and cell 2 holds the setting.
INSTANTIATE_TEST_SUITE_P(
    Einfuehrung, Baufehlerfaelle,
    ::testing::Values(
        // The manifest as TOML.
        // The check's rules on the values of the CSV files.
        Baufehler{"elevation that breaks the rise", "standard.csv", "4000,134.7,", "4000,13.47,", "4000,", 2,
                  "AUFSATZ 13.47 breaks the rise: AUFSATZ must rise with the range, and the rows between 91.5 and "
                  "184.5 suggest about"},
        Baufehler{"time of flight that breaks the rise", "standard.csv", ",0.9,11.2", ",0.9,1.12", "4000,", 4,
                  "FLUGZEIT 1.12 breaks the rise"},
        Baufehler{"TOML syntax", "manifest.toml", "KALIBER = 105.0", "KALIBER = 105.0.0", "KALIBER", -1,
                  "the manifest is not valid TOML here: this number is not written as the manifest takes one. Write "
                  "digits with a point"},
        Baufehler{"TOML syntax: a word without quotes", "manifest.toml", "PARAMETER = \"LUFTTEMP\"",
                  "PARAMETER = LUFTTEMP", "PARAMETER = LUFTTEMP", -1, "put a word in double quotes"},
        Baufehler{"manifest in Latin-1", "manifest.toml", "Sprenggranate", "Spr\xe4nggranate", "\xe4", 0,
                  "the manifest is not UTF-8 text: the byte 0xE4 here is no UTF-8 character (perhaps a letter such "
                  "as '\xc3\xa4' saved as Latin-1 or Windows-1252). Save the file as UTF-8 in your editor"},
        Baufehler{"mistyped key", "manifest.toml", "ZEILENLAENGE = 4", "ZEILENLANGE = 4", "ZEILENLANGE", 0,
                  "[STANDARD_TAFEL] has no key ZEILENLANGE; did you mean ZEILENLAENGE?"},
        Baufehler{"key in lower case", "manifest.toml", "MASSE = 15.0", "masse = 15.0", "masse", 0,
                  "[MUNI_PARAMETER] has no key masse; did you mean MASSE?"},
        Baufehler{"missing header value", "manifest.toml", "KALIBER = 105.0\n", "", "[MUNI_PARAMETER]", 0,
                  "[MUNI_PARAMETER] lacks KALIBER; a book needs it"},
        Baufehler{"text for a number", "manifest.toml", "KALIBER = 105.0", "KALIBER = \"105\"", "\"105\"", 0,
                  "KALIBER must be a number, not a text"},
        Baufehler{"column given twice", "manifest.toml", STANDARD_AUFSATZ,
                  "{ spalte = 1, name = \"AUFSATZ\", einheit = \"mil\" }", "{ spalte = 1, name = \"AUFSATZ\"", 0,
                  "column 1 has an entry already"},
        Baufehler{"missing CSV file", "manifest.toml", "\"standard.csv\"", "\"fehlt.csv\"", "\"fehlt.csv\"", 0,
                  "cannot read the CSV file"},
        // What the manifest gives is what the book reads.
        Baufehler{"standard table's column 1 named otherwise", "manifest.toml", STANDARD_ENTF,
                  "{ spalte = 1, name = \"WEITE\", einheit = \"m\" }", "\"WEITE\"", 0,
                  "name \"WEITE\" is not read: column 1 of the standard table is always ENTF"},
        Baufehler{"level in the standard table", "manifest.toml", STANDARD_AUFSATZ,
                  "{ spalte = 2, name = \"AUFSATZ\", stufe = 1.5, einheit = \"mil\" }", "1.5", 0,
                  "level 1.5 is not read: in the standard table, columns 1 to ZEILENLAENGE hold the factor"},
        Baufehler{"MIL for mils", "manifest.toml", STANDARD_AUFSATZ,
                  "{ spalte = 2, name = \"AUFSATZ\", einheit = \"MIL\" }", "\"MIL\"", 0,
                  "unit \"MIL\" is refused: it is not mils, which are mil"},
        Baufehler{"a unit the reader does not know", "manifest.toml", STANDARD_AUFSATZ,
                  "{ spalte = 2, name = \"AUFSATZ\", einheit = \"STIRCH\" }", "\"STIRCH\"", 0,
                  "unit \"STIRCH\" is refused: a book's reader does not know it; the units are mil, s, m and m/s"},
        Baufehler{"standard level off the header's", "manifest.toml", "name = \"LUFTTEMP\", stufe = 15.0 }",
                  "name = \"LUFTTEMP\", stufe = 51.0 }", "51.0 }", 0,
                  "the standard level (column 0) of the LUFTTEMP table is 51, but the header's LUFTTEMP is 15"},
        Baufehler{"ZEILENLAENGE beyond the file's columns", "manifest.toml", "ZEILENLAENGE = 4", "ZEILENLAENGE = 5",
                  "5\nBELEGUNG", 0, "ZEILENLAENGE 5, but "},
        // Refusals of the writer, at the entry they concern.
        Baufehler{"PARAMETER in lower case", "manifest.toml", "PARAMETER = \"LUFTTEMP\"", "PARAMETER = \"lufttemp\"",
                  "\"lufttemp\"", 0,
                  "section 1, table 1 (lufttemp): PARAMETER \"lufttemp\" would be read as \"LUFTTEMP\""},
        Baufehler{"MUNITION too long", "manifest.toml", "Sprenggranate 105 mm, Ladung 5", std::string(50, 'x'), "\"xxx",
                  0, "has 50 characters; the reader keeps 47"},
        Baufehler{"a value that is no number", "standard.csv", "4000,134.7", "4000,nan", "4000,nan", 2,
                  "row 4, column 2: value nan is not a finite number"},
        // The CSV files.
        Baufehler{"text in a cell", "standard.csv", "2000,54.9", "2000,5x4.9", "2000,5x4.9", 2,
                  "'5x4.9' is not a number"},
        Baufehler{"decimal comma between commas", "standard.csv", "2000,54.9", "2000,\"54,9\"", "2000,\"54", 2,
                  "a decimal comma is read only in a file whose cells are separated by semicolons"},
        Baufehler{"row too short", "standard.csv", "3000,91.5,0.5,7.9", "3000,91.5,0.5", "3000,91.5", 4,
                  "the row has 3 cells, the header 4"},
        Baufehler{"empty cell", "standard.csv", "3000,91.5", "3000,", "3000,", 2, "the cell is empty"},
        Baufehler{"quote not closed", "standard.csv", "3000,91.5", "3000,\"91.5", "3000,\"", 2,
                  "the quote that opens this cell is not closed"},
        Baufehler{"columns swapped", "standard.csv", "AUFSATZ [mil],VORHALT [mil]", "VORHALT [mil],AUFSATZ [mil]",
                  "ENTF [m]", 2, "the heading names VORHALT, but column 2 of the manifest is 'AUFSATZ [mil]'"},
        Baufehler{"no header", "standard.csv", "ENTF [m],AUFSATZ [mil],VORHALT [mil],FLUGZEIT [s]\n", "", "1000,", 1,
                  "the first row of the file names the columns"},
        Baufehler{"another level in the heading", "tafel01_LUFTTEMP.csv", "AUFSATZ (-15) [mil]", "AUFSATZ (-16) [mil]",
                  "ENTF", 2, "the heading gives the level -16, but column 2 of the manifest is 'AUFSATZ (-15) [mil]'"},
        // Rows the computation would take otherwise than they are written.
        Baufehler{"a row doubled", "standard.csv", "3000,91.5", "2000,55,0.2,4.9\n3000,91.5", "2000,55,", 1,
                  "the range 2000 departs from the range grid, which has 3000 in this row (row 3): the row repeats the "
                  "range of the row before it"},
        Baufehler{"rows out of order", "standard.csv", "3000,91.5,0.5,7.9\n4000,134.7,0.9,11.2",
                  "4000,134.7,0.9,11.2\n3000,91.5,0.5,7.9", "4000,134.7", 1,
                  "the rows are out of order: the row for 3000 stands further down, on line 5; sort the rows by range"},
        Baufehler{"a non-standard table's row doubled", "tafel01_LUFTTEMP.csv", "3000,3.19",
                  "2000,1.14,-0.94,0.01,0.00,0.07,-0.06\n3000,3.19", "2000,1.14", 1,
                  "the range 2000 departs from the range grid, which has 3000 in this row (row 3): the row repeats the "
                  "range of the row before it"},
        Baufehler{"a negative range", "standard.csv", "1000,24.8", "-2000,24.8", "-2000", 1,
                  "a range is never negative"},
        Baufehler{"a thousands separator", "standard.csv", "3000,91.5", "3.000,91.5", "3.000", 1,
                  "a range has no thousands separator: write 3000, not 3"},
        Baufehler{"a row beyond MAX", "standard.csv", "6000,240.7,2.3,18.6\n", "6000,240.7,2.3,18.6\n7000,300,3,20\n",
                  "7000,300", 1, "the range 7000 lies beyond MAX 6000"},
        Baufehler{"MAX beyond the rows", "manifest.toml", "MAX = 6000", "MAX = 7000", "7000", 0,
                  "has 7 ranges, up to MAX, but "},
        Baufehler{"correction rows out of order", "korrektur1_PULVERTEMP.csv", "-20,", "-50,", "-50,", 1,
                  "the argument -50 is below that of the row before it (line 2): the arguments of a correction table "
                  "must ascend"},
        Baufehler{"correction table headed otherwise", "korrektur1_PULVERTEMP.csv", "PULVERTEMP,DELTA_V0",
                  "PULVERTEMP,LUFTTEMP", "PULVERTEMP", 2, "the manifest's BELEGUNG is DELTA_V0"}),
    [](const ::testing::TestParamInfo<Baufehler>& info) {
        // GoogleTest takes letters, digits and underscores in a test's name, so everything else in
        // the description turns into an underscore. Two descriptions that differ in punctuation
        // alone would get the same name.
        std::string n = info.param.wozu;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// Values in a column that no entry names would never be used.
TEST(Bauen, WerteInEinerSpalteOhneNamen) {
    buecher::Verzeichnis v;
    const std::string tafeln = v.pfad() + "tafeln/";
    ASSERT_EQ(starte({"export", kBeispiele + "/einfuehrung.wub", "-o", tafeln}).status, 0);
    std::string manifest = lies(tafeln + "manifest.toml");
    // The search for the entry starts at this table's file name, because an entry of the same
    // wording could stand in an earlier table. If the name is missing, the search from npos finds
    // nothing and the ASSERT below stops the test.
    const std::size_t quer = manifest.find("tafel03_QUERWIND.csv");
    const std::string eintrag = "  { spalte = 2, name = \"VORHALT\", stufe = 10.0, einheit = \"mil\" },\n";
    ASSERT_NE(manifest.find(eintrag, quer), std::string::npos);
    schreibe(tafeln + "manifest.toml", manifest.erase(manifest.find(eintrag, quer), eintrag.size()));
    schreibe(tafeln + "tafel03_QUERWIND.csv",
             ersetze(lies(tafeln + "tafel03_QUERWIND.csv"), "ENTF [m],VORHALT (10) [mil]", "ENTF [m],"));
    const Lauf bau = starte({"build", tafeln, "-o", v.pfad() + "buch.wub"});
    EXPECT_EQ(bau.status, 1);
    EXPECT_NE(bau.fehler.find("tafel03_QUERWIND.csv, line 2, column 2: the value 1.56 stands in column 2, which no "
                              "BELEGUNG entry names"),
              std::string::npos)
        << bau.fehler;
    EXPECT_FALSE(fs::exists(v.pfad() + "buch.wub"));
}

TEST(Bauen, SechshundertundeinsZeilenAmDatenblockDerTafel) {
    buecher::Verzeichnis v;
    const std::string tafeln = v.pfad() + "tafeln/";
    ASSERT_EQ(starte({"export", kBeispiele + "/einfuehrung.wub", "-o", tafeln}).status, 0);
    // The rows are wrong in the CSV file, but the error is expected at the manifest's entry for
    // that file: it concerns the table as a whole and no single row of it.
    schreibe(tafeln + "standard.csv",
             ersetze(lies(tafeln + "standard.csv"), "6000,240.7,2.3,18.6\n", sechshundertundeins()));
    const Lauf bau = starte({"build", tafeln, "-o", v.pfad() + "buch.wub"});
    EXPECT_EQ(bau.status, 1);
    const std::string manifest = lies(tafeln + "manifest.toml");
    // The line is counted from the manifest as exported. Column 14 in the expected message follows
    // from the layout: "DATENBLOCK = " takes 13 characters, and the quote of the file name comes
    // next.
    const long zeile =
        1 + std::count(manifest.begin(), manifest.begin() + static_cast<long>(manifest.find("\"standard.csv\"")), '\n');
    EXPECT_NE(bau.fehler.find(tafeln + "manifest.toml, line " + std::to_string(zeile) +
                              ", column 14: section 1, standard table: 601 rows; a table holds at most 600"),
              std::string::npos)
        << bau.fehler;
    EXPECT_FALSE(fs::exists(v.pfad() + "buch.wub"));
}

TEST(Bauen, ErsetztEinBuchGanzUndBehaeltSeineRechte) {
    buecher::Verzeichnis v;
    ASSERT_EQ(starte({"export", kBeispiele + "/moerser.wub", "-o", v.pfad() + "tafeln"}).status, 0);
    const std::string buch = v.pfad() + "moerser.wub";
    schreibe(buch, "old");
    // Set to rights other than the usual ones of a new file, so that a replacement which did not
    // carry them over would show.
    ASSERT_EQ(chmod(buch.c_str(), 0640), 0);
    const Lauf bau = starte({"build", v.pfad() + "tafeln", "-o", buch});
    ASSERT_EQ(bau.status, 0) << bau.fehler;
    EXPECT_NE(lies(buch), "old");
    struct stat s {};
    ASSERT_EQ(stat(buch.c_str(), &s), 0);
    // st_mode also holds the type of the file; the mask leaves the nine permission bits.
    EXPECT_EQ(s.st_mode & 0777, 0640u);
    Wurfbuch neu(v.pfad(), "moerser.wub", "");
    EXPECT_TRUE(neu.WB_ansicht().parabel());
    // Lists all that is left beside the book, files with a leading dot included. It is sorted
    // because a directory is read in no certain order.
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(v.pfad())) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"moerser.wub", "tafeln"}));
}

// A book built over one of its own tables would destroy them.
TEST(Bauen, NichtUeberEineSeinerEingaben) {
    buecher::Verzeichnis v;
    const std::string tafeln = v.pfad() + "tafeln/";
    ASSERT_EQ(starte({"export", kBeispiele + "/einfuehrung.wub", "-o", tafeln}).status, 0);
    // One file of each role: the manifest itself, the standard table and a correction table, the
    // last two being inputs the command line does not mention.
    for (const char* datei : {"manifest.toml", "standard.csv", "korrektur1_PULVERTEMP.csv"}) {
        const std::string vorher = lies(tafeln + datei);
        // The "/./" spells the path otherwise than the build does, so the tool has to recognise
        // the file and not just the same text.
        const Lauf bau = starte({"build", tafeln, "-o", v.pfad() + "tafeln/./" + datei});
        EXPECT_EQ(bau.status, 2) << datei;
        EXPECT_NE(bau.fehler.find("one of the files the book is built from; name another file"), std::string::npos)
            << bau.fehler;
        EXPECT_EQ(lies(tafeln + datei), vorher) << datei;
    }
}

// ---- export ---------------------------------------------------------------------

// Files a user may have edited are replaced only when asked.
TEST(Export, UeberschreibtNurMitForce) {
    buecher::Verzeichnis v;
    const std::string tafeln = v.pfad() + "tafeln/";
    ASSERT_EQ(starte({"export", kBeispiele + "/einfuehrung.wub", "-o", tafeln}).status, 0);
    // Stands for a user's own change: its survival shows that nothing was written, and its
    // disappearance after --force that the file was replaced.
    schreibe(tafeln + "standard.csv", "edited\n");
    const Lauf noch_einmal = starte({"export", kBeispiele + "/einfuehrung.wub", "-o", tafeln});
    EXPECT_EQ(noch_einmal.status, 2);
    EXPECT_NE(noch_einmal.fehler.find("nothing written: " + tafeln + " already holds files export would replace (" +
                                      tafeln + "manifest.toml, " + tafeln + "standard.csv, "),
              std::string::npos)
        << noch_einmal.fehler;
    EXPECT_NE(noch_einmal.fehler.find("give --force to replace them"), std::string::npos) << noch_einmal.fehler;
    EXPECT_EQ(lies(tafeln + "standard.csv"), "edited\n");
    ASSERT_EQ(starte({"export", kBeispiele + "/einfuehrung.wub", "-o", tafeln, "--force"}).status, 0);
    EXPECT_NE(lies(tafeln + "standard.csv"), "edited\n");
}

TEST(Export, WarntWoDieTafelnDasBuchNichtGenauHalten) {
    buecher::Verzeichnis v;
    // A MUNITION in Latin-1, and a non-standard table of 601 rows over a
    // grid of 600, of which a load keeps 600.
    Kopf k;
    k.munition = "\"Gesch\xfctz\"";
    // Rows from 1000 to 1599 in steps of 1 are 600, the most a table holds.
    k.max = "1599";
    k.delta = "1";
    Tafel standard = standardTafel(), lang = lufttempTafel();
    standard.zeilen.clear();
    lang.zeilen.clear();
    for (int i = 0; i < 601; ++i) {
        // The row for 1600, at i = 600, goes into the non-standard table alone: the standard table
        // fits its grid, and the other is one row too long.
        if (i < 600) standard.zeilen.push_back(std::to_string(1000 + i) + " 100 2 3");
        lang.zeilen.push_back(std::to_string(1000 + i) + " 1 2");
    }
    v.schreibe("sonderfall", einfachesBuch({standard, lang}, k));
    const Lauf aus = starte({"export", v.pfad() + "sonderfall.wub", "-o", v.pfad() + "tafeln"});
    ASSERT_EQ(aus.status, 0) << aus.fehler;
    EXPECT_NE(aus.fehler.find("warning: MUNITION is not UTF-8 text: it is taken as Latin-1"), std::string::npos)
        << aus.fehler;
    // 1219 is a line of the generated book. A line more or less in what einfachesBuch writes moves
    // it.
    EXPECT_NE(aus.fehler.find("sonderfall.wub:1219: non-standard table 1 has more than 600 data lines"),
              std::string::npos)
        << aus.fehler;
    EXPECT_NE(lies(v.pfad() + "tafeln/manifest.toml").find("MUNITION = \"Gesch\xc3\xbctz\""), std::string::npos);
    // The warnings do not spoil the tables: they still build into a book.
    EXPECT_EQ(starte({"build", v.pfad() + "tafeln", "-o", v.pfad() + "neu.wub"}).status, 0);
}

struct Exportfehler {
    const char* wozu;
    std::vector<std::string> argumente;
    int status;
    std::string meldung;
};

void PrintTo(const Exportfehler& f, std::ostream* os) { *os << f.wozu; }

class Aufruffehler : public ::testing::TestWithParam<Exportfehler> {};

// Calls that fail before any work is done: the message goes to the error stream and standard
// output stays empty, so a script that reads it gets nothing it could take for a result.
TEST_P(Aufruffehler, StatusUndMeldung) {
    const Lauf lauf = starte(GetParam().argumente);
    EXPECT_EQ(lauf.status, GetParam().status) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find(GetParam().meldung), std::string::npos) << lauf.fehler;
}

// The status tells the kinds of failure apart: 1 for an input that is missing or cannot be read as
// what it should be, 2 for a call that cannot be carried out as given, 3 for an output that cannot
// be written.
INSTANTIATE_TEST_SUITE_P(
    Befehle, Aufruffehler,
    ::testing::Values(
        Exportfehler{"export of a missing book",
                     {"export", kBeispiele + "/fehlt.wub", "-o", "/tmp/x"},
                     1,
                     "can't open " + kBeispiele + "/fehlt.wub"},
        Exportfehler{"export into a file",
                     {"export", kBeispiele + "/moerser.wub", "-o", kBeispiele + "/moerser.wub"},
                     2,
                     "cannot create the folder " + kBeispiele + "/moerser.wub"},
        Exportfehler{"export without folder", {"export", kBeispiele + "/moerser.wub"}, 2, "--output is required"},
        Exportfehler{"build of a missing manifest",
                     {"build", kBeispiele + "/fehlt.toml", "-o", "/tmp/x.wub"},
                     1,
                     "can't open " + kBeispiele + "/fehlt.toml"},
        Exportfehler{"build of a book",
                     {"build", kBeispiele + "/moerser.wub", "-o", "/tmp/x.wub"},
                     1,
                     kBeispiele + "/moerser.wub, line "},
        Exportfehler{"build into a missing folder",
                     {"build", kBeispiele + "/einfuehrung", "-o", "/nonexistent-dir/x.wub"},
                     3,
                     "cannot write the book to /nonexistent-dir/x.wub"},
        Exportfehler{"build without book", {"build", kBeispiele + "/einfuehrung"}, 2, "--output is required"}),
    [](const ::testing::TestParamInfo<Exportfehler>& info) {
        std::string n = info.param.wozu;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// ---- The readers, in-process --------------------------------------------------------

// The header of a manifest, to which a case adds its tables.
const std::string KOPF =
    "[MUNI_PARAMETER]\nKALIBER = 1\nMASSE = 1\nV0 = 1\n"
    "[STD_PARAMETER]\nDELTA_V0 = 0\nLUFTTEMP = 15\nLUFTDRUCK = 1013\nLAENGSWIND = 0\nQUERWIND = 0\nPULVERTEMP = 21\n"
    "[ENTFERNUNG_RANGE]\nMIN = 1\nMAX = 2\nDELTA = 1\n";

// Writes four lines for each section, with the angles 0, 1, 2 and so on. Behind the header,
// section number i, counted from 0, therefore starts at line K + 1 + 4 * i.
std::string abschnitte(int n) {
    std::string t;
    for (int i = 0; i < n; ++i)
        t += "[[ABSCHNITT]]\nZIELHOEHENWINKEL = " + std::to_string(i) +
             "\n[ABSCHNITT.STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\n";
    return t;
}

std::string mal(int n, const std::string& text) {
    std::string t;
    for (int i = 0; i < n; ++i) t += text;
    return t;
}

using tabellen::Stelle;
// Four lines for the first table, seven for the second and four for the third. It has to change
// with KOPF, as the places in the cases are counted from it: the first line a case adds is K + 1.
const int K = 15;  // lines of KOPF

struct Manifestfall {
    const char* wozu;
    std::string tafeln;  // behind KOPF
    Stelle stelle;
    std::string meldung;
    // In TOML a key behind a table's head belongs to that table, so a key of the top level can
    // stand nowhere but before the first head. The last two cases put the same line in both places
    // and get two different errors.
    bool vor_dem_kopf = false;  // the tables before KOPF, at the top of the manifest
};

void PrintTo(const Manifestfall& f, std::ostream* os) { *os << f.wozu; }

class Manifestfaelle : public ::testing::TestWithParam<Manifestfall> {};

// Calls the reader directly with a text and a name for it. A text that is read without complaint
// is a failure too, and an exception of another type is not caught here and fails the test.
TEST_P(Manifestfaelle, WerdenAnIhrerStelleAbgelehnt) {
    const Manifestfall& f = GetParam();
    try {
        tabellen::lies_manifest("m.toml", f.vor_dem_kopf ? f.tafeln + KOPF : KOPF + f.tafeln);
        ADD_FAILURE() << "read";
    } catch (const tabellen::Eingabefehler& e) {
        EXPECT_EQ(e.datei, "m.toml");
        EXPECT_EQ(e.stelle.zeile, f.stelle.zeile) << e.what();
        EXPECT_EQ(e.stelle.spalte, f.stelle.spalte) << e.what();
        EXPECT_NE(e.text.find(f.meldung), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Manifest, Manifestfaelle,
    ::testing::Values(
        Manifestfall{"no table", "", {}, "the manifest holds no table"},
        Manifestfall{
            "26 sections", abschnitte(26), {K + 1 + 25 * 4, 1}, "a book holds at most 25 sections; this is number 26"},
        Manifestfall{"13 non-standard tables",
                     "[STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\n" +
                         mal(13, "[[NICHT_STD_TAFEL]]\nPARAMETER = \"X\"\nDATENBLOCK = \"n.csv\"\n"),
                     {K + 3 + 12 * 3, 1},
                     "at most 12 non-standard tables in a section"},
        Manifestfall{"4 correction tables",
                     "[STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\n" +
                         mal(4, "[[KORREKTUR_TAFEL]]\nPARAMETER = \"A\"\nBELEGUNG = \"B\"\nDATENBLOCK = \"k.csv\"\n"),
                     {K + 3 + 3 * 4, 1},
                     "at most 3 correction tables"},
        Manifestfall{"tables both at the top and in sections",
                     abschnitte(1) + "[STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\n",
                     {K + 5, 1},
                     "a book with [[ABSCHNITT]] sections holds its tables in them"},
        Manifestfall{"section without angle",
                     "[[ABSCHNITT]]\n[ABSCHNITT.STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\n",
                     {K + 1, 1},
                     "[[ABSCHNITT]] lacks ZIELHOEHENWINKEL"},
        Manifestfall{"the standard table's own angle",
                     "[[ABSCHNITT]]\nZIELHOEHENWINKEL = 0\n[ABSCHNITT.STANDARD_TAFEL]\nZIELHOEHENWINKEL = "
                     "0\nDATENBLOCK = \"s.csv\"\n",
                     {K + 4, 1},
                     "[ABSCHNITT.STANDARD_TAFEL] has no key ZIELHOEHENWINKEL"},
        Manifestfall{"column beyond 16",
                     "[STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\nBELEGUNG = [ { spalte = 17 } ]\n",
                     {K + 3, 25},
                     "spalte 17 lies outside 0 to 16"},
        Manifestfall{"a number beyond float",
                     "[STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\nZEILENLAENGE = 2\n"
                     "BELEGUNG = [ { spalte = 2, stufe = 1e39 } ]\n",
                     {K + 4, 36},
                     "stufe lies beyond the range of a single-precision float"},
        // toml++ must not be asked whether an umlaut is whitespace.
        Manifestfall{"an umlaut behind a number",
                     "[STANDARD_TAFEL]\nDATENBLOCK = \"s.csv\"\nZEILENLAENGE = 4\xc3\xa4\n",
                     {K + 3, 17},
                     "expected digit, saw '\xc3\xa4'"},
        Manifestfall{"a character of the private use area",
                     "[STANDARD_TAFEL]\nDATENBLOCK = \"\xee\x80\x80.csv\"\n",
                     {K + 2, 15},
                     "the character U+E000 of the private use area cannot stand in a manifest"},
        Manifestfall{"a table written as a value",
                     "STANDARD_TAFEL = 3\n",
                     {1, 18},
                     "[STANDARD_TAFEL] must be a table, not a number",
                     true},
        Manifestfall{"a key of the top in a table",
                     "STANDARD_TAFEL = 3\n",
                     {K + 1, 1},
                     "[ENTFERNUNG_RANGE] has no key STANDARD_TAFEL; its keys are MIN, MAX, DELTA and SCHEITEL"}),
    [](const ::testing::TestParamInfo<Manifestfall>& info) {
        std::string n = info.param.wozu;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Zahltext, JederFloatKommtZurueck) {
    // Both zeros, the ends of the normal range, the smallest denormal, and 16777216, which is 2 to
    // the 24th, where floats stop holding every whole number.
    const float besondere[] = {0.0f,
                               -0.0f,
                               0.1f,
                               13.2f,
                               7.038531e-26f,
                               -7.038531e-26f,
                               1e30f,
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               16777216.0f,
                               963.25f};
    EXPECT_EQ(tabellen::zahltext(-0.0f), "-0");
    EXPECT_EQ(tabellen::zahltext(13.2f), "13.2");
    EXPECT_EQ(tabellen::zahltext(std::numeric_limits<float>::infinity()), "inf");
    std::vector<float> werte(std::begin(besondere), std::end(besondere));
    // A fixed seed, so a failure comes back on the next run. Random bit patterns reach all
    // exponents and both signs alike, where random values from an interval would almost all be
    // large. Infinities and NaNs are left out, as the reader takes finite numbers.
    std::mt19937 zufall(14);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = zufall();
        float x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) werte.push_back(x);
    }
    for (float x : werte) {
        const std::string text = tabellen::zahltext(x);
        // Starts at a value other than 0, so that a reading which reports success but stores
        // nothing is noticed for a zero as well.
        float gelesen = 1.0f;
        ASSERT_EQ(tabellen::zahl_lesen(text.data(), text.data() + text.size(), &gelesen), tabellen::Zahllesung::zahl)
            << text;
        ASSERT_TRUE(gleiche_bits(gelesen, x)) << text;
        // The double a manifest holds reads back as the same float.
        ASSERT_TRUE(gleiche_bits(static_cast<float>(tabellen::zahl_als_double(x)), x)) << text;
    }
    // The shortest text rounds through double to the other float; more digits do not.
    EXPECT_NE(tabellen::zahltext(7.038531e-26f), "7.038531e-26");
}

// A plain decimal of up to 15 digits, read in one pass, is the float that
// std::from_chars gives through double, at every length and place of the point.
TEST(Zahltext, KurzeDezimaleWieFromChars) {
    std::mt19937_64 zufall(29);
    for (int i = 0; i < 300000; ++i) {
        const int ziffern = 1 + static_cast<int>(zufall() % 15);
        // Brings the number to exactly ziffern digits by cutting or by zeros in front: for 5
        // digits, 123456789 becomes 12345 and 42 becomes 00042. At most 15 digits stay below 2 to
        // the 53rd, so a double holds them exactly.
        std::string text = std::to_string(zufall() % 1000000000000000ull);
        text = std::string(static_cast<std::size_t>(std::max(0, ziffern - static_cast<int>(text.size()))), '0') +
               text.substr(0, static_cast<std::size_t>(ziffern));
        // Runs from 0 to one past the length. 0 gives ".42", the length gives "42.", and the value
        // beyond it leaves the number without a point.
        const std::size_t punkt = zufall() % (text.size() + 2);
        if (punkt <= text.size()) text.insert(punkt, ".");
        if (zufall() % 2) text.insert(0, "-");
        double d = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), d);
        float kurz = 0.0f;
        // The returned pointer must be the end of the text: a reading that stops at the point or
        // before the last digit would otherwise pass whenever the rest is zeros.
        ASSERT_EQ(tabellen::kurze_zahl(text.data(), text.data() + text.size(), &kurz), text.data() + text.size()) << text;
        ASSERT_TRUE(gleiche_bits(kurz, static_cast<float>(d))) << text;
    }
}

TEST(Tabellendatei, EineZeileJeZeileAuchUeberZeilenumbruecheInAnfuehrungszeichen) {
    const tabellen::Tabellendatei t =
        tabellen::lies_tabellendatei("t.csv", "\"A\nB\";\"C\"\"D\"\r\n1,5; -2\n\n;\n3;4e2\n");
    EXPECT_EQ(t.trenner, ';');
    EXPECT_EQ(t.kopf, (std::vector<std::string>{"A\nB", "C\"D"}));
    EXPECT_EQ(t.kopfzeile, 1);
    ASSERT_EQ(t.zeilen.size(), 2u);
    // The skipped lines still count, so an error message points to the line that an editor shows.
    EXPECT_EQ(t.zeilennummern, (std::vector<int>{3, 6}));
    // The semicolon as separator is what allows the comma to be read as a decimal point here.
    EXPECT_EQ(t.zeilen[0][0], 1.5f);
    EXPECT_EQ(t.zeilen[0][1], -2.0f);
    EXPECT_EQ(t.zeilen[1][1], 400.0f);
    // The file has two columns; a place in the row beyond them reads as 0 and not as something
    // left over.
    EXPECT_EQ(t.zeilen[1][2], 0.0f);
}

// The common row of plain numbers is read in one pass; every other cell the
// long way, as a quoted cell always is. So a file reads the same with each
// cell quoted, whatever its rows hold: the same rows, lines and values, or
// the same error at the same place.
TEST(Tabellendatei, ZeilenWieMitJederZelleInAnfuehrungszeichen) {
    // The order matters: the first four are plain numbers, and the loop below draws three cells
    // out of four from them alone. New odd cells belong behind them. The rest are signs, commas,
    // overlong numbers, values past the float range and plain text.
    const char* const zellen[] = {"1",  "-2.5", "0.125", ".5",   "5.",  "-0",   "007.50", "123456789012345", "1234567890123456",
                                  "1e5", "+5",  "1,5",   "1-2",  "--5", "1..2", "-",      "",                "1 5",
                                  "3.4028236e38", "99999999999999999999999999999999999999999", "nan", "x"};
    const char* const enden[] = {"\n", "\r\n", "\r"};
    std::mt19937 zufall(29);
    // Gives 0 to n - 1; n must not be 0.
    auto eins = [&](std::size_t n) { return static_cast<std::size_t>(zufall() % n); };
    for (int fall = 0; fall < 3000; ++fall) {
        const std::size_t spalten = 1 + eins(4);
        // (A header of one cell holds no semicolon to make it the separator.)
        const char trenner = spalten > 1 && eins(3) == 0 ? ';' : ',';
        // Both texts are built in step from the same draws and differ in nothing but the quotes
        // around the data cells. The header is the same in both.
        std::string schlicht = "A", zitiert = "A";
        for (std::size_t c = 1; c < spalten; ++c) schlicht += trenner, schlicht += "B", zitiert += trenner, zitiert += "B";
        schlicht += "\n";
        zitiert += "\n";
        const std::size_t zeilen = eins(5);
        for (std::size_t z = 0; z < zeilen; ++z) {
            // Now and then a cell more or less than the header has, or an empty line.
            std::size_t n = spalten;
            // Gives 0 to spalten + 1 cells; 0 makes the empty line.
            if (eins(8) == 0) n = eins(spalten + 2);
            // Mostly plain numbers, so that a file has rows of both kinds.
            for (std::size_t c = 0; c < n; ++c) {
                std::string zelle = eins(4) == 0 ? zellen[eins(std::size(zellen))] : zellen[eins(4)];
                // Unquoted, a comma in a file of commas separates two cells.
                if (trenner == ',' && zelle == "1,5") zelle = "1.5";
                // The blanks stand outside the quotes, so that both texts ask the reader to drop
                // the same ones. Inside them, they would be part of the cell.
                const std::string vor = eins(4) == 0 ? " " : "", nach = eins(4) == 0 ? "\t" : "";
                if (c > 0) schlicht += trenner, zitiert += trenner;
                schlicht += vor + zelle + nach;
                zitiert += vor + "\"" + zelle + "\"" + nach;
            }
            // Half of the files end without a line end, so the last row has to be closed by the
            // end of the text. The line ends are drawn row by row and may be mixed within one
            // file.
            if (z + 1 < zeilen || eins(2) == 0) {
                const std::string ende = enden[eins(std::size(enden))];
                schlicht += ende;
                zitiert += ende;
            }
        }
        // Turns the outcome into one string, so that a table and an error compare in the same way.
        // Values go in as bits, which tells -0 from 0. An error goes in with its place; that place
        // names the cell and not the character, or the added quotes would shift it.
        auto lies = [](const std::string& text) {
            std::ostringstream aus;
            try {
                const tabellen::Tabellendatei t = tabellen::lies_tabellendatei("t.csv", text);
                aus << t.trenner << " " << t.kopfzeile << ":";
                for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
                    aus << " " << t.zeilennummern[i];
                    for (float x : t.zeilen[i]) {
                        std::uint32_t bits;
                        std::memcpy(&bits, &x, sizeof bits);
                        aus << "," << bits;
                    }
                }
            } catch (const tabellen::Eingabefehler& e) {
                aus << e.stelle.zeile << ":" << e.stelle.spalte << " " << e.what();
            }
            return aus.str();
        };
        // Stops at the first difference and prints the text without the quotes, which is enough to
        // repeat the case by hand.
        ASSERT_EQ(lies(schlicht), lies(zitiert)) << schlicht;
    }
}

}  // namespace
