// card: a range card of the book, one table per target-angle section with
// unit corrections and the book's further columns, then the chart; written
// as one self-contained HTML page to be read on a screen and printed on A4.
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
    std::string ausgabe = "-";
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
    befehl->add_option("-o,--output", o->ausgabe, "the HTML file to write; standard output when not given")
        ->type_name("FILE");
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
                if (o->ausgabe == "-") {
                    std::cout << html.str();
                    return kErfolg;
                }
                datei_schreiben(o->ausgabe, html.str(), "the card to " + o->ausgabe);
                std::cout << "card written to " << o->ausgabe << '\n';
                return kErfolg;
            }};
}

}  // namespace werkzeug
