// The checker: small books with one mistake each raise their rule, and the
// same books without it, the example books and harmless variations of a
// correct book raise nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>

#include "Buchmodell.h"
#include "Buchpruefung.h"
#include "Wurfbuch.h"
#include "flugbahn.h"
#include "hilfen.h"
#include "pruefung/namensnaehe.h"
#include "pruefung/regeln.h"
#include "sammlung.h"

namespace {

// Replaces the first place only. A text that is not found throws, so an edit that no longer
// matches its base book makes the test fail, instead of letting it check an unchanged book. The
// text is taken by value, and the caller's copy stays as it was.
std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    std::size_t p = text.find(alt);
    if (p == std::string::npos) throw std::logic_error("not in text: " + alt);
    return text.replace(p, alt.size(), neu);
}

// Unlike ersetze, this returns the text unchanged when nothing is found. The search text must not
// be empty: an empty one is found at every position, and the loop would not end.
std::string ersetzeAlle(std::string text, const std::string& alt, const std::string& neu) {
    // The search goes on behind the inserted text. Putting two blanks before each line end
    // replaces a newline by a text that itself holds a newline; searching from p again would find
    // that same newline for ever.
    for (std::size_t p = text.find(alt); p != std::string::npos; p = text.find(alt, p + neu.size()))
        text.replace(p, alt.size(), neu);
    return text;
}

// Each row has two values, the range and the VORHALT for a QUERWIND of 10, so zeilenlaenge is 2.
// Column 0 is no column of the rows but carries the standard level. The ranges 1000, 2000 and 3000
// are those of the other small tables, and tests that edit the grid count on it.
Tafel querwindTafel() {
    Tafel t;
    t.parameter = "QUERWIND";
    t.belegung = {"STD (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)"};
    t.zeilenlaenge = 2;
    t.zeilen = {"1000 1.5", "2000 3.5", "3000 5.5"};
    return t;
}

// Only the name and the columns change; rows and row length stay those of lufttempTafel. The
// assignment must therefore keep naming columns 1 to 3, and a change to the rows there changes
// this table too.
Tafel dv0Tafel() {
    Tafel t = lufttempTafel();
    t.parameter = "DELTA_V0";
    t.belegung = {"STD (0) = (0)", "ENTF = (1)", "AUFSATZ (10) = (2)", "FLUGZEIT (10) = (3)"};
    return t;
}

// A table padded with 200 characters more than its distances need, so that
// a mistake of a few characters in it changes nothing but itself.
void schreibeMitRand(Buchtext& b, const Tafel& t) {
    // The filler goes behind the table, so it lengthens the distance to whatever is written next.
    // A case that deletes a row or shortens a word then does not also bring the next table too
    // near.
    schreibeTafel(b, t);
    b.text(fueller(200));
}

// The standard level 1013 has to equal the LUFTDRUCK of the header. The case KopfwertVertippt
// changes that header value to 1031 and expects the rule standard-level.
Tafel luftdruckTafel() {
    Tafel t = lufttempTafel();
    t.parameter = "LUFTDRUCK";
    t.belegung = {"STD (1013) = (0)", "ENTF = (1)", "AUFSATZ (1043) = (2)", "FLUGZEIT (1043) = (3)"};
    return t;
}

// A book as a person writes one by hand: sections at 0 and 50, each with a
// table for every condition, and the powder-temperature correction.
std::string versuchsbuch() {
    // The tables come in the same order in both sections, because the checker compares the
    // sections place by place. Tests find a table by its PARAMETER line together with the angle
    // line behind it, so these two lines must stay next to each other.
    Buchtext b;
    schreibeKopf(b);
    for (const char* winkel : {"0", "50"}) {
        // The loop variable is a copy of each table, so its angle can be set before it is written.
        // Two angles times five tables give ten tables.
        for (Tafel t : {standardTafel(), luftdruckTafel(), lufttempTafel(), dv0Tafel(), querwindTafel()}) {
            t.winkel = winkel;
            schreibeMitRand(b, t);
        }
    }
    // One correction table behind both sections. Its value at 21 is 0; the case
    // PulverkorrekturNichtNull shows, on the other base book, that a 5 there raises
    // standard-level.
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
    return b.str();
}

// A correct book: a standard table, LUFTTEMP, DELTA_V0 and QUERWIND tables
// and the powder-temperature correction, all padded as the format asks.
std::string gutesBuch(const Kopf& k = Kopf()) {
    // The order of the tables and the length of the header are fixed points: WEGWEISER names
    // absolute lines of this book, such as 57, 102 and 124. A line added here or in the table
    // builders moves them. The parameter k changes header values only.
    Buchtext b;
    schreibeKopf(b, k);
    schreibeMitRand(b, standardTafel());
    schreibeMitRand(b, lufttempTafel());
    schreibeMitRand(b, dv0Tafel());
    schreibeMitRand(b, querwindTafel());
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
    return b.str();
}

// The checker reads from a path, so the text is first written to a file. The findings name that
// file, and tests that need its path call schreibeDatei themselves.
std::vector<Befund> pruefe(const std::string& text) { return WB_pruefe_datei(schreibeDatei(text)); }

// One line for each finding, with place, severity, rule, message and advice. The result is empty
// exactly when there are no findings, so comparing it with an empty string both tests for silence
// and prints the unexpected findings when it fails. Other tests search it for words that must or
// must not occur.
std::string liste(const std::vector<Befund>& befunde) {
    std::string s;
    for (const Befund& b : befunde)
        s += std::to_string(b.zeile) + ":" + std::to_string(b.spalte) + " " +
             (b.schwere == SCHWERE_FEHLER ? "error " : "warning ") + b.regel + ": " + b.meldung + " | " + b.abhilfe +
             "\n";
    return s;
}

// Two sections, each with its own powder-temperature correction.
std::string korrekturJeAbschnitt() {
    // The two correction tables agree at -30 and 21 and differ in their last row: "50 0" in the
    // section at 0 and "50 10" in the section at 10. The checker has to raise correction-sections
    // for this, and the written model has to refuse it as unclear.
    Buchtext b;
    schreibeKopf(b);
    for (const char* winkel : {"0", "10"}) {
        Tafel s = standardTafel();
        s.winkel = winkel;
        schreibeTafel(b, s);
        schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", std::string("50 ") + winkel});
    }
    return b.str();
}

// One mistake and the rule it must raise. The book is a function and not a text, so it is built
// while its test runs: an exception from ersetze then fails that one test, where at program start
// it would end the whole program.
struct Fall {
    const char* name;
    std::function<std::string()> buch;
    const char* regel;
    BEFUND_SCHWERE_ET schwere;
};

// GoogleTest finds this function by its parameter's type and prints the case's name with it.
// Without it a failure would show the bytes of the structure.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// Sections with a standard and a LUFTTEMP table each; the callbacks change
// the tables of section i.
std::string mitSektionen(
    const std::vector<std::string>& winkel, const std::function<void(Tafel&, int)>& aendere,
    const std::function<void(Tafel&, int)>& aendereLufttemp = [](Tafel&, int) {}) {
    // Both tables are written without the extra filler of schreibeMitRand. The callbacks get the
    // section's index, not its angle, so a case for the second section tests i == 1 whatever the
    // angles are.
    Buchtext b;
    schreibeKopf(b);
    for (std::size_t i = 0; i < winkel.size(); ++i) {
        Tafel s = standardTafel();
        Tafel l = lufttempTafel();
        // The angle is set before the callbacks run, so a callback can still take it away, as
        // TafelOhneWinkel does for the second section.
        s.winkel = l.winkel = winkel[i];
        aendere(s, static_cast<int>(i));
        aendereLufttemp(l, static_cast<int>(i));
        schreibeTafel(b, s);
        schreibeTafel(b, l);
    }
    return b.str();
}

// A case passes when its rule is among the findings; others may come with it when the severity is
// error. The names become test names, so they must be unique and hold only letters, digits and
// underscores. An edit by ersetze meets the first match, and in gutesBuch() the standard table
// comes first, then LUFTTEMP, DELTA_V0 and QUERWIND.
const Fall FAELLE[] = {
    // Read differently from how it is written.
    {"EndzeileNichtEingerueckt",
     [] {
         // A standard table long enough for its end line to be seen by the scan for sections.
         Tafel s = standardTafel();
         // Entries of zeilen are written as lines, so a comment line can stand among them. Ten
         // lines of 62 characters lengthen the table by more than 600 characters without adding a
         // row.
         for (int i = 0; i < 10; ++i) s.zeilen.push_back("# " + std::string(60, '.'));
         Buchtext b;
         schreibeKopf(b);
         schreibeMitRand(b, s);
         schreibeMitRand(b, lufttempTafel());
         return ersetze(b.str(), "  ENDE STANDARD_TAFEL", "ENDE STANDARD_TAFEL");
     },
     "end-line", SCHWERE_FEHLER},
    {"LeerzeileInBelegung",
     [] { return ersetze(gutesBuch(), "  AUFSATZ = (2) [STRICH]", "\n  AUFSATZ = (2) [STRICH]"); }, "column-assignment",
     SCHWERE_FEHLER},
    {"BelegungsklammerAmZeilenende",
     [] { return ersetze(gutesBuch(), "BELEGUNG = { ENTF = (1)", "BELEGUNG = {\n  ENTF = (1)"); }, "column-assignment",
     SCHWERE_FEHLER},
    {"NameOhneBlank", [] { return ersetze(gutesBuch(), "FLUGZEIT = (4) [SEC]", "FLUGZEIT=(4) [SEC]"); },
     "column-assignment", SCHWERE_FEHLER},
    {"ExponentInDatenzeile", [] { return ersetze(gutesBuch(), "2000 250 5 6.5", "2000 2.5e2 5 6.5"); }, "row-skipped",
     SCHWERE_FEHLER},
    {"KommaInDatenzeile", [] { return ersetze(gutesBuch(), "2000 250 5 6.5", "2000 250 5 6,5"); }, "row-skipped",
     SCHWERE_FEHLER},
    {"PlusInDatenzeile", [] { return ersetze(gutesBuch(), "2000 250 5 6.5", "2000 +250 5 6.5"); }, "row-skipped",
     SCHWERE_FEHLER},
    {"ZeileFehlt", [] { return ersetze(gutesBuch(), "  2000 250 5 6.5\n", ""); }, "grid-rows", SCHWERE_FEHLER},
    {"ZeilenVertauscht",
     [] {
         // Both rows are replaced in one edit. Two edits would need a placeholder, since after the
         // first one the same row would stand in the book twice.
         return ersetze(gutesBuch(), "  2000 250 5 6.5\n  3000 450 9 11.0\n", "  3000 450 9 11.0\n  2000 250 5 6.5\n");
     },
     "grid-rows", SCHWERE_FEHLER},
    {"KurzeTafelOhnePolster",
     [] {
         Buchtext b;
         schreibeKopf(b);
         schreibeTafel(b, standardTafel());
         // The middle table is put in as plain text, not through schreibeTafel, so nothing is
         // added behind its end line and the LUFTTEMP table follows at once. The finding expected
         // is the one about the columns, since a table that is too short upsets which assignment
         // is read.
         b.text(
             "NICHT_STD_TAFEL\nPARAMETER = QUERWIND\nBELEGUNG = { STD (0) = (0)\n ENTF = (1)\n VORHALT (10) = (2)\n}\n"
             "ZEILENLAENGE = 2\nDATENBLOCK\n 1000 1.5\n 2000 3.5\n 3000 5.5\n  ENDE NICHT_STD_TAFEL\n");
         schreibeTafel(b, lufttempTafel());
         return b.str();
     },
     "column-assignment", SCHWERE_FEHLER},
    {"ZuKurzUeberspringtKopf",
     [] {
         // The next header 490 characters behind S, its BELEGUNG beyond the
         // window: the header is passed over, the block is not.
         Buchtext b;
         schreibeKopf(b);
         schreibeTafel(b, standardTafel());
         // The mark is set behind the PARAMETER line, and the distance below is counted from there
         // and not from the table's keyword.
         b.text("NICHT_STD_TAFEL\nPARAMETER = QUERWIND\n").marke("q");
         b.text(
             "BELEGUNG = { STD (0) = (0)\n ENTF = (1)\n VORHALT (10) = (2)\n}\n"
             "ZEILENLAENGE = 2\nDATENBLOCK\n 1000 1.5\n 2000 3.5\n 3000 5.5\n  ENDE NICHT_STD_TAFEL\n");
         // Fills up to 490 characters behind the mark. That is short of the 512 characters a table
         // must reach from the line after its header, but more than the bare table of the case
         // before has, which is why a different rule is expected here.
         b.nach("q", 490);
         schreibeTafel(b, lufttempTafel());
         // One more table behind LUFTTEMP, so that the table after the passed-over header is not
         // also the last one of the book.
         schreibeTafel(b, querwindTafel());
         return b.str();
     },
     "table-passed-over", SCHWERE_FEHLER},
    {"OhneVorspann",
     [] {
         // Cuts off all that stands before the first WURF_BUCH, so the book begins with its
         // keyword.
         std::string t = gutesBuch();
         return t.substr(t.find("WURF_BUCH"));
     },
     "load-failed", SCHWERE_FEHLER},
    {"WurfBuchZuFrueh",
     [] {
         // Puts 100 characters of filler in place of the whole text before the keyword. The
         // keyword is then not at the very beginning, as in the case above, but still comes too
         // early.
         std::string t = gutesBuch();
         return fueller(100) + t.substr(t.find("WURF_BUCH"));
     },
     "load-failed", SCHWERE_FEHLER},
    {"WurfBuchImWort", [] { return ersetze(gutesBuch(), "WURF_BUCH", "ALTWURF_BUCH"); }, "key-in-word", SCHWERE_FEHLER},
    {"KommaImKopf",
     [] {
         Kopf k;
         // Header values are texts, so a decimal comma can be written as a person might type it.
         // The rest of the book stays correct.
         k.luftdruck = "1013,25";
         return gutesBuch(k);
     },
     "header-value", SCHWERE_FEHLER},
    {"MinImWort", [] { return ersetze(gutesBuch(), "ENTFERNUNG_RANGE {\n", "ENTFERNUNG_RANGE {\n # Minuten\n"); },
     "key-in-word", SCHWERE_FEHLER},
    {"V0Fehlt", [] { return ersetze(gutesBuch(), " V0 = 827\n", ""); }, "header-value", SCHWERE_FEHLER},
    {"MunitionOhneAnfuehrung",
     [] {
         Kopf k;
         k.munition = "Haubitze";
         return gutesBuch(k);
     },
     "header-value", SCHWERE_FEHLER},
    {"KorrekturDichtHintereinander",
     [] {
         // The second correction table is joined directly to the end of the good book. The filler
         // behind it keeps the end of the file away, so the short distance between the two tables
         // is what the case is about.
         std::string t = gutesBuch();
         return t + "KORREKTUR_TAFEL\nPARAMETER = X\nBELEGUNG = Y\nDATENBLOCK = {1 1\n2 2\n}\nENDE KORREKTUR_TAFEL\n" +
                fueller(600);
     },
     "correction-not-read", SCHWERE_FEHLER},
    {"KorrekturLetzteZeileAnKlammer", [] { return ersetze(gutesBuch(), "50 8\n}", "50 8}"); }, "correction-rows",
     SCHWERE_FEHLER},
    {"KurzeNichtStdTafel", [] { return ersetze(gutesBuch(), "  3000 -8 -0.4\n", ""); }, "short-table", SCHWERE_FEHLER},
    {"GleicheStufe", [] { return ersetze(gutesBuch(), "FLUGZEIT (25) = (3)", "AUFSATZ (25) = (3)"); },
     "duplicate-level", SCHWERE_FEHLER},
    {"StufeGleichStandardstufe", [] { return ersetze(gutesBuch(), "AUFSATZ (25) = (2)", "AUFSATZ (15) = (2)"); },
     "duplicate-level", SCHWERE_FEHLER},
    {"EinheitHinterSpaltenluecke", [] { return ersetze(gutesBuch(), "AUFSATZ (25) = (2)", "AUFSATZ (25) = (4)"); },
     "unit", SCHWERE_FEHLER},
    {"ZeilenlaengeUnmoeglich", [] { return ersetze(gutesBuch(), "ZEILENLAENGE = 3", "ZEILENLAENGE = 41e39"); },
     "zeilenlaenge", SCHWERE_FEHLER},
    {"BelegungOhneKlammer", [] { return ersetze(gutesBuch(), "BELEGUNG = { STD", "BELEGUNG =STD"); },
     "column-assignment", SCHWERE_FEHLER},
    {"KommentarInBelegung",
     [] {
         // The comment contains "level = (0)", which has the form of an assignment to column 0. It
         // stands inside BELEGUNG, where such text can be taken for one.
         return ersetze(gutesBuch(), "  AUFSATZ (25) = (2)", "  # level = (0) is the standard\n  AUFSATZ (25) = (2)");
     },
     "column-assignment", SCHWERE_FEHLER},
    {"EinheitDerStandardstufe", [] { return ersetze(gutesBuch(), "STD (15) = (0)", "STD (15) = (0) [GRAD]"); }, "unit",
     SCHWERE_FEHLER},
    {"EinheitEinerSpalteOhneNamen",
     [] {
         // The two entries are run together in one line: the name of column 3 follows the bracket
         // of the unit of column 2 without a blank, and ENTFLUGZEIT holds two names that overlap.
         return ersetze(gutesBuch(), "AUFSATZ (25) = (2)\n  FLUGZEIT (25) = (3)",
                        "AUFSATZ (25) = (2) [STRICH]ENTFLUGZEIT = (3) [SEC]");
     },
     "unit", SCHWERE_FEHLER},
    {"KorrekturDatenblockImBelegungswort",
     [] { return ersetze(gutesBuch(), "BELEGUNG = DELTA_V0\n", "BELEGUNG = DELTA_V0DATENBLOCK = {\n"); },
     "correction-rows", SCHWERE_FEHLER},
    {"ZeilenlaengeImLaengerenWort", [] { return ersetze(gutesBuch(), "ZEILENLAENGE = 3", "ZEILENLAENGEENTF"); },
     "zeilenlaenge", SCHWERE_FEHLER},
    {"ZeilenlaengePasstNicht", [] { return ersetze(gutesBuch(), "  1000 100 2 3.0\n", "  1000 100 2\n"); },
     "row-length", SCHWERE_FEHLER},
    {"EndzeileFehlt", [] { return ersetze(gutesBuch(), "  ENDE NICHT_STD_TAFEL\n", "\n"); }, "foreign-rows",
     SCHWERE_FEHLER},
    {"RasterOhneSchritt",
     [] {
         Kopf k;
         // With a step of 0 the header describes no grid of ranges at all, while the rows
         // themselves are unchanged.
         k.delta = "0";
         return gutesBuch(k);
     },
     "grid", SCHWERE_FEHLER},
    {"KeinAbschnittBeiNull",
     [] {
         // Both sections are correct in themselves; what is missing is a section at angle 0.
         return mitSektionen({"5", "10"}, [](Tafel&, int) {});
     },
     "no-angle-zero", SCHWERE_FEHLER},
    {"TafelOhneWinkel",
     [] {
         // Takes the angle from the standard table of the second section only. The LUFTTEMP table
         // of that section keeps its 10.
         return mitSektionen({"0", "10"}, [](Tafel& s, int i) {
             if (i == 1) s.winkel = "";
         });
     },
     "section-angle", SCHWERE_FEHLER},
    {"KorrekturJeAbschnittVerschieden", korrekturJeAbschnitt, "correction-sections", SCHWERE_FEHLER},
    {"SechsundzwanzigAbschnitte",
     [] {
         // The angles 0 to 25 make 26 sections, one more than the 25 the reference gives as the
         // limit.
         std::vector<std::string> w;
         for (int i = 0; i < 26; ++i) w.push_back(std::to_string(i));
         return mitSektionen(w, [](Tafel&, int) {});
     },
     "load-failed", SCHWERE_FEHLER},
    {"ZweiStandardtafelnOhneWinkel",
     [] {
         // Two standard tables without a changed angle follow each other, so nothing in the book
         // tells the second section from the first.
         Buchtext b;
         schreibeKopf(b);
         schreibeTafel(b, standardTafel());
         schreibeTafel(b, standardTafel());
         return b.str();
     },
     "section-not-read", SCHWERE_FEHLER},
    // Read as written, perhaps not as meant.
    {"SpalteFuerAndereGroesse", [] { return ersetze(gutesBuch(), "VORHALT (10) = (2)", "AUFSATZ (10) = (2)"); },
     "unused-name", SCHWERE_WARNUNG},
    {"ZweiTafelnFuerDasselbe",
     [] {
         // The same LUFTTEMP table stands twice in one section. The values are equal, so the
         // answer does not depend on which is used, and a warning is enough.
         Buchtext b;
         schreibeKopf(b);
         schreibeTafel(b, standardTafel());
         schreibeTafel(b, lufttempTafel());
         schreibeTafel(b, lufttempTafel());
         return b.str();
     },
     "duplicate-table", SCHWERE_WARNUNG},
    {"StufenNurAufEinerSeite", [] { return ersetze(gutesBuch(), "FLUGZEIT (25) = (3)", "AUFSATZ (35) = (3)"); },
     "one-sided-levels", SCHWERE_WARNUNG},
    {"AbschnitteMitAnderenSpalten",
     [] {
         // The second section names FLUGZEIT in column 3, where the first has it in column 4. Each
         // table is complete in itself; the error lies in the difference between the sections.
         return mitSektionen({"0", "10"}, [](Tafel& s, int i) {
             if (i == 1)
                 s.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3) [SEC]",
                               "VORHALT = (4) [STRICH]"};
         });
     },
     "section-layout", SCHWERE_FEHLER},
    {"ParabelOhneScheitelzeile", [] { return ersetze(buecher::parabel(), "SCHEITEL = 6000", "SCHEITEL = 5999"); },
     "parabel-apex", SCHWERE_FEHLER},
    {"TafelkopfVertippt",
     [] {
         // The PARAMETER line is part of the search text because the keyword alone would match the
         // LUFTTEMP table first. Together they pick out the QUERWIND table.
         return ersetze(gutesBuch(), "NICHT_STD_TAFEL\nPARAMETER = QUERWIND", "NICHT_STD_TAFLE\nPARAMETER = QUERWIND");
     },
     "stray-text", SCHWERE_FEHLER},
    {"VersionAusAnderemWort", [] { return ersetze(gutesBuch(), "VERSION = ", "VERSIONSSTAND = "); }, "header-value",
     SCHWERE_FEHLER},
    {"StandardstufeWeichtAb", [] { return ersetze(gutesBuch(), "STD (15) = (0)", "STD (20) = (0)"); }, "standard-level",
     SCHWERE_FEHLER},
    {"StandardstufeAusVorigemAbschnitt",
     [] {
         return mitSektionen(
             {"0", "10"}, [](Tafel&, int) {},
             [](Tafel& l, int i) {
                 // Removes the first entry, the one for column 0, from the second section. The
                 // level of the first section then stays in force; it is the same value, so the
                 // rule is only a warning.
                 if (i == 1) l.belegung.erase(l.belegung.begin());
             });
     },
     "standard-level-kept", SCHWERE_WARNUNG},
    {"SpalteEinsAusVorigemAbschnitt",
     [] {
         return mitSektionen(
             {"0", "10"}, [](Tafel&, int) {},
             [](Tafel& l, int i) {
                 // Here the entry left out in the second section is column 1, and the first
                 // section has named that column WEITE. What the second section keeps is therefore
                 // a wrong name and not a harmless repetition, which makes it an error, unlike the
                 // case before.
                 if (i == 0) l.belegung[1] = "WEITE = (1)";
                 if (i == 1) l.belegung.erase(l.belegung.begin() + 1);
             });
     },
     "column-assignment", SCHWERE_FEHLER},
};

class Pruefregel : public ::testing::TestWithParam<Fall> {};

// Looks for the first finding with the expected rule and tests its severity and that message and
// advice are filled. The line is not compared here; Versuchsfehler and Wegweisend do that.
TEST_P(Pruefregel, FindetDenFehlerMitZeileUndAbhilfe) {
    const Fall& f = GetParam();
    const std::vector<Befund> befunde = pruefe(f.buch());
    auto treffer = std::find_if(befunde.begin(), befunde.end(), [&](const Befund& b) { return b.regel == f.regel; });
    // The test stops here when the rule is missing, because the lines below use the iterator.
    ASSERT_NE(treffer, befunde.end()) << liste(befunde);
    EXPECT_EQ(treffer->schwere, f.schwere) << liste(befunde);
    EXPECT_FALSE(treffer->meldung.empty());
    EXPECT_FALSE(treffer->abhilfe.empty());
    // A warning alone leaves the book usable: then no error may appear.
    if (f.schwere == SCHWERE_WARNUNG) {
        // For a warning case each finding must be a warning, so a case whose edit also breaks
        // something else does not pass.
        for (const Befund& b : befunde) EXPECT_EQ(b.schwere, SCHWERE_WARNUNG) << liste(befunde);
    }
}

// The case's name becomes part of the test's name, so a single case can be run by a filter.
// GoogleTest refuses names that occur twice or hold other characters than letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Buecher, Pruefregel, ::testing::ValuesIn(FAELLE),
                         [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// The base books of the rules' examples, each of which raises nothing.
std::string grundbuch(wurfbuch_intern::Grundbuch g) {
    using wurfbuch_intern::Grundbuch;
    // The base books are built anew at each call, and the callers edit their own copies. KEINES
    // stands for no book and gives an empty text; the tests ask for it before they use the result.
    switch (g) {
        case Grundbuch::GUT:
            return gutesBuch();
        case Grundbuch::ABSCHNITTE: {
            // Each section has its own correction table, and all of them have the same rows.
            // Different rows would raise correction-sections and spoil the base book.
            Buchtext b;
            schreibeKopf(b);
            for (const char* winkel : {"0", "10"}) {
                Tafel s = standardTafel();
                Tafel d = dv0Tafel();
                s.winkel = d.winkel = winkel;
                schreibeTafel(b, s);
                schreibeTafel(b, d);
                schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
            }
            return b.str();
        }
        case Grundbuch::PARABEL:
            return buecher::parabel();
        case Grundbuch::VERSUCH:
            return versuchsbuch();
        case Grundbuch::TAFELWERK:
            return buecher::tafelwerkBuch(buecher::Tafelwerk());
        case Grundbuch::KEINES:
            break;
    }
    return "";
}

}  // namespace

namespace wurfbuch_intern {
// This overload must stand in the namespace of Regelbeschreibung, because GoogleTest finds it
// through the namespace of its argument. In the unnamed namespace it would not be found, which is
// why that one is closed and opened again around it.
void PrintTo(const Regelbeschreibung& r, std::ostream* os) { *os << r.id; }
}  // namespace wurfbuch_intern

namespace {

// The parameter is a whole entry of the table of rules, so a rule added there gets its test
// without a change here.
class Regelverzeichnis : public ::testing::TestWithParam<wurfbuch_intern::Regelbeschreibung> {};

// Each rule's example raises it at the line the table gives, with the
// table's severity; its base book raises nothing, and its negative example
// does not raise it.
TEST_P(Regelverzeichnis, BeispielMeldetDieRegelAnSeinerZeile) {
    const wurfbuch_intern::Regelbeschreibung& r = GetParam();
    // The rules of the group NEU_GESCHRIEBEN are raised when the model of the written book is
    // built, the others by the check. The model itself is not looked at; only the findings count.
    auto befundeVon = [&](const std::string& datei) {
        buchmodell_typ m;
        return r.gruppe == wurfbuch_intern::Regelgruppe::NEU_GESCHRIEBEN ? WB_geschriebenes_buchmodell(datei, &m)
                                                                         : WB_pruefe_datei(datei);
    };
    // Makes an example's edit: "~" in the new text stands for b.wiederholt repeated b.mal times.
    // With "#~", the text "x" and the count 3, the book gets "#xxx". Long runs thus need not be
    // spelled out in the table of rules. With a count of 0 the "~" simply goes away.
    auto bearbeitet = [](const wurfbuch_intern::Regelbeispiel& b) {
        std::string wiederholt;
        for (int i = 0; i < b.mal; ++i) wiederholt += b.wiederholt;
        return ersetze(grundbuch(b.buch), b.alt, ersetzeAlle(b.neu, "~", wiederholt));
    };
    const wurfbuch_intern::Regelbeispiel& b = r.positiv;
    std::vector<Befund> befunde;
    if (b.buch == wurfbuch_intern::Grundbuch::KEINES) {
        // An example without a book is about a file that is not there. The path of a file just
        // written, with an ending added, names one that does not exist.
        befunde = befundeVon(schreibeDatei("") + ".fehlt");
    } else {
        // The unedited book must be silent first. Otherwise a finding in the edited one could come
        // from the base book and prove nothing about the rule.
        EXPECT_EQ(liste(befundeVon(schreibeDatei(grundbuch(b.buch)))), "");
        befunde = befundeVon(schreibeDatei(bearbeitet(b)));
    }
    // Rule, line and severity must meet in one and the same finding. Further findings are allowed,
    // since an example's mistake may have consequences of its own.
    const bool gefunden = std::any_of(befunde.begin(), befunde.end(), [&](const Befund& f) {
        return f.regel == r.id && f.zeile == b.zeile && f.schwere == r.schwere;
    });
    EXPECT_TRUE(gefunden) << r.id << " at line " << b.zeile << ":\n" << liste(befunde);
    // A rule need not have a negative example; KEINES marks that, and the test ends here.
    if (r.negativ.buch == wurfbuch_intern::Grundbuch::KEINES) return;
    // The negative example only has to leave its own rule silent. Other rules may speak, so it can
    // be a near miss that is wrong in another way.
    const std::vector<Befund> daneben = befundeVon(schreibeDatei(bearbeitet(r.negativ)));
    EXPECT_TRUE(std::none_of(daneben.begin(), daneben.end(), [&](const Befund& f) { return f.regel == r.id; }))
        << r.id << " on its negative example:\n"
        << liste(daneben);
}

INSTANTIATE_TEST_SUITE_P(Regeln, Regelverzeichnis,
                         ::testing::ValuesIn(wurfbuch_intern::REGELN,
                                             wurfbuch_intern::REGELN + wurfbuch_intern::REGEL_ANZAHL),
                         [](const ::testing::TestParamInfo<wurfbuch_intern::Regelbeschreibung>& info) {
                             // The ids have hyphens, which test names may not hold, so "end-line"
                             // becomes "end_line". The ids must stay distinct after this change
                             // too.
                             std::string name = info.param.id;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The table is in the order of the enum, and every id names one rule.
TEST(Regelverzeichnis, OrdnungUndIds) {
    using namespace wurfbuch_intern;
    // The first line checks that an enum value can serve as an index into REGELN. The second
    // compares addresses, so two entries with one id fail as well: the search would return the
    // same entry for both.
    for (std::size_t i = 0; i < REGEL_ANZAHL; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(REGELN[i].regel), i) << REGELN[i].id;
        EXPECT_EQ(regelMitId(REGELN[i].id), &REGELN[i]);
        // The start value is a warning, so for a rule that is an error the comparison below fails
        // if the function leaves the variable untouched.
        BEFUND_SCHWERE_ET schwere = SCHWERE_WARNUNG;
        EXPECT_TRUE(WB_pruefregel(REGELN[i].id, &schwere));
        EXPECT_EQ(schwere, REGELN[i].schwere) << REGELN[i].id;
    }
    // An id that is not in the table gives a null pointer or false. The second call passes no
    // place for the severity, which a caller that only asks whether a rule exists may do.
    EXPECT_EQ(regelMitId("no-such-rule"), nullptr);
    EXPECT_FALSE(WB_pruefregel("no-such-rule", nullptr));
}

// Mistakes a person makes editing a book across its sections: each gives
// one error, of its rule, at the line of the mistake (the line of the first
// edit, moved by `versatz`); the book without them gives none.
struct Versuch {
    // The edits are applied one after the other, each to the first match in the text as the edits
    // before have left it, so their order matters.
    const char* name;
    std::vector<std::pair<std::string, std::string>> aenderungen;  // in order; "@" marks text on its way
    const char* regel;
    // Lines from the start of the first edit's search text to the line of the finding. It is 1
    // where that text begins one line above the mistake, and -1 where the finding stands at the
    // table's keyword, the line above PARAMETER.
    int versatz;
};

void PrintTo(const Versuch& v, std::ostream* os) { *os << v.name; }

// The head of the table from PARAMETER to the last column. The angle in it makes the text match in
// the second section only, so an edit with it leaves the first section correct. It is defined
// before VERSUCHE, which copies it at program start.
const std::string LUFTDRUCK_50 =
    "PARAMETER = LUFTDRUCK\nZIELHOEHENWINKEL = 50\nBELEGUNG = { STD (1013) = (0)\n  ENTF = (1)\n  AUFSATZ (1043) = "
    "(2)\n  FLUGZEIT (1043) = (3)\n";
const std::string LUFTTEMP_50 =
    "PARAMETER = LUFTTEMP\nZIELHOEHENWINKEL = 50\nBELEGUNG = { STD (15) = (0)\n  ENTF = (1)\n  AUFSATZ (25) = "
    "(2)\n  FLUGZEIT (25) = (3)\n";

// Two table heads change places in three steps: the first becomes "@", the second becomes the
// first, and "@" becomes the second. Without the placeholder the third step would find the text
// just put in. In StandardstufeVertipptUndBehalten the second section loses its own level and so
// keeps the mistyped 51 of the first; still only one error is expected, at the place of the slip.
const Versuch VERSUCHE[] = {
    {"TafelnInEinemAbschnittVertauscht",
     {{LUFTDRUCK_50, "@"}, {LUFTTEMP_50, LUFTDRUCK_50}, {"@", LUFTTEMP_50}},
     "section-layout",
     -1},
    {"StufeMitBuchstabeO", {{"VORHALT (10) = (2)", "VORHALT (1O) = (2)"}}, "level-letter", 0},
    {"StandardtafelwinkelVertippt",
     {{"STANDARD_TAFEL\nZIELHOEHENWINKEL = 50", "STANDARD_TAFEL\nZIELHOEHENWINKEL = 5"}},
     "table-angle-mismatch",
     1},
    {"TafelwinkelVertippt",
     {{"PARAMETER = QUERWIND\nZIELHOEHENWINKEL = 50", "PARAMETER = QUERWIND\nZIELHOEHENWINKEL = 5"}},
     "table-angle-mismatch",
     1},
    {"EinheitVertippt", {{"AUFSATZ = (2) [STRICH]", "AUFSATZ = (2) [STIRCH]"}}, "unknown-unit", 0},
    {"EinheitMil", {{"AUFSATZ = (2) [STRICH]", "AUFSATZ = (2) [mil]"}}, "unit-mil", 0},
    {"EinheitMilInAbweichungstafel", {{"AUFSATZ (25) = (2)", "AUFSATZ (25) = (2) [mil]"}}, "unit-mil", 0},
    {"ParameterVertippt", {{"PARAMETER = LUFTTEMP", "PARAMETER = LUFTEMP"}}, "misspelled-name", 0},
    {"ParameterMitNullStattO", {{"PARAMETER = DELTA_V0", "PARAMETER = DELTA_VO"}}, "misspelled-name", 0},
    {"SpalteVertippt", {{"AUFSATZ (25) = (2)", "AUFSAZ (25) = (2)"}}, "misspelled-name", 0},
    {"StandardspalteVertippt", {{"FLUGZEIT = (4) [SEC]", "FLUGZEITT = (4) [SEC]"}}, "misspelled-name", 0},
    {"KorrekturVertippt", {{"BELEGUNG = DELTA_V0", "BELEGUNG = DELTA_VO"}}, "misspelled-name", 0},
    {"StandardstufeVertippt", {{"STD (15) = (0)", "STD (51) = (0)"}}, "standard-level", 0},
    {"StandardstufeVertipptUndBehalten",
     {{"STD (15) = (0)", "STD (51) = (0)"},
      {"ZIELHOEHENWINKEL = 50\nBELEGUNG = { STD (15) = (0)\n", "ZIELHOEHENWINKEL = 50\nBELEGUNG = { "}},
     "standard-level",
     0},
    {"StandardstufeImZweitenAbschnittVertippt",
     {{"ZIELHOEHENWINKEL = 50\nBELEGUNG = { STD (15)", "ZIELHOEHENWINKEL = 50\nBELEGUNG = { STD (51)"}},
     "standard-level",
     1},
};

class Versuchsfehler : public ::testing::TestWithParam<Versuch> {};

TEST_P(Versuchsfehler, EinFehlerAnSeinerZeile) {
    const Versuch& v = GetParam();
    std::string text = versuchsbuch();
    // The place is taken before any edit. It stays valid because the later edits of a case lie
    // behind the first one, so the text in front of it does not change.
    const std::size_t stelle = text.find(v.aenderungen.front().first);
    ASSERT_NE(stelle, std::string::npos);
    for (const auto& [alt, neu] : v.aenderungen) text = ersetze(text, alt, neu);
    // The newlines before the place, plus one, give its line counted from 1; versatz then moves it
    // to the line where the finding is expected.
    const int zeile =
        static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(stelle), '\n')) + 1 + v.versatz;
    const std::vector<Befund> befunde = pruefe(text);
    std::vector<Befund> fehler;
    // Warnings may accompany the mistake and are left out. Exactly one error must remain, so a
    // slip that is reported again as its own consequence fails the test.
    std::copy_if(befunde.begin(), befunde.end(), std::back_inserter(fehler),
                 [](const Befund& b) { return b.schwere == SCHWERE_FEHLER; });
    ASSERT_EQ(fehler.size(), 1u) << liste(befunde);
    EXPECT_EQ(fehler[0].regel, v.regel) << liste(befunde);
    EXPECT_EQ(fehler[0].zeile, zeile) << liste(befunde);
}

INSTANTIATE_TEST_SUITE_P(Versuche, Versuchsfehler, ::testing::ValuesIn(VERSUCHE),
                         [](const ::testing::TestParamInfo<Versuch>& info) { return std::string(info.param.name); });

// Mistakes whose first finding used to lead the author astray: each now
// raises its rule at the line and column of the mistake, and no finding
// says what it must not (advice that leaves the book wrong, a reason that
// contradicts the line it names). Every change is made at each place its
// text stands.
struct Wegweiser {
    // Line and column are absolute numbers in the edited book, unlike the offset in Versuch. They
    // hold as long as the base book keeps its lines.
    const char* name;
    wurfbuch_intern::Grundbuch buch;
    std::vector<std::pair<std::string, std::string>> aenderungen;
    const char* regel;
    int zeile;
    int spalte;
    // Null where a case has no forbidden words. Otherwise the text is searched for in all
    // findings, their advice included, not just in the expected one.
    const char* nie = nullptr;  // no finding's text holds this
};

void PrintTo(const Wegweiser& w, std::ostream* os) { *os << w.name; }

using wurfbuch_intern::Grundbuch;
// With the "#" in front, the comment line has 521 characters. The longest line that still passes
// has 511, so the finding is expected at column 512, the first character too many.
const std::string FUENF_HUNDERT_ZWANZIG_PUNKTE(520, '.');

const Wegweiser WEGWEISER[] = {
    {"ParameterFuerAndereBedingung", Grundbuch::GUT, {{"PARAMETER = LUFTTEMP", "PARAMETER = LUFTDRUCK"}},
     "swapped-parameter", 57, 13, "as the level of column 0"},
    {"ParameterVertauschtInJedemAbschnitt", Grundbuch::VERSUCH,
     {{"PARAMETER = LUFTDRUCK", "PARAMETER = @"}, {"PARAMETER = LUFTTEMP", "PARAMETER = LUFTDRUCK"},
      {"PARAMETER = @", "PARAMETER = LUFTTEMP"}},
     "swapped-parameter", 58, 13, "as the level of column 0"},
    {"KopfwertVertippt", Grundbuch::VERSUCH, {{" LUFTDRUCK = 1013\n", " LUFTDRUCK = 1031\n"}}, "standard-level", 21, 14,
     "as the level of column 0"},
    {"ParameterzeileVertippt", Grundbuch::GUT, {{"PARAMETER = LUFTTEMP", "PARAMTER = LUFTTEMP"}},
     "misspelled-keyword", 57, 1},
    {"ParameterzeileVertipptVorAnderenAbschnitten", Grundbuch::VERSUCH,
     {{"PARAMETER = LUFTTEMP\nZIELHOEHENWINKEL = 0", "PARAMTER = LUFTTEMP\nZIELHOEHENWINKEL = 0"}},
     "misspelled-keyword", 81, 1, "left from the section read before"},
    {"TafelkopfwortVertippt", Grundbuch::GUT, {{"NICHT_STD_TAFEL\nPARAMETER = QUERWIND", "NICHT_STD_TAFLE\nPARAMETER = QUERWIND"}},
     "misspelled-keyword", 102, 1},
    {"TafelwinkelzeileVertippt", Grundbuch::VERSUCH,
     {{"PARAMETER = LUFTTEMP\nZIELHOEHENWINKEL = 0", "PARAMETER = LUFTTEMP\nZIELHOEHENWINKL = 0"}},
     "misspelled-keyword", 82, 1, "has no line that begins with DATENBLOCK here"},
    {"KopfschluesselVertippt", Grundbuch::GUT, {{" LUFTDRUCK = 1013", " LUFTDRUK = 1013"}}, "load-failed", 21, 2},
    {"BallistikVertippt", Grundbuch::PARABEL, {{"\"PARABEL\"", "\"PARABOL\""}}, "misspelled-keyword", 32, 13,
     "Remove the rows"},
    {"VorspannZuKurz", Grundbuch::GUT, {{"#..............................................................\n#......\nWURF_BUCH",
       "#..............................\n#......\nWURF_BUCH"}},
     "header-value", 11, 1, "once, within the header block"},
    {"ErsteTafelZuNahAmKopf", Grundbuch::GUT,
     {{"}\n#..............................................................\n#", "}\n#"}}, "table-passed-over", 34, 1,
     "on a line of its own"},
    {"FlugzeitInStrich", Grundbuch::GUT, {{"FLUGZEIT = (4) [SEC]", "FLUGZEIT = (4) [STRICH]"}}, "unit-kind", 39, 3},
    {"AufsatzInSekunden", Grundbuch::GUT, {{"AUFSATZ = (2) [STRICH]", "AUFSATZ = (2) [SEC]"}}, "unit-kind", 37, 3},
    {"EntfernungInStrich", Grundbuch::GUT, {{"ENTF = (1)\n  AUFSATZ = (2)", "ENTF = (1) [STRICH]\n  AUFSATZ = (2)"}},
     "unit-kind", 36, 13},
    {"ParabelzeilenUngeordnet", Grundbuch::PARABEL, {{"  3333 300 14.5 3\n  4243 400", "  3333 300 14.5 3\n  4243 299"}},
     "parabel-order", 48, 1},
    {"ParabelScheitelzeileGeloescht", Grundbuch::PARABEL, {{"  6000 800 35.4 8\n", "# apex row gone\n  \n"}}, "parabel-apex", 51, 1},
    {"ScheitelAufAndererZeile", Grundbuch::PARABEL, {{"SCHEITEL = 6000", "SCHEITEL = 5885"}}, "parabel-apex", 31, 12},
    {"ScheitelHinterDerHoechstenZeile", Grundbuch::PARABEL, {{"SCHEITEL = 6000", "SCHEITEL = 6100"}}, "parabel-apex",
     31, 12},
    {"WagenruecklaufVorParabelzeile", Grundbuch::PARABEL, {{"\n  2296 200", "\n\r  2296 200"}}, "control-byte", 46, 1},
    {"WagenruecklaufInZeile", Grundbuch::GUT, {{"  2000 250 5 6.5", "  2000 250\r 5 6.5"}}, "control-byte", 44, 11},
    {"SteuerzeichenVorZeile", Grundbuch::PARABEL, {{"\n  2296 200", "\n\x01  2296 200"}}, "control-byte", 46, 1},
    {"LangerKommentarImDatenblock", Grundbuch::PARABEL,
     {{"  2296 200 9.8 2\n", "  2296 200 9.8 2\n#" + FUENF_HUNDERT_ZWANZIG_PUNKTE + "\n"}}, "long-line", 47, 512},
    {"PulverkorrekturGerundet", Grundbuch::GUT, {{"21 0\n", "20 -0.28\n22 0.3\n"}}, "correction-rounding", 124, 1},
    {"PulverkorrekturNichtNull", Grundbuch::GUT, {{"21 0\n", "21 5\n"}}, "standard-level", 124, 1},
};

class Wegweisend : public ::testing::TestWithParam<Wegweiser> {};

TEST_P(Wegweisend, FindetDenFehlerAnSeinerStelle) {
    const Wegweiser& w = GetParam();
    std::string text = grundbuch(w.buch);
    for (const auto& [alt, neu] : w.aenderungen) {
        // ersetzeAlle says nothing when its text is missing, so this has to be asked first;
        // otherwise the test would go on with an unchanged book. In a chain of edits the question
        // is put to the text as already edited.
        ASSERT_NE(text.find(alt), std::string::npos) << alt;
        text = ersetzeAlle(text, alt, neu);
    }
    const std::vector<Befund> befunde = pruefe(text);
    EXPECT_TRUE(std::any_of(befunde.begin(), befunde.end(), [&](const Befund& b) {
        // All three must agree in one finding. A rule raised at the right line but at another
        // column does not pass.
        return b.regel == w.regel && b.zeile == w.zeile && b.spalte == w.spalte;
    })) << liste(befunde);
    if (w.nie != nullptr) {
        // Searches messages and advice of all findings, so the misleading words may not turn up in
        // a secondary finding either.
        EXPECT_EQ(liste(befunde).find(w.nie), std::string::npos) << liste(befunde);
    }
}

INSTANTIATE_TEST_SUITE_P(Hinweise, Wegweisend, ::testing::ValuesIn(WEGWEISER),
                         [](const ::testing::TestParamInfo<Wegweiser>& info) { return std::string(info.param.name); });

// A keyword slip in the first section makes the reader take the next
// table's columns into that place; what they leave in the same place of the
// next section is that slip's consequence, not a finding of its own, and
// the sections are not compared on it.
TEST(Pruefung, FolgenEinesTippfehlersImVorigenAbschnitt) {
    Buchtext b;
    schreibeKopf(b);
    for (const char* winkel : {"0", "50"}) {
        // QUERWIND stands before DELTA_V0, so the table read in its place has other columns: three
        // instead of two, with AUFSATZ in the column where VORHALT was. That is what could be left
        // over for the second section.
        for (Tafel t : {standardTafel(), querwindTafel(), dv0Tafel()}) {
            t.winkel = winkel;
            schreibeMitRand(b, t);
        }
    }
    const std::string gut = b.str();
    // The unedited book is checked first, so that any finding below comes from the slip.
    ASSERT_EQ(liste(pruefe(gut)), "");
    // Only the first PARAMETER line is changed, so the second section remains correct as written.
    const std::vector<Befund> befunde = pruefe(ersetze(gut, "PARAMETER = QUERWIND", "PARAMTER = QUERWIND"));
    ASSERT_FALSE(befunde.empty());
    // The slip itself must come first, because an author starts with the first finding.
    EXPECT_EQ(befunde[0].regel, "misspelled-keyword") << liste(befunde);
    // Each of these is a piece of text from a finding about consequences: a leftover of the
    // earlier section, a comparison of the sections, or a column without a name.
    for (const char* nie : {"left from the section read before", "section-layout", "which has no name"})
        EXPECT_EQ(liste(befunde).find(nie), std::string::npos) << liste(befunde);
}

// The quick bound by which names too far from a keyword are passed over
// never exceeds the edits between them, so it passes over none that is near.
TEST(Namensnaehe, ZeichenabstandNieUeberDemAbstand) {
    // The fixed seed gives the same names in each run, so a failure can be repeated. The remainder
    // is used instead of a distribution, whose results may differ from one standard library to
    // another.
    std::mt19937 zufall(7);
    // A small set of characters, so that names often share letters and come close to each other.
    // It holds both O and 0, which the bound treats as the same.
    const std::string zeichen = "AO0EN_T";
    auto name = [&] {
        // Lengths from 0 to 8, so empty names are tried as well.
        std::string n(zufall() % 9, ' ');
        for (char& c : n) c = zeichen[zufall() % zeichen.size()];
        return n;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string a = name(), b = name();
        // The bound serves as a quick first test: if it already exceeds the allowed edits, the
        // exact distance need not be computed. Were it ever larger than the exact distance, a near
        // name would be lost.
        ASSERT_LE(wurfbuch_intern::zeichenabstand(a, b), wurfbuch_intern::abstand(a, b)) << a << " / " << b;
    }
    // Exchanged letters leave the set of letters the same, so the bound is 0 although the words
    // differ. It can rule a name out but not confirm it.
    EXPECT_EQ(wurfbuch_intern::zeichenabstand("STANDARD_TAFEL", "STANDARD_TAFLE"), 0);
    EXPECT_EQ(wurfbuch_intern::zeichenabstand("K0RREKTUR", "KORREKTUR"), 0);
    // The words have 12 and 14 characters and share one each of A, E, L and N. That leaves 8 over
    // in the first and 10 in the second, and the expected value is the larger of the two.
    EXPECT_EQ(wurfbuch_intern::zeichenabstand("ZEILENLAENGE", "STANDARD_TAFEL"), 10);
}

// A slip of a table's keyword that begins with a digit stands where a row
// may, and is found there; a row of numbers, however long its first number,
// is no slip.
TEST(Pruefung, TafelwortVertipptAnStelleEinerZeile) {
    const std::string gut = gutesBuch();
    // The row replaced is the second of the standard table. The search text joins the rule's name
    // and the start of the message as liste() prints them, so the message must begin with the
    // mistyped word.
    const std::string vertippt = liste(pruefe(ersetze(gut, "2000 250 5 6.5", "5TANDARD_TAFEL")));
    EXPECT_NE(vertippt.find("misspelled-keyword: 5TANDARD_TAFEL"), std::string::npos) << vertippt;
    // The number has 14 digits, as many as STANDARD_TAFEL has characters, so its length alone does
    // not tell it from a slip. Other findings about this row are allowed.
    const std::string zahlen = liste(pruefe(ersetze(gut, "2000 250 5 6.5", "12345678901234 250 5 6.5")));
    EXPECT_EQ(zahlen.find("misspelled-keyword"), std::string::npos) << zahlen;
}

// A BALLISTIK one slip from PARABEL: that slip is the one finding, and the
// rows are judged as a PARABEL book's, neither by the grid nor by the shape
// of a table by range.
TEST(Pruefung, BallistikVertipptIstDerEinzigeBefund) {
    // Reads the example book from the source folder, whose path comes from the macro
    // WURFBUCH_QUELLORDNER. If the file is missing, the text is empty and ersetze throws, so the
    // test does not pass by accident.
    std::ifstream ein(std::string(WURFBUCH_QUELLORDNER) + "/examples/moerser.wub", std::ios::binary);
    // The parentheses around the first argument are needed: without them the line would declare a
    // function and not a string.
    const std::string moerser((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    const std::vector<Befund> befunde = pruefe(ersetze(moerser, "\"PARABEL\"", "\"PARABOL\""));
    // One finding in all, warnings included. Had the rows been judged by range, each departure
    // from the grid would add its own.
    ASSERT_EQ(befunde.size(), 1u) << liste(befunde);
    EXPECT_EQ(befunde[0].regel, "misspelled-keyword");
}

// Line ends of a carriage return and a line feed, and comment lines as
// long as a table's line may be (two, so that the end line stays far
// enough from the header), change nothing the library reads.
TEST(Pruefung, ZeilenendenUndLangeZeilenOhneFolgen) {
    EXPECT_EQ(liste(pruefe(buecher::mitCrLf(grundbuch(Grundbuch::GUT)))), "");
    // The "#", 510 dots and the newline make 512 characters, the longest line that still passes.
    // WEGWEISER has the other side, a line of 521 characters before its newline.
    const std::string lang = "#" + std::string(510, '.') + "\n";
    EXPECT_EQ(liste(pruefe(ersetze(grundbuch(Grundbuch::PARABEL), "  2296 200 9.8 2\n",
                                   "  2296 200 9.8 2\n" + lang + lang))),
              "");
}

// Books read as written raise nothing: the correct book, and variations of
// it that are only written differently.
TEST(Pruefung, KeineFalschenAlarme) {
    const std::string gut = gutesBuch();
    std::string klein = gut;
    // MUNI_PARAMETER stands before PARAMETER, so the longer keyword is turned as a whole before
    // its second half is searched for. Names such as ENTF and the header's keys keep their
    // capitals, so the book mixes both.
    for (const char* wort : {"WURF_BUCH", "MUNI_PARAMETER", "STANDARD_TAFEL", "NICHT_STD_TAFEL", "BELEGUNG",
                             "ZEILENLAENGE", "DATENBLOCK", "PARAMETER", "KORREKTUR_TAFEL", "STRICH"}) {
        std::string w = wort, k = wort;
        // The result of tolower is an int and is cast back. The words are plain letters and
        // underscores, for which the call is well defined.
        for (char& c : k) c = static_cast<char>(std::tolower(c));
        klein = ersetzeAlle(klein, w, k);
    }
    Kopf plus;
    plus.lufttemp = "+15";
    // The array has the name of the namespace buecher and hides it from here on. The calls with
    // buecher:: still work, because a name before :: is looked up among namespaces and types only.
    const std::pair<const char*, std::string> buecher[] = {
        {"correct", gut},
        {"CR-LF", buecher::mitCrLf(gut)},
        {"lower case", klein},
        {"trailing blanks", ersetzeAlle(gut, "\n", "  \n")},
        {"+15", gutesBuch(plus)},
        {"sections", mitSektionen({"-10", "0", "10"}, [](Tafel&, int) {})},
        {"parabel", buecher::parabel()},
        {"voll", buecher::voll()},
        {"trial", versuchsbuch()},
        {"a note behind a level", ersetze(gut, "AUFSATZ (25) = (2)", "AUFSATZ (25 C) = (2)")},
    };
    for (const auto& [name, text] : buecher) EXPECT_EQ(liste(pruefe(text)), "") << name;
    // The example books are checked where they lie, without a copy, so an edit that breaks one of
    // them shows up here.
    for (const char* beispiel : {"einfuehrung.wub", "feldhaubitze.wub", "moerser.wub"})
        EXPECT_EQ(liste(WB_pruefe_datei(std::string(WURFBUCH_QUELLORDNER) + "/examples/" + beispiel)), "") << beispiel;
}

TEST(Pruefung, OrtUndDatei) {
    const std::string pfad = schreibeDatei(ersetze(gutesBuch(), "2000 250 5 6.5", "2000 2.5e2 5 6.5"));
    // Splits the path for the call that takes folder and file name apart. The folder keeps its
    // slash. Without a slash, rfind gives npos and npos + 1 is 0, so the folder would be empty and
    // the name the whole path.
    const std::size_t trenner = pfad.rfind('/');
    const std::vector<Befund> befunde = WB_pruefe_buch(pfad.substr(0, trenner + 1), pfad.substr(trenner + 1), "");
    ASSERT_FALSE(befunde.empty());
    const Befund& b = befunde.front();
    // The finding must name the path as it was before the split, put together again from folder
    // and name.
    EXPECT_EQ(b.datei, pfad);
    // The skipped line, at its first value.
    std::string text = gutesBuch();
    // Searched in the unedited book. The edit changes a value within the row and nothing before
    // it, so the line is the same in both.
    const std::size_t stelle = text.find("2000 250 5 6.5");
    EXPECT_EQ(b.zeile, static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(stelle), '\n')) + 1);
    // Rows are indented by two blanks, so the first value begins at column 3, counted from 1. The
    // bad number itself stands further right.
    EXPECT_EQ(b.spalte, 3);

    // A missing file is a finding like any other and no exception, and it is the only one.
    const std::vector<Befund> fehlt = WB_pruefe_datei(pfad + ".fehlt");
    ASSERT_EQ(fehlt.size(), 1u);
    EXPECT_EQ(fehlt[0].regel, "cannot-open");
}

// The model of what is written, for a book laid out anew: comments between
// the tables go with the table behind them, those inside a table are moved
// in front of it with one warning.
TEST(GeschriebenesModell, KommentareZwischenDenTafeln) {
    // The first comment goes between two tables, directly before the keyword of the QUERWIND
    // table.
    std::string text = ersetze(gutesBuch(), "NICHT_STD_TAFEL\nPARAMETER = QUERWIND",
                               "# Seitenwind von links positiv\nNICHT_STD_TAFEL\nPARAMETER = QUERWIND");
    // The second goes inside the standard table, between two of its rows. Only this one has to be
    // moved, so only this one may cause a finding.
    text = ersetze(text, "  2000 250 5 6.5\n", "  2000 250 5 6.5\n# gemessen 2024\n");
    buchmodell_typ m;
    const std::vector<Befund> befunde = WB_geschriebenes_buchmodell(schreibeDatei(text), &m);
    ASSERT_EQ(befunde.size(), 1u) << liste(befunde);
    EXPECT_EQ(befunde[0].regel, "comment-moved");
    EXPECT_EQ(befunde[0].schwere, SCHWERE_WARNUNG);
    ASSERT_EQ(m.abschnitte.size(), 1u);
    const auto& tafeln = m.abschnitte[0].tafeln;
    auto quer =
        std::find_if(tafeln.begin(), tafeln.end(), [](const buchtafel_typ& t) { return t.parameter == "QUERWIND"; });
    ASSERT_NE(quer, tafeln.end());
    // The filler between the tables may leave other comments before it, so the last one is looked
    // at: it is the one written directly in front of the table.
    EXPECT_EQ(quer->kommentare.back(), "# Seitenwind von links positiv");
    // The moved comment must stand exactly once at the first table, the one it was written in, and
    // at no other. This catches both a lost and a doubled comment.
    for (std::size_t t = 0; t < tafeln.size(); ++t)
        EXPECT_EQ(std::count(tafeln[t].kommentare.begin(), tafeln[t].kommentare.end(), "# gemessen 2024"),
                  t == 0 ? 1 : 0)
            << tafeln[t].parameter;
}

// Where what is written does not say clearly what is meant, the model is
// refused at that place; an entry written twice the same says nothing new.
TEST(GeschriebenesModell, UnklaresWirdNichtGeraten) {
    Buchtext zwei;
    schreibeKopf(zwei);
    schreibeTafel(zwei, standardTafel());
    schreibeTafel(zwei, standardTafel());
    // Each book leaves a question open that the model could answer only by guessing: which V0,
    // which angle, which of two corrections, or which name for column 3, which is called FLUGZEIT
    // and VORHALT at once.
    const std::pair<const char*, std::string> unklar[] = {
        {"header item missing", ersetze(gutesBuch(), " V0 = 827\n", "")},
        {"two sections without angles", zwei.str()},
        {"correction tables differ between sections", korrekturJeAbschnitt()},
        {"a column named twice, differently",
         ersetze(gutesBuch(), "FLUGZEIT (25) = (3)", "FLUGZEIT (25) = (3)\n  VORHALT (25) = (3)")},
    };
    for (const auto& [name, text] : unklar) {
        buchmodell_typ m;
        const std::vector<Befund> befunde = WB_geschriebenes_buchmodell(schreibeDatei(text), &m);
        // Other findings may come as well; what counts is one error of the rule unclear-structure.
        EXPECT_TRUE(
            std::any_of(befunde.begin(), befunde.end(),
                        [](const Befund& b) { return b.regel == "unclear-structure" && b.schwere == SCHWERE_FEHLER; }))
            << name << "\n"
            << liste(befunde);
    }
    buchmodell_typ m;
    // The counterpart of the last case above: column 3 is named twice, but with the same name and
    // level, so nothing is left open and there is no finding.
    const std::string doppelt =
        ersetze(gutesBuch(), "FLUGZEIT (25) = (3)", "FLUGZEIT (25) = (3)\n  FLUGZEIT (25) = (3)");
    EXPECT_EQ(liste(WB_geschriebenes_buchmodell(schreibeDatei(doppelt), &m)), "");
}

// A table's standard level and range column not named in a later section
// are those the slot kept from the section before: the model of what is
// written says so, and a book written from it is read the same and passes
// the check.
TEST(GeschriebenesModell, SpaltenNullUndEinsAusDemVorigenAbschnitt) {
    const std::pair<const char*, std::string> buecher[] = {
        {"range column named only in the later section", mitSektionen(
                                                             {"0", "10"}, [](Tafel&, int) {},
                                                             [](Tafel& l, int i) {
                                                                 // The angle is saved first, because the assignment
                                                                 // below replaces the whole table and with it the
                                                                 // angle mitSektionen has set.
                                                                 const std::string winkel = l.winkel;
                                                                 l = querwindTafel();
                                                                 l.winkel = winkel;
                                                                 // Leaves out the standard level in both sections and
                                                                 // the range column in the first. Only the second
                                                                 // section gets ENTF back.
                                                                 l.belegung = {"VORHALT (10) = (2)"};
                                                                 if (i == 1)
                                                                     l.belegung.insert(l.belegung.begin(),
                                                                                       "ENTF = (1)");
                                                             })},
        {"standard level named only in the first section", mitSektionen(
                                                               {"0", "10"}, [](Tafel&, int) {},
                                                               [](Tafel& l, int i) {
                                                                   // The first entry of belegung is the standard level,
                                                                   // so the second section has to take over the level
                                                                   // of the first.
                                                                   if (i == 1) l.belegung.erase(l.belegung.begin());
                                                               })},
    };
    for (const auto& [name, text] : buecher) {
        const std::string pfad = schreibeDatei(text);
        buchmodell_typ geschrieben;
        // The model must be built without a finding, and it is needed below, so the test stops
        // here otherwise.
        ASSERT_EQ(liste(WB_geschriebenes_buchmodell(pfad, &geschrieben)), "") << name;
        // The check of the same book may warn that a level was kept from the section before, but
        // may not report an error.
        for (const Befund& b : WB_pruefe_datei(pfad))
            EXPECT_EQ(b.schwere, SCHWERE_WARNUNG) << name << "\n" << b.meldung;
        const std::size_t trenner = pfad.rfind('/');
        Wurfbuch buch(pfad.substr(0, trenner + 1).c_str(), pfad.substr(trenner + 1).c_str(), "");
        // Compares the model made from the written text with the one made from the book as the
        // library has loaded it. An empty text means no difference; otherwise it says what
        // differs.
        EXPECT_EQ(WB_modellunterschied(geschrieben, WB_buchmodell(buch.WB_ansicht())), "") << name;
        // Closes the circle: the text laid out anew from the model must be silent, even without
        // the warnings allowed for the original.
        EXPECT_EQ(liste(pruefe(WB_buchtext(geschrieben))), "") << name;
    }
}

}  // namespace

namespace {

// A book as a person writes one by hand: two target-angle sections over six
// ranges, each with the standard table and a table for every condition the
// computation uses, and the powder-temperature correction in the first.
std::string handbuch() {
    Kopf k;
    // The grid has to end at 6000 because each table has rows from 1000 to 6000. With another end
    // the rows would not match the grid.
    k.max = "6000";
    Buchtext b;
    schreibeKopf(b, k);
    // Makes six rows, each with the range and one value for each factor, the factor times the
    // square of the row's number. In the section at 10 the standard table's factors are 37.5, 0.75
    // and 2.25, so its third row reads "3000 337.5 6.75 20.25". HANDFEHLER searches for such
    // texts, so a change of the factors or of the format has to be made there too.
    auto zeilen = [](const std::vector<double>& faktoren) {
        std::vector<std::string> z;
        for (int i = 1; i <= 6; ++i) {
            std::string zeile = std::to_string(1000 * i);
            for (double f : faktoren) {
                char wert[32];
                // The format %g leaves out trailing zeros and gives six significant digits, so 32
                // bytes are ample. The leading blank separates the value from the one before.
                std::snprintf(wert, sizeof wert, " %g", f * i * i);
                zeile += wert;
            }
            z.push_back(zeile);
        }
        return z;
    };
    for (const char* winkel : {"0", "10"}) {
        // Looks at the first character only, which is enough to tell "0" from "10". The section at
        // 10 gets values larger by half, so no row of values is the same in both.
        const double w = winkel[0] == '0' ? 1.0 : 1.5;
        Tafel s = standardTafel();
        s.zeilen = zeilen({25 * w, 0.5 * w, 1.5 * w});
        // The levels 963 and 1063 lie 50 below and above the standard 1013, and the factors of
        // each pair differ only in sign. The deviations thus pass through 0 at the standard level.
        // A row has five values: the range and four factors. The angle is left empty here and set
        // in the loop below.
        Tafel druck{"LUFTDRUCK", "", {"STD (1013) = (0)", "ENTF = (1)", "AUFSATZ (963) = (2)", "AUFSATZ (1063) = (3)",
                                      "FLUGZEIT (963) = (4)", "FLUGZEIT (1063) = (5)"},
                    5, zeilen({0.25 * w, -0.25 * w, 0.0125 * w, -0.0125 * w})};
        Tafel temp{"LUFTTEMP", "", {"STD (15) = (0)", "ENTF = (1)", "AUFSATZ (5) = (2)", "AUFSATZ (25) = (3)",
                                    "VORHALT (5) = (4)", "VORHALT (25) = (5)"},
                   5, zeilen({-0.5 * w, 0.5 * w, -0.05 * w, 0.05 * w})};
        Tafel dv0{"DELTA_V0", "", {"STD (0) = (0)", "ENTF = (1)", "AUFSATZ (-10) = (2)", "AUFSATZ (10) = (3)",
                                   "FLUGZEIT (-10) = (4)", "FLUGZEIT (10) = (5)"},
                  5, zeilen({0.75 * w, -0.75 * w, 0.025 * w, -0.025 * w})};
        Tafel quer{"QUERWIND", "", {"STD (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)"}, 2, zeilen({0.25 * w})};
        // Pointers, so that the angle is set in the tables themselves without copying them. The
        // order is the same in both sections, as their comparison needs.
        for (Tafel* t : {&s, &druck, &temp, &dv0, &quer}) {
            t->winkel = winkel;
            schreibeMitRand(b, *t);
        }
        // The correction follows the tables of the first section only, unlike versuchsbuch(),
        // where it stands at the end of the book.
        if (w == 1.0) schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
    }
    return b.str();
}

// One mistake in the hand-written book: `alt`, the first behind `anker`,
// replaced by `neu`; the mistake stands `zeile` lines below the line where
// the replacement begins.
struct Handfehler {
    // The anchor chooses the table and alt the place in it, so a short text such as "  3000 " can
    // be used although it occurs in each table.
    const char* name;
    const char* anker;
    const char* alt;
    const char* neu;
    const char* regel;
    // Needed where the replacement begins at another line than the mistake. When an end line is
    // taken out whole, the place already belongs to the line behind it, and -1 leads back to the
    // last row.
    int zeile = 0;
};

void PrintTo(const Handfehler& f, std::ostream* os) { *os << f.name; }

// The newline at the end belongs to the anchor: it makes sure that the angle is 10 or 0 in full
// and not the beginning of a longer number.
const char* const STANDARD_10 = "STANDARD_TAFEL\nZIELHOEHENWINKEL = 10\n";
const char* const LUFTTEMP_10 = "PARAMETER = LUFTTEMP\nZIELHOEHENWINKEL = 10\n";
const char* const LUFTTEMP_0 = "PARAMETER = LUFTTEMP\nZIELHOEHENWINKEL = 0\n";
const char* const LUFTDRUCK_0 = "PARAMETER = LUFTDRUCK\nZIELHOEHENWINKEL = 0\n";
const char* const QUERWIND_10 = "PARAMETER = QUERWIND\nZIELHOEHENWINKEL = 10\n";

const Handfehler HANDFEHLER[] = {
    {"StandardzeileFehlt", STANDARD_10, "  3000 ", "  #", "grid-rows"},
    {"StandardzeileDoppelt", STANDARD_10, "  3000 ", "  2000 ", "grid-rows"},
    {"NichtStdZeileFehlt", LUFTTEMP_10, "  3000 ", "  # 3000 ", "grid-rows"},
    {"NichtStdZeileDoppelt", LUFTTEMP_10, "  3000 ", "  2000 ", "grid-rows"},
    {"NichtStdLetzteZeileFehlt", LUFTTEMP_10, "  6000 ", "  # 6000 ", "short-table"},
    {"NichtStdWeiteVertippt", LUFTDRUCK_0, "  3000 ", "  300 ", "grid-rows"},
    {"NichtStdWeiteMitPunkt", LUFTDRUCK_0, "  3000 ", "  3.000 ", "grid-rows"},
    {"ZeileGeteilt", LUFTTEMP_10, "  3000 -6.75 6.75", "  3000 -6.75\n  6.75", "row-length"},
    {"BuchstabeInZahl", LUFTDRUCK_0, "  3000 2.25", "  3000 2.2l5", "row-skipped"},
    {"ExponentInZeile", QUERWIND_10, "  3000 ", "  3e3 ", "row-skipped"},
    {"WertFehlt", LUFTDRUCK_0, "  3000 2.25 ", "  3000 ", "row-length"},
    {"EndzeileVertippt", LUFTTEMP_10, "  ENDE NICHT_STD_TAFEL", "  ENDE NICHT_STD_TAFLE", "end-line"},
    {"StandardEndzeileVertippt", STANDARD_10, "  ENDE STANDARD_TAFEL", "  END STANDARD_TAFEL", "end-line"},
    {"EndzeileFehlt", LUFTTEMP_10, "  ENDE NICHT_STD_TAFEL\n", "", "foreign-rows"},
    {"BelegungDerLetztenSpalteFehlt", LUFTTEMP_0, "  VORHALT (25) = (5)\n", "", "unnamed-column"},
    {"BelegungDerLetztenSpalteFehltImZweiten", LUFTTEMP_10, "  VORHALT (25) = (5)\n", "", "column-assignment"},
    {"NichtStdZeilenVertauscht", LUFTTEMP_10, "  2000 -3 3 -0.3 0.3\n  3000 -6.75 6.75 -0.675 0.675\n",
     "  3000 -6.75 6.75 -0.675 0.675\n  2000 -3 3 -0.3 0.3\n", "grid-rows"},
    {"WeiteNegativ", LUFTDRUCK_0, "  3000 ", "  -3000 ", "grid-rows"},
    {"StandardzeileHinterMax", STANDARD_10, "  ENDE STANDARD_TAFEL", "  7000 1 1 1\n  ENDE STANDARD_TAFEL",
     "grid-rows"},
    {"DatenblockVertippt", LUFTTEMP_10, "DATENBLOCK\n", "DATENBLOK\n", "foreign-rows"},
    {"EndzeileImKommentar", LUFTTEMP_10, "  3000 ", "# ENDE NICHT_STD_TAFEL follows\n  3000 ", "end-line"},
    {"StandardEndzeileOhneTafelwort", STANDARD_10, "  ENDE STANDARD_TAFEL", "  ENDE STANDARD_TAFLE", "end-line"},
    {"ErsteStandardEndzeileOhneTafelwort", "STANDARD_TAFEL", "  ENDE STANDARD_TAFEL", "  ENDE STANDARD_TAFLE",
     "end-line"},
    {"BuchstabeOStattNull", LUFTDRUCK_0, "  3000 2.25 -2.25 0.1125", "  3000 2.25 -2.25 O.1125", "row-skipped"},
    {"BuchstabeInDerWeite", QUERWIND_10, "  3000 ", "  3OOO ", "row-skipped"},
    {"NichtStdZeileHinterMax", QUERWIND_10, "  ENDE NICHT_STD_TAFEL", "  7000 1\n  ENDE NICHT_STD_TAFEL",
     "grid-rows"},
    {"StandardzeileGeteilt", STANDARD_10, "  3000 337.5 6.75 20.25", "  3000 337.5\n  6.75 20.25", "row-length"},
    {"StandardzeileMitBuchstabe", STANDARD_10, "  3000 337.5", "  3000 33.7,5", "row-skipped"},
    {"StandardEndzeileFehlt", STANDARD_10, "  ENDE STANDARD_TAFEL\n", "", "foreign-rows", -1},
    {"ErsteStandardEndzeileFehlt", "STANDARD_TAFEL", "  ENDE STANDARD_TAFEL\n", "", "foreign-rows", -1},
    {"ZeileVorDemDatenblock", LUFTTEMP_10, "DATENBLOCK\n  1000 -0.75 0.75 -0.075 0.075\n",
     "  1000 -0.75 0.75 -0.075 0.075\nDATENBLOCK\n", "row-skipped"},
    {"KorrekturzeileAnKlammer", "KORREKTUR_TAFEL", "50 8\n}", "50 8}", "correction-rows"},
    {"KorrekturzeilenUngeordnet", "KORREKTUR_TAFEL", "21 0\n50 8\n", "50 8\n21 0\n", "correction-order"},
};

class Handfehlerbuch : public ::testing::TestWithParam<Handfehler> {};

// Each mistake gives one error, of its rule, within three lines of it.
TEST_P(Handfehlerbuch, EinFehlerAnSeinerStelle) {
    const Handfehler& f = GetParam();
    const std::string gut = handbuch();
    // The first place where the anchor stands. For the plain anchors STANDARD_TAFEL and
    // KORREKTUR_TAFEL this is the first table of that kind in the book.
    const std::size_t anker = gut.find(f.anker);
    ASSERT_NE(anker, std::string::npos) << f.anker;
    // Searches from the anchor on, so an earlier table with the same row is not touched. If the
    // table lacks the text, a later one could match, so alt must occur in the table meant.
    const std::size_t stelle = gut.find(f.alt, anker);
    ASSERT_NE(stelle, std::string::npos) << f.alt;
    // Works on a copy and replaces one place only. An empty neu takes the text out.
    const std::string text = std::string(gut).replace(stelle, std::strlen(f.alt), f.neu);
    const int zeile = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(stelle), '\n')) + 1 +
                      f.zeile;
    std::vector<Befund> fehler = pruefe(text);
    // Drops the warnings, so the count below is of errors alone.
    fehler.erase(std::remove_if(fehler.begin(), fehler.end(),
                                [](const Befund& b) { return b.schwere != SCHWERE_FEHLER; }),
                 fehler.end());
    ASSERT_EQ(fehler.size(), 1u) << "mistake at line " << zeile << "\n" << liste(fehler);
    EXPECT_EQ(fehler[0].regel, f.regel) << liste(fehler);
    // A finding may stand at the row itself, at the end line or at a neighbour, depending on the
    // rule, so three lines either way are allowed. Versuchsfehler asks for the exact line.
    EXPECT_LE(std::abs(fehler[0].zeile - zeile), 3) << "mistake at line " << zeile << "\n" << liste(fehler);
}

INSTANTIATE_TEST_SUITE_P(Handbuch, Handfehlerbuch, ::testing::ValuesIn(HANDFEHLER),
                         [](const ::testing::TestParamInfo<Handfehler>& info) { return std::string(info.param.name); });

// Gives the cases above their meaning: since the unedited book is silent, each error there comes
// from its one edit.
TEST(Handbuch, OhneFehlerKeinBefund) { EXPECT_EQ(liste(pruefe(handbuch())), ""); }

// A correction table read from an earlier section's start holds two
// places of the set; its mistake is reported once.
TEST(Handbuch, KorrekturbefundEinmal) {
    // The slip is made in the correction tables of both sections, hence ersetzeAlle. Each of them
    // deserves one finding.
    const std::string text = ersetzeAlle(grundbuch(wurfbuch_intern::Grundbuch::ABSCHNITTE), "50 8\n}", "50 8}");
    const std::vector<Befund> befunde = pruefe(text);
    ASSERT_FALSE(befunde.empty());
    for (std::size_t i = 0; i < befunde.size(); ++i) {
        EXPECT_EQ(befunde[i].regel, "correction-rows") << liste(befunde);
        // Compares each finding with those before it. Two at the same line would mean that one
        // mistake was reported twice.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(befunde[i].zeile, befunde[j].zeile) << liste(befunde);
    }
}

// Rows beyond the 600 a table holds: one finding for all of them, at the
// first, and nothing for what the next table's reader makes of the lines.
TEST(Handbuch, ZeilenUeberDerGrenze) {
    // From 10 to 6000 in steps of 10 the grid has exactly 600 ranges, as many as a table holds, so
    // a full table agrees with the grid.
    Kopf k;
    k.min = "10";
    k.max = "6000";
    k.delta = "10";
    Tafel s = standardTafel(), l = lufttempTafel();
    s.zeilen.clear();
    l.zeilen.clear();
    // The standard table gets 600 rows and LUFTTEMP 606, up to the range 6060. Only the six rows
    // too many are wrong.
    for (int i = 1; i <= 606; ++i) {
        if (i <= 600) s.zeilen.push_back(std::to_string(10 * i) + " " + std::to_string(i) + " 1 " + std::to_string(i));
        l.zeilen.push_back(std::to_string(10 * i) + " -1 -0.1");
    }
    // The table behind the overlong one is correct and full. It is there to show that the rows
    // left over do not lead to findings against it.
    Tafel q = querwindTafel();
    q.zeilen.clear();
    for (int i = 1; i <= 600; ++i) q.zeilen.push_back(std::to_string(10 * i) + " 0.5");
    const std::string text = einfachesBuch({s, l, q}, k);
    // Row 601 has the range 6010 and is the first one too many. The standard table ends at 6000,
    // so the text occurs in LUFTTEMP alone.
    const std::size_t zeile601 = text.find("  6010 -1 -0.1");
    std::vector<Befund> befunde = pruefe(text);
    // One finding of any severity, not one for each of the six rows and none from the grid.
    ASSERT_EQ(befunde.size(), 1u) << liste(befunde);
    EXPECT_EQ(befunde[0].regel, "too-many-rows");
    EXPECT_EQ(befunde[0].zeile, std::count(text.begin(), text.begin() + static_cast<long>(zeile601), '\n') + 1);
    // 606 rows less the 600 that fit leave 6, counted from the line the finding names.
    EXPECT_NE(befunde[0].meldung.find("6 rows from here on"), std::string::npos) << befunde[0].meldung;
}

}  // namespace

namespace {
// The books the benchmarks and fuzz targets share are read as written (a
// warning or two on their made-up values aside).
TEST(Handbuch, SammlungOhneFehler) {
    // The book is kept small so that the test runs quickly; the variant with 600 rows below tries
    // the full length of a table.
    buecher::Umfang klein;
    klein.abschnitte = 3;
    klein.zeilen = 40;
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"elevation", buecher::elevation()},
             {"rohr", buecher::rohrBuch(klein)},
             {"rohr 600", buecher::rohrBuch(buecher::Umfang{2, 12, 600})},
             {"parabel", buecher::parabelBuch(300)}}) {
        std::vector<Befund> befunde = pruefe(text);
        // Only errors count, because the values are made up and may draw warnings from the rules
        // that judge the shape of a column.
        EXPECT_TRUE(std::none_of(befunde.begin(), befunde.end(),
                                 [](const Befund& b) { return b.schwere == SCHWERE_FEHLER; }))
            << name << "\n"
            << liste(befunde);
    }
}
}  // namespace
