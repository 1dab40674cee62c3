// wurfbuch: the command-line tool of the Wurfbuch library.
//
//   wurfbuch summary BOOK
//   wurfbuch firing  BOOK --range M | --elevation MIL | --time S  [conditions]
//   wurfbuch table   BOOK [conditions] [--format text|csv|json]
//   wurfbuch chart   BOOK -o FILE.svg [conditions]
//
// Standard output carries the answer only; warnings and errors go to standard
// error. Exit status: 0 answered, 1 the book cannot be used, 2 wrong command
// line.
#include "werkzeug.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#ifndef WURFBUCH_WERKZEUG_VERSION
#define WURFBUCH_WERKZEUG_VERSION "unknown"
#endif

using namespace werkzeug;

namespace {

void warnung(const std::string& text) { std::cerr << "wurfbuch: warning: " << text << '\n'; }

// Options shared by the subcommands; each subcommand fills what it has.
struct Aufruf {
    std::string buch;
    std::string format = "text";
    std::string ausgabe;
    bool bogenmass = false;
    double werte[6] = {0, 0, 0, 0, 0, 0};
    CLI::Option* optionen[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    double entf = 0, aufsatz = 0, flugzeit = 0;
    CLI::Option* frage_entf = nullptr;
    CLI::Option* frage_aufsatz = nullptr;
    CLI::Option* frage_flugzeit = nullptr;

    Vorgaben vorgaben() const {
        Vorgaben v;
        std::optional<double>* ziele[6] = {&v.luftdruck, &v.lufttemp, &v.delta_v0,
                                           &v.querwind, &v.pulvertemp, &v.zielhoehenwinkel};
        for (int i = 0; i < 6; ++i)
            if (optionen[i] != nullptr && optionen[i]->count() > 0) *ziele[i] = werte[i];
        return v;
    }
};

// A decimal number that is finite as a single-precision float.
const CLI::Validator kZahl(
    [](std::string& text) -> std::string {
        const char* anfang = text.c_str();
        char* ende = nullptr;
        const double wert = std::strtod(anfang, &ende);
        if (ende == anfang || *ende != '\0') return "'" + text + "' is not a number";
        if (!std::isfinite(wert) || std::fabs(wert) > FLT_MAX) return "'" + text + "' is not a finite number";
        return "";
    },
    "");

void buch_option(CLI::App* sub, Aufruf& a) {
    sub->add_option("book", a.buch,
                    "the book file; a name without '.' gets the extension .wub")
        ->required()
        ->type_name("BOOK");
}

void bedingungs_optionen(CLI::App* sub, Aufruf& a) {
    const char* gruppe = "Conditions (an option not given keeps the book's standard value)";
    a.optionen[0] = sub->add_option("--pressure,--luftdruck", a.werte[0],
                                    "air pressure LUFTDRUCK, in the book's unit (hPa in the example books)");
    a.optionen[1] = sub->add_option("--air-temp,--lufttemp", a.werte[1],
                                    "air temperature LUFTTEMP (degrees Celsius in the example books)");
    a.optionen[2] = sub->add_option("--dv0,--delta-v0", a.werte[2],
                                    "muzzle-velocity deviation DELTA_V0 (m/s in the example books)");
    a.optionen[3] = sub->add_option("--crosswind,--querwind", a.werte[3],
                                    "crosswind QUERWIND (m/s, positive from the left, in the example books)");
    a.optionen[4] = sub->add_option("--powder-temp,--pulvertemp", a.werte[4],
                                    "powder temperature PULVERTEMP (degrees Celsius in the example books)");
    for (int i = 0; i < 5; ++i) a.optionen[i]->check(kZahl)->type_name("NUMBER")->group(gruppe);
    a.optionen[5] = sub->add_option("--target-angle,--zielhoehenwinkel", a.werte[5],
                                    "target elevation angle ZIELHOEHENWINKEL in the unit of the book's sections "
                                    "(mils in the example books), rounded to a whole number; selects or "
                                    "interpolates the book's tables for that angle")
                        ->check(kZahl)
                        ->type_name("ANGLE")
                        ->group(gruppe);
}

void format_option(CLI::App* sub, Aufruf& a, const char* werte) {
    std::vector<std::string> erlaubt;
    std::istringstream ein(werte);
    for (std::string w; ein >> w;) erlaubt.push_back(w);
    sub->add_option("--format", a.format, std::string("output format: ") + werte)
        ->check(CLI::IsMember(erlaubt))
        ->default_val("text")
        ->type_name("FORMAT");
}

void radiant_option(CLI::App* sub, Aufruf& a) {
    sub->add_flag("--radians", a.bogenmass,
                  "show angles as the library gives them, in radians, instead of mils");
}

std::string kurz(double wert) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%g", wert);
    return puffer;
}

// "LUFTDRUCK 990 (given), LUFTTEMP 15, ..."
std::string bedingungs_text(const Bedingungen& b, const Vorgaben& v) {
    const auto werte = b.werte();
    const auto gegeben = v.gegeben();
    std::string text;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) text += ", ";
        text += std::string(Bedingungen::NAMEN[i]) + " " + kurz(werte[i]) + (gegeben[i] ? " (given)" : "");
    }
    return text;
}

std::string json_bedingungen(const Bedingungen& b, const Vorgaben& v) {
    const auto werte = b.werte();
    const auto gegeben = v.gegeben();
    std::string text = "{";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) text += ", ";
        text += json_text(Bedingungen::NAMEN[i]) + ": {\"value\": " + json_zahl(werte[i]) +
                ", \"given\": " + (gegeben[i] ? "true" : "false") + "}";
    }
    return text + "}";
}

// Applies the target elevation angle, if one was given.
void ziel_waehlen(Buch& buch, const Vorgaben& v) {
    if (!v.zielhoehenwinkel) return;
    if (buch.zielhoehenwinkel(static_cast<float>(*v.zielhoehenwinkel)) == -1 && *v.zielhoehenwinkel != 0.0)
        warnung("the book has no tables for target elevation angles: --target-angle ignored");
}

void parabel_bedingungen_pruefen(const Buch& buch, const Vorgaben& v) {
    if (buch.parabel() && v.irgendeine_bedingung())
        warnung("the book's ballistics is PARABEL, whose firing data do not depend on the conditions: "
                "condition options ignored");
}

void meldung_pruefen(Buch& buch) {
    std::string meldung;
    buch.status(&meldung);
    if (!meldung.empty()) warnung("the book loaded with the message: " + meldung);
}

void raster_pruefen(const Raster& r) {
    if (r.anzahl == 0)
        throw BuchFehler{"the book's range grid (MIN " + kurz(r.min) + ", MAX " + kurz(r.max) + ", DELTA " +
                         kurz(r.delta) + ") gives no usable list of ranges"};
}

// What every query command does first with its book: reports the load's
// message, refuses a grid without ranges where the command lists the grid,
// selects the target elevation angle, and warns when a PARABEL book is given
// conditions it ignores.
void abfrage_vorbereiten(Buch& buch, const Vorgaben& v, bool listet_raster) {
    meldung_pruefen(buch);
    if (listet_raster) raster_pruefen(buch.raster());
    ziel_waehlen(buch, v);
    parabel_bedingungen_pruefen(buch, v);
}

std::string ziel_json(const Vorgaben& v) {
    return v.zielhoehenwinkel ? json_zahl(*v.zielhoehenwinkel) : std::string("null");
}

// The parts the firing and table commands share. The head of a text answer:
void kopf_ausgeben(const Buch& buch, const Bedingungen& b, const Vorgaben& v) {
    std::cout << "Book:          " << buch.pfad() << '\n'
              << "Conditions:    " << bedingungs_text(b, v) << '\n';
    if (v.zielhoehenwinkel) std::cout << "Target angle:  " << kurz(*v.zielhoehenwinkel) << '\n';
    std::cout << '\n';
}

void parabel_kopf_ausgeben(const Buch& buch) {
    std::cout << "Book:          " << buch.pfad() << '\n'
              << "Ballistics:    PARABEL (the conditions do not apply)\n\n";
}

// The opening fields of a JSON answer, up to the units.
std::string json_kopf(const Buch& buch, const Winkel& w, const Bedingungen& b, const Vorgaben& v) {
    const std::string e = w.einheit();
    return "{\n  \"book\": " + json_text(buch.pfad()) + ",\n  \"ballistics\": \"standard\",\n" +
           "  \"target_angle\": " + ziel_json(v) + ",\n" + "  \"conditions\": " + json_bedingungen(b, v) + ",\n" +
           "  \"units\": {\"ENTF\": \"m\", \"AUFSATZ\": \"" + e + "\", \"VORHALT\": \"" + e +
           "\", \"FLUGZEIT\": \"s\"},\n";
}

std::string json_parabel_kopf(const Buch& buch, const Winkel& w) {
    const std::string e = w.einheit();
    return "{\n  \"book\": " + json_text(buch.pfad()) + ",\n  \"ballistics\": \"PARABEL\",\n" +
           "  \"units\": {\"ENTF\": \"m\", \"AUFSATZ\": \"" + e + "\", \"FLUGZEIT\": \"s\", \"DRIFT\": \"" + e +
           "\"},\n";
}

std::string json_schusswerte(const Schusswerte& s, const Winkel& w) {
    return "{\"ENTF\": " + json_zahl(s.entf) + ", \"AUFSATZ\": " + json_zahl(w.wert(s.aufsatz)) +
           ", \"VORHALT\": " + json_zahl(w.wert(s.vorhalt)) + ", \"FLUGZEIT\": " + json_zahl(s.flugzeit) + "}";
}

std::string csv_kopf(const Winkel& w) {
    return std::string("ENTF_m,AUFSATZ_") + w.einheit() + ",VORHALT_" + w.einheit() + ",FLUGZEIT_s\n";
}

std::string csv_zeile(const Schusswerte& s, const Winkel& w) {
    return zahl_voll(s.entf) + ',' + zahl_voll(w.wert(s.aufsatz)) + ',' + zahl_voll(w.wert(s.vorhalt)) + ',' +
           zahl_voll(s.flugzeit) + '\n';
}

// --- summary -------------------------------------------------------------------

int uebersicht(Aufruf& a) {
    Buch buch(a.buch);
    float kaliber = 0, masse = 0, v0 = 0;
    buch.muni_parameter(&kaliber, &masse, &v0);
    const Raster& r = buch.raster();
    std::string meldung;
    const int status = buch.status(&meldung);
    const char* std_namen[6] = {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "LAENGSWIND", "QUERWIND", "PULVERTEMP"};
    float std_werte[6];
    for (int i = 0; i < 6; ++i) std_werte[i] = buch.standard(std_namen[i]);
    const bool zielhoehen = buch.hat_zielhoehen();
    const std::string version = buch.version();

    if (a.format == "json") {
        std::cout << "{\n  \"book\": " << json_text(buch.pfad()) << ",\n"
                  << "  \"munition\": " << json_text(buch.munition()) << ",\n"
                  << "  \"version\": " << json_text(version) << ",\n"
                  << "  \"KALIBER\": " << json_zahl(kaliber) << ",\n"
                  << "  \"MASSE\": " << json_zahl(masse) << ",\n"
                  << "  \"V0\": " << json_zahl(v0) << ",\n"
                  << "  \"range_grid\": {\"MIN\": " << json_zahl(r.min) << ", \"MAX\": " << json_zahl(r.max)
                  << ", \"DELTA\": " << json_zahl(r.delta) << ", \"ranges\": " << r.anzahl << "},\n"
                  << "  \"standard_conditions\": {";
        for (int i = 0; i < 6; ++i)
            std::cout << (i > 0 ? ", " : "") << json_text(std_namen[i]) << ": " << json_zahl(std_werte[i]);
        std::cout << "},\n"
                  << "  \"ballistics\": " << json_text(buch.parabel() ? "PARABEL" : "standard") << ",\n"
                  << "  \"target_elevation_tables\": " << (zielhoehen ? "true" : "false") << ",\n"
                  << "  \"status\": " << status << ",\n"
                  << "  \"message\": " << json_text(meldung) << "\n}\n";
        return kErfolg;
    }
    std::vector<std::vector<std::string>> z;
    z.push_back({"Book", buch.pfad()});
    z.push_back({"Munition", buch.munition().empty() ? "(not named)" : als_utf8(buch.munition())});
    z.push_back({"Version", version.empty() ? "(not named)" : als_utf8(version)});
    z.push_back({"Calibre (KALIBER)", kurz(kaliber)});
    z.push_back({"Mass (MASSE)", kurz(masse)});
    z.push_back({"Muzzle velocity (V0)", kurz(v0)});
    z.push_back({"Range grid", kurz(r.min) + " to " + kurz(r.max) + " m, step " + kurz(r.delta) + " m (" +
                                   (r.anzahl > 0 ? std::to_string(r.anzahl) + " ranges)" : "unusable)")});
    z.push_back({"Standard conditions", ""});
    for (int i = 0; i < 6; ++i) z.push_back({std::string("  ") + std_namen[i], kurz(std_werte[i])});
    z.push_back({"Ballistics", buch.parabel() ? "PARABEL: low-angle and high-angle solutions"
                                              : "standard: firing data corrected for the conditions"});
    z.push_back({"Target elevation tables", zielhoehen ? "yes (choose with --target-angle)" : "no"});
    z.push_back({"Load status", std::to_string(status)});
    z.push_back({"Load message", meldung.empty() ? "(none)" : als_utf8(meldung)});
    for (const auto& zeile : z) {
        std::string links = zeile[0];
        if (zeile[1].empty()) {
            std::cout << links << ":\n";
        } else {
            links += links.rfind("  ", 0) == 0 ? "" : ":";
            std::cout << links << std::string(links.size() < 26 ? 26 - links.size() : 1, ' ') << zeile[1] << '\n';
        }
    }
    return kErfolg;
}

// --- firing ------------------------------------------------------------------

bool ausserhalb(const Raster& r, float entf) {
    const float toleranz = std::fabs(r.delta) * 1e-4f;
    return entf < r.min - toleranz || entf > r.max + toleranz;
}

int schusswerte(Aufruf& a) {
    Buch buch(a.buch);
    const Vorgaben v = a.vorgaben();
    abfrage_vorbereiten(buch, v, false);
    const Winkel w{a.bogenmass};
    const Raster& r = buch.raster();

    TAFEL_NAMEN_ET name = NAME_ENTF;
    float wert = static_cast<float>(a.entf);
    std::string gegeben = "ENTF";
    if (a.frage_aufsatz->count() > 0) {
        name = NAME_AUFSATZ;
        // Elevation settings are given in mils and passed in radians, with
        // the library's own factor.
        wert = static_cast<float>(a.aufsatz) * kStrich;
        gegeben = "AUFSATZ";
    } else if (a.frage_flugzeit->count() > 0) {
        name = NAME_FLUGZEIT;
        wert = static_cast<float>(a.flugzeit);
        gegeben = "FLUGZEIT";
    }

    if (!buch.parabel()) {
        const Bedingungen b = buch.bedingungen(v);
        const Schusswerte s = buch.tafelwerte(name, wert, b);
        if (ausserhalb(r, s.entf)) {
            if (name == NAME_ENTF)
                warnung("the range " + kurz(s.entf) + " m lies outside the book's range grid (" + kurz(r.min) +
                        " to " + kurz(r.max) + " m): the firing data are extrapolated");
            else
                warnung("the " + gegeben + " given leads to the range " + kurz(s.entf) +
                        " m, outside the book's range grid (" + kurz(r.min) + " to " + kurz(r.max) +
                        " m): the firing data are extrapolated");
        }
        if (a.format == "json") {
            std::cout << json_kopf(buch, w, b, v) << "  \"given\": " << json_text(gegeben) << ",\n"
                      << "  \"extrapolated\": " << (ausserhalb(r, s.entf) ? "true" : "false") << ",\n"
                      << "  \"result\": " << json_schusswerte(s, w) << "\n}\n";
        } else if (a.format == "csv") {
            std::cout << csv_kopf(w) << csv_zeile(s, w);
        } else {
            kopf_ausgeben(buch, b, v);
            std::vector<std::vector<std::string>> z = {
                {"ENTF", zahl_fest(s.entf, 1), "m", name == NAME_ENTF ? "(given)" : ""},
                {"AUFSATZ", w.fest(s.aufsatz), w.einheit(), name == NAME_AUFSATZ ? "(given)" : ""},
                {"VORHALT", w.fest(s.vorhalt), w.einheit(), ""},
                {"FLUGZEIT", zahl_fest(s.flugzeit, 2), "s", name == NAME_FLUGZEIT ? "(given)" : ""},
            };
            tabelle_ausgeben(std::cout, z, 0, "lrll");
        }
        return kErfolg;
    }

    // Parabolic ballistics: the low-angle and the high-angle solution.
    const ParabelWerte p = buch.artillerie(name, wert);
    bool extrapoliert = false;
    if (name == NAME_ENTF && p.flach.vorhanden && p.flach.entf != wert) {
        warnung("the range " + kurz(wert) + " m is beyond the book's greatest range, " + kurz(p.flach.entf) +
                " m (SCHEITEL): the apex row is shown");
    } else if (p.flach.vorhanden && ausserhalb(r, p.flach.entf)) {
        extrapoliert = true;
        warnung("the range " + kurz(p.flach.entf) + " m lies outside the book's range grid (" + kurz(r.min) +
                " to " + kurz(r.max) + " m): the firing data are extrapolated");
    }
    if (!p.flach.vorhanden) warnung("the book's table gives no solution (it lacks a column the query needs)");

    auto loesung_json = [&](const Loesung& l) -> std::string {
        if (!l.vorhanden) return "null";
        return "{\"ENTF\": " + json_zahl(l.entf) + ", \"AUFSATZ\": " + json_zahl(w.wert(l.aufsatz)) +
               ", \"FLUGZEIT\": " + json_zahl(l.flugzeit) + ", \"DRIFT\": " + json_zahl(w.wert(l.drift)) + "}";
    };
    if (a.format == "json") {
        std::cout << json_parabel_kopf(buch, w) << "  \"given\": " << json_text(gegeben) << ",\n"
                  << "  \"extrapolated\": " << (extrapoliert ? "true" : "false") << ",\n"
                  << "  \"result\": {\"low\": " << loesung_json(p.flach) << ",\n             \"high\": "
                  << loesung_json(p.steil) << "}\n}\n";
    } else if (a.format == "csv") {
        std::cout << "solution,ENTF_m,AUFSATZ_" << w.einheit() << ",FLUGZEIT_s,DRIFT_" << w.einheit() << '\n';
        for (const Loesung* l : {&p.flach, &p.steil}) {
            if (!l->vorhanden) continue;
            std::cout << (l == &p.flach ? "low" : "high") << ',' << zahl_voll(l->entf) << ','
                      << zahl_voll(w.wert(l->aufsatz)) << ',' << zahl_voll(l->flugzeit) << ','
                      << zahl_voll(w.wert(l->drift)) << '\n';
        }
    } else {
        parabel_kopf_ausgeben(buch);
        auto spalte = [&](const Loesung& l, int feld) -> std::string {
            if (!l.vorhanden) return feld == 0 ? "none" : "";
            switch (feld) {
                case 0: return zahl_fest(l.entf, 1);
                case 1: return w.fest(l.aufsatz);
                case 2: return zahl_fest(l.flugzeit, 2);
                default: return w.fest(l.drift);
            }
        };
        const std::string e = std::string(" [") + w.einheit() + "]";
        std::vector<std::vector<std::string>> z = {{"", "low angle", "high angle"}};
        const char* namen[4] = {"ENTF [m]", "AUFSATZ", "FLUGZEIT [s]", "DRIFT"};
        for (int feld = 0; feld < 4; ++feld) {
            std::string n = namen[feld];
            if (feld == 1 || feld == 3) n += e;
            z.push_back({n, spalte(p.flach, feld), name == NAME_ENTF ? spalte(p.steil, feld) : ""});
        }
        if (name != NAME_ENTF)
            for (auto& zeile : z) zeile.pop_back();
        tabelle_ausgeben(std::cout, z, 1);
    }
    return kErfolg;
}

// --- table -------------------------------------------------------------------

int tafel(Aufruf& a) {
    Buch buch(a.buch);
    const Vorgaben v = a.vorgaben();
    abfrage_vorbereiten(buch, v, true);
    const Winkel w{a.bogenmass};
    const Raster& r = buch.raster();
    const std::string e = w.einheit();

    if (!buch.parabel()) {
        const Bedingungen b = buch.bedingungen(v);
        std::vector<Schusswerte> zeilen;
        for (int i = 0; i < r.anzahl; ++i) zeilen.push_back(buch.tafelwerte(NAME_ENTF, r.weite(i), b));
        if (a.format == "json") {
            std::cout << json_kopf(buch, w, b, v) << "  \"rows\": [\n";
            for (std::size_t i = 0; i < zeilen.size(); ++i)
                std::cout << "    " << json_schusswerte(zeilen[i], w) << (i + 1 < zeilen.size() ? "," : "") << '\n';
            std::cout << "  ]\n}\n";
        } else if (a.format == "csv") {
            std::cout << csv_kopf(w);
            for (const auto& s : zeilen) std::cout << csv_zeile(s, w);
        } else {
            kopf_ausgeben(buch, b, v);
            std::vector<std::vector<std::string>> z = {
                {"ENTF [m]", "AUFSATZ [" + e + "]", "VORHALT [" + e + "]", "FLUGZEIT [s]"}};
            for (const auto& s : zeilen)
                z.push_back({zahl_fest(s.entf, 1), w.fest(s.aufsatz), w.fest(s.vorhalt), zahl_fest(s.flugzeit, 2)});
            tabelle_ausgeben(std::cout, z, 1, "rrrr");
        }
        return kErfolg;
    }

    std::vector<ParabelWerte> zeilen;
    for (int i = 0; i < r.anzahl; ++i) zeilen.push_back(buch.artillerie(NAME_ENTF, r.weite(i)));
    if (a.format == "json") {
        auto loesung = [&](const Loesung& l) -> std::string {
            if (!l.vorhanden) return "null";
            return "{\"AUFSATZ\": " + json_zahl(w.wert(l.aufsatz)) + ", \"FLUGZEIT\": " + json_zahl(l.flugzeit) +
                   ", \"DRIFT\": " + json_zahl(w.wert(l.drift)) + "}";
        };
        std::cout << json_parabel_kopf(buch, w) << "  \"rows\": [\n";
        for (int i = 0; i < r.anzahl; ++i) {
            std::cout << "    {\"ENTF\": " << json_zahl(r.weite(i)) << ", \"low\": " << loesung(zeilen[i].flach)
                      << ", \"high\": " << loesung(zeilen[i].steil) << "}" << (i + 1 < r.anzahl ? "," : "") << '\n';
        }
        std::cout << "  ]\n}\n";
    } else if (a.format == "csv") {
        std::cout << "ENTF_m,low_AUFSATZ_" << e << ",low_FLUGZEIT_s,low_DRIFT_" << e << ",high_AUFSATZ_" << e
                  << ",high_FLUGZEIT_s,high_DRIFT_" << e << '\n';
        for (int i = 0; i < r.anzahl; ++i) {
            std::cout << zahl_voll(r.weite(i));
            for (const Loesung* l : {&zeilen[i].flach, &zeilen[i].steil}) {
                if (l->vorhanden)
                    std::cout << ',' << zahl_voll(w.wert(l->aufsatz)) << ',' << zahl_voll(l->flugzeit) << ','
                              << zahl_voll(w.wert(l->drift));
                else
                    std::cout << ",,,";
            }
            std::cout << '\n';
        }
    } else {
        parabel_kopf_ausgeben(buch);
        std::vector<std::vector<std::string>> z = {
            {"", "low angle", "", "", "high angle", "", ""},
            {"ENTF [m]", "AUFSATZ [" + e + "]", "FLUGZEIT [s]", "DRIFT [" + e + "]", "AUFSATZ [" + e + "]",
             "FLUGZEIT [s]", "DRIFT [" + e + "]"}};
        for (int i = 0; i < r.anzahl; ++i) {
            std::vector<std::string> zeile = {zahl_fest(r.weite(i), 1)};
            for (const Loesung* l : {&zeilen[i].flach, &zeilen[i].steil}) {
                if (l->vorhanden) {
                    zeile.push_back(w.fest(l->aufsatz));
                    zeile.push_back(zahl_fest(l->flugzeit, 2));
                    zeile.push_back(w.fest(l->drift));
                } else {
                    zeile.insert(zeile.end(), {"-", "-", "-"});
                }
            }
            z.push_back(zeile);
        }
        tabelle_ausgeben(std::cout, z, 2, "rrrrrrr");
    }
    return kErfolg;
}

// --- chart -------------------------------------------------------------------

int diagramm(Aufruf& a) {
    Buch buch(a.buch);
    const Vorgaben v = a.vorgaben();
    abfrage_vorbereiten(buch, v, true);
    const Raster& r = buch.raster();
    const Winkel mil{false};

    std::vector<Kurve> kurven;
    std::string untertitel;
    if (!buch.parabel()) {
        auto kurve = [&](const Bedingungen& b, const std::string& n, const char* farbe, bool strich) {
            Kurve k;
            k.name = n;
            k.farbe = farbe;
            k.gestrichelt = strich;
            for (int i = 0; i < r.anzahl; ++i) {
                const Schusswerte s = buch.tafelwerte(NAME_ENTF, r.weite(i), b);
                k.x.push_back(s.entf);
                k.aufsatz.push_back(mil.wert(s.aufsatz));
                k.flugzeit.push_back(s.flugzeit);
            }
            return k;
        };
        kurven.push_back(kurve(buch.standardbedingungen(), "standard conditions", "#1f5fbf", false));
        if (v.irgendeine_bedingung()) {
            const Bedingungen b = buch.bedingungen(v);
            std::string n = "given:";
            const Bedingungen s = buch.standardbedingungen();
            const auto neu = b.werte();
            const auto alt = s.werte();
            for (int i = 0; i < 5; ++i)
                if (neu[i] != alt[i]) n += std::string(" ") + Bedingungen::NAMEN[i] + " " + kurz(neu[i]);
            if (n == "given:") n += " as standard";
            kurven.push_back(kurve(b, n, "#c0392b", true));
        }
        untertitel = "Standard ballistics";
        if (v.zielhoehenwinkel) untertitel += ", target elevation angle " + kurz(*v.zielhoehenwinkel);
    } else {
        Kurve flach, steil;
        flach.name = "low angle";
        flach.farbe = "#1f5fbf";
        steil.name = "high angle";
        steil.farbe = "#d35400";
        for (int i = 0; i < r.anzahl; ++i) {
            const ParabelWerte p = buch.artillerie(NAME_ENTF, r.weite(i));
            if (p.flach.vorhanden) {
                flach.x.push_back(p.flach.entf);
                flach.aufsatz.push_back(mil.wert(p.flach.aufsatz));
                flach.flugzeit.push_back(p.flach.flugzeit);
            }
            if (p.steil.vorhanden) {
                steil.x.push_back(p.steil.entf);
                steil.aufsatz.push_back(mil.wert(p.steil.aufsatz));
                steil.flugzeit.push_back(p.steil.flugzeit);
            } else if (p.flach.vorhanden && i + 1 == r.anzahl) {
                // At the greatest range the two branches meet in the apex row.
                steil.x.push_back(p.flach.entf);
                steil.aufsatz.push_back(mil.wert(p.flach.aufsatz));
                steil.flugzeit.push_back(p.flach.flugzeit);
            }
        }
        kurven.push_back(flach);
        kurven.push_back(steil);
        untertitel = "PARABEL ballistics, standard conditions";
    }

    const std::size_t schnitt = buch.pfad().rfind('/');
    std::string titel = "Wurfbuch " + (schnitt == std::string::npos ? buch.pfad() : buch.pfad().substr(schnitt + 1));
    if (!buch.munition().empty()) titel += ": " + buch.munition();
    if (a.ausgabe == "-") {
        diagramm_schreiben(std::cout, titel, untertitel, kurven);
        return kErfolg;
    }
    std::ofstream aus(a.ausgabe, std::ios::binary);
    const int grund = errno;
    if (aus) diagramm_schreiben(aus, titel, untertitel, kurven);
    aus.close();
    if (!aus) {
        std::cerr << "wurfbuch: error: cannot write the chart to " << a.ausgabe << " (" << std::strerror(grund)
                  << ")\n";
        return kAufrufFehler;
    }
    std::cout << "chart written to " << a.ausgabe << '\n';
    return kErfolg;
}

std::string fehlertext(const CLI::App*, const CLI::Error& e) {
    return std::string("wurfbuch: error: ") + e.what() +
           "\nRun 'wurfbuch --help' or 'wurfbuch COMMAND --help' for more information.\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"wurfbuch: load a firing-table book (Wurfbuch) and ask it for firing data.\n"
                 "Angles are shown in mils (6400 to the circle), ranges in m, times of flight in s.",
                 "wurfbuch"};
    app.set_version_flag("--version", std::string("wurfbuch ") + WURFBUCH_WERKZEUG_VERSION);
    app.require_subcommand(1);
    app.failure_message(fehlertext);

    // Each command keeps its own options.
    Aufruf a_summary, a_firing, a_table, a_chart;

    CLI::App* summary = app.add_subcommand("summary", "show what a book holds: munition, version, calibre, mass, "
                                                      "V0, range grid, standard conditions, ballistics, load status");
    buch_option(summary, a_summary);
    format_option(summary, a_summary, "text json");
    summary->footer("Example:\n  wurfbuch summary examples/feldhaubitze.wub");

    CLI::App* firing = app.add_subcommand(
        "firing", "firing data for one range, elevation setting or time of flight; PARABEL books give the "
                  "low-angle and the high-angle solution");
    Aufruf& a = a_firing;
    buch_option(firing, a);
    CLI::Option_group* frage = firing->add_option_group("Query", "give exactly one");
    a.frage_entf = frage->add_option("--range,--entf", a.entf, "the range ENTF, in m")->check(kZahl)->type_name("M");
    a.frage_aufsatz = frage->add_option("--elevation,--aufsatz", a.aufsatz, "the elevation setting AUFSATZ, in mils")
                          ->check(kZahl)
                          ->type_name("MIL");
    a.frage_flugzeit = frage->add_option("--time,--flugzeit", a.flugzeit, "the time of flight FLUGZEIT, in s")
                           ->check(kZahl)
                           ->type_name("S");
    // Checked after the parse, so that a mistyped option is reported as such
    // rather than as a missing query.
    firing->callback([&a] {
        const std::size_t n = a.frage_entf->count() + a.frage_aufsatz->count() + a.frage_flugzeit->count();
        if (n != 1) throw CLI::RequiredError("exactly one of --range, --elevation and --time");
    });
    bedingungs_optionen(firing, a);
    radiant_option(firing, a);
    format_option(firing, a, "text csv json");
    firing->footer(
        "Examples:\n"
        "  wurfbuch firing examples/feldhaubitze.wub --range 8000\n"
        "  wurfbuch firing examples/feldhaubitze.wub --range 8000 --pressure 990 --air-temp 25 --crosswind 6\n"
        "  wurfbuch firing examples/feldhaubitze.wub --elevation 300 --target-angle 50\n"
        "  wurfbuch firing examples/moerser.wub --range 3000");

    CLI::App* table = app.add_subcommand("table", "the whole current table under the given conditions, one row "
                                                  "per range of the book's range grid");
    buch_option(table, a_table);
    bedingungs_optionen(table, a_table);
    radiant_option(table, a_table);
    format_option(table, a_table, "text csv json");
    table->footer(
        "Examples:\n"
        "  wurfbuch table examples/feldhaubitze.wub --air-temp -10 --format csv\n"
        "  wurfbuch table examples/moerser.wub --format json");

    CLI::App* chart = app.add_subcommand("chart", "an SVG chart of elevation setting and time of flight over range, "
                                                  "under the standard and under the given conditions");
    buch_option(chart, a_chart);
    bedingungs_optionen(chart, a_chart);
    chart->add_option("-o,--output", a_chart.ausgabe, "the SVG file to write; - writes it to standard output")
        ->required()
        ->type_name("FILE");
    chart->footer(
        "Example:\n"
        "  wurfbuch chart examples/feldhaubitze.wub --pressure 960 --air-temp 30 -o feldhaubitze.svg");

    app.footer(
        "Examples:\n"
        "  wurfbuch summary examples/feldhaubitze.wub\n"
        "  wurfbuch firing examples/feldhaubitze.wub --range 8000 --air-temp 25\n"
        "  wurfbuch table examples/einfuehrung.wub --format csv\n"
        "  wurfbuch chart examples/moerser.wub -o moerser.svg\n"
        "Each command explains its options with: wurfbuch COMMAND --help\n"
        "Exit status: 0 answered, 1 the book cannot be used, 2 wrong command line.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? kErfolg : kAufrufFehler;
    }

    try {
        if (summary->parsed()) return uebersicht(a_summary);
        if (firing->parsed()) return schusswerte(a_firing);
        if (table->parsed()) return tafel(a_table);
        if (chart->parsed()) return diagramm(a_chart);
    } catch (const BuchFehler& f) {
        std::cerr << "wurfbuch: error: " << f.text << '\n';
        return kBuchFehler;
    }
    return kAufrufFehler;
}
