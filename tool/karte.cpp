// card: a range card of the book, one table per target-angle section with
// unit corrections and the book's further columns, then the chart; written
// as one self-contained HTML page to be read on a screen and printed on A4.
#include "karte.h"

#include "befehle.h"
#include "optionen.h"
#include "pruefsumme.h"

#include <iostream>
#include <memory>
#include <sstream>

namespace werkzeug {

namespace {

bool wirkt_auf(const Bedingungsweg& weg, const std::string& groesse) {
    for (const Wirkung& w : weg.wirkungen)
        if (w.groesse == groesse) return true;
    return false;
}

// Whether a condition's value lies beyond the levels of the tables through
// which it acts on the quantity (PULVERTEMP: beyond its correction table).
bool jenseits_der_stufen(const Bedingungsweg& weg, const std::string& groesse, float wert) {
    if (weg.ueber_korrektur) return wert < weg.korrektur_von() || wert > weg.korrektur_bis();
    for (const Wirkung& w : weg.wirkungen)
        if (w.groesse == groesse && (wert < w.kleinste() || wert > w.groesste())) return true;
    return false;
}

// The unit corrections the book gives: the change of AUFSATZ, and for
// QUERWIND (which the computation adds to the lead only) of VORHALT, each
// for +1 and -1; the conditions without one are named with the reason.
void korrekturen_waehlen(const Buch& buch, const Bedingungen& standard, Karte& k) {
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingungsweg weg = bedingungsweg(buch, i);
        if (!weg.wirkt) {
            k.ohne_korrektur.push_back({i, i == PULVERTEMP && weg.korrektur < 0
                                               ? "the book has no correction table from PULVERTEMP to DELTA_V0"
                                               : "the book has no table through which it acts"});
            continue;
        }
        const bool vorhalt = i == QUERWIND;
        const std::string groesse = vorhalt ? "VORHALT" : "AUFSATZ";
        if (!wirkt_auf(weg, groesse)) {
            k.ohne_korrektur.push_back({i, "the book has no " + groesse + " table for it"});
            continue;
        }
        for (int schritt : {1, -1})
            k.korrekturen.push_back(
                {i, vorhalt, schritt, jenseits_der_stufen(weg, groesse, standard[i] + static_cast<float>(schritt))});
    }
}

// The ranges 100 (in the range unit) farther than those of the rows.
std::vector<Weite> weiter(const Abfrage& a, const std::vector<Weite>& liste) {
    const Bereich b = abdeckung(a.buch.aktuelle_tafel(a.bedingungen), ENTF);
    const Einheit& e = a.eingabe.entf;
    std::vector<Weite> w;
    for (const Weite& x : liste) {
        const float wert = e.eingeben(e.zeigen(x.wert) + 100.0);
        w.push_back({wert, !b.enthaelt(wert)});
    }
    return w;
}

// Standard ballistics: each column is computed under one set of conditions
// for all rows, so that the library recomputes its current table once per
// column, not once per value.
void standardzeilen(Abfrage& a, const Karte& k, const std::vector<Weite>& liste, const Bedingungen& standard,
                    Kartenabschnitt& s) {
    const std::vector<Tafelzeile> werte = tafelzeilen(a, a.bedingungen, liste);
    const std::vector<Weite> ferne = weiter(a, liste);
    const std::vector<Tafelzeile> ferne_werte = tafelzeilen(a, a.bedingungen, ferne);
    const std::vector<Tafelzeile> standardwerte = a.bedingungen == standard ? werte : tafelzeilen(a, standard, liste);
    for (std::size_t r = 0; r < liste.size(); ++r) {
        Kartenzeile z;
        z.weite = liste[r];
        z.werte = werte[r];
        z.je_100 = ferne_werte[r][1] - werte[r][1];
        z.je_100_extrapoliert = ferne[r].ausserhalb;
        s.zeilen.push_back(z);
    }
    for (const Korrekturspalte& kor : k.korrekturen) {
        Bedingungen b = standard;
        b[kor.bedingung] += static_cast<float>(kor.schritt);
        const std::vector<Tafelzeile> geaendert = tafelzeilen(a, b, liste);
        const int g = kor.vorhalt ? 2 : 1;
        for (std::size_t r = 0; r < liste.size(); ++r)
            s.zeilen[r].korrekturen.push_back(geaendert[r][g] - standardwerte[r][g]);
    }
    for (Kartenzeile& z : s.zeilen)
        for (const Buchspalte& sp : k.buchspalten) z.buch.push_back(buchwert(a.buch, sp, z.weite.wert));
}

void parabel(Abfrage& a, const Karte& k, const std::vector<Weite>& liste, Kartenabschnitt& s) {
    s.parabel = parabelzeilen(a, liste);
    for (const Parabelzeile& p : s.parabel) {
        std::vector<std::optional<double>> buch;
        for (bool steil : {false, true})
            for (const Buchspalte& sp : k.buchspalten)
                buch.push_back(buchwert(a.buch, sp, a.eingabe.entf.eingeben(p.entf), steil));
        s.parabel_buch.push_back(buch);
    }
}

}  // namespace

Karte karte_berechnen(Abfrage& a, const Weitenwahl& wahl) {
    Karte k;
    k.kopf = kopf(a);
    k.munition = als_utf8(a.buch.kopf().munition);
    k.version = als_utf8(a.buch.kopf().version);
    k.sha256 = sha256_datei(a.buch.pfad());
    k.scheitel = a.buch.kopf().scheitel;
    k.einheiten = a.ausgabe;
    k.buchspalten = zusatzspalten(a.buch);
    const Bedingungen standard = a.buch.standardwerte();
    if (!a.buch.parabel()) korrekturen_waehlen(a.buch, standard, k);

    const std::vector<std::optional<float>> winkel = gezeigte_abschnitte(a);
    for (const std::optional<float>& w : winkel) {
        if (w && !a.ziel) a.buch.zielhoehe(*w);
        Kartenabschnitt s;
        s.winkel = w;
        const std::vector<Weite> liste = weiten(a, wahl);
        if (a.buch.parabel()) parabel(a, k, liste, s);
        else standardzeilen(a, k, liste, standard, s);
        k.abschnitte.push_back(std::move(s));
    }
    if (winkel.size() > 1) a.buch.zielhoehe(0.0f);
    k.diagramm = diagramm_berechnen(a, std::nullopt);
    return k;
}

// --- HTML --------------------------------------------------------------------------

namespace {

// A text as a CSS string, for the running head of printed pages.
std::string css_text(const std::string& text) {
    std::string aus = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') aus += '\\';
        if (c == '\n') {
            aus += "\\A ";
            continue;
        }
        aus += c;
    }
    return aus + "\"";
}

// The head's label and its text: the conditions the card is computed for.
std::pair<std::string, std::string> bedingungsangabe(const Karte& k) {
    if (k.kopf.parabel) return {"Ballistics", "PARABEL (the conditions do not apply)"};
    std::vector<std::string> teile;
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingungsstand& s = k.kopf.bedingungen[i];
        std::string t = std::string(BEDINGUNGEN[i].name) + " " + zahl_voll(s.wert);
        if (s.gegeben)
            t += !s.wirkt ? " (given; acts on nothing)" : s.extrapoliert ? " (given; extrapolated)" : " (given)";
        teile.push_back(t);
    }
    return {"Conditions", verbunden(teile)};
}

std::string bedingungstext(const Karte& k) {
    const auto [was, wert] = bedingungsangabe(k);
    return was + ": " + wert;
}

std::string winkeltext(const Kartenabschnitt& s) {
    return s.winkel ? "Target angle " + zahl_voll(*s.winkel) : "Target angle 0 (the book has no sections)";
}

std::size_t spaltenzahl(const Karte& k) {
    if (k.kopf.parabel) return 1 + 6 + 2 * k.buchspalten.size();
    return 5 + k.korrekturen.size() + k.buchspalten.size();
}

void stil(std::ostream& aus, const Karte& k) {
    const std::string kopf_links = k.munition + " \u00b7 " + k.version + " \u00b7 " + k.kopf.buch;
    aus << "<style>\n"
        << "@page { size: A4 " << (spaltenzahl(k) > 9 ? "landscape" : "portrait") << "; margin: 16mm 10mm 14mm 10mm;\n"
        << "  @top-left { content: " << css_text(kopf_links) << "; font: 8pt sans-serif; }\n"
        << "  @top-right { content: " << css_text("SHA-256 " + k.sha256) << "; font: 7pt monospace; }\n"
        << "  @bottom-left { content: " << css_text(bedingungstext(k)) << "; font: 7.5pt sans-serif; }\n"
        << "  @bottom-right { content: \"Page \" counter(page) \" of \" counter(pages); font: 8pt sans-serif; }\n"
        << "}\n";
    // Each section prints on pages of its own, whose foot names its target angle.
    for (std::size_t i = 0; i < k.abschnitte.size(); ++i)
        aus << "@page abschnitt" << i
            << " { @bottom-left { content: " << css_text(bedingungstext(k) + "; " + winkeltext(k.abschnitte[i]))
            << "; font: 7.5pt sans-serif; } }\n"
            << ".abschnitt" << i << " { page: abschnitt" << i << "; }\n";
    aus << "body { font: 8pt/1.3 sans-serif; color: #000; background: #fff; margin: 0; }\n"
           "@media screen { body { max-width: 280mm; margin: 1em auto; padding: 0 1em; } }\n"
           "h1 { font-size: 13pt; margin: 0 0 2pt; } h2 { font-size: 11pt; margin: 8pt 0 4pt; }\n"
           "dl.kopf { display: grid; grid-template-columns: max-content auto; gap: 0 8pt; margin: 0 0 6pt; }\n"
           "dl.kopf dt { font-weight: bold; } dl.kopf dd { margin: 0; overflow-wrap: anywhere; }\n"
           "table { border-collapse: collapse; width: 100%; font-size: 7.5pt; }\n"
           "th, td { border: 0.5pt solid #999; padding: 1pt 2.5pt; }\n"
           "th { background: #eee; font-weight: 600; vertical-align: bottom; }\n"
           "td { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }\n"
           "td.notiz { text-align: left; }\n"
           "tbody tr:nth-child(5n) td { border-bottom: 1pt solid #444; }\n"
           "thead { display: table-header-group; }\n"
           "tr { break-inside: avoid; page-break-inside: avoid; }\n"
           "section.abschnitt + section.abschnitt, section.diagramm { break-before: page; }\n"
           "p.notizen { margin: 4pt 0 0; }\n"
           "section.diagramm svg { width: 100%; height: auto; max-height: 180mm; }\n"
           "@media print { section.diagramm svg { max-height: 170mm; } }\n"
           "</style>\n";
}

void kopfbereich(std::ostream& aus, const Karte& k) {
    // The head stands on the first section's first page.
    aus << "<header class=\"abschnitt0\">\n<h1>Range card: " << xml_text(k.munition) << "</h1>\n<dl class=\"kopf\">\n";
    const std::vector<std::pair<std::string, std::string>> angaben = {
        {"Version", k.version},
        {"Book", k.kopf.buch},
        {"SHA-256", k.sha256},
        bedingungsangabe(k),
    };
    for (const auto& [was, wert] : angaben)
        aus << "<dt>" << xml_text(was) << "</dt><dd>" << xml_text(wert) << "</dd>\n";
    aus << "</dl>\n</header>\n";
}

std::string zelle(double wert, int stellen) { return "<td>" + zahl_fest(wert, stellen) + "</td>"; }
std::string zelle(const std::optional<double>& wert, int stellen) {
    return wert ? zelle(*wert, stellen) : std::string("<td>-</td>");
}
std::string kopfzelle(const std::string& text, int zeilen = 1, int spalten = 1) {
    std::string th = "<th";
    if (zeilen > 1) th += " rowspan=\"" + std::to_string(zeilen) + "\"";
    if (spalten > 1) th += " colspan=\"" + std::to_string(spalten) + "\"";
    return th + ">" + text + "</th>";
}
std::string einheit_text(const Einheit& e) { return e.name == "no unit" ? "" : " [" + xml_text(e.name) + "]"; }

constexpr const char* kExtrapoliert = "*";

void standardtabelle(std::ostream& aus, const Karte& k, const Kartenabschnitt& s) {
    const Einheiten& e = k.einheiten;
    const std::string je = "per 100 " + xml_text(e.entf.name);
    // Two head rows: the groups, then the columns.
    aus << "<table>\n<thead>\n<tr>" << kopfzelle("ENTF" + einheit_text(e.entf), 2)
        << kopfzelle("AUFSATZ" + einheit_text(e.aufsatz), 2)
        << kopfzelle("AUFSATZ change " + je + einheit_text(e.aufsatz), 2)
        << kopfzelle("VORHALT" + einheit_text(e.vorhalt), 2) << kopfzelle("FLUGZEIT" + einheit_text(e.flugzeit), 2);
    for (std::size_t i = 0; i < k.korrekturen.size(); i += 2) {
        const Korrekturspalte& kor = k.korrekturen[i];
        const Einheit& g = kor.vorhalt ? e.vorhalt : e.aufsatz;
        aus << kopfzelle(std::string(kor.vorhalt ? "VORHALT" : "AUFSATZ") + " change" + einheit_text(g) + " for " +
                             BEDINGUNGEN[kor.bedingung].name,
                         1, 2);
    }
    if (!k.buchspalten.empty())
        aus << kopfzelle("As the book holds them, standard conditions", 1, static_cast<int>(k.buchspalten.size()));
    aus << kopfzelle("Note", 2) << "</tr>\n<tr>";
    for (const Korrekturspalte& kor : k.korrekturen)
        aus << kopfzelle(std::string(kor.schritt > 0 ? "+1" : "\u22121") + (kor.extrapoliert ? kExtrapoliert : ""));
    for (const Buchspalte& sp : k.buchspalten) aus << kopfzelle(xml_text(sp.name) + einheit_text(sp.einheit));
    aus << "</tr>\n</thead>\n<tbody>\n";
    const int korrekturstellen = e.aufsatz.stellen() + 1;
    for (const Kartenzeile& z : s.zeilen) {
        aus << "<tr>" << zelle(z.werte[0], e.entf.stellen()) << zelle(z.werte[1], e.aufsatz.stellen()) << "<td>"
            << zahl_fest(z.je_100, e.aufsatz.stellen()) << (z.je_100_extrapoliert ? kExtrapoliert : "") << "</td>"
            << zelle(z.werte[2], e.vorhalt.stellen()) << zelle(z.werte[3], e.flugzeit.stellen());
        for (double w : z.korrekturen) aus << zelle(w, korrekturstellen);
        for (std::size_t i = 0; i < z.buch.size(); ++i) aus << zelle(z.buch[i], k.buchspalten[i].einheit.stellen());
        aus << "<td class=\"notiz\">" << (z.weite.ausserhalb ? "extrapolated" : "") << "</td></tr>\n";
    }
    aus << "</tbody>\n</table>\n";
}

void parabeltabelle(std::ostream& aus, const Karte& k, const Kartenabschnitt& s) {
    const Einheiten& e = k.einheiten;
    const std::array<const Einheit*, 3> einheiten = {&e.aufsatz, &e.flugzeit, &e.drift};
    const char* const namen[3] = {"AUFSATZ", "FLUGZEIT", "DRIFT"};
    const int je_ast = 3 + static_cast<int>(k.buchspalten.size());
    aus << "<table>\n<thead>\n<tr>" << kopfzelle("ENTF" + einheit_text(e.entf), 2) << kopfzelle("Low angle", 1, je_ast)
        << kopfzelle("High angle", 1, je_ast) << kopfzelle("Note", 2) << "</tr>\n<tr>";
    for (int ast = 0; ast < 2; ++ast) {
        for (int i = 0; i < 3; ++i) aus << kopfzelle(std::string(namen[i]) + einheit_text(*einheiten[i]));
        for (const Buchspalte& sp : k.buchspalten)
            aus << kopfzelle(xml_text(sp.name) + einheit_text(sp.einheit) + " (book)");
    }
    aus << "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t r = 0; r < s.parabel.size(); ++r) {
        const Parabelzeile& p = s.parabel[r];
        aus << "<tr>" << zelle(p.entf, e.entf.stellen());
        for (int ast = 0; ast < 2; ++ast) {
            const auto& l = ast == 0 ? p.flach : p.steil;
            for (int i = 0; i < 3; ++i)
                aus << zelle(l ? std::optional<double>((*l)[i]) : std::nullopt, einheiten[i]->stellen());
            for (std::size_t i = 0; i < k.buchspalten.size(); ++i)
                aus << zelle(s.parabel_buch[r][ast * k.buchspalten.size() + i], k.buchspalten[i].einheit.stellen());
        }
        aus << "<td class=\"notiz\">" << (p.scheitel ? "apex (SCHEITEL)" : "") << "</td></tr>\n";
    }
    aus << "</tbody>\n</table>\n";
}

// What the marks and the missing corrections mean.
void notizen(std::ostream& aus, const Karte& k) {
    std::vector<std::string> n;
    if (k.kopf.parabel) {
        n.push_back("The apex (SCHEITEL, " + zahl_voll(k.scheitel) + " " + k.einheiten.entf.name +
                    ") is where the low- and the high-angle branch meet; - where a range has no such solution.");
    } else {
        n.push_back("AUFSATZ change per 100 " + k.einheiten.entf.name +
                    ": AUFSATZ at the range 100 farther less AUFSATZ at this range, under the card's conditions; " +
                    kExtrapoliert + " where the range 100 farther lies beyond the book's table (extrapolated).");
        if (!k.korrekturen.empty())
            n.push_back(
                "Unit corrections: the change for 1 unit of the condition above (+1) or below (\u22121) its standard "
                "value, the others standard; " +
                std::string(kExtrapoliert) +
                " in a head: that value lies beyond the levels of the book's tables "
                "(extrapolated).");
        for (const Ohne_korrektur& o : k.ohne_korrektur)
            n.push_back(std::string("No unit correction for ") + BEDINGUNGEN[o.bedingung].name + ": " + o.grund +
                        ", so it changes nothing.");
    }
    if (!k.buchspalten.empty())
        n.push_back(
            "The book's further columns stand as its standard table holds them, under standard conditions; "
            "- where the range is not a row of that table.");
    aus << "<p class=\"notizen\">";
    for (const std::string& t : n) aus << xml_text(t) << "<br>\n";
    aus << "</p>\n";
}

}  // namespace

void karte_html(std::ostream& aus, const Karte& k) {
    aus << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Range card: "
        << xml_text(k.munition) << " (" << xml_text(k.kopf.buch) << ")</title>\n";
    stil(aus, k);
    aus << "</head>\n<body>\n";
    kopfbereich(aus, k);
    for (std::size_t i = 0; i < k.abschnitte.size(); ++i) {
        const Kartenabschnitt& s = k.abschnitte[i];
        aus << "<section class=\"abschnitt abschnitt" << i << "\">\n<h2>" << xml_text(winkeltext(s)) << "</h2>\n";
        if (k.kopf.parabel) parabeltabelle(aus, k, s);
        else standardtabelle(aus, k, s);
        notizen(aus, k);
        aus << "</section>\n";
    }
    aus << "<section class=\"diagramm\">\n";
    diagramm_svg(aus, k.diagramm, false);
    aus << "</section>\n</body>\n</html>\n";
}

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
