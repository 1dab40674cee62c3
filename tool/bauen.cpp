// build: a book from a manifest and the CSV files of its tables.
#include "ausgabe.h"
#include "befehle.h"
#include "dateien.h"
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
    std::string ausgabe;
};

struct Bauergebnis {
    std::string datei;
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

// A book written over one of the files it is built from would destroy them.
void eingabe_als_ausgabe_ablehnen(const tabellen::Tabellenbuch& b, const std::string& ausgabe) {
    std::error_code fehler;
    if (!std::filesystem::exists(ausgabe, fehler)) return;
    for (const std::string& datei : eingaben(b))
        if (std::filesystem::equivalent(ausgabe, datei, fehler))
            throw Abbruch{kAufrufFehler, "--output " + ausgabe + " is " + datei +
                                             ", one of the files the book is built from; name another file "
                                             "for the book"};
}

Bauergebnis bauen(const Bauoptionen& o) {
    if (o.ausgabe.empty()) throw Abbruch{kAufrufFehler, "--output names no book"};
    const std::string manifest = manifestdatei(o.manifest);
    std::string text, grund;
    if (!tabellen::datei_lesen(manifest, &text, &grund))
        throw Abbruch{kBuchFehler, "can't open " + manifest + " (" + grund + ")"};
    std::string buch;
    Bauergebnis e;
    try {
        const tabellen::Tabellenbuch b = tabellen::lies_tabellenbuch(manifest, text, tabellen::datei_lesen);
        eingabe_als_ausgabe_ablehnen(b, o.ausgabe);
        buch = tabellen::buchtext(b);
        e.mit_winkeln = b.modell.mit_winkeln;
        e.abschnitte = b.modell.abschnitte.size();
        for (const buchabschnitt_typ& a : b.modell.abschnitte) e.tafeln += a.tafeln.size();
        e.korrekturen = b.modell.korrekturen.size();
    } catch (const tabellen::Eingabefehler& f) {
        throw Abbruch{kBuchFehler, std::string(f.what()) + "\nnothing written to " + o.ausgabe};
    }
    datei_schreiben(o.ausgabe, buch, "the book to " + o.ausgabe);
    e.datei = o.ausgabe;
    return e;
}

std::string anzahl(std::size_t n, const std::string& einzahl, const std::string& mehrzahl) {
    return std::to_string(n) + " " + (n == 1 ? einzahl : mehrzahl);
}

void text(std::ostream& aus, const Bauergebnis& e) {
    aus << "book written to " << e.datei << ": ";
    if (e.mit_winkeln) aus << anzahl(e.abschnitte, "target elevation section", "target elevation sections") << ", ";
    aus << anzahl(e.tafeln, "table", "tables") << ", " << anzahl(e.korrekturen, "correction table", "correction tables")
        << '\n';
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
    befehl->add_option("-o,--output", o->ausgabe, "the book to write; a file there is replaced only by a complete book")
        ->required()
        ->type_name("BOOK");
    befehl->footer("Example:\n  wurfbuch build examples/feldhaubitze/manifest.toml -o feldhaubitze.wub");
    return {befehl, [o] {
                text(std::cout, bauen(*o));
                return kErfolg;
            }};
}

}  // namespace werkzeug
