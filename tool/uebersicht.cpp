// summary: what a book holds.
#include "ausgabe.h"
#include "bedingungen.h"
#include "befehle.h"
#include "buch.h"
#include "optionen.h"

#include <iostream>
#include <memory>

namespace werkzeug {

namespace {

// Collects what the summary command reports in one Uebersicht value and prints it as text or as
// JSON. The action that summary_befehl returns calls berechnen, which opens the book and fills the
// value, and darstellen then prints it with the renderer for the chosen format. Both renderers
// take only that value and never the book, so whatever a format is to show must first be stored by
// berechnen. The effects of each condition are kept as data and put into words by wegzeilen for
// text and by wirkungen_json for JSON.
struct Uebersichtsoptionen {
    std::string buch;
    Format format = Format::text;
};

// A quantity of the current table and its unit.
struct Spalte {
    std::string name;
    std::string einheit;
};

// A condition: its standard value and what the book does with it.
struct Bedingungsbild {
    std::string name;
    float standard = 0.0f;
    Bedingungsweg weg;
};

// Filled once by berechnen and then only read. The fields depend on each other: weiten is shown
// only when zeilen is at least 2, and scheitel stays empty unless a PARABEL table has an apex row.
struct Uebersicht {
    // munition and version are kept as the book gives them and go through als_utf8 only on output,
    // as meldung does.
    std::string buch, munition, version;
    int pruefungsfehler = 0;
    float kaliber = 0.0f, masse = 0.0f, v0 = 0.0f;
    Raster raster;
    bool parabel = false;
    std::vector<Spalte> spalten;
    bool vorhalt_nur_abweichungen = false;  // the standard table has no lead column
    int zeilen = 0;                         // the rows the queries search
    Bereich weiten;                         // ... and the ranges they cover
    std::string entf_einheit;
    std::string scheitel;  // PARABEL: the apex row, as text
    std::vector<float> abschnitte;
    bool arbeitstafeln_leer = false;  // sections, but none at the angle 0
    std::vector<Bedingungsbild> bedingungen;
    // Kept apart from bedingungen because it comes from the header and has no Bedingungsweg; both
    // renderers add it to the conditions by hand.
    float laengswind = 0.0f;
    int status = 0;
    std::string meldung;
};

// The Buch lives only for this call, so the references taken from it on the way (header, table,
// row) must not end up in the result; texts and numbers are stored instead. An Abbruch thrown
// while opening the book is not caught here and leaves through the command's action.
Uebersicht berechnen(const Uebersichtsoptionen& o) {
    Buch buch(o.buch);
    const wurfbuch::Kopf& k = buch.kopf();
    Uebersicht u;
    u.buch = buch.pfad();
    u.pruefungsfehler = buch.pruefungsfehler();
    u.munition = k.munition;
    u.version = k.version;
    u.kaliber = k.kaliber;
    u.masse = k.masse;
    u.v0 = k.v0;
    u.raster = buch.raster();
    u.parabel = buch.parabel();
    const Einheiten e = einheiten(buch, false);
    // The two kinds of ballistics share three quantities and differ in one: PARABEL shows DRIFT,
    // the standard kind VORHALT. tabellentext looks for the name "VORHALT", so the spelling here
    // must match the one there.
    if (u.parabel) {
        u.spalten = {
            {"ENTF", e.entf.name}, {"AUFSATZ", e.aufsatz.name}, {"FLUGZEIT", e.flugzeit.name}, {"DRIFT", e.drift.name}};
    } else {
        u.spalten = {{"ENTF", e.entf.name},
                     {"AUFSATZ", e.aufsatz.name},
                     {"VORHALT", e.vorhalt.name},
                     {"FLUGZEIT", e.flugzeit.name}};
        // A negative column index means the first table has no column of that name. front() needs
        // at least one table in the book.
        u.vorhalt_nur_abweichungen = spalte_namens(buch.tafeln().front(), "VORHALT") < 0;
    }
    const Bedingungen standard = buch.standardwerte();
    // The table is the one in force under the standard conditions, so the row count, ranges and
    // apex below describe that table and not every table of the book.
    const wurfbuch::Tafel& tafel = buch.aktuelle_tafel(standard);
    u.zeilen = tafel.abfragezeilen;
    u.weiten = abdeckung(tafel, ENTF);
    u.entf_einheit = e.entf.name;
    // -1 stands for no apex row, and standard ballistics gets it without a search. The test below
    // then leaves u.scheitel empty, which the text output takes as nothing to add.
    const int scheitel = u.parabel ? scheitelzeile(tafel, k.scheitel) : -1;
    if (scheitel >= 0) {
        const wurfbuch::Tafelzeile& zeile = tafel.zeilen[scheitel];
        u.scheitel = "apex at " + zahl_voll(e.entf.zeigen(zeile.entfernung)) + " " + e.entf.name + " (AUFSATZ " +
                     zahl_voll(e.aufsatz.zeigen(zeile.aufsatz)) + " " + e.aufsatz.name + ")";
    }
    u.abschnitte = buch.buch().abschnittswinkel_strich();
    // Both parts are needed: a book without sections gives false even if its first table has no
    // parameters, since then there is no choice of angle to warn about.
    u.arbeitstafeln_leer = !u.abschnitte.empty() && buch.tafeln().front().parameter.empty();
    // One index serves the name, the standard value and the path, so BEDINGUNGEN, Bedingungen and
    // bedingungsweg must agree on the order of the conditions.
    for (int i = 0; i < kBedingungen; ++i)
        u.bedingungen.push_back({BEDINGUNGEN[i].name, standard[i], bedingungsweg(buch, i)});
    u.laengswind = k.laengswind;
    u.status = buch.status();
    u.meldung = buch.statusmeldung();
    return u;
}

// One line per table and list of levels: "table 1 on AUFSATZ, VORHALT: levels ...".
std::vector<std::string> wirkungszeilen(const std::vector<Wirkung>& wirkungen) {
    std::vector<std::string> zeilen;
    // Marks the effects already named in a line, so that each appears once. With AUFSATZ and
    // VORHALT in table 1 and AUFSATZ in table 2, all with the same levels, i = 0 takes the first
    // two, i = 1 is skipped and i = 2 starts the second line.
    std::vector<bool> erledigt(wirkungen.size(), false);
    for (std::size_t i = 0; i < wirkungen.size(); ++i) {
        if (erledigt[i]) continue;
        std::vector<std::string> groessen;
        const std::string stufen = stufentext(wirkungen[i]);
        // Starting at i itself puts the effect's own quantity first and marks it as done. Levels
        // are compared by their printed text, so two lists that print alike share a line.
        for (std::size_t j = i; j < wirkungen.size(); ++j) {
            if (!erledigt[j] && wirkungen[j].tafel == wirkungen[i].tafel && stufentext(wirkungen[j]) == stufen) {
                groessen.push_back(wirkungen[j].groesse);
                erledigt[j] = true;
            }
        }
        zeilen.push_back("table " + std::to_string(wirkungen[i].tafel) + " on " + verbunden(groessen) + ": levels " +
                         stufen);
    }
    return zeilen;
}

// Returns at least one line in every branch. text relies on this, because it prints a condition's
// name and standard value beside the first line and would drop the condition if there were none.
std::vector<std::string> wegzeilen(const Uebersicht& u, const Bedingungsbild& b) {
    if (u.parabel) return {"none: PARABEL ballistics does not depend on the conditions"};
    if (!b.weg.ueber_korrektur) {
        if (b.weg.wirkungen.empty()) return {"no table: the value changes nothing"};
        return wirkungszeilen(b.weg.wirkungen);
    }
    // korrektur counts from 0 and is negative when there is no such table, so it must be tested
    // before korrektur_von and korrektur_bis are used. Readers see numbers from 1: index 0 prints
    // as "correction table 1".
    if (b.weg.korrektur < 0) return {"no correction table to DELTA_V0: the value changes nothing"};
    std::vector<std::string> zeilen = {"correction table " + std::to_string(b.weg.korrektur + 1) +
                                       " to DELTA_V0: powder temperatures " + zahl_voll(b.weg.korrektur_von()) +
                                       " to " + zahl_voll(b.weg.korrektur_bis())};
    // The path has two stages, and a correction to DELTA_V0 has an effect only if tables for
    // DELTA_V0 follow, so the second line tells how the path ends.
    if (b.weg.wirkungen.empty()) zeilen.push_back("and no DELTA_V0 table: the value changes nothing");
    else zeilen.push_back("and from there through the DELTA_V0 tables");
    return zeilen;
}

std::string tabellentext(const Uebersicht& u) {
    std::vector<std::string> spalten;
    for (const Spalte& s : u.spalten) {
        std::string text = s.name + " [" + s.einheit + "]";
        if (s.name == "VORHALT" && u.vorhalt_nur_abweichungen) text += " (deviations only: no lead column)";
        spalten.push_back(text);
    }
    // The ranges need two rows or more. With one row the text begins "1 row (too few to answer); "
    // and goes on with the columns; the apex is held back by the same limit.
    std::string bereich =
        u.zeilen >= 2 ? ", ranges " + zahl_voll(u.weiten.von) + " to " + zahl_voll(u.weiten.bis) + " " + u.entf_einheit
                      : " (too few to answer)";
    if (!u.scheitel.empty() && u.zeilen >= 2) bereich += ", " + u.scheitel;
    return std::to_string(u.zeilen) + (u.zeilen == 1 ? " row" : " rows") + bereich + "; " + verbunden(spalten);
}

void text(std::ostream& aus, const Uebersicht& u) {
    const Raster& r = u.raster;
    std::string abschnitte = "none";
    // A book with sections but empty working tables gets the warning instead of the hint at
    // --target-angle.
    if (!u.abschnitte.empty()) {
        abschnitte = zahlenliste(u.abschnitte) +
                     (u.arbeitstafeln_leer ? " (none at 0: the library keeps no working tables and answers nothing)"
                                           : " (choose with --target-angle)");
    }
    angaben_ausgeben(
        aus, {{"Book", u.buch},
              {"Check errors", u.pruefungsfehler == 0
                                   ? "none: the book is read as it is written"
                                   : std::to_string(u.pruefungsfehler) +
                                         ": the book is read differently from how it is written; run 'wurfbuch "
                                         "check " +
                                         u.buch + "'"},
              {"Munition", u.munition.empty() ? "(not named)" : als_utf8(u.munition)},
              {"Version", u.version.empty() ? "(not named)" : als_utf8(u.version)},
              {"Calibre (KALIBER)", zahl_voll(u.kaliber)},
              {"Mass (MASSE)", zahl_voll(u.masse)},
              {"Muzzle velocity (V0)", zahl_voll(u.v0)},
              {"Range grid", zahl_voll(r.min) + " to " + zahl_voll(r.max) + " m, step " + zahl_voll(r.delta) + " m (" +
                                 (r.anzahl > 0 ? std::to_string(r.anzahl) + " ranges)" : "unusable)")},
              {"Ballistics", u.parabel ? "PARABEL: low-angle and high-angle solutions"
                                       : "standard: firing data corrected for the conditions"},
              {"Table", tabellentext(u)},
              {"Target elevation sections", abschnitte},
              {"Load status", std::to_string(u.status)},
              {"Load message", u.meldung.empty() ? "(none)" : als_utf8(u.meldung)}});
    aus << '\n';
    std::vector<std::vector<std::string>> z = {{"Condition", "Standard", "Acts through"}};
    for (const Bedingungsbild& b : u.bedingungen) {
        // A path of several lines becomes several table rows. Only the first bears the name and
        // the standard value; the others leave these cells blank, so they read as a continuation.
        const std::vector<std::string> wege = wegzeilen(u, b);
        for (std::size_t i = 0; i < wege.size(); ++i)
            z.push_back({i == 0 ? b.name : "", i == 0 ? zahl_voll(b.standard) : "", wege[i]});
    }
    z.push_back({"LAENGSWIND", zahl_voll(u.laengswind), "none: takes no part in the computation"});
    tabelle_ausgeben(aus, z, 1, "lll");
}

// Gives one object per effect, without the grouping that wirkungszeilen does for text. Starting
// from an array keeps a condition without effects as an empty list.
Json wirkungen_json(const std::vector<Wirkung>& wirkungen) {
    Json liste = Json::array();
    for (const Wirkung& w : wirkungen)
        liste.push_back(
            {{"quantity", w.groesse}, {"table", w.tafel}, {"levels", w.stufen}, {"standard_level", w.nullstufe}});
    return liste;
}

void json(std::ostream& aus, const Uebersicht& u) {
    const Raster& r = u.raster;
    Json j;
    j["book"] = als_utf8(u.buch);
    j["check_errors"] = u.pruefungsfehler;
    j["munition"] = als_utf8(u.munition);
    j["version"] = als_utf8(u.version);
    j["KALIBER"] = u.kaliber;
    j["MASSE"] = u.masse;
    j["V0"] = u.v0;
    j["range_grid"] = {{"MIN", r.min}, {"MAX", r.max}, {"DELTA", r.delta}, {"ranges", r.anzahl}};
    Json standard = Json::object();
    for (const Bedingungsbild& b : u.bedingungen) standard[b.name] = b.standard;
    standard["LAENGSWIND"] = u.laengswind;
    j["standard_conditions"] = standard;
    j["ballistics"] = u.parabel ? "PARABEL" : "standard";
    Json einheiten = Json::object();
    for (const Spalte& s : u.spalten) einheiten[s.name] = s.einheit;
    j["table"] = {{"rows", u.zeilen}, {"units", einheiten}, {"lead_deviations_only", u.vorhalt_nur_abweichungen}};
    // With fewer than two rows the key "ranges" is left out altogether, so readers must test for
    // it.
    if (u.zeilen >= 2) j["table"]["ranges"] = {u.weiten.von, u.weiten.bis};
    j["target_elevation_tables"] = !u.abschnitte.empty();
    j["sections"] = u.abschnitte;
    j["working_tables_empty"] = u.arbeitstafeln_leer;
    Json bedingungen = Json::object();
    for (const Bedingungsbild& b : u.bedingungen) {
        // PARABEL overrides the path: "acts" is false there even if weg.wirkt is true, while
        // "tables" below still lists the effects found.
        Json c = {{"standard", b.standard}, {"acts", !u.parabel && b.weg.wirkt}};
        if (b.weg.ueber_korrektur) {
            // "correction_table" has three states: absent when the condition does not go through a
            // correction, null when it would but the book has no such table, and otherwise the
            // number counted from 1.
            c["correction_table"] = b.weg.korrektur >= 0 ? Json(b.weg.korrektur + 1) : Json(nullptr);
            if (b.weg.korrektur >= 0) c["powder_temperatures"] = {b.weg.korrektur_von(), b.weg.korrektur_bis()};
        }
        c["tables"] = wirkungen_json(b.weg.wirkungen);
        bedingungen[b.name] = c;
    }
    j["conditions"] = bedingungen;
    j["status"] = u.status;
    j["message"] = als_utf8(u.meldung);
    json_schreiben(aus, j);
}

// format_option and darstellen both get this list, so the formats offered and the formats printed
// have one source.
const std::vector<Renderer<Uebersicht>> RENDERER = {{Format::text, text}, {Format::json, json}};

}  // namespace

Befehl summary_befehl(CLI::App& werkzeug) {
    // Shared because the options write into it during parsing, after this function has returned;
    // the copy held by the action keeps it alive until then.
    auto o = std::make_shared<Uebersichtsoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "summary",
        "show what a book holds: munition, version, calibre, mass, V0, range grid, ballistics, the "
        "table's rows and units, the target elevation sections, and for each condition its standard "
        "value and the tables it acts through, with their levels");
    buch_option(*befehl, o->buch);
    format_option(*befehl, o->format, RENDERER);
    befehl->footer("Example:\n  wurfbuch summary examples/feldhaubitze.wub");
    // Nothing is read until the action runs. Check errors in the book are reported in the output
    // but do not change the result, which is kErfolg once printing is done.
    return {befehl, [o] {
                darstellen(std::cout, RENDERER, o->format, berechnen(*o));
                return kErfolg;
            }};
}

}  // namespace werkzeug
