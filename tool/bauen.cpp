// build: a book from a manifest and the CSV files of its tables.
#include "ausgabe.h"
#include "ausgabeziel.h"
#include "befehle.h"
#include "dateien.h"
#include "manifest.h"
#include "tabellenbuch.h"
#include "werkzeug.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

namespace werkzeug {

namespace {

struct Bauoptionen {
    std::string manifest;
    Ausgabeziel ausgabe{"book"};
};

struct Bauergebnis {
    std::string buch;  // the book's text
    std::size_t abschnitte = 0, tafeln = 0, korrekturen = 0;
    bool mit_winkeln = false;
};

// The manifest a path names: a folder stands for the manifest in it.
std::string manifestdatei(const std::string& pfad) {
    std::error_code fehler;
    if (!std::filesystem::is_directory(pfad, fehler)) return pfad;
    return pfad + (pfad.back() == '/' ? "" : "/") + tabellen::kManifestName;
}

// The files build reads: the manifest and every CSV file it names.
std::vector<std::string> eingaben(const tabellen::Tabellenbuch& b) {
    std::vector<std::string> dateien = {b.manifest};
    for (const auto& abschnitt : b.tafeln)
        for (const tabellen::Zeilenherkunft& h : abschnitt) dateien.push_back(h.datei);
    for (const tabellen::Zeilenherkunft& h : b.korrekturen) dateien.push_back(h.datei);
    return dateien;
}

// A manifest in a folder that an export did not finish holds tables of two
// books, or only some of one.
void unfertige_ablehnen(const std::string& manifest) {
    const std::filesystem::path ordner = std::filesystem::path(manifest).parent_path();
    const std::string marke = (ordner.empty() ? std::filesystem::path(tabellen::kUnfertigName) : ordner / tabellen::kUnfertigName).string();
    std::error_code fehler;
    if (std::filesystem::exists(marke, fehler))
        throw Abbruch{kBuchFehler, "the tables in " + (ordner.empty() ? std::string(".") : ordner.string()) +
                                       " are not whole: an export into the folder did not finish (" + marke +
                                       " marks it); export the book again, or remove that file once the tables "
                                       "are mended"};
}

Bauergebnis bauen(Bauoptionen& o) {
    if (o.ausgabe.pfad().empty()) throw Abbruch{kAufrufFehler, "--output names no book"};
    const std::string manifest = manifestdatei(o.manifest);
    unfertige_ablehnen(manifest);
    std::string text, grund;
    if (!tabellen::datei_lesen(manifest, &text, &grund))
        throw Abbruch{kBuchFehler, "can't open " + manifest + " (" + grund + ")"};
    Bauergebnis e;
    try {
        const tabellen::Tabellenbuch b = tabellen::lies_tabellenbuch(manifest, text, tabellen::datei_lesen);
        // A book written over one of the files it is built from would destroy them.
        for (const std::string& datei : eingaben(b)) o.ausgabe.eingabe(datei);
        o.ausgabe.eingaben_pruefen();
        e.buch = tabellen::buchtext(b);
        e.mit_winkeln = b.modell.mit_winkeln;
        e.abschnitte = b.modell.abschnitte.size();
        for (const buchabschnitt_typ& a : b.modell.abschnitte) e.tafeln += a.tafeln.size();
        e.korrekturen = b.modell.korrekturen.size();
    } catch (const tabellen::Eingabefehler& f) {
        throw Abbruch{kBuchFehler, std::string(f.what()) + "\nnothing written to " + o.ausgabe.pfad()};
    }
    return e;
}

// Zero takes the plural: "0 correction tables".
std::string anzahl(std::size_t n, const std::string& einzahl, const std::string& mehrzahl) {
    return std::to_string(n) + " " + (n == 1 ? einzahl : mehrzahl);
}

// What the book holds, as told behind "book written to FILE".
std::string inhalt(const Bauergebnis& e) {
    std::string text = ": ";
    if (e.mit_winkeln) text += anzahl(e.abschnitte, "target elevation section", "target elevation sections") + ", ";
    return text + anzahl(e.tafeln, "table", "tables") + ", " +
           anzahl(e.korrekturen, "correction table", "correction tables");
}

}  // namespace

Befehl build_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Bauoptionen>();
    CLI::App* befehl =
        werkzeug.add_subcommand("build",
                                "write a book from a manifest and the CSV files of its tables (the manifest's format: "
                                "docs/manifest.md); nothing is written when the tables cannot be made into a book");
    befehl->add_option("manifest", o->manifest, "the manifest (TOML); a folder stands for the manifest.toml in it")
        ->required()
        ->type_name("MANIFEST");
    o->ausgabe.anmelden(*befehl,
                        "the book to write, - for standard output; a file there is replaced only by a complete "
                        "book",
                        true);
    befehl->footer("Example:\n  wurfbuch build examples/feldhaubitze/manifest.toml -o feldhaubitze.wub");
    return {befehl, [o] {
                const Bauergebnis e = bauen(*o);
                o->ausgabe.schreiben(e.buch, inhalt(e));
                return kErfolg;
            }};
}

}  // namespace werkzeug
