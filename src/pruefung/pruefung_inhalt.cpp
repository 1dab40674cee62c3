// The checker on what was read, where a book is read as written but almost
// certainly not as meant: errors where the firing data are wrong, warnings
// where it may be meant.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pruefung/pruefung.h"
#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

namespace {

// The conditions and quantities the computation uses.
const char* const BEDINGUNGEN[] = {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND"};
const char* const GROESSEN[] = {"AUFSATZ", "VORHALT", "FLUGZEIT"};
// The names the standard table's columns have a meaning by.
const char* const STANDARDSPALTEN[] = {"ENTF",   "AUFSATZ", "VORHALT", "FLUGZEIT", "DRIFT",
                                       "H_ENTF", "Z_HOEHE", "V_END",   "FALLW"};

// Whether the computation lets the condition act on the quantity.
bool wirkt(const std::string& bedingung, const std::string& groesse) {
    return std::any_of(std::begin(Buchformat::WIRKUNGEN), std::end(Buchformat::WIRKUNGEN),
                       [&](const Buchformat::Wirkung& w) { return bedingung == w.bedingung && groesse == w.groesse; });
}

// Edits between two names, a digit 0 and a letter O counting as the same.
int abstand(const std::string& a, const std::string& b) {
    auto gleich = [](char x, char y) { return x == y || ((x == '0' || x == 'O') && (y == '0' || y == 'O')); };
    std::vector<int> vorher(b.size() + 1), jetzt(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) vorher[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        jetzt[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j)
            jetzt[j] =
                std::min({vorher[j] + 1, jetzt[j - 1] + 1, vorher[j - 1] + (gleich(a[i - 1], b[j - 1]) ? 0 : 1)});
        std::swap(vorher, jetzt);
    }
    return vorher[b.size()];
}

// The used name a name is most likely a slip of; empty when none is close.
template <std::size_t N>
std::string naechsterName(const std::string& name, const char* const (&namen)[N]) {
    std::string bester;
    int best = 3;
    for (const char* n : namen) {
        if (name == n) return "";
        int d = abstand(name, n);
        int grenze = std::strlen(n) >= 6 ? 2 : 1;
        if (d <= grenze && d < best) {
            best = d;
            bester = n;
        }
    }
    return bester;
}

struct Inhalt {
    Pruefung& p;
    const param_typ& para;

    // Where the library read table t of a section from; -1 when unknown.
    long long tafelOrt(const Abschnittspur& a, int t) const { return a.tafel[t].kopfzeile; }

    // The entry of a written table for a column, to point at; else the table.
    long long spaltenOrt(const Abschnittspur& a, int t, int spalte) const {
        long long kopf = tafelOrt(a, t);
        if (kopf < 0) return -1;
        const long long zeile = p.g.zeilenanfang(kopf);
        auto suche = [&](const GeschriebeneTafel& w) -> long long {
            if (w.kopfzeile != zeile) return -2;
            for (const Belegungseintrag& e : w.eintraege) {
                if (e.spalte == spalte) return e.position;
            }
            return w.belegung >= 0 ? w.belegung : w.kopf;
        };
        for (const auto& ab : p.g.abschnitte) {
            for (const auto& w : ab.tafeln) {
                long long ort = suche(w);
                if (ort != -2) return ort;
            }
        }
        return kopf;
    }

    int gitter() const {
        float zeilen = (para.max - para.min) / para.delta + 1.0f;
        if (!(zeilen >= 1.0f)) return 0;
        return zeilen >= static_cast<float>(ZEILEN) + 1.0f ? ZEILEN + 1 : static_cast<int>(zeilen);
    }

    void pruefeGitter() {
        if (para.parabel == 1) return;
        const long long ort =
            p.g.kopfeintrag("ENTFERNUNG_RANGE") != nullptr ? p.g.kopfeintrag("ENTFERNUNG_RANGE")->schluessel : -1;
        const std::string raster =
            "MIN " + zahltext(para.min) + ", MAX " + zahltext(para.max) + ", DELTA " + zahltext(para.delta);
        if (!(para.delta > 0.0f) || !(para.max > para.min) || !std::isfinite(para.max - para.min)) {
            p.melde(Regel::GRID, ort,
                    "The range grid (" + raster + ") gives no ranges: DELTA must be above 0 and MAX above MIN.",
                    "Write MIN, MAX and DELTA of the standard table's ranges.");
            return;
        }
        const int n = gitter();
        if (n > ZEILEN) {
            p.melde(Regel::GRID, ort,
                    "The range grid (" + raster + ") has more than 600 ranges; a table holds 600 rows.",
                    "Choose a coarser DELTA or a shorter span.");
        }
    }

    // The standard table's ranges against MIN, MIN + DELTA, ... MAX.
    void pruefeRaster(const Abschnittspur& a, const Satztafel& standard) {
        if (para.parabel == 1 || !(para.delta > 0.0f) || !(para.max > para.min)) return;
        const int n = std::min(gitter(), ZEILEN);
        const float toleranz = para.delta * 1e-3f;
        auto ort = [&](int i) {
            return i < static_cast<int>(a.tafel[0].zeilen.size()) ? a.tafel[0].zeilen[static_cast<std::size_t>(i)]
                                                                  : tafelOrt(a, 0);
        };
        for (int i = 0; i < std::min(n, standard.zeilen); ++i) {
            const float soll = para.min + static_cast<float>(i) * para.delta;
            const float ist = standard.daten[i].werte[0];
            if (std::fabs(ist - soll) <= toleranz) continue;
            int spaeter = -1;
            for (int j = i + 1; j < standard.zeilen && spaeter < 0; ++j) {
                if (std::fabs(standard.daten[j].werte[0] - soll) <= toleranz) spaeter = j;
            }
            std::string was;
            if (spaeter >= 0)
                was = "the rows are out of order; the row for the range " + zahltext(soll) +
                      " stands further down, in row " + std::to_string(spaeter + 1);
            else if (std::fabs(ist - (soll + para.delta)) <= toleranz)
                was = "the row for the range " + zahltext(soll) + " is missing before it";
            else if (i > 0 && ist <= standard.daten[i - 1].werte[0]) was = "the ranges do not ascend here";
            else was = "the range grid expects " + zahltext(soll) + " here";
            p.melde(Regel::GRID_ROWS, ort(i),
                    "The standard table's row " + std::to_string(i + 1) + " has the range " + zahltext(ist) + ": " +
                        was +
                        ". The rows must carry the ranges MIN, MIN + DELTA, ... MAX of the header, one row each, for "
                        "the firing data to be computed at the right ranges.",
                    "Write one row for each range of the grid, in ascending order, or correct MIN, MAX and DELTA.");
            return;
        }
        if (standard.zeilen != n) {
            p.melde(Regel::GRID_ROWS, standard.zeilen > n ? ort(n) : tafelOrt(a, 0),
                    "The standard table has " + std::to_string(standard.zeilen) + " rows, but the range grid (MIN " +
                        zahltext(para.min) + ", MAX " + zahltext(para.max) + ", DELTA " + zahltext(para.delta) +
                        ") has " + std::to_string(n) + " ranges.",
                    "Write one row for each range of the grid, or correct MIN, MAX and DELTA.");
        }
    }

    void pruefeNichtStd(const Abschnittspur& a, const Tafelsatz& satz) {
        for (int t = 1; t <= NICHT_STD_TAFELN && satz[t].belegung.parameter[0] != '\0'; ++t) {
            if (!p.tafelFalsch(a.nummer, t)) pruefeNichtStdTafel(a, t, satz[t]);
        }
        pruefeDoppelteTafeln(a, satz);
    }

    // One non-standard table: its rows against the grid, its PARAMETER and
    // columns against the names the computation uses, its levels.
    void pruefeNichtStdTafel(const Abschnittspur& a, int t, const Satztafel& tafel) {
        const int n = std::min(gitter(), ZEILEN);
        const beleg_typ& b = tafel.belegung;
        const std::string parameter = b.parameter;
        if (para.parabel != 1 && tafel.zeilen < n && para.delta > 0.0f && para.max > para.min) {
            p.melde(Regel::SHORT_TABLE, tafelOrt(a, t),
                    "The table " + parameter + " has " + std::to_string(tafel.zeilen) + " rows, fewer than the " +
                        std::to_string(n) +
                        " of the range grid: row i belongs to the standard table's row i, and "
                        "the missing rows are read as 0 or from an earlier table.",
                    "Give the table one row for each row of the standard table.");
        }
        std::string nah = naechsterName(parameter, BEDINGUNGEN);
        if (!nah.empty()) {
            p.melde(Regel::UNUSED_NAME, tafelOrt(a, t),
                    "The computation uses no condition " + parameter +
                        ", so this table never changes the firing "
                        "data; did you mean " +
                        nah + "?",
                    "Write PARAMETER = " + nah + " if that is meant.");
        }
        const bool bekannt =
            std::find(std::begin(BEDINGUNGEN), std::end(BEDINGUNGEN), parameter) != std::end(BEDINGUNGEN);
        bool wirksam = false;
        for (int j = 2; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j) {
            wirksam = wirksam || (bekannt && wirkt(parameter, b.spalte[j].name));
            pruefeSpalte(a, t, b, j, bekannt);
        }
        if (bekannt && !wirksam) {
            p.melde(
                Regel::NO_EFFECT, tafelOrt(a, t),
                "The table " + parameter + " has no column the computation uses for it (" +
                    (parameter == "QUERWIND" ? std::string("VORHALT") : std::string("AUFSATZ, VORHALT or FLUGZEIT")) +
                    "), so it never changes anything.",
                "Name the deviation columns after the quantities they change.");
        }
        if (bekannt && wirksam) {
            const float norm = parameter == "LUFTDRUCK"  ? para.luftdruck
                               : parameter == "LUFTTEMP" ? para.lufttemp
                               : parameter == "DELTA_V0" ? para.delta_v0
                                                         : para.querwind;
            if (b.spalte[0].wert != norm)
                p.melde(Regel::STANDARD_LEVEL, spaltenOrt(a, t, 0),
                        "The table's standard level " + zahltext(b.spalte[0].wert) + " differs from the header's " +
                            parameter + " = " + zahltext(norm) +
                            ": under the standard conditions the firing data get "
                            "a deviation.",
                        "Write the header's standard value as the level of column 0.");
        }
        if (bekannt && parameter != "QUERWIND") pruefeStufenseiten(a, t, b);
    }

    // A deviation column j of a non-standard table: its unit, its name, its level.
    void pruefeSpalte(const Abschnittspur& a, int t, const beleg_typ& b, int j, bool bekannt) {
        const std::string parameter = b.parameter;
        const std::string name = b.spalte[j].name;
        if (std::string(b.spalte[j].einheit) == "MIL")
            p.melde(Regel::UNIT_MIL, spaltenOrt(a, t, j),
                    "The unit [mil] is not read as mils: the values stay as written.",
                    "Write [STRICH] for an angle in mils.");
        if (bekannt && !wirkt(parameter, name)) {
            std::string n2 = naechsterName(name, GROESSEN);
            if (!n2.empty() && wirkt(parameter, n2))
                p.melde(Regel::UNUSED_NAME, spaltenOrt(a, t, j),
                        "The computation uses no column " + name + " of " + parameter + "; did you mean " + n2 + "?",
                        "Name the column " + n2 + " if that is meant.");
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
    void pruefeStufenseiten(const Abschnittspur& a, int t, const beleg_typ& b) {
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

    // A second table for the same condition and quantity is never used.
    void pruefeDoppelteTafeln(const Abschnittspur& a, const Tafelsatz& satz) {
        for (const char* bedingung : BEDINGUNGEN) {
            for (const char* groesse : GROESSEN) {
                if (!wirkt(bedingung, groesse)) continue;
                int erste = 0;
                for (int t = 1; t <= NICHT_STD_TAFELN && satz[t].belegung.parameter[0] != '\0'; ++t) {
                    const beleg_typ& b = satz[t].belegung;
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
        const beleg_typ& b = standard.belegung;
        for (int j = 1; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j) {
            const std::string name = b.spalte[j].name;
            std::string nah = naechsterName(name, STANDARDSPALTEN);
            if (!nah.empty())
                p.melde(Regel::UNUSED_NAME, spaltenOrt(a, 0, j),
                        "The standard table's column " + name + " has no meaning for the computation; did you mean " +
                            nah + "?",
                        "Name the column " + nah + " if that is meant.");
            if (name != "ENTF" && std::string(b.spalte[j].einheit) == "MIL")
                p.melde(Regel::UNIT_MIL, spaltenOrt(a, 0, j),
                        "The unit [mil] is not read as mils: the column " + name +
                            " is not converted to radians, and "
                            "the library hands its values out in mils.",
                        "Write [STRICH] for an angle in mils.");
        }
    }

    // Rows with more or fewer values than ZEILENLAENGE, as written.
    void pruefeZeilenlaengen() {
        for (const auto& ab : p.g.abschnitte) {
            for (const auto& t : ab.tafeln) {
                if (!t.zeilenlaenge.zahl.lesbar) continue;
                // Compared as written: the number may be anything, 1e40 or -3.
                const double n = t.zeilenlaenge.zahl.wert;
                for (const Datenzeile& d : t.zeilen) {
                    if (d.zahlen && static_cast<double>(d.anzahl) != n) {
                        p.melde(Regel::ROW_LENGTH, d.position,
                                "The row holds " + std::to_string(d.anzahl) + " values, but ZEILENLAENGE is " +
                                    t.zeilenlaenge.text + " (" + p.zeile(t.zeilenlaenge.schluessel) + ").",
                                "Write ZEILENLAENGE as the number of values in each row, and each row in full.");
                        break;
                    }
                }
            }
        }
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
            if (!n1.empty() || !n2.empty())
                p.melde(Regel::UNUSED_NAME, ort,
                        "The computation uses the correction table PULVERTEMP / DELTA_V0 only; did you mean " +
                            (n1.empty() ? par : n1) + " / " + (n2.empty() ? bel : n2) + "?",
                        "Write PARAMETER = PULVERTEMP and BELEGUNG = DELTA_V0 if that is meant.");
            if (par != "PULVERTEMP" || bel != "DELTA_V0") continue;
            if (p.buch->tafel[0].belegung.parameter[0] != '\0' && para.parabel != 1) {
                bool dv0 = false;
                for (const char* g : GROESSEN) dv0 = dv0 || sucheTafel(p.buch->tafel, "DELTA_V0", g) != 0;
                if (!dv0)
                    p.melde(
                        Regel::NO_EFFECT, ort,
                        "The powder temperature acts through the DELTA_V0 tables, and the book has none: PULVERTEMP "
                        "never changes anything.",
                        "Add DELTA_V0 tables, or remove the correction table.");
            }
            const float bei_norm = korrigieren(p.buch->korrektur, para.pulvertemp, "PULVERTEMP", "DELTA_V0");
            if (bei_norm != 0.0f)
                p.melde(Regel::STANDARD_LEVEL, ort,
                        "At the header's PULVERTEMP = " + zahltext(para.pulvertemp) + " the correction table gives " +
                            zahltext(bei_norm) + ", not 0: under the standard conditions the muzzle velocity deviates.",
                        "Write a row for the standard powder temperature with the value 0.");
            break;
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
        bool scheitel = false;
        for (int i = 0; i < standard.zeilen; ++i) {
            if (i > 0 && !(standard.daten[i].werte[ca] > standard.daten[i - 1].werte[ca])) {
                long long ort = i < static_cast<int>(a.tafel[0].zeilen.size())
                                    ? a.tafel[0].zeilen[static_cast<std::size_t>(i)]
                                    : tafelOrt(a, 0);
                p.melde(Regel::PARABEL_ORDER, ort,
                        "The rows of a PARABEL book must ascend in AUFSATZ; here AUFSATZ does not grow, and the "
                        "searches for the low-angle and high-angle solutions go wrong.",
                        "Sort the rows by ascending AUFSATZ.");
                break;
            }
        }
        for (int i = 0; i < standard.zeilen; ++i) scheitel = scheitel || standard.daten[i].werte[ce] == para.scheitel;
        if (!scheitel)
            p.melde(Regel::PARABEL_APEX, tafelOrt(a, 0),
                    "No row has the range SCHEITEL = " + zahltext(para.scheitel) +
                        ": ranges at and beyond the apex are then extrapolated instead of answered with the apex row.",
                    "Write the apex row with ENTF equal to SCHEITEL.");
    }
};

}  // namespace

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
    const Satztafel* erste = nullptr;
    for (const Abschnittspur& a : p.spur.abschnitte) {
        if (p.abschnittFalsch(a.nummer)) continue;
        const Tafelsatz& satz = p.satz(a.nummer);
        if (!p.tafelFalsch(a.nummer, 0)) {
            i.pruefeRaster(a, satz[0]);
            i.pruefeStandardspalten(a, satz[0]);
            i.pruefeParabel(a, satz[0]);
        }
        i.pruefeNichtStd(a, satz);
        if (erste == nullptr) {
            erste = &satz[0];
            continue;
        }
        bool anders = erste->belegung.zeilenlaenge != satz[0].belegung.zeilenlaenge;
        for (int j = 1; j < BESCHREIBER; ++j)
            anders = anders || std::strcmp(erste->belegung.spalte[j].name, satz[0].belegung.spalte[j].name) != 0 ||
                     std::strcmp(erste->belegung.spalte[j].einheit, satz[0].belegung.spalte[j].einheit) != 0;
        if (anders)
            p.melde(Regel::SECTION_LAYOUT, i.tafelOrt(a, 0),
                    "This section's standard table has other columns than the first section's; the computation "
                    "takes the columns of AUFSATZ, VORHALT and FLUGZEIT from the section read last for all of them.",
                    "Give the standard tables of all sections the same columns.");
    }
    i.pruefeZeilenlaengen();
    i.pruefeKorrektur();
}

}  // namespace wurfbuch_intern
