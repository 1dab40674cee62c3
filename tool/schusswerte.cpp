// firing: the firing data for one range, elevation setting or time of flight.
#include "abfrage.h"
#include "befehle.h"
#include "optionen.h"
#include "tabellendatei.h"

#include <cmath>
#include <iostream>
#include <memory>

namespace werkzeug {

namespace {

// Answers one question put to a book as a range, an elevation setting or a time of flight, with
// the other quantities that go with it. The command's parser fills the shared options, frage_lesen
// turns them into one question, and the book's kind of ballistics decides whether standard or
// parabel computes the answer. Both fill the same Schussergebnis, with values already converted to
// output units, and the text, CSV and JSON renderers only read it. The order of groessen, the
// index gegeben and the order of the values in a solution must agree, since the renderers match
// them by position.
struct Schussoptionen {
    Abfrageoptionen abfrage;
    double entf = 0.0, aufsatz = 0.0, flugzeit = 0.0;
    // The options themselves are kept beside the values because a value of 0.0 does not tell
    // whether the option was given; count() does.
    CLI::Option* frage_entf = nullptr;
    CLI::Option* frage_aufsatz = nullptr;
    CLI::Option* frage_flugzeit = nullptr;
    bool bogenmass = false;
    Format format = Format::text;
};

// One quantity of the answer and the unit it is shown in.
struct Groesse {
    std::string name;
    Einheit einheit;
};

// One solution as shown: its branch ("" under standard ballistics, else
// "low", "high" or "apex") and its values in the order of the quantities;
// none when the library gave no solution.
struct Loesungsbild {
    std::string ast;
    std::vector<double> werte;
};

// Filled by standard with one solution and by parabel with one or two, so loesungen is not empty
// when a renderer calls front().
struct Schussergebnis {
    Kopf kopf;
    std::vector<Groesse> groessen;  // ENTF AUFSATZ VORHALT FLUGZEIT, or ENTF AUFSATZ FLUGZEIT DRIFT
    // Depends on the layout: the time of flight is index 3 under standard ballistics but 2 for
    // PARABEL, where there is no VORHALT before it.
    std::size_t gegeben = 0;        // the quantity given, an index into groessen
    wurfbuch::Antwortstatus status = wurfbuch::Antwortstatus::in_tafel;
    bool extrapoliert = false;      // the value given lies outside the table
    std::vector<Loesungsbild> loesungen;
};

// The quantity asked from, as the library names it, and its value.
struct Frage {
    TAFEL_NAMEN_ET name = NAME_ENTF;
    double wert = 0.0;
};

// Adds up how often the three options were given: none gives 0, --range with --time gives 2, and
// both are refused. The option pointers must have been set by firing_befehl before this runs.
Frage frage_lesen(const Schussoptionen& o) {
    if (o.frage_entf->count() + o.frage_aufsatz->count() + o.frage_flugzeit->count() != 1)
        throw Abbruch{kAufrufFehler, "exactly one of --range, --elevation and --time is required"};
    if (o.frage_aufsatz->count() > 0) return {NAME_AUFSATZ, o.aufsatz};
    if (o.frage_flugzeit->count() > 0) return {NAME_FLUGZEIT, o.flugzeit};
    // Reached only when the one option given is --range, since the sum is 1 and the other two were
    // ruled out above.
    return {NAME_ENTF, o.entf};
}

// Returns a reference into e, so e must outlive it. The callers pass the input units here, while
// the answer is shown in the output units.
const Einheit& frage_einheit(const Einheiten& e, TAFEL_NAMEN_ET name) {
    return name == NAME_AUFSATZ ? e.aufsatz : name == NAME_FLUGZEIT ? e.flugzeit : e.entf;
}

// "the range 100000 m", as messages name the value given.
std::string frage_text(const Frage& f, const Einheit& e) {
    const char* was = f.name == NAME_AUFSATZ    ? "the elevation setting"
                      : f.name == NAME_FLUGZEIT ? "the time of flight"
                                                : "the range";
    // The value is named as the user gave it, before its conversion for the library, so f and e
    // must both be in input terms.
    return std::string(was) + " " + zahl_voll(f.wert) + " " + e.name;
}

// The data column of the quantity given in the current table of standard
// ballistics, which holds ENTF, AUFSATZ, VORHALT and FLUGZEIT in columns 0
// to 3; the same index into the quantities of the answer.
// The quantity a value is given in.
const Tafelgroesse& gegebene_groesse(TAFEL_NAMEN_ET name) {
    return name == NAME_AUFSATZ ? AUFSATZ : name == NAME_FLUGZEIT ? FLUGZEIT : ENTF;
}

// Converts the value to the library's float, asks the book under the conditions, lets
// antwort_annehmen deal with the status, and only then fills in the solution.
Schussergebnis standard(Abfrage& a, const Frage& f) {
    const Einheiten& e = a.ausgabe;
    Schussergebnis ergebnis;
    ergebnis.kopf = kopf(a);
    ergebnis.groessen = {{"ENTF", e.entf}, {"AUFSATZ", e.aufsatz}, {"VORHALT", e.vorhalt}, {"FLUGZEIT", e.flugzeit}};
    // Must follow the order of groessen one line up: FLUGZEIT is 3 because VORHALT takes place 2.
    ergebnis.gegeben = f.name == NAME_ENTF ? 0 : f.name == NAME_AUFSATZ ? 1 : 3;
    zeilen_pruefen(a);
    const Einheit& ein = frage_einheit(a.eingabe, f.name);
    // The converted value goes only to the library; f.wert stays as typed for the messages.
    const float wert = ein.eingeben(f.wert);
    const wurfbuch::Schusswerte s = a.buch.antwort(f.name, wert, a.bedingungen);
    // The span the table covers in the quantity asked from, so that a message can set it against
    // the value given, in the same unit.
    const Bereich b = abdeckung(a.buch.aktuelle_tafel(a.bedingungen), gegebene_groesse(f.name));
    antwort_annehmen(a, s.status, s, frage_text(f, ein), bereichstext(b, ein));
    ergebnis.status = s.status;
    ergebnis.extrapoliert = s.ausserhalb_der_tafel;
    // The empty branch name marks the single solution of standard ballistics; the four values
    // follow the order of groessen.
    ergebnis.loesungen.push_back({"",
                                  {e.entf.zeigen(s.entfernung), e.aufsatz.zeigen(s.aufsatz),
                                   e.vorhalt.zeigen(s.vorhalt), e.flugzeit.zeigen(s.flugzeit)}});
    return ergebnis;
}

// Differs from standard in that a range may have two solutions, a low and a high one, and that a
// value beyond the apex is handled here and not by antwort_annehmen. The conditions choose the
// table but are not passed on with the question.
Schussergebnis parabel(Abfrage& a, const Frage& f) {
    const wurfbuch::Tafel& tafel = a.buch.aktuelle_tafel(a.bedingungen);
    parabelspalten_pruefen(a);
    zeilen_pruefen(a);
    const Einheiten& e = a.ausgabe;
    Schussergebnis ergebnis;
    ergebnis.kopf = kopf(a);
    ergebnis.groessen = {{"ENTF", e.entf}, {"AUFSATZ", e.aufsatz}, {"FLUGZEIT", e.flugzeit}, {"DRIFT", e.drift}};
    // FLUGZEIT is 2 here, as DRIFT comes last and there is no VORHALT.
    ergebnis.gegeben = f.name == NAME_ENTF ? 0 : f.name == NAME_AUFSATZ ? 1 : 2;
    const Tafelgroesse& groesse = gegebene_groesse(f.name);
    const Einheit& ein = frage_einheit(a.eingabe, f.name);
    const float wert = ein.eingeben(f.wert);
    const std::string was = frage_text(f, ein);

    const Bereich b = abdeckung(tafel, groesse);
    const wurfbuch::Parabelwerte p = a.buch.parabelantwort(f.name, wert);
    if (p.status == wurfbuch::Antwortstatus::jenseits_scheitel) {
        // Beyond the apex there is no trajectory to extrapolate along; the
        // library answers with the apex row.
        const std::string text = "no trajectory of the book reaches " + was + ": its greatest range is " +
                                 zahl_voll(ein.zeigen(b.bis)) + " " + ein.name;
        // Without leave to extrapolate the command ends here, before a solution is stored; with
        // it, the same text becomes a warning and the apex row is shown.
        if (!a.extrapolieren)
            throw Abbruch{kBuchFehler, text + "; --extrapolate shows the library's answer all the same"};
        warnen(text + "; the library's answer is shown");
    } else {
        antwort_annehmen(a, p.status, p, was, bereichstext(b, ein));
    }
    ergebnis.status = p.status;
    // The beyond-apex status counts as extrapolated too, whether or not the library also sets its
    // own flag, so the mark in the output does not depend on that flag alone.
    ergebnis.extrapoliert = p.ausserhalb_der_tafel || p.status == wurfbuch::Antwortstatus::jenseits_scheitel;
    // Turns one solution of the library into output units, in the order of groessen. It captures e
    // by reference and is used only inside this function.
    auto bild = [&](const wurfbuch::Loesung& l, const char* ast) {
        return Loesungsbild{ast,
                            {e.entf.zeigen(l.entfernung), e.aufsatz.zeigen(l.aufsatz), e.flugzeit.zeigen(l.flugzeit),
                             e.drift.zeigen(l.drift)}};
    };
    // The apex row, where the two branches meet: the library's answer at or
    // beyond SCHEITEL, or to the apex row's own elevation or time.
    if (p.flach.entfernung == a.buch.kopf().scheitel && !p.hat_steil) {
        // One entry stands for both branches, as they coincide at the apex; showing it as "low"
        // with a missing "high" would wrongly suggest that a solution is lacking.
        ergebnis.loesungen.push_back(bild(p.flach, "apex"));
        return ergebnis;
    }
    // An elevation or a time yields one solution, and the library puts it in flach even when it
    // lies on the steep branch; p.ast tells which name it gets. For an elevation on the steep
    // branch, the values of p.flach are therefore shown as "high".
    if (f.name != NAME_ENTF) {
        ergebnis.loesungen.push_back(bild(p.flach, p.ast == wurfbuch::Ast::steil ? "high" : "low"));
        return ergebnis;
    }
    ergebnis.loesungen.push_back(bild(p.flach, "low"));
    // A missing high solution is kept as an entry without values, so that the text can say "none"
    // and the JSON can hold null.
    ergebnis.loesungen.push_back(p.hat_steil ? bild(p.steil, "high") : Loesungsbild{"high", {}});
    // Only for a range inside the table: an extrapolated answer has already been marked as such.
    if (!p.hat_steil && !ergebnis.extrapoliert) {
        warnen("the book's table has no high-angle solution for " + was + ": its rows beyond the apex reach down to " +
               zahl_voll(e.entf.zeigen(tafel.zeilen.back().entfernung)) + " " + e.entf.name + " only");
    }
    return ergebnis;
}

// --- Renderers -------------------------------------------------------------------

std::string astname(const std::string& ast) {
    if (ast == "low") return "low angle";
    if (ast == "high") return "high angle";
    return ast;
}

// Standard ballistics get one line per quantity with a remark; PARABEL gets one column per
// solution, so that low and high stand side by side.
void text(std::ostream& aus, const Schussergebnis& e) {
    kopf_text(aus, e.kopf);
    if (!e.kopf.parabel) {
        std::vector<std::vector<std::string>> z;
        const Loesungsbild& l = e.loesungen.front();
        for (std::size_t i = 0; i < e.groessen.size(); ++i) {
            const Einheit& einheit = e.groessen[i].einheit;
            std::string merke;
            if (i == e.gegeben) merke = e.extrapoliert ? "(given; outside the table, extrapolated)" : "(given)";
            z.push_back({e.groessen[i].name, zahl_fest(l.werte[i], einheit.stellen()), einheit.name, merke});
        }
        tabelle_ausgeben(aus, z, 0, "lrll");
        return;
    }
    // The empty first cell heads the column of quantity names; the solutions' names follow it.
    std::vector<std::vector<std::string>> z = {{""}};
    for (const Loesungsbild& l : e.loesungen) z[0].push_back(astname(l.ast));
    for (std::size_t i = 0; i < e.groessen.size(); ++i) {
        const Einheit& einheit = e.groessen[i].einheit;
        std::vector<std::string> zeile = {e.groessen[i].name + " [" + einheit.name + "]"};
        for (const Loesungsbild& l : e.loesungen) {
            // An empty werte must not be indexed. The word "none" stands once, in the ENTF line,
            // and the cells below it stay blank.
            if (l.werte.empty()) zeile.push_back(i == 0 ? "none" : "");
            else zeile.push_back(zahl_fest(l.werte[i], einheit.stellen()));
        }
        z.push_back(zeile);
    }
    tabelle_ausgeben(aus, z, 1);
}

// The CSV head and rows, through the quoting writer of the tables' library.
std::vector<std::string> csv_kopf(const Schussergebnis& e) {
    std::vector<std::string> namen;
    for (const Groesse& g : e.groessen) namen.push_back(g.name + "_" + g.einheit.name);
    return namen;
}

// Full numbers, unlike the text output, which rounds to the places of each unit.
std::vector<std::string> csv_werte(const std::vector<double>& werte) {
    std::vector<std::string> teile;
    for (double w : werte) teile.push_back(zahl_voll(w));
    return teile;
}

// Standard ballistics give a head and one row. PARABEL puts a "solution" column in front, so each
// row names its branch: low, high or apex.
void csv(std::ostream& aus, const Schussergebnis& e) {
    if (!e.kopf.parabel) {
        aus << tabellen::csv_zeile(csv_kopf(e)) << tabellen::csv_zeile(csv_werte(e.loesungen.front().werte));
        return;
    }
    std::vector<std::string> kopf = {"solution"};
    for (const std::string& k : csv_kopf(e)) kopf.push_back(k);
    aus << tabellen::csv_zeile(kopf);
    for (const Loesungsbild& l : e.loesungen) {
        // A missing solution gets no row, so a range without a high solution yields one data row.
        if (l.werte.empty()) continue;
        std::vector<std::string> zeile = {l.ast};
        for (const std::string& w : csv_werte(l.werte)) zeile.push_back(w);
        aus << tabellen::csv_zeile(zeile);
    }
}

// Needs one value per quantity; callers must not pass the empty werte of a missing solution.
Json json_werte(const Schussergebnis& e, const std::vector<double>& werte) {
    Json j = Json::object();
    for (std::size_t i = 0; i < e.groessen.size(); ++i) j[e.groessen[i].name] = werte[i];
    return j;
}

void json(std::ostream& aus, const Schussergebnis& e) {
    Json j;
    kopf_json(j, e.kopf);
    Json einheiten = Json::object();
    for (const Groesse& g : e.groessen) einheiten[g.name] = g.einheit.name;
    j["units"] = einheiten;
    j["given"] = e.groessen[e.gegeben].name;
    j["status"] = wurfbuch::schluessel(e.status);
    j["extrapolated"] = e.extrapoliert;
    if (!e.kopf.parabel) {
        j["result"] = json_werte(e, e.loesungen.front().werte);
    } else {
        // Both keys are set to null first, so a reader finds them even when one branch has no
        // solution.
        Json ergebnis = {{"low", nullptr}, {"high", nullptr}};
        bool scheitel = false;
        for (const Loesungsbild& l : e.loesungen) {
            scheitel = scheitel || l.ast == "apex";
            // The apex solution is written under "low", and "apex": true tells that it is the
            // meeting point; "high" then stays null.
            if (!l.werte.empty()) ergebnis[l.ast == "high" ? "high" : "low"] = json_werte(e, l.werte);
        }
        j["apex"] = scheitel;
        j["result"] = ergebnis;
    }
    json_schreiben(aus, j);
}

}  // namespace

namespace {

// Serves both the --format option and the output, so a new format needs its renderer entered here.
const std::vector<Renderer<Schussergebnis>> RENDERER = {
    {Format::text, text}, {Format::csv, csv}, {Format::json, json}};

}  // namespace

Befehl firing_befehl(CLI::App& werkzeug) {
    // The parser writes into these fields after this function has returned, so they must outlive
    // it; the action below holds a share of them.
    auto o = std::make_shared<Schussoptionen>();
    CLI::App* befehl = werkzeug.add_subcommand(
        "firing",
        "firing data for one range, elevation setting or time of flight; PARABEL books give the "
        "low-angle and the high-angle solution");
    o->abfrage.anmelden(*befehl);
    // The group's text only tells the user the rule; frage_lesen enforces it.
    CLI::Option_group* frage = befehl->add_option_group("Query", "give exactly one");
    o->frage_entf =
        frage->add_option("--range,--entf", o->entf, "the range ENTF, in m")->check(zahl_pruefung())->type_name("M");
    o->frage_aufsatz = frage
                           ->add_option("--elevation,--aufsatz", o->aufsatz,
                                        "the elevation setting AUFSATZ, in mils (in the book's own unit where "
                                        "its AUFSATZ is not in mils)")
                           ->check(zahl_pruefung())
                           ->type_name("MIL");
    o->frage_flugzeit = frage->add_option("--time,--flugzeit", o->flugzeit, "the time of flight FLUGZEIT, in s")
                            ->check(zahl_pruefung())
                            ->type_name("S");
    radiant_option(*befehl, o->bogenmass);
    format_option(*befehl, o->format, RENDERER);
    befehl->footer(
        "Examples:\n"
        "  wurfbuch firing examples/feldhaubitze.wub --range 8000\n"
        "  wurfbuch firing examples/feldhaubitze.wub --range 8000 --pressure 990 --air-temp 25 --crosswind 6\n"
        "  wurfbuch firing examples/feldhaubitze.wub --elevation 300 --target-angle 50\n"
        "  wurfbuch firing examples/moerser.wub --range 3000");
    return {befehl, [o] {
                // The question is checked before the query is prepared, so a call with no or two
                // quantities fails first.
                const Frage f = frage_lesen(*o);
                Abfrage a = abfrage_vorbereiten(o->abfrage, o->bogenmass);
                const Schussergebnis e = a.buch.parabel() ? parabel(a, f) : standard(a, f);
                darstellen(std::cout, RENDERER, o->format, e);
                return kErfolg;
            }};
}

}  // namespace werkzeug
