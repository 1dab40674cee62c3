// check's options as linters have them: rules selected and ignored,
// warnings as errors, quiet, the total over many books, the exit statuses
// and colour only where a person reads it.
#include "ausgabe.h"
#include "pruefhilfen.h"

#include "sammlung.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace {

// The text is walked line by line, and the pattern is applied only to lines von to bis, counted
// from 1 with both ends included. The other lines are copied as they are. A line whose whole
// content is replaced by nothing stays as an empty line, so the numbers of the lines after it
// don't shift.
std::string zeilen_ersetzt(const std::string& text, int von, int bis, const std::regex& muster,
                           const std::string& durch) {
    std::istringstream ein(text);
    std::string aus;
    int nummer = 0;
    for (std::string z; std::getline(ein, z);) {
        ++nummer;
        // getline drops the line end, so it is put back here; the result ends in a newline even if
        // the text did not.
        aus += (nummer >= von && nummer <= bis ? std::regex_replace(z, muster, durch) : z) + "\n";
    }
    return aus;
}

// Three books: without findings, with three warnings (one-sided-levels), and
// with one error (grid-rows: a row missing).
class Pruefbuecher : public ::testing::Test {
protected:
    // Runs before each test of the fixture, and each test gets a fixture object of its own, so a
    // book that one test adds is not there for the next. The two faulty books are made from the
    // text of the good one.
    void SetUp() override {
        std::ifstream ein(std::string(WURFBUCH_BEISPIELE) + "/einfuehrung.wub", std::ios::binary);
        const std::string gut((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        v.schreibe("gut", gut);
        // The line numbers here and below belong to einfuehrung.wub as it stands. If lines are
        // added or removed above them there, the patterns match nothing and the books come out the
        // same as "gut".
        v.schreibe("warnung", zeilen_ersetzt(gut, 73, 77, std::regex("\\(-15\\)"), "(25)"));
        v.schreibe("fehler", zeilen_ersetzt(gut, 51, 51, std::regex("^ 3000 .*$"), ""));
    }
    // Gives the path for a name passed to v.schreibe; the ending is added here, so callers leave
    // it off.
    std::string buch(const std::string& name) const { return v.pfad() + name + ".wub"; }
    buecher::Verzeichnis v;
};

// Runs check once per case and compares the exit status, the texts that must appear and those that
// must not. An empty list checks nothing.
TEST_F(Pruefbuecher, OptionenAlsTabelle) {
    struct Fall {
        std::vector<std::string> optionen, buecher;
        int status;
        std::vector<std::string> steht, fehlt;  // in the standard output
    };
    const std::string total = "Total: ";
    // The cases fix how the options combine. A finding left out by --ignore or --select no longer
    // counts towards the exit status: "fehler" without grid-rows ends with 0. --ignore wins where
    // both name a rule, and a repeated --select adds to the first. --quiet drops warnings, unless
    // --warnings-as-errors makes them count. The total comes with several books, but not under
    // --quiet.
    const std::vector<Fall> faelle = {
        {{}, {"gut"}, 0, {"no findings"}, {total}},
        {{}, {"warnung"}, 0, {"[one-sided-levels]", "0 errors, 3 warnings"}, {}},
        {{"--warnings-as-errors"}, {"warnung"}, 1, {"[one-sided-levels]"}, {}},
        {{}, {"fehler"}, 1, {"error: ", "[grid-rows]"}, {}},
        {{"--ignore", "grid-rows"},
         {"fehler"},
         0,
         {"no findings (1 finding of rules left out not shown)"},
         {"[grid-rows]", "read as it is written"}},
        {{"--select", "one-sided-levels"}, {"fehler", "warnung"}, 0, {"[one-sided-levels]"}, {"[grid-rows]"}},
        {{"--select", "grid-rows,one-sided-levels", "--ignore", "grid-rows"}, {"fehler"}, 0, {}, {"[grid-rows]"}},
        {{"--select", "grid-rows", "--select", "one-sided-levels", "--warnings-as-errors"},
         {"warnung"},
         1,
         {"[one-sided-levels]"},
         {}},
        {{"--quiet"}, {"gut", "warnung"}, 0, {}, {"warning", "no findings", total}},
        {{"-q"}, {"fehler", "warnung"}, 1, {"[grid-rows]"}, {"[one-sided-levels]", "1 error", total}},
        {{"--quiet", "--warnings-as-errors"}, {"warnung"}, 1, {"[one-sided-levels]"}, {"3 warnings"}},
        {{},
         {"gut", "warnung", "fehler"},
         1,
         {"\nTotal: 3 books checked, 1 error and 3 warnings in 2 books\n"},
         {}},
        {{"--warnings-as-errors"}, {"gut", "warnung"}, 1, {"in 1 book; warnings count as errors\n"}, {}},
        {{"--color", "always"}, {"fehler"}, 1, {"\033[1;31merror\033[0m"}, {}},
        {{"--color", "auto"}, {"fehler"}, 1, {"error: "}, {"\033["}},
        {{"--color", "never"}, {"fehler"}, 1, {}, {"\033["}},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> argumente = {"check"};
        argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
        for (const std::string& b : f.buecher) argumente.push_back(buch(b));
        const Lauf lauf = starte(argumente);
        std::string wie;
        for (const std::string& a : argumente) wie += a + " ";
        EXPECT_EQ(lauf.status, f.status) << wie << "\n" << lauf.aus << lauf.fehler;
        for (const std::string& s : f.steht) EXPECT_NE(lauf.aus.find(s), std::string::npos) << wie << ": " << s;
        for (const std::string& s : f.fehlt) EXPECT_EQ(lauf.aus.find(s), std::string::npos) << wie << ": " << s;
        // With --quiet as the only option and nothing that fails, the output must be wholly empty,
        // which the searches above can't show.
        if (f.optionen.size() == 1 && (f.optionen[0] == "--quiet" || f.optionen[0] == "-q") && f.status == 0) {
            EXPECT_EQ(lauf.aus, "") << wie;
        }
    }
}

// Wrong calls end with 2, which keeps them apart from the 1 for findings. In a comma list the
// message names just the unknown rule, and one book that can't be opened is enough, even after a
// good one.
TEST_F(Pruefbuecher, FalscheAufrufe) {
    for (const auto& [argumente, meldung] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"check", "--select", "no-such-rule", buch("gut")}, "the check has no rule 'no-such-rule'"},
             {{"check", "--ignore", "grid-rows,gird-rows", buch("gut")}, "the check has no rule 'gird-rows'"},
             {{"check", "--color", "sometimes", buch("gut")}, "sometimes"},
             {{"check", buch("gut"), v.pfad() + "fehlt.wub"}, "can't open"}}) {
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, 2) << argumente[1];
        EXPECT_NE(lauf.fehler.find(meldung), std::string::npos) << lauf.fehler;
    }
}

// Colour where the user has not chosen: on a terminal only, and not under
// NO_COLOR set to a text.
TEST(Farbe, NurImTerminalUndNichtUnterNoColor) {
    const int meister = posix_openpt(O_RDWR | O_NOCTTY);
    // The terminal side can be opened only after grantpt and unlockpt. Where the system offers no
    // pseudo-terminal the test is skipped, not failed.
    if (meister < 0 || grantpt(meister) != 0 || unlockpt(meister) != 0) GTEST_SKIP() << "no pseudo-terminal here";
    const int terminal = open(ptsname(meister), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const int datei = open("/dev/null", O_WRONLY);
    for (const auto& [no_color, fd, farbig] : std::vector<std::tuple<const char*, int, bool>>{
             {nullptr, terminal, true}, {"", terminal, true}, {"1", terminal, false}, {nullptr, datei, false}}) {
        // A null pointer stands for an unset variable, which is a different case from one set to
        // an empty text; both leave colour on.
        if (no_color == nullptr) unsetenv("NO_COLOR");
        else setenv("NO_COLOR", no_color, 1);
        EXPECT_EQ(werkzeug::farbe_im_terminal(fd), farbig) << (no_color ? no_color : "unset") << " " << fd;
    }
    // The environment belongs to the whole process, so the last value must not reach later tests.
    unsetenv("NO_COLOR");
    close(datei);
    close(terminal);
    close(meister);
}

}  // namespace

namespace {

// A header text cut by the reader's limit of 47 bytes inside an "ü": what
// check, summary and JSON print is UTF-8, and the limit is said in bytes.
TEST_F(Pruefbuecher, GeschnitteneUmlauteBleibenUtf8) {
    std::ifstream ein(buch("gut"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    // The first 46 bytes end with "berk", so byte 47 is the first half of the next "ü" and byte 48
    // the second: the cut falls between them. The literal is split before "berk" because b and e
    // are hex digits and would otherwise be read as part of the \x9C escape.
    const std::string munition = "MUNITION = \"Sprenggranate 105 mm, Ladung 5, Z\xC3\xBCnder \xC3\x9C" "berk\xC3\xBChl\"";
    text = std::regex_replace(text, std::regex("MUNITION = \"[^\"]*\""), munition);
    v.schreibe("umlaute", text);
    for (const std::vector<std::string>& befehl : std::vector<std::vector<std::string>>{
             {"check", buch("umlaute")}, {"check", "--format", "json", buch("umlaute")},
             {"summary", buch("umlaute")}, {"summary", "--format", "json", buch("umlaute")}}) {
        const Lauf lauf = starte(befehl);
        EXPECT_TRUE(wurfbuch::text::ist_utf8(lauf.aus)) << befehl[0] << ": " << lauf.aus;
        EXPECT_TRUE(wurfbuch::text::ist_utf8(lauf.fehler)) << befehl[0] << ": " << lauf.fehler;
        // C3 83 is what the byte C3 becomes when it is taken for Latin-1 and encoded again. Such
        // text is still valid UTF-8, so the checks above would let it pass.
        EXPECT_EQ(lauf.aus.find("\xC3\x83"), std::string::npos) << "mojibake: " << lauf.aus;
    }
    const Lauf pruefung = starte({"check", buch("umlaute")});
    EXPECT_NE(pruefung.aus.find("at most 47 bytes; \xC3\xA4, \xC3\xB6, \xC3\xBC and \xC3\x9F take two each in UTF-8"),
              std::string::npos)
        << pruefung.aus;
}

}  // namespace

namespace {

// CLI11's messages said plainly, and numbers only in decimal.
TEST(Aufruf, KlareMeldungenUndNurDezimaleZahlen) {
    const std::string b = std::string(WURFBUCH_BEISPIELE) + "/einfuehrung.wub";
    // 0x1F40 is 8000 in hexadecimal, a plausible range, so it has to be refused and not quietly
    // converted. 1e400 is beyond what a double holds. The last case, 100000 digits and a letter,
    // makes sure that a long argument is shortened when quoted.
    for (const auto& [argumente, meldung] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"table", b, "--step", "0"}, "--step: '0' is not above 0; give a positive number"},
             {{"table", b, "--step", "-5"}, "is not above 0"},
             {{"firing", b, "--range", "8000", "--range", "9000"}, "--range is given 2 times; give it once"},
             {{"firing", b, "--range", "0x1F40"}, "'0x1F40' is not a decimal number"},
             {{"firing", b, "--range", "3000", "--air-temp", "0x10"}, "'0x10' is not a decimal number"},
             {{"firing", b, "--range", "1e400"}, "not a finite number"},
             {{"table", b, "--format", "xml"}, "--format: 'xml' is not one of text, csv, json"},
             {{"check", b, "--color"}, "--color needs a value: one of auto, always, never"},
             {{"firing", b, "--range", std::string(100000, '7') + "x"}, "...' is not a number"}}) {
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, 2) << meldung;
        EXPECT_NE(lauf.fehler.find(meldung), std::string::npos) << lauf.fehler.substr(0, 300);
        EXPECT_LT(lauf.fehler.size(), 400u) << "a message quotes at most a line";
        // These are the leading digits of the largest double; a message must not show that bound
        // to the user.
        EXPECT_EQ(lauf.fehler.find("179769"), std::string::npos);
    }
    // Five decimal spellings of 3000, with exponent, sign, or a bare point at either end, must
    // still be accepted.
    for (const char* zahl : {"3000", "3e3", "+3000", "3000.", ".3e4"})
        EXPECT_EQ(starte({"firing", b, "--range", zahl}).status, 0) << zahl;
}

}  // namespace
