// diff: two books compared in firing-data terms: header and grid, sections,
// the largest difference of each quantity over the grid under the standard
// conditions and at each level of each condition, and the tables that differ.
#include "vergleichsdaten.h"

#include "ausgabe.h"
#include "befehle.h"
#include "bedingungen.h"
#include "optionen.h"

#include "Buchformat.h"
#include "Buchmodell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <functional>
#include <memory>
#include <sstream>

namespace werkzeug {

// Reads both books' stored tables once, then walks header, sections and correction tables, filling
// a plain result in which an empty list means no difference. vergleichen() drives it: for each
// section the books share, abschnitt_vergleichen() switches both books to that target angle,
// compares the stored tables place by place, then queries the books at common ranges and keeps the
// largest deviation per quantity. The stored tables come from copies taken before the first
// switch, while the queries depend on the books' current angle, so the order matters. gleich()
// relies on those lists being empty.
bool Vergleich::gleich() const {
    // A filled ballistik alone makes the books unequal. Paths and the check error counts fehler_a
    // and fehler_b play no part here.
    if (!kopf.empty() || !nur_a.empty() || !nur_b.empty() || !korrekturtafeln.empty() || !ballistik.empty())
        return false;
    return std::all_of(abschnitte.begin(), abschnitte.end(),
                       [](const Abschnittsvergleich& s) { return s.tafeln.empty() && s.schusswerte.empty(); });
}

namespace {

// Texts are compared as stored and turned into UTF-8 only for display; numbers are compared by
// their bits, as in gleiche_zahl().
void kopf_vergleichen(const buchkopf_typ& a, const buchkopf_typ& b, std::vector<Kopfunterschied>& aus) {
    const std::pair<const char*, std::pair<const std::string&, const std::string&>> texte[] = {
        {"MUNITION", {a.munition, b.munition}},
        {"VERSION", {a.version, b.version}},
        {"BALLISTIK", {a.ballistik, b.ballistik}}};
    for (const auto& [name, werte] : texte)
        if (werte.first != werte.second)
            aus.push_back({name, "\"" + als_utf8(werte.first) + "\"", "\"" + als_utf8(werte.second) + "\""});
    // Pointers to members let one loop read the same field from both headers; a further numeric
    // field needs only another line here.
    const std::pair<const char*, float buchkopf_typ::*> zahlen[] = {{"KALIBER", &buchkopf_typ::kaliber},
                                                                    {"MASSE", &buchkopf_typ::masse},
                                                                    {"V0", &buchkopf_typ::v_0},
                                                                    {"LUFTDRUCK", &buchkopf_typ::luftdruck},
                                                                    {"LUFTTEMP", &buchkopf_typ::lufttemp},
                                                                    {"DELTA_V0", &buchkopf_typ::delta_v0},
                                                                    {"LAENGSWIND", &buchkopf_typ::laengswind},
                                                                    {"QUERWIND", &buchkopf_typ::querwind},
                                                                    {"PULVERTEMP", &buchkopf_typ::pulvertemp},
                                                                    {"MIN", &buchkopf_typ::min},
                                                                    {"MAX", &buchkopf_typ::max},
                                                                    {"DELTA", &buchkopf_typ::delta},
                                                                    {"SCHEITEL", &buchkopf_typ::scheitel}};
    for (const auto& [name, feld] : zahlen)
        if (std::memcmp(&(a.*feld), &(b.*feld), sizeof(float)) != 0)
            aus.push_back({name, zahl_voll(a.*feld), zahl_voll(b.*feld)});
}

std::string tafelname(const buchtafel_typ& t, int nummer) {
    const std::string parameter = als_utf8(t.parameter);
    return "table " + std::to_string(nummer) + (parameter.empty() ? " (none)" : " (" + parameter + ")");
}

bool gleiche_zahl(float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// A text of a book as diff shows it; "(none)" where the book has none.
std::string oder_keiner(const std::string& text) { return text.empty() ? "(none)" : als_utf8(text); }

// The first difference of the rows of two tables or correction tables, and
// how many values differ; false when none does.
bool datenunterschied(const std::vector<buchzeile_typ>& a, const std::vector<buchzeile_typ>& b, int spalten,
                      const std::function<std::string(int)>& spaltenname, Tafelunterschied& u) {
    // Rows are walked by a's count and b is indexed alike, so callers must rule out different row
    // counts first.
    int anzahl = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < spalten; ++c) {
            if (gleiche_zahl(a[i][c], b[i][c])) continue;
            // Only the first mismatch passes this line and fills u; later ones are just counted.
            // With one mismatch each in rows 2, 5 and 9, u describes row 2 and anzahl ends at 3.
            if (anzahl++ > 0) continue;
            u.art = Tafelunterschied::wert;
            u.zeile = static_cast<int>(i) + 1;
            u.weite = a[i][0];
            u.spalte = c;
            u.spaltenname = spaltenname(c);
            u.wert_a = a[i][c];
            u.wert_b = b[i][c];
            u.a = zahl_voll(a[i][c]);
            u.b = zahl_voll(b[i][c]);
        }
    u.anzahl = anzahl;
    return anzahl > 0;
}

// A column descriptor as the book means it: in the standard table a column
// and its unit ("FLUGZEIT [s]"), the unit factor following from the unit;
// in a non-standard table a column at its level ("AUFSATZ at -15 [mil]"),
// descriptor 0 the table's standard level.
std::string spaltentext(const buchspalte_typ& s, bool standardtafel, std::size_t j) {
    if (s.name.empty() || s.name == " ") return "(none)";
    const std::string einheit = s.einheit.empty() ? "" : " [" + als_utf8(s.einheit) + "]";
    if (standardtafel) return als_utf8(s.name) + einheit;
    if (j == 0) return "standard level " + zahl_voll(s.wert) + einheit;
    return als_utf8(s.name) + " at " + zahl_voll(s.wert) + einheit;
}

// Two tables of different numbers of rows.
bool zeilenzahlunterschied(std::size_t a, std::size_t b, Tafelunterschied& u) {
    if (a == b) return false;
    u.art = Tafelunterschied::zeilen;
    u.a = std::to_string(a);
    u.b = std::to_string(b);
    return true;
}

// What differs between two tables of the same place: PARAMETER, the column
// assignment, the number of rows, or the values (as the book writes them).
bool tafelunterschied(const buchtafel_typ& a, const buchtafel_typ& b, Tafelunterschied& u) {
    // The checks run from coarse to fine and stop at the first that finds something, so u holds a
    // single kind of difference. A table that only one book holds meets an empty one here and
    // normally differs by its PARAMETER already.
    if (a.parameter != b.parameter) {
        u.art = Tafelunterschied::parameter;
        u.a = oder_keiner(a.parameter);
        u.b = oder_keiner(b.parameter);
        return true;
    }
    // PARAMETER is equal in both from here on, so one flag describes both tables.
    const bool standard = a.parameter == "STANDARD";
    for (std::size_t j = 0; j < a.spalten.size(); ++j) {
        const buchspalte_typ& s = a.spalten[j];
        const buchspalte_typ& t = b.spalten[j];
        if (s.name != t.name || s.einheit != t.einheit || !gleiche_zahl(s.wert, t.wert)) {
            u.art = Tafelunterschied::beschreibung;
            u.spalte = static_cast<int>(j);
            u.a = spaltentext(s, standard, j);
            u.b = spaltentext(t, standard, j);
            return true;
        }
    }
    if (zeilenzahlunterschied(a.zeilen.size(), b.zeilen.size(), u)) return true;
    return datenunterschied(
        a.zeilen, b.zeilen, 16,
        [&](int c) {
            // Data column c is described by descriptor c + 1. A column with an empty name is
            // called by its number from 1, so c = 4 becomes "5".
            const std::string name = als_utf8(a.spalten[c + 1].name);
            return name.empty() ? std::to_string(c + 1) : name;
        },
        u);
}

// Works like tafelunterschied() but without descriptors: what the table converts is checked first,
// then the row count, then the two columns. An empty table reads "(none) to (none)".
bool korrekturunterschied(const buchkorrektur_typ& a, const buchkorrektur_typ& b, Tafelunterschied& u) {
    if (a.parameter != b.parameter || a.belegung != b.belegung) {
        u.art = Tafelunterschied::parameter;
        u.a = oder_keiner(a.parameter) + " to " + oder_keiner(a.belegung);
        u.b = oder_keiner(b.parameter) + " to " + oder_keiner(b.belegung);
        return true;
    }
    if (zeilenzahlunterschied(a.zeilen.size(), b.zeilen.size(), u)) return true;
    return datenunterschied(
        a.zeilen, b.zeilen, 2, [](int c) { return std::string(c == 0 ? "argument" : "value"); }, u);
}

}  // namespace

std::string Tafelunterschied::text() const {
    std::string t = tafel + ": ";
    // Only wert leaves the switch; the other kinds return their own sentence, since row, range and
    // column name are filled in for wert alone.
    switch (art) {
        case parameter:
            return t + (korrektur ? "" : "PARAMETER ") + a + " in A, " + b + " in B";
        case beschreibung:
            return t + "column " + std::to_string(spalte) + " (BELEGUNG): " + a + " in A, " + b + " in B";
        case zeilen:
            return t + a + " rows in A, " + b + " in B";
        case wert:
            break;
    }
    return t + "row " + std::to_string(zeile) + " (" + zahl_voll(weite) + ") column " + spaltenname + ": " + a +
           " in A, " + b + " in B" + (anzahl > 1 ? " (" + std::to_string(anzahl) + " values differ)" : "");
}

namespace {

// Table t of a section as read; without an angle, of the tables as loaded
// (those of the angle 0 in a book with sections). An empty table where the
// book lacks the section or the table.
buchtafel_typ tafel_im_abschnitt(const buchmodell_typ& m, const std::optional<float>& winkel, std::size_t t) {
    // In a book with angles a missing winkel means angle 0. The match is exact, so the angle has
    // to come from the book's own list.
    const float gesucht = winkel.value_or(0.0f);
    // A book without angles ignores the wanted angle. A matching section with too few tables is
    // passed over and the search goes on.
    for (const buchabschnitt_typ& a : m.abschnitte)
        if ((!m.mit_winkeln || a.winkel == gesucht) && t < a.tafeln.size()) return a.tafeln[t];
    return {};
}

// One quantity of one set of conditions: its largest difference so far.
struct Messung {
    double betrag = 0.0;
    double weite = 0.0;
    // A difference involving NaN is NaN and would fail the > test, so it is replaced: by 0 if both
    // values are NaN, by infinity if just one is. The strict > keeps the earliest range among
    // equal differences and never records a zero difference.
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
std::vector<float> vergleichsweiten(const Buch& a, const Buch& b) {
    const wurfbuch::Tafel& x = a.aktuelle_tafel(a.standardwerte());
    const Bereich bx = abdeckung(x, ENTF), by = abdeckung(b.aktuelle_tafel(b.standardwerte()), ENTF);
    std::vector<float> weiten;
    if (a.parabel()) {
        const Raster r = a.raster();
        for (int i = 0; i < r.anzahl; ++i) weiten.push_back(r.weite(i));
    } else {
        for (const wurfbuch::Tafelzeile& z : x.zeilen) weiten.push_back(z.entfernung);
    }
    // A PARABEL grid comes from the header and can reach past A's own table, so A's coverage is
    // tested as well as B's.
    weiten.erase(
        std::remove_if(weiten.begin(), weiten.end(), [&](float w) { return !bx.enthaelt(w) || !by.enthaelt(w); }),
        weiten.end());
    return weiten;
}

// Quantities without a difference are skipped, which is what lets gleich() take an empty
// schusswerte as agreement.
void messungen_anfuegen(const std::string& bedingungen, const char* const* namen, const Einheit* const* einheiten,
                        const Messung* m, int anzahl, Abschnittsvergleich& s) {
    for (int g = 0; g < anzahl; ++g)
        if (m[g].betrag > 0.0)
            s.schusswerte.push_back({bedingungen, namen[g], einheiten[g]->name, m[g].betrag, m[g].weite});
}

void parabel_vergleichen(const Buch& a, const Buch& b, const std::vector<float>& weiten, Abschnittsvergleich& s) {
    const Einheiten ea = einheiten(a, false), eb = einheiten(b, false);
    const char* const namen[6] = {"low AUFSATZ",  "low FLUGZEIT",  "low DRIFT",
                                  "high AUFSATZ", "high FLUGZEIT", "high DRIFT"};
    const Einheit* const einheit[6] = {&ea.aufsatz, &ea.flugzeit, &ea.drift, &ea.aufsatz, &ea.flugzeit, &ea.drift};
    // The index is 3 * ast + quantity, in the order of namen: 0 to 2 for the low solution, 3 to 5
    // for the high one. High FLUGZEIT is 3 * 1 + 1 = 4.
    Messung m[6];
    for (float w : weiten) {
        const ParabelWerte pa = a.artillerie(NAME_ENTF, w), pb = b.artillerie(NAME_ENTF, w);
        const double weite = ea.entf.zeigen(w);
        for (int ast = 0; ast < 2; ++ast) {
            const Loesung& la = ast == 0 ? pa.flach : pa.steil;
            const Loesung& lb = ast == 0 ? pb.flach : pb.steil;
            // A solution one book gives and the other does not differs wholly.
            const double fehlt = la.vorhanden == lb.vorhanden ? 0.0 : NAN;
            // Adding fehlt changes nothing when it is 0. When it is NaN, B's side becomes NaN, and
            // against a number from A nehmen() records an infinite difference.
            m[3 * ast].nehmen(ea.aufsatz.zeigen(la.aufsatz), eb.aufsatz.zeigen(lb.aufsatz) + fehlt, weite);
            m[3 * ast + 1].nehmen(ea.flugzeit.zeigen(la.flugzeit), eb.flugzeit.zeigen(lb.flugzeit) + fehlt, weite);
            m[3 * ast + 2].nehmen(ea.drift.zeigen(la.drift), eb.drift.zeigen(lb.drift) + fehlt, weite);
        }
    }
    messungen_anfuegen("standard conditions", namen, einheit, m, 6, s);
}

// Under A's standard conditions, and with each condition at each level
// that either book's tables give for it.
void standard_vergleichen(const Buch& a, const Buch& b, const std::vector<float>& weiten, Abschnittsvergleich& s) {
    const Einheiten ea = einheiten(a, false), eb = einheiten(b, false);
    // A's standard conditions are put to both books, so that both answer the same question even if
    // B's standard differs.
    const Bedingungen standard = a.standardwerte();
    std::vector<std::pair<std::string, Bedingungen>> saetze = {{"standard conditions", standard}};
    for (int i = 0; i < kBedingungen; ++i) {
        // The levels of both books are merged; they are sorted because unique() removes only
        // neighbouring duplicates. Levels -15, 0, 30 in A and 0, 15 in B give -15, 0, 15, 30,
        // which with a standard of 0 leaves three sets beside the standard one.
        std::vector<float> stufen = bedingungsstufen(a, i);
        const std::vector<float> andere = bedingungsstufen(b, i);
        stufen.insert(stufen.end(), andere.begin(), andere.end());
        std::sort(stufen.begin(), stufen.end());
        stufen.erase(std::unique(stufen.begin(), stufen.end()), stufen.end());
        for (float stufe : stufen) {
            if (stufe == standard[i]) continue;
            // One condition is changed at a time and the others stay at standard, so each
            // difference belongs to a single condition and level.
            Bedingungen x = standard;
            x[i] = stufe;
            saetze.push_back({std::string(BEDINGUNGEN[i].name) + " " + zahl_voll(stufe), x});
        }
    }
    const char* const namen[3] = {"AUFSATZ", "VORHALT", "FLUGZEIT"};
    const Einheit* const einheit[3] = {&ea.aufsatz, &ea.vorhalt, &ea.flugzeit};
    for (const auto& [name, bedingungen] : saetze) {
        // Started afresh for each set, or the maximum of one set would carry over into the next.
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

Abschnittsvergleich abschnitt_vergleichen(Buch& a, Buch& b, const buchmodell_typ& ma, const buchmodell_typ& mb,
                                          const std::optional<float>& winkel, bool schusswerte) {
    Abschnittsvergleich s;
    s.winkel = winkel;
    // Both books stay at this angle afterwards, so the caller gets them back set to the last
    // common section. Without an angle they are queried as they stand.
    if (winkel) {
        a.zielhoehe(*winkel);
        b.zielhoehe(*winkel);
    }
    // Places 0 to 12, with 0 the standard table. A place missing in both books compares equal and
    // leaves no entry.
    for (std::size_t t = 0; t <= 12; ++t) {
        const buchtafel_typ x = tafel_im_abschnitt(ma, winkel, t);
        Tafelunterschied u;
        u.tafel = tafelname(x, static_cast<int>(t));
        u.nummer = static_cast<int>(t);
        if (tafelunterschied(x, tafel_im_abschnitt(mb, winkel, t), u)) s.tafeln.push_back(u);
    }
    if (!schusswerte) return s;
    const std::vector<float> weiten = vergleichsweiten(a, b);
    s.weiten = static_cast<int>(weiten.size());
    // Asking A alone is enough: schusswerte is true only when both books have the same ballistics.
    if (a.parabel()) parabel_vergleichen(a, b, weiten, s);
    else standard_vergleichen(a, b, weiten, s);
    return s;
}

}  // namespace

Vergleich vergleichen(Buch& a, Buch& b) {
    Vergleich v;
    v.a = a.pfad();
    v.b = b.pfad();
    v.entf_einheit = einheiten(a, false).entf.name;
    v.fehler_a = a.pruefungsfehler();
    v.fehler_b = b.pruefungsfehler();
    // The books as read, before any switch of target angle.
    const buchmodell_typ ma = WB_buchmodell(a.buch()), mb = WB_buchmodell(b.buch());
    kopf_vergleichen(ma.kopf, mb.kopf, v.kopf);
    // The message doubles as a switch: only while it is empty are the sections compared by firing
    // data as well.
    if (a.parabel() != b.parabel())
        v.ballistik = std::string("A's ballistics is ") + (a.parabel() ? "PARABEL" : "standard") + ", B's " +
                      (b.parabel() ? "PARABEL" : "standard") + ": their firing data are not compared";

    const std::vector<float> wa = a.buch().abschnittswinkel_strich(), wb = b.buch().abschnittswinkel_strich();
    std::vector<std::optional<float>> gemeinsam;
    // Angles match only if exactly equal. A with 0, 100, 200 and B with 0, 200, 300 share 0 and
    // 200; 100 goes to nur_a and 300 to nur_b.
    for (float w : wa) {
        if (std::find(wb.begin(), wb.end(), w) != wb.end()) gemeinsam.push_back(w);
        else v.nur_a.push_back(w);
    }
    for (float w : wb)
        if (std::find(wa.begin(), wa.end(), w) == wa.end()) v.nur_b.push_back(w);
    // Books without common sections: their tables as loaded.
    if (gemeinsam.empty()) gemeinsam.push_back(std::nullopt);
    for (const auto& w : gemeinsam) v.abschnitte.push_back(abschnitt_vergleichen(a, b, ma, mb, w, v.ballistik.empty()));

    for (std::size_t c = 0; c < Buchformat::KORREKTUREN; ++c) {
        // A correction table the book lacks is replaced by an empty one, so one lacking in both
        // books counts as equal.
        const auto korrektur = [c](const buchmodell_typ& m) {
            return c < m.korrekturen.size() ? m.korrekturen[c] : buchkorrektur_typ{};
        };
        Tafelunterschied u;
        u.korrektur = true;
        u.nummer = static_cast<int>(c) + 1;
        u.tafel = "correction table " + std::to_string(u.nummer);
        if (korrekturunterschied(korrektur(ma), korrektur(mb), u)) v.korrekturtafeln.push_back(u);
    }
    return v;
}

}  // namespace werkzeug
