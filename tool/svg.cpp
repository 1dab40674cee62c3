// The chart as SVG: three panels over range, one curve per section,
// condition or level, with a legend; for chart's file and card's page.
#include "svg.h"

#include "ausgabe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace werkzeug {

namespace {

// Draws a Diagramm as one SVG element: title, legend and three panels stacked over the same range
// axis. The legend and panels go into a buffer first, because the number of legend rows decides
// where the panels start and how high the picture is, and the height is needed in the opening tag.
// The x axis is shared, while each panel scales its own y axis to its finite values. Positions are
// in SVG units, with y growing downwards.
constexpr double kBreite = 960.0;
constexpr double kFeldhoehe = 230.0;
// Room between panels for the tick labels, 18 below the frame, and the x title, 38 below it; 37
// remain before the next frame.
constexpr double kFeldabstand = 75.0;
constexpr double kLegendenzeile = 20.0;
constexpr double kLinks = 90.0;
constexpr double kRechts = 30.0;

// feld divides by bis - von and advances by schritt, so bis must exceed von and schritt must be
// positive.
struct Achse {
    double von = 0.0, bis = 1.0, schritt = 1.0;
};

// An axis with round tick steps (1, 2 or 5 times a power of ten) that holds
// every value.
Achse achse(double klein, double gross) {
    // A single value has no span, and a span of 0 would break the logarithm below. Widening it by
    // 1 each way turns 5 into 4 to 6, with steps of 0.5.
    if (!(gross > klein)) {
        klein -= 1.0;
        gross += 1.0;
    }
    // Aims at about six steps and takes the first round step not below that. For 0 to 8000, roh is
    // about 1333 and zehner 1000, so 1000 is too small and 2000 is taken.
    const double roh = (gross - klein) / 6.0;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    double schritt = zehner;
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        schritt = f * zehner;
        if (schritt >= roh) break;
    }
    Achse a;
    a.schritt = schritt;
    // Rounding outwards to whole steps keeps the extremes inside: 300 to 7900 with step 2000
    // becomes 0 to 8000.
    a.von = std::floor(klein / schritt) * schritt;
    a.bis = std::ceil(gross / schritt) * schritt;
    return a;
}

std::string z(double wert) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%.2f", wert);
    return puffer;
}

// Starts with a blank so it can follow another attribute directly; an empty strich leaves the line
// solid.
std::string strichattribut(const Kurve& k) { return k.strich.empty() ? "" : " stroke-dasharray=\"" + k.strich + "\""; }

std::string beschriftung(double wert, double schritt) {
    char puffer[32];
    // As many decimals as the step needs: none from 1 upwards, one for 0.5, two for 0.02.
    const int stellen = schritt >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(schritt)));
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
    std::string text = puffer;
    // Adding up steps can leave a tiny negative number at zero, which would print as "-0" or
    // "-0.0"; only a text made of zeros loses its sign.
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
    // With no finite value the bounds are still crossed; 0 for both lets achse make an axis from
    // -1 to 1.
    if (!(klein <= gross)) klein = gross = 0.0;
    const Achse ay = achse(klein, gross);
    const double breite = kBreite - kLinks - kRechts;
    const double hoehe = kFeldhoehe;
    // The frame is 840 wide from 90, so on an axis from 0 to 8000 the range 2000 lies at 300. py
    // subtracts because SVG counts y from the top.
    auto px = [&](double x) { return kLinks + (x - ax.von) / (ax.bis - ax.von) * breite; };
    auto py = [&](double y) { return oben + hoehe - (y - ay.von) / (ay.bis - ay.von) * hoehe; };

    aus << "  <g class=\"feld\">\n";
    aus << "    <rect x=\"" << z(kLinks) << "\" y=\"" << z(oben) << "\" width=\"" << z(breite) << "\" height=\""
        << z(hoehe) << "\" fill=\"#ffffff\" stroke=\"#444444\"/>\n";
    // The allowance of a millionth of a step keeps the last tick when repeated addition lands just
    // above the end.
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
            // A point that is not finite is left out, and the line then joins its neighbours
            // across the gap.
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
        // An estimated width, counting 7 per byte of the name. Names of 10 bytes take 130 each, so
        // six fit in a row and the seventh starts a new one.
        const double breite = 60.0 + 7.0 * static_cast<double>(k.name.size());
        // The first test keeps an entry wider than the row at the row's start and spares an empty
        // row before it.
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
    // Panel g shows werte[g] of each curve under y_titel[g], so both need three entries.
    for (int g = 0; g < 3; ++g) {
        feld(inhalt, oben, ax, d.x_titel, d.y_titel[g], kurven, g);
        oben += kFeldhoehe + kFeldabstand;
    }
    // Takes back the gap added after the last panel and leaves 55 for its labels. With one legend
    // row the panels start at 95 and the height is 990.
    const double hoehe = oben - kFeldabstand + 55.0;

    // An XML declaration may stand only at the very start of a document, so it is left out when
    // the element goes into a page.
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

}  // namespace werkzeug
