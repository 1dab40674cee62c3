// export: a book as read, as a manifest and the CSV files of its tables,
// from which build writes it again.
#include "ausgabe.h"
#include "ausgabeziel.h"
#include "befehle.h"
#include "buch.h"
#include "dateien.h"
#include "manifest.h"
#include "optionen.h"
#include "tabellenbuch.h"

#include "Buchmodell.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

namespace werkzeug {

namespace {

struct Exportoptionen {
    std::string buch;
    // As typed, with or without a slash at the end; exportieren adds one where it is missing.
    std::string ordner;
    bool ersetzen = false;  // --force
};

// Warnings are collected here and not printed at once, so the command shows them only after the
// export has succeeded; an Abbruch on the way drops them.
struct Exportergebnis {
    std::string ordner;
    std::size_t tabellen = 0;  // CSV files
    std::vector<std::string> warnungen;
};

// A manifest holds UTF-8 text: a text of the book that is not UTF-8 is
// taken as Latin-1, with a warning.
void als_utf8_schreiben(std::string& text, const std::string& wo, std::vector<std::string>& warnungen) {
    // Text that is UTF-8 already comes back unchanged, so equality means there is nothing to do. A
    // lone Latin-1 byte 0xFC becomes the two bytes 0xC3 0xBC and so differs.
    const std::string utf8 = als_utf8(text);
    if (utf8 == text) return;
    warnungen.push_back(wo + " is not UTF-8 text: it is taken as Latin-1 and written in UTF-8, which build keeps");
    text = utf8;
}

// Changes the model in place and has to run before the tables are made and read back: nachlesen
// compares with this model, and an unconverted text would show up there as a difference.
void texte_in_utf8(buchmodell_typ& m, std::vector<std::string>& warnungen) {
    als_utf8_schreiben(m.kopf.munition, "MUNITION", warnungen);
    als_utf8_schreiben(m.kopf.version, "VERSION", warnungen);
    als_utf8_schreiben(m.kopf.ballistik, "BALLISTIK", warnungen);
    for (std::size_t a = 0; a < m.abschnitte.size(); ++a) {
        for (std::size_t t = 0; t < m.abschnitte[a].tafeln.size(); ++t) {
            buchtafel_typ& tafel = m.abschnitte[a].tafeln[t];
            // Sections are counted from 1 but tables and columns from 0, so the first table of the
            // book is "section 1, table 0".
            const std::string wo = "section " + std::to_string(a + 1) + ", table " + std::to_string(t);
            als_utf8_schreiben(tafel.parameter, wo + ": PARAMETER", warnungen);
            for (std::size_t j = 0; j < tafel.spalten.size(); ++j) {
                als_utf8_schreiben(tafel.spalten[j].name, wo + ", column " + std::to_string(j) + ": the name",
                                   warnungen);
                als_utf8_schreiben(tafel.spalten[j].einheit, wo + ", column " + std::to_string(j) + ": the unit",
                                   warnungen);
            }
        }
    }
    for (std::size_t c = 0; c < m.korrekturen.size(); ++c) {
        // Correction tables are counted from 1, unlike the tables of a section.
        const std::string wo = "correction table " + std::to_string(c + 1);
        als_utf8_schreiben(m.korrekturen[c].parameter, wo + ": PARAMETER", warnungen);
        als_utf8_schreiben(m.korrekturen[c].belegung, wo + ": BELEGUNG", warnungen);
    }
}

// Reads the files back as build reads them: what build would not make of
// them again is a warning.
void nachlesen(const buchmodell_typ& modell, const std::string& ordner, const std::vector<tabellen::Tabellentext>& dateien,
               std::vector<std::string>& warnungen) {
    // Keyed by the folder and the file's path together, the form in which the reader asks for a
    // file. The values point into dateien, which must outlive the map.
    std::map<std::string, const std::string*> inhalt;
    for (const tabellen::Tabellentext& d : dateien) inhalt[ordner + d.pfad] = &d.inhalt;
    // Takes the place of the disk, so the whole check runs before anything is written. A path
    // outside the export fails with a reason, as a missing file would.
    const tabellen::Dateileser lesen = [&inhalt](const std::string& pfad, std::string* text, std::string* grund) {
        auto d = inhalt.find(pfad);
        if (d == inhalt.end()) {
            *grund = "not written by export";
            return false;
        }
        *text = *d->second;
        return true;
    };
    // An input error becomes a warning and the export goes on; exceptions of other types pass
    // through to the caller.
    try {
        // The first entry has to be the manifest, so dateien must not be empty; the CSV files are
        // fetched through lesen.
        const tabellen::Tabellenbuch b = tabellen::lies_tabellenbuch(ordner + dateien[0].pfad, dateien[0].inhalt, lesen);
        // An empty answer means that both models agree; otherwise it names the difference for the
        // warning.
        const std::string unterschied = WB_modellunterschied(modell, b.modell);
        if (!unterschied.empty())
            warnungen.push_back("the tables do not hold the book exactly (" + unterschied +
                                "): build makes another book of them");
        // The text itself is not needed: the call is made for the Eingabefehler it throws when the
        // tables can be read but not laid out as a book.
        tabellen::buchtext(b);
    } catch (const tabellen::Eingabefehler& f) {
        warnungen.push_back("build will refuse these tables: " + std::string(f.what()));
    }
}

// Files of the folder that export would write over: they may hold edits.
void vorhandene_ablehnen(const std::string& ordner, const std::vector<tabellen::Tabellentext>& dateien) {
    std::vector<std::string> vorhanden;
    // With an error_code, exists does not throw; when a path cannot be examined it answers false.
    std::error_code fehler;
    for (const tabellen::Tabellentext& d : dateien)
        if (std::filesystem::exists(ordner + d.pfad, fehler)) vorhanden.push_back(ordner + d.pfad);
    if (vorhanden.empty()) return;
    // At most three paths are named, to keep the message short: of five files in the way it lists
    // three and adds "and 2 more".
    const std::size_t gezeigt = std::min<std::size_t>(vorhanden.size(), 3);
    std::string liste = verbunden(std::vector<std::string>(vorhanden.begin(), vorhanden.begin() + gezeigt), ", ");
    if (vorhanden.size() > gezeigt) liste += " and " + std::to_string(vorhanden.size() - gezeigt) + " more";
    throw Abbruch{kAufrufFehler, "nothing written: " + ordner + " already holds files export would replace (" + liste +
                                     "), perhaps edited; export into a new folder, or give --force to replace them"};
}

// Writes the files, each whole, between the marker that the folder is not
// whole and its removal: a folder left by a kill or a full disk is one that
// build refuses, never a mix of two exports that it would make a book of.
void schreiben(const std::string& ordner, const std::vector<tabellen::Tabellentext>& dateien, const std::string& buch) {
    std::string grund;
    // Cuts off the last character, so the folder must end in a slash, as exportieren sees to:
    // "aus/" becomes "aus".
    const std::string name = ordner.substr(0, ordner.size() - 1);
    std::error_code fehler;
    // Caught here to give a clearer message than a failed creation would. A name that does not
    // exist yet passes and is created below.
    if (std::filesystem::exists(name, fehler) && !std::filesystem::is_directory(name, fehler))
        throw Abbruch{kAufrufFehler, "cannot create the folder " + name +
                                         " (it exists and is not a directory); name a folder with -o"};
    if (!tabellen::ordner_anlegen(name, &grund)) schreibfehler("the tables", name, grund);
    const std::string marke = ordner + tabellen::kUnfertigName;
    datei_schreiben(marke, "This folder is not whole: export did not finish writing it. Run export again.\n",
                    "the mark of an unfinished export");
    for (const tabellen::Tabellentext& d : dateien) {
        const std::string pfad = ordner + d.pfad;
        // Matters with --force: without it, a book lying at one of these paths has already been
        // refused as an existing file. It is checked before each write, since replacing the book
        // would destroy the source of the export.
        if (tabellen::gleiche_datei(pfad, buch))
            throw Abbruch{kAufrufFehler, "--output " + ordner + " holds the book itself as " + d.pfad +
                                             "; export into another folder"};
        // A table's path may contain a folder of its own, which must exist before the file is
        // written. For a file directly in the folder this gives the folder itself again:
        // "aus/x.csv" gives "aus".
        const std::string unterordner = pfad.substr(0, pfad.rfind('/'));
        if (!tabellen::ordner_anlegen(unterordner, &grund)) schreibfehler("the tables", unterordner, grund);
        datei_schreiben(pfad, d.inhalt, "the tables");
    }
    // Comes last on purpose: an exception anywhere in the loop skips it, and the mark stays in the
    // folder.
    if (!tabellen::datei_entfernen(marke, &grund)) schreibfehler("the tables", marke, grund);
}

// Everything that can be done in memory comes first: the book is read, converted, turned into
// tables and read back. Only then is the disk touched, so a book that cannot be read leaves the
// folder as it was.
Exportergebnis exportieren(const Exportoptionen& o) {
    // Also a precondition for looking at the last character of the name further down.
    if (o.ordner.empty()) throw Abbruch{kAufrufFehler, "--output names no folder"};
    if (o.ordner == "-")
        throw Abbruch{kAufrufFehler,
                      "export writes a folder of files, which standard output cannot hold; name a folder with -o"};
    Buch buch(o.buch);
    Exportergebnis e;
    e.ordner = o.ordner;
    if (buch.pruefungsfehler() > 0)
        e.warnungen.push_back(buch.pfad() + " has " + buch.pruefungsfehler_text() +
                              ": the tables hold the book as the library reads it, not as it is written; run "
                              "'wurfbuch check " +
                              buch.pfad() + "'");
    if (buch.status() != 0 || !buch.statusmeldung().empty())
        e.warnungen.push_back("the book loaded with the message \"" + als_utf8(buch.statusmeldung()) +
                              "\"; the book that build makes of the tables loads without it");
    // A model of our own, not const, because the conversion to UTF-8 changes its texts.
    buchmodell_typ modell = WB_buchmodell(buch.buch());
    texte_in_utf8(modell, e.warnungen);
    const std::vector<tabellen::Tabellentext> dateien = tabellen::tabellentexte(modell);
    // "aus" and "aus/" both become "aus/", so that paths can be joined by simply appending.
    const std::string ordner = o.ordner + (o.ordner.back() == '/' ? "" : "/");
    nachlesen(modell, ordner, dateien, e.warnungen);

    // Looks at all files before the first is written, so a refusal leaves the folder unchanged.
    if (!o.ersetzen) vorhandene_ablehnen(ordner, dateien);
    schreiben(ordner, dateien, buch.pfad());
    // The manifest is among the files but is no table: seven files make six CSV files.
    e.tabellen = dateien.size() - 1;
    return e;
}

}  // namespace

Befehl export_befehl(CLI::App& werkzeug) {
    // Held jointly with the action returned below, which runs after parsing, when this function
    // has long ended.
    auto o = std::make_shared<Exportoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "export",
        "write a book as read as tables: a manifest (manifest.toml) and a CSV file for each table of each "
        "section, from which build writes the book again");
    buch_option(*befehl, o->buch);
    befehl->add_option("-o,--output", o->ordner, "the folder to write to; created when missing")
        ->required()
        ->type_name("DIR");
    befehl->add_flag("--force", o->ersetzen,
                     "replace files of the folder that export writes (the manifest and CSV files)");
    befehl->footer("Example:\n  wurfbuch export examples/feldhaubitze.wub -o feldhaubitze");
    return {befehl, [o] {
                const Exportergebnis e = exportieren(*o);
                for (const std::string& w : e.warnungen) warnen(w);
                std::cout << "exported to " << e.ordner << ": " << tabellen::kManifestName << " and " << e.tabellen
                          << (e.tabellen == 1 ? " CSV file" : " CSV files") << '\n';
                return kErfolg;
            }};
}

}  // namespace werkzeug
