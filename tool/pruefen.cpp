// check: every place where a book is read differently from how it is
// written, and what is read as written but perhaps not as meant.
#include "ausgabe.h"
#include "befehle.h"
#include "buch.h"
#include "optionen.h"

#include "Buchpruefung.h"

#include <iostream>
#include <memory>

namespace werkzeug {

namespace {

// Checks each book named on the command line, collects its findings and prints them as text or
// JSON. The command's action runs pruefe per book, reports books that could not be opened on
// standard error, then hands all results to one renderer. The exit status is formed from the same
// results. Both renderers leave out the finding that a book cannot be opened, because it has been
// reported by then.
struct Pruefoptionen {
    std::vector<std::string> buecher;
    Format format = Format::text;
};

// The findings of one book, or why it could not be opened at all.
struct Buchpruefung {
    std::string datei;
    // Empty means the book was opened; text() and the exit status both go by this.
    std::string nicht_zu_oeffnen;
    std::vector<Befund> befunde;
    int fehler = 0;
    int warnungen = 0;
};

Buchpruefung pruefe(const std::string& pfad) {
    Buchpruefung p;
    // Set before the lookup, so a book whose name cannot be resolved still carries the name given.
    p.datei = pfad;
    try {
        p.datei = buchdatei(pfad);
    } catch (const Abbruch& a) {
        p.nicht_zu_oeffnen = a.text;
        return p;
    }
    p.befunde = WB_pruefe_datei(p.datei);
    for (const Befund& b : p.befunde) {
        // Opening can also fail inside the library, which reports it as a finding; it is turned
        // into the same message field as a failed lookup. The finding stays in the list and is
        // counted below as well.
        if (b.regel == "cannot-open") p.nicht_zu_oeffnen = "can't open " + p.datei + ": " + b.meldung;
        (b.schwere == SCHWERE_FEHLER ? p.fehler : p.warnungen) += 1;
    }
    return p;
}

const char* schwere(const Befund& b) { return b.schwere == SCHWERE_FEHLER ? "error" : "warning"; }

std::string anzahl(int n, const char* wort) { return std::to_string(n) + " " + wort + (n == 1 ? "" : "s"); }

// The findings as compilers write theirs, and a summary line per book.
void text(std::ostream& aus, const std::vector<Buchpruefung>& pruefungen) {
    for (const Buchpruefung& p : pruefungen) {
        if (!p.nicht_zu_oeffnen.empty()) continue;
        for (const Befund& b : p.befunde) befund_schreiben(aus, b);
        // With 0 errors and 2 warnings the line ends "0 errors, 2 warnings: the book is read as it
        // is written"; with 1 error that closing remark is dropped.
        aus << p.datei << ": "
            << (p.fehler + p.warnungen == 0 ? std::string("no findings: the book is read as it is written")
                                            : anzahl(p.fehler, "error") + ", " + anzahl(p.warnungen, "warning") +
                                                  (p.fehler == 0 ? ": the book is read as it is written" : ""))
            << '\n';
    }
}

void json(std::ostream& aus, const std::vector<Buchpruefung>& pruefungen) {
    // Starts as an array, so a run without findings still prints a valid, empty list.
    Json alle = Json::array();
    for (const Buchpruefung& p : pruefungen) {
        for (const Befund& b : p.befunde) {
            if (b.regel == "cannot-open") continue;
            Json j;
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
    // Shared with the action below, which keeps the options alive after this function returns.
    auto o = std::make_shared<Pruefoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "check",
        "every place where a book is read differently from how it is written (errors), and what is read "
        "as written but perhaps not as meant (warnings), each with its line and its fix");
    befehl->add_option("books", o->buecher, "the books to check")->required()->type_name("BOOK...");
    format_option(*befehl, o->format, {Format::text, Format::json});
    befehl->footer(
        "Findings are written as FILE:LINE:COLUMN: error|warning: message [rule], the fix on the line below;\n"
        "docs/pruefregeln.md lists the rules.\n"
        "Exit status: 0 no book has an error (warnings may be shown), 1 a book has an error,\n"
        "2 wrong command line or a book that cannot be opened.\n"
        "Examples:\n"
        "  wurfbuch check examples/feldhaubitze.wub\n"
        "  wurfbuch check --format json examples/*.wub");
    return {befehl, [o] {
                std::vector<Buchpruefung> pruefungen;
                bool fehler = false, nicht_offen = false;
                for (const std::string& b : o->buecher) {
                    pruefungen.push_back(pruefe(b));
                    // Refers into the vector, so it holds only until the next push_back.
                    const Buchpruefung& p = pruefungen.back();
                    if (!p.nicht_zu_oeffnen.empty()) {
                        std::cerr << "wurfbuch: error: " << p.nicht_zu_oeffnen << '\n';
                        nicht_offen = true;
                    }
                    fehler = fehler || p.fehler > 0;
                }
                if (o->format == Format::json) json(std::cout, pruefungen);
                else text(std::cout, pruefungen);
                // A book that cannot be opened outranks errors in others: one unopened and one
                // faulty book give kAufrufFehler.
                return nicht_offen ? kAufrufFehler : fehler ? kBuchFehler : kErfolg;
            }};
}

}  // namespace werkzeug
