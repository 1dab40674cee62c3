// The curves of a book for the chart: elevation setting, lead (PARABEL:
// drift) and time of flight over range, computed from the rows of the
// query layer.
#include "kurven.h"

#include "zeilen.h"

#include <iterator>
#include <string>

namespace werkzeug {

namespace {

// Colours are taken by a running counter modulo the array's length, so the ninth one asked for is
// the first again.
const char* const FARBEN[] = {"#1f5fbf", "#c0392b", "#2e8b57", "#d35400", "#7d3c98", "#117a8b", "#9a7d0a", "#555555"};
// Entry 0 is the solid line of the standard curve and entry 1 the dash of the curve under the
// given conditions. Level curves start at entry 2, so the first four levels differ from both; the
// fifth wraps round to entry 0.
const char* const STRICHE[] = {"", "8 5", "2 4", "12 4 2 4", "4 4", "16 6"};

// Turns the query's rows under the conditions b into one curve; no rows give a curve without
// points.
Kurve kurve(Abfrage& a, const Bedingungen& b, std::string name, const char* farbe, const char* strich) {
    Kurve k{std::move(name), farbe, strich, {}, {}};
    for (const Tafelzeile& z : tafelzeilen(a, b)) {
        k.x.push_back(z[0]);
        // Column 0 of a row is the range, columns 1 to 3 are panels 0 to 2. Each row adds to all
        // four vectors, which keeps a point's x and its values at the same index.
        for (int g = 0; g < 3; ++g) k.werte[g].push_back(z[g + 1]);
    }
    return k;
}

// The low- and the high-angle branch; the high one ends in the apex row,
// where it meets the low one.
std::array<Kurve, 2> parabelkurven(Abfrage& a, const std::string& zusatz, const char* farbe) {
    // Both branches share the colour, so only the dash tells them apart.
    std::array<Kurve, 2> k{Kurve{"low angle" + zusatz, farbe, "", {}, {}},
                           Kurve{"high angle" + zusatz, farbe, "8 5", {}, {}}};
    for (const Parabelzeile& z : parabelzeilen(a)) {
        for (int ast = 0; ast < 2; ++ast) {
            // In the apex row the high branch takes the low branch's value, so both curves end on
            // the same point. Elsewhere a branch without a value at this range is skipped together
            // with its x, so the two curves may have different lengths.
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
    // The comparison is exact: a condition given with its standard value is not named. When none
    // differs, the label is "as standard".
    for (int i = 0; i < kBedingungen; ++i)
        if (werte[i] != standard[i]) teile.push_back(std::string(BEDINGUNGEN[i].name) + " " + zahl_voll(werte[i]));
    return teile.empty() ? "as standard" : verbunden(teile);
}

}  // namespace

Diagramm diagramm_berechnen(Abfrage& a, std::optional<int> bedingung) {
    Diagramm d;
    const Einheiten& e = a.ausgabe;
    const std::string& pfad = a.buch.pfad();
    // Only the file name goes into the title: "books/moerser.wub" gives "moerser.wub", and a path
    // without a slash is taken whole.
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

    // Checked before any curve is computed, so that a condition without levels ends in an error
    // and not in a chart that silently lacks them.
    if (bedingung && bedingungsstufen(a.buch, *bedingung).empty())
        throw Abbruch{kBuchFehler, std::string("--condition ") + BEDINGUNGEN[*bedingung].name +
                                       ": the book has no table through which it acts, so there are no levels "
                                       "to draw"};
    const bool mehrere = gezeigte_abschnitte(a).size() > 1;
    const Bedingungen standard = a.buch.standardwerte();
    // Counts on across the sections, since the lambda below captures it by reference; starting it
    // again per section would give them all the same colour.
    std::size_t farbe = 0;
    const auto je_abschnitt = [&](const std::optional<float>& w) {
        const std::string abschnitt = w ? ", target angle " + zahl_voll(*w) : "";
        const char* f = FARBEN[farbe++ % std::size(FARBEN)];
        if (parabel) {
            // A PARABEL section adds its two branches and nothing else: the conditions do not
            // apply, so there are no curves for given conditions or levels.
            for (Kurve& k : parabelkurven(a, abschnitt, f)) d.kurven.push_back(std::move(k));
            return;
        }
        // One section: a colour per curve; several: a colour per section.
        auto farbe_der_kurve = [&] { return !mehrere ? FARBEN[farbe++ % std::size(FARBEN)] : f; };
        // With one section the standard curve takes colour 0, the given conditions colour 1 and
        // the first level colour 2. With several, every curve of the second section has colour 1
        // and only the dashes differ.
        d.kurven.push_back(kurve(a, standard, "standard" + abschnitt, f, ""));
        if (a.vorgaben.irgendeine())
            d.kurven.push_back(
                kurve(a, a.bedingungen, abweichungen(a.bedingungen, standard) + abschnitt, farbe_der_kurve(), "8 5"));
        if (!bedingung) return;
        std::size_t strich = 2;
        for (float stufe : bedingungsstufen(a.buch, *bedingung)) {
            // This level would repeat the standard curve already drawn.
            if (stufe == standard[*bedingung]) continue;
            // Each level changes one condition from the standard, not from the conditions given,
            // so the curves show the effect of that condition alone.
            Bedingungen b = standard;
            b[*bedingung] = stufe;
            d.kurven.push_back(kurve(a, b,
                                     std::string(BEDINGUNGEN[*bedingung].name) + " " + zahl_voll(stufe) + abschnitt,
                                     farbe_der_kurve(), STRICHE[strich++ % std::size(STRICHE)]));
        }
    };
    // A section left out is noted with its reason, so that the chart can say why its curves are
    // absent.
    abschnittsweise(a, je_abschnitt, [&d](const std::optional<float>& w, const std::string& grund) {
        d.ausgelassen.push_back(ausgelassen_text(*w, grund));
    });
    if (a.ziel) d.untertitel += ", target elevation angle " + zahl_voll(a.ziel->winkel);
    return d;
}

}  // namespace werkzeug
