// The rows of the current table at the ranges chosen: computed once here for
// table, chart, card and diff, which only show them.
#include "zeilen.h"

#include "optionen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>

namespace werkzeug {

// Turns the range options into a list of ranges and fetches the book's values for them. weiten()
// picks the ranges, from the table's rows or in fixed steps, and for standard books has the
// library judge each one; tafelzeilen() and parabelzeilen() then query the book at those ranges,
// and zusatzwerte() adds values read straight from the stored standard table. abschnittsweise()
// repeats such work per target angle by switching the book, whose current angle the queries share.
// Requests without a usable result end in an Abbruch, which abschnittsweise() may catch.
void Weitenwahl::anmelden(CLI::App& befehl) {
    const char* gruppe = "Ranges (the rows of the book's table when none is given)";
    befehl
        .add_option("--step", schritt,
                    "list a range every STEP (in the unit of the range column, m in the example books)")
        ->check(positive_zahl_pruefung())
        ->type_name("STEP")
        ->group(gruppe);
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

// A double, so that the count can be tested before it is cast to int. The refusal in weiten()
// spells the number out and has to change along with it.
constexpr double kHoechstensWeiten = 100000.0;

// The ranges listed when no step is given: the rows the queries search
// (PARABEL: the header's grid), in the library's unit.
std::vector<float> grundweiten(const Abfrage& a) {
    std::vector<float> weiten;
    if (!a.buch.parabel()) {
        for (const wurfbuch::Tafelzeile& z : a.buch.aktuelle_tafel(a.bedingungen).zeilen)
            weiten.push_back(z.entfernung);
        return weiten;
    }
    const Raster r = a.buch.raster();
    if (r.anzahl == 0)
        throw Abbruch{kBuchFehler, "the book's range grid (MIN " + zahl_voll(r.min) + ", MAX " + zahl_voll(r.max) +
                                       ", DELTA " + zahl_voll(r.delta) + ") gives no ranges to list"};
    for (int i = 0; i < r.anzahl; ++i) weiten.push_back(r.weite(i));
    return weiten;
}

Bereich weitenbereich(const Abfrage& a) { return abdeckung(a.buch.aktuelle_tafel(a.bedingungen), ENTF); }

}  // namespace

std::vector<Weite> weiten(const Abfrage& a, const Weitenwahl& wahl) {
    if (a.buch.parabel()) parabelspalten_pruefen(a);
    zeilen_pruefen(a);
    // Limits and step come in the input unit, while grund and liste hold the library's unit:
    // eingeben() converts in, zeigen() back for messages.
    const Einheit& e = a.eingabe.entf;
    const std::vector<float> grund = grundweiten(a);
    if (grund.empty()) throw Abbruch{kBuchFehler, "the book's table has no rows to list"};
    const float von = wahl.von ? e.eingeben(*wahl.von) : grund.front();
    const float bis = wahl.bis ? e.eingeben(*wahl.bis) : grund.back();
    if (von > bis)
        throw Abbruch{kAufrufFehler, "the first range (" + zahl_voll(e.zeigen(von)) + " " + e.name +
                                         ") lies beyond the last (" + zahl_voll(e.zeigen(bis)) + " " + e.name + ")"};
    std::vector<Weite> liste;
    if (wahl.schritt) {
        const double erste = e.zeigen(von);
        // Counts both ends: 1000 to 2000 by 300 gives floor(3.33) + 1 = 4 ranges, 1000 to 1900.
        // The added 1e-6 saves the last range when rounding leaves a quotient such as 2.9999999
        // just short of 3.
        const double anzahl = std::floor((e.zeigen(bis) - erste) / *wahl.schritt + 1e-6) + 1.0;
        if (anzahl > kHoechstensWeiten)
            throw Abbruch{kAufrufFehler, "--step " + zahl_voll(*wahl.schritt) + " gives " + zahl_voll(anzahl) +
                                             " ranges; at most 100000 are listed: choose a larger step"};
        // Each range is computed from the first instead of adding to the one before, so rounding
        // errors do not build up over a long list.
        for (int i = 0; i < static_cast<int>(anzahl); ++i) liste.push_back({e.eingeben(erste + i * *wahl.schritt)});
    } else {
        // Without a step only ranges already in the table or grid are listed: --from 1050 with
        // rows at 1000 and 1100 starts at 1100.
        for (float w : grund)
            if (w >= von && w <= bis) liste.push_back({w});
    }
    if (liste.empty())
        throw Abbruch{kBuchFehler, "no row of the book's table lies between " + zahl_voll(e.zeigen(von)) + " and " +
                                       zahl_voll(e.zeigen(bis)) + " " + e.name + "; --step lists ranges between rows"};
    // PARABEL books leave out what their table does not cover (parabelzeilen).
    if (a.buch.parabel()) return liste;
    // Each range as the library judges it. Without --extrapolate the first
    // range beyond the table refuses the list (one the library extrapolates
    // first, whose refusal says that --extrapolate answers it); with it, the
    // extrapolated ranges are answered and those refused are kept as such.
    using Urteil = std::pair<float, wurfbuch::Schusswerte>;  // a range and its answer
    std::vector<Urteil> draussen, verweigert;
    for (Weite& w : liste) {
        const wurfbuch::Schusswerte s = a.buch.antwort(NAME_ENTF, w.wert, a.bedingungen);
        w.ausserhalb = s.ausserhalb_der_tafel;
        w.status = s.status;
        // Refusal is asked first: a range both refused and outside the table counts as refused.
        if (wurfbuch::verweigert(s.status)) verweigert.push_back({w.wert, s});
        else if (w.ausserhalb) draussen.push_back({w.wert, s});
    }
    const auto name = [&](const std::vector<Urteil>& urteile) {
        return "the range " + zahl_voll(e.zeigen(urteile.front().first)) + " " + e.name +
               (urteile.size() > 1 ? " (and " + std::to_string(urteile.size() - 1) + " more of those asked for)" : "");
    };
    const std::string bereich = bereichstext(weitenbereich(a), a.ausgabe.entf);
    if (!draussen.empty())
        antwort_annehmen(a, draussen.front().second.status, draussen.front().second, name(draussen), bereich);
    if (!verweigert.empty()) {
        const wurfbuch::Schusswerte& s = verweigert.front().second;
        // Refused all the same without --extrapolate, or when no range is
        // left; else listed as refused.
        if (!a.extrapolieren || verweigert.size() == liste.size())
            antwort_annehmen(a, s.status, s, name(verweigert), bereich);
        // The refused ranges stay in the list and carry their status, so that callers can tell
        // them from answered ones.
        warnen(name(verweigert) + ": " + wurfbuch::statustext(s.status) + "; no answer is given for it");
    }
    return liste;
}

// The conditions are those passed in, which may differ from a.bedingungen, by which weiten()
// judged the ranges. Refused ranges get a row too, so row i belongs to weiten[i].
std::vector<Tafelzeile> tafelzeilen(Abfrage& a, const Bedingungen& bedingungen, const std::vector<Weite>& weiten) {
    const Einheiten& e = a.ausgabe;
    std::vector<Tafelzeile> zeilen;
    zeilen.reserve(weiten.size());
    for (const Weite& w : weiten) {
        const Schusswerte s = a.buch.tafelwerte(NAME_ENTF, w.wert, bedingungen);
        zeilen.push_back({e.entf.zeigen(s.entf), e.aufsatz.zeigen(s.aufsatz), e.vorhalt.zeigen(s.vorhalt),
                          e.flugzeit.zeigen(s.flugzeit)});
    }
    return zeilen;
}

std::vector<Tafelzeile> tafelzeilen(Abfrage& a, const Bedingungen& bedingungen) {
    return tafelzeilen(a, bedingungen, weiten(a, {}));
}

std::vector<Parabelzeile> parabelzeilen(Abfrage& a, const std::vector<Weite>& weiten) {
    const Einheiten& e = a.ausgabe;
    const Bereich b = weitenbereich(a);
    const float scheitel = a.buch.kopf().scheitel;
    std::vector<Parabelzeile> zeilen;
    std::vector<std::string> ausgelassen;
    for (const Weite& w : weiten) {
        const float weite = w.wert;
        // Left out where the library answers from beyond the table, or not
        // at all.
        const wurfbuch::Parabelwerte urteil = a.buch.parabelantwort(NAME_ENTF, weite);
        if (urteil.ausserhalb_der_tafel || wurfbuch::verweigert(urteil.status)) {
            ausgelassen.push_back(zahl_voll(e.entf.zeigen(weite)));
            continue;
        }
        const ParabelWerte p = a.buch.artillerie(NAME_ENTF, weite);
        Parabelzeile z;
        z.entf = e.entf.zeigen(weite);
        z.status = urteil.status;
        auto werte = [&](const Loesung& l) {
            return std::array<double, 3>{e.aufsatz.zeigen(l.aufsatz), e.flugzeit.zeigen(l.flugzeit),
                                         e.drift.zeigen(l.drift)};
        };
        if (p.flach.vorhanden) z.flach = werte(p.flach);
        if (p.steil.vorhanden) z.steil = werte(p.steil);
        // True where the range is at or beyond the header's SCHEITEL and the low solution was
        // given for SCHEITEL itself. With SCHEITEL 15000, a range of 15500 answered with entf
        // 15000 sets it; a range of 14900 does not.
        z.scheitel = p.flach.vorhanden && weite >= scheitel && p.flach.entf == scheitel;
        zeilen.push_back(z);
    }
    if (!ausgelassen.empty())
        warnen((ausgelassen.size() == 1 ? "the grid range " : "the grid ranges ") + verbunden(ausgelassen) + " " +
               e.entf.name + (ausgelassen.size() == 1 ? " lies" : " lie") + " outside the book's table, which covers " +
               bereichstext(b, e.entf) + ": left out");
    // Comes after the warning, so the user has already been told which ranges were dropped. The
    // status kBuchFehler lets abschnittsweise() go on with the next section.
    if (zeilen.empty()) throw Abbruch{kBuchFehler, "no range of the book's grid asked for lies within its table"};
    return zeilen;
}

std::vector<Parabelzeile> parabelzeilen(Abfrage& a) { return parabelzeilen(a, weiten(a, {})); }

namespace {

const char* const ABGEFRAGTE_SPALTEN[] = {"ENTF", "AUFSATZ", "VORHALT", "FLUGZEIT", "DRIFT"};

}  // namespace

std::vector<Buchspalte> zusatzspalten(const Buch& buch) {
    std::vector<Buchspalte> spalten;
    if (buch.tafeln().empty()) return spalten;
    // The first table is the standard table; those of its columns that are not in
    // ABGEFRAGTE_SPALTEN are the extra ones, kept in the book's order.
    for (const wurfbuch::Tafelspalte& s : buch.tafeln().front().spalten) {
        if (std::find(std::begin(ABGEFRAGTE_SPALTEN), std::end(ABGEFRAGTE_SPALTEN), s.name) !=
            std::end(ABGEFRAGTE_SPALTEN))
            continue;
        // The table holds the values as the book writes them; the unit
        // factor applies to the current table only.
        spalten.push_back({als_utf8(s.name), s.name, einheit(s.einheit, 1.0f, false)});
    }
    return spalten;
}

// Columns are matched by their name in the book; the first one seen keeps its place and unit,
// later namesakes are dropped.
void zusatzspalten_vereinen(std::vector<Buchspalte>& spalten, const std::vector<Buchspalte>& neue) {
    for (const Buchspalte& n : neue)
        if (std::none_of(spalten.begin(), spalten.end(),
                         [&n](const Buchspalte& s) { return s.buch_name == n.buch_name; }))
            spalten.push_back(n);
}

std::optional<double> buchwert(const Buch& buch, const Buchspalte& spalte, float weite, bool steil) {
    if (buch.tafeln().empty()) return std::nullopt;
    const wurfbuch::Buchtafel& standard = buch.tafeln().front();
    const int entf = spalte_namens(standard, "ENTF");
    const int aufsatz = spalte_namens(standard, "AUFSATZ");
    const int gesucht = spalte_namens(standard, spalte.buch_name);
    // A missing AUFSATZ is no obstacle, as it only decides between rows of the same range.
    if (entf < 0 || gesucht < 0) return std::nullopt;
    // Each column is read only from a row long enough to hold it.
    const auto hat = [](const std::vector<float>& z, int c) {
        return c >= 0 && static_cast<std::size_t>(c) < z.size();
    };
    // With two rows at 12000 holding AUFSATZ 310 and 1120, steil picks 1120 and otherwise 310 is
    // taken. A single row serves both; without a usable AUFSATZ the first row stays.
    const std::vector<float>* gewaehlt = nullptr;
    for (const std::vector<float>& z : standard.zeilen) {
        // The range must match exactly: nothing is interpolated, and a range between two rows
        // yields no value.
        if (!hat(z, entf) || !hat(z, gesucht) || z[entf] != weite) continue;
        // A range a PARABEL table holds twice: the low-angle row has the
        // smaller elevation setting.
        if (gewaehlt == nullptr || (hat(z, aufsatz) && hat(*gewaehlt, aufsatz) &&
                                    (steil ? z[aufsatz] > (*gewaehlt)[aufsatz] : z[aufsatz] < (*gewaehlt)[aufsatz])))
            gewaehlt = &z;
    }
    if (gewaehlt == nullptr) return std::nullopt;
    return spalte.einheit.zeigen((*gewaehlt)[gesucht]);
}

// Finds the fewest decimals that read back as the same float: 96.1 fails as "96" and succeeds as
// "96.1", giving 1. The result is 6 if nothing shorter fits; nan and infinity give 0.
int stellen_von(float wert) {
    constexpr int kHoechstens = 6;
    if (!std::isfinite(wert)) return 0;
    int n = 0;
    char puffer[64];
    for (; n < kHoechstens; ++n) {
        std::snprintf(puffer, sizeof puffer, "%.*f", n, static_cast<double>(wert));
        if (std::strtof(puffer, nullptr) == wert) break;
    }
    return n;
}

// The largest count in the column decides, so 96.1, 100 and 12.25 give 2. A result of -1 means no
// such column or no finite value in it, as opposed to 0 for whole numbers.
int buchstellen(const Buch& buch, const std::string& spalte) {
    if (buch.tafeln().empty()) return -1;
    const wurfbuch::Buchtafel& standard = buch.tafeln().front();
    const int c = spalte_namens(standard, spalte);
    if (c < 0) return -1;
    int stellen = -1;
    for (const std::vector<float>& z : standard.zeilen)
        if (static_cast<std::size_t>(c) < z.size() && std::isfinite(z[c]))
            stellen = std::max(stellen, stellen_von(z[c]));
    return stellen;
}

// The result is flat: all columns for the low angle, then for PARABEL all again for the high one.
// With two columns, indices 0 and 1 are low, 2 and 3 high.
Zusatzwerte zusatzwerte(const Buch& buch, const std::vector<Buchspalte>& spalten, float weite) {
    Zusatzwerte w;
    for (bool steil : {false, true}) {
        if (steil && !buch.parabel()) break;
        for (const Buchspalte& s : spalten) w.push_back(buchwert(buch, s, weite, steil));
    }
    return w;
}

// Never empty: the target given, else the book's section angles, else a single nullopt for a book
// without sections.
std::vector<std::optional<float>> gezeigte_abschnitte(const Abfrage& a) {
    if (a.ziel) return {a.ziel->winkel};
    std::vector<std::optional<float>> winkel;
    for (float w : a.buch.buch().abschnittswinkel_strich()) winkel.push_back(w);
    if (winkel.empty()) winkel.push_back(std::nullopt);
    return winkel;
}

std::string ausgelassen_text(float winkel, const std::string& grund) {
    return "the section at target angle " + zahl_voll(winkel) + " is left out: " + grund;
}

void abschnittsweise(Abfrage& a, const std::function<void(const std::optional<float>&)>& je_abschnitt,
                     const std::function<void(const std::optional<float>&, const std::string&)>& ohne_daten) {
    const std::vector<std::optional<float>> winkel = gezeigte_abschnitte(a);
    for (const std::optional<float>& w : winkel) {
        if (w && !a.ziel) a.buch.zielhoehe(*w);
        try {
            je_abschnitt(w);
        } catch (const Abbruch& abbruch) {
            // A section without data is passed over only when there are others; a wrong call or a
            // write error always goes on to the caller. If each of several sections fails this
            // way, the function still returns normally and ohne_daten is the only sign.
            if (winkel.size() == 1 || abbruch.status != kBuchFehler) throw;
            ohne_daten(w, abbruch.text);
        }
    }
    // After several sections the book would be left at the last angle, so it is set back to 0;
    // after a single one it stays as it is.
    if (winkel.size() > 1) a.buch.zielhoehe(0.0f);
}

}  // namespace werkzeug
