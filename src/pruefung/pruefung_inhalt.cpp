// The checker on what was read, where a book is read as written but almost
// certainly not as meant: errors where the firing data are wrong, warnings
// where it may be meant.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string_view>

#include "modell/buchmodell_intern.h"
#include "pruefung/namensnaehe.h"
#include "pruefung/pruefung.h"
#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

namespace {

using Buchformat::BEDINGUNGEN;
using Buchformat::GROESSEN;
using Buchformat::STANDARDSPALTEN;
// The standard table's columns that only receive a unit.
constexpr auto EINHEITSSPALTEN = [] {
    std::array<const char*, std::size(Buchformat::FESTE_EINHEITEN)> namen{};
    for (std::size_t i = 0; i < namen.size(); ++i) namen[i] = Buchformat::FESTE_EINHEITEN[i].spalte;
    return namen;
}();

// Whether the computation lets the condition act on the quantity.
bool wirkt(std::string_view bedingung, std::string_view groesse) {
    return std::any_of(std::begin(Buchformat::WIRKUNGEN), std::end(Buchformat::WIRKUNGEN),
                       [&](const Buchformat::Wirkung& w) { return bedingung == w.bedingung && groesse == w.groesse; });
}

// A unit the reader gives by itself: a default, a fixed unit, or the one it
// turns a written unit into.
bool vomLeserGegeben(std::string_view einheit) {
    auto ist = [&](const Buchformat::Einheit& e) { return einheit == e.einheit; };
    return std::any_of(std::begin(Buchformat::VORGABE_EINHEITEN), std::end(Buchformat::VORGABE_EINHEITEN), ist) ||
           std::any_of(std::begin(Buchformat::FESTE_EINHEITEN), std::end(Buchformat::FESTE_EINHEITEN), ist) ||
           std::any_of(std::begin(Buchformat::UMGESETZTE_EINHEITEN), std::end(Buchformat::UMGESETZTE_EINHEITEN),
                       [&](const Buchformat::Einheitsschreibung& e) { return einheit == e.gelesen; });
}

// The units a person may write, to suggest the one meant.
std::vector<std::string> schreibbareEinheiten() {
    std::vector<std::string> e;
    for (const auto& u : Buchformat::UMGESETZTE_EINHEITEN) e.emplace_back(u.geschrieben);
    for (const char* u : Buchformat::BELASSENE_EINHEITEN) e.emplace_back(u);
    return e;
}

// The written tables of every section, ordered by the line of their header;
// where two share a line, the first written comes first.
std::vector<const GeschriebeneTafel*> tafelnNachKopfzeile(const Gliederung& g) {
    std::vector<const GeschriebeneTafel*> tafeln;
    for (const auto& ab : g.abschnitte) {
        for (const auto& w : ab.tafeln) tafeln.push_back(&w);
    }
    std::stable_sort(tafeln.begin(), tafeln.end(),
                     [](const GeschriebeneTafel* x, const GeschriebeneTafel* y) { return x->kopfzeile < y->kopfzeile; });
    return tafeln;
}

struct Inhalt {
    Pruefung& p;
    const param_typ& para;
    // Tables (section entry, table number) with an error of their own in a
    // name or unit: they are not compared with the other sections, where
    // the same mistake would show once more.
    std::vector<std::pair<int, int>> gemeldet = {};
    // Tables the computation uses, whose standard level is compared with
    // the header once the sections are compared: in a table that departs
    // from its place in the other sections, the level departs with it.
    std::vector<std::pair<const Abschnittspur*, int>> genutzte = {};
    std::vector<std::pair<int, int>> abweichend = {};
    std::vector<int> falsche_normen = {};  // places whose standard level is reported

    void merkeFehler(const Abschnittspur& a, int t, std::size_t vorher) {
        if (std::any_of(p.befunde.begin() + static_cast<long>(vorher), p.befunde.end(),
                        [](const Befund& b) { return b.schwere == SCHWERE_FEHLER; }))
            gemeldet.emplace_back(a.nummer, t);
    }

    // Where the library read table t of a section from; -1 when unknown.
    long long tafelOrt(const Abschnittspur& a, int t) const { return a.tafel[t].kopfzeile; }

    // The written tables of the sections by the line of their header, for
    // the lookups below, which every rule makes for every table.
    const std::vector<const GeschriebeneTafel*> nach_kopfzeile = tafelnNachKopfzeile(p.g);

    // The written table the library read table t of a section from.
    const GeschriebeneTafel* geschrieben(const Abschnittspur& a, int t) const {
        const long long kopf = tafelOrt(a, t);
        if (kopf < 0) return nullptr;
        const long long zeile = p.g.zeilenanfang(kopf);
        auto it = std::lower_bound(nach_kopfzeile.begin(), nach_kopfzeile.end(), zeile,
                                   [](const GeschriebeneTafel* w, long long z) { return w->kopfzeile < z; });
        return it != nach_kopfzeile.end() && (*it)->kopfzeile == zeile ? *it : nullptr;
    }

    // The entry of a written table for a column, to point at; else the table.
    long long spaltenOrt(const Abschnittspur& a, int t, int spalte) const {
        const GeschriebeneTafel* w = geschrieben(a, t);
        if (w == nullptr) return tafelOrt(a, t);
        for (const Belegungseintrag& e : w->eintraege) {
            if (e.spalte == spalte) return e.position;
        }
        return w->belegung >= 0 ? w->belegung : w->kopf;
    }

    // Where a table writes its ZIELHOEHENWINKEL; else the table.
    long long winkelOrt(const Abschnittspur& a, int t) const {
        const GeschriebeneTafel* w = geschrieben(a, t);
        if (w == nullptr || w->winkel.schluessel < 0) return tafelOrt(a, t);
        return w->winkel.wert >= 0 ? w->winkel.wert : w->winkel.schluessel;
    }

    void pruefeGitter() {
        if (para.parabel == 1) return;
        const long long ort = p.g.kopfeintrag(Buchformat::ENTFERNUNG_RANGE) != nullptr
                                  ? p.g.kopfeintrag(Buchformat::ENTFERNUNG_RANGE)->schluessel
                                  : -1;
        const std::string raster =
            "MIN " + zahltext(para.min) + ", MAX " + zahltext(para.max) + ", DELTA " + zahltext(para.delta);
        if (!(para.delta > 0.0f) || !(para.max > para.min) || !std::isfinite(para.max - para.min)) {
            p.melde(Regel::GRID, ort,
                    "The range grid (" + raster + ") gives no ranges: DELTA must be above 0 and MAX above MIN.",
                    "Write MIN, MAX and DELTA of the standard table's ranges.");
            return;
        }
        const int n = rasterZeilen(para);
        if (n > ZEILEN) {
            p.melde(Regel::GRID, ort,
                    "The range grid (" + raster + ") has more than 600 ranges; a table holds 600 rows.",
                    "Choose a coarser DELTA or a shorter span.");
        }
    }

    void pruefeNichtStd(const Abschnittspur& a, const Tafelsatz& satz) {
        for (int t = 1; t <= NICHT_STD_TAFELN && satz[t].belegung.parameter[0] != '\0'; ++t) {
            if (p.tafelFalsch(a.nummer, t)) continue;
            pruefeNichtStdTafel(a, t, satz);
        }
        pruefeDoppelteTafeln(a, satz);
    }

    // One non-standard table: its PARAMETER and columns against the names
    // the computation uses, its levels.
    void pruefeNichtStdTafel(const Abschnittspur& a, int t, const Tafelsatz& satz) {
        const Satztafel& tafel = satz[t];
        const Belegung& b = tafel.belegung;
        const std::string parameter = b.parameter;
        const std::size_t vorher = p.befunde.size();
        std::string nah = naechsterName(parameter, BEDINGUNGEN);
        if (!nah.empty()) {
            const GeschriebeneTafel* w = geschrieben(a, t);
            p.melde(Regel::MISSPELLED_NAME, w != nullptr && w->parameter.wert >= 0 ? w->parameter.wert : tafelOrt(a, t),
                    "The table is read with PARAMETER " + parameter +
                        ", a condition the computation does not know, "
                        "so its deviations never change the firing data; " +
                        nah + " is the condition the computation uses by a name this close.",
                    "Write PARAMETER = " + nah + ".");
        }
        const bool bekannt =
            std::find(std::begin(BEDINGUNGEN), std::end(BEDINGUNGEN), parameter) != std::end(BEDINGUNGEN);
        bool wirksam = false;
        for (int j = 1; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j) {
            pruefeEinheit(a, t, b, j);
            if (j == 1) continue;
            wirksam = wirksam || (bekannt && wirkt(parameter, b.spalte[j].name));
            pruefeSpalte(a, t, b, j, bekannt);
        }
        merkeFehler(a, t, vorher);
        if (bekannt && !wirksam) {
            p.melde(
                Regel::NO_EFFECT, tafelOrt(a, t),
                "The table " + parameter + " has no column the computation uses for it (" +
                    (parameter == "QUERWIND" ? std::string("VORHALT") : std::string("AUFSATZ, VORHALT or FLUGZEIT")) +
                    "), so it never changes anything.",
                "Name the deviation columns after the quantities they change.");
        }
        const bool genutzt = this->genutzt(satz, t);
        const bool mit_norm = !genutzt || b.spalte[0].wert == norm(parameter);
        if (genutzt) genutzte.emplace_back(&a, t);
        // Levels all on one side of a wrong standard level follow from it.
        if (bekannt && parameter != "QUERWIND" && mit_norm) pruefeStufenseiten(a, t, b);
        if (bekannt) pruefeGleicheStufen(a, t, b);
    }

    // Whether the computation takes a deviation from table t: it is the first
    // table of its condition with a column of a quantity the condition acts
    // on. A PARABEL book ignores the conditions.
    bool genutzt(const Tafelsatz& satz, int t) const {
        if (para.parabel == 1) return false;
        return std::any_of(std::begin(Buchformat::WIRKUNGEN), std::end(Buchformat::WIRKUNGEN),
                           [&](const Buchformat::Wirkung& w) { return sucheTafel(satz, w.bedingung, w.groesse) == t; });
    }

    // The header's standard value of a condition.
    float norm(const std::string& parameter) const {
        return parameter == "LUFTDRUCK"  ? para.luftdruck
               : parameter == "LUFTTEMP" ? para.lufttemp
               : parameter == "DELTA_V0" ? para.delta_v0
                                         : para.querwind;
    }

    // The standard level of each table that is used, against the header's
    // standard value of its condition: under the standard conditions the
    // deviations must be 0. A level kept from the section before that is
    // the header's value is read right, but not written. A table whose
    // standard level is another condition's standard value is that
    // condition's table under the wrong PARAMETER; where every table of a
    // condition agrees on a level the header does not have, the header is
    // the mistake.
    void pruefeStandardstufen() {
        std::vector<std::pair<const Abschnittspur*, int>> tafeln;
        for (const auto& [a, t] : genutzte) {
            const auto platz = std::make_pair(a->nummer, t);
            if (std::find(abweichend.begin(), abweichend.end(), platz) != abweichend.end()) continue;
            if (std::none_of(tafeln.begin(), tafeln.end(),
                             [&](const auto& x) { return std::make_pair(x.first->nummer, x.second) == platz; }))
                tafeln.emplace_back(a, t);
        }
        std::vector<std::pair<const Abschnittspur*, int>> vertauscht;
        for (const auto& [a, t] : tafeln) {
            if (!vertauschteBedingung(*a, t).empty()) vertauscht.emplace_back(a, t);
        }
        std::vector<std::string> kopf_falsch;
        for (const char* bedingung : BEDINGUNGEN) {
            if (kopfFalsch(tafeln, vertauscht, bedingung)) kopf_falsch.emplace_back(bedingung);
        }
        for (const auto& [a, t] : tafeln) {
            const Belegung& b = p.satz(a->nummer)[t].belegung;
            if (std::find(kopf_falsch.begin(), kopf_falsch.end(), b.parameter) != kopf_falsch.end()) continue;
            const std::string andere = vertauschteBedingung(*a, t, &vertauscht);
            if (andere.empty()) pruefeStandardstufe(*a, t, b);
            else meldeVertauscht(*a, t, andere);
        }
    }

    // The condition whose header value the standard level of table t is,
    // when it is not its own condition's: one other condition has it (not 0,
    // which two conditions share), or the table of that condition in the
    // section is already known to hold this table's levels.
    std::string vertauschteBedingung(const Abschnittspur& a, int t,
                                     const std::vector<std::pair<const Abschnittspur*, int>>* vertauscht = nullptr) {
        const Belegung& b = p.satz(a.nummer)[t].belegung;
        const float stufe = b.spalte[0].wert;
        if (stufe == norm(b.parameter)) return "";
        std::string treffer;
        int anzahl = 0;
        for (const char* andere : BEDINGUNGEN) {
            if (b.parameter != std::string(andere) && norm(andere) == stufe) {
                treffer = andere;
                ++anzahl;
            }
        }
        if (anzahl == 1 && stufe != 0.0f) return treffer;
        if (vertauscht == nullptr) return "";
        for (const auto& [va, vt] : *vertauscht) {
            const Belegung& v = p.satz(va->nummer)[vt].belegung;
            if (va->nummer == a.nummer && vertauschteBedingung(*va, vt) == b.parameter && norm(v.parameter) == stufe)
                return v.parameter;
        }
        return "";
    }

    // Whether table t writes its standard level (column 0) in its block.
    bool schreibtNorm(const Abschnittspur& a, int t) const {
        const GeschriebeneTafel* w = geschrieben(a, t);
        return w != nullptr && std::any_of(w->eintraege.begin(), w->eintraege.end(),
                                           [](const Belegungseintrag& e) { return e.spalte == 0; });
    }

    void meldeVertauscht(const Abschnittspur& a, int t, const std::string& andere) {
        const Belegung& b = p.satz(a.nummer)[t].belegung;
        const std::string parameter = b.parameter;
        const GeschriebeneTafel* w = geschrieben(a, t);
        const long long ort = w != nullptr && w->parameter.wert >= 0 ? w->parameter.wert : spaltenOrt(a, t, 0);
        // The table of the other condition in the section, written with this one's standard level.
        int partner = 0;
        for (int u = 1; u <= NICHT_STD_TAFELN && partner == 0; ++u) {
            const Belegung& v = p.satz(a.nummer)[u].belegung;
            if (u != t && v.parameter == andere && v.spalte[0].wert == norm(parameter)) partner = u;
        }
        p.melde(Regel::SWAPPED_PARAMETER, ort,
                "The standard level of the " + parameter + " table is " + zahltext(b.spalte[0].wert) +
                    ", the header's " + andere + ", not its " + parameter + " " + zahltext(norm(parameter)) +
                    ": the table looks like the " + andere + " table under PARAMETER = " + parameter +
                    ", so its deviations act for the wrong condition" +
                    (partner > 0 ? ", and the " + andere + " table of " + p.zeile(tafelOrt(a, partner)) +
                                       " holds the levels of " + parameter + ": their PARAMETERs look swapped."
                                 : "."),
                "Write PARAMETER = " + andere + " in this table" +
                    (partner > 0 ? " and PARAMETER = " + parameter + " in the table of " + p.zeile(tafelOrt(a, partner))
                                 : std::string()) +
                    ".");
    }

    // Whether at least two tables of the condition are used, all with the
    // same standard level, and the header's value is another that no table
    // has: then the header is reported, once, at its value.
    bool kopfFalsch(const std::vector<std::pair<const Abschnittspur*, int>>& tafeln,
                    const std::vector<std::pair<const Abschnittspur*, int>>& vertauscht, const char* bedingung) {
        int anzahl = 0;
        float stufe = 0.0f;
        for (const auto& [a, t] : tafeln) {
            const Belegung& b = p.satz(a->nummer)[t].belegung;
            if (b.parameter != std::string(bedingung)) continue;
            // A level kept from the section before is no table's own.
            if (std::find(vertauscht.begin(), vertauscht.end(), std::make_pair(a, t)) != vertauscht.end() ||
                !schreibtNorm(*a, t))
                return false;
            if (anzahl > 0 && b.spalte[0].wert != stufe) return false;
            stufe = b.spalte[0].wert;
            ++anzahl;
        }
        const Eintragung* kopf = p.g.kopfeintrag(bedingung);
        if (anzahl < 2 || stufe == norm(bedingung) || kopf == nullptr) return false;
        p.melde(Regel::STANDARD_LEVEL, kopf->wert >= 0 ? kopf->wert : kopf->schluessel,
                "All " + std::to_string(anzahl) + " " + bedingung + " tables have the standard level " +
                    zahltext(stufe) + ", but the header's " + bedingung + " is " + zahltext(norm(bedingung)) +
                    ": the header's value looks mistyped. Under the standard conditions every " + bedingung +
                    " table then gives a deviation, and the firing data are not the standard table's.",
                "Write " + std::string(bedingung) + " = " + zahltext(stufe) +
                    " in the header, if that is the standard value meant.");
        return true;
    }

    void pruefeStandardstufe(const Abschnittspur& a, int t, const Belegung& b) {
        const std::string parameter = b.parameter;
        const float norm = this->norm(parameter);
        const GeschriebeneTafel* w = geschrieben(a, t);
        const Belegungseintrag* eintrag = nullptr;
        for (std::size_t i = 0; w != nullptr && i < w->eintraege.size(); ++i) {
            if (w->eintraege[i].spalte == 0) eintrag = &w->eintraege[i];
        }
        const bool behalten = eintrag == nullptr && &a != &p.spur.abschnitte.front();
        const std::string stufe = zahltext(b.spalte[0].wert), soll = zahltext(norm);
        const std::string name = eintrag != nullptr ? eintrag->name : std::string("NORM");
        // A level kept from a section where it is reported is the same mistake.
        if (behalten && std::find(falsche_normen.begin(), falsche_normen.end(), t) != falsche_normen.end()) return;
        if (b.spalte[0].wert != norm) {
            falsche_normen.push_back(t);
            const std::string wie =
                eintrag != nullptr ? "is " + stufe
                : behalten         ? "is not written, so the table keeps " + stufe + " from the section read before"
                                   : "is not written, so it is " + stufe;
            p.melde(Regel::STANDARD_LEVEL, spaltenOrt(a, t, 0),
                    "The standard level of the " + parameter + " table " + wie + ", but the header's " + parameter +
                        " is " + soll + ": the table's deviations are 0 at " + stufe + ", not at " + soll +
                        ", so under the standard conditions the firing data get a deviation and are not the standard "
                        "table's.",
                    "Write the header's standard value as the level of column 0: " + name + " (" + soll + ") = (0)" +
                        (eintrag != nullptr ? "; or, if " + stufe + " is the standard value meant, write " + parameter +
                                                  " = " + stufe + " in the header"
                                            : std::string()) +
                        ".");
        } else if (behalten && norm != 0.0f) {
            p.melde(Regel::STANDARD_LEVEL_KEPT, spaltenOrt(a, t, 0),
                    "The " + parameter + " table writes no standard level and keeps " + stufe +
                        " from the section read before, since the tables are not cleared between sections; on its "
                        "own it would be 0.",
                    "Write the standard level in the block: NORM (" + stufe + ") = (0).");
        }
    }

    // A unit the reader does not know, or [mil], which it keeps as "MIL":
    // in either case the column is not converted from mils. It is reported
    // where it is written, not where a later section keeps it.
    void pruefeEinheit(const Abschnittspur& a, int t, const Belegung& b, int j) {
        const std::string einheit = b.spalte[j].einheit, name = b.spalte[j].name;
        if (!gemeldeteEinheit(einheit)) return;
        const GeschriebeneTafel* w = geschrieben(a, t);
        if (w == nullptr ||
            std::none_of(w->eintraege.begin(), w->eintraege.end(),
                         [&](const Belegungseintrag& e) { return e.spalte == j && e.einheit_geschrieben; }))
            return;
        const bool standard = t == 0;
        const std::string folge =
            standard ? "the column " + name + " is not converted from mils to radians, and where it holds angles " +
                           "the library computes with them and hands them out as if they were radians"
                     : "the library hands the column " + name + " out under the unit " + zitat(einheit) +
                           ", which is not mils (its deviations count in the standard table's units)";
        if (einheit == "MIL") {
            p.melde(Regel::UNIT_MIL, spaltenOrt(a, t, j),
                    "The unit [mil] is not read as mils: the reader keeps it as \"MIL\", so " + folge + ".",
                    "Write [STRICH] for an angle in mils.");
            return;
        }
        const std::string nah = naechsterName(einheit, schreibbareEinheiten());
        p.melde(Regel::UNKNOWN_UNIT, spaltenOrt(a, t, j),
                "The unit [" + einheit + "] of " + name + " is none the reader knows: it keeps it as written, so " +
                    folge + ". The reader knows " + bekannteEinheiten() + ".",
                nah.empty() ? "Write one of the units the reader knows, or no unit."
                            : "Write [" + nah + "] if that is meant.");
    }

    // A deviation column j of a non-standard table: its unit, its name, its level.
    void pruefeSpalte(const Abschnittspur& a, int t, const Belegung& b, int j, bool bekannt) {
        const std::string parameter = b.parameter;
        const std::string name = b.spalte[j].name;
        if (bekannt && !wirkt(parameter, name)) {
            std::string n2 = naechsterName(name, GROESSEN);
            if (!n2.empty() && wirkt(parameter, n2))
                p.melde(Regel::MISSPELLED_NAME, spaltenOrt(a, t, j),
                        "The column " + name + " of the " + parameter +
                            " table is read under a name the computation does not know, so its deviations never "
                            "change the firing data; " +
                            n2 + " is the quantity " + parameter + " acts on by a name this close.",
                        "Name the column " + n2 + ".");
            else if (std::find(std::begin(GROESSEN), std::end(GROESSEN), name) != std::end(GROESSEN))
                p.melde(Regel::UNUSED_NAME, spaltenOrt(a, t, j),
                        parameter + " acts only on VORHALT; its " + name + " column is not used.",
                        "Remove the column, or give its deviations to the table of the condition that causes "
                        "them.");
        }
        for (int k = 2; k < j; ++k) {
            if (name == b.spalte[k].name && b.spalte[k].wert == b.spalte[j].wert) {
                p.melde(Regel::DUPLICATE_LEVEL, spaltenOrt(a, t, j),
                        "Two " + name + " columns of " + parameter + " hold the same level " +
                            zahltext(b.spalte[j].wert) + ": between them no straight line is defined.",
                        "Give each column of a quantity its own level.");
                break;
            }
        }
        if (b.spalte[j].wert == b.spalte[0].wert && wirkt(parameter, name)) {
            p.melde(Regel::DUPLICATE_LEVEL, spaltenOrt(a, t, j),
                    "The " + name + " column of " + parameter + " holds the standard level " +
                        zahltext(b.spalte[0].wert) +
                        ", at which every deviation is 0 by definition; the deviations then do not change.",
                    "Give the column a level other than the standard level (column 0).");
        }
    }

    // Levels only on one side of the standard level. A crosswind from the
    // other side is the same deviation with the sign changed, which the
    // straight line through the standard level gives.
    void pruefeStufenseiten(const Abschnittspur& a, int t, const Belegung& b) {
        const std::string parameter = b.parameter;
        for (const char* groesse : GROESSEN) {
            if (!wirkt(parameter, groesse)) continue;
            int oben = 0, unten = 0, erste = 0;
            for (int j = 2; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j) {
                if (std::strcmp(b.spalte[j].name, groesse) != 0) continue;
                if (erste == 0) erste = j;
                (b.spalte[j].wert > b.spalte[0].wert ? oben : unten) += 1;
            }
            if (oben + unten >= 2 && (oben == 0 || unten == 0)) {
                p.melde(Regel::ONE_SIDED_LEVELS, spaltenOrt(a, t, erste),
                        "All levels of " + parameter + " for " + groesse + " lie " + (oben > 0 ? "above" : "below") +
                            " the standard level " + zahltext(b.spalte[0].wert) +
                            ": conditions on the other side "
                            "are extrapolated.",
                        "Add a level on the other side of the standard level.");
            }
        }
    }

    // The quantities of a table are computed at the same levels of their
    // condition. One quantity that holds one level the others, agreeing
    // among themselves, do not: that level is typed wrong.
    void pruefeGleicheStufen(const Abschnittspur& a, int t, const Belegung& b) {
        // Every table runs through here: the levels stay in fixed arrays,
        // as a table has at most BESCHREIBER columns.
        using Stufe = std::pair<float, int>;  // level, descriptor
        struct Stufen {
            const char* groesse = nullptr;
            Stufe stufen[BESCHREIBER];
            int anzahl = 0;
            const Stufe* begin() const { return stufen; }
            const Stufe* end() const { return stufen + anzahl; }
        };
        Stufen alle[std::size(GROESSEN)];
        std::size_t groessen = 0;
        for (const char* groesse : GROESSEN) {
            if (!wirkt(b.parameter, groesse)) continue;
            Stufen& s = alle[groessen];
            s.groesse = groesse;
            for (int j = 2; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j)
                if (std::strcmp(b.spalte[j].name, groesse) == 0) s.stufen[s.anzahl++] = {b.spalte[j].wert, j};
            std::sort(s.stufen, s.stufen + s.anzahl);
            if (s.anzahl > 0) ++groessen;
        }
        if (groessen < 3) return;
        auto gleich = [](const Stufen& x, const Stufen& y) {
            return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                              [](const Stufe& p, const Stufe& q) { return p.first == q.first; });
        };
        for (std::size_t i = 0; i < groessen; ++i) {
            const Stufen& andere = alle[i == 0 ? 1 : 0];
            bool einig = true;
            for (std::size_t k = 0; k < groessen; ++k) einig = einig && (k == i || gleich(alle[k], andere));
            if (!einig || alle[i].anzahl != andere.anzahl || gleich(alle[i], andere)) continue;
            // The one level of its own, if it holds exactly one.
            int eigene = 0;
            Stufe eigen_stufe{};
            for (const Stufe& s : alle[i]) {
                const bool geteilt =
                    std::any_of(andere.begin(), andere.end(), [&](const Stufe& o) { return o.first == s.first; });
                if (!geteilt && eigene++ == 0) eigen_stufe = s;
            }
            if (eigene != 1) continue;
            float gemeint = 0.0f;
            for (const Stufe& o : andere) {
                const bool eigen =
                    std::any_of(alle[i].begin(), alle[i].end(), [&](const Stufe& s) { return s.first == o.first; });
                if (!eigen) gemeint = o.first;
            }
            // A slip keeps the side of the standard level; a level moved to
            // the other side is a choice, of which one-sided-levels tells.
            const float standard = b.spalte[0].wert;
            if (!((eigen_stufe.first - standard) * (gemeint - standard) > 0.0f)) continue;
            const std::string geteilte = zahltext(gemeint);
            p.melde(Regel::LEVEL_MISMATCH, spaltenOrt(a, t, eigen_stufe.second),
                    std::string(alle[i].groesse) + " of " + b.parameter + " holds the level " +
                        zahltext(eigen_stufe.first) + " where the table's other quantities hold " + geteilte +
                        ": a level typed wrong moves every deviation of the column.",
                    "Write the level from the source (" + geteilte + "?).");
            return;
        }
    }

    // A second table for the same condition and quantity is never used.
    void pruefeDoppelteTafeln(const Abschnittspur& a, const Tafelsatz& satz) {
        for (const char* bedingung : BEDINGUNGEN) {
            for (const char* groesse : GROESSEN) {
                if (!wirkt(bedingung, groesse)) continue;
                int erste = 0;
                for (int t = 1; t <= NICHT_STD_TAFELN && satz[t].belegung.parameter[0] != '\0'; ++t) {
                    const Belegung& b = satz[t].belegung;
                    if (std::strcmp(b.parameter, bedingung) != 0) continue;
                    bool hat = false;
                    for (int j = 2; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j)
                        hat = hat || std::strcmp(b.spalte[j].name, groesse) == 0;
                    if (!hat) continue;
                    if (erste == 0) {
                        erste = t;
                    } else {
                        p.melde(Regel::DUPLICATE_TABLE, tafelOrt(a, t),
                                "This is a second table with " + std::string(groesse) + " deviations for " + bedingung +
                                    "; only the first (" + p.zeile(tafelOrt(a, erste)) + ") is used.",
                                "Keep one table per condition and quantity, with all its levels.");
                    }
                }
            }
        }
    }

    void pruefeStandardspalten(const Abschnittspur& a, const Satztafel& standard) {
        const Belegung& b = standard.belegung;
        const std::size_t vorher = p.befunde.size();
        for (int j = 1; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j) {
            const std::string name = b.spalte[j].name;
            pruefeEinheit(a, 0, b, j);
            auto unter = [&](const auto& namen) {
                return std::find(std::begin(namen), std::end(namen), name) != std::end(namen);
            };
            if (unter(STANDARDSPALTEN) || unter(EINHEITSSPALTEN)) continue;
            const std::string nah = naechsterName(name, STANDARDSPALTEN);
            const std::string nur_einheit = nah.empty() ? naechsterName(name, EINHEITSSPALTEN) : "";
            if (!nah.empty())
                p.melde(Regel::MISSPELLED_NAME, spaltenOrt(a, 0, j),
                        "The standard table's column " + name +
                            " is read under a name the computation does not know, so its values are never used; " +
                            nah + " is the column the computation uses by a name this close.",
                        "Name the column " + nah + ".");
            else if (!nur_einheit.empty())
                p.melde(Regel::UNUSED_NAME, spaltenOrt(a, 0, j),
                        "The standard table's column " + name + " gets no unit of its own; did you mean " +
                            nur_einheit + ", which the reader gives its unit?",
                        "Name the column " + nur_einheit + " if that is meant.");
        }
        merkeFehler(a, 0, vorher);
    }

    void pruefeKorrektur() {
        for (int c = 0; c < KORREKTUREN && p.buch->korrektur[c].parameter[0] != '\0'; ++c) {
            const Korrekturtafel& k = p.buch->korrektur[c];
            // The table in force is the one the last section that has one read.
            long long ort = -1;
            for (const Abschnittspur& a : p.spur.abschnitte) {
                if (a.korrektur[c].gelesen) ort = a.korrektur[c].schluessel;
            }
            const std::string par = k.parameter, bel = k.belegung;
            const char* const PULVER[] = {Buchformat::KORREKTUR_PARAMETER};
            const char* const DV0[] = {Buchformat::KORREKTUR_BELEGUNG};
            std::string n1 = naechsterName(par, PULVER), n2 = naechsterName(bel, DV0);
            const GeschriebeneKorrektur* w = p.paarung.geschriebeneKorrektur(ort);
            const long long eintrag = w == nullptr ? ort : !n1.empty() ? w->parameter.wert : w->belegung.wert;
            if (!n1.empty() || !n2.empty())
                p.melde(Regel::MISSPELLED_NAME, eintrag >= 0 ? eintrag : ort,
                        "The correction table is read as " + par + " / " + bel +
                            ", which the computation does not know: it uses the correction PULVERTEMP / DELTA_V0 "
                            "only, so this table never changes the firing data.",
                        "Write PARAMETER = " + (n1.empty() ? par : n1) + " and BELEGUNG = " + (n2.empty() ? bel : n2) +
                            ".");
            if (par != Buchformat::KORREKTUR_PARAMETER || bel != Buchformat::KORREKTUR_BELEGUNG) continue;
            if (p.buch->tafel[0].belegung.parameter[0] == '\0' || para.parabel == 1) break;
            bool dv0 = false;
            for (const char* g : GROESSEN)
                dv0 = dv0 || sucheTafel(p.buch->tafel, Buchformat::KORREKTUR_BELEGUNG, g) != 0;
            if (!dv0) {
                p.melde(Regel::NO_EFFECT, ort,
                        "The powder temperature acts through the DELTA_V0 tables, and the book has none: PULVERTEMP "
                        "never changes anything.",
                        "Add DELTA_V0 tables, or remove the correction table.");
                break;
            }
            // Rows out of order are reported as such; what the table gives at
            // the standard temperature follows from them.
            if (ersteUngeordneteZeile(k) != 0) break;
            const float bei_norm = korrigieren(p.buch->korrektur, para.pulvertemp, Buchformat::KORREKTUR_PARAMETER,
                                               Buchformat::KORREKTUR_BELEGUNG);
            if (bei_norm == 0.0f) break;
            const std::string wie = "At the header's PULVERTEMP = " + zahltext(para.pulvertemp) +
                                    " the correction table gives " + zahltext(bei_norm) +
                                    ", not 0: under the standard conditions the muzzle velocity deviates by that much";
            const std::string abhilfe = "Write a row for the standard powder temperature with the value 0.";
            if (aendertAntwort(bei_norm))
                p.melde(Regel::STANDARD_LEVEL, ort,
                        wie +
                            ", and the DELTA_V0 tables change the firing data by more than half a unit of the "
                            "last decimal the standard table writes.",
                        abhilfe);
            else
                p.melde(Regel::CORRECTION_ROUNDING, ort,
                        wie +
                            ", which moves no firing data under the standard conditions by half a unit of the last "
                            "decimal the standard table writes; it is likely the rounding of the rows around it.",
                        abhilfe);
            break;
        }
    }

    // Whether a deviation of the muzzle velocity by `korrektur` under the
    // standard conditions moves AUFSATZ, VORHALT or FLUGZEIT of a row of the
    // working set by half a unit of the last decimal the standard table
    // writes in that column, or more.
    bool aendertAntwort(float korrektur) const {
        const Buchinhalt& buch = *p.buch;
        const Satztafel& standard = buch.tafel[STANDARD_TAFEL];
        const Nachschlagplan plan = planFuerAbfragen(buch, Rechenstand{});
        const Zeilenrechner mit(buch, plan, para.luftdruck, para.lufttemp, para.delta_v0, para.querwind,
                                para.pulvertemp);
        const Zeilenrechner ohne(buch, plan, para.luftdruck, para.lufttemp, para.delta_v0 - korrektur, para.querwind,
                                 para.pulvertemp);
        const float faktor[3] = {plan.faktor_aufsatz, plan.faktor_vorhalt, 1.0f};
        const char* const namen[3] = {"AUFSATZ", "VORHALT", "FLUGZEIT"};
        for (int q = 0; q < 3; ++q) {
            const double schritt = geschriebenerSchritt(namen[q]);
            if (schritt <= 0.0) continue;
            for (int i = 0; i < standard.zeilen; ++i) {
                const float entf = standard.daten[i].werte[0];
                const float verschoben = std::fabs(mit.wert(entf, q + 1) - ohne.wert(entf, q + 1));
                if (!(verschoben < 0.5 * schritt * faktor[q])) return true;
            }
        }
        return false;
    }

    // A unit of the last decimal the first standard table writes in the
    // column of that name; 0 when it has none.
    double geschriebenerSchritt(const char* name) const {
        if (p.g.abschnitte.empty()) return 0.0;
        const GeschriebeneTafel& t = p.g.abschnitte.front().tafeln.front();
        int spalte = -1;
        for (const Belegungseintrag& e : t.eintraege) {
            if (e.name == name) spalte = e.spalte;
        }
        if (spalte < 1) return 0.0;
        int stellen = 0;
        for (const Datenzeile& d : t.zeilen) {
            std::istringstream werte(p.text_von(d));
            std::string wert;
            for (int k = 1; k <= spalte && werte >> wert; ++k) {
                const std::size_t punkt = wert.find('.');
                if (k == spalte && punkt != std::string::npos)
                    stellen = std::max(stellen, static_cast<int>(wert.size() - punkt - 1));
            }
        }
        return std::pow(10.0, -stellen);
    }

    // The tables of a section read right, by place; nullptr where a place
    // is empty or misread.
    const Belegung* belegungAn(const Abschnittspur& a, int t) const {
        const Satztafel& tafel = p.satz(a.nummer)[t];
        if (p.tafelFalsch(a.nummer, t) || (t > 0 && tafel.belegung.parameter[0] == '\0') ||
            std::find(gemeldet.begin(), gemeldet.end(), std::make_pair(a.nummer, t)) != gemeldet.end())
            return nullptr;
        return &tafel.belegung;
    }

    std::string winkelVon(const Abschnittspur& a) const {
        return "the angle " + zahltext(p.buch->elev[a.nummer].zielhoehenwinkel);
    }

    std::string tafelwort(const Belegung& b, int t) const {
        return t == 0 ? std::string("standard table") : std::string(b.parameter) + " table";
    }

    // Every table of a section holds at the section's angle. The angle most
    // of its tables share is the section's (the standard table's when as
    // many share another); a table that departs is interpolated between
    // sections at its own angle, and a standard table that departs puts the
    // whole section at the wrong angle in the index.
    void pruefeTafelwinkel(const Abschnittspur& a) {
        std::vector<std::pair<int, float>> winkel;
        for (int t = 0; t <= NICHT_STD_TAFELN; ++t) {
            if (const Belegung* b = belegungAn(a, t)) winkel.emplace_back(t, b->zielhoehenwinkel);
        }
        if (winkel.size() < 2) return;
        auto anzahl = [&](float w) {
            return std::count_if(winkel.begin(), winkel.end(), [&](const auto& x) { return gleich(x.second, w); });
        };
        // The standard table's angle, when it is read right, unless more
        // tables share another.
        float abschnitt = winkel[0].second;
        for (const auto& x : winkel) {
            if (anzahl(x.second) > anzahl(abschnitt)) abschnitt = x.second;
        }
        const long long anzahl_gleich = anzahl(abschnitt);
        for (const auto& [t, w] : winkel) {
            if (gleich(w, abschnitt)) continue;
            const Belegung& b = p.satz(a.nummer)[t].belegung;
            const std::string andere =
                std::to_string(anzahl_gleich) + (anzahl_gleich == 1 ? " other table says " : " other tables say ");
            const std::string folge =
                t == 0 ? "the section is indexed at " + zahltext(w) +
                             ", so target angles are answered from it as if its tables held at " + zahltext(w) +
                             ", and " + zahltext(abschnitt) + " is not a section's angle of the book"
                       : "between this section and its neighbours the table is interpolated as if it held at " +
                             zahltext(w) + ", so its deviations at the angles between are wrong";
            p.melde(Regel::TABLE_ANGLE_MISMATCH, winkelOrt(a, t),
                    "The " + tafelwort(b, t) + "'s ZIELHOEHENWINKEL is " + zahltext(w) + ", but its section's is " +
                        zahltext(abschnitt) + " (" + andere + zahltext(abschnitt) + "): " + folge + ".",
                    "Write ZIELHOEHENWINKEL = " + zahltext(abschnitt) + " in this table.");
        }
    }

    // What departs in a table's column assignment from the same place of
    // another section: the PARAMETER, ZEILENLAENGE, or a column's name,
    // level or unit; empty when nothing does. The standard level has its
    // own check, and the standard table's levels are its unit factors.
    static std::string abweichung(const Belegung& b, const Belegung& v, int t, const std::string& dort = "it") {
        if (std::strcmp(b.parameter, v.parameter) != 0)
            return "PARAMETER " + std::string(b.parameter) + " where " + dort + " has " + v.parameter;
        if (b.zeilenlaenge != v.zeilenlaenge)
            return "ZEILENLAENGE " + std::to_string(b.zeilenlaenge) + " where " + dort + " has " +
                   std::to_string(v.zeilenlaenge);
        auto spalte = [&](const spalte_typ& s) {
            std::string text = s.name[0] != '\0' ? std::string(s.name) : std::string("no name");
            if (t > 0) text += " (" + zahltext(s.wert) + ")";
            if (s.einheit[0] != '\0') text += " [" + std::string(s.einheit) + "]";
            return text;
        };
        for (int j = 1; j < BESCHREIBER; ++j) {
            const spalte_typ &x = b.spalte[j], &y = v.spalte[j];
            if (std::strcmp(x.name, y.name) != 0 || std::strcmp(x.einheit, y.einheit) != 0 ||
                (t > 0 && j > 1 && !gleich(x.wert, y.wert)))
                return "column " + std::to_string(j) + " " + spalte(x) + " where " + dort + " has " + spalte(y);
        }
        return "";
    }

    // Each place of a section holds the same table in every section: the
    // switch of target elevation interpolates place by place, column by
    // column, under one section's column assignment. A place is compared
    // with what most sections hold there (the first section's when as many
    // hold another); one finding for each section that departs, at its
    // first table that does.
    void pruefeAbschnittsgleichheit(const std::vector<const Abschnittspur*>& abschnitte) {
        std::vector<std::string> befund(abschnitte.size());
        std::vector<int> erste(abschnitte.size(), -1);
        for (int t = 0; t <= NICHT_STD_TAFELN; ++t) {
            const Belegung* vorbild = nullptr;
            const Abschnittspur* vorbild_abschnitt = nullptr;
            long long vorbild_anzahl = 0;
            // Once one agrees with every section that has the place, no other has more.
            const long long mit_platz =
                std::count_if(abschnitte.begin(), abschnitte.end(),
                              [&](const Abschnittspur* x) { return belegungAn(*x, t) != nullptr; });
            for (const Abschnittspur* a : abschnitte) {
                if (vorbild_anzahl == mit_platz) break;
                const Belegung* b = belegungAn(*a, t);
                if (b == nullptr) continue;
                const long long n = std::count_if(abschnitte.begin(), abschnitte.end(), [&](const Abschnittspur* x) {
                    const Belegung* y = belegungAn(*x, t);
                    return y != nullptr && abweichung(*b, *y, t).empty();
                });
                if (n > vorbild_anzahl) {
                    vorbild = b;
                    vorbild_abschnitt = a;
                    vorbild_anzahl = n;
                }
            }
            for (std::size_t k = 0; k < abschnitte.size() && vorbild != nullptr; ++k) {
                const Belegung* b = belegungAn(*abschnitte[k], t);
                if (b == nullptr || abweichung(*b, *vorbild, t).empty()) continue;
                const std::string dort = "the table of " + p.zeile(tafelOrt(*vorbild_abschnitt, t)) +
                                         " in the section at " + winkelVon(*vorbild_abschnitt);
                const std::string was = abweichung(*b, *vorbild, t, dort);
                abweichend.emplace_back(abschnitte[k]->nummer, t);
                if (erste[k] < 0) erste[k] = t;
                befund[k] += std::string(befund[k].empty() ? "" : "; ") + "its " + tafelwort(*b, t) + " (" +
                             p.zeile(tafelOrt(*abschnitte[k], t)) + ", place " + std::to_string(t) + ") has " + was;
            }
        }
        for (std::size_t k = 0; k < abschnitte.size(); ++k) {
            if (erste[k] < 0) continue;
            const Abschnittspur& a = *abschnitte[k];
            p.melde(Regel::SECTION_LAYOUT, tafelOrt(a, erste[k]),
                    "The section at " + winkelVon(a) +
                        " departs from the same places of the other sections: " + befund[k] +
                        ". A target elevation between two sections is interpolated place by place and column by "
                        "column, under the column assignment of one of them, so values of different conditions or "
                        "columns are mixed and read under the wrong names and levels.",
                    "Write the tables of every section in the same order, with the same columns, levels and units.");
        }
    }

    void pruefeParabel(const Abschnittspur& a, const Satztafel& standard) {
        if (para.parabel != 1) return;
        int ce = -1, ca = -1;
        for (int j = 1; j < BESCHREIBER; ++j) {
            if (std::strcmp(standard.belegung.spalte[j].name, "ENTF") == 0) ce = j - 1;
            if (std::strcmp(standard.belegung.spalte[j].name, "AUFSATZ") == 0) ca = j - 1;
        }
        if (ce < 0 || ca < 0) return;
        for (int i = 0; i < standard.zeilen; ++i) {
            if (i > 0 && !(standard.daten[i].werte[ca] > standard.daten[i - 1].werte[ca])) {
                long long ort = i < static_cast<int>(a.tafel[0].zeilen.size())
                                    ? a.tafel[0].zeilen[static_cast<std::size_t>(i)]
                                    : tafelOrt(a, 0);
                p.melde(Regel::PARABEL_ORDER, ort,
                        "The rows of a PARABEL book must ascend in AUFSATZ; here AUFSATZ does not grow, so the "
                        "searches for the low-angle and high-angle solutions go wrong and answer from the wrong "
                        "rows.",
                        "Sort the rows by ascending AUFSATZ.");
                break;
            }
        }
        pruefeScheitel(a, standard, ce);
    }

    // The apex row is the row of the greatest range, and SCHEITEL its range:
    // a range at or beyond SCHEITEL is answered with the row whose range is
    // SCHEITEL, and without one it is extrapolated.
    void pruefeScheitel(const Abschnittspur& a, const Satztafel& standard, int ce) {
        if (standard.zeilen == 0) return;
        int gipfel = 0, bei_scheitel = -1, gipfelzeilen = 0;
        for (int i = 0; i < standard.zeilen; ++i) {
            const float e = standard.daten[i].werte[ce];
            if (e > standard.daten[gipfel].werte[ce]) gipfel = i;
            if (bei_scheitel < 0 && e == para.scheitel) bei_scheitel = i;
        }
        const float hoechste = standard.daten[gipfel].werte[ce];
        if (hoechste == para.scheitel) return;
        for (int i = 0; i < standard.zeilen; ++i) gipfelzeilen += standard.daten[i].werte[ce] == hoechste ? 1 : 0;
        auto zeilenOrt = [&](int i) {
            return i < static_cast<int>(a.tafel[0].zeilen.size()) ? a.tafel[0].zeilen[static_cast<std::size_t>(i)]
                                                                  : tafelOrt(a, 0);
        };
        const std::string s = "SCHEITEL = " + zahltext(para.scheitel);
        const std::string gipfelzeile = "the row of " + p.zeile(zeilenOrt(gipfel));
        // The greatest range twice, on either side of the apex: the apex row
        // between them is missing. Once: that row is the apex, and SCHEITEL
        // names another range.
        if (bei_scheitel < 0 && hoechste < para.scheitel && gipfelzeilen > 1) {
            p.melde(Regel::PARABEL_APEX, zeilenOrt(gipfel),
                    "No row has the range " + s + "; the rows reach " + zahltext(hoechste) + " at most (" +
                        gipfelzeile +
                        "), so the apex row is missing here: ranges at and beyond the apex are extrapolated "
                        "instead of answered with the apex row.",
                    "Write the apex row with ENTF equal to SCHEITEL, or correct SCHEITEL to the apex's range.");
            return;
        }
        const Eintragung* geschrieben = p.g.kopfeintrag(Buchformat::SCHEITEL);
        const long long ort = geschrieben == nullptr   ? tafelOrt(a, 0)
                              : geschrieben->wert >= 0 ? geschrieben->wert
                                                       : geschrieben->schluessel;
        const std::string folge =
            bei_scheitel >= 0 ? "every range from " + zahltext(para.scheitel) + " on is answered with the row of " +
                                    p.zeile(zeilenOrt(bei_scheitel)) + " alone, which is not the apex"
                              : "ranges beyond the apex are extrapolated instead of answered with the apex row";
        p.melde(Regel::PARABEL_APEX, ort,
                s + " does not stand at the apex: the rows reach " + zahltext(hoechste) + " (" + gipfelzeile +
                    "), and " + folge + ".",
                "Write SCHEITEL = " + zahltext(hoechste) + ", the range of the apex row.");
    }
};

}  // namespace

bool gemeldeteEinheit(const std::string& einheit) {
    return !einheit.empty() && !vomLeserGegeben(einheit) && (!Buchformat::bekannteEinheit(einheit) || einheit == "MIL");
}

void pruefeInhalt(Pruefung& p) {
    Inhalt i{p, p.buch->para};
    i.pruefeGitter();
    const Buchinhalt& buch = *p.buch;
    if (buch.anzahl_elev > 0) {
        bool null = false;
        for (int j = 1; j <= buch.anzahl_elev; ++j) null = null || buch.elev[j].zielhoehenwinkel == 0.0f;
        if (!null)
            p.melde(Regel::NO_ANGLE_ZERO, buch.elev[1].datei_pos,
                    "No section has the target elevation angle 0: after loading, the tables are empty until a "
                    "target elevation is chosen, and queries give nothing.",
                    "Add a section with ZIELHOEHENWINKEL = 0.");
    }
    std::vector<const Abschnittspur*> abschnitte;
    for (const Abschnittspur& a : p.spur.abschnitte) {
        if (p.abschnittFalsch(a.nummer)) continue;
        const Tafelsatz& satz = p.satz(a.nummer);
        if (!p.tafelFalsch(a.nummer, 0)) {
            i.pruefeStandardspalten(a, satz[0]);
            i.pruefeParabel(a, satz[0]);
        }
        i.pruefeNichtStd(a, satz);
        // The load reads a section more than once; it is compared once.
        if (std::none_of(abschnitte.begin(), abschnitte.end(),
                         [&](const Abschnittspur* x) { return x->nummer == a.nummer; }))
            abschnitte.push_back(&a);
    }
    if (buch.anzahl_elev > 0) {
        for (const Abschnittspur* a : abschnitte) i.pruefeTafelwinkel(*a);
        i.pruefeAbschnittsgleichheit(abschnitte);
    }
    i.pruefeStandardstufen();
    i.pruefeKorrektur();
}

}  // namespace wurfbuch_intern
