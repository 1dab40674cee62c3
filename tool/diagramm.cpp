// chart: elevation setting, lead and time of flight over range, as an SVG
// chart.
#include "diagramm.h"

#include "befehle.h"
#include "optionen.h"
#include "tafel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <iterator>
#include <sstream>
#include <iostream>
#include <memory>
#include <string>

namespace werkzeug {

namespace {

constexpr double kBreite = 960.0;
constexpr double kFeldhoehe = 230.0;
constexpr double kFeldabstand = 75.0;
constexpr double kLegendenzeile = 20.0;
constexpr double kLinks = 90.0;
constexpr double kRechts = 30.0;

struct Achse {
    double von = 0.0, bis = 1.0, schritt = 1.0;
};

// An axis with round tick steps (1, 2 or 5 times a power of ten) that holds
// every value.
Achse achse(double klein, double gross) {
    if (!(gross > klein)) {
        klein -= 1.0;
        gross += 1.0;
    }
    const double roh = (gross - klein) / 6.0;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    double schritt = zehner;
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        schritt = f * zehner;
        if (schritt >= roh) break;
    }
    Achse a;
    a.schritt = schritt;
    a.von = std::floor(klein / schritt) * schritt;
    a.bis = std::ceil(gross / schritt) * schritt;
    return a;
}

std::string z(double wert) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.2f", wert);
    return puffer;
}

std::string strichattribut(const Kurve& k) { return k.strich.empty() ? "" : " stroke-dasharray=\"" + k.strich + "\""; }

std::string beschriftung(double wert, double schritt) {
    char puffer[32];
    const int stellen = schritt >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(schritt)));
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
    std::string text = puffer;
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// One panel: frame, grid, ticks, axis titles and the curves of one quantity.
void feld(std::ostream& aus, double oben, const Achse& ax, const std::string& x_titel, const std::string& y_titel,
          const std::vector<Kurve>& kurven, int groesse) {
    double klein = HUGE_VAL, gross = -HUGE_VAL;
    for (const auto& k : kurven)
        for (double w : k.werte[groesse])
            if (std::isfinite(w)) {
                klein = std::min(klein, w);
                gross = std::max(gross, w);
            }
    if (!(klein <= gross)) klein = gross = 0.0;
    const Achse ay = achse(klein, gross);
    const double breite = kBreite - kLinks - kRechts;
    const double hoehe = kFeldhoehe;
    auto px = [&](double x) { return kLinks + (x - ax.von) / (ax.bis - ax.von) * breite; };
    auto py = [&](double y) { return oben + hoehe - (y - ay.von) / (ay.bis - ay.von) * hoehe; };

    aus << "  <g class=\"feld\">\n";
    aus << "    <rect x=\"" << z(kLinks) << "\" y=\"" << z(oben) << "\" width=\"" << z(breite) << "\" height=\""
        << z(hoehe) << "\" fill=\"#ffffff\" stroke=\"#444444\"/>\n";
    for (double x = ax.von; x <= ax.bis + ax.schritt * 1e-6; x += ax.schritt) {
        aus << "    <line x1=\"" << z(px(x)) << "\" y1=\"" << z(oben) << "\" x2=\"" << z(px(x)) << "\" y2=\""
            << z(oben + hoehe) << "\" stroke=\"#dddddd\"/>\n";
        aus << "    <text x=\"" << z(px(x)) << "\" y=\"" << z(oben + hoehe + 18) << "\" text-anchor=\"middle\">"
            << beschriftung(x, ax.schritt) << "</text>\n";
    }
    for (double y = ay.von; y <= ay.bis + ay.schritt * 1e-6; y += ay.schritt) {
        aus << "    <line x1=\"" << z(kLinks) << "\" y1=\"" << z(py(y)) << "\" x2=\"" << z(kLinks + breite)
            << "\" y2=\"" << z(py(y)) << "\" stroke=\"#dddddd\"/>\n";
        aus << "    <text x=\"" << z(kLinks - 8) << "\" y=\"" << z(py(y) + 4) << "\" text-anchor=\"end\">"
            << beschriftung(y, ay.schritt) << "</text>\n";
    }
    aus << "    <text x=\"" << z(kLinks + breite / 2) << "\" y=\"" << z(oben + hoehe + 38)
        << "\" text-anchor=\"middle\">" << xml_text(x_titel) << "</text>\n";
    aus << "    <text transform=\"translate(" << z(24) << " " << z(oben + hoehe / 2)
        << ") rotate(-90)\" text-anchor=\"middle\">" << xml_text(y_titel) << "</text>\n";
    for (const auto& k : kurven) {
        const auto& werte = k.werte[groesse];
        std::string punkte;
        for (std::size_t i = 0; i < k.x.size() && i < werte.size(); ++i) {
            if (!std::isfinite(werte[i]) || !std::isfinite(k.x[i])) continue;
            if (!punkte.empty()) punkte += ' ';
            punkte += z(px(k.x[i])) + "," + z(py(werte[i]));
        }
        aus << "    <polyline fill=\"none\" stroke=\"" << k.farbe << "\" stroke-width=\"2\"" << strichattribut(k)
            << " points=\"" << punkte << "\"/>\n";
    }
    aus << "  </g>\n";
}

// The legend: one entry per curve, in rows as wide as the chart. Returns
// where the panels may start.
double legende(std::ostream& aus, const std::vector<Kurve>& kurven, double oben) {
    double lx = kLinks;
    double ly = oben;
    for (const auto& k : kurven) {
        const double breite = 60.0 + 7.0 * static_cast<double>(k.name.size());
        if (lx > kLinks && lx + breite > kBreite - kRechts) {
            lx = kLinks;
            ly += kLegendenzeile;
        }
        aus << "  <line x1=\"" << z(lx) << "\" y1=\"" << z(ly) << "\" x2=\"" << z(lx + 30) << "\" y2=\"" << z(ly)
            << "\" stroke=\"" << k.farbe << "\" stroke-width=\"2\"" << strichattribut(k) << "/>\n";
        aus << "  <text x=\"" << z(lx + 38) << "\" y=\"" << z(ly + 4) << "\">" << xml_text(k.name) << "</text>\n";
        lx += breite;
    }
    return ly + 25.0;
}

}  // namespace

void diagramm_svg(std::ostream& aus, const Diagramm& d, bool xml_kopf) {
    const std::vector<Kurve>& kurven = d.kurven;
    double klein = HUGE_VAL, gross = -HUGE_VAL;
    for (const auto& k : kurven)
        for (double x : k.x)
            if (std::isfinite(x)) {
                klein = std::min(klein, x);
                gross = std::max(gross, x);
            }
    if (!(klein <= gross)) klein = gross = 0.0;
    const Achse ax = achse(klein, gross);

    // The legend is written first, into a buffer, to know the height.
    std::ostringstream inhalt;
    double oben = legende(inhalt, kurven, 70.0);
    for (int g = 0; g < 3; ++g) {
        feld(inhalt, oben, ax, d.x_titel, d.y_titel[g], kurven, g);
        oben += kFeldhoehe + kFeldabstand;
    }
    const double hoehe = oben - kFeldabstand + 55.0;

    if (xml_kopf) aus << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    aus << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << z(kBreite) << "\" height=\"" << z(hoehe)
        << "\" viewBox=\"0 0 " << z(kBreite) << " " << z(hoehe) << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    aus << "  <title>" << xml_text(d.titel) << "</title>\n";
    aus << "  <rect width=\"100%\" height=\"100%\" fill=\"#f7f7f4\"/>\n";
    aus << "  <text x=\"" << z(kLinks) << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">" << xml_text(d.titel)
        << "</text>\n";
    aus << "  <text x=\"" << z(kLinks) << "\" y=\"50\">" << xml_text(d.untertitel) << "</text>\n";
    aus << inhalt.str();
    aus << "</svg>\n";
}

namespace {

const char* const FARBEN[] = {"#1f5fbf", "#c0392b", "#2e8b57", "#d35400", "#7d3c98", "#117a8b", "#9a7d0a", "#555555"};
const char* const STRICHE[] = {"", "8 5", "2 4", "12 4 2 4", "4 4", "16 6"};

Kurve kurve(Abfrage& a, const Bedingungen& b, std::string name, const char* farbe, const char* strich) {
    Kurve k{std::move(name), farbe, strich, {}, {}};
    for (const Tafelzeile& z : tafelzeilen(a, b)) {
        k.x.push_back(z[0]);
        for (int g = 0; g < 3; ++g) k.werte[g].push_back(z[g + 1]);
    }
    return k;
}

// The low- and the high-angle branch; the high one ends in the apex row,
// where it meets the low one.
std::array<Kurve, 2> parabelkurven(Abfrage& a, const std::string& zusatz, const char* farbe) {
    std::array<Kurve, 2> k{Kurve{"low angle" + zusatz, farbe, "", {}, {}},
                           Kurve{"high angle" + zusatz, farbe, "8 5", {}, {}}};
    for (const Parabelzeile& z : parabelzeilen(a)) {
        for (int ast = 0; ast < 2; ++ast) {
            const auto& l = ast == 0 || z.scheitel ? z.flach : z.steil;
            if (!l) continue;
            k[ast].x.push_back(z.entf);
            for (int g = 0; g < 3; ++g) k[ast].werte[g].push_back((*l)[g]);
        }
    }
    return k;
}

// "LUFTDRUCK 990, LUFTTEMP 25": the conditions that differ from the standard.
std::string abweichungen(const Bedingungen& werte, const Bedingungen& standard) {
    std::vector<std::string> teile;
    for (int i = 0; i < kBedingungen; ++i)
        if (werte[i] != standard[i]) teile.push_back(std::string(BEDINGUNGEN[i].name) + " " + zahl_voll(werte[i]));
    return teile.empty() ? "as standard" : verbunden(teile);
}

}  // namespace

std::vector<std::optional<float>> gezeigte_abschnitte(const Abfrage& a) {
    if (a.ziel) return {a.ziel->winkel};
    std::vector<std::optional<float>> winkel;
    for (float w : a.buch.buch().abschnittswinkel_strich()) winkel.push_back(w);
    if (winkel.empty()) winkel.push_back(std::nullopt);
    return winkel;
}

Diagramm diagramm_berechnen(Abfrage& a, std::optional<int> bedingung) {
    Diagramm d;
    const Einheiten& e = a.ausgabe;
    const std::string& pfad = a.buch.pfad();
    const std::size_t schnitt = pfad.rfind('/');
    d.titel = "Wurfbuch " + (schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1));
    const std::string munition = a.buch.kopf().munition;
    if (!munition.empty()) d.titel += ": " + als_utf8(munition);
    d.x_titel = "ENTF, range [" + e.entf.name + "]";
    const bool parabel = a.buch.parabel();
    const std::string aufsatz = "AUFSATZ, elevation setting [" + e.aufsatz.name + "]";
    const std::string flugzeit = "FLUGZEIT, time of flight [" + e.flugzeit.name + "]";
    // In the order of the rows: PARABEL rows hold AUFSATZ, FLUGZEIT, DRIFT.
    if (parabel) d.y_titel = {aufsatz, flugzeit, "DRIFT, drift [" + e.drift.name + "]"};
    else d.y_titel = {aufsatz, "VORHALT, lead [" + e.vorhalt.name + "]", flugzeit};
    d.untertitel = parabel ? "PARABEL ballistics (the conditions do not apply)" : "Standard ballistics";

    const std::vector<std::optional<float>> winkel = gezeigte_abschnitte(a);
    const Bedingungen standard = a.buch.standardwerte();
    std::size_t farbe = 0;
    for (const std::optional<float>& w : winkel) {
        if (w && !a.ziel) a.buch.zielhoehe(*w);
        const std::string abschnitt = w ? ", target angle " + zahl_voll(*w) : "";
        const char* f = FARBEN[farbe++ % std::size(FARBEN)];
        if (parabel) {
            for (Kurve& k : parabelkurven(a, abschnitt, f)) d.kurven.push_back(std::move(k));
            continue;
        }
        // One section: a colour per curve; several: a colour per section.
        auto farbe_der_kurve = [&] { return winkel.size() == 1 ? FARBEN[farbe++ % std::size(FARBEN)] : f; };
        d.kurven.push_back(kurve(a, standard, "standard" + abschnitt, f, ""));
        if (a.vorgaben.irgendeine())
            d.kurven.push_back(
                kurve(a, a.bedingungen, abweichungen(a.bedingungen, standard) + abschnitt, farbe_der_kurve(), "8 5"));
        if (!bedingung) continue;
        std::size_t strich = 2;
        const std::vector<float> stufen = bedingungsstufen(a.buch, *bedingung);
        if (stufen.empty())
            throw Abbruch{kBuchFehler, std::string("--condition ") + BEDINGUNGEN[*bedingung].name +
                                           ": the book has no table through which it acts, so there are no levels "
                                           "to draw"};
        for (float stufe : stufen) {
            if (stufe == standard[*bedingung]) continue;
            Bedingungen b = standard;
            b[*bedingung] = stufe;
            d.kurven.push_back(kurve(a, b,
                                     std::string(BEDINGUNGEN[*bedingung].name) + " " + zahl_voll(stufe) + abschnitt,
                                     farbe_der_kurve(), STRICHE[strich++ % std::size(STRICHE)]));
        }
    }
    if (winkel.size() > 1) a.buch.zielhoehe(0.0f);
    if (a.ziel) d.untertitel += ", target elevation angle " + zahl_voll(a.ziel->winkel);
    return d;
}

namespace {

struct Diagrammoptionen {
    Abfrageoptionen abfrage;
    std::string ausgabe;
    std::string bedingung;
};

// A condition named by its keyword or its option, in any case.
std::optional<int> bedingungsnummer(const std::string& name) {
    if (name.empty()) return std::nullopt;
    std::string klein;
    for (char c : name) klein += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < kBedingungen; ++i) {
        std::string namen = std::string(BEDINGUNGEN[i].optionen) + ",--" + BEDINGUNGEN[i].name;
        for (char& c : namen) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (("," + namen + ",").find(",--" + klein + ",") != std::string::npos) return i;
    }
    throw Abbruch{kAufrufFehler, "--condition " + name +
                                     ": not a condition; the conditions are LUFTDRUCK, LUFTTEMP, DELTA_V0, QUERWIND "
                                     "and PULVERTEMP (or pressure, air-temp, dv0, crosswind, powder-temp)"};
}

}  // namespace

Befehl chart_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Diagrammoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "chart",
        "an SVG chart of elevation setting, lead and time of flight over range (PARABEL books: both branches "
        "and the drift), one curve per target-angle section, under the standard and under the given conditions");
    o->abfrage.anmelden(*befehl);
    befehl->add_option("-o,--output", o->ausgabe, "the SVG file to write; - writes it to standard output")
        ->required()
        ->type_name("FILE");
    befehl
        ->add_option("--condition", o->bedingung,
                     "also draw the curves at each level of this condition's tables: LUFTDRUCK, LUFTTEMP, "
                     "DELTA_V0, QUERWIND or PULVERTEMP (or pressure, air-temp, dv0, crosswind, powder-temp)")
        ->type_name("NAME");
    befehl->footer(
        "Examples:\n"
        "  wurfbuch chart examples/feldhaubitze.wub --pressure 960 --air-temp 30 -o feldhaubitze.svg\n"
        "  wurfbuch chart examples/feldhaubitze.wub --target-angle 0 --condition air-temp -o lufttemp.svg");
    return {befehl, [o] {
                const std::optional<int> bedingung = bedingungsnummer(o->bedingung);
                Abfrage a = abfrage_vorbereiten(o->abfrage, false);
                if (bedingung && a.buch.parabel())
                    throw Abbruch{kBuchFehler,
                                  "--condition: the book's ballistics is PARABEL, whose firing data do not depend "
                                  "on the conditions"};
                const Diagramm d = diagramm_berechnen(a, bedingung);
                std::ostringstream svg;
                diagramm_svg(svg, d, true);
                if (o->ausgabe == "-") {
                    std::cout << svg.str();
                    return kErfolg;
                }
                datei_schreiben(o->ausgabe, svg.str(), "the chart to " + o->ausgabe);
                std::cout << "chart written to " << o->ausgabe << '\n';
                return kErfolg;
            }};
}

}  // namespace werkzeug
