// format: a book laid out anew from what is written in it, so that it is
// read as it is written.
#include "ausgabe.h"
#include "befehle.h"
#include "buch.h"
#include "optionen.h"

#include "Buchmodell.h"
#include "Buchpruefung.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace werkzeug {

namespace {

struct Formatoptionen {
    std::string buch;
    std::string ausgabe;  // empty: the book itself, its original kept as BOOK.orig
};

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

}  // namespace

Befehl format_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Formatoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "format",
        "lay a book out anew from what is written in it, so that the library reads it as it is written; "
        "comments between the tables are kept");
    buch_option(*befehl, o->buch);
    befehl
        ->add_option("-o,--output", o->ausgabe,
                     "the book to write; without it the book is rewritten in place and its original kept as "
                     "BOOK.orig")
        ->type_name("FILE");
    befehl->footer(
        "Where it is not clear what a book means (a header item missing, a block not closed, several sections\n"
        "without angles), nothing is written and the places are listed.\n"
        "Examples:\n"
        "  wurfbuch format eigenes.wub\n"
        "  wurfbuch format eigenes.wub -o eigenes_neu.wub");
    return {
        befehl, [o] {
            const std::string datei = buchdatei(o->buch);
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
            const std::string text = neuer_text(modell, datei);
            const std::string ziel = o->ausgabe.empty() ? datei : o->ausgabe;
            if (o->ausgabe.empty()) {
                // A copy first, so that the book is never missing.
                const std::string alt = datei + ".orig";
                std::error_code fehler;
                std::filesystem::copy_file(datei, alt, std::filesystem::copy_options::overwrite_existing, fehler);
                if (fehler)
                    throw Abbruch{kAufrufFehler, "cannot keep the original as " + alt + " (" + fehler.message() + ")"};
                datei_schreiben(ziel, text, ziel);
                std::cout << datei << " laid out anew; the original is kept as " << alt << '\n';
            } else {
                datei_schreiben(ziel, text, ziel);
                std::cout << datei << " laid out anew as " << ziel << '\n';
            }
            // Written as the library reads it; whatever the check still
            // finds is in the contents.
            for (const Befund& b : WB_pruefe_datei(ziel)) befund_schreiben(std::cerr, b);
            return kErfolg;
        }};
}

}  // namespace werkzeug
