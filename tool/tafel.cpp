// table: the whole current table under the given conditions.
#include "befehle.h"
#include "optionen.h"
#include "tabellendatei.h"
#include "zeilen.h"

#include <cmath>
#include <iostream>
#include <memory>

namespace werkzeug {

namespace {

// Computes the current table of a book under given conditions and writes it as text, CSV or JSON.
// berechnen builds the list of ranges, has the rows for one of the two kinds of ballistics
// computed and, with --columns, looks up the book's further columns for those same rows. The
// renderers choose their layout by the kind of ballistics and join rows, statuses and further
// values by index, so these lists must stay in step. The command's action runs only after parsing,
// on options it shares with the parser.
struct Tafeloptionen {
    Abfrageoptionen abfrage;
    Weitenwahl weiten;
    bool spalten = false;
    bool bogenmass = false;
    Format format = Format::text;
};

// Either zeilen with weiten or parabel is filled, the other kind staying empty. Entry i of weiten
// and of zusatzwerte belongs to row i.
struct Tafelergebnis {
    Kopf kopf;
    Einheiten einheiten;
    std::vector<Tafelzeile> zeilen;        // standard ballistics
    std::vector<Weite> weiten;             // ... their ranges, as the library judged them
    std::vector<Parabelzeile> parabel;     // PARABEL
    std::vector<Buchspalte> zusatz;        // with --columns
    // For PARABEL each row is read as the values of the low branch followed by those of the high
    // one, so it is twice as long as zusatz.
    std::vector<Zusatzwerte> zusatzwerte;  // per row
};

// The order is that of the values in a Tafelzeile and of standard_einheiten; the renderers use one
// index for all three.
const char* const STANDARD_SPALTEN[4] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT"};
const char* const PARABEL_SPALTEN[3] = {"AUFSATZ", "FLUGZEIT", "DRIFT"};
// The position is the branch number used for the further columns: 0 low, 1 high.
const char* const AESTE[2] = {"low", "high"};

// The pointers refer into e, so e must live as long as the array; the renderers pass the units of
// the result they are showing.
std::array<const Einheit*, 4> standard_einheiten(const Einheiten& e) {
    return {&e.entf, &e.aufsatz, &e.vorhalt, &e.flugzeit};
}
std::array<const Einheit*, 3> parabel_einheiten(const Einheiten& e) { return {&e.aufsatz, &e.flugzeit, &e.drift}; }

std::string titel(const std::string& name, const Einheit& e) { return name + " [" + e.name + "]"; }

// The further columns' heads: each as the book names it, marked as the
// book's own values.
std::vector<std::string> zusatztitel(const Tafelergebnis& t) {
    std::vector<std::string> titel_;
    // For PARABEL the heads run through the low branch first and then the high one, matching the
    // order of the values in zusatzwerte.
    for (int ast = 0; ast < (t.kopf.parabel ? 2 : 1); ++ast)
        for (const Buchspalte& s : t.zusatz)
            titel_.push_back((t.kopf.parabel ? std::string(AESTE[ast]) + " " : "") +
                             titel(s.name + " (book)", s.einheit));
    return titel_;
}

void zusatz_anfuegen(std::vector<std::string>& zeile, const Tafelergebnis& t, std::size_t i) {
    // Must come before the access below: without --columns zusatzwerte is empty, and
    // t.zusatzwerte[i] would reach outside it.
    if (t.zusatz.empty()) return;
    const Zusatzwerte& w = t.zusatzwerte[i];
    for (std::size_t k = 0; k < w.size(); ++k)
        zeile.push_back(w[k] ? zahl_fest(*w[k], t.zusatz[k % t.zusatz.size()].einheit.stellen()) : "-");
}

void zusatz_fussnote(std::ostream& aus, const Tafelergebnis& t) {
    if (t.zusatz.empty()) return;
    aus << "\n(book): as the book's standard table holds it, under standard conditions; - where the range is "
           "not a row of that table\n";
}

void text(std::ostream& aus, const Tafelergebnis& t) {
    kopf_text(aus, t.kopf);
    const std::vector<std::string> zusatz = zusatztitel(t);
    // Long enough for either layout: 4 columns under standard ballistics or 7 for PARABEL, plus
    // the further ones.
    const std::string rechts(4 + 6 + zusatz.size(), 'r');
    if (!t.kopf.parabel) {
        const auto e = standard_einheiten(t.einheiten);
        std::vector<std::vector<std::string>> z(1);
        for (int i = 0; i < 4; ++i) z[0].push_back(titel(STANDARD_SPALTEN[i], *e[i]));
        z[0].insert(z[0].end(), zusatz.begin(), zusatz.end());
        for (std::size_t r = 0; r < t.zeilen.size(); ++r) {
            z.emplace_back();
            // A refused range keeps its place, its values shown as refused.
            const bool verweigert = wurfbuch::verweigert(t.weiten[r].status);
            // The range is printed even when the library refused it, so the reader sees which row
            // the word "refused" belongs to.
            z.back().push_back(zahl_fest(t.zeilen[r][0], e[0]->stellen()));
            for (int i = 1; i < 4; ++i)
                z.back().push_back(verweigert ? (i == 1 ? "refused" : "-")
                                              : zahl_fest(t.zeilen[r][i], e[i]->stellen()));
            zusatz_anfuegen(z.back(), t, r);
        }
        tabelle_ausgeben(aus, z, 1, rechts);
        zusatz_fussnote(aus, t);
        return;
    }
    const auto e = parabel_einheiten(t.einheiten);
    // Two head rows: the upper one names the branch over the first of its three columns, the lower
    // one the quantities.
    std::vector<std::vector<std::string>> z = {{"", "low angle", "", "", "high angle", "", ""},
                                               {titel("ENTF", t.einheiten.entf)}};
    for (int ast = 0; ast < 2; ++ast)
        for (int i = 0; i < 3; ++i) z[1].push_back(titel(PARABEL_SPALTEN[i], *e[i]));
    z[1].insert(z[1].end(), zusatz.begin(), zusatz.end());
    // Fills the upper head row with empty cells up to the width of the lower one, which may have
    // grown by the further columns.
    z[0].resize(z[1].size());
    for (std::size_t r = 0; r < t.parabel.size(); ++r) {
        const Parabelzeile& p = t.parabel[r];
        std::vector<std::string> zeile = {zahl_fest(p.entf, t.einheiten.entf.stellen())};
        for (const auto* l : {&p.flach, &p.steil}) {
            // *l asks whether the branch has a solution, **l reads its values. A missing one still
            // fills three cells, so the columns after it do not shift.
            for (int i = 0; i < 3; ++i) zeile.push_back(*l ? zahl_fest((**l)[i], e[i]->stellen()) : "-");
        }
        zusatz_anfuegen(zeile, t, r);
        z.push_back(zeile);
    }
    tabelle_ausgeben(aus, z, 2, rechts);
    zusatz_fussnote(aus, t);
}

// "FALLW_book_m": a further column's CSV head.
std::vector<std::string> zusatz_csv_titel(const Tafelergebnis& t) {
    std::vector<std::string> titel_;
    // Same order as in zusatztitel, but with underscores and without a suffix for a column that
    // has no unit: "low_FALLW_book_m" for PARABEL, "FALLW_book_m" otherwise.
    for (int ast = 0; ast < (t.kopf.parabel ? 2 : 1); ++ast)
        for (const Buchspalte& s : t.zusatz)
            titel_.push_back((t.kopf.parabel ? std::string(AESTE[ast]) + "_" : "") + s.name + "_book" +
                             (s.einheit.name == "no unit" ? "" : "_" + s.einheit.name));
    return titel_;
}

void zusatz_csv(std::vector<std::string>& teile, const Tafelergebnis& t, std::size_t i) {
    if (t.zusatz.empty()) return;
    // A value the book does not hold becomes an empty cell, where the text shows "-".
    for (const auto& w : t.zusatzwerte[i]) teile.push_back(w ? zahl_voll(*w) : "");
}

void csv(std::ostream& aus, const Tafelergebnis& t) {
    std::vector<std::string> kopf;
    if (!t.kopf.parabel) {
        const auto e = standard_einheiten(t.einheiten);
        for (int i = 0; i < 4; ++i) kopf.push_back(std::string(STANDARD_SPALTEN[i]) + "_" + e[i]->name);
    } else {
        const auto e = parabel_einheiten(t.einheiten);
        kopf.push_back("ENTF_" + t.einheiten.entf.name);
        for (const char* ast : AESTE)
            for (int i = 0; i < 3; ++i) kopf.push_back(std::string(ast) + "_" + PARABEL_SPALTEN[i] + "_" + e[i]->name);
    }
    const std::vector<std::string> zusatz = zusatz_csv_titel(t);
    kopf.insert(kopf.end(), zusatz.begin(), zusatz.end());
    aus << tabellen::csv_zeile(kopf);
    // This loop and the one over parabel need no test of the kind of book, since berechnen leaves
    // the other list empty.
    for (std::size_t r = 0; r < t.zeilen.size(); ++r) {
        std::vector<std::string> teile;
        // A refused range's values are empty cells.
        for (double w : t.zeilen[r]) teile.push_back(std::isfinite(w) ? zahl_voll(w) : "");
        zusatz_csv(teile, t, r);
        aus << tabellen::csv_zeile(teile);
    }
    for (std::size_t r = 0; r < t.parabel.size(); ++r) {
        const Parabelzeile& p = t.parabel[r];
        std::vector<std::string> teile = {zahl_voll(p.entf)};
        // Low before high, as in the head; a missing solution gives three empty cells.
        for (const auto* l : {&p.flach, &p.steil})
            for (int i = 0; i < 3; ++i) teile.push_back(*l ? zahl_voll((**l)[i]) : "");
        zusatz_csv(teile, t, r);
        aus << tabellen::csv_zeile(teile);
    }
}

// "book": {"FALLW": 77, ...}: the further columns of one row or branch.
Json zusatz_json(const Tafelergebnis& t, std::size_t zeile, std::size_t ast) {
    Json j = Json::object();
    for (std::size_t k = 0; k < t.zusatz.size(); ++k) {
        // Skips the values of the branches before: with three further columns, the high branch
        // starts at 3. Rows of standard ballistics pass branch 0.
        const auto& w = t.zusatzwerte[zeile][ast * t.zusatz.size() + k];
        j[t.zusatz[k].name] = w ? Json(*w) : Json(nullptr);
    }
    return j;
}

void json(std::ostream& aus, const Tafelergebnis& t) {
    Json j;
    kopf_json(j, t.kopf);
    Json einheiten = Json::object();
    Json zeilen = Json::array();
    if (!t.kopf.parabel) {
        const auto e = standard_einheiten(t.einheiten);
        for (int i = 0; i < 4; ++i) einheiten[STANDARD_SPALTEN[i]] = e[i]->name;
        for (std::size_t r = 0; r < t.zeilen.size(); ++r) {
            Json z = Json::object();
            for (int i = 0; i < 4; ++i) z[STANDARD_SPALTEN[i]] = t.zeilen[r][i];
            // The status stands beside the values so that a reader can tell a refused range from
            // an answered one.
            z["status"] = wurfbuch::schluessel(t.weiten[r].status);
            if (!t.zusatz.empty()) z["book"] = zusatz_json(t, r, 0);
            zeilen.push_back(z);
        }
    } else {
        const auto e = parabel_einheiten(t.einheiten);
        einheiten["ENTF"] = t.einheiten.entf.name;
        for (int i = 0; i < 3; ++i) einheiten[PARABEL_SPALTEN[i]] = e[i]->name;
        for (std::size_t r = 0; r < t.parabel.size(); ++r) {
            const Parabelzeile& p = t.parabel[r];
            Json z = {{"ENTF", p.entf}};
            for (std::size_t ast = 0; ast < 2; ++ast) {
                const auto& l = ast == 0 ? p.flach : p.steil;
                if (!l) {
                    // A missing solution is null as a whole, so its further columns are not
                    // written either.
                    z[AESTE[ast]] = nullptr;
                    continue;
                }
                Json loesung = Json::object();
                for (int i = 0; i < 3; ++i) loesung[PARABEL_SPALTEN[i]] = (*l)[i];
                // The further columns sit inside each solution, as the two branches have their own
                // values; under standard ballistics they sit in the row.
                if (!t.zusatz.empty()) loesung["book"] = zusatz_json(t, r, ast);
                z[AESTE[ast]] = loesung;
            }
            z["status"] = wurfbuch::schluessel(p.status);
            zeilen.push_back(z);
        }
    }
    // The units of the further columns go under "book", just as their values do, so they cannot
    // clash with the main quantities.
    if (!t.zusatz.empty()) {
        Json buch = Json::object();
        for (const Buchspalte& s : t.zusatz) buch[s.name] = s.einheit.name;
        einheiten["book"] = buch;
    }
    j["units"] = einheiten;
    j["rows"] = zeilen;
    json_schreiben(aus, j);
}

// Works out the ranges once and uses that list for the rows and, under standard ballistics, for
// the further columns as well.
Tafelergebnis berechnen(Abfrage& a, const Tafeloptionen& o) {
    Tafelergebnis t{kopf(a), a.ausgabe, {}, {}, {}, {}, {}};
    const std::vector<Weite> liste = weiten(a, o.weiten);
    // Kept only where the rows match the list one for one; PARABEL rows carry their own status,
    // and some ranges may have no row.
    if (!a.buch.parabel()) t.weiten = liste;
    if (a.buch.parabel()) t.parabel = parabelzeilen(a, liste);
    else t.zeilen = tafelzeilen(a, a.bedingungen, liste);
    // Leaves zusatz empty, which is the renderers' sign that no further columns were asked for.
    if (!o.spalten) return t;
    t.zusatz = zusatzspalten(a.buch);
    // The ranges of the rows as the library holds them: a PARABEL row left
    // out has no place here.
    std::vector<float> entf;
    if (t.kopf.parabel)
        for (const Parabelzeile& p : t.parabel) entf.push_back(a.eingabe.entf.eingeben(p.entf));
    else
        for (const Weite& w : liste) entf.push_back(w.wert);
    // One entry per row, in row order, as the renderers expect.
    for (float weite : entf) t.zusatzwerte.push_back(zusatzwerte(a.buch, t.zusatz, weite));
    return t;
}

// Read by both --format and the output, so the formats offered are those that have a renderer
// here.
const std::vector<Renderer<Tafelergebnis>> RENDERER = {{Format::text, text}, {Format::csv, csv}, {Format::json, json}};

}  // namespace

Befehl table_befehl(CLI::App& werkzeug) {
    // Shared with the action below, because the parser fills these fields only after this function
    // has returned.
    auto o = std::make_shared<Tafeloptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "table",
        "the current table under the given conditions, one row per row of the book's table or per --step "
        "(PARABEL books: per range of the book's grid, both solutions)");
    o->abfrage.anmelden(*befehl);
    o->weiten.anmelden(*befehl);
    befehl->add_flag("--columns", o->spalten,
                     "add the book's further columns (FALLW, V_END, ...) as its standard table holds them, "
                     "at the ranges that are rows of that table");
    radiant_option(*befehl, o->bogenmass);
    format_option(*befehl, o->format, RENDERER);
    befehl->footer(
        "Examples:\n"
        "  wurfbuch table examples/feldhaubitze.wub --air-temp -10 --format csv\n"
        "  wurfbuch table examples/feldhaubitze.wub --step 100 --from 4000 --to 6000 --columns\n"
        "  wurfbuch table examples/moerser.wub --format json");
    return {befehl, [o] {
                Abfrage a = abfrage_vorbereiten(o->abfrage, o->bogenmass);
                // The table is complete before the first line is written, so a failure in
                // berechnen leaves no half-printed output.
                darstellen(std::cout, RENDERER, o->format, berechnen(a, *o));
                return kErfolg;
            }};
}

}  // namespace werkzeug
