// card: a range card of the book, one table per target-angle section with
// unit corrections and the book's further columns, then the chart; written
// as one self-contained HTML page to be read on a screen and printed on A4.
#include "ausgabeziel.h"
#include "befehle.h"
#include "kartendaten.h"
#include "kartenseite.h"
#include "optionen.h"

#include <iostream>
#include <memory>
#include <sstream>

namespace werkzeug {

namespace {

struct Kartenoptionen {
    Abfrageoptionen abfrage;
    Weitenwahl weiten;
    Ausgabeziel ausgabe{"card"};
};

}  // namespace

Befehl card_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Kartenoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "card",
        "a printable range card as one HTML file: per target-angle section the firing data, the change of "
        "elevation per 100 m, unit corrections and the book's further columns, then the chart");
    o->abfrage.anmelden(*befehl);
    o->weiten.anmelden(*befehl);
    o->ausgabe.anmelden(*befehl, "the HTML file to write; standard output when not given or -", false);
    befehl->footer(
        "Print it from a browser on A4 (the page setup is in the file), or headless:\n"
        "  chromium --headless --no-pdf-header-footer --print-to-pdf=card.pdf card.html\n"
        "Examples:\n"
        "  wurfbuch card examples/feldhaubitze.wub --step 500 -o feldhaubitze.html\n"
        "  wurfbuch card examples/feldhaubitze.wub --target-angle 0 --air-temp -10 -o kalt.html");
    return {befehl, [o] {
                Abfrage a = abfrage_vorbereiten(o->abfrage, false);
                const Karte k = karte_berechnen(a, o->weiten);
                for (const Kartenabschnitt& s : k.abschnitte)
                    if (!s.ohne_daten.empty()) warnen(ausgelassen_text(*s.winkel, s.ohne_daten));
                std::ostringstream html;
                karte_html(html, k);
                o->ausgabe.eingabe(a.buch.pfad());
                o->ausgabe.schreiben(html.str());
                return kErfolg;
            }};
}

}  // namespace werkzeug
