// The tool as a user meets it: each command run as a program on the example
// books and on small composed books, its answers compared with what the
// library itself gives, its refusals and warnings with their exit statuses,
// and the well-formedness of its JSON and SVG.
#include "Wurfbuch.h"
#include "wurfbuch/Buch.h"
#include "ausgabe.h"
#include "pruefhilfen.h"
#include "werkzeug.h"

#include "buchtext.h"
#include "sammlung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

namespace {

using nlohmann::json;

// The path carries no trailing slash, so beispiel puts one in between, while Buecher::pfad joins
// directory and name directly because its directory already ends in one. Mixing the two
// conventions gives paths that name no file.
const std::string kBeispiele = WURFBUCH_BEISPIELE;

std::string beispiel(const std::string& name) { return kBeispiele + "/" + name; }

// Each caller gets its own library object, because a loaded book keeps a state:
// WB_zielhoehenwinkel chooses the target elevation for the queries that follow. Sharing one object
// between tests would let the angle of one leak into the answers of another.
std::unique_ptr<Wurfbuch> lade(const std::string& name) { return std::make_unique<Wurfbuch>(kBeispiele, name, ""); }

// Radians to mils as the tool shows them.
float mil(float rad) { return static_cast<float>(static_cast<double>(rad) / werkzeug::kStrich); }

// Reads the book's own standard value of a condition, which is what the tool must use when an
// option is left out. The value starts at 0, so if the library leaves it unfilled the result is a
// plain 0 and not an indeterminate number.
float standard(Wurfbuch& wb, const char* name) {
    float wert = 0.0f;
    wb.WB_std_parameter(name, "", &wert);
    return wert;
}

// JSON numbers are parsed as double; narrowing them to float lets EXPECT_FLOAT_EQ compare them in
// the precision of the library, within 4 units in the last place. A null or a string here throws a
// type error of the JSON library, so callers check for null solutions first.
float zahl(const json& j) { return j.get<float>(); }

// The value line of a quantity in a text answer: its value and its unit.
std::string wertzeile(const std::string& aus, const std::string& name) {
    // Goes through the answer line by line and takes the first line that starts with the name
    // followed by a blank. The blank matters: without it a name would also match a longer one that
    // begins with it.
    std::istringstream ein(aus);
    for (std::string z; std::getline(ein, z);)
        if (z.rfind(name + " ", 0) == 0) {
            // Extraction from the stream swallows the padding between the columns, so "VORHALT
            // 1.00  mil" becomes "1.00 mil" and the tests need not know the column widths.
            std::istringstream teile(z);
            std::string n, wert, einheit;
            teile >> n >> wert >> einheit;
            return wert + " " + einheit;
        }
    // No quantity reads like this, so a line that is absent shows up as a readable mismatch in the
    // comparison of the caller.
    return "(missing)";
}

// For runs that must succeed: a status other than 0 is recorded as a failure with the tool's error
// text. It is an EXPECT because the fatal ASSERT macros return without a value and can't stand in
// a function that returns one; the output is therefore parsed even after a failed run.
json json_lauf(const std::vector<std::string>& argumente) {
    const Lauf lauf = starte(argumente);
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    return lies_json(lauf.aus);
}

// --- Small books the tests compose -------------------------------------------

// A standard table of the ranges 1000, 2000 and 3000 m in one of its three
// layouts, and a crosswind table whose lead deviations at 10 m/s are 1, 2
// and 4 mils.
std::string seitenwindBuch(const std::string& layout) {
    // The layouts differ in where the lead stands, or whether it stands there at all, while
    // elevation setting and time of flight are meant to stay the same: at 2000 m 250 mils and 6.5
    // s. That is why one test can run over all three. A text that matches neither of the first two
    // gives the three-column book.
    Tafel s;
    if (layout == "ENTF AUFSATZ VORHALT FLUGZEIT") {
        s = standardTafel();
    } else if (layout == "ENTF AUFSATZ FLUGZEIT VORHALT") {
        // The lead moves behind the time of flight, in the column assignment and in the rows
        // alike. Both have to change together, since the number in brackets is the place of the
        // value in the row: in "2000 250 6.5 5" column 3 is the time and column 4 the lead.
        s.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3) [SEC]", "VORHALT = (4) [STRICH]"};
        s.zeilen = {"1000 100 3.0 2", "2000 250 6.5 5", "3000 450 11.0 9"};
    } else {
        // No VORHALT column, so the only lead this book can answer with comes from the crosswind
        // table. The row length is set to 3 to match the rows below.
        s.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3) [SEC]"};
        s.zeilenlaenge = 3;
        s.zeilen = {"1000 100 3.0", "2000 250 6.5", "3000 450 11.0"};
    }
    // The deviation applies to the level 10 and is zero at the standard level 0, with linear
    // interpolation between them. A crosswind of 5 at 2000 m therefore gives half of the 2 mils in
    // that row, 1 mil. Read as radians it would be about 1018 mils, which is the number the
    // three-column case forbids in its output.
    Tafel quer;
    quer.parameter = "QUERWIND";
    quer.belegung = {"NORM (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)"};
    quer.zeilenlaenge = 2;
    quer.zeilen = {"1000 1", "2000 2", "3000 4"};
    return einfachesBuch({s, quer});
}

// The books of the tests, written once into a temporary directory.
class Buecher : public ::testing::Environment {
public:
    // googletest runs this after the parameters of the suites have been built and before the first
    // test. The parameter lists therefore can't contain the path of the temporary directory; they
    // hold bare file names or the "$T/" placeholder, and the tests turn them into paths when they
    // run.
    void SetUp() override {
        // Has to come first: the static helpers schreibe and pfad reach the directory through this
        // pointer, and it is null until here. The books written through v get the extension .wub
        // added, the ones written through the class's own schreibe keep exactly the name given.
        verzeichnis_ = std::make_unique<buecher::Verzeichnis>();
        const auto& v = *verzeichnis_;
        v.schreibe("vier_spalten", seitenwindBuch("ENTF AUFSATZ VORHALT FLUGZEIT"));
        v.schreibe("vorhalt_hinten", seitenwindBuch("ENTF AUFSATZ FLUGZEIT VORHALT"));
        v.schreibe("drei_spalten", seitenwindBuch("ENTF AUFSATZ FLUGZEIT"));
        // Rows from 1171 m up to the apex at 6000 m, under a grid from 1000 m.
        v.schreibe("parabel", buecher::parabel());
        v.schreibe("abschnitte", buecher::elevation());  // sections -5, 0, 5, 10
        // Sections at -10, 10 and 20 but none at 0, for the case in which the tool has to refuse a
        // target angle even though 10 is among the sections.
        v.schreibe("ohne_null", elevationsBuch({"-10", "10", "20"}));
        // A standard table whose elevation setting falls again in its last row.
        Tafel umkehr = standardTafel();
        // The columns are range, elevation setting, lead and time, so the setting goes from 250
        // mils at 2000 m down to 240 at 3000 m. A range of 3500 m continues this falling stretch,
        // and the tool must refuse it even with --extrapolate and --ignore-errors.
        umkehr.zeilen.back() = "3000 240 9 11.0";
        v.schreibe("umkehr", einfachesBuch({umkehr}));
        std::ifstream ein(beispiel("einfuehrung.wub"), std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a string holding the file.
        const std::string lesebuch((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        // Written without an extension on purpose, so that a path without .wub names an existing
        // file. The counterpart is vier_spalten, which exists only as vier_spalten.wub and is
        // reached by the same kind of path only if the tool adds the extension.
        schreibe("lesebuch", lesebuch);
        // Read differently from how it is written: a row with a decimal comma.
        schreibe("komma.wub", ersetzt(lesebuch, " 3000  91.5", " 3000  91,5"));
        // Read as written, but perhaps not as meant: the levels of a condition
        // on one side of its standard level only.
        schreibe("einseitig.wub", ersetzt(lesebuch, "AUFSATZ (-15) = (2)", "AUFSATZ (25) = (2)"));
        // Also without an extension: the tool has to report this file as no book under the name
        // given, and the case checks that "notizen.wub" is not mentioned.
        schreibe("notizen", "Notes for Monday.\nNothing here is a book.\n");
    }
    // Lets go of the directory at the end of the run, while googletest is still active, and not
    // during the destruction of static objects. From here on verzeichnis and pfad must not be
    // called.
    void TearDown() override { verzeichnis_.reset(); }

    // Valid only between SetUp and TearDown, since it dereferences the pointer without a check.
    // Code that runs earlier, such as a parameter list, has to use "$T/" instead.
    static const std::string& verzeichnis() { return verzeichnis_->pfad(); }
    static std::string pfad(const std::string& name) { return verzeichnis() + name; }

private:
    // Replaces the first occurrence only. If the text is not found, find returns npos and replace
    // throws std::out_of_range, so a change to the wording of the example book stops the setup
    // instead of leaving a variant equal to the original.
    static std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
        return text.replace(text.find(alt), alt.size(), neu);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // the tool can read it whole. Binary mode keeps the line ends as they are in the text.
    static void schreibe(const std::string& name, const std::string& text) {
        std::ofstream(pfad(name), std::ios::binary) << text;
    }
    static std::unique_ptr<buecher::Verzeichnis> verzeichnis_;
};
std::unique_ptr<buecher::Verzeichnis> Buecher::verzeichnis_;
// Registration happens as a side effect of initialising this constant; the pointer itself is not
// used. googletest takes ownership of the environment and deletes it, so nothing else may do so.
const auto* const kBuecher = ::testing::AddGlobalTestEnvironment(new Buecher);

// "$B/" stands for the example books, "$T/" for the books the tests compose.
std::vector<std::string> einsetzen(std::vector<std::string> argumente) {
    // Works on its own copy, so the shared test parameter stays unchanged. Only a placeholder at
    // the very start of an argument counts: "$T/komma.wub" loses its first three characters and
    // becomes the path of komma.wub in the temporary directory, while options, numbers and full
    // paths pass through.
    for (std::string& a : argumente) {
        if (a.rfind("$B/", 0) == 0) a = beispiel(a.substr(3));
        else if (a.rfind("$T/", 0) == 0) a = Buecher::pfad(a.substr(3));
    }
    return argumente;
}

// --- Every case a user met: exit status and the line that must or must not appear

struct Aufruf {
    // Serves as the printed description and, with its special characters replaced, as the name of
    // the test. Two cases in one list therefore need descriptions that still differ after the
    // replacement.
    const char* wozu;
    std::vector<std::string> argumente;
    // In these cases 0 means answered, 1 that the book can't give the answer or that check found
    // errors, and 2 a wrong command line or a value that does not exist in nature. A book that
    // can't be opened gives 1 for the query commands but 2 for check, where 1 is already taken by
    // the findings.
    int status;
    std::string muss;        // a part of standard output or standard error
    std::string darf_nicht;  // ... and what must not be there; empty: nothing
};

// googletest finds this overload by argument-dependent lookup and prints the description of a
// failing case; without it the parameter would appear as a dump of its bytes.
void PrintTo(const Aufruf& a, std::ostream* os) { *os << a.wozu; }

class Aufrufe : public ::testing::TestWithParam<Aufruf> {};

TEST_P(Aufrufe, StatusUndZeile) {
    const Aufruf& a = GetParam();
    const Lauf lauf = starte(einsetzen(a.argumente));
    // Both streams are searched as one text, so a case need not say whether it expects part of the
    // answer or a warning. A forbidden text must be absent from both as well.
    const std::string alles = lauf.aus + lauf.fehler;
    EXPECT_EQ(lauf.status, a.status) << alles;
    EXPECT_NE(alles.find(a.muss), std::string::npos) << alles;
    // The guard is necessary because find returns 0 for an empty string, not npos: without it
    // every case that forbids nothing would fail.
    if (!a.darf_nicht.empty()) {
        EXPECT_EQ(alles.find(a.darf_nicht), std::string::npos) << alles;
    }
    // Refusals write nothing to standard output; check writes its findings there.
    if (lauf.status != 0 && a.argumente[0] != "check") {
        // Keeps output that is piped onward free of half an answer when a command fails. The test
        // reads the first argument as the command, so a case in this list needs at least one
        // argument; the run without any is among the cases of Fehlerwege.
        EXPECT_EQ(lauf.aus, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Aufrufe,
    ::testing::Values(
        // The lead of a standard table without VORHALT: the crosswind table's
        // deviation in mils, never converted as radians.
        Aufruf{"lead of a three-column book",
               {"firing", "$T/drei_spalten.wub", "--range", "2000", "--crosswind", "5"},
               0,
               "VORHALT     1.00  mil",
               "1018"},
        // Conditions checked against the book.
        Aufruf{"condition without a table",
               {"firing", "$B/einfuehrung.wub", "--range", "3000", "--pressure", "900"},
               0,
               "LUFTDRUCK 900 (given; no table for it, changes nothing)",
               "LUFTDRUCK 900 (given),"},
        Aufruf{"warning of a condition without a table",
               {"firing", "$B/einfuehrung.wub", "--range", "3000", "--pressure", "900"},
               0,
               "warning: --pressure 900: the book has no table through which LUFTDRUCK acts",
               ""},
        Aufruf{"condition beyond the levels",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--pressure", "900"},
               1,
               "--pressure 900 lies beyond the levels the book gives for LUFTDRUCK; --extrapolate answers with the "
               "deviations extrapolated",
               ""},
        Aufruf{"condition beyond the levels, asked for",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--pressure", "900", "--extrapolate"},
               0,
               "levels the book gives for LUFTDRUCK (963.25, 1063.25 and the standard level 1013.25)",
               ""},
        Aufruf{"condition beyond the limit of extrapolation",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--pressure", "99", "--extrapolate"},
               1,
               "--pressure 99 lies beyond the levels the book gives for LUFTDRUCK by 8.6 times their span; the "
               "library extrapolates a condition by one span at most, so no answer is given, not even with "
               "--extrapolate",
               ""},
        Aufruf{"powder temperature beyond the levels through the muzzle velocity",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--powder-temp", "60", "--dv0", "15",
                "--extrapolate"},
               0,
               "beyond the levels the book gives for DELTA_V0",
               ""},
        // The book's crosswind levels lie on one side: the other side is
        // extrapolated through the standard level, as the library judges it.
        Aufruf{"crosswind from the other side",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--crosswind", "-6", "--extrapolate"},
               0,
               "QUERWIND -6 (given; beyond the book's levels, extrapolated)",
               ""},
        Aufruf{"crosswind from the other side beyond the limit",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--crosswind", "-12", "--extrapolate"},
               1,
               "--crosswind -12 lies beyond the levels the book gives for QUERWIND by 1.2 times their span",
               ""},
        Aufruf{"condition within the levels",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--pressure", "990"},
               0,
               "LUFTDRUCK 990 (given)",
               "warning"},
        Aufruf{"negative air pressure",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--pressure", "-5"},
               2,
               "an air pressure of 0 or less does not exist",
               ""},
        Aufruf{"air pressure 0",
               {"table", "$B/feldhaubitze.wub", "--luftdruck", "0"},
               2,
               "an air pressure of 0 or less does not exist",
               ""},
        Aufruf{"below absolute zero",
               {"chart", "$B/feldhaubitze.wub", "--air-temp", "-273.2", "-o", "-"},
               2,
               "at or below absolute zero (-273.15 degrees Celsius) does not exist",
               ""},
        Aufruf{"at absolute zero",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--air-temp", "-273.15"},
               2,
               "at or below absolute zero (-273.15 degrees Celsius) does not exist",
               ""},
        Aufruf{"powder below absolute zero",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--powder-temp", "-300"},
               2,
               "at or below absolute zero (-273.15 degrees Celsius)",
               ""},
        Aufruf{"no muzzle velocity",
               {"firing", "$B/feldhaubitze.wub", "--range", "8000", "--dv0", "-700"},
               2,
               "--dv0 -700: a muzzle velocity (the book's V0 with this deviation) of 0 or less does not exist",
               ""},
        // Answers outside the table.
        Aufruf{"range beyond the table",
               {"firing", "$B/feldhaubitze.wub", "--range", "100000"},
               1,
               "the range 100000 m lies outside the book's table, which covers 2000 to 14000 m",
               ""},
        Aufruf{"negative range",
               {"firing", "$B/feldhaubitze.wub", "--range", "-5000"},
               2,
               "the range -5000 m does not exist: a range and a time of flight lie above 0",
               ""},
        Aufruf{"range 0", {"firing", "$B/feldhaubitze.wub", "--range", "0", "--extrapolate"}, 2, "does not exist", ""},
        Aufruf{"elevation below the table",
               {"firing", "$B/feldhaubitze.wub", "--elevation", "-50"},
               1,
               "the elevation setting -50 mil lies outside the book's table",
               ""},
        Aufruf{"time beyond the table",
               {"firing", "$B/einfuehrung.wub", "--time", "40"},
               1,
               "which covers 2.3 to 18.6 s",
               ""},
        Aufruf{"last row of the table", {"firing", "$B/feldhaubitze.wub", "--range", "14000"}, 0, "(given)", "warning"},
        Aufruf{"extrapolation asked for",
               {"firing", "$B/feldhaubitze.wub", "--range", "14200", "--extrapolate"},
               0,
               "warning: the range 14200 m lies outside the book's table, which covers 2000 to 14000 m: the firing "
               "data are extrapolated",
               ""},
        Aufruf{"beyond the limit of extrapolation",
               {"firing", "$B/feldhaubitze.wub", "--range", "15000", "--extrapolate"},
               1,
               "the range 15000 m lies outside the book's table, which covers 2000 to 14000 m, by 4.0 times the step "
               "of its outermost rows; the library extrapolates by one step at most, so no answer is given, not even "
               "with --extrapolate",
               ""},
        // Values no trajectory has.
        Aufruf{"elevation beyond a quarter circle",
               {"firing", "$B/feldhaubitze.wub", "--elevation", "1700", "--extrapolate"},
               2,
               "the elevation setting 1700 mil does not exist",
               ""},
        Aufruf{"beyond where the table no longer rises",
               {"firing", "$T/umkehr.wub", "--range", "3500", "--extrapolate", "--ignore-errors"},
               1,
               "the range 3500 m gives a range or time of flight below 0, an elevation setting beyond a quarter "
               "circle (1600 mil), or values from where the table no longer rises: no such trajectory exists",
               ""},
        Aufruf{"PARABEL range below the table's first row",
               {"firing", "$T/parabel.wub", "--range", "500"},
               1,
               "the range 500 m lies outside the book's table, which covers 1171 to 6000 m",
               ""},
        Aufruf{"PARABEL range below the table's first row, above the grid's MIN",
               {"firing", "$T/parabel.wub", "--range", "1100"},
               1,
               "which covers 1171 to 6000 m",
               ""},
        Aufruf{"PARABEL range beyond the apex",
               {"firing", "$B/moerser.wub", "--range", "7000"},
               1,
               "its greatest range is 6200 m",
               ""},
        // The branch of a PARABEL answer, for every query kind.
        Aufruf{"elevation above the apex",
               {"firing", "$B/moerser.wub", "--elevation", "1000"},
               0,
               "high angle",
               "low angle"},
        Aufruf{"time above the apex", {"firing", "$B/moerser.wub", "--time", "40"}, 0, "high angle", "low angle"},
        Aufruf{"elevation below the apex",
               {"firing", "$B/moerser.wub", "--elevation", "300"},
               0,
               "low angle",
               "high angle"},
        Aufruf{"range at the apex",
               {"firing", "$B/moerser.wub", "--range", "6200", "--format", "csv"},
               0,
               "apex,6200,",
               "low"},
        // Target angles as the book has them.
        Aufruf{"target angle beyond the sections",
               {"firing", "$T/abschnitte.wub", "--range", "2000", "--target-angle", "30"},
               1,
               "the target angle 30 lies beyond the book's sections (-5, 0, 5, 10)",
               ""},
        Aufruf{"target angle beyond the sections, asked for",
               {"firing", "$T/abschnitte.wub", "--range", "2000", "--target-angle", "15", "--extrapolate"},
               0,
               "Target angle:  15 (beyond the sections: the tables of the section at 10)",
               ""},
        Aufruf{"target angle beyond the limit",
               {"firing", "$T/abschnitte.wub", "--range", "2000", "--target-angle", "30", "--extrapolate"},
               1,
               "farther than the step between the two outermost sections",
               ""},
        Aufruf{"rounded target angle",
               {"firing", "$T/abschnitte.wub", "--range", "2000", "--target-angle", "0.6"},
               0,
               "Target angle:  1 (0.6 given, rounded; tables interpolated between the sections at 0 and 5)",
               ""},
        Aufruf{"rounding reported as a warning too",
               {"table", "$T/abschnitte.wub", "--target-angle", "0.6", "--format", "csv"},
               0,
               "warning: the target angle 0.6 is taken as 1",
               ""},
        Aufruf{"an angle rounded to zero has no sign",
               {"firing", "$T/abschnitte.wub", "--range", "2000", "--target-angle", "-0.4"},
               0,
               "Target angle:  0 (-0.4 given, rounded; the tables of the section at 0)",
               "-0 "},
        Aufruf{"target angle of a section",
               {"table", "$T/abschnitte.wub", "--target-angle", "-5"},
               0,
               "Target angle:  -5 (the tables of the section at -5)",
               ""},
        Aufruf{"target angle on a book without sections",
               {"firing", "$B/einfuehrung.wub", "--range", "3000", "--target-angle", "10"},
               0,
               "--target-angle 10: the book has no target elevation sections (no ZIELHOEHENWINKEL), so it holds "
               "tables for one target angle only, and the angle changes nothing",
               "Target angle"},
        Aufruf{"sections but none at 0",
               {"firing", "$T/ohne_null.wub", "--range", "2000", "--target-angle", "10"},
               1,
               "the book has target elevation sections (-10, 10, 20) but none at the angle 0",
               ""},
        Aufruf{"summary names the sections",
               {"summary", "$B/feldhaubitze.wub"},
               0,
               "Target elevation sections:  -50, 0, 50, 100 (choose with --target-angle)",
               ""},
        Aufruf{"summary names the tables of a condition",
               {"summary", "$B/feldhaubitze.wub"},
               0,
               "QUERWIND    0         table 4 on VORHALT: levels 5, 10 and the standard level 0",
               ""},
        Aufruf{"summary names a condition without a table",
               {"summary", "$B/einfuehrung.wub"},
               0,
               "LUFTDRUCK   1013.25   no table: the value changes nothing",
               ""},
        Aufruf{"summary names the lead of a three-column book",
               {"summary", "$T/drei_spalten.wub"},
               0,
               "VORHALT [mil] (deviations only: no lead column)",
               ""},
        // Paths as given.
        Aufruf{"book without extension", {"summary", "$T/lesebuch"}, 0, "Sprenggranate 105 mm", ""},
        Aufruf{"name without extension that does not exist", {"summary", "$T/vier_spalten"}, 0, "Test 155", ""},
        Aufruf{"name of a book's tables folder", {"summary", "$B/einfuehrung"}, 0, "Sprenggranate 105 mm", ""},
        Aufruf{"a file that is not a book", {"summary", "$T/notizen"}, 1, "is not a firing-table book", "notizen.wub"},
        Aufruf{"the library's message on it",
               {"summary", "$T/notizen"},
               1,
               "wurfbuch: error: the library's own message: \"MUNI_PARAMETER\" nicht gefunden!",
               ""},
        Aufruf{"a name with neither file", {"summary", "$T/fehlt"}, 1, "nor is there", ""},
        // Names of commands and options, mistyped.
        Aufruf{"mistyped command",
               {"fring", "$B/einfuehrung.wub"},
               2,
               "unknown command 'fring'; did you mean firing?",
               ""},
        Aufruf{"unknown command",
               {"wub", "$B/einfuehrung.wub"},
               2,
               "the commands are summary, firing, table, chart, card, diff, check, format, export, build",
               ""},
        Aufruf{"mistyped option",
               {"firing", "$B/einfuehrung.wub", "--rnage", "3000"},
               2,
               "unknown option --rnage for firing; did you mean --range?",
               ""},
        Aufruf{"mistyped option with a value",
               {"firing", "$B/einfuehrung.wub", "--range=3000", "--presure=990"},
               2,
               "did you mean --pressure?",
               ""},
        Aufruf{"mistyped option and a missing one",
               {"chart", "$B/einfuehrung.wub", "--outptu", "x.svg"},
               2,
               "did you mean --output?",
               "is required"},
        Aufruf{"option of another command",
               {"summary", "$B/einfuehrung.wub", "--range", "3000"},
               2,
               "summary has no option --range; it is an option of firing",
               ""},
        // The check, and what the other commands make of its errors.
        Aufruf{"check of a book read as written",
               {"check", "$B/einfuehrung.wub", "$B/moerser.wub"},
               0,
               "moerser.wub: no findings: the book is read as it is written",
               ": error:"},
        Aufruf{"check of a book read differently",
               {"check", "$T/einseitig.wub", "$T/komma.wub"},
               1,
               "komma.wub:51:2: error: The line \"3000  91,5 0.5  7.9\" is skipped, not read as a row: a data "
               "line holds no commas, so the 3 rows behind it are read one range step early. [row-skipped]\n    "
               "Write the decimal point instead of the comma in \"91,5\".",
               ""},
        Aufruf{"check of a warning only",
               {"check", "$T/einseitig.wub"},
               0,
               "warning: All levels of LUFTTEMP for AUFSATZ lie above the standard level 15",
               ": error:"},
        Aufruf{"check as JSON", {"check", "--format", "json", "$T/komma.wub"}, 1, "\"rule\": \"row-skipped\"", ""},
        Aufruf{
            "check of a book that is not there", {"check", "$B/einfuehrung.wub", "$T/fehlt.wub"}, 2, "can't open", ""},
        Aufruf{"query on a book read differently",
               {"firing", "$T/komma.wub", "--range", "2000"},
               1,
               ": it is read differently from how it is written, so its answers would not be the book's. Run "
               "'wurfbuch check ",
               ""},
        Aufruf{"... and says how to go on",
               {"table", "$T/komma.wub"},
               1,
               "komma.wub' to see them and mend the book; --ignore-errors answers all the same",
               ""},
        Aufruf{"every query command refuses it", {"chart", "$T/komma.wub", "-o", "-"}, 1, "Run 'wurfbuch check ", ""},
        Aufruf{"query on a book read differently, answered all the same",
               {"firing", "$T/komma.wub", "--range", "2000", "--ignore-errors"},
               0,
               ": it is read differently from how it is written, so its answers would not be the book's; answered all "
               "the same (--ignore-errors)",
               ""},
        Aufruf{"the head of such an answer names the errors",
               {"table", "$T/komma.wub", "--ignore-errors"},
               0,
               " (answered with --ignore-errors; run 'wurfbuch check ",
               ""},
        Aufruf{"JSON carries the count",
               {"firing", "$T/komma.wub", "--range", "2000", "--ignore-errors", "--format", "json"},
               0,
               "\"check_errors\": ",
               "\"check_errors\": 0"},
        Aufruf{"JSON of a book without errors",
               {"table", "$B/einfuehrung.wub", "--format", "json"},
               0,
               "\"check_errors\": 0,",
               ""},
        Aufruf{"summary names the errors at its head",
               {"summary", "$T/komma.wub"},
               0,
               ": the book is read differently from how it is written; run 'wurfbuch check ",
               ""},
        Aufruf{"summary of a book without errors",
               {"summary", "$B/einfuehrung.wub"},
               0,
               "Check errors:               none: the book is read as it is written",
               ""},
        Aufruf{"no such warning on a book read as written",
               {"firing", "$B/einfuehrung.wub", "--range", "2000"},
               0,
               "AUFSATZ",
               "read differently"},
        Aufruf{"a refused book says what to give", {"summary", "$T/notizen"}, 1, "Give the path of a book", ""}),
    [](const ::testing::TestParamInfo<Aufruf>& info) {
        // googletest accepts only letters, digits and underscores in the name of a parameterized
        // test. Each other character becomes one underscore, so "... and says how to go on" turns
        // into "____and_says_how_to_go_on". The cast to unsigned char is needed because isalnum is
        // undefined for negative values.
        std::string n = info.param.wozu;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// --- Units, for every layout of the standard table ----------------------------

struct Layout {
    // File name with its extension, not a path: the parameter is built before the temporary
    // directory exists, so the test joins the two.
    const char* buch;
    float vorhalt_mil;              // 5 mils standard lead (where there is one) and 1 mil crosswind lead
    // The unit expected with --radians. A lead that includes a standard column comes back in
    // radians, one that consists of deviations alone comes back in mils, so the tool can't convert
    // by the name of the quantity alone.
    const char* vorhalt_bogenmass;  // the unit of the lead as the library returns it
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.buch; }

class Einheiten : public ::testing::TestWithParam<Layout> {};

// Asks one question in several forms and requires that they agree: JSON in mils, JSON with the raw
// values, the library called directly, text and CSV. A conversion applied twice, or to a lead that
// is already in mils, makes at least one of them differ.
TEST_P(Einheiten, VorhaltInStrichWieDasBuchIhnGibt) {
    const Layout& l = GetParam();
    const std::string buch = Buecher::pfad(l.buch);
    const std::vector<std::string> frage = {"firing", buch, "--range", "2000", "--crosswind", "5", "--format", "json"};
    const json j = json_lauf(frage);
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    // Comparing the whole object also fails on an additional or missing quantity, which single
    // lookups would not notice.
    EXPECT_EQ(j["units"], json({{"ENTF", "m"}, {"AUFSATZ", "mil"}, {"VORHALT", "mil"}, {"FLUGZEIT", "s"}}));
    EXPECT_FLOAT_EQ(zahl(j["result"]["AUFSATZ"]), 250.0f);
    EXPECT_FLOAT_EQ(zahl(j["result"]["VORHALT"]), l.vorhalt_mil);
    EXPECT_FLOAT_EQ(zahl(j["result"]["FLUGZEIT"]), 6.5f);

    // --radians: the library's own values, each with its unit.
    std::vector<std::string> roh = frage;
    roh.push_back("--radians");
    const json r = json_lauf(roh);
    EXPECT_EQ(r["units"]["AUFSATZ"], "rad");
    EXPECT_EQ(r["units"]["VORHALT"], l.vorhalt_bogenmass);
    Wurfbuch wb(Buecher::verzeichnis(), l.buch, "");
    float entf, aufsatz, vorhalt, flugzeit;
    // The five numbers after the range are air pressure, air temperature, velocity deviation,
    // crosswind and powder temperature. Only the crosswind has a deviation table among the two
    // tables put into these books, so the others have nothing to act through and need not equal
    // the standard values exactly.
    wb.WB_tafelwerte(NAME_ENTF, 2000, 1013, 15, 0, 5, 21, &entf, &aufsatz, &vorhalt, &flugzeit);
    EXPECT_FLOAT_EQ(zahl(r["result"]["AUFSATZ"]), aufsatz);
    // Compared without conversion for every layout: the raw answer of the tool and that of the
    // library have the same unit, whichever of the two it is.
    EXPECT_FLOAT_EQ(zahl(r["result"]["VORHALT"]), vorhalt);

    // The text and the CSV name the same unit.
    const Lauf text = starte({"firing", buch, "--range", "2000", "--crosswind", "5"});
    // The expected text goes through the tool's own formatting function, so 6 mils must read "6.00
    // mil" and a difference in rounding can't come from the test.
    EXPECT_EQ(wertzeile(text.aus, "VORHALT"), werkzeug::zahl_fest(l.vorhalt_mil, 2) + " mil");
    const Lauf csv = starte({"firing", buch, "--range", "2000", "--crosswind", "5", "--format", "csv"});
    EXPECT_EQ(lies_csv(csv.aus)[0], (std::vector<std::string>{"ENTF_m", "AUFSATZ_mil", "VORHALT_mil", "FLUGZEIT_s"}));
}

// At 2000 m and a crosswind of 5 the first two books add 5 mils of standard lead and 1 mil of
// deviation, giving 6. The third has no standard lead and answers with the 1 mil alone.
INSTANTIATE_TEST_SUITE_P(Layouts, Einheiten,
                         ::testing::Values(Layout{"vier_spalten.wub", 6.0f, "rad"},
                                           Layout{"vorhalt_hinten.wub", 6.0f, "rad"},
                                           Layout{"drei_spalten.wub", 1.0f, "mil"}));

// --- summary -------------------------------------------------------------------

struct BuchFall {
    const char* datei;
    const char* munition;
    // Decides between the two kinds of ballistics: such a book is expected to report PARABEL, and
    // the check of its condition tables is skipped.
    bool parabel;
    bool zielhoehen;
};

void PrintTo(const BuchFall& f, std::ostream* os) { *os << f.datei; }

class Zusammenfassung : public ::testing::TestWithParam<BuchFall> {};

// The expected values are read from the book through the library, so most of a change to an
// example book carries over by itself. The ammunition name, the kind of ballistics and the
// presence of target elevation tables are stated by hand in the case.
TEST_P(Zusammenfassung, ZeigtWasDieBibliothekLiest) {
    const BuchFall& fall = GetParam();
    auto wb = lade(fall.datei);
    // The result is const, and looking up a key that does not exist in a const JSON object is
    // undefined in this library. The keys read below must therefore be part of the tool's answer.
    const json j = json_lauf({"summary", beispiel(fall.datei), "--format", "json"});

    float kaliber, masse, v0, min, max, delta;
    wb->WB_muni_parameter(&kaliber, &masse, &v0);
    wb->WB_entfernung_range(&min, &max, &delta);
    EXPECT_EQ(j["munition"], fall.munition);
    EXPECT_EQ(j["version"], wb->WB_version());
    EXPECT_FLOAT_EQ(zahl(j["KALIBER"]), kaliber);
    EXPECT_FLOAT_EQ(zahl(j["MASSE"]), masse);
    EXPECT_FLOAT_EQ(zahl(j["V0"]), v0);
    EXPECT_FLOAT_EQ(zahl(j["range_grid"]["MIN"]), min);
    EXPECT_FLOAT_EQ(zahl(j["range_grid"]["MAX"]), max);
    EXPECT_FLOAT_EQ(zahl(j["range_grid"]["DELTA"]), delta);
    // Counts the grid points with both ends included. For 2000 to 14000 m in steps of 250 m this
    // is 12000 / 250 = 48 steps and so 49 ranges; floor drops a last step that would not fit
    // whole.
    EXPECT_EQ(j["range_grid"]["ranges"], std::floor((max - min) / delta) + 1);
    for (const char* name : {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "LAENGSWIND", "QUERWIND", "PULVERTEMP"})
        EXPECT_FLOAT_EQ(zahl(j["standard_conditions"][name]), standard(*wb, name)) << name;
    EXPECT_EQ(j["ballistics"], fall.parabel ? "PARABEL" : "standard");
    EXPECT_EQ(j["target_elevation_tables"], fall.zielhoehen);
    const Buchansicht ansicht = wb->WB_ansicht();
    EXPECT_EQ(j["sections"].size(), static_cast<std::size_t>(ansicht.abschnitte()));
    EXPECT_EQ(j["table"]["rows"], ansicht.abfragezeilen());
    std::string meldung;
    EXPECT_EQ(j["status"], wb->WB_status(&meldung));
    EXPECT_EQ(j["message"], meldung);
    // Each condition names the tables through which the computation finds it acting.
    if (!fall.parabel) {
        // Goes over the tables the tool names and asks the library, for each quantity, which table
        // it really computes with. This catches a summary that lists a table under a condition
        // only because of its keyword while the computation takes another.
        for (const char* name : {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0"})
            for (const json& t : j["conditions"][name]["tables"])
                EXPECT_EQ(t["table"], ansicht.wirkungstafel(name, t["quantity"].get<std::string>())) << name;
    }

    const Lauf text = starte({"summary", beispiel(fall.datei)});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.fehler, "");
    // Labels are padded to 28 characters: "Munition:" has 9, so 19 blanks follow before the value.
    // Searching for the line with its line feed makes sure that nothing is added behind the name.
    EXPECT_NE(text.aus.find(std::string("Munition:") + std::string(28 - 9, ' ') + fall.munition + "\n"),
              std::string::npos)
        << text.aus;
}

INSTANTIATE_TEST_SUITE_P(Buecher, Zusammenfassung,
                         ::testing::Values(BuchFall{"feldhaubitze.wub", "Sprenggranate 155 mm, Ladung 7", false, true},
                                           BuchFall{"moerser.wub", "Wurfgranate 120 mm, Ladung 4", true, false},
                                           BuchFall{"einfuehrung.wub", "Sprenggranate 105 mm, Ladung 5", false,
                                                    false}));

// --- firing, standard ballistics -----------------------------------------------

struct SchussFall {
    // Each case states the same query twice, once as options for the tool and once as numbers for
    // the library. The two have to be kept in step by hand, since the test compares answers and
    // can't tell a wrong case from a wrong tool.
    const char* datei;
    std::vector<std::string> argumente;  // after the book
    TAFEL_NAMEN_ET name;
    float wert;  // range in m, elevation in mils, time in s
    // Conditions given on the command line; NAN keeps the standard value.
    float luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
    // Empty means that no target angle is given; the JSON must then carry null. That differs from
    // an angle of 0, which would be reported as a number.
    std::optional<float> ziel;
};

void PrintTo(const SchussFall& f, std::ostream* os) {
    *os << f.datei;
    for (const auto& a : f.argumente) *os << ' ' << a;
}

class Schusswerte : public ::testing::TestWithParam<SchussFall> {};

// Puts the query to the library and to the tool and compares the four quantities, then checks how
// the tool reports the conditions it used. All cases lie within the tables and levels, so nothing
// may appear on standard error and the answer must not be marked as extrapolated.
TEST_P(Schusswerte, GleichDerBibliothek) {
    const SchussFall& fall = GetParam();
    auto wb = lade(fall.datei);
    // Must come before the query, because the library computes with the target elevation that was
    // set last on this object.
    if (fall.ziel) wb->WB_zielhoehenwinkel(*fall.ziel);
    // Turns a condition left open into the book's standard value. isnan is the only workable test
    // here, since a comparison with NAN is false even for NAN itself.
    auto oder = [&](float gegeben, const char* name) { return std::isnan(gegeben) ? standard(*wb, name) : gegeben; };
    // The order is that of the parameters of WB_tafelwerte and of the names and given values
    // listed further down. They are matched by index, so a change of order has to be made in all
    // of them.
    const float b[5] = {oder(fall.luftdruck, "LUFTDRUCK"), oder(fall.lufttemp, "LUFTTEMP"),
                        oder(fall.delta_v0, "DELTA_V0"), oder(fall.querwind, "QUERWIND"),
                        oder(fall.pulvertemp, "PULVERTEMP")};
    // The command line takes an elevation in mils, the library takes radians. With 1600 mils to a
    // quarter circle, 300 mils are about 0.2945 rad. Ranges and times go through unchanged.
    const float wert = fall.name == NAME_AUFSATZ ? fall.wert * werkzeug::kStrich : fall.wert;
    float entf = 0, aufsatz = 0, vorhalt = 0, flugzeit = 0;
    wb->WB_tafelwerte(fall.name, wert, b[0], b[1], b[2], b[3], b[4], &entf, &aufsatz, &vorhalt, &flugzeit);

    std::vector<std::string> args = {"firing", beispiel(fall.datei)};
    args.insert(args.end(), fall.argumente.begin(), fall.argumente.end());
    args.insert(args.end(), {"--format", "json"});
    const Lauf lauf = starte(args);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    const json j = lies_json(lauf.aus);
    EXPECT_FLOAT_EQ(zahl(j["result"]["ENTF"]), entf);
    EXPECT_FLOAT_EQ(zahl(j["result"]["AUFSATZ"]), mil(aufsatz));
    EXPECT_FLOAT_EQ(zahl(j["result"]["VORHALT"]), mil(vorhalt));
    EXPECT_FLOAT_EQ(zahl(j["result"]["FLUGZEIT"]), flugzeit);
    const char* namen[5] = {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND", "PULVERTEMP"};
    const float gegeben[5] = {fall.luftdruck, fall.lufttemp, fall.delta_v0, fall.querwind, fall.pulvertemp};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(zahl(j["conditions"][namen[i]]["value"]), b[i]) << namen[i];
        // The flag has to tell an option that was typed from a standard value that was filled in,
        // even though both appear as an ordinary number under "value".
        EXPECT_EQ(j["conditions"][namen[i]]["given"], !std::isnan(gegeben[i])) << namen[i];
        EXPECT_EQ(j["conditions"][namen[i]]["acts"], true) << namen[i];
    }
    EXPECT_EQ(j["extrapolated"], false);
    if (fall.ziel) {
        EXPECT_FLOAT_EQ(zahl(j["target_angle"]), *fall.ziel);
    } else {
        EXPECT_TRUE(j["target_angle"].is_null());
    }
}

// Stands in the case lists for a condition that is not on the command line. A number such as 0
// could not do this, because it is a possible value of a temperature or a wind.
const float N = NAN;

// Besides the three kinds of query, the cases cover all five conditions at once, a negative
// temperature, a stored target angle and one between two sections. Some spell their options with
// the book's keywords, such as --entf and --luftdruck, which have to mean the same as the English
// ones.
INSTANTIATE_TEST_SUITE_P(
    Buecher, Schusswerte,
    ::testing::Values(
        SchussFall{"feldhaubitze.wub", {"--range", "8000"}, NAME_ENTF, 8000, N, N, N, N, N, {}},
        SchussFall{"feldhaubitze.wub",
                   {"--range", "8125", "--pressure", "990", "--air-temp", "25", "--dv0", "-5", "--crosswind", "6",
                    "--powder-temp", "30"},
                   NAME_ENTF,
                   8125,
                   990,
                   25,
                   -5,
                   6,
                   30,
                   {}},
        SchussFall{"feldhaubitze.wub", {"--elevation", "300"}, NAME_AUFSATZ, 300, N, N, N, N, N, {}},
        SchussFall{"feldhaubitze.wub", {"--time", "20", "--lufttemp", "-10"}, NAME_FLUGZEIT, 20, N, -10, N, N, N, {}},
        // 25 lies between the stored angles 0 and 50: interpolated tables.
        SchussFall{
            "feldhaubitze.wub", {"--range", "9000", "--target-angle", "25"}, NAME_ENTF, 9000, N, N, N, N, N, 25.0f},
        SchussFall{"feldhaubitze.wub",
                   {"--entf", "12000", "--zielhoehenwinkel", "100", "--luftdruck", "1040"},
                   NAME_ENTF,
                   12000,
                   1040,
                   N,
                   N,
                   N,
                   N,
                   100.0f},
        SchussFall{"einfuehrung.wub",
                   {"--range", "3500", "--powder-temp", "10", "--crosswind", "4"},
                   NAME_ENTF,
                   3500,
                   N,
                   N,
                   N,
                   4,
                   10,
                   {}}));

// Shares its suite name with the parameterized tests without a clash: those run under the name
// with the prefix of their instantiation, so googletest does not see two fixtures in one suite.
TEST(Schusswerte, TextZeigtStrichOderBogenmass) {
    auto wb = lade("feldhaubitze.wub");
    float entf, aufsatz, vorhalt, flugzeit;
    wb->WB_tafelwerte(NAME_ENTF, 8000, standard(*wb, "LUFTDRUCK"), standard(*wb, "LUFTTEMP"), standard(*wb, "DELTA_V0"),
                      standard(*wb, "QUERWIND"), standard(*wb, "PULVERTEMP"), &entf, &aufsatz, &vorhalt, &flugzeit);
    const Lauf strich = starte({"firing", beispiel("feldhaubitze.wub"), "--range", "8000"});
    ASSERT_EQ(strich.status, 0);
    EXPECT_EQ(wertzeile(strich.aus, "AUFSATZ"), werkzeug::zahl_fest(mil(aufsatz), 2) + " mil");
    EXPECT_EQ(wertzeile(strich.aus, "VORHALT"), werkzeug::zahl_fest(mil(vorhalt), 2) + " mil");
    EXPECT_EQ(wertzeile(strich.aus, "FLUGZEIT"), werkzeug::zahl_fest(flugzeit, 2) + " s");

    const Lauf bogen = starte({"firing", beispiel("feldhaubitze.wub"), "--range", "8000", "--radians"});
    ASSERT_EQ(bogen.status, 0);
    // Radians are shown with seven decimals because they are small: one mil is about 0.00098 rad,
    // so with two decimals neighbouring settings would look alike. The range below keeps its
    // metres and its single decimal, as --radians affects angles only.
    EXPECT_EQ(wertzeile(bogen.aus, "AUFSATZ"), werkzeug::zahl_fest(aufsatz, 7) + " rad");
    EXPECT_EQ(wertzeile(bogen.aus, "ENTF"), "8000.0 m");
}

// The library answers outside the table without being asked twice; the refusal is a decision of
// the tool. Each query therefore runs first without --extrapolate, which must fail, and then with
// it, which must give the library's own numbers.
TEST(Schusswerte, MitExtrapolationGleichDerBibliothek) {
    auto wb = lade("feldhaubitze.wub");
    const float s[5] = {standard(*wb, "LUFTDRUCK"), standard(*wb, "LUFTTEMP"), standard(*wb, "DELTA_V0"),
                        standard(*wb, "QUERWIND"), standard(*wb, "PULVERTEMP")};
    struct Fall {
        std::vector<std::string> args;
        TAFEL_NAMEN_ET name;
        float wert;
    };
    // One range beyond the last row, one before the first and one elevation below the table. The
    // ranges lie 200 m outside with rows 250 m apart, 0.8 of a step, and so stay within the limit
    // of one step.
    for (const Fall& f :
         {Fall{{"--range", "14200"}, NAME_ENTF, 14200.0f}, Fall{{"--range", "1800"}, NAME_ENTF, 1800.0f},
          Fall{{"--elevation", "22"}, NAME_AUFSATZ, 22.0f * werkzeug::kStrich}}) {
        float entf = 0, aufsatz = 0, vorhalt = 0, flugzeit = 0;
        wb->WB_tafelwerte(f.name, f.wert, s[0], s[1], s[2], s[3], s[4], &entf, &aufsatz, &vorhalt, &flugzeit);
        std::vector<std::string> args = {"firing", beispiel("feldhaubitze.wub"), "--format", "json"};
        args.insert(args.end(), f.args.begin(), f.args.end());
        const Lauf ohne = starte(args);
        EXPECT_EQ(ohne.status, 1) << f.args[0];
        // Added to the very same arguments, so the option alone accounts for the change from
        // refusal to answer.
        args.push_back("--extrapolate");
        const Lauf lauf = starte(args);
        ASSERT_EQ(lauf.status, 0) << f.args[0];
        EXPECT_NE(lauf.fehler.find("warning:"), std::string::npos) << lauf.fehler;
        const json j = lies_json(lauf.aus);
        EXPECT_EQ(j["extrapolated"], true);
        EXPECT_FLOAT_EQ(zahl(j["result"]["ENTF"]), entf);
        EXPECT_FLOAT_EQ(zahl(j["result"]["AUFSATZ"]), mil(aufsatz));
        EXPECT_FLOAT_EQ(zahl(j["result"]["FLUGZEIT"]), flugzeit);
    }
}

// --- firing, parabolic ballistics ----------------------------------------------

struct Artillerie {
    // Two solutions of four values each: range, elevation setting in radians, time of flight and
    // drift in radians. The low-angle solution starts at index 0 and the high-angle one at index
    // 4, which is why tests pass w or w + 4 to erwarte_loesung.
    float w[8];
};

Artillerie artillerie(Wurfbuch& wb, TAFEL_NAMEN_ET name, float wert) {
    // Clears all eight values first, so a place the library does not write reads as 0. The
    // comparison of the table rows relies on 0 as the sign of a missing high-angle solution.
    Artillerie a{};
    wb.WB_artillerie(name, wert, 0, &a.w[0], &a.w[1], &a.w[2], &a.w[3], &a.w[4], &a.w[5], &a.w[6], &a.w[7]);
    return a;
}

// Expects a pointer to four consecutive values. The check for an object comes first and ends the
// function, because a branch without a solution is null and has no keys to read; it ends this
// function only, and the calling test goes on.
void erwarte_loesung(const json& j, const float* w) {
    ASSERT_TRUE(j.is_object()) << j;
    EXPECT_FLOAT_EQ(zahl(j["ENTF"]), w[0]);
    EXPECT_FLOAT_EQ(zahl(j["AUFSATZ"]), mil(w[1]));
    EXPECT_FLOAT_EQ(zahl(j["FLUGZEIT"]), w[2]);
    EXPECT_FLOAT_EQ(zahl(j["DRIFT"]), mil(w[3]));
}

TEST(Parabel, TiefUndSteilGleichDerBibliothek) {
    auto wb = lade("moerser.wub");
    const Artillerie a = artillerie(*wb, NAME_ENTF, 3050);
    const json j = json_lauf({"firing", beispiel("moerser.wub"), "--range", "3050", "--format", "json"});
    EXPECT_EQ(j["ballistics"], "PARABEL");
    erwarte_loesung(j["result"]["low"], a.w);
    erwarte_loesung(j["result"]["high"], a.w + 4);
    EXPECT_EQ(j["apex"], false);

    // Given an elevation setting there is one solution, on its side of the apex.
    const Artillerie tief = artillerie(*wb, NAME_AUFSATZ, 300.0f * werkzeug::kStrich);
    const json k = json_lauf({"firing", beispiel("moerser.wub"), "--elevation", "300", "--format", "json"});
    erwarte_loesung(k["result"]["low"], tief.w);
    EXPECT_TRUE(k["result"]["high"].is_null());
    // A flight of 45 s belongs to the high branch, yet the library puts the single solution of
    // such a query in the first four places. The test therefore compares steil.w, not steil.w + 4,
    // with the tool's "high", and the tool has to find the branch by itself.
    const Artillerie steil = artillerie(*wb, NAME_FLUGZEIT, 45.0f);
    const json l = json_lauf({"firing", beispiel("moerser.wub"), "--time", "45", "--format", "json"});
    erwarte_loesung(l["result"]["high"], steil.w);
    EXPECT_TRUE(l["result"]["low"].is_null());

    const Lauf csv = starte({"firing", beispiel("moerser.wub"), "--range", "3050", "--format", "csv"});
    const auto zeilen = lies_csv(csv.aus);
    // A heading and one line for each of the two solutions. The size is asserted because the lines
    // are then accessed by index.
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[1][0], "low");
    EXPECT_EQ(zeilen[2][0], "high");
}

// 500 m lies before the first row at 1171 m. Without the option the same query is refused, which
// the cases of Aufrufe cover; here the answer must be marked as extrapolated and its low-angle
// solution must equal the library's.
TEST(Parabel, UnterDerErstenZeileNurMitExtrapolation) {
    const std::string buch = Buecher::pfad("parabel.wub");
    Wurfbuch wb(Buecher::verzeichnis(), "parabel.wub", "");
    const Artillerie a = artillerie(wb, NAME_ENTF, 500);
    const Lauf lauf = starte({"firing", buch, "--range", "500", "--extrapolate", "--format", "json"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("extrapolated"), std::string::npos) << lauf.fehler;
    const json j = lies_json(lauf.aus);
    EXPECT_EQ(j["extrapolated"], true);
    erwarte_loesung(j["result"]["low"], a.w);
}

// Beyond the greatest range there is nothing to extrapolate towards, so the option gives the apex
// itself: 7000 m asked, 6200 m answered. Both branches meet there, so the solution appears once,
// under "low", and "high" is null.
TEST(Parabel, JenseitsDesScheitelsDieScheitelzeileMitExtrapolation) {
    const Lauf lauf =
        starte({"firing", beispiel("moerser.wub"), "--range", "7000", "--extrapolate", "--format", "json"});
    ASSERT_EQ(lauf.status, 0);
    EXPECT_NE(lauf.fehler.find("greatest range is 6200 m"), std::string::npos) << lauf.fehler;
    const json j = lies_json(lauf.aus);
    EXPECT_EQ(j["apex"], true);
    EXPECT_FLOAT_EQ(zahl(j["result"]["low"]["ENTF"]), 6200.0f);
    EXPECT_TRUE(j["result"]["high"].is_null());
}

// The warning goes to standard error only, so the answer on standard output must be the same to
// the last character with and without the condition.
TEST(Parabel, BedingungenWerdenMitWarnungUebergangen) {
    const Lauf mit = starte({"firing", beispiel("moerser.wub"), "--range", "3000", "--air-temp", "35"});
    const Lauf ohne = starte({"firing", beispiel("moerser.wub"), "--range", "3000"});
    ASSERT_EQ(mit.status, 0);
    EXPECT_NE(mit.fehler.find("PARABEL"), std::string::npos) << mit.fehler;
    EXPECT_EQ(mit.aus, ohne.aus);
    EXPECT_EQ(ohne.fehler, "");
}

// --- table ---------------------------------------------------------------------

TEST(Tafel, CsvJeZeileGleichDerBibliothek) {
    auto wb = lade("feldhaubitze.wub");
    float min, max, delta;
    wb->WB_entfernung_range(&min, &max, &delta);
    const Lauf lauf = starte({"table", beispiel("feldhaubitze.wub"), "--pressure", "970", "--air-temp", "-5",
                              "--powder-temp", "5", "--format", "csv"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    const auto zeilen = lies_csv(lauf.aus);
    // The same count of grid points as in the summary: 12000 / 250 + 1 = 49 rows, to which the
    // heading line adds one.
    const int n = static_cast<int>((max - min) / delta + 1.0f);
    ASSERT_EQ(static_cast<int>(zeilen.size()), n + 1);
    EXPECT_EQ(zeilen[0], (std::vector<std::string>{"ENTF_m", "AUFSATZ_mil", "VORHALT_mil", "FLUGZEIT_s"}));
    for (int i = 0; i < n; ++i) {
        float entf, aufsatz, vorhalt, flugzeit;
        // The three conditions given on the command line are repeated here as numbers, the other
        // two come from the book. Each range is computed from its index and not by adding up
        // steps, so no rounding error builds up along the table.
        wb->WB_tafelwerte(NAME_ENTF, min + i * delta, 970, -5, standard(*wb, "DELTA_V0"), standard(*wb, "QUERWIND"), 5,
                          &entf, &aufsatz, &vorhalt, &flugzeit);
        const auto& z = zeilen[i + 1];
        ASSERT_EQ(z.size(), 4u);
        // A match within 4 units in the last place is possible only if the CSV carries the numbers
        // with nearly full float precision. Shortening them there for looks would make these
        // comparisons fail.
        EXPECT_FLOAT_EQ(std::strtof(z[0].c_str(), nullptr), entf);
        EXPECT_FLOAT_EQ(std::strtof(z[1].c_str(), nullptr), mil(aufsatz)) << "row " << i;
        EXPECT_FLOAT_EQ(std::strtof(z[2].c_str(), nullptr), mil(vorhalt)) << "row " << i;
        EXPECT_FLOAT_EQ(std::strtof(z[3].c_str(), nullptr), flugzeit) << "row " << i;
    }
}

TEST(Tafel, JsonUndTextFuerEinenZielhoehenwinkel) {
    auto wb = lade("feldhaubitze.wub");
    // The call chooses the section for all queries of this test further down, so it has to succeed
    // and to stand before them. 50 is one of the stored sections -50, 0, 50 and 100, hence the
    // answer "section" and no interpolation.
    ASSERT_EQ(wb->WB_zielhoehenwinkel(50), 1);
    const json j = json_lauf({"table", beispiel("feldhaubitze.wub"), "--target-angle", "50", "--format", "json"});
    EXPECT_FLOAT_EQ(zahl(j["target_angle"]), 50.0f);
    EXPECT_EQ(j["target_tables"]["tables"], "section");
    const json& zeilen = j["rows"];
    ASSERT_EQ(zeilen.size(), 49u);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        float entf, aufsatz, vorhalt, flugzeit;
        // The query uses the range the row itself states, so each row is checked as a consistent
        // whole; that the range is the right one is checked separately against 2000 m plus 250 m
        // per row.
        wb->WB_tafelwerte(NAME_ENTF, zahl(zeilen[i]["ENTF"]), standard(*wb, "LUFTDRUCK"), standard(*wb, "LUFTTEMP"),
                          standard(*wb, "DELTA_V0"), standard(*wb, "QUERWIND"), standard(*wb, "PULVERTEMP"), &entf,
                          &aufsatz, &vorhalt, &flugzeit);
        EXPECT_FLOAT_EQ(zahl(zeilen[i]["ENTF"]), 2000.0f + 250.0f * i);
        EXPECT_FLOAT_EQ(zahl(zeilen[i]["AUFSATZ"]), mil(aufsatz));
        EXPECT_FLOAT_EQ(zahl(zeilen[i]["VORHALT"]), mil(vorhalt));
        EXPECT_FLOAT_EQ(zahl(zeilen[i]["FLUGZEIT"]), flugzeit);
    }

    // The text table: a heading block, the column titles, a rule, one line
    // per row.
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
    const json j = json_lauf({"table", beispiel("moerser.wub"), "--format", "json"});
    const json& zeilen = j["rows"];
    ASSERT_EQ(zeilen.size(), 53u);
    for (const json& z : zeilen) {
        const Artillerie a = artillerie(*wb, NAME_ENTF, zahl(z["ENTF"]));
        EXPECT_FLOAT_EQ(zahl(z["low"]["AUFSATZ"]), mil(a.w[1]));
        EXPECT_FLOAT_EQ(zahl(z["low"]["FLUGZEIT"]), a.w[2]);
        EXPECT_FLOAT_EQ(zahl(z["low"]["DRIFT"]), mil(a.w[3]));
        // An elevation setting of exactly 0 in the high half means that the library has no
        // high-angle solution for this range. The tool has to turn that into null and must not
        // print a row of zeros.
        if (a.w[5] == 0.0f) {
            EXPECT_TRUE(z["high"].is_null());
        } else {
            EXPECT_FLOAT_EQ(zahl(z["high"]["AUFSATZ"]), mil(a.w[5]));
            EXPECT_FLOAT_EQ(zahl(z["high"]["FLUGZEIT"]), a.w[6]);
        }
    }
    // At the greatest range only the apex row answers.
    EXPECT_TRUE(zeilen.back()["high"].is_null());
    EXPECT_TRUE(zeilen.front()["high"].is_object());
}

TEST(Tafel, ParabelOhneDieRasterweitenVorDerErstenZeile) {
    // The grid starts at 1000 m, the table's first row at 1171 m.
    const Lauf lauf = starte({"table", Buecher::pfad("parabel.wub"), "--format", "csv"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("the grid range 1000 m lies outside the book's table"), std::string::npos)
        << lauf.fehler;
    const auto zeilen = lies_csv(lauf.aus);
    ASSERT_GE(zeilen.size(), 2u);
    // Row 0 is the heading, so this is the first row with data. 1000 m is left out because the
    // table starts at 1171 m, and 1500 m is the next range of the grid. The command still ends
    // with status 0 and names the omitted range in a warning.
    EXPECT_EQ(zeilen[1][0], "1500");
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
    const std::string datei = Buecher::pfad("diagramm.svg");
    const Lauf lauf =
        starte({"chart", beispiel("feldhaubitze.wub"), "--pressure", "970", "--air-temp", "30", "-o", datei});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    // With a file as target, standard output carries only this confirmation; with "-" it carries
    // the SVG itself, which is why the next tests parse it directly.
    EXPECT_EQ(lauf.aus, "chart written to " + datei + "\n");
    std::ifstream ein(datei);
    const std::string svg((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    EXPECT_EQ(xml_fehler(svg), "");
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    // Three panels (elevation, lead, time of flight), each with the standard
    // and the given curve of each of the four sections, over 49 ranges.
    EXPECT_EQ(linienpunkte(svg), std::vector<int>(24, 49));
    for (const char* kurve : {">standard, target angle -50<", ">LUFTDRUCK 970, LUFTTEMP 30, target angle 50<"})
        EXPECT_NE(svg.find(kurve), std::string::npos) << kurve;
    for (const char* achse :
         {"AUFSATZ, elevation setting [mil]", "VORHALT, lead [mil]", "FLUGZEIT, time of flight [s]"})
        EXPECT_NE(svg.find(achse), std::string::npos) << achse;
}

TEST(Diagramm, ParabelAufDieStandardausgabe) {
    const Lauf lauf = starte({"chart", beispiel("moerser.wub"), "-o", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(xml_fehler(lauf.aus), "");
    // Low angle over all 53 ranges; the high angle below the greatest range,
    // joined to the apex.
    EXPECT_EQ(linienpunkte(lauf.aus), std::vector<int>(6, 53));

    const Lauf standard = starte({"chart", beispiel("einfuehrung.wub"), "--output", "-"});
    ASSERT_EQ(standard.status, 0);
    EXPECT_EQ(xml_fehler(standard.aus), "");
    EXPECT_EQ(linienpunkte(standard.aus), (std::vector<int>{6, 6, 6}));
}

TEST(Diagramm, KurvenJeStufeEinerBedingung) {
    const Lauf lauf =
        starte({"chart", beispiel("feldhaubitze.wub"), "--target-angle", "0", "--condition", "air-temp", "-o", "-"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(xml_fehler(lauf.aus), "");
    // The standard curve and one per level of the LUFTTEMP tables but the standard one.
    Wurfbuch wb(kBeispiele, "feldhaubitze", "");
    // Same section as --target-angle 0 in the run above. The number of levels is then read from
    // the table the library uses there, so the test does not depend on how many levels the example
    // book has.
    wb.WB_zielhoehenwinkel(0.0f);
    const beleg_typ& b = wb.WB_ansicht().tafel(0, wb.WB_ansicht().wirkungstafel("LUFTTEMP", "AUFSATZ")).belegung;
    int stufen = 0;
    // Counts the columns that give AUFSATZ at some level. The count starts at 2 because the first
    // two places hold the standard level and the range, and it ends at the first column without a
    // name or after place 16. With two levels, for example, the chart has 3 * (1 + 2) = 9 curves.
    for (int j = 2; j < 17 && b.spalte[j].name[0] != '\0'; ++j) stufen += std::string(b.spalte[j].name) == "AUFSATZ";
    EXPECT_EQ(linienpunkte(lauf.aus).size(), static_cast<std::size_t>(3 * (1 + stufen)));
    EXPECT_NE(lauf.aus.find(">LUFTTEMP -15, target angle 0<"), std::string::npos);

    const Lauf ohne = starte({"chart", beispiel("einfuehrung.wub"), "--condition", "LUFTDRUCK", "-o", "-"});
    EXPECT_EQ(ohne.status, 1);
    EXPECT_NE(ohne.fehler.find("no table through which it acts"), std::string::npos) << ohne.fehler;
    // A name that is no condition is a wrong command line, status 2. LUFTDRUCK above is a
    // condition, only without a table in this book, and so gives 1.
    EXPECT_EQ(starte({"chart", beispiel("einfuehrung.wub"), "--condition", "wind", "-o", "-"}).status, 2);
}

// The chart tests take an empty result of xml_fehler as proof of well-formed output, so the helper
// itself is tested. The four bad texts are crossed tags, an attribute without quotes, an entity
// that XML does not predefine and a second root element.
TEST(Pruefhilfen, XmlPruefungErkenntFehler) {
    EXPECT_EQ(xml_fehler("<a><b x=\"1\"/>t &amp; u</a>"), "");
    EXPECT_NE(xml_fehler("<a><b></a>"), "");
    EXPECT_NE(xml_fehler("<a x=1></a>"), "");
    EXPECT_NE(xml_fehler("<a>&nbsp;</a>"), "");
    EXPECT_NE(xml_fehler("<a></a><b></b>"), "");
}

// --- errors --------------------------------------------------------------------

struct FehlerFall {
    const char* wozu;
    std::vector<std::string> argumente;
    int status;
    // Searched on standard error alone, unlike the text in Aufruf, so an error that lands on
    // standard output fails the case.
    std::string meldung;  // a part of standard error
};

void PrintTo(const FehlerFall& f, std::ostream* os) { *os << f.wozu; }

class Fehlerwege : public ::testing::TestWithParam<FehlerFall> {};

// The message has to begin with the program's prefix, which is what rfind with position 0 tests.
// This holds for errors of the command line parser as well, so its texts must pass through the
// same reporting as the tool's own.
TEST_P(Fehlerwege, StatusUndMeldungNurAufDerFehlerausgabe) {
    const FehlerFall& fall = GetParam();
    const Lauf lauf = starte(einsetzen(fall.argumente));
    EXPECT_EQ(lauf.status, fall.status) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << lauf.fehler;
    EXPECT_EQ(lauf.fehler.rfind("wurfbuch: error: ", 0), 0u) << lauf.fehler;
}

// Paths are joined in full where the message has to repeat them. The book name without an
// extension must name both files that were tried, the one given and the one with .wub added.
// Status 3 is kept for output that can't be written.
INSTANTIATE_TEST_SUITE_P(
    Aufrufe, Fehlerwege,
    ::testing::Values(
        FehlerFall{"missing book",
                   {"summary", "$B/fehlt.wub"},
                   1,
                   "can't open " + kBeispiele + "/fehlt.wub (No such file or directory)"},
        FehlerFall{"book name without extension",
                   {"table", "$B/fehlt"},
                   1,
                   "can't open " + kBeispiele + "/fehlt (No such file or directory); nor is there " + kBeispiele +
                       "/fehlt.wub"},
        FehlerFall{"directory", {"firing", kBeispiele, "--range", "100"}, 1, "is a directory"},
        FehlerFall{"malformed number", {"firing", "$B/einfuehrung.wub", "--range", "3km"}, 2, "'3km' is not a number"},
        FehlerFall{"not finite", {"firing", "$B/einfuehrung.wub", "--range", "inf"}, 2, "not a finite number"},
        FehlerFall{
            "malformed condition", {"table", "$B/einfuehrung.wub", "--air-temp", "warm"}, 2, "'warm' is not a number"},
        FehlerFall{"no query", {"firing", "$B/einfuehrung.wub"}, 2, "exactly one of --range, --elevation and --time"},
        FehlerFall{
            "two queries", {"firing", "$B/einfuehrung.wub", "--range", "100", "--time", "3"}, 2, "exactly one of"},
        FehlerFall{"unknown format", {"table", "$B/einfuehrung.wub", "--format", "xml"}, 2, "xml"},
        FehlerFall{"no command", {}, 2, "subcommand is required"},
        FehlerFall{"no book", {"summary"}, 2, "book is required"},
        FehlerFall{"chart without file", {"chart", "$B/einfuehrung.wub"}, 2, "--output is required"},
        FehlerFall{"unwritable chart",
                   {"chart", "$B/einfuehrung.wub", "-o", "/nonexistent-dir/x.svg"},
                   3,
                   "cannot write the chart"}),
    [](const ::testing::TestParamInfo<FehlerFall>& info) {
        std::string n = info.param.wozu;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(Fehlerwege, AbgelehntesBuchMitDerMeldungDerBibliothekUndIhrerErklaerung) {
    // A book cut off behind its WURF_BUCH line: the header block is missing.
    std::ifstream ein(beispiel("einfuehrung.wub"));
    std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    // The text WURF_BUCH with its line feed has 10 characters, so the cut falls right behind that
    // line and the keyword itself stays readable.
    text.resize(text.find("WURF_BUCH\n") + 10);
    buecher::Verzeichnis v;
    v.schreibe("abgelehnt", text);
    const std::string datei = v.pfad() + "abgelehnt.wub";
    std::string erwartet;
    try {
        Wurfbuch wb(v.pfad(), "abgelehnt", "");
    } catch (const Wurfbuch::Fehler& f) {
        erwartet = f.text;
    }
    // The book must really be rejected by the constructor. If it were accepted, the expected text
    // would stay empty and the comparison below would have no message of the library to compare
    // with.
    ASSERT_FALSE(erwartet.empty());
    for (const char* befehl : {"summary", "table"}) {
        const Lauf lauf = starte({befehl, datei});
        EXPECT_EQ(lauf.status, 1);
        EXPECT_EQ(lauf.aus, "");
        // The library's English message, then its own.
        EXPECT_EQ(lauf.fehler, "wurfbuch: error: " + wurfbuch::Buch::lade_datei(datei).ergebnis.meldung +
                                   "\nwurfbuch: error: the library's own message: " + erwartet + "\n");
    }
}

// --- format ---------------------------------------------------------------------

std::string inhalt(const std::string& datei) {
    // Reads in binary, so comparisons of two files are exact to the byte, line ends included. A
    // file that can't be opened gives an empty string and no error, so the tests assert the status
    // of the tool before they compare.
    std::ifstream ein(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// A book read differently from how it is written, laid out anew: the new one
// is read as the old one is written, with its comments between the tables.
TEST(Formatieren, WasGeschriebenStehtWirdGelesen) {
    // A directory of its own, because format rewrites the book in place and puts a copy beside it.
    // The books of the environment are shared by all tests and must stay as SetUp wrote them.
    buecher::Verzeichnis v;
    // A comment of the author's between two tables.
    std::string alt = inhalt(Buecher::pfad("komma.wub"));
    // The search finds the line feed before the first NICHT_STD_TAFEL and the 1 steps past it, so
    // the comment becomes a line of its own between the standard table and the first table of
    // deviations.
    alt.insert(alt.find("\nNICHT_STD_TAFEL") + 1, "# Es folgen die Tafeln der Abweichungen.\n");
    v.schreibe("buch", alt);
    const std::string buch = v.pfad() + "buch.wub";
    namespace fs = std::filesystem;
    // Set before format runs, to a mode that a newly created file is unlikely to get by default.
    // Only then does the comparison of the two modes further down show that the rewritten book
    // took over the permissions.
    fs::permissions(buch, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Lauf format = starte({"format", buch});
    ASSERT_EQ(format.status, 0) << format.fehler;
    EXPECT_EQ(format.aus, buch + " laid out anew; the original is kept as " + buch + ".orig\n");
    EXPECT_EQ(inhalt(buch + ".orig"), alt);
    EXPECT_EQ(fs::status(buch).permissions(), fs::status(buch + ".orig").permissions());
    // Laid out anew once more, it stays as it is.
    ASSERT_EQ(starte({"format", buch, "-o", v.pfad() + "nochmal.wub"}).status, 0);
    // Formatting must be stable: a second run over its own result changes nothing. Otherwise a
    // book would change each time it is formatted, even without an edit.
    EXPECT_EQ(inhalt(v.pfad() + "nochmal.wub"), inhalt(buch));
    const Lauf pruefung = starte({"check", buch});
    EXPECT_EQ(pruefung.status, 0) << pruefung.aus;
    EXPECT_NE(pruefung.aus.find("no findings"), std::string::npos) << pruefung.aus;
    // The row written with a comma is read with its decimals, and the comments
    // between the tables stand in the new book.
    const Lauf schuss = starte({"firing", buch, "--range", "3000"});
    // The row was written as "91,5" and skipped when read. The new book must hold the value the
    // author meant, 91.5 and not 91 or 915.
    EXPECT_NE(schuss.aus.find("AUFSATZ    91.50  mil"), std::string::npos) << schuss.aus;
    EXPECT_NE(inhalt(buch).find("# Es folgen die Tafeln der Abweichungen."), std::string::npos);

    // A book read as written answers the same, laid out anew.
    const Lauf neu = starte({"format", beispiel("feldhaubitze.wub"), "-o", v.pfad() + "feld.wub"});
    ASSERT_EQ(neu.status, 0) << neu.fehler;
    // One stored section and one angle between the sections at 50 and 100, so the interpolated
    // tables of the rewritten book are compared too. The air temperature brings in the tables of
    // deviations.
    for (const char* winkel : {"0", "75"}) {
        const Lauf a = starte(
            {"table", beispiel("feldhaubitze.wub"), "--air-temp", "30", "--target-angle", winkel, "--format", "csv"});
        const Lauf b =
            starte({"table", v.pfad() + "feld.wub", "--air-temp", "30", "--target-angle", winkel, "--format", "csv"});
        EXPECT_EQ(a.aus, b.aus);
    }
}

// Laid out anew, a book keeps what its author wrote: numbers with their
// digits, the notes behind header values and the comments, and gains no line
// but the padding.
TEST(Formatieren, BehaeltWasDerAutorSchrieb) {
    buecher::Verzeichnis v;
    std::string alt = inhalt(Buecher::pfad("lesebuch"));
    // Four things that carry no meaning for the computation and so could be lost: a unit behind a
    // header value, trailing zeros in a row, the spelling of a level as -15.0, and a comment amid
    // the rows of a table.
    for (const auto& [vorher, nachher] : std::vector<std::pair<std::string, std::string>>{
             {"  KALIBER = 105\n", "  KALIBER = 105 mm\n"},
             {" 3000  91.5 0.5  7.9", " 3000  91.50 0.5  7.90"},
             {"AUFSATZ (-15) = (2)", "AUFSATZ (-15.0) = (2)"},
             {" 1000  24.8 0.1  2.3", "# measured at the range\n 1000  24.8 0.1  2.3"}}) {
        // Asserted before the replacement, since each edit needs its text in the example book.
        // Without it a changed book would end in an exception that does not name the missing text.
        ASSERT_NE(alt.find(vorher), std::string::npos) << vorher;
        alt.replace(alt.find(vorher), vorher.size(), nachher);
    }
    v.schreibe("autor", alt);
    const Lauf format = starte({"format", v.pfad() + "autor.wub", "-o", v.pfad() + "neu.wub"});
    ASSERT_EQ(format.status, 0) << format.fehler;
    // The comment stands between two rows, where the new layout does not keep it in place. It is
    // moved, and the tool says so on standard error while still ending with status 0.
    EXPECT_NE(format.fehler.find("[comment-moved]"), std::string::npos) << format.fehler;
    const std::string neu = inhalt(v.pfad() + "neu.wub");
    for (const char* geschrieben :
         {"KALIBER = 105 mm\n", " 91.50 ", " 7.90\n", "AUFSATZ (-15.0) = (2)", "# measured at the range\n"})
        EXPECT_NE(neu.find(geschrieben), std::string::npos) << geschrieben << " in\n" << neu;
    // No line the author did not write, but the padding.
    std::istringstream zeilen(neu);
    for (std::string z; std::getline(zeilen, z);) {
        if (!z.empty() && z[0] == '#') {
            // A comment line in the new book has to be one the author wrote, compared with its
            // line feed, or consist only of the characters "#", blank and "-", which is what the
            // padding is made of.
            EXPECT_TRUE(alt.find(z + "\n") != std::string::npos || z.find_first_not_of("# -") == std::string::npos)
                << z;
        }
    }
    // Laid out once more, it stays as it is, and it answers as the original.
    ASSERT_EQ(starte({"format", v.pfad() + "neu.wub", "-o", v.pfad() + "nochmal.wub"}).status, 0);
    EXPECT_EQ(inhalt(v.pfad() + "nochmal.wub"), neu);
    const Lauf a = starte({"table", Buecher::pfad("lesebuch"), "--air-temp", "30", "--format", "csv"});
    const Lauf b = starte({"table", v.pfad() + "neu.wub", "--air-temp", "30", "--format", "csv"});
    ASSERT_EQ(a.status, 0) << a.fehler;
    // The temperature of 30 makes the query use the LUFTTEMP level whose spelling was changed to
    // -15.0, so this also shows that the note, the zeros and the moved comment leave the values
    // alone.
    EXPECT_EQ(a.aus, b.aus) << b.fehler;
}

TEST(Formatieren, UnklaresBuchBleibtUnberuehrt) {
    buecher::Verzeichnis v;
    // A book with two standard tables: it can't be decided which one the author means, so format
    // has to stop instead of choosing.
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    schreibeTafel(b, standardTafel());
    v.schreibe("zwei", b.str());
    const std::string buch = v.pfad() + "zwei.wub";
    const Lauf lauf = starte({"format", buch});
    EXPECT_EQ(lauf.status, 1);
    EXPECT_NE(lauf.fehler.find("[unclear-structure]"), std::string::npos) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find("nothing written"), std::string::npos) << lauf.fehler;
    // A refusal leaves no trace: the book is unchanged to the byte, and there is no .orig beside
    // it that could suggest that it was rewritten.
    EXPECT_EQ(inhalt(buch), b.str());
    EXPECT_FALSE(std::ifstream(buch + ".orig").good());
}

TEST(Hilfe, JederBefehlZeigtEinBeispiel) {
    for (const char* befehl : {"summary", "firing", "table", "chart", "card", "diff", "export", "build"}) {
        const Lauf lauf = starte({befehl, "--help"});
        // Help is an answer and not an error, so it ends with 0 and leaves standard error empty,
        // although the book these commands otherwise require is missing.
        EXPECT_EQ(lauf.status, 0) << befehl;
        EXPECT_EQ(lauf.fehler, "");
        EXPECT_NE(lauf.aus.find(std::string("wurfbuch ") + befehl + " examples/"), std::string::npos) << befehl << ":\n"
                                                                                                      << lauf.aus;
    }
    // The main help has to show a call of each of these commands too, indented by two blanks. The
    // blank after the name keeps a longer command that begins alike from passing for it.
    const Lauf haupt = starte({"--help"});
    EXPECT_EQ(haupt.status, 0);
    for (const char* befehl : {"summary", "firing", "table", "chart", "card", "diff", "export", "build"})
        EXPECT_NE(haupt.aus.find(std::string("  wurfbuch ") + befehl + " "), std::string::npos) << befehl;
}

}  // namespace
