// table: the whole current table under the given conditions.
#include "tafel.h"

#include "befehle.h"
#include "optionen.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <memory>

namespace werkzeug {

// Turns a choice of ranges into the rows of a range table and prints them as text, CSV or JSON for
// the table subcommand. The option values become a list of ranges in weiten, which tafelzeilen or
// parabelzeilen answers by querying the book; berechnen gathers the rows, and on request the
// book's further columns, in one Tafelergebnis that the three writers read. Ranges travel as
// floats in the library's unit and are converted when a row is built. Each column order (values,
// units, names) is kept in parallel arrays, so a change to one has to be made in the others as
// well.
void Weitenwahl::anmelden(CLI::App& befehl) {
    const char* gruppe = "Ranges (the rows of the book's table when none is given)";
    // The check matters beyond the command line: weiten divides by the step, so zero or a negative
    // value must not get through.
    befehl
        .add_option("--step", schritt,
                    "list a range every STEP (in the unit of the range column, m in the example books)")
        ->check(CLI::PositiveNumber)
        ->type_name("STEP")
        ->group(gruppe);
    // Both limits are optionals without a default, so weiten can tell "not given" from a given 0
    // and then falls back to the ends of the table.
    befehl.add_option("--from", von, "the first range to list; the table's first when not given")
        ->check(zahl_pruefung())
        ->type_name("RANGE")
        ->group(gruppe);
    befehl.add_option("--to", bis, "the last range to list; the table's last when not given")
        ->check(zahl_pruefung())
        ->type_name("RANGE")
        ->group(gruppe);
}

namespace {

// Kept as a double because the count is compared before it is cast to int; a tiny step could give
// a count that no int holds.
constexpr double kHoechstensWeiten = 100000.0;

// The ranges listed when no step is given: the rows the queries search
// (PARABEL: the header's grid), in the library's unit.
std::vector<float> grundweiten(const Abfrage& a) {
    std::vector<float> weiten;
    // Standard books list the rows of the table that belongs to the given conditions, so the
    // ranges can change with the conditions.
    if (!a.buch.parabel()) {
        for (const wurfbuch::Tafelzeile& z : a.buch.aktuelle_tafel(a.bedingungen).zeilen)
            weiten.push_back(z.entfernung);
        return weiten;
    }
    const Raster r = a.buch.raster();
    // The caller takes front() and back() of the result, which an empty list does not have.
    if (r.anzahl == 0)
        throw Abbruch{kBuchFehler, "the book's range grid (MIN " + zahl_voll(r.min) + ", MAX " + zahl_voll(r.max) +
                                       ", DELTA " + zahl_voll(r.delta) + ") gives no ranges to list"};
    for (int i = 0; i < r.anzahl; ++i) weiten.push_back(r.weite(i));
    return weiten;
}

// The smallest and largest range to test against come from the ENTF column of the table chosen by
// the query's own conditions.
Bereich weitenbereich(const Abfrage& a) { return abdeckung(a.buch.aktuelle_tafel(a.bedingungen), ENTF); }

}  // namespace

std::vector<Weite> weiten(const Abfrage& a, const Weitenwahl& wahl) {
    if (a.buch.parabel()) parabelspalten_pruefen(a);
    zeilen_pruefen(a);
    const Einheit& e = a.eingabe.entf;
    // The first and last entries serve as default limits, so the list has to ascend: a descending
    // one would end in the error below.
    const std::vector<float> grund = grundweiten(a);
    const float von = wahl.von ? e.eingeben(*wahl.von) : grund.front();
    const float bis = wahl.bis ? e.eingeben(*wahl.bis) : grund.back();
    // Equal limits pass and can give a single range.
    if (von > bis)
        throw Abbruch{kAufrufFehler, "the first range (" + zahl_voll(e.zeigen(von)) + " " + e.name +
                                         ") lies beyond the last (" + zahl_voll(e.zeigen(bis)) + " " + e.name + ")"};
    std::vector<Weite> liste;
    if (wahl.schritt) {
        // The steps are counted in the unit the user typed, not the library's, so the listed
        // ranges fall on round numbers of that unit.
        const double erste = e.zeigen(von);
        // From 4000 to 6000 in steps of 100 gives 2000 / 100 = 20, plus the first range, 21. The
        // 1e-6 saves the last range when rounding turns 20 into 19.9999999. A last range off the
        // step is not listed: 4000 to 4250 ends at 4200.
        const double anzahl = std::floor((e.zeigen(bis) - erste) / *wahl.schritt + 1e-6) + 1.0;
        if (anzahl > kHoechstensWeiten)
            throw Abbruch{kAufrufFehler, "--step " + zahl_voll(*wahl.schritt) + " gives " + zahl_voll(anzahl) +
                                             " ranges; at most 100000 are listed: choose a larger step"};
        // Each range is computed from the first one rather than by adding to the previous, so
        // rounding errors do not pile up over a long list.
        for (int i = 0; i < static_cast<int>(anzahl); ++i) liste.push_back({e.eingeben(erste + i * *wahl.schritt)});
    } else {
        // Without a step the limits only filter, both ends included; they add no range of their
        // own.
        for (float w : grund)
            if (w >= von && w <= bis) liste.push_back({w});
    }
    // Reached when the limits fall between two neighbouring rows, such as 120 to 180 with rows at
    // 100 and 200. A step gives at least its first range.
    if (liste.empty())
        throw Abbruch{kBuchFehler, "no row of the book's table lies between " + zahl_voll(e.zeigen(von)) + " and " +
                                       zahl_voll(e.zeigen(bis)) + " " + e.name + "; --step lists ranges between rows"};
    // PARABEL books leave out what their table does not cover (parabelzeilen).
    if (a.buch.parabel()) return liste;
    const Bereich b = weitenbereich(a);
    int draussen = 0;
    float erste_draussen = 0.0f;
    for (Weite& w : liste) {
        w.ausserhalb = !b.enthaelt(w.wert);
        // The count rises for ranges outside only, and the old value 0 marks the first of them,
        // which the message names.
        if (w.ausserhalb && draussen++ == 0) erste_draussen = w.wert;
    }
    // One call covers the whole list: with three ranges outside, the text names the first and adds
    // "and 2 more".
    if (draussen > 0)
        ausserhalb(a,
                   "the range " + zahl_voll(e.zeigen(erste_draussen)) + " " + e.name +
                       (draussen > 1 ? " (and " + std::to_string(draussen - 1) + " more of those asked for)" : ""),
                   bereichstext(b, a.ausgabe.entf));
    return liste;
}

// Gives exactly one row per range, in the same order; berechnen relies on that to pair the further
// columns with the rows by index.
std::vector<Tafelzeile> tafelzeilen(Abfrage& a, const Bedingungen& bedingungen, const std::vector<Weite>& weiten) {
    const Einheiten& e = a.ausgabe;
    std::vector<Tafelzeile> zeilen;
    zeilen.reserve(weiten.size());
    for (const Weite& w : weiten) {
        const Schusswerte s = a.buch.tafelwerte(NAME_ENTF, w.wert, bedingungen);
        // The order here is that of STANDARD_SPALTEN and standard_einheiten, which the writers use
        // to label the four values.
        zeilen.push_back({e.entf.zeigen(s.entf), e.aufsatz.zeigen(s.aufsatz), e.vorhalt.zeigen(s.vorhalt),
                          e.flugzeit.zeigen(s.flugzeit)});
    }
    return zeilen;
}

// The ranges are chosen under the query's own conditions, while the values are computed under
// those passed in; the two may differ.
std::vector<Tafelzeile> tafelzeilen(Abfrage& a, const Bedingungen& bedingungen) {
    return tafelzeilen(a, bedingungen, weiten(a, {}));
}

// The result can be shorter than the list of ranges, so a row's index says nothing about its place
// in that list; use the row's entf instead.
std::vector<Parabelzeile> parabelzeilen(Abfrage& a, const std::vector<Weite>& weiten) {
    const Einheiten& e = a.ausgabe;
    const Bereich b = weitenbereich(a);
    const float scheitel = a.buch.kopf().scheitel;
    std::vector<Parabelzeile> zeilen;
    std::vector<std::string> ausgelassen;
    for (const Weite& w : weiten) {
        const float weite = w.wert;
        // An uncovered range is skipped and collected here, where a standard book goes through
        // ausserhalb, so one grid point past the table does not stop the whole listing.
        if (!b.enthaelt(weite)) {
            ausgelassen.push_back(zahl_voll(e.entf.zeigen(weite)));
            continue;
        }
        const ParabelWerte p = a.buch.artillerie(NAME_ENTF, weite);
        Parabelzeile z;
        z.entf = e.entf.zeigen(weite);
        // The order AUFSATZ, FLUGZEIT, DRIFT has to match PARABEL_SPALTEN and parabel_einheiten.
        auto werte = [&](const Loesung& l) {
            return std::array<double, 3>{e.aufsatz.zeigen(l.aufsatz), e.flugzeit.zeigen(l.flugzeit),
                                         e.drift.zeigen(l.drift)};
        };
        // A branch without a solution stays an empty optional, which the writers show as "-", an
        // empty field or null.
        if (p.flach.vorhanden) z.flach = werte(p.flach);
        if (p.steil.vorhanden) z.steil = werte(p.steil);
        // True when a range at or beyond the apex was answered with the apex row itself. With the
        // apex at 5000, a query for 5100 answered from the row at 5000 counts; one for 4900 does
        // not, even if it got the same row.
        z.scheitel = p.flach.vorhanden && weite >= scheitel && p.flach.entf == scheitel;
        zeilen.push_back(z);
    }
    // Collected into a single warning, so that a long grid does not print one line per range.
    if (!ausgelassen.empty())
        warnen((ausgelassen.size() == 1 ? "the grid range " : "the grid ranges ") + verbunden(ausgelassen) + " " +
               e.entf.name + (ausgelassen.size() == 1 ? " lies" : " lie") + " outside the book's table, which covers " +
               bereichstext(b, e.entf) + ": left out");
    if (zeilen.empty()) throw Abbruch{kBuchFehler, "no range of the book's grid asked for lies within its table"};
    return zeilen;
}

std::vector<Parabelzeile> parabelzeilen(Abfrage& a) { return parabelzeilen(a, weiten(a, {})); }

namespace {

// Compared with the names as the library holds them, before als_utf8 is applied.
const char* const ABGEFRAGTE_SPALTEN[] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT", "DRIFT"};

}  // namespace

std::vector<Buchspalte> zusatzspalten(const Buch& buch) {
    // buchwert reads the same front table, which is what makes the stored column index valid
    // there.
    const std::vector<wurfbuch::Tafelspalte>& standard = buch.tafeln().front().spalten;
    std::vector<Buchspalte> spalten;
    // The index counts the skipped columns too: with ENTF, AUFSATZ, FALLW the entry for FALLW
    // keeps 2, not 0.
    for (std::size_t c = 0; c < standard.size(); ++c) {
        const std::string& name = standard[c].name;
        if (std::find(std::begin(ABGEFRAGTE_SPALTEN), std::end(ABGEFRAGTE_SPALTEN), name) !=
            std::end(ABGEFRAGTE_SPALTEN))
            continue;
        // The table holds the values as the book writes them; the unit
        // factor applies to the current table only.
        spalten.push_back({als_utf8(name), einheit(standard[c].einheit, 1.0f, false), static_cast<int>(c)});
    }
    return spalten;
}

std::optional<double> buchwert(const Buch& buch, const Buchspalte& spalte, float weite, bool steil) {
    const wurfbuch::Buchtafel& standard = buch.tafeln().front();
    const int entf = spalte_namens(standard, "ENTF");
    const int aufsatz = spalte_namens(standard, "AUFSATZ");
    if (entf < 0) return std::nullopt;
    const std::vector<float>* gewaehlt = nullptr;
    for (const std::vector<float>& z : standard.zeilen) {
        // Exact float equality is meant: only a range that is itself a row has a book value, and
        // nothing is interpolated. With rows at 100 and 200, a range of 150 finds none. Of two
        // rows with settings 300 and 900, the low angle takes 300 and the high angle 900; without
        // an AUFSATZ column the first match stands for both.
        if (z[entf] != weite) continue;
        // A range a PARABEL table holds twice: the low-angle row has the
        // smaller elevation setting.
        if (gewaehlt == nullptr ||
            (aufsatz >= 0 && (steil ? z[aufsatz] > (*gewaehlt)[aufsatz] : z[aufsatz] < (*gewaehlt)[aufsatz])))
            gewaehlt = &z;
    }
    if (gewaehlt == nullptr) return std::nullopt;
    return spalte.einheit.zeigen((*gewaehlt)[spalte.spalte]);
}

namespace {

struct Tafeloptionen {
    Abfrageoptionen abfrage;
    Weitenwahl weiten;
    bool spalten = false;
    bool bogenmass = false;
    Format format = Format::text;
};

// The book's further columns of one row (PARABEL: those of the low-angle
// row, then those of the high-angle one); none where the range is not a
// row of the book's table.
using Zusatzwerte = std::vector<std::optional<double>>;

// Either zeilen or parabel is filled, as kopf.parabel tells. With --columns, zusatzwerte runs
// parallel to the filled one; without it, both zusatz and zusatzwerte are empty.
struct Tafelergebnis {
    Kopf kopf;
    Einheiten einheiten;
    std::vector<Tafelzeile> zeilen;        // standard ballistics
    std::vector<Parabelzeile> parabel;     // PARABEL
    std::vector<Buchspalte> zusatz;        // with --columns
    std::vector<Zusatzwerte> zusatzwerte;  // per row
};

const char* const STANDARD_SPALTEN[4] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT"};
const char* const PARABEL_SPALTEN[3] = {"AUFSATZ", "FLUGZEIT", "DRIFT"};
const char* const AESTE[2] = {"low", "high"};

// The pointers refer into e, so the units passed in must outlive the returned array.
std::array<const Einheit*, 4> standard_einheiten(const Einheiten& e) {
    return {&e.entf, &e.aufsatz, &e.vorhalt, &e.flugzeit};
}
std::array<const Einheit*, 3> parabel_einheiten(const Einheiten& e) { return {&e.aufsatz, &e.flugzeit, &e.drift}; }

std::string titel(const std::string& name, const Einheit& e) { return name + " [" + e.name + "]"; }

// The further columns' heads: each as the book names it, marked as the
// book's own values.
std::vector<std::string> zusatztitel(const Tafelergebnis& t) {
    // The trailing underscore keeps the function titel visible; a local of the same name would
    // hide it in the call below.
    std::vector<std::string> titel_;
    // All low-angle heads come first, then all high-angle ones, the order in which berechnen
    // stores the values.
    for (int ast = 0; ast < (t.kopf.parabel ? 2 : 1); ++ast)
        for (const Buchspalte& s : t.zusatz)
            titel_.push_back((t.kopf.parabel ? std::string(AESTE[ast]) + " " : "") +
                             titel(s.name + " (book)", s.einheit));
    return titel_;
}

void zusatz_anfuegen(std::vector<std::string>& zeile, const Tafelergebnis& t, std::size_t i) {
    // Without further columns zusatzwerte has no entries, so indexing it by row would run past its
    // end.
    if (t.zusatz.empty()) return;
    const Zusatzwerte& w = t.zusatzwerte[i];
    // A PARABEL row holds the columns twice, and the remainder maps the second half back to its
    // column: with 2 columns, value 3 belongs to column 1.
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
    // One letter per column, sized to cover either layout: a standard table has 4 columns of its
    // own, a PARABEL one 1 + 6 = 7.
    const std::string rechts(4 + 6 + zusatz.size(), 'r');
    if (!t.kopf.parabel) {
        const auto e = standard_einheiten(t.einheiten);
        std::vector<std::vector<std::string>> z(1);
        for (int i = 0; i < 4; ++i) z[0].push_back(titel(STANDARD_SPALTEN[i], *e[i]));
        z[0].insert(z[0].end(), zusatz.begin(), zusatz.end());
        for (std::size_t r = 0; r < t.zeilen.size(); ++r) {
            z.emplace_back();
            for (int i = 0; i < 4; ++i) z.back().push_back(zahl_fest(t.zeilen[r][i], e[i]->stellen()));
            zusatz_anfuegen(z.back(), t, r);
        }
        tabelle_ausgeben(aus, z, 1, rechts);
        zusatz_fussnote(aus, t);
        return;
    }
    const auto e = parabel_einheiten(t.einheiten);
    // Two head rows: the empty cells place each angle's name over the first of its three columns,
    // after the range column.
    std::vector<std::vector<std::string>> z = {{"", "low angle", "", "", "high angle", "", ""},
                                               {titel("ENTF", t.einheiten.entf)}};
    for (int ast = 0; ast < 2; ++ast)
        for (int i = 0; i < 3; ++i) z[1].push_back(titel(PARABEL_SPALTEN[i], *e[i]));
    z[1].insert(z[1].end(), zusatz.begin(), zusatz.end());
    // Pads the upper head row with empty cells to the width of the lower: one further column makes
    // it 9 instead of 7.
    z[0].resize(z[1].size());
    for (std::size_t r = 0; r < t.parabel.size(); ++r) {
        const Parabelzeile& p = t.parabel[r];
        std::vector<std::string> zeile = {zahl_fest(p.entf, t.einheiten.entf.stellen())};
        // A missing solution still fills three cells, otherwise the high-angle values would slip
        // under the low-angle heads.
        for (const auto* l : {&p.flach, &p.steil}) {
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
    // PARABEL heads carry the branch in front, as in low_FALLW_book_m and high_FALLW_book_m, so
    // the names stay distinct. A column whose unit is named "no unit" gets no unit suffix.
    for (int ast = 0; ast < (t.kopf.parabel ? 2 : 1); ++ast)
        for (const Buchspalte& s : t.zusatz)
            titel_.push_back((t.kopf.parabel ? std::string(AESTE[ast]) + "_" : "") + s.name + "_book" +
                             (s.einheit.name == "no unit" ? "" : "_" + s.einheit.name));
    return titel_;
}

void zusatz_csv(std::vector<std::string>& teile, const Tafelergebnis& t, std::size_t i) {
    if (t.zusatz.empty()) return;
    // A missing value becomes an empty field, which keeps the number of fields equal to that of
    // the head.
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
    aus << verbunden(kopf, ",") << '\n';
    // Both row loops can run unconditionally, since one of the two lists is empty.
    for (std::size_t r = 0; r < t.zeilen.size(); ++r) {
        std::vector<std::string> teile;
        for (double w : t.zeilen[r]) teile.push_back(zahl_voll(w));
        zusatz_csv(teile, t, r);
        aus << verbunden(teile, ",") << '\n';
    }
    for (std::size_t r = 0; r < t.parabel.size(); ++r) {
        const Parabelzeile& p = t.parabel[r];
        std::vector<std::string> teile = {zahl_voll(p.entf)};
        for (const auto* l : {&p.flach, &p.steil})
            for (int i = 0; i < 3; ++i) teile.push_back(*l ? zahl_voll((**l)[i]) : "");
        zusatz_csv(teile, t, r);
        aus << verbunden(teile, ",") << '\n';
    }
}

// "book": {"FALLW": 77, ...}: the further columns of one row or branch.
Json zusatz_json(const Tafelergebnis& t, std::size_t zeile, std::size_t ast) {
    Json j = Json::object();
    for (std::size_t k = 0; k < t.zusatz.size(); ++k) {
        // The high-angle values follow the low-angle ones: with 2 columns, branch 1 and column 0
        // give index 2.
        const auto& w = t.zusatzwerte[zeile][ast * t.zusatz.size() + k];
        // A missing value is written as null and the key stays, so each row offers the same keys.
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
                    // The key stays with null, so a reader can tell "no solution" from a misspelt
                    // name.
                    z[AESTE[ast]] = nullptr;
                    continue;
                }
                Json loesung = Json::object();
                for (int i = 0; i < 3; ++i) loesung[PARABEL_SPALTEN[i]] = (*l)[i];
                // Here the book's values sit inside their branch, as the two branches may come
                // from different rows; a standard row carries them directly.
                if (!t.zusatz.empty()) loesung["book"] = zusatz_json(t, r, ast);
                z[AESTE[ast]] = loesung;
            }
            zeilen.push_back(z);
        }
    }
    // Units are given once per column, because both branches share them.
    if (!t.zusatz.empty()) {
        Json buch = Json::object();
        for (const Buchspalte& s : t.zusatz) buch[s.name] = s.einheit.name;
        einheiten["book"] = buch;
    }
    j["units"] = einheiten;
    j["rows"] = zeilen;
    json_schreiben(aus, j);
}

Tafelergebnis berechnen(Abfrage& a, const Tafeloptionen& o) {
    Tafelergebnis t{kopf(a), a.ausgabe, {}, {}, {}, {}};
    const std::vector<Weite> liste = weiten(a, o.weiten);
    if (a.buch.parabel()) t.parabel = parabelzeilen(a, liste);
    else t.zeilen = tafelzeilen(a, a.bedingungen, liste);
    // Leaving zusatz empty is what tells the writers to omit the further columns and the footnote.
    if (!o.spalten) return t;
    t.zusatz = zusatzspalten(a.buch);
    // The ranges of the rows as the library holds them: a PARABEL row left
    // out has no place here.
    std::vector<float> entf;
    if (t.kopf.parabel)
        for (const Parabelzeile& p : t.parabel) entf.push_back(a.eingabe.entf.eingeben(p.entf));
    else
        for (const Weite& w : liste) entf.push_back(w.wert);
    for (float weite : entf) {
        Zusatzwerte w;
        for (bool steil : {false, true}) {
            // A standard book has one branch, so its rows get one value per further column instead
            // of two.
            if (steil && !t.kopf.parabel) break;
            for (const Buchspalte& s : t.zusatz) w.push_back(buchwert(a.buch, s, weite, steil));
        }
        // Stored even when no value was found, since the writers look these up by row index.
        t.zusatzwerte.push_back(w);
    }
    return t;
}

}  // namespace

Befehl table_befehl(CLI::App& werkzeug) {
    // Shared with the callback below: the parser writes into these options after this function has
    // returned, so they must not live on its stack.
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
    format_option(*befehl, o->format, {Format::text, Format::csv, Format::json});
    befehl->footer(
        "Examples:\n"
        "  wurfbuch table examples/feldhaubitze.wub --air-temp -10 --format csv\n"
        "  wurfbuch table examples/feldhaubitze.wub --step 100 --from 4000 --to 6000 --columns\n"
        "  wurfbuch table examples/moerser.wub --format json");
    return {befehl, [o] {
                // The query is prepared inside the callback because the options hold their values
                // only once the command line has been parsed.
                Abfrage a = abfrage_vorbereiten(o->abfrage, o->bogenmass);
                // All rows are computed before anything is written, so an Abbruch raised on the
                // way leaves no half-printed table on standard output.
                const Tafelergebnis t = berechnen(a, *o);
                switch (o->format) {
                    case Format::text:
                        text(std::cout, t);
                        break;
                    case Format::csv:
                        csv(std::cout, t);
                        break;
                    case Format::json:
                        json(std::cout, t);
                        break;
                }
                return kErfolg;
            }};
}

}  // namespace werkzeug
