// The checker on the body of a book: the index of sections, each table's
// column assignment, units, ZEILENLAENGE and rows, and the correction tables,
// as written against as read.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "modell/buchmodell_intern.h"
#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

namespace {

const char* const ABSCHNITTSREGEL =
    "The scan for sections looks at a STANDARD_TAFEL keyword and then passes over the next 1003 characters; an "
    "occurrence within them is not seen at its own place.";

// Every table a person sees, wherever it stands, in the order of the book.
std::vector<const GeschriebeneTafel*> alleTafeln(const Gliederung& g) {
    std::vector<const GeschriebeneTafel*> alle;
    for (const auto& t : g.tafeln_vorab) alle.push_back(&t);
    for (const auto& a : g.abschnitte) {
        for (const auto& t : a.tafeln) alle.push_back(&t);
    }
    return alle;
}

// The table whose lines hold the position; nullptr outside every table.
const GeschriebeneTafel* tafelBei(const Gliederung& g, long long position) {
    const long long zeile = g.zeilenanfang(position);
    const GeschriebeneTafel* kandidat = nullptr;
    for (const auto& a : g.abschnitte) {
        if (a.tafeln[0].kopfzeile > zeile) break;
        for (const auto& t : a.tafeln) {
            if (t.kopfzeile <= zeile) kandidat = &t;
        }
    }
    if (kandidat == nullptr) {
        for (const auto& t : g.tafeln_vorab) {
            if (t.kopfzeile <= zeile) kandidat = &t;
        }
    }
    if (kandidat == nullptr) return nullptr;
    const long long ende = kandidat->letzte >= 0 ? kandidat->letzte : kandidat->kopfzeile;
    return zeile <= ende ? kandidat : nullptr;
}

// The values of a line as a person reads them against the row as read.
void pruefeWerte(Pruefung& p, const Datenzeile& d, const daten_typ& gelesen, const char* regel, const char* was) {
    if (d.schlicht) return;
    const std::vector<float> werte = zeilenwerte(p.text, d);
    for (std::size_t k = 0; k < werte.size() && k < static_cast<std::size_t>(SPALTEN); ++k) {
        if (!gleich(werte[k], gelesen.werte[k])) {
            p.fehler(regel, d.position,
                     std::string(was) + " " + zitat(p.text_von(d)) + " is read with the value " +
                         zahltext(gelesen.werte[k]) + " in place " + std::to_string(k + 1) + ", where " +
                         zahltext(werte[k]) + " is written.",
                     "Write each value as a plain decimal number of at most 47 characters, separated by blanks.");
            return;
        }
    }
    if (!d.zahlen)
        p.fehler(regel, d.position,
                 std::string(was) + " " + zitat(p.text_von(d)) + " holds values that are no numbers.",
                 "Write each value as a plain decimal number.");
}

std::string tafelName(const Pruefung& p, const GeschriebeneTafel& t) {
    if (t.standard) return "the standard table of " + p.zeile(t.kopf);
    std::string n = t.parameter.text.empty() ? std::string() : " " + gross(t.parameter.text);
    return "the non-standard table" + n + " of " + p.zeile(t.kopf);
}

// --- the index of sections -----------------------------------------------------------

const Vorkommen* vorkommenBei(const Pruefung& p, long long position) {
    for (const Vorkommen& v : p.spur.vorkommen) {
        if (v.position == position) return &v;
    }
    return nullptr;
}

// Why the scan did not see the STANDARD_TAFEL at a position where it stands.
void erklaereUebersehen(Pruefung& p, long long position, const std::string& was) {
    const Vorkommen* vorher = nullptr;
    for (const Vorkommen& v : p.spur.vorkommen) {
        if (v.position < position) vorher = &v;
    }
    if (vorher != nullptr && position - vorher->position < 1003) {
        const long long fehlt = 1003 - (position - vorher->position);
        p.fehler("section-distance", position,
                 was + " begins " + std::to_string(position - vorher->position) +
                     " characters after the STANDARD_TAFEL of " + p.zeile(vorher->position) +
                     ", so the section is not indexed where it stands. " + ABSCHNITTSREGEL,
                 "Put at least " + std::to_string(fehlt) + " more characters between " + p.zeile(vorher->position) +
                     " and " + p.zeile(position) + ", for example comment lines.");
        return;
    }
    p.fehler("section-index", position, was + " is not indexed as the start of a section.",
             "Write STANDARD_TAFEL alone on its line, at least 1003 characters after the previous STANDARD_TAFEL.");
}

// The first STANDARD_TAFEL in the text from von to bis, ignoring case; -1.
long long findeStandardTafel(const Pruefung& p, long long von, long long bis) {
    static const char SCHLUESSEL[] = "STANDARD_TAFEL";
    const long long n = sizeof SCHLUESSEL - 1;
    for (long long i = std::max(von, 0LL); i + n <= std::min(bis, p.laenge); ++i) {
        long long k = 0;
        while (k < n && (p.text[i + k] == SCHLUESSEL[k] || p.text[i + k] == SCHLUESSEL[k] + ('a' - 'A'))) ++k;
        if (k == n) return i;
    }
    return -1;
}

// An index entry that is no section a person sees.
void erklaereFalschenAbschnitt(Pruefung& p, long long position) {
    // An occurrence 506 to 1002 characters behind the one before is recorded
    // 1003 characters behind that one.
    const Vorkommen* vorher = nullptr;
    for (const Vorkommen& v : p.spur.vorkommen) {
        if (v.position < position) vorher = &v;
    }
    if (vorher != nullptr && position - vorher->position == 1003) {
        const long long echt = findeStandardTafel(p, vorher->position + 506, position);
        if (echt >= 0) {
            const long long d = echt - vorher->position;
            p.fehler("section-distance", echt,
                     "This STANDARD_TAFEL begins only " + std::to_string(d) + " characters after the one of " +
                         p.zeile(vorher->position) +
                         ", so the scan for sections records it 1003 characters after that, "
                         "in " +
                         p.zeile(position) + ", and reads a section from there. " + ABSCHNITTSREGEL,
                     "Put at least " + std::to_string(1003 - d) + " more characters between " +
                         p.zeile(vorher->position) + " and " + p.zeile(echt) +
                         ", for example comment lines before the end line.");
            return;
        }
    }
    const long long zeile = p.g.zeilenanfang(position);
    for (const GeschriebeneTafel* t : alleTafeln(p.g)) {
        if (t->standard && t->ende == zeile) {
            p.fehler("end-line", position,
                     "The end line of " + tafelName(p, *t) +
                         " begins in the first column, so it is taken for the start of a section: an end line is "
                         "recognised only when ENDE stands within 6 characters before STANDARD_TAFEL on its line.",
                     "Indent the end line: \"  ENDE STANDARD_TAFEL\".");
            return;
        }
    }
    p.fehler("section-index", position,
             "The scan for sections takes this place for the start of a section (\"" + p.zeilentext(position) +
                 "\"): every STANDARD_TAFEL in the text counts, also in comments and inside other words. " +
                 ABSCHNITTSREGEL,
             "Keep the word STANDARD_TAFEL out of comments and other text, and keep STANDARD_TAFEL occurrences at "
             "least 1003 characters apart.");
}

// --- one table --------------------------------------------------------------------------

// How far a table must reach: reading its column assignment carries the
// read position 512 characters or more behind the line after its header (or
// PARAMETER) line, and the next table's header must lie behind that, with
// the table's own end line too.
std::string polsterAbhilfe(const Pruefung& p, const Tafelspur& spur, const GeschriebeneTafel* tafel,
                           long long naechste) {
    const long long bis = tafel != nullptr && tafel->ende >= 0 && tafel->ende < naechste ? tafel->ende : naechste;
    const long long fehlt = std::max(spur.weiter - bis, 1LL);
    return "Put at least " + std::to_string(fehlt) + " more characters between " + p.zeile(spur.fenster) + " and " +
           p.zeile(bis) + ", for example comment lines before " +
           (bis == naechste ? std::string("the next table") : std::string("the end line")) +
           ": a table must reach at least 512 characters from the line after its header.";
}

// The unit a column gets when the entry gives this one: upper case, with the
// names for mils and seconds, or the default for its name.
std::string erwarteteEinheit(const Belegungseintrag& e, bool standard) {
    if (standard) {
        static const char* const fest[][2] = {{"H_ENTF", "m"}, {"Z_HOEHE", "m"}, {"V_END", "m/s"}, {"FALLW", "mil"}};
        for (const auto& f : fest) {
            if (e.name == f[0]) return f[1];
        }
    }
    if (e.einheit_geschrieben && !e.einheit.empty()) {
        return gelieferteEinheit(gross(e.einheit).substr(0, NAMEN_LAENGE));
    }
    static const char* const vorgabe[][2] = {{"ENTF", "m"}, {"AUFSATZ", "mil"}, {"VORHALT", "mil"}, {"FLUGZEIT", "s"}};
    for (const auto& v : vorgabe) {
        if (e.name == v[0]) return v[1];
    }
    return "";
}

// Why an entry of the block is not read as written.
std::string eintragGrund(const GeschriebeneTafel& t, const Belegungseintrag& e, std::string* abhilfe) {
    if (t.eintraege_ab_folgezeile) {
        *abhilfe = "Write the first entry on the line of \"BELEGUNG = {\".";
        return "the line with BELEGUNG ends right after '{', and the reader then takes no entries at all";
    }
    for (long long leer : t.leere_zeilen) {
        if (leer < e.position) {
            *abhilfe = "Remove the empty line from the block.";
            return "an empty line in the block ends the entries; the entries below it are not read";
        }
    }
    const std::size_t blank = e.zeile.find(' ');
    const std::size_t gleich_zeichen = e.zeile.find('=');
    if (blank == std::string::npos || gleich_zeichen == std::string::npos || blank > gleich_zeichen) {
        *abhilfe = "Write a blank between the name and the rest of the entry: NAME (level) = (column) [unit].";
        return "the reader needs a blank directly behind the name and an '=' in the entry";
    }
    if (e.spalte < 0 || e.spalte >= BESCHREIBER) {
        *abhilfe = "Use column numbers 0 to 16, in parentheses behind the '='.";
        return "only column numbers 0 to 16 are assigned";
    }
    std::size_t index = 0;
    for (const auto& x : t.eintraege) {
        if (&x == &e) break;
        ++index;
    }
    if (index >= static_cast<std::size_t>(BESCHREIBER)) {
        *abhilfe = "Give the block at most 17 lines.";
        return "the reader takes at most 17 lines of a block";
    }
    *abhilfe = "Write each entry as NAME (level) = (column) [unit] on a line of its own, at most 79 characters long.";
    return "the reader splits the block into lines and takes each entry as NAME (level) = (column) [unit]";
}

struct Tafelvergleich {
    Pruefung& p;
    const GeschriebeneTafel& t;
    const tafel_typ& gelesen;
    const Tafelspur& spur;
    const Tafelspur* vorige;  // the reader of the table before, in the same section
    const GeschriebeneTafel* vorige_tafel;
    bool mit_winkel;
    bool folgeabschnitt;  // a section read after another, into the same working set

    // The header line the column-assignment reader took, and the BELEGUNG
    // block it read. False when it is not this table's: the rest of the
    // assignment is then not compared.
    bool pruefeBelegungsquelle() {
        const std::string name = tafelName(p, t);
        if (spur.kopfzeile < 0 || p.g.zeilenanfang(spur.kopfzeile) != t.kopfzeile) {
            const GeschriebeneTafel* andere = spur.kopfzeile >= 0 ? tafelBei(p.g, spur.kopfzeile) : nullptr;
            std::string statt = andere != nullptr && andere != &t ? "the column assignment of " + tafelName(p, *andere)
                                                                  : "no column assignment";
            std::string grund, abhilfe = "Keep every table header on a line of its own.";
            if (vorige != nullptr && vorige->weiter > t.kopf) {
                grund = ": reading the column assignment of the table before carries the read position " +
                        std::to_string(vorige->weiter - vorige->fenster) + " characters on from " +
                        p.zeile(vorige->fenster) + ", to " + p.zeile(vorige->weiter) + ", past this table's header";
                abhilfe = polsterAbhilfe(p, *vorige, vorige_tafel, t.kopf);
            }
            p.fehler("table-passed-over", t.kopf, "The library reads " + name + " with " + statt + grund + ".",
                     abhilfe);
            return false;
        }
        if (t.belegung < 0) {
            p.fehler("column-assignment", t.kopf, "The table has no BELEGUNG block.",
                     "Write BELEGUNG = { entries } behind the header line.");
            return false;
        }
        if (t.belegung_auf < 0) {
            p.fehler("column-assignment", t.belegung,
                     "The BELEGUNG line has no '{' directly behind the keyword and its '=', so where the block begins "
                     "is not clear: the reader takes the rest of the line, from behind BELEGUNG, for the first entry.",
                     "Write BELEGUNG = { followed by the first entry on the same line.");
            return false;
        }
        if (spur.belegung != t.belegung) {
            std::string grund;
            std::string abhilfe;
            const long long ende_zl =
                t.zeilenlaenge.schluessel >= 0
                    ? t.zeilenlaenge.schluessel + static_cast<long long>(sizeof "ZEILENLAENGE" - 1)
                    : -1;
            if (t.zeilenlaenge.schluessel < 0) {
                grund = "the table has no ZEILENLAENGE, so the window slides on to the next one";
                abhilfe = "Write ZEILENLAENGE = n on its own line behind the BELEGUNG block.";
            } else if (t.belegung < spur.fenster) {
                grund = "BELEGUNG stands before the line where the window begins (" + p.zeile(spur.fenster) + ")";
                abhilfe = "Write BELEGUNG on a line of its own behind the header line and the PARAMETER line.";
            } else if (ende_zl > spur.fenster + FENSTER + 1) {
                const long long zuviel = ende_zl - (spur.fenster + FENSTER + 1);
                grund = "the text from " + p.zeile(spur.fenster) + " to the end of ZEILENLAENGE is " +
                        std::to_string(ende_zl - spur.fenster) +
                        " characters long, and the block is read from one window of 512 characters that ends with "
                        "ZEILENLAENGE";
                abhilfe = "Shorten the text between " + p.zeile(spur.fenster) + " and " +
                          p.zeile(t.zeilenlaenge.schluessel) + " by at least " + std::to_string(zuviel) +
                          " characters (comment lines, blanks).";
            } else if (const GeschriebeneTafel* andere = spur.belegung >= 0 ? tafelBei(p.g, spur.belegung) : nullptr;
                       andere != nullptr && andere != &t) {
                // Its own BELEGUNG began the window and dropped out at the
                // first slide; the next one in the window is another table's.
                grund = "the BELEGUNG of " + tafelName(p, *andere) + " lies within the 512 characters from " +
                        p.zeile(spur.fenster) +
                        ", and the reader takes the first BELEGUNG it sees after sliding the window on by one "
                        "character, which pushes this table's own keyword out";
                abhilfe = polsterAbhilfe(p, spur, &t, andere->kopf);
            } else {
                grund = "the window that ends with ZEILENLAENGE holds another BELEGUNG first (" +
                        (spur.belegung >= 0 ? p.zeile(spur.belegung) : std::string("none")) + ")";
                abhilfe = "Keep the word BELEGUNG out of comments near the table.";
            }
            p.fehler("column-assignment", t.belegung,
                     "The column assignment of " + name + " is not read from this BELEGUNG block: " + grund + ".",
                     abhilfe);
            return false;
        }
        return true;
    }

    // Comment lines inside the block that the reader takes for entries: it
    // knows no comments there, and a line with a blank and an '=' assigns a
    // column. True when there is one; the columns are then not compared.
    bool pruefeKommentareImBlock() {
        bool gefunden = false;
        for (long long k : p.g.kommentare_in_tafeln) {
            if (k < t.belegung || t.belegung_ende < 0 || k > t.belegung_ende) continue;
            const std::string zeile = p.zeilentext(k);
            if (zeile.find(' ') == std::string::npos || zeile.find('=') == std::string::npos) continue;
            p.fehler("column-assignment", p.stelleInZeile(k, "#"),
                     "This comment line stands inside the BELEGUNG block, where the reader knows no comments: it "
                     "takes " +
                         zitat(zeile) + " for an entry that names a column.",
                     "Move the comment in front of the table's header line.");
            gefunden = true;
        }
        return gefunden;
    }

    void pruefeEintraege() {
        if (pruefeKommentareImBlock()) return;
        const beleg_typ& b = gelesen.belegung;
        bool erwartet[BESCHREIBER] = {};
        // Units are read and given by default only up to the first column
        // without a name.
        int luecke = 1;
        while (luecke < BESCHREIBER && b.spalte[luecke].name[0] != '\0') ++luecke;
        for (const Belegungseintrag& e : t.eintraege) {
            std::string abhilfe;
            auto melde = [&](const std::string& was) {
                std::string grund = eintragGrund(t, e, &abhilfe);
                p.fehler("column-assignment", e.position, was + ": " + grund + ".", abhilfe);
            };
            if (e.spalte < 0 || e.spalte >= BESCHREIBER) {
                melde("The entry " + zitat(e.zeile) + " assigns no column");
                continue;
            }
            erwartet[e.spalte] = true;
            if (e.spalte == 0 && e.einheit_geschrieben)
                p.fehler("unit", e.position,
                         "The unit " + zitat(e.einheit) + " of column 0 (" + zitat(e.name) +
                             ") is not read: the reader reads units for the columns from 1 on only.",
                         "Remove the unit from the entry for column 0.");
            const spalte_typ& s = b.spalte[e.spalte];
            const std::string name = e.name.substr(0, NAMEN_LAENGE);
            if (name != s.name) {
                // The reader names columns 0 and 1 itself: always in the
                // standard table, in another when nothing names column 1.
                if (t.standard && e.spalte <= 1) continue;
                if (e.spalte == 0 && b.spalte[1].name == std::string("ENTF") && std::strcmp(s.name, "standard") == 0 &&
                    std::none_of(t.eintraege.begin(), t.eintraege.end(),
                                 [](const Belegungseintrag& x) { return x.spalte == 1; }))
                    continue;
                melde("Column " + std::to_string(e.spalte) + " is written as " + zitat(e.name) + " but read " +
                      (s.name[0] != '\0' ? "as " + zitat(s.name) : std::string("without a name")));
                continue;
            }
            if (e.name.size() > NAMEN_LAENGE) {
                p.fehler("column-assignment", e.position, "The name " + zitat(e.name) + " is cut to 47 characters.",
                         "Shorten the name.");
            }
            const float stufe = e.stufe.lesbar ? static_cast<float>(e.stufe.wert) : 0.0f;
            if (!t.standard && !gleich(stufe, s.wert)) {
                melde("The level of " + zitat(e.name) + " is written as " + zitat(e.stufe.text) + " but read as " +
                      zahltext(s.wert));
                continue;
            }
            if (e.spalte >= 1) {
                const std::string einheit = erwarteteEinheit(e, t.standard);
                if (einheit != s.einheit) {
                    const std::string geschrieben = e.einheit_geschrieben
                                                        ? "written as " + zitat(e.einheit)
                                                        : "not written, so " +
                                                              (einheit.empty() ? std::string("none") : zitat(einheit)) +
                                                              " is meant,";
                    std::string grund, abhilfe;
                    if (e.spalte >= luecke) {
                        grund =
                            ": the reader gives units only to the columns before the first column without a name, "
                            "column " +
                            std::to_string(luecke) + ".";
                        abhilfe = "Name every column from 1 on without a gap: write an entry for column " +
                                  std::to_string(luecke) + ".";
                    } else if (folgeabschnitt && !e.einheit_geschrieben) {
                        grund =
                            ": a column without a unit keeps the unit of the section read before, since the tables "
                            "are not cleared between sections.";
                        abhilfe = "Write the unit in brackets behind the column number.";
                    } else {
                        grund =
                            ": the unit is taken from a line that holds the name of a column, a column number in "
                            "parentheses and the unit in brackets behind its '='.";
                        abhilfe =
                            "Write the entry as NAME = (column) [unit], on one line, with column numbers that "
                            "follow one another from 1.";
                    }
                    p.fehler("unit", e.position,
                             "The unit of " + zitat(e.name) + " is " + geschrieben + " but read as " +
                                 (s.einheit[0] != '\0' ? zitat(s.einheit) : std::string("none")) + grund,
                             abhilfe);
                } else if (e.einheit_geschrieben && e.einheit.size() > NAMEN_LAENGE) {
                    p.fehler("unit", e.position, "The unit " + zitat(e.einheit) + " is cut to 47 characters.",
                             "Shorten the unit.");
                }
            }
        }
        const std::string zurueck = folgeabschnitt
                                        ? ": it is left from the section read before, since the tables are not "
                                          "cleared between sections"
                                        : "";
        // Columns the reader names itself when the block does not: column 1
        // is the range; column 0 is blank in the standard table, "standard"
        // when nothing names column 1, and in a later section what the
        // section before left (the standard-level warning below).
        auto vomLeserBenannt = [&](int j) {
            if (j == 1) return std::strcmp(b.spalte[1].name, "ENTF") == 0;
            if (j > 1) return false;
            return t.standard || folgeabschnitt || (std::strcmp(b.spalte[0].name, "standard") == 0 && !erwartet[1]);
        };
        for (int j = 0; j < BESCHREIBER; ++j) {
            if (b.spalte[j].name[0] != '\0' && !erwartet[j] && !vomLeserBenannt(j)) {
                p.fehler(
                    "column-assignment", t.belegung,
                    "Column " + std::to_string(j) + " is read as " + zitat(b.spalte[j].name) +
                        ", which the block does not name" + zurueck + ".",
                    folgeabschnitt
                        ? "Give the tables of every section the same columns."
                        : "Give the block an entry for every column, and keep each table's block within its table.");
            }
            if (j > 0 && b.spalte[j].name[0] == '\0' && b.spalte[j].einheit[0] != '\0')
                p.fehler(
                    "unit", t.belegung,
                    "Column " + std::to_string(j) + ", which has no name, is read with the unit " +
                        zitat(b.spalte[j].einheit) +
                        ": the reader takes a unit from every line of the block that holds the name of a column, "
                        "also inside a longer word, with a column number in parentheses and a unit in brackets "
                        "behind its '='.",
                    "Write each entry on a line of its own, and keep column names out of other words in the block.");
        }
        if (!t.standard && folgeabschnitt && !erwartet[0] && b.spalte[0].wert != 0.0f) {
            const std::string stufe = zahltext(b.spalte[0].wert);
            p.warnung("standard-level", t.belegung,
                      "The block of " + tafelName(p, t) + " writes no standard level, so the table keeps " + stufe +
                          " from the section read before, since the tables are not cleared between sections.",
                      "Write NORM (" + stufe + ") = (0) in the block if " + stufe + " is meant.");
        }
    }

    void pruefeZeilenlaenge() {
        const Eintragung& z = t.zeilenlaenge;
        if (z.schluessel < 0) {
            // Not written as a line of its own, yet the reader finds the
            // letters somewhere (inside a longer word, behind other text).
            if (spur.zeilenlaenge >= 0) {
                p.fehler("zeilenlaenge", p.stelleInZeile(spur.zeilenlaenge, "ZEILENLAENGE"),
                         tafelName(p, t) + " has no line that begins with ZEILENLAENGE, but the reader takes " +
                             zitat(p.zeilentext(spur.zeilenlaenge)) + " for it and reads " +
                             std::to_string(gelesen.belegung.zeilenlaenge) + ".",
                         "Write ZEILENLAENGE = n on a line of its own behind the BELEGUNG block.");
            }
            return;
        }
        if (!z.zahl.lesbar || z.zahl.plus || z.text.empty() || !(z.text[0] >= '0' && z.text[0] <= '9')) {
            p.fehler("zeilenlaenge", z.schluessel,
                     "ZEILENLAENGE is written as " + zitat(z.text) +
                         ", which the reader does not take for a number; "
                         "the table keeps " +
                         std::to_string(gelesen.belegung.zeilenlaenge) + ".",
                     "Write ZEILENLAENGE = n with n from 1 to 16.");
            return;
        }
        const double n = z.zahl.wert;
        if (n != static_cast<double>(gelesen.belegung.zeilenlaenge)) {
            p.fehler("zeilenlaenge", z.wert,
                     "ZEILENLAENGE is written as " + zitat(z.text) + " but read as " +
                         std::to_string(gelesen.belegung.zeilenlaenge) +
                         (n > SPALTEN ? ": a row holds at most 16 values." : "."),
                     "Write ZEILENLAENGE = n with n from 1 to 16.");
        }
    }

    void pruefeWinkelUndParameter() {
        if (mit_winkel) {
            if (t.winkel.schluessel < 0) {
                p.fehler("table-angle", t.kopf,
                         tafelName(p, t) +
                             " has no ZIELHOEHENWINKEL: in a book with sections the reader then takes "
                             "the next table's line and reads the units, ZEILENLAENGE and rows from there.",
                         "Write ZIELHOEHENWINKEL = angle on the line after the header line.");
            } else if (!t.winkel.zahl.lesbar ||
                       !gleich(static_cast<float>(t.winkel.zahl.wert), gelesen.belegung.zielhoehenwinkel)) {
                p.fehler("table-angle", t.winkel.schluessel,
                         "ZIELHOEHENWINKEL is written as " + zitat(t.winkel.text) + " but read as " +
                             zahltext(gelesen.belegung.zielhoehenwinkel) + ".",
                         "Write the angle as a plain number.");
            }
        }
        if (t.standard) return;
        if (t.parameter.schluessel < 0) {
            p.fehler("parameter", t.kopf, tafelName(p, t) + " has no PARAMETER line.",
                     "Write PARAMETER = NAME on the line after NICHT_STD_TAFEL.");
            return;
        }
        const std::string geschrieben = gross(t.parameter.text).substr(0, NAMEN_LAENGE);
        if (t.parameter.zitiert || geschrieben != gelesen.belegung.parameter) {
            p.fehler("parameter", t.parameter.schluessel,
                     "PARAMETER is written as " + zitat(t.parameter.text) + " but read as " +
                         zitat(gelesen.belegung.parameter) + ": only a word behind the '=' is taken.",
                     "Write PARAMETER = NAME, a word without quotes.");
        } else if (t.parameter.text.size() > NAMEN_LAENGE) {
            p.fehler("parameter", t.parameter.schluessel,
                     "PARAMETER " + zitat(t.parameter.text) + " is cut to 47 characters.", "Shorten the name.");
        }
    }

    // Why a line a person reads as a row is not read as one.
    static std::string zeilenGrund(const Pruefung& p, const Datenzeile& d, std::string* abhilfe) {
        if (d.abweichung >= 0) {
            const Zahlentext z = leseZahl(p.stueck(d.abweichung, d.abweichung + d.abweichung_laenge));
            if (z.exponent) {
                *abhilfe = "Write " + zitat(z.text) + " without an exponent.";
                return "a data line holds no exponents";
            }
            if (z.komma) {
                *abhilfe = "Write the decimal point instead of the comma in " + zitat(z.text) + ".";
                return "a data line holds no commas";
            }
            *abhilfe = "Write " + zitat(z.text) + " without the plus sign.";
            return "a data line holds no plus signs";
        }
        *abhilfe = "Write the row with digits, '-', '.', blanks and tabs only.";
        return "a data line holds only digits, '-', '.', blanks and tabs";
    }

    void pruefeZeilen(const std::vector<const GeschriebeneTafel*>& tafeln) {
        if (!spur.gelesen) {
            if (!t.zeilen.empty())
                p.fehler("rows-not-read", t.kopf,
                         "The rows of " + tafelName(p, t) +
                             " are not read: the reading of the section's tables stops before it, at a line that holds "
                             "STANDARD_TAFEL or at the end of the book.",
                         "Keep the word STANDARD_TAFEL out of comments between the tables of a section, and end the "
                         "book with a line end.");
            return;
        }
        if (spur.zeilenkopf >= 0 && p.g.zeilenanfang(spur.zeilenkopf) != t.kopfzeile) {
            p.fehler("foreign-rows", t.kopf,
                     "The rows of " + tafelName(p, t) + " are read from " + p.zeile(spur.zeilenkopf) + " on.",
                     "Keep the tables of a section in order, each with its end line.");
            return;
        }
        // The rows as written and as read, both in the order of the book,
        // matched by the lines they stand on.
        const std::vector<long long>& gelesen_ab = spur.zeilen;
        int gemeldet = 0;
        std::size_t r = 0;
        for (const Datenzeile& d : t.zeilen) {
            const long long ab = d.zeile;
            while (r < gelesen_ab.size() && gelesen_ab[r] < ab) ++r;
            const bool gelesen_als_zeile = r < gelesen_ab.size() && gelesen_ab[r] == ab;
            if (d.zahlen && !gelesen_als_zeile) {
                std::string abhilfe;
                std::string grund = zeilenGrund(p, d, &abhilfe);
                if (gemeldet++ < 3)
                    p.fehler("row-skipped", d.position,
                             "The line " + zitat(p.text_von(d)) + " is skipped, not read as a row: " + grund + ".",
                             abhilfe);
                continue;
            }
            if (!gelesen_als_zeile || r >= static_cast<std::size_t>(gelesen.zeilen)) continue;
            const daten_typ& zeile = gelesen.daten[r];
            if (!d.zahlen) {
                p.fehler("row-value", d.position, "The line " + zitat(p.text_von(d)) + " is read as a row of numbers.",
                         "Write rows with numbers only, and other text as comment lines beginning with '#'.");
                continue;
            }
            pruefeWerte(p, d, zeile, "row-value", "The row");
        }
        const std::size_t geschrieben = static_cast<std::size_t>(
            std::count_if(t.zeilen.begin(), t.zeilen.end(), [](const Datenzeile& d) { return d.zahlen; }));
        if (geschrieben > static_cast<std::size_t>(ZEILEN) && !t.standard) {
            p.fehler("too-many-rows", t.zeilen[ZEILEN].position,
                     tafelName(p, t) + " has more than 600 rows; the rows from here on are not read.",
                     "Give the table at most 600 rows.");
        }
        // Rows the reader took that are not this table's.
        std::size_t w = 0;
        for (std::size_t i = 0; i < gelesen_ab.size(); ++i) {
            while (w < t.zeilen.size() && t.zeilen[w].zeile < gelesen_ab[i]) ++w;
            if (w < t.zeilen.size() && t.zeilen[w].zeile == gelesen_ab[i]) continue;
            const long long z = spur.zeilen[i];
            const GeschriebeneTafel* andere = tafelBei(p.g, z);
            std::string wessen =
                andere != nullptr && andere != &t ? "rows of " + tafelName(p, *andere) : "lines outside any table";
            std::string abhilfe = "Keep each table's rows between its DATENBLOCK and its end line.";
            std::string grund;
            if (andere != nullptr && andere != &t && std::find(tafeln.begin(), tafeln.end(), andere) != tafeln.end()) {
                if (t.ende < 0) {
                    grund = ": it has no end line";
                    abhilfe = std::string("Write the end line \"  ENDE ") +
                              (t.standard ? "STANDARD_TAFEL" : "NICHT_STD_TAFEL") + "\" behind its last row.";
                } else {
                    grund = ": its end line is not recognised";
                }
            }
            p.fehler("foreign-rows", t.kopf,
                     tafelName(p, t) + " takes the " + wessen + " (from " + p.zeile(z) + ")" + grund + ".", abhilfe);
            break;
        }
    }
};

}  // namespace

// --- the sections -------------------------------------------------------------------------

void pruefeAbschnitte(Pruefung& p) {
    const Gliederung& g = p.g;
    const Buchinhalt& buch = *p.buch;
    bool winkel_geschrieben = false;
    for (const auto& a : g.abschnitte)
        winkel_geschrieben = winkel_geschrieben || (!a.tafeln.empty() && a.tafeln[0].winkel.schluessel >= 0);

    // Text outside every table that looks like part of one: a person cannot
    // tell which table it belongs to. One finding for each stretch of it.
    for (long long z : g.streuzeilen)
        p.fehler("stray-text", z,
                 "This line (\"" + p.zeilentext(z) +
                     "\") stands outside every table but looks like part of one: a table's header line may be "
                     "missing or mistyped, or its end line may stand too early.",
                 "Write the table's header line (STANDARD_TAFEL, NICHT_STD_TAFEL) in front of it, or make the line "
                 "a comment beginning with '#'.");

    for (const auto& t : g.tafeln_vorab) {
        p.fehler("table-outside-section", t.kopf,
                 tafelName(p, t) + " stands before the first standard table; a section begins with its standard table.",
                 "Move the table behind the standard table.");
    }

    // Which trace section reads which written section; the others are not
    // compared table by table.
    std::vector<const Abschnittspur*> zuordnung(g.abschnitte.size(), nullptr);
    auto spurAb = [&](long long anfang) -> const Abschnittspur* {
        for (const Abschnittspur& a : p.spur.abschnitte) {
            if (a.anfang == anfang) return &a;
        }
        return nullptr;
    };

    if (winkel_geschrieben) {
        std::vector<bool> erklaert(static_cast<std::size_t>(buch.anzahl_elev) + 2, false);
        for (std::size_t i = 0; i < g.abschnitte.size(); ++i) {
            const GeschriebeneTafel& s = g.abschnitte[i].tafeln[0];
            int eintrag = 0;
            for (int j = 1; j <= buch.anzahl_elev; ++j) {
                if (buch.elev[j].datei_pos == s.kopf) eintrag = j;
            }
            if (eintrag == 0) {
                const Vorkommen* v = vorkommenBei(p, s.kopf);
                if (s.winkel.schluessel < 0) {
                    p.fehler("section-angle", s.kopf,
                             "The section of " + p.zeile(s.kopf) +
                                 " names no ZIELHOEHENWINKEL, so in a book with sections it is not indexed and its "
                                 "tables are not read as a set of their own.",
                             "Write ZIELHOEHENWINKEL = angle on the line after STANDARD_TAFEL.");
                } else if (v != nullptr && !v->endzeile && !v->winkel) {
                    p.fehler("section-angle", s.winkel.schluessel,
                             "ZIELHOEHENWINKEL stands " + std::to_string(s.winkel.schluessel + 16 - s.kopf) +
                                 " characters behind the STANDARD_TAFEL of " + p.zeile(s.kopf) +
                                 "; it must lie within 505 characters of it, or the section is not indexed.",
                             "Write ZIELHOEHENWINKEL on the line after STANDARD_TAFEL.");
                } else {
                    erklaereUebersehen(p, s.kopf, "The STANDARD_TAFEL of " + p.zeile(s.kopf));
                }
                continue;
            }
            erklaert[static_cast<std::size_t>(eintrag)] = true;
            zuordnung[i] = spurAb(s.kopf);
            if (s.winkel.zahl.lesbar &&
                !gleich(static_cast<float>(s.winkel.zahl.wert), buch.elev[eintrag].zielhoehenwinkel)) {
                p.fehler("section-angle", s.winkel.schluessel,
                         "The section's angle is written as " + zitat(s.winkel.text) + " but indexed as " +
                             zahltext(buch.elev[eintrag].zielhoehenwinkel) + ".",
                         "Write the angle as a plain number behind ZIELHOEHENWINKEL =.");
            }
        }
        for (int j = 1; j <= buch.anzahl_elev; ++j) {
            if (!erklaert[static_cast<std::size_t>(j)]) erklaereFalschenAbschnitt(p, buch.elev[j].datei_pos);
        }
    } else {
        if (buch.anzahl_elev > 0) {
            p.fehler("section-angle", buch.elev[1].datei_pos,
                     "The book names no target elevation angle in its tables, but the scan for sections finds "
                     "ZIELHOEHENWINKEL near the STANDARD_TAFEL here, so the book is read as one with sections.",
                     "Keep the word ZIELHOEHENWINKEL out of a book without sections.");
        } else if (!g.abschnitte.empty()) {
            for (std::size_t i = 0; i + 1 < g.abschnitte.size(); ++i) {
                p.fehler("section-not-read", g.abschnitte[i].tafeln[0].kopf,
                         "The book names no target elevation angles, so only its last section is read; this "
                         "section's tables are not.",
                         "Keep one standard table, or name each section's angle with ZIELHOEHENWINKEL.");
            }
            const GeschriebeneTafel& letzte = g.abschnitte.back().tafeln[0];
            if (buch.elev[0].datei_pos == letzte.kopf) {
                zuordnung.back() = spurAb(letzte.kopf);
            } else {
                erklaereFalschenAbschnitt(p, buch.elev[0].datei_pos);
            }
        }
    }

    for (const Abschnittspur& a : p.spur.abschnitte) {
        if (std::find(zuordnung.begin(), zuordnung.end(), &a) == zuordnung.end())
            p.falsche_abschnitte.push_back(a.nummer);
    }
    if (g.abschnitte.empty()) {
        p.fehler("no-table", g.wurf_buch, "The book has no standard table, so it holds no firing data.",
                 "Write a table section beginning with STANDARD_TAFEL behind the header.");
    }

    for (std::size_t i = 0; i < g.abschnitte.size(); ++i) {
        const Abschnittspur* a = zuordnung[i];
        if (a == nullptr) continue;
        const auto& tafeln = g.abschnitte[i].tafeln;
        std::vector<const GeschriebeneTafel*> zeiger;
        for (const auto& t : tafeln) zeiger.push_back(&t);
        const Tafelsatz& satz = p.satz(a->nummer);
        bool folge = false;
        for (int t = 0; t <= NICHT_STD_TAFELN; ++t) {
            if (static_cast<std::size_t>(t) >= tafeln.size()) {
                if (hatInhalt(satz[t]) && t > 0 && !folge) {
                    // Read from a table of the book, from the keyword inside
                    // other text, or kept from the section read before.
                    const long long kopfzeile = a->tafel[t].kopfzeile;
                    const GeschriebeneTafel* quelle = kopfzeile >= 0 ? tafelBei(g, kopfzeile) : nullptr;
                    const bool im_text = kopfzeile >= 0 && (quelle == nullptr || quelle->kopfzeile != kopfzeile);
                    const char* parameter = satz[t].belegung.parameter;
                    p.fehler("foreign-table", im_text ? kopfzeile : tafeln[0].kopf,
                             "The section holds " + std::to_string(tafeln.size() - 1) +
                                 " non-standard tables, but the library's set of it holds a further table " +
                                 (parameter[0] != '\0' ? zitat(parameter) : std::string("without PARAMETER")) +
                                 " in place " + std::to_string(t) +
                                 (im_text ? ", read from here (\"" + p.zeilentext(kopfzeile) +
                                                "\"), where the keyword NICHT_STD_TAFEL stands inside other text"
                                  : quelle != nullptr ? ", read from " + tafelName(p, *quelle)
                                                      : ", left from the section read before") +
                                 (parameter[0] != '\0' ? "; the computation uses it."
                                                       : "; the computation passes over it, but the library shows it "
                                                         "as a table of the book."),
                             im_text ? "Keep the word NICHT_STD_TAFEL out of rows and comments."
                                     : "Give every section the same non-standard tables in the same order.");
                }
                continue;
            }
            Tafelvergleich v{p,
                             tafeln[static_cast<std::size_t>(t)],
                             satz[t],
                             a->tafel[t],
                             t > 0 ? &a->tafel[t - 1] : nullptr,
                             t > 0 ? &tafeln[static_cast<std::size_t>(t - 1)] : nullptr,
                             winkel_geschrieben,
                             a != &p.spur.abschnitte.front()};
            const std::size_t vorher = p.befunde.size();
            if (!folge && v.pruefeBelegungsquelle()) {
                v.pruefeEintraege();
                v.pruefeZeilenlaenge();
                v.pruefeWinkelUndParameter();
            } else {
                folge = true;
            }
            if (folge || p.befunde.size() > vorher) p.falsche_tafeln.emplace_back(a->nummer, t);
            v.pruefeZeilen(zeiger);
        }
        for (std::size_t t = NICHT_STD_TAFELN + 1; t < tafeln.size(); ++t) {
            p.fehler("too-many-tables", tafeln[t].kopf,
                     tafelName(p, tafeln[t]) + " is not read: a section holds at most 12 non-standard tables.",
                     "Keep at most 12 non-standard tables in a section.");
        }
    }
}

// --- correction tables ------------------------------------------------------------------

namespace {

// Whether a written correction table says what the table in force holds.
bool gleicheKorrektur(const Pruefung& p, const GeschriebeneKorrektur& k, const korr_typ& gelesen) {
    if (gross(k.parameter.text).substr(0, NAMEN_LAENGE) != gelesen.parameter ||
        gross(k.belegung.text).substr(0, NAMEN_LAENGE) != gelesen.belegung ||
        k.zeilen.size() != static_cast<std::size_t>(gelesen.zeilen))
        return false;
    for (std::size_t n = 0; n < k.zeilen.size(); ++n) {
        const std::vector<float> werte = zeilenwerte(p.text, k.zeilen[n]);
        for (std::size_t i = 0; i < werte.size() && i < static_cast<std::size_t>(SPALTEN); ++i) {
            if (!gleich(werte[i], gelesen.daten[n].werte[i])) return false;
        }
    }
    return true;
}

}  // namespace

void pruefeKorrekturen(Pruefung& p) {
    const Gliederung& g = p.g;
    std::vector<std::pair<const GeschriebeneKorrektur*, long long>> alle;  // with the start of their section
    for (const auto& k : g.korrekturen_vorab) alle.emplace_back(&k, -1);
    for (const auto& a : g.abschnitte) {
        for (const auto& k : a.korrekturen) alle.emplace_back(&k, a.tafeln[0].kopf);
    }
    auto gelesen = [&](long long schluessel) {
        for (const Abschnittspur& a : p.spur.abschnitte) {
            for (const Korrekturspur& k : a.korrektur) {
                if (k.gelesen && k.schluessel == schluessel) return true;
            }
        }
        return false;
    };
    const Abschnittspur* letzte = p.spur.abschnitte.empty() ? nullptr : &p.spur.abschnitte.back();

    const GeschriebeneKorrektur* vorige = nullptr;
    long long vorige_anfang = -2;
    for (const auto& [k, anfang] : alle) {
        if (anfang != vorige_anfang) vorige = nullptr;
        vorige_anfang = anfang;
        const long long ende_schluessel = k->kopf + 15;
        if (!gelesen(k->kopf)) {
            std::string grund, abhilfe;
            const long long lese_anfang = letzte != nullptr ? letzte->anfang : 0;
            if (anfang < 0 || (p.buch->anzahl_elev == 0 && k->kopf < lese_anfang)) {
                grund =
                    "it stands before the table section that is read, and correction tables are looked for only "
                    "from its start on";
                abhilfe = "Move the correction table behind the standard table's header line.";
            } else if (ende_schluessel - anfang < FENSTER) {
                grund = "its keyword ends " + std::to_string(ende_schluessel - anfang) +
                        " characters after the start of its section, and the first 511 are passed over";
                abhilfe = "Put at least " + std::to_string(FENSTER - (ende_schluessel - anfang)) +
                          " more characters between " + p.zeile(anfang) + " and " + p.zeile(k->kopf) + ".";
            } else if (vorige != nullptr && ende_schluessel - (vorige->kopf + 15) < 1024) {
                grund = "its keyword ends " + std::to_string(ende_schluessel - (vorige->kopf + 15)) +
                        " characters after the previous correction table's keyword, and reading that one passes over "
                        "the next 1024";
                abhilfe = "Put at least " + std::to_string(1024 - (ende_schluessel - (vorige->kopf + 15))) +
                          " more characters between " + p.zeile(vorige->kopf) + " and " + p.zeile(k->kopf) + ".";
            } else if (vorige != nullptr && vorige->ende_schluss >= 0 && ende_schluessel - vorige->ende_schluss < 512) {
                grund = "its keyword ends " + std::to_string(ende_schluessel - vorige->ende_schluss) +
                        " characters after the previous table's end line, and the next 512 are passed over";
                abhilfe = "Put at least " + std::to_string(512 - (ende_schluessel - vorige->ende_schluss)) +
                          " more characters between " + p.zeile(vorige->ende) + " and " + p.zeile(k->kopf) + ".";
            } else if (p.laenge - ende_schluessel < FENSTER) {
                grund = "fewer than 511 characters follow its keyword in the book";
                abhilfe = "Put at least " + std::to_string(FENSTER - (p.laenge - ende_schluessel)) +
                          " more characters behind it, for example comment lines at the end of the book.";
            } else {
                grund = "a section holds at most 3 correction tables that are read";
                abhilfe = "Keep at most 3 correction tables in a section.";
            }
            p.fehler("correction-not-read", k->kopf, "The correction table is not read: " + grund + ".", abhilfe);
        }
        vorige = k;
    }

    auto geschrieben = [&](long long schluessel) -> const GeschriebeneKorrektur* {
        for (const auto& [k, anfang] : alle) {
            if (k->kopf == schluessel) return k;
        }
        return nullptr;
    };

    // The book keeps one set of correction tables: each section read puts
    // its tables into the places 1, 2, 3 over those of the sections before.
    // The load reads a section more than once; one finding for each table.
    std::vector<long long> gemeldet;
    for (int c = 0; c < KORREKTUREN; ++c) {
        const Abschnittspur* quelle = nullptr;
        for (const Abschnittspur& a : p.spur.abschnitte) {
            if (a.korrektur[c].gelesen) quelle = &a;
        }
        if (quelle == nullptr) continue;
        for (const Abschnittspur& a : p.spur.abschnitte) {
            const GeschriebeneKorrektur* k = geschrieben(a.korrektur[c].schluessel);
            if (&a == quelle || !a.korrektur[c].gelesen || k == nullptr ||
                std::find(gemeldet.begin(), gemeldet.end(), k->kopf) != gemeldet.end() ||
                gleicheKorrektur(p, *k, p.buch->korrektur[c]))
                continue;
            gemeldet.push_back(k->kopf);
            p.fehler("correction-sections", k->kopf,
                     "This correction table is not used: a book keeps one set of correction tables for all its "
                     "sections, and the one at the same place in a later section (" +
                         p.zeile(quelle->korrektur[c].schluessel) + ") replaces it for every target elevation angle.",
                     "Give every section the same correction tables, or write them in one section only.");
        }
    }

    // The tables in force after the load, compared with what they are read from.
    for (int c = 0; c < KORREKTUREN; ++c) {
        const Korrekturspur* s = nullptr;
        for (const Abschnittspur& a : p.spur.abschnitte) {
            if (a.korrektur[c].gelesen) s = &a.korrektur[c];
        }
        if (s == nullptr) continue;
        const korr_typ& gelesen_k = p.buch->korrektur[c];
        const GeschriebeneKorrektur* k = geschrieben(s->schluessel);
        if (k == nullptr) {
            p.fehler("foreign-correction", s->schluessel,
                     "A correction table is read from here (\"" + p.zeilentext(s->schluessel) +
                         "\"), which is no correction table.",
                     "Keep the word KORREKTUR_TAFEL out of comments and other text.");
            continue;
        }
        const std::string par = gross(k->parameter.text), bel = gross(k->belegung.text);
        if (k->parameter.zitiert || par.size() > NAMEN_LAENGE || bel.size() > NAMEN_LAENGE ||
            par.substr(0, NAMEN_LAENGE) != gelesen_k.parameter || bel.substr(0, NAMEN_LAENGE) != gelesen_k.belegung) {
            p.fehler("correction-table", k->kopf,
                     "The correction table's PARAMETER and BELEGUNG are written as " + zitat(k->parameter.text) +
                         " and " + zitat(k->belegung.text) + " but read as " + zitat(gelesen_k.parameter) + " and " +
                         zitat(gelesen_k.belegung) +
                         ": both are taken as words of at most 47 characters from the 511 characters "
                         "behind KORREKTUR_TAFEL.",
                     "Write PARAMETER = NAME and BELEGUNG = NAME as words of at most 47 characters on the lines after "
                     "KORREKTUR_TAFEL.");
        }
        if (s->klammer >= 0 && s->klammer != k->klammer_auf) {
            p.fehler("correction-rows", s->klammer,
                     "The correction table's rows are read from the '{' here, not from its DATENBLOCK block"
                     ": the reader takes the first DATENBLOCK in the 511 characters behind KORREKTUR_TAFEL and "
                     "the first '{' behind it.",
                     "Write DATENBLOCK = { on a line of its own behind PARAMETER and BELEGUNG, and keep the word "
                     "DATENBLOCK out of other lines of the table.");
            continue;
        }
        const long long fenster_ende = k->kopf + 15 + FENSTER;
        std::size_t n = 0;
        for (const Datenzeile& d : k->zeilen) {
            if (n >= static_cast<std::size_t>(gelesen_k.zeilen)) {
                std::string grund = d.ende >= fenster_ende
                                        ? "the block reaches beyond the 511 characters behind KORREKTUR_TAFEL"
                                        : "a row is counted only when a line end follows its last value";
                p.fehler("correction-rows", d.position,
                         "The row " + zitat(p.text_von(d)) + " of the correction table is not read: " + grund + ".",
                         d.ende >= fenster_ende ? "Shorten the table (fewer rows or shorter numbers) so that the "
                                                  "closing brace lies within 511 characters of KORREKTUR_TAFEL."
                                                : "Put the closing brace on a line of its own.");
                break;
            }
            pruefeWerte(p, d, gelesen_k.daten[n], "correction-rows", "The correction table's row");
            ++n;
        }
        if (static_cast<std::size_t>(gelesen_k.zeilen) > k->zeilen.size()) {
            p.fehler(
                "correction-rows", k->kopf,
                "The correction table is read with " + std::to_string(gelesen_k.zeilen) + " rows, but " +
                    std::to_string(k->zeilen.size()) + " are written.",
                "End each row with the line end directly behind its last value, the first row on the line of '{'.");
        }
    }
}

}  // namespace wurfbuch_intern
