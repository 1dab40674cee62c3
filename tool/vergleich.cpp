// diff: two books compared in firing-data terms: header and grid, sections,
// the largest difference of each quantity over the grid under the standard
// conditions and at each level of each condition, and the tables that differ.
#include "vergleichsdaten.h"

#include "ausgabe.h"
#include "befehle.h"
#include "bedingungen.h"
#include "optionen.h"

#include "Buchformat.h"
#include "Buchmodell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <functional>
#include <memory>
#include <sstream>

namespace werkzeug {

namespace {

// Runs the diff command and reports a finished comparison as text or as JSON. The action of
// diff_befehl opens both books through laden, has vergleichen compare them and hands the resulting
// Vergleich to darstellen; v.gleich() then decides the exit status, whichever format was chosen.
// The renderers only format what the Vergleich holds. Text leaves out whatever does not differ,
// while JSON writes the same top-level keys even for books that are alike.
std::string abschnittstitel(const Abschnittsvergleich& s) {
    return s.winkel ? "Section at target angle " + zahl_voll(*s.winkel) : "Tables as loaded";
}

// Two decimals more than the table shows, enough to see a change in the
// last place of a book's value.
std::string betragstext(const Groesstunterschied& g) {
    // An infinite difference marks a quantity that only one of the books gives, so it must be
    // caught before the number is formatted. json writes null for the same case.
    if (std::isinf(g.betrag)) return "one book gives none";
    // The Einheit is built only to ask how many decimals its unit is shown with: if stellen()
    // gives 1, the difference is printed with 3.
    return zahl_fest(g.betrag, Einheit{g.einheit, 1.0f}.stellen() + 2) + " " + g.einheit;
}

// Each block is printed only if it has content and brings its own blank line after it, so blocks
// can be absent without leaving gaps.
void text(std::ostream& aus, const Vergleich& v) {
    const std::string& entf_einheit = v.entf_einheit;
    angaben_ausgeben(aus, {{"A", v.a}, {"B", v.b}});
    aus << '\n';
    // Printed before the verdict on purpose of order: the early return for books that are alike
    // comes later, and the warning must still appear then. The inner pairs hold references to v.a
    // and v.b, which outlive the array.
    const std::pair<const char*, std::pair<int, const std::string&>> fehler[] = {{"A", {v.fehler_a, v.a}},
                                                                                 {"B", {v.fehler_b, v.b}}};
    for (const auto& [buch, f] : fehler)
        if (f.first > 0)
            aus << buch << " has " << f.first << (f.first == 1 ? " check error" : " check errors")
                << ": it is read differently from how it is written, so its firing data may not be the book's; run "
                   "'wurfbuch check "
                << f.second << "' to see " << (f.first == 1 ? "it" : "them") << ".\n";
    if (v.fehler_a > 0 || v.fehler_b > 0) aus << '\n';
    if (v.gleich()) {
        aus << "The books answer alike: same header, sections, tables and firing data.\n";
        return;
    }
    if (!v.kopf.empty()) {
        std::vector<std::vector<std::string>> z = {{"header", "A", "B"}};
        for (const Kopfunterschied& k : v.kopf) z.push_back({k.name, k.a, k.b});
        tabelle_ausgeben(aus, z, 1, "lll");
        aus << '\n';
    }
    if (!v.ballistik.empty()) aus << v.ballistik << "\n\n";
    if (!v.nur_a.empty()) aus << "Sections only in A (target angles): " << zahlenliste(v.nur_a) << '\n';
    if (!v.nur_b.empty()) aus << "Sections only in B (target angles): " << zahlenliste(v.nur_b) << '\n';
    // One blank line closes the group, whether one or both of the lines above were printed.
    if (!v.nur_a.empty() || !v.nur_b.empty()) aus << '\n';
    for (const Abschnittsvergleich& s : v.abschnitte) {
        // A compared section without differences is passed over, title included; json lists it
        // with empty arrays.
        if (s.tafeln.empty() && s.schusswerte.empty()) continue;
        aus << abschnittstitel(s) << ":\n";
        for (const Tafelunterschied& t : s.tafeln) aus << "  " << t.text() << '\n';
        if (!s.schusswerte.empty()) {
            aus << "  Largest differences over " << s.weiten << " ranges:\n";
            std::vector<std::vector<std::string>> z = {{"conditions", "quantity", "largest difference", "at ENTF"}};
            for (const Groesstunterschied& g : s.schusswerte)
                z.push_back({g.bedingungen, g.groesse, betragstext(g), zahl_voll(g.weite) + " " + entf_einheit});
            // tabelle_ausgeben writes the whole table at once, so it goes into a string first and
            // is then copied line by line with two spaces in front, to stand under the section's
            // title.
            std::ostringstream tabelle;
            tabelle_ausgeben(tabelle, z, 1, "llrr");
            std::istringstream zeilen(tabelle.str());
            for (std::string zeile; std::getline(zeilen, zeile);) aus << "  " << zeile << '\n';
        }
        aus << '\n';
    }
    for (const Tafelunterschied& k : v.korrekturtafeln) aus << k.text() << '\n';
    if (!v.korrekturtafeln.empty()) aus << '\n';
    aus << "The books differ.\n";
}

// A table's difference as JSON: what differs, and for a value where.
Json unterschied_json(const Tafelunterschied& u) {
    // Indexed by u.art, so the order must follow the enumerators of Tafelunterschied, counted from
    // 0. A new kind needs an entry here and a case in the switch below.
    static const char* const ARTEN[] = {"parameter", "column", "rows", "value"};
    Json j = {{"table", u.nummer}, {"difference", ARTEN[u.art]}};
    switch (u.art) {
        case Tafelunterschied::parameter:
        case Tafelunterschied::beschreibung:
            if (u.art == Tafelunterschied::beschreibung) j["column"] = u.spalte;
            // The text "(none)" is the mark for a side that lacks the entry and becomes null, so
            // that readers need not know the wording.
            j["a"] = u.a == "(none)" ? Json(nullptr) : Json(u.a);
            j["b"] = u.b == "(none)" ? Json(nullptr) : Json(u.b);
            break;
        case Tafelunterschied::zeilen:
            // The row counts arrive as text and are turned back into numbers; std::stoi throws if
            // a text does not begin with one.
            j["a"] = std::stoi(u.a);
            j["b"] = std::stoi(u.b);
            break;
        case Tafelunterschied::wert:
            // Row, range, column and both values describe a single place; "values_differ" carries
            // the count for the table.
            j["row"] = u.zeile;
            j["row_range"] = u.weite;
            j["column"] = u.spaltenname;
            j["a"] = u.wert_a;
            j["b"] = u.wert_b;
            j["values_differ"] = u.anzahl;
            break;
    }
    return j;
}

Json unterschiede_json(const std::vector<Tafelunterschied>& liste) {
    Json j = Json::array();
    for (const Tafelunterschied& u : liste) j.push_back(unterschied_json(u));
    return j;
}

// There is no early return for books that are alike: "alike" is true then, and the other keys are
// still written.
void json(std::ostream& aus, const Vergleich& v) {
    const std::string& entf_einheit = v.entf_einheit;
    Json j;
    j["a"] = als_utf8(v.a);
    j["b"] = als_utf8(v.b);
    j["alike"] = v.gleich();
    j["check_errors"] = {{"a", v.fehler_a}, {"b", v.fehler_b}};
    Json kopf = Json::array();
    for (const Kopfunterschied& k : v.kopf) kopf.push_back({{"name", k.name}, {"a", k.a}, {"b", k.b}});
    j["header"] = kopf;
    j["ballistics"] = v.ballistik.empty() ? Json(nullptr) : Json(v.ballistik);
    j["sections"] = {{"only_in_a", v.nur_a}, {"only_in_b", v.nur_b}};
    Json abschnitte = Json::array();
    for (const Abschnittsvergleich& s : v.abschnitte) {
        Json werte = Json::array();
        // JSON has no number for infinity, so the mark for a quantity missing from one book is
        // written as null in "largest".
        for (const Groesstunterschied& g : s.schusswerte)
            werte.push_back({{"conditions", g.bedingungen},
                             {"quantity", g.groesse},
                             {"largest", std::isinf(g.betrag) ? Json(nullptr) : Json(g.betrag)},
                             {"unit", g.einheit},
                             {"at_range", g.weite}});
        // A null "target_angle" stands for the tables as loaded, the case abschnittstitel names in
        // the text output.
        abschnitte.push_back({{"target_angle", s.winkel ? Json(*s.winkel) : Json(nullptr)},
                              {"tables", unterschiede_json(s.tafeln)},
                              {"ranges_compared", s.weiten},
                              {"firing_data", werte}});
    }
    j["compared"] = abschnitte;
    j["range_unit"] = entf_einheit;
    j["correction_tables"] = unterschiede_json(v.korrekturtafeln);
    json_schreiben(aus, j);
}

const std::vector<Renderer<Vergleich>> RENDERER = {{Format::text, text}, {Format::json, json}};

struct Vergleichsoptionen {
    std::string a, b;
    Format format = Format::text;
};

// A book diff cannot read ends it with status 2: 1 says the books differ.
Buch laden(const std::string& pfad) {
    try {
        return Buch(pfad);
    } catch (const Abbruch& a) {
        // Only the status is replaced; the message stays that of the original Abbruch. Exceptions
        // of other types pass through unchanged.
        throw Abbruch{kAufrufFehler, a.text};
    }
}

}  // namespace

Befehl diff_befehl(CLI::App& werkzeug) {
    // Shared with the action, which runs after this function has returned and reads the paths that
    // parsing stored here.
    auto o = std::make_shared<Vergleichsoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "diff",
        "compare two books in firing-data terms: header and grid, sections, the largest difference of "
        "elevation setting, lead and time of flight over the grid under the standard conditions and at each "
        "level of each condition, and the tables that differ. Exit status 0 alike, 1 different, 2 trouble");
    befehl->add_option("book_a", o->a, "the first book")->required()->type_name("BOOK_A");
    befehl->add_option("book_b", o->b, "the second book")->required()->type_name("BOOK_B");
    format_option(*befehl, o->format, RENDERER);
    befehl->footer(
        "Example:\n"
        "  wurfbuch diff examples/feldhaubitze.wub feldhaubitze_neu.wub");
    return {befehl, [o] {
                // The books are opened in order, so if neither can be read, the message is about
                // the first.
                Buch a = laden(o->a);
                Buch b = laden(o->b);
                const Vergleich v = vergleichen(a, b);
                darstellen(std::cout, RENDERER, o->format, v);
                // kBuchFehler serves here as the status for books that differ, which is why laden
                // must report an unreadable book with another one.
                return v.gleich() ? kErfolg : kBuchFehler;
            }};
}

}  // namespace werkzeug
