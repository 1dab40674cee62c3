// diff: two books compared in firing-data terms: header and grid, sections,
// the largest difference of each quantity over the grid under the standard
// conditions and at each level of each condition, and the tables that differ.
#include "vergleich.h"

#include "ausgabe.h"
#include "befehle.h"
#include "bedingungen.h"
#include "optionen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <functional>
#include <memory>
#include <sstream>

namespace werkzeug {

bool Vergleich::gleich() const {
    if (!kopf.empty() || !nur_a.empty() || !nur_b.empty() || !korrekturtafeln.empty() || !ballistik.empty())
        return false;
    return std::all_of(abschnitte.begin(), abschnitte.end(),
                       [](const Abschnittsvergleich& s) { return s.tafeln.empty() && s.schusswerte.empty(); });
}

namespace {

void kopf_vergleichen(const param_typ& a, const param_typ& b, std::vector<Kopfunterschied>& aus) {
    const std::pair<const char*, std::pair<const char*, const char*>> texte[] = {
        {"MUNITION", {a.munition, b.munition}},
        {"VERSION", {a.version, b.version}},
        {"BALLISTIK", {a.ballistik, b.ballistik}}};
    for (const auto& [name, werte] : texte)
        if (std::strcmp(werte.first, werte.second) != 0)
            aus.push_back({name, "\"" + als_utf8(werte.first) + "\"", "\"" + als_utf8(werte.second) + "\""});
    const std::pair<const char*, float param_typ::*> zahlen[] = {{"KALIBER", &param_typ::kaliber},
                                                                 {"MASSE", &param_typ::masse},
                                                                 {"V0", &param_typ::v_0},
                                                                 {"LUFTDRUCK", &param_typ::luftdruck},
                                                                 {"LUFTTEMP", &param_typ::lufttemp},
                                                                 {"DELTA_V0", &param_typ::delta_v0},
                                                                 {"LAENGSWIND", &param_typ::laengswind},
                                                                 {"QUERWIND", &param_typ::querwind},
                                                                 {"PULVERTEMP", &param_typ::pulvertemp},
                                                                 {"MIN", &param_typ::min},
                                                                 {"MAX", &param_typ::max},
                                                                 {"DELTA", &param_typ::delta},
                                                                 {"SCHEITEL", &param_typ::scheitel}};
    for (const auto& [name, feld] : zahlen)
        if (std::memcmp(&(a.*feld), &(b.*feld), sizeof(float)) != 0)
            aus.push_back({name, zahl_voll(a.*feld), zahl_voll(b.*feld)});
}

std::string tafelname(const tafel_typ& t, int nummer) {
    const std::string parameter = als_utf8(t.belegung.parameter);
    return "table " + std::to_string(nummer) + (parameter.empty() ? " (none)" : " (" + parameter + ")");
}

bool gleiche_zahl(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The first difference of the data of two tables or correction tables, and
// how many values differ; empty when none does.
std::string datenunterschied(const daten_typ* a, const daten_typ* b, int zeilen, int spalten,
                             const std::function<std::string(int)>& spaltenname) {
    int anzahl = 0;
    std::string erster;
    for (int i = 0; i < zeilen; ++i)
        for (int c = 0; c < spalten; ++c) {
            if (gleiche_zahl(a[i].werte[c], b[i].werte[c])) continue;
            if (anzahl++ == 0)
                erster = "row " + std::to_string(i + 1) + " (" + zahl_voll(a[i].werte[0]) + ") column " +
                         spaltenname(c) + ": " + zahl_voll(a[i].werte[c]) + " in A, " + zahl_voll(b[i].werte[c]) +
                         " in B";
        }
    if (anzahl == 0) return "";
    return erster + (anzahl > 1 ? " (" + std::to_string(anzahl) + " values differ)" : "");
}

// "AUFSATZ (-15) [mil]": a column descriptor, with its level or unit factor.
std::string spaltentext(const spalte_typ& s) {
    if (s.name[0] == '\0') return "none";
    return als_utf8(s.name) + " (" + zahl_voll(s.wert) + ")" + (s.einheit[0] ? " [" + als_utf8(s.einheit) + "]" : "");
}

// What differs between two tables of the same place: PARAMETER, the column
// assignment, the number of rows, or the values (as the book writes them).
std::string tafelunterschied(const tafel_typ& a, const tafel_typ& b) {
    const beleg_typ& x = a.belegung;
    const beleg_typ& y = b.belegung;
    if (std::strcmp(x.parameter, y.parameter) != 0)
        return "PARAMETER " + als_utf8(x.parameter) + " in A, " + als_utf8(y.parameter) + " in B";
    for (int j = 0; j < 17; ++j) {
        const spalte_typ& s = x.spalte[j];
        const spalte_typ& t = y.spalte[j];
        if (std::strcmp(s.name, t.name) != 0 || std::strcmp(s.einheit, t.einheit) != 0 || !gleiche_zahl(s.wert, t.wert))
            return "column " + std::to_string(j) + " (BELEGUNG): " + spaltentext(s) + " in A, " + spaltentext(t) +
                   " in B";
    }
    if (a.zeilen != b.zeilen) return std::to_string(a.zeilen) + " rows in A, " + std::to_string(b.zeilen) + " in B";
    return datenunterschied(a.daten, b.daten, std::min(a.zeilen, 600), 16, [&](int c) {
        const std::string name = als_utf8(x.spalte[c + 1].name);
        return name.empty() ? std::to_string(c + 1) : name;
    });
}

std::string korrekturunterschied(const korr_typ& a, const korr_typ& b) {
    if (std::strcmp(a.parameter, b.parameter) != 0 || std::strcmp(a.belegung, b.belegung) != 0)
        return als_utf8(a.parameter) + " to " + als_utf8(a.belegung) + " in A, " + als_utf8(b.parameter) + " to " +
               als_utf8(b.belegung) + " in B";
    if (a.zeilen != b.zeilen) return std::to_string(a.zeilen) + " rows in A, " + std::to_string(b.zeilen) + " in B";
    return datenunterschied(a.daten, b.daten, std::min(a.zeilen, 600), 2,
                            [](int c) { return std::string(c == 0 ? "argument" : "value"); });
}

// The table set of a section as read (set 0: the tables of a book without
// sections); -1 where the book lacks the section.
int tafelsatz(const Buchansicht& ansicht, const std::optional<float>& winkel) {
    if (!winkel) return 0;
    for (int i = 1; i <= ansicht.abschnitte(); ++i)
        if (ansicht.winkel(i) == *winkel) return i;
    return -1;
}

// One quantity of one set of conditions: its largest difference so far.
struct Messung {
    double betrag = 0.0;
    double weite = 0.0;
    void nehmen(double a, double b, double weite_) {
        double d = std::fabs(a - b);
        if (std::isnan(d)) d = std::isnan(a) && std::isnan(b) ? 0.0 : HUGE_VAL;
        if (d > betrag) {
            betrag = d;
            weite = weite_;
        }
    }
};

// The ranges to compare at: the rows of A's table (PARABEL: A's grid) that
// B's table covers as well.
std::vector<float> vergleichsweiten(Buch& a, Buch& b) {
    const Buchansicht x = a.ansicht();
    const Buchansicht y = b.ansicht();
    const auto bereich = [](const Buchansicht& v) { return abdeckung(v, v.parabel() ? parabel_spalten(v).entf : 0); };
    const Bereich bx = bereich(x), by = bereich(y);
    std::vector<float> weiten;
    if (x.parabel()) {
        const Raster r = a.raster();
        for (int i = 0; i < r.anzahl; ++i) weiten.push_back(r.weite(i));
    } else {
        for (int i = 0; i < x.abfragezeilen(); ++i) weiten.push_back(x.aktuelle_tafel().daten[i].werte[0]);
    }
    weiten.erase(
        std::remove_if(weiten.begin(), weiten.end(), [&](float w) { return !bx.enthaelt(w) || !by.enthaelt(w); }),
        weiten.end());
    return weiten;
}

void messungen_anfuegen(const std::string& bedingungen, const char* const* namen, const Einheit* const* einheiten,
                        const Messung* m, int anzahl, Abschnittsvergleich& s) {
    for (int g = 0; g < anzahl; ++g)
        if (m[g].betrag > 0.0)
            s.schusswerte.push_back({bedingungen, namen[g], einheiten[g]->name, m[g].betrag, m[g].weite});
}

void parabel_vergleichen(Buch& a, Buch& b, const std::vector<float>& weiten, Abschnittsvergleich& s) {
    const Einheiten ea = einheiten(a.ansicht(), false), eb = einheiten(b.ansicht(), false);
    const char* const namen[6] = {"low AUFSATZ",  "low FLUGZEIT",  "low DRIFT",
                                  "high AUFSATZ", "high FLUGZEIT", "high DRIFT"};
    const Einheit* const einheit[6] = {&ea.aufsatz, &ea.flugzeit, &ea.drift, &ea.aufsatz, &ea.flugzeit, &ea.drift};
    Messung m[6];
    for (float w : weiten) {
        const ParabelWerte pa = a.artillerie(NAME_ENTF, w), pb = b.artillerie(NAME_ENTF, w);
        const double weite = ea.entf.zeigen(w);
        for (int ast = 0; ast < 2; ++ast) {
            const Loesung& la = ast == 0 ? pa.flach : pa.steil;
            const Loesung& lb = ast == 0 ? pb.flach : pb.steil;
            // A solution one book gives and the other does not differs wholly.
            const double fehlt = la.vorhanden == lb.vorhanden ? 0.0 : NAN;
            m[3 * ast].nehmen(ea.aufsatz.zeigen(la.aufsatz), eb.aufsatz.zeigen(lb.aufsatz) + fehlt, weite);
            m[3 * ast + 1].nehmen(ea.flugzeit.zeigen(la.flugzeit), eb.flugzeit.zeigen(lb.flugzeit) + fehlt, weite);
            m[3 * ast + 2].nehmen(ea.drift.zeigen(la.drift), eb.drift.zeigen(lb.drift) + fehlt, weite);
        }
    }
    messungen_anfuegen("standard conditions", namen, einheit, m, 6, s);
}

// Under A's standard conditions, and with each condition at each level
// that either book's tables give for it.
void standard_vergleichen(Buch& a, Buch& b, const std::vector<float>& weiten, Abschnittsvergleich& s) {
    const Einheiten ea = einheiten(a.ansicht(), false), eb = einheiten(b.ansicht(), false);
    const Bedingungen standard = standardbedingungen(a.ansicht());
    std::vector<std::pair<std::string, Bedingungen>> saetze = {{"standard conditions", standard}};
    for (int i = 0; i < kBedingungen; ++i) {
        std::vector<float> stufen = bedingungsstufen(a.ansicht(), i);
        const std::vector<float> andere = bedingungsstufen(b.ansicht(), i);
        stufen.insert(stufen.end(), andere.begin(), andere.end());
        std::sort(stufen.begin(), stufen.end());
        stufen.erase(std::unique(stufen.begin(), stufen.end()), stufen.end());
        for (float stufe : stufen) {
            if (stufe == standard[i]) continue;
            Bedingungen x = standard;
            x[i] = stufe;
            saetze.push_back({std::string(BEDINGUNGEN[i].name) + " " + zahl_voll(stufe), x});
        }
    }
    const char* const namen[3] = {"AUFSATZ", "VORHALT", "FLUGZEIT"};
    const Einheit* const einheit[3] = {&ea.aufsatz, &ea.vorhalt, &ea.flugzeit};
    for (const auto& [name, bedingungen] : saetze) {
        Messung m[3];
        for (float w : weiten) {
            const Schusswerte sa = a.tafelwerte(NAME_ENTF, w, bedingungen);
            const Schusswerte sb = b.tafelwerte(NAME_ENTF, w, bedingungen);
            const double weite = ea.entf.zeigen(w);
            m[0].nehmen(ea.aufsatz.zeigen(sa.aufsatz), eb.aufsatz.zeigen(sb.aufsatz), weite);
            m[1].nehmen(ea.vorhalt.zeigen(sa.vorhalt), eb.vorhalt.zeigen(sb.vorhalt), weite);
            m[2].nehmen(ea.flugzeit.zeigen(sa.flugzeit), eb.flugzeit.zeigen(sb.flugzeit), weite);
        }
        messungen_anfuegen(name, namen, einheit, m, 3, s);
    }
}

Abschnittsvergleich abschnitt_vergleichen(Buch& a, Buch& b, const std::optional<float>& winkel, bool schusswerte) {
    Abschnittsvergleich s;
    s.winkel = winkel;
    if (winkel) {
        a.wb().WB_zielhoehenwinkel(*winkel);
        b.wb().WB_zielhoehenwinkel(*winkel);
    }
    const Buchansicht x = a.ansicht(), y = b.ansicht();
    const int sa = tafelsatz(x, winkel), sb = tafelsatz(y, winkel);
    for (int t = 0; t <= 12; ++t) {
        const std::string u = tafelunterschied(x.tafel(sa, t), y.tafel(sb, t));
        if (!u.empty()) s.tafeln.push_back(tafelname(x.tafel(sa, t), t) + ": " + u);
    }
    if (!schusswerte) return s;
    const std::vector<float> weiten = vergleichsweiten(a, b);
    s.weiten = static_cast<int>(weiten.size());
    if (x.parabel()) parabel_vergleichen(a, b, weiten, s);
    else standard_vergleichen(a, b, weiten, s);
    return s;
}

}  // namespace

Vergleich vergleichen(Buch& a, Buch& b) {
    Vergleich v;
    v.a = a.pfad();
    v.b = b.pfad();
    const Buchansicht x = a.ansicht(), y = b.ansicht();
    kopf_vergleichen(x.kopf(), y.kopf(), v.kopf);
    if (x.parabel() != y.parabel())
        v.ballistik = std::string("A's ballistics is ") + (x.parabel() ? "PARABEL" : "standard") + ", B's " +
                      (y.parabel() ? "PARABEL" : "standard") + ": their firing data are not compared";

    const std::vector<float> wa = abschnittswinkel(x), wb = abschnittswinkel(y);
    std::vector<std::optional<float>> gemeinsam;
    for (float w : wa) {
        if (std::find(wb.begin(), wb.end(), w) != wb.end()) gemeinsam.push_back(w);
        else v.nur_a.push_back(w);
    }
    for (float w : wb)
        if (std::find(wa.begin(), wa.end(), w) == wa.end()) v.nur_b.push_back(w);
    // Books without common sections: their tables as loaded.
    if (gemeinsam.empty()) gemeinsam.push_back(std::nullopt);
    for (const auto& w : gemeinsam) v.abschnitte.push_back(abschnitt_vergleichen(a, b, w, v.ballistik.empty()));

    for (int c = 0; c < 3; ++c) {
        const std::string u = korrekturunterschied(x.korrektur(c), y.korrektur(c));
        if (!u.empty()) v.korrekturtafeln.push_back("correction table " + std::to_string(c + 1) + ": " + u);
    }
    return v;
}

namespace {

std::string abschnittstitel(const Abschnittsvergleich& s) {
    return s.winkel ? "Section at target angle " + zahl_voll(*s.winkel) : "Tables as loaded";
}

// Two decimals more than the table shows, enough to see a change in the
// last place of a book's value.
std::string betragstext(const Groesstunterschied& g) {
    if (std::isinf(g.betrag)) return "one book gives none";
    return zahl_fest(g.betrag, Einheit{g.einheit, 1.0f}.stellen() + 2) + " " + g.einheit;
}

void text(std::ostream& aus, const Vergleich& v, const std::string& entf_einheit) {
    angaben_ausgeben(aus, {{"A", v.a}, {"B", v.b}});
    aus << '\n';
    if (v.gleich()) {
        aus << "The books answer alike: same header, sections, tables and firing data.\n";
        return;
    }
    if (!v.kopf.empty()) {
        std::vector<std::vector<std::string>> z = {{"header", "A", "B"}};
        for (const Kopfunterschied& k : v.kopf) z.push_back({k.name, k.a, k.b});
        tabelle_ausgeben(aus, z, 1, "lll");
        aus << '\n';
    }
    if (!v.ballistik.empty()) aus << v.ballistik << "\n\n";
    if (!v.nur_a.empty()) aus << "Sections only in A (target angles): " << zahlenliste(v.nur_a) << '\n';
    if (!v.nur_b.empty()) aus << "Sections only in B (target angles): " << zahlenliste(v.nur_b) << '\n';
    if (!v.nur_a.empty() || !v.nur_b.empty()) aus << '\n';
    for (const Abschnittsvergleich& s : v.abschnitte) {
        if (s.tafeln.empty() && s.schusswerte.empty()) continue;
        aus << abschnittstitel(s) << ":\n";
        for (const std::string& t : s.tafeln) aus << "  " << t << '\n';
        if (!s.schusswerte.empty()) {
            aus << "  Largest differences over " << s.weiten << " ranges:\n";
            std::vector<std::vector<std::string>> z = {{"conditions", "quantity", "largest difference", "at ENTF"}};
            for (const Groesstunterschied& g : s.schusswerte)
                z.push_back({g.bedingungen, g.groesse, betragstext(g), zahl_voll(g.weite) + " " + entf_einheit});
            std::ostringstream tabelle;
            tabelle_ausgeben(tabelle, z, 1, "llrr");
            std::istringstream zeilen(tabelle.str());
            for (std::string zeile; std::getline(zeilen, zeile);) aus << "  " << zeile << '\n';
        }
        aus << '\n';
    }
    for (const std::string& k : v.korrekturtafeln) aus << k << '\n';
    if (!v.korrekturtafeln.empty()) aus << '\n';
    aus << "The books differ.\n";
}

void json(std::ostream& aus, const Vergleich& v, const std::string& entf_einheit) {
    Json j;
    j["a"] = als_utf8(v.a);
    j["b"] = als_utf8(v.b);
    j["alike"] = v.gleich();
    Json kopf = Json::array();
    for (const Kopfunterschied& k : v.kopf) kopf.push_back({{"name", k.name}, {"a", k.a}, {"b", k.b}});
    j["header"] = kopf;
    j["ballistics"] = v.ballistik.empty() ? Json(nullptr) : Json(v.ballistik);
    j["sections"] = {{"only_in_a", v.nur_a}, {"only_in_b", v.nur_b}};
    Json abschnitte = Json::array();
    for (const Abschnittsvergleich& s : v.abschnitte) {
        Json werte = Json::array();
        for (const Groesstunterschied& g : s.schusswerte)
            werte.push_back({{"conditions", g.bedingungen},
                             {"quantity", g.groesse},
                             {"largest", std::isinf(g.betrag) ? Json(nullptr) : Json(g.betrag)},
                             {"unit", g.einheit},
                             {"at_range", g.weite}});
        abschnitte.push_back({{"target_angle", s.winkel ? Json(*s.winkel) : Json(nullptr)},
                              {"tables", s.tafeln},
                              {"ranges_compared", s.weiten},
                              {"firing_data", werte}});
    }
    j["compared"] = abschnitte;
    j["range_unit"] = entf_einheit;
    j["correction_tables"] = v.korrekturtafeln;
    json_schreiben(aus, j);
}

struct Vergleichsoptionen {
    std::string a, b;
    Format format = Format::text;
};

// A book diff cannot read ends it with status 2: 1 says the books differ.
Buch laden(const std::string& pfad) {
    try {
        return Buch(pfad);
    } catch (const Abbruch& a) {
        throw Abbruch{kAufrufFehler, a.text};
    }
}

}  // namespace

Befehl diff_befehl(CLI::App& werkzeug) {
    auto o = std::make_shared<Vergleichsoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "diff",
        "compare two books in firing-data terms: header and grid, sections, the largest difference of "
        "elevation setting, lead and time of flight over the grid under the standard conditions and at each "
        "level of each condition, and the tables that differ. Exit status 0 alike, 1 different, 2 trouble");
    befehl->add_option("book_a", o->a, "the first book")->required()->type_name("BOOK_A");
    befehl->add_option("book_b", o->b, "the second book")->required()->type_name("BOOK_B");
    format_option(*befehl, o->format, {Format::text, Format::json});
    befehl->footer(
        "Example:\n"
        "  wurfbuch diff examples/feldhaubitze.wub feldhaubitze_neu.wub");
    return {befehl, [o] {
                Buch a = laden(o->a);
                Buch b = laden(o->b);
                const Vergleich v = vergleichen(a, b);
                const std::string entf = einheiten(a.ansicht(), false).entf.name;
                if (o->format == Format::json) json(std::cout, v, entf);
                else text(std::cout, v, entf);
                return v.gleich() ? kErfolg : kBuchFehler;
            }};
}

}  // namespace werkzeug
