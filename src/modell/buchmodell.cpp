// The model of a book: taken from the view of a loaded book or from the
// record of a load, completed as a load completes what a book writes, and
// compared field by field.
#include "Buchmodell.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#include "modell/buchmodell_intern.h"
#include "objekt/objekt.h"
#include "format/grenzen.h"
#include "wurfbuch/Texte.h"

using namespace wurfbuch_intern;

// Copies a loaded record into a model of strings and vectors, fills in the names, units and
// factors a load would supply, and finds the first place where two models differ. WB_buchmodell
// fetches the record behind a view and passes it to modellAus; WB_ergaenzen edits a model in
// place; WB_modellunterschied runs ersterUnterschied, which drives a Vergleich, and words the
// place through ortText. The writer uses the same unit functions, so completing and writing follow
// one set of rules. Rows are copied as raw bytes, so a model row must be exactly as large as a
// record's data line.
static_assert(sizeof(buchzeile_typ) == sizeof(daten_typ::werte), "a model row is a data line");

// The message goes to the base class for what(); the place and the field name are kept beside it,
// so that a caller can find the value without parsing the text.
Schreibfehler::Schreibfehler(const Ort& ort, const std::string& feld, const std::string& meldung)
    : std::runtime_error(meldung), ort(ort), feld(feld) {}

Schreibfehler::~Schreibfehler() = default;

namespace {

std::vector<buchzeile_typ> zeilenAus(const Tafelzeilen& daten, int zeilen) {
    // The row count is clamped to 0 to ZEILEN before it sizes the vector, so a count out of range
    // can neither make a huge vector nor read past the record's rows.
    std::vector<buchzeile_typ> z(static_cast<std::size_t>(std::clamp(zeilen, 0, ZEILEN)));
    for (std::size_t i = 0; i < z.size(); ++i)
        std::memcpy(z[i].data(), daten[static_cast<int>(i)].werte, sizeof(buchzeile_typ));
    return z;
}

// Fills what the record holds. Comments and the author's spellings of numbers and units have no
// source here and are left unset.
buchtafel_typ tafelAus(const Satztafel& tafel) {
    const Belegung& b = tafel.belegung;
    buchtafel_typ t;
    t.parameter = b.parameter;
    t.zielhoehenwinkel = b.zielhoehenwinkel;
    t.zeilenlaenge = b.zeilenlaenge;
    for (int j = 0; j < BESCHREIBER; ++j) t.spalten[j] = {b.spalte[j].name, b.spalte[j].einheit, b.spalte[j].wert};
    t.zeilen = zeilenAus(tafel.daten, tafel.zeilen);
    return t;
}

// A section holds its standard table and the table slots up to the last one
// that a load has filled; set 0 for a book without angles, sets 1 to n for
// the sections of one that names them.
buchmodell_typ modellAus(const Buchinhalt& buch) {
    buchmodell_typ m;
    const param_typ& p = buch.para;
    m.kopf.munition = p.munition;
    m.kopf.version = p.version;
    m.kopf.ballistik = p.ballistik;
    for (const Kopfzahl& z : KOPFZAHLEN) m.kopf.*z.wert = p.*z.feld_im_satz;

    // Without stored sets the count is taken as 0, whatever anzahl_elev says, because the loop
    // below indexes saetze with it.
    const int n = buch.saetze.empty() ? 0 : buch.anzahl_elev;
    m.mit_winkeln = n > 0;
    // With n = 3 this runs over the stored sets 1, 2 and 3; with n = 0 it runs once, for set 0,
    // which is the working set buch.tafel. A book without angles therefore still gives one
    // section, with angle 0.
    for (int satz = n > 0 ? 1 : 0; satz <= n; ++satz) {
        const Tafelsatz& tafeln = satz == 0 ? buch.tafel : buch.saetze[static_cast<std::size_t>(satz)];
        buchabschnitt_typ a;
        a.winkel = n > 0 ? buch.elev[satz].zielhoehenwinkel : 0.0f;
        // Slots behind the last filled one are dropped, but gaps before it stay, as the position
        // in tafeln is the table number. With tables 1 and 3 filled, the section gets four
        // entries, 0 to 3, and entry 2 is empty.
        int letzte = STANDARD_TAFEL;
        for (int t = 1; t <= NICHT_STD_TAFELN; ++t) {
            if (hatInhalt(tafeln[t])) letzte = t;
        }
        for (int t = STANDARD_TAFEL; t <= letzte; ++t) a.tafeln.push_back(tafelAus(tafeln[t]));
        m.abschnitte.push_back(std::move(a));
    }

    // Starts at -1 so that a record without correction tables gives an empty list. Gaps are kept
    // as with the tables above.
    int letzte = -1;
    for (int c = 0; c < KORREKTUREN; ++c) {
        if (hatInhalt(buch.korrektur[c])) letzte = c;
    }
    for (int c = 0; c <= letzte; ++c) {
        const Korrekturtafel& k = buch.korrektur[c];
        buchkorrektur_typ korrektur;
        korrektur.parameter = k.parameter;
        korrektur.belegung = k.belegung;
        korrektur.zeilen = zeilenAus(k.daten, k.zeilen);
        m.korrekturen.push_back(std::move(korrektur));
    }
    return m;
}

// Works in three steps whose order matters: names, then units, which are looked up by name, then
// factors, which are derived from the units.
void ergaenzeTafel(buchtafel_typ& tafel, bool standard) {
    auto& sp = tafel.spalten;
    // The standard table's fixed names replace whatever the model has. A non-standard table gets
    // both default names, but just when nothing names column 1.
    if (standard) {
        tafel.parameter = "STANDARD";
        sp[0].name = " ";
        sp[1].name = "ENTF";
    } else if (sp[1].name.empty()) {
        sp[0].name = "standard";
        sp[1].name = "ENTF";
    }
    // Stops at the first unnamed column: with columns 1, 2 and 4 named, column 4 keeps its unit as
    // it stands.
    for (int j = 1; j < BESCHREIBER && !sp[j].name.empty(); ++j) {
        std::string& einheit = sp[j].einheit;
        // The written form is turned into the stored one first, so "STRICH" becomes "mil" before
        // the default is considered. The default then fills an empty unit, or replaces any unit
        // where the standard table fixes it.
        einheit = gelieferteEinheit(einheit);
        const char* vorgabe = vorgabeEinheit(sp[j].name, standard);
        if (vorgabe != nullptr && (einheit.empty() || festeEinheit(sp[j].name, standard))) einheit = vorgabe;
    }
    if (!standard) return;
    // Overwrites the level with the unit's factor, also for unnamed columns within ZEILENLAENGE.
    // The bound by SPALTEN keeps a too large ZEILENLAENGE inside the descriptor array. Levels of
    // non-standard tables are left alone.
    for (int j = 1; j <= std::min(tafel.zeilenlaenge, SPALTEN); ++j) sp[j].wert = einheitsfaktor(sp[j].einheit);
}

// Compares field by field in the order of the model and stops at the first
// difference.
class Vergleich {
public:
    // The target is written through without a null check once a difference turns up, so it must be
    // a valid object that outlives the comparison.
    explicit Vergleich(Unterschied* u) : u_(u) {}

    // Like its siblings, returns true for a difference, so that calls can be chained with || and
    // end at the first one. The texts for the message are built after the values have proved
    // unequal.
    bool texte(const Schreibfehler::Ort& ort, const char* feld, const char* was, const std::string& a,
               const std::string& b) {
        return a != b && melde(ort, feld, was, zitiert(a), zitiert(b));
    }
    bool zahlen(const Schreibfehler::Ort& ort, const char* feld, const char* was, float a, float b) {
        return !gleicheBits(a, b) && melde(ort, feld, was, zahlText(a), zahlText(b));
    }
    bool anzahlen(const Schreibfehler::Ort& ort, const char* feld, const char* was, std::size_t a, std::size_t b) {
        return a != b && melde(ort, feld, was, std::to_string(a), std::to_string(b));
    }
    bool zeilen(Schreibfehler::Ort ort, const std::vector<buchzeile_typ>& a, const std::vector<buchzeile_typ>& b) {
        // Equal counts are established first; the loop below indexes both vectors with the same i.
        if (anzahlen(ort, "zeilen", "rows", a.size(), b.size())) return true;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Equal rows are passed over in one comparison of their bytes. Only a row that differs
            // is searched value by value, with the same bitwise rule, to name the column.
            if (std::memcmp(a[i].data(), b[i].data(), sizeof(buchzeile_typ)) == 0) continue;
            ort.zeile = static_cast<int>(i);
            for (int c = 0; c < SPALTEN; ++c) {
                // Values count from 0 in a row, but their columns from 1, since column 0 is the
                // descriptor without a value in the row.
                ort.spalte = c + 1;
                if (zahlen(ort, "zeilen", "value", a[i][c], b[i][c])) return true;
            }
        }
        return false;
    }

private:
    // Returns true in all cases, so that the callers can use it as the last term of their
    // condition.
    bool melde(const Schreibfehler::Ort& ort, const char* feld, const char* was, std::string a, std::string b) {
        *u_ = {ort, feld, was, std::move(a), std::move(b)};
        return true;
    }
    Unterschied* u_;
};

// Compares parameter, angle, row length, descriptors and rows. Comments and the author's spellings
// take no part, so tables that differ in nothing else count as equal.
bool tafelnUnterscheiden(Vergleich& v, Schreibfehler::Ort ort, const buchtafel_typ& a, const buchtafel_typ& b) {
    if (v.texte(ort, "parameter", Buchformat::PARAMETER, a.parameter, b.parameter) ||
        v.zahlen(ort, "zielhoehenwinkel", Buchformat::ZIELHOEHENWINKEL, a.zielhoehenwinkel, b.zielhoehenwinkel) ||
        v.anzahlen(ort, "zeilenlaenge", Buchformat::ZEILENLAENGE, static_cast<std::size_t>(a.zeilenlaenge),
                   static_cast<std::size_t>(b.zeilenlaenge)))
        return true;
    for (int j = 0; j < BESCHREIBER; ++j) {
        // The column is set in a copy; otherwise it would still stand in the place handed to the
        // row comparison below.
        Schreibfehler::Ort s = ort;
        s.spalte = j;
        const buchspalte_typ &x = a.spalten[j], &y = b.spalten[j];
        if (v.texte(s, "name", "name", x.name, y.name) || v.texte(s, "einheit", "unit", x.einheit, y.einheit) ||
            v.zahlen(s, "wert", "level", x.wert, y.wert))
            return true;
    }
    return v.zeilen(ort, a.zeilen, b.zeilen);
}

}  // namespace

namespace wurfbuch_intern {

// Whether a load has put anything into the table slot.
bool hatInhalt(const Satztafel& tafel) {
    const Belegung& b = tafel.belegung;
    // A table without rows also counts as filled when it has a parameter, a row length or an
    // angle. The bitwise test makes even an angle of -0 count.
    if (b.parameter[0] != '\0' || tafel.zeilen != 0 || b.zeilenlaenge != 0 || !gleicheBits(b.zielhoehenwinkel, 0.0f))
        return true;
    for (int j = 0; j < BESCHREIBER; ++j) {
        const spalte_typ& s = b.spalte[j];
        if (s.name[0] != '\0' || s.einheit[0] != '\0' || !gleicheBits(s.wert, 0.0f)) return true;
    }
    return false;
}

bool hatInhalt(const Korrekturtafel& k) { return k.parameter[0] != '\0' || k.belegung[0] != '\0' || k.zeilen != 0; }

buchmodell_typ modellAusInhalt(const Buchinhalt& buch) { return modellAus(buch); }

namespace {

// Searches the range from von up to, but not including, bis for an exact match, case included.
const char* einheitIn(const std::string& name, const Buchformat::Einheit* von, const Buchformat::Einheit* bis) {
    const auto* e = std::find_if(von, bis, [&](const Buchformat::Einheit& x) { return name == x.spalte; });
    return e != bis ? e->einheit : nullptr;
}

}  // namespace

const char* vorgabeEinheit(const std::string& name, bool standard) {
    // The fixed unit comes first, so wherever festeEinheit gives a unit, this function gives the
    // same one. ergaenzeTafel relies on that when it overwrites a written unit with the default.
    if (const char* fest = festeEinheit(name, standard)) return fest;
    return einheitIn(name, std::begin(Buchformat::VORGABE_EINHEITEN), std::end(Buchformat::VORGABE_EINHEITEN));
}

const char* festeEinheit(const std::string& name, bool standard) {
    if (!standard) return nullptr;
    return einheitIn(name, std::begin(Buchformat::FESTE_EINHEITEN), std::end(Buchformat::FESTE_EINHEITEN));
}

// A unit that is not in the table, such as one kept as written, comes back unchanged.
std::string gelieferteEinheit(const std::string& geschrieben) {
    for (const auto& u : Buchformat::UMGESETZTE_EINHEITEN) {
        if (geschrieben == u.geschrieben) return u.gelesen;
    }
    return geschrieben;
}

std::string bekannteEinheiten() {
    std::string text;
    for (const auto& u : Buchformat::UMGESETZTE_EINHEITEN)
        text +=
            "[" + std::string(u.geschrieben) + "] (" + (std::string(u.gelesen) == "mil" ? "mils" : "seconds") + "), ";
    text += "and, kept as written,";
    // Comparing with the first element picks the separator: a blank before the first unit, a comma
    // and a blank before the others.
    for (const char* e : Buchformat::BELASSENE_EINHEITEN)
        text += std::string(e == Buchformat::BELASSENE_EINHEITEN[0] ? " [" : ", [") + e + "]";
    return text;
}

// Expects the stored unit, not the written one: "mil" gives MIL, while "STRICH" would give 1.
float einheitsfaktor(const std::string& einheit) { return einheit == "mil" ? MIL : 1.0f; }

std::string zahlText(float x) { return wurfbuch::text::kuerzeste_zahl(x); }

std::string zitiert(const std::string& text) { return wurfbuch::text::zitiert(text); }

// Negative members of the place are left out. Section, correction table and row are stored from 0
// and shown from 1; table and column are shown as stored. Section 1, table 3, row 3, column 5 thus
// reads "section 2, table 3, row 4, column 5", with the table's parameter added if it has one.
std::string ortText(const buchmodell_typ& modell, const Schreibfehler::Ort& ort) {
    std::string text;
    auto teil = [&text](const std::string& t) { text += (text.empty() ? "" : ", ") + t; };
    // A name in parentheses where the model has one at that place.
    auto mitName = [](std::string t, const std::string& name) { return name.empty() ? t : t + " (" + name + ")"; };
    if (ort.abschnitt >= 0) teil("section " + std::to_string(ort.abschnitt + 1));
    if (ort.tafel == STANDARD_TAFEL) {
        teil("standard table");
    } else if (ort.tafel > 0) {
        std::string parameter;
        // The place may point outside the model, for instance at a table it does not have; then
        // the number is given without a name.
        if (ort.abschnitt >= 0 && static_cast<std::size_t>(ort.abschnitt) < modell.abschnitte.size()) {
            const auto& tafeln = modell.abschnitte[static_cast<std::size_t>(ort.abschnitt)].tafeln;
            if (static_cast<std::size_t>(ort.tafel) < tafeln.size())
                parameter = tafeln[static_cast<std::size_t>(ort.tafel)].parameter;
        }
        teil(mitName("table " + std::to_string(ort.tafel), parameter));
    }
    if (ort.korrektur >= 0) {
        std::string parameter;
        if (static_cast<std::size_t>(ort.korrektur) < modell.korrekturen.size())
            parameter = modell.korrekturen[static_cast<std::size_t>(ort.korrektur)].parameter;
        teil(mitName("correction table " + std::to_string(ort.korrektur + 1), parameter));
    }
    if (ort.zeile >= 0) teil("row " + std::to_string(ort.zeile + 1));
    if (ort.spalte >= 0) teil("column " + std::to_string(ort.spalte));
    return text;
}

bool ersterUnterschied(const buchmodell_typ& a, const buchmodell_typ& b, Unterschied* unterschied) {
    Vergleich v(unterschied);
    // An untouched place stands for the header and the book as a whole; ortText makes an empty
    // text of it.
    const Schreibfehler::Ort kopf;
    for (const Kopftext& t : KOPFTEXTE) {
        if (v.texte(kopf, t.feld, t.schluessel, a.kopf.*t.text, b.kopf.*t.text)) return true;
    }
    for (const Kopfzahl& z : KOPFZAHLEN) {
        if (v.zahlen(kopf, z.feld, z.schluessel, a.kopf.*z.wert, b.kopf.*z.wert)) return true;
    }
    if (a.mit_winkeln != b.mit_winkeln)
        return v.texte(kopf, "mit_winkeln", "target elevation angles", a.mit_winkeln ? "named" : "not named",
                       b.mit_winkeln ? "named" : "not named");
    // The counts of sections, and below of tables and correction tables, are compared before their
    // contents, so that an index valid in a is valid in b too.
    if (v.anzahlen(kopf, "abschnitte", "sections", a.abschnitte.size(), b.abschnitte.size())) return true;
    for (std::size_t k = 0; k < a.abschnitte.size(); ++k) {
        const buchabschnitt_typ &x = a.abschnitte[k], &y = b.abschnitte[k];
        Schreibfehler::Ort ort;
        ort.abschnitt = static_cast<int>(k);
        if (v.zahlen(ort, "winkel", "angle", x.winkel, y.winkel) ||
            v.anzahlen(ort, "tafeln", "tables", x.tafeln.size(), y.tafeln.size()))
            return true;
        for (std::size_t t = 0; t < x.tafeln.size(); ++t) {
            // Set after the angle and the table count have been compared, so that those
            // differences name the section alone.
            ort.tafel = static_cast<int>(t);
            if (tafelnUnterscheiden(v, ort, x.tafeln[t], y.tafeln[t])) return true;
        }
    }
    if (v.anzahlen(kopf, "korrekturen", "correction tables", a.korrekturen.size(), b.korrekturen.size())) return true;
    for (std::size_t c = 0; c < a.korrekturen.size(); ++c) {
        const buchkorrektur_typ &x = a.korrekturen[c], &y = b.korrekturen[c];
        Schreibfehler::Ort ort;
        ort.korrektur = static_cast<int>(c);
        if (v.texte(ort, "parameter", Buchformat::PARAMETER, x.parameter, y.parameter) ||
            v.texte(ort, "belegung", Buchformat::BELEGUNG, x.belegung, y.belegung) || v.zeilen(ort, x.zeilen, y.zeilen))
            return true;
    }
    return false;
}

}  // namespace wurfbuch_intern

// From the record itself: the view would copy every table into 600 rows.
buchmodell_typ WB_buchmodell(const Buchansicht& ansicht) {
    // Stands in for a view that has no state behind it. The model then still has one section, as
    // for any record without stored sets.
    static const Buchinhalt leer;
    const Zustand* z = Ansichtszugang::zustand(ansicht);
    return modellAusInhalt(z != nullptr ? z->buch : leer);
}

void WB_ergaenzen(buchmodell_typ& modell) {
    for (buchabschnitt_typ& a : modell.abschnitte) {
        // The position alone decides which rules apply: the first table of a section is completed
        // as the standard table. Header, angles and correction tables are not touched.
        for (std::size_t t = 0; t < a.tafeln.size(); ++t) ergaenzeTafel(a.tafeln[t], t == STANDARD_TAFEL);
    }
}

std::string WB_modellunterschied(const buchmodell_typ& a, const buchmodell_typ& b) {
    Unterschied u;
    // An empty result means that the models are equal.
    if (!ersterUnterschied(a, b, &u)) return "";
    // Table names in the place come from a, so swapping the arguments can change the wording as
    // well as the order of the two values.
    std::string ort = ortText(a, u.ort);
    return (ort.empty() ? "" : ort + ": ") + u.was + " " + u.in_a + " and " + u.in_b;
}
