// table: the whole current table under the given conditions.
#include "tafel.h"

#include "befehle.h"
#include "optionen.h"

#include <iostream>
#include <memory>

namespace werkzeug {

std::vector<std::array<double, 4>> tafelzeilen(Abfrage& a, const Bedingungen& bedingungen) {
    zeilen_pruefen(a);
    const Buchansicht ansicht = a.buch.ansicht();
    std::vector<float> weiten;
    for (int i = 0; i < ansicht.abfragezeilen(); ++i) weiten.push_back(ansicht.aktuelle_tafel().daten[i].werte[0]);
    const Einheiten& e = a.ausgabe;
    std::vector<std::array<double, 4>> zeilen;
    for (float weite : weiten) {
        const Schusswerte s = a.buch.tafelwerte(NAME_ENTF, weite, bedingungen);
        zeilen.push_back({e.entf.zeigen(s.entf), e.aufsatz.zeigen(s.aufsatz), e.vorhalt.zeigen(s.vorhalt),
                          e.flugzeit.zeigen(s.flugzeit)});
    }
    return zeilen;
}

std::vector<Parabelzeile> parabelzeilen(Abfrage& a) {
    parabelspalten_pruefen(a);
    zeilen_pruefen(a);
    const Buchansicht ansicht = a.buch.ansicht();
    const Raster r = a.buch.raster();
    if (r.anzahl == 0)
        throw Abbruch{kBuchFehler, "the book's range grid (MIN " + zahl_voll(r.min) + ", MAX " + zahl_voll(r.max) +
                                       ", DELTA " + zahl_voll(r.delta) + ") gives no ranges to list"};
    const Einheiten& e = a.ausgabe;
    const Bereich b = abdeckung(ansicht, parabel_spalten(ansicht).entf);
    const float scheitel = ansicht.kopf().scheitel;
    std::vector<Parabelzeile> zeilen;
    std::vector<std::string> ausgelassen;
    for (int i = 0; i < r.anzahl; ++i) {
        const float weite = r.weite(i);
        if (!b.enthaelt(weite)) {
            ausgelassen.push_back(zahl_voll(e.entf.zeigen(weite)));
            continue;
        }
        const ParabelWerte p = a.buch.artillerie(NAME_ENTF, weite);
        Parabelzeile z;
        z.entf = e.entf.zeigen(weite);
        auto werte = [&](const Loesung& l) {
            return std::array<double, 3>{e.aufsatz.zeigen(l.aufsatz), e.flugzeit.zeigen(l.flugzeit),
                                         e.drift.zeigen(l.drift)};
        };
        if (p.flach.vorhanden) z.flach = werte(p.flach);
        if (p.steil.vorhanden) z.steil = werte(p.steil);
        z.scheitel = p.flach.vorhanden && weite >= scheitel && p.flach.entf == scheitel;
        zeilen.push_back(z);
    }
    if (!ausgelassen.empty())
        warnen((ausgelassen.size() == 1 ? "the grid range " : "the grid ranges ") + verbunden(ausgelassen) + " " +
               e.entf.name + (ausgelassen.size() == 1 ? " lies" : " lie") + " outside the book's table, which covers " +
               bereichstext(b, e.entf) + ": left out");
    if (zeilen.empty()) throw Abbruch{kBuchFehler, "no range of the book's grid lies within its table"};
    return zeilen;
}

namespace {

struct Tafeloptionen {
    Abfrageoptionen abfrage;
    bool bogenmass = false;
    Format format = Format::text;
};

struct Tafelergebnis {
    Kopf kopf;
    Einheiten einheiten;
    std::vector<std::array<double, 4>> zeilen;  // standard ballistics
    std::vector<Parabelzeile> parabel;          // PARABEL
};

const char* const STANDARD_SPALTEN[4] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT"};
const char* const PARABEL_SPALTEN[3] = {"AUFSATZ", "FLUGZEIT", "DRIFT"};

std::array<const Einheit*, 4> standard_einheiten(const Einheiten& e) {
    return {&e.entf, &e.aufsatz, &e.vorhalt, &e.flugzeit};
}
std::array<const Einheit*, 3> parabel_einheiten(const Einheiten& e) { return {&e.aufsatz, &e.flugzeit, &e.drift}; }

std::string titel(const char* name, const Einheit& e) { return std::string(name) + " [" + e.name + "]"; }

void text(std::ostream& aus, const Tafelergebnis& t) {
    kopf_text(aus, t.kopf);
    if (!t.kopf.parabel) {
        const auto e = standard_einheiten(t.einheiten);
        std::vector<std::vector<std::string>> z(1);
        for (int i = 0; i < 4; ++i) z[0].push_back(titel(STANDARD_SPALTEN[i], *e[i]));
        for (const auto& zeile : t.zeilen) {
            z.emplace_back();
            for (int i = 0; i < 4; ++i) z.back().push_back(zahl_fest(zeile[i], e[i]->stellen()));
        }
        tabelle_ausgeben(aus, z, 1, "rrrr");
        return;
    }
    const auto e = parabel_einheiten(t.einheiten);
    std::vector<std::vector<std::string>> z = {{"", "low angle", "", "", "high angle", "", ""},
                                               {titel("ENTF", t.einheiten.entf)}};
    for (int ast = 0; ast < 2; ++ast)
        for (int i = 0; i < 3; ++i) z[1].push_back(titel(PARABEL_SPALTEN[i], *e[i]));
    for (const Parabelzeile& p : t.parabel) {
        std::vector<std::string> zeile = {zahl_fest(p.entf, t.einheiten.entf.stellen())};
        for (const auto* l : {&p.flach, &p.steil}) {
            for (int i = 0; i < 3; ++i) zeile.push_back(*l ? zahl_fest((**l)[i], e[i]->stellen()) : "-");
        }
        z.push_back(zeile);
    }
    tabelle_ausgeben(aus, z, 2, "rrrrrrr");
}

void csv(std::ostream& aus, const Tafelergebnis& t) {
    if (!t.kopf.parabel) {
        const auto e = standard_einheiten(t.einheiten);
        std::vector<std::string> kopf;
        for (int i = 0; i < 4; ++i) kopf.push_back(std::string(STANDARD_SPALTEN[i]) + "_" + e[i]->name);
        aus << verbunden(kopf, ",") << '\n';
        for (const auto& zeile : t.zeilen) {
            std::vector<std::string> teile;
            for (double w : zeile) teile.push_back(zahl_voll(w));
            aus << verbunden(teile, ",") << '\n';
        }
        return;
    }
    const auto e = parabel_einheiten(t.einheiten);
    std::vector<std::string> kopf = {"ENTF_" + t.einheiten.entf.name};
    for (const char* ast : {"low", "high"})
        for (int i = 0; i < 3; ++i) kopf.push_back(std::string(ast) + "_" + PARABEL_SPALTEN[i] + "_" + e[i]->name);
    aus << verbunden(kopf, ",") << '\n';
    for (const Parabelzeile& p : t.parabel) {
        std::vector<std::string> teile = {zahl_voll(p.entf)};
        for (const auto* l : {&p.flach, &p.steil})
            for (int i = 0; i < 3; ++i) teile.push_back(*l ? zahl_voll((**l)[i]) : "");
        aus << verbunden(teile, ",") << '\n';
    }
}

void json(std::ostream& aus, const Tafelergebnis& t) {
    Json j;
    kopf_json(j, t.kopf);
    Json einheiten = Json::object();
    Json zeilen = Json::array();
    if (!t.kopf.parabel) {
        const auto e = standard_einheiten(t.einheiten);
        for (int i = 0; i < 4; ++i) einheiten[STANDARD_SPALTEN[i]] = e[i]->name;
        for (const auto& zeile : t.zeilen) {
            Json z = Json::object();
            for (int i = 0; i < 4; ++i) z[STANDARD_SPALTEN[i]] = zeile[i];
            zeilen.push_back(z);
        }
    } else {
        const auto e = parabel_einheiten(t.einheiten);
        einheiten["ENTF"] = t.einheiten.entf.name;
        for (int i = 0; i < 3; ++i) einheiten[PARABEL_SPALTEN[i]] = e[i]->name;
        for (const Parabelzeile& p : t.parabel) {
            Json z = {{"ENTF", p.entf}};
            for (const auto& [ast, l] : {std::pair{"low", &p.flach}, std::pair{"high", &p.steil}}) {
                if (!*l) {
                    z[ast] = nullptr;
                    continue;
                }
                Json loesung = Json::object();
                for (int i = 0; i < 3; ++i) loesung[PARABEL_SPALTEN[i]] = (**l)[i];
                z[ast] = loesung;
            }
            zeilen.push_back(z);
        }
    }
    j["units"] = einheiten;
    j["rows"] = zeilen;
    json_schreiben(aus, j);
}

}  // namespace

Befehl table_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Tafeloptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "table",
        "the whole current table under the given conditions, one row per row of the book's table "
        "(PARABEL books: per range of the book's grid, both solutions)");
    o->abfrage.anmelden(*befehl);
    radiant_option(*befehl, o->bogenmass);
    format_option(*befehl, o->format, {Format::text, Format::csv, Format::json});
    befehl->footer(
        "Examples:\n"
        "  wurfbuch table examples/feldhaubitze.wub --air-temp -10 --format csv\n"
        "  wurfbuch table examples/moerser.wub --format json");
    return {befehl, [o] {
                Abfrage a = abfrage_vorbereiten(o->abfrage, o->bogenmass);
                Tafelergebnis t{kopf(a), a.ausgabe, {}, {}};
                if (a.buch.parabel()) t.parabel = parabelzeilen(a);
                else t.zeilen = tafelzeilen(a, a.bedingungen);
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
