// format: a book laid out anew from what is written in it, so that it is
// read as it is written.
#include "ausgabe.h"
#include "ausgabeziel.h"
#include "befehle.h"
#include "dateien.h"
#include "buch.h"
#include "optionen.h"
#include "textunterschied.h"

#include "Buchmodell.h"
#include "Buchpruefung.h"

#include <iostream>
#include <memory>

namespace werkzeug {

namespace {

struct Formatoptionen {
    std::string buch;
    Ausgabeziel ausgabe{"book"};  // no -o: the book itself, its original kept as BOOK.orig
    bool pruefen = false;         // --check
    bool zeigen = false;          // --diff
};

// Originals beyond the first get a number: BOOK.orig.2, BOOK.orig.3, ...
constexpr int kOriginale = 100;

// Keeps the original beside the book, as BOOK.orig where that is free. A
// file there is never replaced: where it holds this same text the original
// is already kept, else the next free BOOK.orig.N takes it. Returns the name.
std::string original_behalten(const std::string& datei, const std::string& text) {
    for (int n = 1; n <= kOriginale; ++n) {
        const std::string name = datei + ".orig" + (n == 1 ? "" : "." + std::to_string(n));
        std::string grund, dort;
        bool vorhanden = false;
        if (tabellen::datei_neu_anlegen(name, text, datei, &grund, &vorhanden)) return name;
        if (!vorhanden) schreibfehler("the original", name, grund);
        if (tabellen::datei_lesen(name, &dort, &grund) && dort == text) return name;
    }
    throw Abbruch{kSchreibFehler, "nothing written: " + datei + ".orig to " + datei + ".orig." +
                                      std::to_string(kOriginale) +
                                      " all hold earlier originals; remove those no longer needed"};
}

// The book's text laid out anew. The notes behind the header's numbers may
// take more room than the header has: then once more without them.
std::string neuer_text(buchmodell_typ& modell, const std::string& datei) {
    try {
        try {
            return WB_buchtext(modell);
        } catch (const Schreibfehler&) {
            if (modell.kopf.schrift.empty()) throw;
            for (auto& [schluessel, schrift] : modell.kopf.schrift)
                schrift = schrift.substr(0, schrift.find_first_of(" \t"));
            std::string text = WB_buchtext(modell);
            warnen("the notes behind the header's numbers are left out: the header has no room for them");
            return text;
        }
    } catch (const Schreibfehler& f) {
        throw Abbruch{kBuchFehler, "nothing written: " + datei + " cannot be laid out anew: " + f.what()};
    }
}

// The book as it is written, and laid out anew. Where it is not clear
// what the book means, or where the book laid out anew would still have
// check errors (a row split over two lines, rows out of order: format
// changes only the layout and cannot mend them), nothing is laid out and
// the book's errors are named.
struct Fassungen {
    std::string alt, neu;
};

Fassungen anordnen(const std::string& datei) {
    buchmodell_typ modell;
    bool unklar = false;
    for (const Befund& b : WB_geschriebenes_buchmodell(datei, &modell)) {
        if (b.regel == "cannot-open") throw Abbruch{kBuchFehler, "can't open " + datei};
        befund_schreiben(std::cerr, b);
        unklar = unklar || b.schwere == SCHWERE_FEHLER;
    }
    if (unklar)
        throw Abbruch{kBuchFehler, "nothing written: it is not clear what " + datei +
                                       " means at the places above; mend them and run format again"};
    Fassungen f;
    f.neu = neuer_text(modell, datei);
    std::string grund;
    if (!tabellen::datei_lesen_bis(datei, &f.alt, &grund, tabellen::kGroessteBuchdatei))
        throw Abbruch{kBuchFehler, "can't read " + datei + " (" + grund + ")"};
    int bleibend = 0;
    for (const Befund& b : WB_pruefe_text(datei, f.neu)) bleibend += b.schwere == SCHWERE_FEHLER ? 1 : 0;
    if (bleibend == 0) return f;
    int fehler = 0;
    for (const Befund& b : WB_pruefe_datei(datei))
        if (b.schwere == SCHWERE_FEHLER) befund_schreiben(std::cerr, b), ++fehler;
    throw Abbruch{kBuchFehler,
                  "nothing written: " + datei + " has " + std::to_string(fehler) +
                      (fehler == 1 ? " check error" : " check errors") +
                      " (above) that laying it out anew would keep, since format changes only the layout; mend " +
                      (fehler == 1 ? "it" : "them") + " and run format again"};
}

int formatieren(Formatoptionen& o) {
    const std::string datei = buchdatei(o.buch);
    const Fassungen f = anordnen(datei);
    if (o.pruefen || o.zeigen) {
        if (o.zeigen) std::cout << einheitlicher_diff(f.alt, f.neu, datei, datei + " (laid out anew)");
        if (o.pruefen && f.alt != f.neu) {
            std::cerr << datei << " would be laid out anew\n";
            return kBuchFehler;
        }
        return kErfolg;
    }
    o.ausgabe.eingabe(datei);
    std::string ziel = o.ausgabe.pfad();
    if (!ziel.empty()) {
        o.ausgabe.schreiben_mit_meldung(f.neu, datei + " laid out anew as " + ziel);
        if (o.ausgabe.standardausgabe()) return kErfolg;
    } else if (f.alt == f.neu) {
        std::cout << datei << " is laid out already; nothing changed\n";
        return kErfolg;
    } else {
        // The original first, so that the book is never missing.
        const std::string original = original_behalten(datei, f.alt);
        datei_schreiben(datei, f.neu, "the book");
        std::cout << datei << " laid out anew; the original is kept as " << original << '\n';
        ziel = datei;
    }
    // Read as it is written; what the check still finds are warnings on
    // the contents.
    for (const Befund& b : WB_pruefe_text(ziel, f.neu)) befund_schreiben(std::cerr, b);
    return kErfolg;
}

}  // namespace

Befehl format_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Formatoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "format",
        "lay a book out anew from what is written in it, so that the library reads it as it is written; "
        "comments between the tables are kept");
    buch_option(*befehl, o->buch);
    CLI::Option* ausgabe = o->ausgabe.anmelden(*befehl,
                        "the book to write, - for standard output; without it the book is rewritten in place "
                        "and its original kept as BOOK.orig (an earlier original there is kept, the new one gets "
                        "BOOK.orig.2, ...)",
                        false);
    befehl
        ->add_flag("--check", o->pruefen,
                   "write nothing; exit with status 1 when laying the book out anew would change it")
        ->excludes(ausgabe);
    befehl->add_flag("--diff", o->zeigen, "write nothing; show the change as a unified diff on standard output")
        ->excludes(ausgabe);
    befehl->footer(
        "Where it is not clear what a book means (a header item missing, a block not closed, several sections\n"
        "without angles), or where the check finds errors that a new layout would keep (a row split over two\n"
        "lines, rows out of order), nothing is written and the places are listed.\n"
        "Exit status: 0 laid out (or nothing to change), 1 nothing written for the reasons above, or with\n"
        "--check: laying out would change the book; 2 wrong command line; 3 a file could not be written.\n"
        "Examples:\n"
        "  wurfbuch format eigenes.wub\n"
        "  wurfbuch format eigenes.wub -o eigenes_neu.wub");
    return {befehl, [o] { return formatieren(*o); }};
}

}  // namespace werkzeug
