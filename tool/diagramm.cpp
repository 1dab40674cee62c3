// chart: elevation setting and time of flight over range, as an SVG chart.
#include "befehle.h"
#include "optionen.h"
#include "tafel.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace werkzeug {

namespace {

struct Kurve {
    std::string name;
    std::string farbe;
    bool gestrichelt = false;
    std::vector<double> x, aufsatz, flugzeit;
};

struct Diagramm {
    std::string titel, untertitel;
    Einheiten einheiten;  // of the axes
    std::vector<Kurve> kurven;
};

constexpr double kBreite = 960.0;
constexpr double kHoehe = 760.0;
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

std::string beschriftung(double wert, double schritt) {
    char puffer[32];
    const int stellen = schritt >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(schritt)));
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
    std::string text = puffer;
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// One panel: frame, grid, ticks, axis titles and the curves of one quantity.
void feld(std::ostream& aus, double oben, double hoehe, const Achse& ax, const std::string& x_titel,
          const std::string& y_titel, const std::vector<Kurve>& kurven, bool aufsatz) {
    double klein = HUGE_VAL, gross = -HUGE_VAL;
    for (const auto& k : kurven)
        for (double w : (aufsatz ? k.aufsatz : k.flugzeit))
            if (std::isfinite(w)) {
                klein = std::min(klein, w);
                gross = std::max(gross, w);
            }
    if (!(klein <= gross)) klein = gross = 0.0;
    const Achse ay = achse(klein, gross);
    const double breite = kBreite - kLinks - kRechts;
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
        const auto& werte = aufsatz ? k.aufsatz : k.flugzeit;
        std::string punkte;
        for (std::size_t i = 0; i < k.x.size() && i < werte.size(); ++i) {
            if (!std::isfinite(werte[i]) || !std::isfinite(k.x[i])) continue;
            if (!punkte.empty()) punkte += ' ';
            punkte += z(px(k.x[i])) + "," + z(py(werte[i]));
        }
        aus << "    <polyline fill=\"none\" stroke=\"" << k.farbe << "\" stroke-width=\"2\""
            << (k.gestrichelt ? " stroke-dasharray=\"8 5\"" : "") << " points=\"" << punkte << "\"/>\n";
    }
    aus << "  </g>\n";
}

// The chart as SVG: a title, a legend, and two panels over range.
void diagramm_schreiben(std::ostream& aus, const Diagramm& d) {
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

    aus << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    aus << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << z(kBreite) << "\" height=\"" << z(kHoehe)
        << "\" viewBox=\"0 0 " << z(kBreite) << " " << z(kHoehe) << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    aus << "  <title>" << xml_text(d.titel) << "</title>\n";
    aus << "  <rect width=\"100%\" height=\"100%\" fill=\"#f7f7f4\"/>\n";
    aus << "  <text x=\"" << z(kLinks) << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">" << xml_text(d.titel)
        << "</text>\n";
    aus << "  <text x=\"" << z(kLinks) << "\" y=\"50\">" << xml_text(d.untertitel) << "</text>\n";

    // Legend: one entry per curve.
    double lx = kLinks;
    for (const auto& k : kurven) {
        aus << "  <line x1=\"" << z(lx) << "\" y1=\"70\" x2=\"" << z(lx + 30) << "\" y2=\"70\" stroke=\"" << k.farbe
            << "\" stroke-width=\"2\"" << (k.gestrichelt ? " stroke-dasharray=\"8 5\"" : "") << "/>\n";
        aus << "  <text x=\"" << z(lx + 38) << "\" y=\"74\">" << xml_text(k.name) << "</text>\n";
        lx += 60.0 + 7.0 * static_cast<double>(k.name.size());
    }

    const std::string x_titel = "ENTF, range [" + d.einheiten.entf.name + "]";
    feld(aus, 95.0, 260.0, ax, x_titel, "AUFSATZ, elevation setting [" + d.einheiten.aufsatz.name + "]", kurven, true);
    feld(aus, 430.0, 260.0, ax, x_titel, "FLUGZEIT, time of flight [" + d.einheiten.flugzeit.name + "]", kurven, false);
    aus << "</svg>\n";
}

struct Diagrammoptionen {
    Abfrageoptionen abfrage;
    std::string ausgabe;
};

Kurve standardkurve(Abfrage& a, const Bedingungen& b, const std::string& name, const char* farbe, bool strich) {
    Kurve k{name, farbe, strich, {}, {}, {}};
    for (const auto& z : tafelzeilen(a, b)) {
        k.x.push_back(z[0]);
        k.aufsatz.push_back(z[1]);
        k.flugzeit.push_back(z[3]);
    }
    return k;
}

Diagramm berechnen(Abfrage& a) {
    Diagramm d;
    d.einheiten = a.ausgabe;
    const std::string& pfad = a.buch.pfad();
    const std::size_t schnitt = pfad.rfind('/');
    d.titel = "Wurfbuch " + (schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1));
    const std::string munition = a.buch.ansicht().kopf().munition;
    if (!munition.empty()) d.titel += ": " + als_utf8(munition);
    if (!a.buch.parabel()) {
        const Bedingungen standard = standardbedingungen(a.buch.ansicht());
        d.kurven.push_back(standardkurve(a, standard, "standard conditions", "#1f5fbf", false));
        if (a.vorgaben.irgendeine()) {
            std::string name = "given:";
            for (int i = 0; i < kBedingungen; ++i)
                if (a.bedingungen[i] != standard[i])
                    name += std::string(" ") + BEDINGUNGEN[i].name + " " + zahl_voll(a.bedingungen[i]);
            if (name == "given:") name += " as standard";
            d.kurven.push_back(standardkurve(a, a.bedingungen, name, "#c0392b", true));
        }
        d.untertitel = "Standard ballistics";
    } else {
        Kurve flach{"low angle", "#1f5fbf", false, {}, {}, {}};
        Kurve steil{"high angle", "#d35400", false, {}, {}, {}};
        for (const Parabelzeile& z : parabelzeilen(a)) {
            // The high-angle branch ends where it meets the low-angle one, in the apex row.
            for (Kurve* k : {&flach, &steil}) {
                const auto& l = k == &flach || z.scheitel ? z.flach : z.steil;
                if (!l) continue;
                k->x.push_back(z.entf);
                k->aufsatz.push_back((*l)[0]);
                k->flugzeit.push_back((*l)[1]);
            }
        }
        d.kurven = {flach, steil};
        d.untertitel = "PARABEL ballistics, standard conditions";
    }
    if (a.ziel) d.untertitel += ", target elevation angle " + zahl_voll(a.ziel->winkel);
    return d;
}

}  // namespace

Befehl chart_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Diagrammoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "chart",
        "an SVG chart of elevation setting and time of flight over range, under the standard and under "
        "the given conditions");
    o->abfrage.anmelden(*befehl);
    befehl->add_option("-o,--output", o->ausgabe, "the SVG file to write; - writes it to standard output")
        ->required()
        ->type_name("FILE");
    befehl->footer(
        "Example:\n"
        "  wurfbuch chart examples/feldhaubitze.wub --pressure 960 --air-temp 30 -o feldhaubitze.svg");
    return {befehl, [o] {
                Abfrage a = abfrage_vorbereiten(o->abfrage, false);
                const Diagramm d = berechnen(a);
                if (o->ausgabe == "-") {
                    diagramm_schreiben(std::cout, d);
                    return kErfolg;
                }
                std::ofstream aus(o->ausgabe, std::ios::binary);
                const int grund = errno;
                if (aus) diagramm_schreiben(aus, d);
                aus.close();
                if (!aus)
                    throw Abbruch{kAufrufFehler,
                                  "cannot write the chart to " + o->ausgabe + " (" + std::strerror(grund) + ")"};
                std::cout << "chart written to " << o->ausgabe << '\n';
                return kErfolg;
            }};
}

}  // namespace werkzeug
