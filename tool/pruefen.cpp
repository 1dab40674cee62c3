// check: every place where a book is read differently from how it is
// written, and what is read as written but perhaps not as meant.
#include "ausgabe.h"
#include "befehle.h"
#include "buch.h"
#include "optionen.h"

#include "Buchpruefung.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <tuple>

namespace werkzeug {

namespace {

// Filled by CLI11 while the command line is parsed and read only afterwards, when the command
// runs.
struct Pruefoptionen {
    std::vector<std::string> buecher;
    Format format = Format::text;
    std::vector<std::string> nur, ohne;  // --select, --ignore
    bool warnungen_als_fehler = false;   // --warnings-as-errors
    bool still = false;                  // --quiet
    std::string farbe = "auto";          // --color
};

// The findings of one book, or why it could not be opened at all.
struct Buchpruefung {
    // The path as given until buchdatei has resolved it, then the file actually checked.
    std::string datei;
    // Empty for a book that was opened; the text output and the exit status test this text to tell
    // the two cases apart.
    std::string nicht_zu_oeffnen;
    std::vector<Befund> befunde;
    // Both counts cover only the findings kept in befunde, so rules left out affect neither the
    // summary nor the exit status.
    int fehler = 0;
    int warnungen = 0;
    int uebergangen = 0;  // findings of rules --select or --ignore leave out
};

// Which rules are reported: those selected (all when none is), less those
// ignored.
struct Regelwahl {
    std::set<std::string> nur, ohne;
    // Ignoring wins over selecting: with a and b selected and b ignored, only a is reported.
    bool gilt(const std::string& regel) const {
        return (nur.empty() || nur.count(regel) > 0) && ohne.count(regel) == 0;
    }
};

// The rules an option names, each known to the check.
std::set<std::string> regeln(const std::vector<std::string>& ids, const std::string& option) {
    for (const std::string& id : ids)
        if (!WB_pruefregel(id, nullptr))
            throw Abbruch{kAufrufFehler, option + ": the check has no rule '" + auszug(id) +
                                             "'; the rules are listed in docs/pruefregeln.md and stand in "
                                             "[brackets] behind each finding"};
    // A rule named twice counts once, and no names give an empty set, which for --select means
    // every rule.
    return {ids.begin(), ids.end()};
}

// Checks one book and sorts its findings into kept and left out. A path that buchdatei rejects
// becomes a text in the result instead of an exception, so the remaining books are still checked.
Buchpruefung pruefe(const std::string& pfad, const Regelwahl& wahl) {
    Buchpruefung p;
    p.datei = pfad;
    try {
        p.datei = buchdatei(pfad);
    } catch (const Abbruch& a) {
        p.nicht_zu_oeffnen = a.text;
        return p;
    }
    for (const Befund& b : WB_pruefe_datei(p.datei)) {
        // Tested before the choice of rules, so that --select or --ignore cannot hide a book that
        // was not opened. It becomes the reason in nicht_zu_oeffnen and is not counted as a
        // finding.
        if (b.regel == "cannot-open") {
            p.nicht_zu_oeffnen = "can't open " + p.datei + ": " + b.meldung;
            continue;
        }
        if (!wahl.gilt(b.regel)) {
            ++p.uebergangen;
            continue;
        }
        p.befunde.push_back(b);
        (b.schwere == SCHWERE_FEHLER ? p.fehler : p.warnungen) += 1;
    }
    return p;
}

const char* schwere(const Befund& b) { return b.schwere == SCHWERE_FEHLER ? "error" : "warning"; }

// The plural only adds an s: 1 gives "1 book", 0 gives "0 books".
std::string anzahl(int n, const char* wort) { return std::to_string(n) + " " + wort + (n == 1 ? "" : "s"); }

// A book's summary line. Where findings were left out, it does not say the
// book is read as written: the rules left out may say otherwise.
std::string zusammenfassung(const Buchpruefung& p) {
    // Warnings alone do not contradict the closing words: 0 errors and 2 warnings give "0 errors,
    // 2 warnings: the book is read as it is written".
    std::string z = p.fehler + p.warnungen == 0
                        ? std::string("no findings")
                        : anzahl(p.fehler, "error") + ", " + anzahl(p.warnungen, "warning");
    if (p.uebergangen > 0) return z + " (" + anzahl(p.uebergangen, "finding") + " of rules left out not shown)";
    return z + (p.fehler == 0 ? ": the book is read as it is written" : "");
}

// What the text output shows.
struct Darstellung {
    bool still = false;                 // only the findings that fail the check
    bool warnungen_als_fehler = false;  // warnings fail it too
    bool farbig = false;
};

// Must agree with how check_befehl works out the exit status, or --quiet would hide the finding
// that made the check fail.
bool scheitert(const Befund& b, const Darstellung& d) { return b.schwere == SCHWERE_FEHLER || d.warnungen_als_fehler; }

// The findings as compilers write theirs, a summary line per book and,
// over several books, a total.
void text(std::ostream& aus, const std::vector<Buchpruefung>& pruefungen, const Darstellung& d) {
    int fehler = 0, warnungen = 0, mit_befund = 0, gelesen = 0;
    for (const Buchpruefung& p : pruefungen) {
        // The reason has already gone to standard error; here the book only counts towards those
        // not opened in the total.
        if (!p.nicht_zu_oeffnen.empty()) continue;
        ++gelesen;
        fehler += p.fehler;
        warnungen += p.warnungen;
        if (p.fehler + p.warnungen > 0) ++mit_befund;
        for (const Befund& b : p.befunde)
            if (!d.still || scheitert(b, d)) befund_schreiben(aus, b, d.farbig);
        if (d.still) continue;
        aus << p.datei << ": " << zusammenfassung(p) << '\n';
    }
    // The number of books given decides, not the number opened: two books of which one cannot be
    // opened still get a total.
    if (d.still || pruefungen.size() < 2) return;
    // Of 3 books with one not opened, gelesen is 2 and the line begins "Total: 3 books checked (1
    // could not be opened)".
    const int offen = static_cast<int>(pruefungen.size()) - gelesen;
    aus << "Total: " << anzahl(static_cast<int>(pruefungen.size()), "book") << " checked";
    if (offen > 0) aus << " (" << offen << " could not be opened)";
    aus << ", " << anzahl(fehler, "error") << " and " << anzahl(warnungen, "warning") << " in "
        << anzahl(mit_befund, "book") << (d.warnungen_als_fehler && warnungen > 0 ? "; warnings count as errors" : "")
        << '\n';
}

// One flat array over all books, each finding carrying its file. Books without findings and books
// that could not be opened leave no entry, so a reader has to look at the exit status to tell them
// apart.
void json(std::ostream& aus, const std::vector<Buchpruefung>& pruefungen) {
    Json alle = Json::array();
    for (const Buchpruefung& p : pruefungen) {
        for (const Befund& b : p.befunde) {
            Json j;
            // JSON text has to be UTF-8, so the path and the texts go through als_utf8 first.
            j["file"] = als_utf8(b.datei);
            j["line"] = b.zeile;
            j["column"] = b.spalte;
            j["severity"] = schwere(b);
            j["rule"] = b.regel;
            j["message"] = als_utf8(b.meldung);
            j["fix"] = als_utf8(b.abhilfe);
            alle.push_back(j);
        }
    }
    json_schreiben(aus, alle);
}

}  // namespace

Befehl check_befehl(CLI::App& werkzeug) {
    // Shared ownership keeps the options alive: CLI11 holds references into them and the lambda
    // returned below reads them, both after this function has ended.
    auto o = std::make_shared<Pruefoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "check",
        "every place where a book is read differently from how it is written (errors), and what is read "
        "as written but perhaps not as meant (warnings), each with its line and its fix");
    befehl->add_option("books", o->buecher, "the books to check")->required()->type_name("BOOK...");
    format_option(*befehl, o->format, {Format::text, Format::json});
    // One value each time, a list split at its commas.
    for (auto [name, ziel, hilfe] : {std::tuple{"--select", &o->nur, "report only these rules"},
                                     std::tuple{"--ignore", &o->ohne, "do not report these rules"}})
        befehl->add_option(name, *ziel, std::string(hilfe) + " (RULE,RULE... or the option again)")
            ->allow_extra_args(false)
            ->delimiter(',')
            ->type_name("RULES");
    befehl->add_flag("--warnings-as-errors", o->warnungen_als_fehler, "a warning fails the check as an error does");
    befehl->add_flag("-q,--quiet", o->still,
                     "show only the findings that fail the check: no line per book and no total");
    befehl->add_option("--color", o->farbe, "colour the findings: auto (on a terminal, unless NO_COLOR is set), "
                                            "always or never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->type_name("WHEN");
    befehl->footer(
        "Findings are written as FILE:LINE:COLUMN: error|warning: message [rule], the fix on the line below;\n"
        "docs/pruefregeln.md lists the rules. Over several books a total line follows.\n"
        "Exit status: 0 no book has an error (warnings may be shown), 1 a book has an error (or a warning,\n"
        "with --warnings-as-errors), 2 wrong command line or a book that cannot be opened.\n"
        "Examples:\n"
        "  wurfbuch check examples/feldhaubitze.wub\n"
        "  wurfbuch check --quiet --ignore unused-name examples/*.wub\n"
        "  wurfbuch check --format json examples/*.wub");
    return {befehl, [o] {
                // The rule names are checked before any book is read, so a mistyped one ends the
                // command without partial output.
                const Regelwahl wahl{regeln(o->nur, "--select"), regeln(o->ohne, "--ignore")};
                Darstellung d;
                d.still = o->still;
                d.warnungen_als_fehler = o->warnungen_als_fehler;
                // Standard output is the descriptor asked about, because the findings go there.
                // The JSON output takes no notice of the colour or of --quiet.
                d.farbig = o->farbe == "always" || (o->farbe == "auto" && farbe_im_terminal(STDOUT_FILENO));
                std::vector<Buchpruefung> pruefungen;
                bool fehler = false, nicht_offen = false;
                for (const std::string& b : o->buecher) {
                    // All books are checked before anything is written to standard output; errors
                    // about books that cannot be opened appear during this loop and so come first.
                    pruefungen.push_back(pruefe(b, wahl));
                    const Buchpruefung& p = pruefungen.back();
                    if (!p.nicht_zu_oeffnen.empty()) {
                        fehler_melden(als_utf8(p.nicht_zu_oeffnen));
                        nicht_offen = true;
                    }
                    // Once set, it stays set: one failing book is enough, whatever the later ones
                    // give. Quietness plays no part in it.
                    fehler = fehler || p.fehler > 0 || (d.warnungen_als_fehler && p.warnungen > 0);
                }
                if (o->format == Format::json) json(std::cout, pruefungen);
                else text(std::cout, pruefungen, d);
                // A book that cannot be opened outweighs errors found in others: with one of each
                // the status is 2, not 1.
                return nicht_offen ? kAufrufFehler : fehler ? kBuchFehler : kErfolg;
            }};
}

}  // namespace werkzeug
