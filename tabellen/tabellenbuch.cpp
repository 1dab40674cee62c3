/*
 * Turns a manifest and its CSV files into a book model and back. Reading fills the model from the
 * manifest's entries and the files' rows, lets the library complete it, then compares manifest,
 * headings and rows with the completed model and throws at the first contradiction. Beside the
 * model it keeps the file and line of the rows, under the same indices, so that later errors of
 * the writer or of the check can be led back to a cell. Writing goes the other way: it derives
 * entries, headings and file names from a model and produces the manifest last.
 */
#include "tabellenbuch.h"

#include "tabellendatei.h"
#include "zahltext.h"

#include "Buchformat.h"
#include "Buchpruefung.h"
#include "wurfbuch/Texte.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace tabellen {

namespace {

// The most rows a table holds.
constexpr std::size_t kZeilenHoechstens = sizeof(tafel_typ::daten) / sizeof(daten_typ);

using wurfbuch::text::zitiert;

// What a load stores for a unit written in a book: STRICH and - are mils,
// SEC seconds.
std::string gelesene_einheit(const std::string& einheit) {
    for (const auto& u : Buchformat::UMGESETZTE_EINHEITEN) {
        if (einheit == u.geschrieben) return u.gelesen;
    }
    // A unit outside the list comes back unchanged, so callers can pass a unit in either form and
    // compare the result with what the model holds.
    return einheit;
}

// Why a book cannot hold a unit of the manifest; empty when it can: the
// units the library gives, and those a book's reader knows. "MIL" would be
// kept, and its column not converted from mils.
std::string einheit_hindernis(const std::string& einheit) {
    // These four are compared exactly, before the change to upper case. That is why mil passes
    // here, while MIL and Mil both reach the refusal below.
    if (einheit == "mil" || einheit == "s" || einheit == "m" || einheit == "m/s") return "";
    const std::string gross = wurfbuch::text::grossbuchstaben(einheit);
    if (gross == "MIL")
        return "it is not mils, which are mil: a book keeps MIL as written and does not convert the column";
    if (Buchformat::bekannteEinheit(gross)) return "";
    std::string bekannt = "mil, s, m and m/s, or, kept as written,";
    for (const char* u : Buchformat::BELASSENE_EINHEITEN)
        bekannt += std::string(u == Buchformat::BELASSENE_EINHEITEN[0] ? " " : ", ") + u;
    return "a book's reader does not know it; the units are " + bekannt;
}

// The first entry for the column, or nullptr when the table has none. The pointer leads into
// t.belegung and holds as long as that vector is left unchanged.
const Eintrag* eintrag_fuer(const Tafelangabe& t, int spalte) {
    for (const Eintrag& e : t.belegung)
        if (e.spalte == spalte) return &e;
    return nullptr;
}

// ---- The heading of a column: NAME (level) [unit] --------------------------------

struct Kopfzelle {
    std::string name;
    // Level and unit are optional because a heading may leave them out, and what is left out is
    // not compared with the manifest. A level of 0 that is written is a statement, a missing one
    // is not.
    std::optional<float> stufe;
    std::optional<std::string> einheit;
};

// The counterpart of lies_kopfzelle. The blank before a part is set only when something precedes
// it: ENTF with the unit m gives "ENTF [m]", an empty name with the same unit gives "[m]".
std::string kopfzellentext(const std::string& name, const std::optional<float>& stufe,
                           const std::optional<std::string>& einheit) {
    std::string text = name;
    if (stufe) text += (text.empty() ? "(" : " (") + zahltext(*stufe) + ")";
    if (einheit) text += (text.empty() ? "[" : " [") + *einheit + "]";
    return text;
}

// Reads from left to right with p as the position, in the fixed order name, level, unit. For "ENTF
// [m]" the name ends at p = 4, the blank moves p to 5, the bracket closes at 7, and p = 8 is the
// end of the text. A unit before a level leaves a rest and is refused.
Kopfzelle lies_kopfzelle(const std::string& text, char trenner, const std::string& datei, Stelle stelle) {
    auto falsch = [&]() {
        return Eingabefehler(datei, stelle, "the heading '" + text + "' is not of the form NAME (level) [unit]");
    };
    Kopfzelle k;
    // Without a blank or bracket p becomes npos, which is larger than any size: the whole text is
    // the name, and the tests of p below all fail. An empty heading thus gives an empty name and
    // no error.
    std::size_t p = text.find_first_of(" ([");
    k.name = text.substr(0, p);
    auto blanks = [&]() {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    };
    blanks();
    if (p < text.size() && text[p] == '(') {
        const std::size_t zu = text.find(')', p);
        // Brackets with nothing or only blanks between them are refused here as a wrong form,
        // before the content is read as a number.
        if (zu == std::string::npos || text.find_first_not_of(" \t", p + 1) == zu) throw falsch();
        k.stufe = lies_zellenzahl(std::string_view(text).substr(p + 1, zu - p - 1), trenner, datei, stelle);
        p = zu + 1;
        blanks();
    }
    if (p < text.size() && text[p] == '[') {
        const std::size_t zu = text.find(']', p);
        if (zu == std::string::npos) throw falsch();
        // The unit is taken exactly as it stands between the brackets, blanks included. "[]" gives
        // an empty unit, which is not the same as no unit.
        k.einheit = text.substr(p + 1, zu - p - 1);
        p = zu + 1;
        blanks();
    }
    if (p < text.size()) throw falsch();
    return k;
}

// ---- Reading ---------------------------------------------------------------------

std::string ordner_von(const std::string& pfad) {
    // The slash stays in the result, so a file name can be appended directly: "buch/manifest.toml"
    // gives "buch/", and a bare "manifest.toml" gives an empty text.
    const std::size_t schnitt = pfad.rfind('/');
    return schnitt == std::string::npos ? "" : pfad.substr(0, schnitt + 1);
}

// Reads one book. An object serves for a single call of lies, because that call uses up the counts
// in verweise_ and moves the rows out of dateien_. The headings stay in dateien_, where the checks
// look them up after the model is filled.
class Leser {
public:
    Leser(const std::string& manifest, const Dateileser& lesen)
        : manifest_(manifest), ordner_(ordner_von(manifest)), lesen_(lesen) {}

    Tabellenbuch lies(std::string_view text) {
        Tabellenbuch b;
        b.manifest = manifest_;
        b.angaben = lies_manifest(manifest_, text);
        const Manifest& m = b.angaben;
        // All references are counted before the first rows are taken, since zeilen must know
        // whether a further table still needs the same file. With two tables on one file the count
        // is 2: the first table copies the rows, the second takes them.
        for (const Abschnittsangabe& a : m.abschnitte) {
            ++verweise_[pfad(a.standard.datenblock)];
            for (const Tafelangabe& t : a.nicht_std) ++verweise_[pfad(t.datenblock)];
        }
        for (const Korrekturangabe& k : m.korrekturen) ++verweise_[pfad(k.datenblock)];
        b.modell.kopf = m.kopf;
        b.modell.mit_winkeln = m.mit_winkeln;
        for (const Abschnittsangabe& a : m.abschnitte) {
            buchabschnitt_typ abschnitt;
            abschnitt.winkel = a.winkel;
            std::vector<Zeilenherkunft> herkunft;
            // The standard table goes first and so has index 0; non-standard table t of the
            // manifest is table t + 1 of the model. The checks below and zuordnen count on this.
            abschnitt.tafeln.push_back(tafel(a.standard, true, a.winkel, herkunft));
            for (const Tafelangabe& t : a.nicht_std) abschnitt.tafeln.push_back(tafel(t, false, a.winkel, herkunft));
            b.modell.abschnitte.push_back(std::move(abschnitt));
            // Grows in step with modell.abschnitte: b.tafeln[a][t] tells where the rows of
            // modell.abschnitte[a].tafeln[t] stand.
            b.tafeln.push_back(std::move(herkunft));
        }
        for (const Korrekturangabe& k : m.korrekturen) {
            buchkorrektur_typ korrektur;
            korrektur.parameter = k.parameter;
            korrektur.belegung = k.belegung;
            // The origin of the rows is stored under the same index as the correction in the
            // model, which is how pruefe_zeilen, zuordnen and melde_formen find it.
            b.korrekturen.push_back(zeilen(k.datenblock, k.datenblock_stelle, korrektur.zeilen));
            b.modell.korrekturen.push_back(std::move(korrektur));
        }

        // The completion has to come before the checks: they compare what the manifest says with
        // names, units and levels as the library leaves them. Run earlier, they would not notice a
        // value that the library replaces.
        WB_ergaenzen(b.modell);
        for (std::size_t a = 0; a < m.abschnitte.size(); ++a) {
            const auto& tafeln = b.modell.abschnitte[a].tafeln;
            pruefe_tafel(m.abschnitte[a].standard, tafeln[0], true);
            for (std::size_t t = 0; t < m.abschnitte[a].nicht_std.size(); ++t) {
                pruefe_tafel(m.abschnitte[a].nicht_std[t], tafeln[t + 1], false);
                pruefe_standardstufe(m.abschnitte[a].nicht_std[t], tafeln[t + 1], b.modell.kopf);
            }
        }
        for (const Korrekturangabe& k : m.korrekturen) pruefe_korrektur(k);
        // The rows come last, when names and headings are known to agree. A wrong assignment is
        // then reported as such and not as a strange value in some row.
        pruefe_zeilen(b);
        return b;
    }

private:
    // For errors whose place is in the manifest. Errors in a CSV file are thrown directly, because
    // they carry that file's name and a cell.
    [[noreturn]] void fehler(Stelle stelle, const std::string& text) const {
        throw Eingabefehler(manifest_, stelle, text);
    }

    // A name that begins with a slash is taken as it is; others are relative to the manifest's
    // folder. The result is also the key of dateien_ and verweise_, so "a.csv" and "./a.csv" count
    // as two files and are read twice.
    std::string pfad(const std::string& name) const { return !name.empty() && name[0] == '/' ? name : ordner_ + name; }

    // The CSV file a table names, read once however many tables name it.
    Tabellendatei& datei(const std::string& name, Stelle wo) {
        // The reference handed out stays valid when further files are read, since inserting into a
        // std::map does not move its elements. A file that cannot be read is reported at the place
        // in the manifest that names it.
        const std::string p = pfad(name);
        auto gelesen = dateien_.find(p);
        if (gelesen != dateien_.end()) return gelesen->second;
        std::string inhalt, grund;
        if (!lesen_(p, &inhalt, &grund)) fehler(wo, "cannot read the CSV file " + p + " (" + grund + ")");
        return dateien_.emplace(p, lies_tabellendatei(p, inhalt)).first->second;
    }

    // The rows of the file a table names, and where they stand: taken from
    // the file when no further table names it, else copied.
    Zeilenherkunft zeilen(const std::string& name, Stelle wo, std::vector<buchzeile_typ>& ziel) {
        Tabellendatei& d = datei(name, wo);
        const std::string p = pfad(name);
        Zeilenherkunft h{p, d.kopfzeile, {}};
        // The count must have been set up by lies. After the last table has taken the rows,
        // d.zeilen and d.zeilennummern are no longer to be read; d.kopf, d.trenner and d.kopfzeile
        // are untouched and still needed by the checks.
        if (--verweise_[p] == 0) {
            ziel = std::move(d.zeilen);
            h.zeilen = std::move(d.zeilennummern);
        } else {
            ziel = d.zeilen;
            h.zeilen = d.zeilennummern;
        }
        return h;
    }

    buchtafel_typ tafel(const Tafelangabe& t, bool standard, float winkel, std::vector<Zeilenherkunft>& herkunft) {
        buchtafel_typ x;
        // This call also loads the file, so the lookup with at() on the next line finds it.
        herkunft.push_back(zeilen(t.datenblock, t.datenblock_stelle, x.zeilen));
        const Tabellendatei& d = dateien_.at(pfad(t.datenblock));
        if (!standard) x.parameter = t.parameter;
        // The standard table has the section's angle. A non-standard table may give its own and
        // otherwise takes the section's as well.
        x.zielhoehenwinkel = standard ? winkel : t.zielhoehenwinkel.value_or(winkel);
        // Without ZEILENLAENGE the number of headings counts: a file with five columns gives 5.
        x.zeilenlaenge = t.zeilenlaenge.value_or(static_cast<int>(d.kopf.size()));
        // What an entry leaves open goes into the model as an empty text or 0, which the library
        // may then fill. The model no longer shows whether a 0 was written, so the checks ask the
        // manifest's entry for that.
        for (const Eintrag& e : t.belegung)
            x.spalten[static_cast<std::size_t>(e.spalte)] = {e.name.value_or(""), e.einheit.value_or(""),
                                                             e.stufe.value_or(0.0f)};
        return x;
    }

    // What the manifest gives explicitly is what the completed model holds,
    // and the CSV file has a column for each entry and names them alike.
    void pruefe_tafel(const Tafelangabe& t, const buchtafel_typ& x, bool standard) const {
        for (const Eintrag& e : t.belegung) {
            const buchspalte_typ& s = x.spalten[static_cast<std::size_t>(e.spalte)];
            // Only what the manifest gives is compared. A difference means that the library put
            // its own name in place of the written one, and the written one would be lost without
            // a word.
            if (e.name && *e.name != s.name) {
                std::string warum;
                if (standard && e.spalte == 0)
                    warum = "the library names column 0 of the standard table itself; give it only a level (stufe)";
                else if (standard) warum = "column 1 of the standard table is always ENTF";
                else warum = "column 0 is named " + zitiert(s.name) + " when column 1 has no name; name column 1 ENTF";
                fehler(e.name_stelle, "name " + zitiert(*e.name) + " is not read: " + warum);
            }
            if (e.einheit) {
                // Whether a book can hold the unit at all is asked first, as that message names
                // the units to choose from. The comparison with the model comes after it.
                const std::string warum = einheit_hindernis(*e.einheit);
                if (!warum.empty()) fehler(e.einheit_stelle, "unit " + zitiert(*e.einheit) + " is refused: " + warum);
            }
            // (A unit the library leaves as written, where the writer cannot
            // write it, is left to the writer's refusal.)
            if (e.einheit && *e.einheit != s.einheit && gelesene_einheit(*e.einheit) != s.einheit)
                fehler(e.einheit_stelle, "unit " + zitiert(*e.einheit) + " is not read: the library gives " + s.name +
                                             " in the standard table always the unit " + zitiert(s.einheit));
            // Compared bit by bit, so 0 and -0 count as different. In the standard table a written
            // level passes when it happens to equal the factor the library has put there.
            if (e.stufe && !gleiche_bits(*e.stufe, s.wert))
                fehler(e.stufe_stelle,
                       "level " + zahltext(*e.stufe) +
                           " is not read: in the standard table, columns 1 to "
                           "ZEILENLAENGE hold the factor of their unit; levels belong to non-standard tables");
        }

        const Tabellendatei& d = dateien_.at(pfad(t.datenblock));
        const int spalten = static_cast<int>(d.kopf.size());
        const std::string anzahl =
            pfad(t.datenblock) + " has " + std::to_string(spalten) + (spalten == 1 ? " column" : " columns");
        // Column 0 is no column of the file, so an entry for it passes here whatever the file
        // holds.
        for (const Eintrag& e : t.belegung) {
            if (e.spalte > spalten)
                fehler(e.stelle, "column " + std::to_string(e.spalte) + " has an entry, but " + anzahl);
        }
        // A file may have more columns than ZEILENLAENGE but not fewer: 3 with four columns
        // passes, 5 with four is refused.
        if (x.zeilenlaenge > spalten)
            fehler(t.zeilenlaenge_stelle, "ZEILENLAENGE " + std::to_string(x.zeilenlaenge) + ", but " + anzahl +
                                              "; each row gives ZEILENLAENGE values");

        // c counts as the book does, from 1. The heading of column c is therefore d.kopf[c - 1],
        // while the model's column is x.spalten[c], because index 0 holds the standard level.
        for (int c = 1; c <= spalten; ++c) {
            const std::string datei = pfad(t.datenblock);
            const Stelle stelle{d.kopfzeile, c};
            const Kopfzelle k = lies_kopfzelle(d.kopf[static_cast<std::size_t>(c) - 1], d.trenner, datei, stelle);
            const Eintrag* e = eintrag_fuer(t, c);
            const buchspalte_typ& s = x.spalten[static_cast<std::size_t>(c)];
            // What the heading could say, for the messages. Name and unit come from the completed
            // model, but the level comes from the manifest, because in a standard table the model
            // holds the factor of the unit in its place.
            const std::string erwartet =
                "'" +
                kopfzellentext(s.name, e != nullptr ? e->stufe : std::nullopt,
                               s.einheit.empty() ? std::nullopt : std::optional<std::string>(s.einheit)) +
                "'";
            auto falsch = [&](const std::string& was) {
                std::string text = was;
                // A first heading such as "100" or "-5" suggests that the file starts with its
                // data, and the message then says what the first row is for.
                if (c == 1 && !k.name.empty() &&
                    (std::isdigit(static_cast<unsigned char>(k.name[0])) || k.name[0] == '-'))
                    text += "; the first row of the file names the columns";
                throw Eingabefehler(datei, stelle, text);
            };
            // Upper and lower case do not matter, so entf fits ENTF. An empty heading passes this
            // test and is judged by the next one.
            if (!k.name.empty() && wurfbuch::text::grossbuchstaben(k.name) != wurfbuch::text::grossbuchstaben(s.name)) {
                if (s.name.empty())
                    falsch("the heading names " + k.name + ", but the manifest gives column " + std::to_string(c) +
                           " no name; add its entry to BELEGUNG or leave the heading empty");
                falsch("the heading names " + k.name + ", but column " + std::to_string(c) + " of the manifest is " +
                       erwartet);
            }
            // An empty heading is an error only where the manifest itself names the column. A name
            // that comes from the library alone, such as ENTF for column 1, need not be repeated
            // in the file.
            if (k.name.empty() && e != nullptr && e->name)
                falsch("the heading is empty, but column " + std::to_string(c) + " of the manifest is " + erwartet);
            // Where the manifest gives no level, 0 is expected: a heading with (0) passes, one
            // with (5) is refused.
            if (k.stufe && !gleiche_bits(*k.stufe, e != nullptr && e->stufe ? *e->stufe : 0.0f))
                falsch("the heading gives the level " + zahltext(*k.stufe) + ", but column " + std::to_string(c) +
                       " of the manifest is " + erwartet);
            // The heading's unit is converted as a load would do it before it is compared, so the
            // file may use the book's spelling of a unit. A heading without a unit is not
            // compared.
            if (k.einheit && gelesene_einheit(*k.einheit) != s.einheit)
                falsch("the heading gives the unit " + zitiert(*k.einheit) + ", but column " + std::to_string(c) +
                       " of the manifest is " + erwartet);
        }
    }

    // A table of a condition the computation uses holds its deviations as 0
    // at the header's standard value of that condition: its standard level.
    void pruefe_standardstufe(const Tafelangabe& t, const buchtafel_typ& x, const buchkopf_typ& k) const {
        // Each condition stands beside the header value that counts as its standard. A table whose
        // PARAMETER is none of these four names passes through the loop unchecked.
        const std::pair<const char*, float> normen[] = {
            {"LUFTDRUCK", k.luftdruck}, {"LUFTTEMP", k.lufttemp}, {"DELTA_V0", k.delta_v0}, {"QUERWIND", k.querwind}};
        for (const auto& [bedingung, norm] : normen) {
            if (x.parameter != bedingung) continue;
            // The level matters only if some column from 2 on bears the name of a quantity that
            // WIRKUNGEN ties to this condition. Columns 0 and 1 are passed over, as they hold the
            // level and the range.
            const bool wirkt = std::any_of(
                std::begin(Buchformat::WIRKUNGEN), std::end(Buchformat::WIRKUNGEN), [&](const Buchformat::Wirkung& w) {
                    return x.parameter == w.bedingung &&
                           std::any_of(x.spalten.begin() + 2, x.spalten.end(),
                                       [&](const buchspalte_typ& s) { return s.name == w.groesse; });
                });
            // An exact comparison: with 15 in the header, a column 0 of 15 passes and one of 14.9
            // is refused. If no level was written the model usually has 0 here, which fails
            // against a header value other than 0.
            if (!wirkt || x.spalten[0].wert == norm) continue;
            const Eintrag* e = eintrag_fuer(t, 0);
            // Without a written level there is no place for it, so the error points to the header
            // of the table.
            fehler(e != nullptr && e->stufe ? e->stufe_stelle : t.stelle,
                   "the standard level (column 0) of the " + x.parameter + " table is " + zahltext(x.spalten[0].wert) +
                       ", but the header's " + bedingung + " is " + zahltext(norm) +
                       ": under the standard conditions the table would give a deviation; give column 0 the level " +
                       zahltext(norm));
        }
    }

    // A correction table's file: the argument under PARAMETER, the value
    // under BELEGUNG.
    void pruefe_korrektur(const Korrekturangabe& k) const {
        const std::string datei = pfad(k.datenblock);
        const Tabellendatei& d = dateien_.at(datei);
        // The place is the first column that is missing: a file with one heading is reported at
        // column 2.
        if (d.kopf.size() < 2)
            throw Eingabefehler(datei, {d.kopfzeile, static_cast<int>(d.kopf.size()) + 1},
                                "a correction table has two columns at least: its argument, headed " + k.parameter +
                                    ", and its value, headed " + k.belegung);
        // Headings are compared whole here, apart from upper and lower case; there is no level or
        // unit as in the other tables. From the third column on they must be empty.
        for (std::size_t c = 0; c < d.kopf.size(); ++c) {
            const std::string erwartet = c == 0 ? k.parameter : c == 1 ? k.belegung : "";
            if (wurfbuch::text::grossbuchstaben(d.kopf[c]) != wurfbuch::text::grossbuchstaben(erwartet))
                throw Eingabefehler(datei, {d.kopfzeile, static_cast<int>(c) + 1},
                                    erwartet.empty() ? "the heading of a further value of a correction table is empty"
                                                     : "the heading '" + d.kopf[c] + "', but the manifest's " +
                                                           (c == 0 ? "PARAMETER" : "BELEGUNG") + " is " + erwartet);
        }
    }

    // The rows as the computation takes them: row i of the standard table
    // holds the grid's range MIN + i * DELTA, and every table has a row for
    // each range of the grid; a correction table's arguments ascend.
    // (PARABEL tables are searched by their own ranges.)
    void pruefe_zeilen(const Tabellenbuch& b) const {
        const buchkopf_typ& k = b.modell.kopf;
        // Comes before the return for PARABEL, because the arguments of a correction table must
        // ascend in those books too.
        for (std::size_t c = 0; c < b.modell.korrekturen.size(); ++c)
            pruefe_argumente(b.modell.korrekturen[c].zeilen, b.korrekturen[c]);
        if (k.ballistik == "PARABEL") return;
        const std::string raster = "the range grid (MIN " + zahltext(k.min) + ", MAX " + zahltext(k.max) + ", DELTA " +
                                   zahltext(k.delta) + ")";
        // Written with negations so that NaN is refused as well. It also keeps the division below
        // from a DELTA of 0.
        if (!(k.delta > 0.0f) || !(k.max > k.min))
            fehler(b.angaben.kopfstellen.count("delta") ? b.angaben.kopfstellen.at("delta") : Stelle{},
                   raster + " gives no ranges: DELTA must be above 0 and MAX above MIN");
        // Counted as the library counts them, in single precision.
        const float anzahl = (k.max - k.min) / k.delta + 1.0f;
        // Refuses NaN and infinity along with counts that are too large, so the conversion to int
        // below is within range.
        if (!(anzahl <= static_cast<float>(kZeilenHoechstens)))
            fehler(b.angaben.kopfstellen.at("max"),
                   raster + " has more than " + std::to_string(kZeilenHoechstens) +
                       " ranges, the most a table holds; choose a coarser DELTA or a shorter span");
        // The fraction is cut off. MIN 100, MAX 500 and DELTA 100 give 5 ranges; with MAX 550 the
        // count is 5.5 and again 5, the last range being 500.
        const int n = static_cast<int>(anzahl);
        for (std::size_t a = 0; a < b.modell.abschnitte.size(); ++a) {
            const auto& tafeln = b.modell.abschnitte[a].tafeln;
            for (std::size_t t = 0; t < tafeln.size(); ++t) {
                const Zeilenherkunft& h = b.tafeln[a][t];
                // More rows than a table holds: the writer names the table.
                if (tafeln[t].zeilen.size() > kZeilenHoechstens) continue;
                // The computation takes the ranges of the standard table's
                // rows; a non-standard table's row i belongs to its row i,
                // and where its rows carry ranges (column 1 is ENTF, by name
                // or by default) they are the grid's too.
                const std::string& spalte1 = tafeln[t].spalten[1].name;
                // The ranges are compared before the rows are counted. If 300 is missing from a
                // grid of 100 to 500, the error names the gap at the third row; the count alone
                // would claim that the rows from 500 on are missing.
                if (t == 0 || spalte1.empty() || spalte1 == "ENTF") pruefe_weiten(b, tafeln[t].zeilen, h, n);
                pruefe_unbenannte_spalten(tafeln[t], h);
                if (static_cast<int>(tafeln[t].zeilen.size()) < n) {
                    // The first range without a row: with MIN 100, DELTA 100 and three rows it is
                    // 100 + 3 * 100 = 400.
                    const float letzte = k.min + static_cast<float>(tafeln[t].zeilen.size()) * k.delta;
                    fehler(b.angaben.kopfstellen.at("max"),
                           raster + " has " + std::to_string(n) + " ranges, up to MAX, but " + h.datei + " has " +
                               std::to_string(tafeln[t].zeilen.size()) + " rows: the rows from the range " +
                               zahltext(letzte) +
                               " on are missing and are read as 0. Add them, or lower MAX to the last row's range");
                }
            }
        }
    }

    // The ranges of a table's rows against the grid: the first row that
    // departs is named, with what is most likely wrong with it.
    void pruefe_weiten(const Tabellenbuch& b, const std::vector<buchzeile_typ>& zeilen, const Zeilenherkunft& h,
                       int n) const {
        const buchkopf_typ& k = b.modell.kopf;
        // As the check compares them: a range within a thousandth of DELTA
        // of the grid's is the grid's.
        const float toleranz = k.delta * 1e-3f;
        auto gleich = [toleranz](float x, float y) { return std::fabs(x - y) <= toleranz; };
        // The search for a misplaced row ends with the grid, as rows after it are an error of
        // their own.
        const int bis = std::min(n, static_cast<int>(zeilen.size()));
        for (int i = 0; i < static_cast<int>(zeilen.size()); ++i) {
            const float ist = zeilen[static_cast<std::size_t>(i)][0];
            const Stelle stelle{h.zeilen[static_cast<std::size_t>(i)], 1};
            // Reached when the rows before it all fit the grid, so this row is surplus. Each of
            // them would otherwise have been reported already.
            if (i >= n)
                throw Eingabefehler(h.datei, stelle,
                                    "the range " + zahltext(ist) + " lies beyond MAX " + zahltext(k.max) +
                                        ": the grid has " + std::to_string(n) +
                                        " ranges, and rows beyond them are not read. Remove the row, or raise MAX");
            // Multiplied afresh for each row and not summed up, so rounding errors do not grow
            // from row to row.
            const float soll = k.min + static_cast<float>(i) * k.delta;
            if (gleich(ist, soll)) continue;
            std::string was;
            // The 0 for the first row is a filler; the cases that use vorige ask for i > 0 first.
            const float vorige = i > 0 ? zeilen[static_cast<std::size_t>(i) - 1][0] : 0.0f;
            // The next row further down that holds the expected range, or -1 if there is none.
            int spaeter = -1;
            for (int j = i + 1; j < bis && spaeter < 0; ++j)
                if (gleich(zeilen[static_cast<std::size_t>(j)][0], soll)) spaeter = j;
            // The order of these cases decides the advice, since several can fit one row. The
            // special causes stand before the general ones, and the last case takes what is left.
            if (ist < 0.0f) {
                was = "a range is never negative; correct its sign";
            } else if (gleich(ist * 1000.0f, soll)) {
                // With 1200 expected, a 1.2 in the file gives 1.2 * 1000 = 1200. The case must
                // precede the one for falling ranges: 1.2 is also below the row before it, and
                // sorting would not help.
                was = "a range has no thousands separator: write " + zahltext(soll) + ", not " + zahltext(ist) +
                      " with a point or comma after its first digits";
            } else if (i > 0 && ist == vorige) {
                // Asked before the search further down counts. In 100, 200, 200, 300 the third row
                // should be 300, which does stand later, but the cause is the double 200 and not
                // the order.
                was = "the row repeats the range of the row before it (line " +
                      std::to_string(h.zeilen[static_cast<std::size_t>(i) - 1]) + "); remove one of them";
            } else if (spaeter >= 0) {
                // In 100, 300, 200 the second row should be 200 and the third holds it. This
                // precedes the case of a missing row, which 300 = 200 + DELTA would fit too.
                was = "the rows are out of order: the row for " + zahltext(soll) + " stands further down, on line " +
                      std::to_string(h.zeilen[static_cast<std::size_t>(spaeter)]) + "; sort the rows by range";
            } else if (i > 0 && ist < vorige) {
                was = "the ranges do not ascend here; sort the rows by range";
            } else if (gleich(ist, soll + k.delta)) {
                // In 100, 200, 400 the third row holds the expected 300 plus one DELTA, and 300
                // does not come later: one row was left out. A wider gap falls to the last case.
                was = "the row for the range " + zahltext(soll) + " is missing before it; add it";
            } else {
                was = "the grid MIN + " + std::to_string(i) + " * DELTA has the range " + zahltext(soll) +
                      " here; correct the range, or MIN and DELTA";
            }
            throw Eingabefehler(h.datei, stelle,
                                "the range " + zahltext(ist) + " departs from the range grid, which has " +
                                    zahltext(soll) + " in this row (row " + std::to_string(i + 1) + "): " + was);
        }
    }

    // A value in a column the library reads without a name is never used.
    // (Column 1 is named ENTF by the library when nothing names it.)
    void pruefe_unbenannte_spalten(const buchtafel_typ& t, const Zeilenherkunft& h) const {
        // Looks no further than ZEILENLAENGE and the last column of the model. The 1 is taken off
        // because index 0 of spalten is the level and not a column of values.
        const int bis = std::min(t.zeilenlaenge, static_cast<int>(t.spalten.size()) - 1);
        for (int c = 2; c <= bis; ++c) {
            if (!t.spalten[static_cast<std::size_t>(c)].name.empty()) continue;
            for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
                // Rows have no cell for column 0, so column c is at index c - 1: column 3 is read
                // from index 2.
                const float wert = t.zeilen[i][static_cast<std::size_t>(c) - 1];
                // 0 and -0 pass, so an unnamed column may stand in the file as long as it is
                // filled with zeros.
                if (wert == 0.0f) continue;
                throw Eingabefehler(h.datei, {h.zeilen[i], c},
                                    "the value " + zahltext(wert) + " stands in column " + std::to_string(c) +
                                        ", which no BELEGUNG entry names, so the book would never use it; name the "
                                        "column in the manifest and its heading, or remove the values");
            }
        }
    }

    // A correction table's arguments ascend: the computation looks the two
    // rows around a value up in that order.
    void pruefe_argumente(const std::vector<buchzeile_typ>& zeilen, const Zeilenherkunft& h) const {
        for (std::size_t i = 1; i < zeilen.size(); ++i) {
            // Strictly greater is asked for, so a repeated argument is refused too. A table with
            // no row or a single one passes.
            if (zeilen[i][0] > zeilen[i - 1][0]) continue;
            throw Eingabefehler(h.datei, {h.zeilen[i], 1},
                                "the argument " + zahltext(zeilen[i][0]) +
                                    (zeilen[i][0] == zeilen[i - 1][0] ? " repeats" : " is below") +
                                    " that of the row before it (line " + std::to_string(h.zeilen[i - 1]) +
                                    "): the arguments of a correction table must ascend, one row each; sort the rows");
        }
    }

    // manifest_ and lesen_ refer to the caller's objects, which must outlive the reader; the
    // folder is a copy of its own.
    const std::string& manifest_;
    const std::string ordner_;
    const Dateileser& lesen_;
    // Keyed by the path from pfad, as is verweise_. The parsed files stay until the reader ends,
    // because the checks need their headings and separators.
    std::map<std::string, Tabellendatei> dateien_;
    std::map<std::string, int> verweise_;  // tables yet to take the rows of each file
};

// ---- Writing ---------------------------------------------------------------------

// The entries a table needs: names but the one the library gives column 0
// of the standard table, every unit, and the levels that are read as
// written (not the unit factors of the standard table); in a non-standard
// table the standard level and those of the deviation columns always.
std::vector<Eintrag> eintraege(const buchtafel_typ& t, bool standard) {
    std::vector<Eintrag> liste;
    for (int j = 0; j < static_cast<int>(t.spalten.size()); ++j) {
        const buchspalte_typ& s = t.spalten[static_cast<std::size_t>(j)];
        Eintrag e;
        e.spalte = j;
        // A single blank as the name of column 0 is the library's own name for it in the standard
        // table, so it is not written out as if the book had chosen it.
        if (!s.name.empty() && !(standard && j == 0 && s.name == " ")) e.name = s.name;
        if (!s.einheit.empty()) e.einheit = s.einheit;
        const bool faktor = standard && j >= 1 && j <= t.zeilenlaenge;
        // Named columns of a non-standard table get their level even when it is 0, since a level
        // of 0 says something there. Column 1 is excepted: its level is written only when it
        // differs from 0.
        const bool stufe_der_tafel = !standard && j != 1 && !s.name.empty();
        if (!faktor && (stufe_der_tafel || !gleiche_bits(s.wert, 0.0f))) e.stufe = s.wert;
        // A column with nothing to say gets no entry, so the list can have gaps and its index is
        // not the column number.
        if (e.name || e.einheit || e.stufe) liste.push_back(std::move(e));
    }
    return liste;
}

// The columns of a table's file: ZEILENLAENGE, every column with an entry,
// and every column that holds a value other than 0 (-0 too), at least
// `mindestens`.
int spaltenzahl(const std::vector<buchzeile_typ>& zeilen, int mindestens) {
    int n = mindestens;
    for (const buchzeile_typ& z : zeilen) {
        // Each row is searched from the right and only down to the columns already counted. With n
        // = 3 and a value in the seventh column, index 6, n becomes 7, and later rows are searched
        // from there on.
        for (int c = static_cast<int>(z.size()) - 1; c >= n; --c) {
            if (!gleiche_bits(z[static_cast<std::size_t>(c)], 0.0f)) {
                n = c + 1;
                break;
            }
        }
    }
    return n;
}

// A PARAMETER as part of a file name: letters, digits, '_' and '-'.
std::string dateiwort(const std::string& text) {
    // Other characters become '_', and the length is capped at 40 before the leading '_' is added:
    // "WIND 2/3" gives "_WIND_2_3". An empty PARAMETER adds nothing, not even the '_'.
    std::string wort;
    for (char c : text.substr(0, 40))
        wort += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return wort.empty() ? "" : "_" + wort;
}

// The format must take exactly one int. "abschnitt%02d/" with 3 gives "abschnitt03/"; a result
// longer than 31 characters would be cut.
std::string nummer(const char* format, int n) {
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, format, n);
    return puffer;
}

const char* const VORSPANN =
    "A firing-table book as tables: this manifest and the CSV files it names, written by wurfbuch export.\n"
    "wurfbuch build manifest.toml -o BOOK.wub writes the book (docs/manifest.md describes this file).";

// The findings of the check's rules on the shape of the tables (a value
// that breaks the rise of its column or departs from its curve) in the
// values of the CSV files: the first error names its cell.
void melde_formen(const Tabellenbuch& b, const std::vector<Modellbefund>& formen) {
    for (const Modellbefund& m : formen) {
        // Findings below an error are passed over here; they do not stop the book from being
        // written.
        if (m.befund.schwere != SCHWERE_FEHLER) continue;
        const Schreibfehler::Ort& o = m.ort;
        // A finding without a correction index must have a valid section and table index, as both
        // are used here without a test.
        const Zeilenherkunft& h =
            o.korrektur >= 0
                ? b.korrekturen[static_cast<std::size_t>(o.korrektur)]
                : b.tafeln[static_cast<std::size_t>(o.abschnitt)][static_cast<std::size_t>(o.tafel)];
        // o.zeile counts the rows from 0, and h.zeilen turns it into the line of the file. A
        // finding that belongs to no single row is placed on the line of the headings, in its
        // column.
        const Stelle stelle = o.zeile >= 0 && static_cast<std::size_t>(o.zeile) < h.zeilen.size()
                                  ? Stelle{h.zeilen[static_cast<std::size_t>(o.zeile)], o.spalte}
                                  : Stelle{h.kopfzeile, o.spalte};
        throw Eingabefehler(h.datei, stelle, m.befund.meldung + " [" + m.befund.regel + "] " + m.befund.abhilfe);
    }
}

}  // namespace

Tabellenbuch lies_tabellenbuch(const std::string& manifest, std::string_view text, const Dateileser& lesen) {
    return Leser(manifest, lesen).lies(text);
}

// Returns the error and leaves the throwing to the caller. The search goes from the narrowest
// place to the widest: correction, then section and table, then the header of the book. Indices
// are tested before use, since a fault need not belong to a table; the text of the fault stays as
// it is.
Eingabefehler zuordnen(const Tabellenbuch& b, const Schreibfehler& f) {
    const Schreibfehler::Ort& o = f.ort;
    const Manifest& m = b.angaben;
    const std::string& feld = f.feld;
    auto im_manifest = [&](Stelle s) { return Eingabefehler(b.manifest, s, f.what()); };
    // A value of a row: its cell in the CSV file.
    auto zeile = [&](const Zeilenherkunft& h, Stelle sonst) {
        // Without a known row the error falls back to the place in the manifest that the caller
        // gives, here the entry naming the CSV file.
        if (o.zeile < 0 || static_cast<std::size_t>(o.zeile) >= h.zeilen.size()) return im_manifest(sonst);
        return Eingabefehler(h.datei, {h.zeilen[static_cast<std::size_t>(o.zeile)], std::max(o.spalte, 0)}, f.what());
    };
    // The first known place of the list. Callers put the narrowest first, so a value that was
    // never written is shown at the nearest thing that was.
    auto erste = [](std::initializer_list<Stelle> stellen) {
        for (Stelle s : stellen)
            if (s.bekannt()) return s;
        return Stelle{};
    };

    if (o.korrektur >= 0 && static_cast<std::size_t>(o.korrektur) < m.korrekturen.size()) {
        const Korrekturangabe& k = m.korrekturen[static_cast<std::size_t>(o.korrektur)];
        if (feld == "zeilen") return zeile(b.korrekturen[static_cast<std::size_t>(o.korrektur)], k.datenblock_stelle);
        if (feld == "parameter") return im_manifest(k.parameter_stelle);
        if (feld == "belegung") return im_manifest(k.belegung_stelle);
        return im_manifest(k.stelle);
    }
    if (o.abschnitt >= 0 && static_cast<std::size_t>(o.abschnitt) < m.abschnitte.size()) {
        const Abschnittsangabe& a = m.abschnitte[static_cast<std::size_t>(o.abschnitt)];
        // Table 0 is the standard table, so the highest valid index equals the number of
        // non-standard tables. Beyond that the fault concerns the section itself.
        if (o.tafel < 0 || static_cast<std::size_t>(o.tafel) > a.nicht_std.size()) {
            if (feld == "winkel") return im_manifest(a.winkel_stelle);
            // With more than twelve non-standard tables the error points to the thirteenth, the
            // first one too many, and not to the start of the section.
            if (feld == "tafeln" && a.nicht_std.size() > 12) return im_manifest(a.nicht_std[12].stelle);
            return im_manifest(a.stelle);
        }
        const Tafelangabe& t = o.tafel == 0 ? a.standard : a.nicht_std[static_cast<std::size_t>(o.tafel) - 1];
        if (feld == "zeilen")
            return zeile(b.tafeln[static_cast<std::size_t>(o.abschnitt)][static_cast<std::size_t>(o.tafel)],
                         t.datenblock_stelle);
        if (feld == "parameter") return im_manifest(erste({t.parameter_stelle, t.stelle}));
        if (feld == "zielhoehenwinkel") return im_manifest(erste({t.winkel_stelle, a.winkel_stelle, t.stelle}));
        if (feld == "zeilenlaenge") return im_manifest(erste({t.zeilenlaenge_stelle, t.datenblock_stelle}));
        // A fault in a column that has no entry drops out of this block and is placed at the
        // BELEGUNG as a whole.
        if (feld == "name" || feld == "einheit" || feld == "wert") {
            if (const Eintrag* e = eintrag_fuer(t, o.spalte)) {
                const Stelle teil = feld == "name"      ? e->name_stelle
                                    : feld == "einheit" ? e->einheit_stelle
                                                        : e->stufe_stelle;
                return im_manifest(erste({teil, e->stelle}));
            }
        }
        return im_manifest(erste({t.belegung_stelle, t.stelle}));
    }
    auto kopf = m.kopfstellen.find(feld);
    if (kopf != m.kopfstellen.end()) return im_manifest(kopf->second);
    // As with the tables, the place is the first one too many: the twenty-sixth section, or below
    // it the fourth correction.
    if (feld == "abschnitte" && m.abschnitte.size() > 25) return im_manifest(m.abschnitte[25].stelle);
    if (feld == "korrekturen" && m.korrekturen.size() > 3) return im_manifest(m.korrekturen[3].stelle);
    if (!m.abschnitte.empty() && (feld == "abschnitte" || feld == "mit_winkeln"))
        return im_manifest(m.abschnitte[0].stelle);
    // Nothing in the manifest fits, so the message names the file without a line.
    return im_manifest(Stelle{});
}

std::string buchtext(const Tabellenbuch& b) {
    // The text is read back as written and checked in one load; the check's
    // findings wait until the shape rules have named a cell of the tables.
    std::string text;
    std::vector<Befund> befunde;
    std::vector<Modellbefund> formen;
    try {
        // A model the writer refuses comes back as a Schreibfehler with indices; it is turned into
        // a place the user can open.
        text = WB_buchtext_pruefen(b.modell, "the book", &befunde, &formen);
    } catch (const Schreibfehler& f) {
        throw zuordnen(b, f);
    }
    // What the format holds, the values must make sense as firing data.
    melde_formen(b, formen);
    // The last safety net: the check finds nothing wrong in what the book says.
    std::vector<std::string> fehler;
    for (const Befund& f : befunde)
        if (f.schwere == SCHWERE_FEHLER)
            fehler.push_back("line " + std::to_string(f.zeile) + " of the book: " + f.meldung + " [" + f.regel + "] " +
                             f.abhilfe);
    // These findings are known by the line of the finished book and not by a cell, so the error
    // names the manifest alone. They are gathered into one message so that the user sees them
    // together.
    if (!fehler.empty()) {
        std::string alle;
        for (const std::string& f : fehler) alle += "\n" + f;
        throw Eingabefehler(b.manifest, Stelle{},
                            "the book these tables make has " + std::to_string(fehler.size()) +
                                (fehler.size() == 1 ? " error" : " errors") +
                                " that 'wurfbuch check' would report; mend the tables where they come from:" + alle);
    }
    return text;
}

// Makes the texts in memory and writes no file itself. The one element created here keeps the
// front place for the manifest, which can be filled only when the names of the tables are settled.
std::vector<Tabellentext> tabellentexte(const buchmodell_typ& modell) {
    std::vector<Tabellentext> dateien(1);
    Manifest m;
    m.kopf = modell.kopf;
    m.mit_winkeln = modell.mit_winkeln;
    for (std::size_t k = 0; k < modell.abschnitte.size(); ++k) {
        const buchabschnitt_typ& a = modell.abschnitte[k];
        Abschnittsangabe x;
        x.winkel = a.winkel;
        // Sections get folders of their own because each has a standard.csv, and the names would
        // otherwise collide. A book without angles has its files beside the manifest.
        const std::string ordner = modell.mit_winkeln ? nummer("abschnitt%02d/", static_cast<int>(k) + 1) : "";
        for (std::size_t t = 0; t < a.tafeln.size(); ++t) {
            const buchtafel_typ& tafel = a.tafeln[t];
            const bool standard = t == 0;
            Tafelangabe ta;
            if (!standard) {
                ta.parameter = tafel.parameter;
                // Left out when it equals the section's, as the reader puts the section's angle in
                // its place. The comparison is bit by bit, so even a -0 survives the way there and
                // back.
                if (!gleiche_bits(tafel.zielhoehenwinkel, a.winkel)) ta.zielhoehenwinkel = tafel.zielhoehenwinkel;
            }
            // Written even where the reader could take it from the file, because the file may have
            // more columns than ZEILENLAENGE.
            ta.zeilenlaenge = tafel.zeilenlaenge;
            ta.belegung = eintraege(tafel, standard);
            // The file must have a column for each entry, or pruefe_tafel would refuse it on
            // reading. With ZEILENLAENGE 4 and an entry for column 6 it gets at least six; a value
            // in the eighth column makes it eight.
            int mindestens = std::max(tafel.zeilenlaenge, 1);
            for (const Eintrag& e : ta.belegung) mindestens = std::max(mindestens, e.spalte);
            std::vector<std::string> kopf(static_cast<std::size_t>(spaltenzahl(tafel.zeilen, mindestens)));
            for (const Eintrag& e : ta.belegung)
                if (e.spalte >= 1)
                    kopf[static_cast<std::size_t>(e.spalte) - 1] =
                        kopfzellentext(e.name.value_or(""), e.stufe, e.einheit);
            // The number keeps the names apart when two tables have the same PARAMETER, or when
            // dateiwort makes the same word of different ones.
            ta.datenblock =
                ordner + (standard ? "standard.csv"
                                   : nummer("tafel%02d", static_cast<int>(t)) + dateiwort(tafel.parameter) + ".csv");
            dateien.push_back({ta.datenblock, schreibe_tabellendatei(kopf, tafel.zeilen)});
            // ta is moved from here, so its file name and entries have to be used before this
            // point.
            if (standard) x.standard = std::move(ta);
            else x.nicht_std.push_back(std::move(ta));
        }
        m.abschnitte.push_back(std::move(x));
    }
    for (std::size_t c = 0; c < modell.korrekturen.size(); ++c) {
        const buchkorrektur_typ& k = modell.korrekturen[c];
        Korrekturangabe x{
            k.parameter, k.belegung, nummer("korrektur%d", static_cast<int>(c) + 1) + dateiwort(k.parameter) + ".csv",
            {},          {},         {},
            {}};
        // Two columns at least, for argument and value. Further ones keep an empty heading, which
        // is what pruefe_korrektur asks for.
        std::vector<std::string> kopf(static_cast<std::size_t>(spaltenzahl(k.zeilen, 2)));
        kopf[0] = k.parameter;
        kopf[1] = k.belegung;
        dateien.push_back({x.datenblock, schreibe_tabellendatei(kopf, k.zeilen)});
        m.korrekturen.push_back(std::move(x));
    }
    // Comes last, since the manifest names the files whose names were formed above.
    dateien[0] = {kManifestName, schreibe_manifest(m, VORSPANN)};
    return dateien;
}

}  // namespace tabellen
