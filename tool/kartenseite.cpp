// The range card as one self-contained HTML page (inline CSS and SVG), to
// be read on a screen and printed on A4.
#include "kartenseite.h"

#include "svg.h"

#include <cmath>

namespace werkzeug {

namespace {

// A text as a CSS string, for the running head of printed pages.
std::string css_text(const std::string& text) {
    // The result carries its own quotation marks, so stil can put it straight after "content:".
    std::string aus = "\"";
    for (char c : text) {
        // Only the backslash is added here; the character itself follows at the end of the loop. A
        // newline takes the branch below instead, as a CSS string may not contain a raw one.
        if (c == '"' || c == '\\') aus += '\\';
        // The space after \A ends the escape. Without it a following hex digit would be read as
        // part of the code: a newline before "bc" would become \Abc, one other character.
        if (c == '\n') {
            aus += "\\A ";
            continue;
        }
        aus += c;
    }
    return aus + "\"";
}

// The head's label and its text: the conditions the card is computed for,
// each with its unit, named as a crew says it and by its keyword; kurz (for
// the foot of every page) by its keyword only.
std::pair<std::string, std::string> bedingungsangabe(const Karte& k, bool kurz = false) {
    // Under PARABEL the conditions are not read at all, so the loop below and its marks serve
    // standard ballistics only.
    if (k.kopf.parabel) return {"Ballistics", "PARABEL (the conditions do not apply)"};
    std::vector<std::string> teile;
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingungsstand& s = k.kopf.bedingungen[i];
        const Kartenbedingung& b = KARTENBEDINGUNGEN[i];
        std::string t =
            (kurz ? std::string(BEDINGUNGEN[i].name) : std::string(b.wort) + " (" + BEDINGUNGEN[i].name + ")") + " " +
            zahl_voll(s.wert) + " " + b.einheit;
        // A condition left at its default gets no remark. Among given ones, having no effect is
        // tested first, so a value that acts on nothing is not also called extrapolated.
        if (s.gegeben)
            t += !s.wirkt ? " (given; acts on nothing)" : s.extrapoliert ? " (given; extrapolated)" : " (given)";
        teile.push_back(t);
    }
    return {"Conditions", verbunden(teile)};
}

std::string bedingungstext(const Karte& k) {
    const auto [was, wert] = bedingungsangabe(k, true);
    return was + ": " + wert;
}

// The text is plain: stil passes it through css_text for the page foot, karte_html through
// xml_text for the heading.
std::string winkeltext(const Kartenabschnitt& s) {
    return s.winkel ? "Target angle " + zahl_voll(*s.winkel) + " mil"
                    : "Every target angle (the book has one table for all of them)";
}

// The number of table columns without the Note column; stil turns the page to landscape above 9.
// PARABEL has ENTF plus four columns for each of two branches, and the book's columns once per
// branch: two book columns give 1 + 8 + 4 = 13. Standard ballistics has five fixed columns, so
// five conditions with a + and a - column each give 15. A column added to either table must be
// counted here too.
std::size_t spaltenzahl(const Karte& k) {
    if (k.kopf.parabel) return 1 + 8 + 2 * k.buchspalten.size();
    return 5 + k.korrekturen.size() + k.buchspalten.size();
}

// The general @page rule gives every page its head and foot; the named rules after it replace only
// the bottom-left box. They are numbered by the index in k.abschnitte, the same number karte_html
// puts into the class of each section.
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
    // The table-header-group display lets browsers repeat the two head rows on each printed page
    // of a long table. Every fifth row gets a heavier line to guide the eye. The chart and each
    // section after the first start a new page; the first does not, so that it can follow the
    // header.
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

// The header shares the class abschnitt0 with the first section because print layout breaks the
// page between neighbours with different page names. With another name, or none, the header would
// stand on a page alone.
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

// A value the library refused (NaN) stands as -.
std::string zelle(double wert, int stellen) {
    // Infinities become - as well, since isfinite is false for them too.
    return "<td>" + (std::isfinite(wert) ? zahl_fest(wert, stellen) : std::string("-")) + "</td>";
}
// An empty optional is a missing value. One that is set goes on to the overload above, so a NaN
// inside it also ends as -.
std::string zelle(const std::optional<double>& wert, int stellen) {
    return wert ? zelle(*wert, stellen) : std::string("<td>-</td>");
}
// The text goes in as it is, because callers join several parts: whatever comes from the book or a
// unit must pass through xml_text first. Spans of 1 are the HTML default and are left out.
std::string kopfzelle(const std::string& text, int zeilen = 1, int spalten = 1) {
    std::string th = "<th";
    if (zeilen > 1) th += " rowspan=\"" + std::to_string(zeilen) + "\"";
    if (spalten > 1) th += " colspan=\"" + std::to_string(spalten) + "\"";
    return th + ">" + text + "</th>";
}
// The leading space belongs to the result, so a quantity without a unit leaves no gap or empty
// brackets behind its name.
std::string einheit_text(const Einheit& e) { return e.name == "no unit" ? "" : " [" + xml_text(e.name) + "]"; }

// One mark for the heads of correction columns, for the cells of the change per 100 and for the
// notes that explain it, so that they cannot drift apart.
constexpr const char* kExtrapoliert = "*";

// "+10 hPa", "\u221210 hPa": a step of a condition as its column names it.
std::string schritttext(const Korrekturspalte& kor) {
    // The sign is written separately, as a true minus sign, so the number itself must lose its
    // own: a step of -10 would otherwise show two signs.
    const float betrag = std::fabs(kor.schritt);
    return std::string(kor.schritt > 0 ? "+" : "\u2212") + zahl_voll(betrag) + " " +
           KARTENBEDINGUNGEN[kor.bedingung].einheit;
}

// "per 10 hPa of air pressure (LUFTDRUCK)": what a correction column is for.
std::string je_schritt(const Korrekturspalte& kor) {
    // The sign is dropped because this text heads the + and the - column together.
    const Kartenbedingung& b = KARTENBEDINGUNGEN[kor.bedingung];
    return "per " + zahl_voll(std::fabs(kor.schritt)) + " " + b.einheit + " of " + b.wort + " (" +
           BEDINGUNGEN[kor.bedingung].name + ")";
}

// The Note of a row: why its values need care; empty for most rows.
std::string notiz(const Kartenzeile& z) {
    // A refusal comes before extrapolation: such a row has no usable values, and the reason says
    // more than the mark.
    if (wurfbuch::verweigert(z.weite.status)) return wurfbuch::statustext(z.weite.status);
    return z.weite.ausserhalb ? "extrapolated" : "";
}
std::string notiz(const Parabelzeile& p) { return p.scheitel ? "apex (SCHEITEL)" : ""; }

// Whether any row has a note: the Note column stands only then.
template <class Zeile>
bool mit_notizen(const std::vector<Zeile>& zeilen) {
    // The overload of notiz is chosen by the row type, so one template serves both tables. Another
    // kind of row needs its own notiz declared above.
    for (const Zeile& z : zeilen)
        if (!notiz(z).empty()) return true;
    return false;
}

std::string notizzelle(const std::string& text) { return "<td class=\"notiz\">" + xml_text(text) + "</td>"; }

void standardtabelle(std::ostream& aus, const Karte& k, const Kartenabschnitt& s) {
    const Einheiten& e = k.einheiten;
    const Kartenstellen& st = k.stellen;
    const bool notizen = mit_notizen(s.zeilen);
    const std::string je = "per 100 " + xml_text(e.entf.name);
    // Two head rows: the groups, then the columns.
    aus << "<table>\n<thead>\n<tr>" << kopfzelle("ENTF" + einheit_text(e.entf), 2)
        << kopfzelle("AUFSATZ" + einheit_text(e.aufsatz), 2)
        << kopfzelle("AUFSATZ change " + je + einheit_text(e.aufsatz), 2)
        << kopfzelle("VORHALT" + einheit_text(e.vorhalt), 2) << kopfzelle("FLUGZEIT" + einheit_text(e.flugzeit), 2);
    // Steps of two rely on korrekturen_waehlen, which appends +step and -step of a condition
    // directly after each other. The first of the pair names both, and its head spans two columns.
    // Another order there would put the wrong heading over the values.
    for (std::size_t i = 0; i < k.korrekturen.size(); i += 2) {
        const Korrekturspalte& kor = k.korrekturen[i];
        const Einheit& g = kor.vorhalt ? e.vorhalt : e.aufsatz;
        aus << kopfzelle(std::string(kor.vorhalt ? "VORHALT" : "AUFSATZ") + " change" + einheit_text(g) + " " +
                             xml_text(je_schritt(kor)),
                         1, 2);
    }
    // Without further columns the group must be left out: kopfzelle writes no colspan for 0, and
    // the head would gain a column that no row fills.
    if (!k.buchspalten.empty())
        aus << kopfzelle("As the book holds them, standard conditions", 1, static_cast<int>(k.buchspalten.size()));
    if (notizen) aus << kopfzelle("Note", 2);
    aus << "</tr>\n<tr>";
    // Only the grouped columns need a cell in this second row; the others reach down into it with
    // a rowspan of 2.
    for (const Korrekturspalte& kor : k.korrekturen)
        aus << kopfzelle(xml_text(schritttext(kor)) + (kor.extrapoliert ? kExtrapoliert : ""));
    for (const Buchspalte& sp : k.buchspalten) aus << kopfzelle(xml_text(sp.name) + einheit_text(sp.einheit));
    aus << "</tr>\n</thead>\n<tbody>\n";
    for (const Kartenzeile& z : s.zeilen) {
        // The cells must follow the order of the head. The change per 100 is a difference of two
        // AUFSATZ values and takes the decimals of AUFSATZ; it is written by hand because zelle
        // has no place for the mark, which is dropped when there is no number to qualify.
        aus << "<tr>" << zelle(z.werte[0], st.entf) << zelle(z.werte[1], st.aufsatz) << "<td>"
            << (std::isfinite(z.je_100) ? zahl_fest(z.je_100, st.aufsatz) : "-")
            << (z.je_100_extrapoliert && std::isfinite(z.je_100) ? kExtrapoliert : "") << "</td>"
            << zelle(z.werte[2], st.vorhalt) << zelle(z.werte[3], st.flugzeit);
        // standardzeilen appends one value per entry of k.korrekturen in the same order, so the
        // index also finds the column's quantity and with it the decimals.
        for (std::size_t i = 0; i < z.korrekturen.size(); ++i)
            aus << zelle(z.korrekturen[i], k.korrekturen[i].vorhalt ? st.vorhalt : st.aufsatz);
        for (std::size_t i = 0; i < z.buch.size(); ++i) aus << zelle(z.buch[i], st.buch[i]);
        if (notizen) aus << notizzelle(notiz(z));
        aus << "</tr>\n";
    }
    aus << "</tbody>\n</table>\n";
}

void parabeltabelle(std::ostream& aus, const Karte& k, const Kartenabschnitt& s) {
    const Einheiten& e = k.einheiten;
    const Kartenstellen& st = k.stellen;
    const bool notizen = mit_notizen(s.parabel);
    // The order is that of the values in p.flach and p.steil, which are read by the same index 0
    // to 2 below.
    const std::array<const Einheit*, 3> einheiten = {&e.aufsatz, &e.flugzeit, &e.drift};
    const std::array<int, 3> stellen = {st.aufsatz, st.flugzeit, st.drift};
    const char* const namen[3] = {"AUFSATZ", "FLUGZEIT", "DRIFT"};
    // AUFSATZ, its change per 100, FLUGZEIT and DRIFT, then the book's columns: the width of each
    // branch's group head.
    const int je_ast = 4 + static_cast<int>(k.buchspalten.size());
    aus << "<table>\n<thead>\n<tr>" << kopfzelle("ENTF" + einheit_text(e.entf), 2) << kopfzelle("Low angle", 1, je_ast)
        << kopfzelle("High angle", 1, je_ast);
    if (notizen) aus << kopfzelle("Note", 2);
    aus << "</tr>\n<tr>";
    for (int ast = 0; ast < 2; ++ast) {
        // AUFSATZ stands outside the loop because its change column comes between it and the other
        // two; the rows below are split the same way.
        aus << kopfzelle(std::string(namen[0]) + einheit_text(*einheiten[0]))
            << kopfzelle("AUFSATZ change per 100 " + xml_text(e.entf.name) + einheit_text(e.aufsatz));
        for (int i = 1; i < 3; ++i) aus << kopfzelle(std::string(namen[i]) + einheit_text(*einheiten[i]));
        for (const Buchspalte& sp : k.buchspalten)
            aus << kopfzelle(xml_text(sp.name) + einheit_text(sp.einheit) + " (book)");
    }
    aus << "</tr>\n</thead>\n<tbody>\n";
    // The index ties three parallel lists together: parabel() adds one entry to parabel_buch and
    // parabel_je_100 for every row of parabel.
    for (std::size_t r = 0; r < s.parabel.size(); ++r) {
        const Parabelzeile& p = s.parabel[r];
        aus << "<tr>" << zelle(p.entf, st.entf);
        for (int ast = 0; ast < 2; ++ast) {
            const auto& l = ast == 0 ? p.flach : p.steil;
            // Where a range has no solution on this branch, every index gives an empty optional
            // and so a -, which keeps the row at its full width.
            const auto wert = [&l](int i) { return l ? std::optional<double>((*l)[i]) : std::nullopt; };
            aus << zelle(wert(0), stellen[0]) << zelle(s.parabel_je_100[r][ast], st.aufsatz);
            for (int i = 1; i < 3; ++i) aus << zelle(wert(i), stellen[i]);
            // One list holds the low row's values and then the high row's. With three book
            // columns, the second one of the high branch is at 1 * 3 + 1 = 4.
            for (std::size_t i = 0; i < k.buchspalten.size(); ++i)
                aus << zelle(s.parabel_buch[r][ast * k.buchspalten.size() + i], st.buch[i]);
        }
        if (notizen) aus << notizzelle(notiz(p));
        aus << "</tr>\n";
    }
    aus << "</tbody>\n</table>\n";
}

// What the marks and the missing corrections mean.
void notizen(std::ostream& aus, const Karte& k) {
    // The notes are gathered as plain text and escaped once, when written. Escaping a unit name
    // here already, as the table heads do, would show its entities to the reader.
    std::vector<std::string> n;
    const std::string je_100 = "AUFSATZ change per 100 " + k.einheiten.entf.name +
                               ": AUFSATZ at the range 100 farther less AUFSATZ at this range";
    if (k.kopf.parabel) {
        n.push_back("The apex (SCHEITEL, " + zahl_voll(k.scheitel) + " " + k.einheiten.entf.name +
                    ") is where the low- and the high-angle branch meet; - where a range has no such solution.");
        n.push_back(je_100 + ", on the same branch; - where that range has no solution on it within the table.");
    } else {
        n.push_back(je_100 + ", under the card's conditions; " + kExtrapoliert +
                    " where the range 100 farther lies beyond the book's table (extrapolated).");
        if (!k.korrekturen.empty())
            n.push_back(
                "Unit corrections: the change when the condition is one step above (+) or below (\u2212) its "
                "standard value, the others standard, with the decimals the book gives AUFSATZ and VORHALT; " +
                std::string(kExtrapoliert) +
                " in a head: that value lies beyond the levels of the book's tables (extrapolated).");
        for (const Ohne_korrektur& o : k.ohne_korrektur)
            n.push_back("No unit correction for " + std::string(KARTENBEDINGUNGEN[o.bedingung].wort) + " (" +
                        BEDINGUNGEN[o.bedingung].name + "): " + o.grund + ", so it changes nothing.");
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
    // The notes are repeated in every section, with or without data, as each prints on pages of
    // its own and may be used apart from the rest.
    for (std::size_t i = 0; i < k.abschnitte.size(); ++i) {
        const Kartenabschnitt& s = k.abschnitte[i];
        aus << "<section class=\"abschnitt abschnitt" << i << "\">\n<h2>" << xml_text(winkeltext(s)) << "</h2>\n";
        // This must be tested first: a section with a reason has no rows, and either table
        // function would write a head over an empty body.
        if (!s.ohne_daten.empty())
            aus << "<p class=\"notizen\">No firing data at this target angle: " << xml_text(s.ohne_daten) << ".</p>\n";
        else if (k.kopf.parabel) parabeltabelle(aus, k, s);
        else standardtabelle(aus, k, s);
        notizen(aus, k);
        aus << "</section>\n";
    }
    // The chart has no numbered class, so its page takes the general foot, which names the
    // conditions but no target angle.
    aus << "<section class=\"diagramm\">\n";
    diagramm_svg(aus, k.diagramm, false);
    aus << "</section>\n</body>\n</html>\n";
}

}  // namespace werkzeug
