// The checker's rules on the sections of a book: the index of sections,
// and each table's column assignment, units, ZEILENLAENGE and rows, as
// written against as read.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "modell/buchmodell_intern.h"
#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

// The values of a line as a person reads them against the row as read.
void pruefeWerte(Pruefung& p, const Datenzeile& d, const daten_typ& gelesen, Regel regel, const char* was) {
    // A row flagged schlicht leaves at once and raises no finding here, even if its values differ
    // from those read; the flag decides which rows are compared at all.
    if (d.schlicht) return;
    const std::vector<float> werte = zeilenwerte(p.text, d);
    for (std::size_t k = 0; k < werte.size() && k < static_cast<std::size_t>(SPALTEN); ++k) {
        if (!gleich(werte[k], gelesen.werte[k])) {
            p.melde(regel, d.position,
                    std::string(was) + " " + zitat(p.text_von(d)) + " is read with the value " +
                        zahltext(gelesen.werte[k]) + " in place " + std::to_string(k + 1) + ", where " +
                        zahltext(werte[k]) + " is written.",
                    "Write each value as a plain decimal number of at most 47 characters, separated by blanks.");
            // The first value that differs ends the check, so a row raises one finding at most.
            // The test for values that are no numbers is reached only by rows whose compared
            // values all agree.
            return;
        }
    }
    if (!d.zahlen)
        p.melde(regel, d.position, std::string(was) + " " + zitat(p.text_von(d)) + " holds values that are no numbers.",
                "Write each value as a plain decimal number.");
}

namespace {

using Buchformat::STANDARD_ABSTAND;
using Buchformat::WINKEL_REICHWEITE;

// One string for erklaereUebersehen and erklaereFalschenAbschnitt, which explain their findings by
// the same rule. The number is taken from STANDARD_ABSTAND, so the text follows when the constant
// changes.
const std::string ABSCHNITTSREGEL =
    "The scan for sections looks at a STANDARD_TAFEL keyword and then passes over the next " +
    std::to_string(STANDARD_ABSTAND) + " characters; an occurrence within them is not seen at its own place.";

// Every table a person sees, wherever it stands, in the order of the book.
std::vector<const GeschriebeneTafel*> alleTafeln(const Gliederung& g) {
    std::vector<const GeschriebeneTafel*> alle;
    // The result points into the vectors of g and is valid only while these are not changed. The
    // tables in front of the first section go in first, which keeps the order of the book.
    for (const auto& t : g.tafeln_vorab) alle.push_back(&t);
    for (const auto& a : g.abschnitte) {
        for (const auto& t : a.tafeln) alle.push_back(&t);
    }
    return alle;
}

// The table whose lines hold the position; nullptr outside every table.
const GeschriebeneTafel* tafelBei(const Gliederung& g, long long position) {
    // The position is taken back to the start of its line, since tables are compared by whole
    // lines; a position in the middle of a header line then still belongs to that table.
    const long long zeile = g.zeilenanfang(position);
    const GeschriebeneTafel* kandidat = nullptr;
    for (const auto& a : g.abschnitte) {
        // The search stops at the first section that starts behind the line, which relies on the
        // sections being in ascending order. Each section must hold at least one table, or
        // tafeln[0] would not exist.
        if (a.tafeln[0].kopfzeile > zeile) break;
        for (const auto& t : a.tafeln) {
            // The last table that starts at or before the line stays the candidate. With headers
            // at 100, 400 and 900 and a line at 650 that is the one at 400; whether the line still
            // lies within it is decided at the end.
            if (t.kopfzeile <= zeile) kandidat = &t;
        }
    }
    if (kandidat == nullptr) {
        for (const auto& t : g.tafeln_vorab) {
            if (t.kopfzeile <= zeile) kandidat = &t;
        }
    }
    if (kandidat == nullptr) return nullptr;
    // A table without a known last line counts as its header line alone. A line behind the last
    // one lies between tables and gives nullptr.
    const long long ende = kandidat->letzte >= 0 ? kandidat->letzte : kandidat->kopfzeile;
    return zeile <= ende ? kandidat : nullptr;
}

}  // namespace

// A non-standard table is named by its PARAMETER in upper case. When none is written, the blank
// before the name is left out with it, so the words still fit into a message.
std::string tafelName(const Pruefung& p, const GeschriebeneTafel& t) {
    if (t.standard) return "the standard table of " + p.zeile(t.kopf);
    std::string n = t.parameter.text.empty() ? std::string() : " " + gross(t.parameter.text);
    return "the non-standard table" + n + " of " + p.zeile(t.kopf);
}

namespace {

// --- the index of sections -----------------------------------------------------------

const Vorkommen* vorkommenBei(const Pruefung& p, long long position) {
    // Only an exact position counts. With nullptr the scan recorded no occurrence there, and
    // erklaereNichtIndiziert then looks for the cause in the occurrence before.
    for (const Vorkommen& v : p.spur.vorkommen) {
        if (v.position == position) return &v;
    }
    return nullptr;
}

// Why the scan did not see the STANDARD_TAFEL at a position where it stands.
void erklaereUebersehen(Pruefung& p, long long position, const std::string& was) {
    const Vorkommen* vorher = nullptr;
    for (const Vorkommen& v : p.spur.vorkommen) {
        // Keeps the last occurrence before the position. That is the nearest one as long as the
        // list is in ascending order.
        if (v.position < position) vorher = &v;
    }
    if (vorher != nullptr && position - vorher->position < STANDARD_ABSTAND) {
        // The shortfall is measured from keyword start to keyword start. If the distance asked for
        // were 1000 and the two stood 940 apart, 60 characters would be missing.
        const long long fehlt = STANDARD_ABSTAND - (position - vorher->position);
        p.melde(Regel::SECTION_DISTANCE, position,
                was + " begins " + std::to_string(position - vorher->position) +
                    " characters after the STANDARD_TAFEL of " + p.zeile(vorher->position) +
                    ", so the section is not indexed where it stands. " + ABSCHNITTSREGEL,
                "Put at least " + std::to_string(fehlt) + " more characters between " + p.zeile(vorher->position) +
                    " and " + p.zeile(position) + ", for example comment lines.");
        return;
    }
    // No earlier occurrence lies near enough to explain it, so the finding states the bare fact
    // and the remedy repeats the general rule.
    p.melde(Regel::SECTION_INDEX, position, was + " is not indexed as the start of a section.",
            "Write STANDARD_TAFEL alone on its line, at least " + std::to_string(STANDARD_ABSTAND) +
                " characters after the previous STANDARD_TAFEL.");
}

// The first STANDARD_TAFEL in the text from von to bis, ignoring case; -1.
long long findeStandardTafel(const Pruefung& p, long long von, long long bis) {
    const char* const SCHLUESSEL = Buchformat::STANDARD_TAFEL;
    const long long n = std::strlen(SCHLUESSEL);
    // A negative von and a bis behind the end of the text are both brought into range. The whole
    // keyword must fit before bis, so an occurrence that merely begins before it is not found.
    for (long long i = std::max(von, 0LL); i + n <= std::min(bis, p.laenge); ++i) {
        // k counts the characters that agree from the start. Each may be the keyword's own or the
        // one 'a' - 'A' above it, such as S or s, so the keyword itself must be stored in
        // capitals.
        long long k = 0;
        while (k < n && (p.text[i + k] == SCHLUESSEL[k] || p.text[i + k] == SCHLUESSEL[k] + ('a' - 'A'))) ++k;
        if (k == n) return i;
    }
    return -1;
}

// An index entry that is no section a person sees.
void erklaereFalschenAbschnitt(Pruefung& p, long long position) {
    // An occurrence closer than STANDARD_ABSTAND behind the one before, but
    // beyond WINKEL_REICHWEITE, is recorded STANDARD_ABSTAND behind that one.
    const Vorkommen* vorher = nullptr;
    for (const Vorkommen& v : p.spur.vorkommen) {
        if (v.position < position) vorher = &v;
    }
    // Exactly this distance is the mark of a place that the scan may have set itself. An entry at
    // any other distance goes on to the causes further down.
    if (vorher != nullptr && position - vorher->position == STANDARD_ABSTAND) {
        // The search starts just behind the reach in which the previous keyword's angle is looked
        // for, and ends at the recorded position. What it finds is the keyword that made the scan
        // record this place; without one the causes below are tried.
        const long long echt = findeStandardTafel(p, vorher->position + WINKEL_REICHWEITE + 1, position);
        if (echt >= 0) {
            const long long d = echt - vorher->position;
            p.melde(Regel::SECTION_DISTANCE, echt,
                    "This STANDARD_TAFEL begins only " + std::to_string(d) + " characters after the one of " +
                        p.zeile(vorher->position) + ", so the scan for sections records it " +
                        std::to_string(STANDARD_ABSTAND) + " characters after that, in " + p.zeile(position) +
                        ", and reads a section from there. " + ABSCHNITTSREGEL,
                    "Put at least " + std::to_string(STANDARD_ABSTAND - d) + " more characters between " +
                        p.zeile(vorher->position) + " and " + p.zeile(echt) +
                        ", for example comment lines before the end line.");
            return;
        }
    }
    const long long zeile = p.g.zeilenanfang(position);
    for (const GeschriebeneTafel* t : alleTafeln(p.g)) {
        // The entry's line is compared with the end line of each standard table. End lines of
        // non-standard tables play no part here.
        if (t->standard && t->ende == zeile) {
            p.melde(Regel::END_LINE, position,
                    "The end line of " + tafelName(p, *t) +
                        " begins in the first column, so it is taken for the start of a section: an end line is "
                        "recognised only when ENDE stands within 6 characters before STANDARD_TAFEL on its line.",
                    "Indent the end line: \"  ENDE STANDARD_TAFEL\".");
            return;
        }
    }
    // Left when neither a keyword too close nor an unindented end line explains the entry. The
    // text of the line is quoted so that the word can be found where it stands.
    p.melde(Regel::SECTION_INDEX, position,
            "The scan for sections takes this place for the start of a section (\"" + p.zeilentext(position) +
                "\"): every STANDARD_TAFEL in the text counts, also in comments and inside other words. " +
                ABSCHNITTSREGEL,
            "Keep the word STANDARD_TAFEL out of comments and other text, and keep STANDARD_TAFEL occurrences at "
            "least " +
                std::to_string(STANDARD_ABSTAND) + " characters apart.");
}

// --- one table --------------------------------------------------------------------------

// How far a table must reach: reading its column assignment carries the
// read position BELEGUNG_REICHWEITE characters or more behind the line after its header (or
// PARAMETER) line, and the next table's header must lie behind that, with
// the table's own end line too.
std::string polsterAbhilfe(const Pruefung& p, const Tafelspur& spur, const GeschriebeneTafel* tafel,
                           long long naechste) {
    // The padding goes before the table's own end line if that comes ahead of the next header,
    // otherwise before that header. With spur.weiter at 1600, an end line at 1500 and the next
    // table at 1550, bis is 1500 and 100 characters are missing.
    const long long bis = tafel != nullptr && tafel->ende >= 0 && tafel->ende < naechste ? tafel->ende : naechste;
    // At least 1, so the advice cannot ask for zero or a negative number of characters when the
    // read position does not lie behind bis.
    const long long fehlt = std::max(spur.weiter - bis, 1LL);
    return "Put at least " + std::to_string(fehlt) + " more characters between " + p.zeile(spur.fenster) + " and " +
           p.zeile(bis) + ", for example comment lines before " +
           (bis == naechste ? std::string("the next table") : std::string("the end line")) +
           ": a table must reach at least " + std::to_string(Buchformat::BELEGUNG_REICHWEITE) +
           " characters from the line after its header.";
}

// The unit a column gets when the entry gives this one: upper case, with the
// names for mils and seconds, or the default for its name.
std::string erwarteteEinheit(const Belegungseintrag& e, bool standard) {
    // A fixed unit wins over the written one. Next comes the written unit, cut to NAMEN_LAENGE
    // before it is translated, and last the default for the name. An empty result means that no
    // unit is expected.
    if (const char* fest = festeEinheit(e.name, standard)) return fest;
    if (e.einheit_geschrieben && !e.einheit.empty()) {
        return gelieferteEinheit(gross(e.einheit).substr(0, NAMEN_LAENGE));
    }
    const char* vorgabe = vorgabeEinheit(e.name, standard);
    return vorgabe != nullptr ? vorgabe : "";
}

// Why an entry of the block is not read as written.
std::string eintragGrund(const GeschriebeneTafel& t, const Belegungseintrag& e, std::string* abhilfe) {
    // The causes that concern the whole block come before those of the single entry, and the first
    // that fits is returned. The remedy is set on every path, so the pointer must not be null.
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
    // The first blank must come before the '='. NAME = (3) passes, while NAME=(3) has no blank and
    // NAME= (3) has its first one behind the '='; both of these get this cause.
    if (blank == std::string::npos || gleich_zeichen == std::string::npos || blank > gleich_zeichen) {
        *abhilfe = "Write a blank between the name and the rest of the entry: NAME (level) = (column) [unit].";
        return "the reader needs a blank directly behind the name and an '=' in the entry";
    }
    if (e.spalte < 0 || e.spalte >= BESCHREIBER) {
        *abhilfe = "Use column numbers 0 to 16, in parentheses behind the '='.";
        return "only column numbers 0 to 16 are assigned";
    }
    // The entry's place is found by comparing addresses, so e must be a reference into
    // t.eintraege. A copy would match nothing and count as standing behind the last entry.
    std::size_t index = 0;
    for (const auto& x : t.eintraege) {
        if (&x == &e) break;
        ++index;
    }
    // With BESCHREIBER at the 17 of the message, index 16 is the last entry that fits and index
    // 17, the eighteenth, is too many.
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
    const Satztafel& gelesen;
    const Tafelspur& spur;
    const Tafelspur* vorige;  // the reader of the table before, in the same section
    const GeschriebeneTafel* vorige_tafel;
    bool mit_winkel;
    bool folgeabschnitt;  // a section read after another, into the same working set
    // The same place was misread in a section read before: the columns it
    // left are that mistake's consequence, reported there.
    bool erbt_fehler;
    bool geerbt = false;  // it holds such columns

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
            const long long kopfblock = p.spur.kopf.block;
            const long long frueheste = kopfblock + Buchformat::ERSTE_TAFEL_HINTER_KOPFBLOCK;
            if (vorige == nullptr && kopfblock >= 0 && t.kopf < frueheste && !p.g.abschnitte.empty() &&
                &t == &p.g.abschnitte.front().tafeln.front()) {
                grund = ": the table readers begin where the header reader stops, at least " +
                        std::to_string(Buchformat::ERSTE_TAFEL_HINTER_KOPFBLOCK) +
                        " characters behind the start of the header block (" + p.zeile(kopfblock) +
                        "), and this table's header begins only " + std::to_string(t.kopf - kopfblock) +
                        " characters behind it, so the readers pass over it";
                abhilfe = "Put at least " + std::to_string(frueheste - t.kopf) + " more characters between " +
                          p.zeile(kopfblock) + " and " + p.zeile(t.kopf) +
                          ", for example comment lines in front of the first table.";
            } else if (vorige != nullptr && vorige->weiter > t.kopf) {
                grund = ": reading the column assignment of the table before carries the read position " +
                        std::to_string(vorige->weiter - vorige->fenster) + " characters on from " +
                        p.zeile(vorige->fenster) + ", to " + p.zeile(vorige->weiter) + ", past this table's header";
                abhilfe = polsterAbhilfe(p, *vorige, vorige_tafel, t.kopf);
            }
            p.melde(Regel::TABLE_PASSED_OVER, t.kopf, "The library reads " + name + " with " + statt + grund + ".",
                    abhilfe);
            return false;
        }
        if (t.belegung < 0) {
            p.melde(Regel::COLUMN_ASSIGNMENT, t.kopf, "The table has no BELEGUNG block.",
                    "Write BELEGUNG = { entries } behind the header line.");
            return false;
        }
        if (t.belegung_auf < 0) {
            p.melde(Regel::COLUMN_ASSIGNMENT, t.belegung,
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
                    ? t.zeilenlaenge.schluessel + static_cast<long long>(std::strlen(Buchformat::ZEILENLAENGE))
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
                grund = "the BELEGUNG of " + tafelName(p, *andere) + " lies within the " +
                        std::to_string(Buchformat::BELEGUNG_REICHWEITE) + " characters from " + p.zeile(spur.fenster) +
                        ", and the reader takes the first BELEGUNG it sees after sliding the window on by one "
                        "character, which pushes this table's own keyword out";
                abhilfe = polsterAbhilfe(p, spur, &t, andere->kopf);
            } else {
                grund = "the window that ends with ZEILENLAENGE holds another BELEGUNG first (" +
                        (spur.belegung >= 0 ? p.zeile(spur.belegung) : std::string("none")) + ")";
                abhilfe = "Keep the word BELEGUNG out of comments near the table.";
            }
            p.melde(Regel::COLUMN_ASSIGNMENT, t.belegung,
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
            // Only comments from the BELEGUNG keyword to the end of the block matter. If that end
            // is unknown, no comment is taken to stand inside.
            if (k < t.belegung || t.belegung_ende < 0 || k > t.belegung_ende) continue;
            const std::string zeile = p.zeilentext(k);
            if (zeile.find(' ') == std::string::npos || zeile.find('=') == std::string::npos) continue;
            p.melde(Regel::COLUMN_ASSIGNMENT, p.stelleInZeile(k, "#"),
                    "This comment line stands inside the BELEGUNG block, where the reader knows no comments: it "
                    "takes " +
                        zitat(zeile) + " for an entry that names a column.",
                    "Move the comment in front of the table's header line.");
            // The loop goes on after a hit, so that each such comment line gets a finding of its
            // own.
            gefunden = true;
        }
        return gefunden;
    }

    void pruefeEintraege() {
        if (pruefeKommentareImBlock()) return;
        const Belegung& b = gelesen.belegung;
        bool erwartet[BESCHREIBER] = {};
        // Units are read and given by default only up to the first column
        // without a name.
        int luecke = 1;
        while (luecke < BESCHREIBER && b.spalte[luecke].name[0] != '\0') ++luecke;
        for (const Belegungseintrag& e : t.eintraege) {
            if (e.spalte >= 0 && e.spalte < BESCHREIBER) erwartet[e.spalte] = true;
            if (pruefeEintrag(e) && e.spalte >= 1) pruefeEinheit(e, b.spalte[e.spalte], luecke);
        }
        pruefeUngeschriebeneSpalten(erwartet);
    }

    // An entry of the block against the column it names as read; false when
    // the column is not read as written, so that its unit is not compared.
    bool pruefeEintrag(const Belegungseintrag& e) {
        const Belegung& b = gelesen.belegung;
        std::string abhilfe;
        auto melde = [&](const std::string& was) {
            std::string grund = eintragGrund(t, e, &abhilfe);
            p.melde(Regel::COLUMN_ASSIGNMENT, e.position, was + ": " + grund + ".", abhilfe);
        };
        if (e.spalte < 0 || e.spalte >= BESCHREIBER) {
            melde("The entry " + zitat(e.zeile) + " assigns no column");
            return false;
        }
        if (e.spalte == 0 && e.einheit_geschrieben)
            p.melde(Regel::UNIT, e.position,
                    "The unit " + zitat(e.einheit) + " of column 0 (" + zitat(e.name) +
                        ") is not read: the reader reads units for the columns from 1 on only.",
                    "Remove the unit from the entry for column 0.");
        const spalte_typ& s = b.spalte[e.spalte];
        const std::string name = e.name.substr(0, NAMEN_LAENGE);
        if (name != s.name) {
            // The reader names columns 0 and 1 itself: always in the
            // standard table, in another when nothing names column 1.
            if (t.standard && e.spalte <= 1) return false;
            if (e.spalte == 0 && b.spalte[1].name == std::string("ENTF") && std::strcmp(s.name, "standard") == 0 &&
                std::none_of(t.eintraege.begin(), t.eintraege.end(),
                             [](const Belegungseintrag& x) { return x.spalte == 1; }))
                return false;
            melde("Column " + std::to_string(e.spalte) + " is written as " + zitat(e.name) + " but read " +
                  (s.name[0] != '\0' ? "as " + zitat(s.name) : std::string("without a name")));
            return false;
        }
        if (e.name.size() > NAMEN_LAENGE) {
            p.melde(Regel::COLUMN_ASSIGNMENT, e.position, "The name " + zitat(e.name) + " is cut to 47 characters.",
                    "Shorten the name.");
        }
        if (!t.standard && stufeMitFremdzeichen(e)) {
            meldeStufeMitFremdzeichen(e, s);
            return false;
        }
        const float stufe = e.stufe.lesbar ? static_cast<float>(e.stufe.wert) : 0.0f;
        if (!t.standard && !gleich(stufe, s.wert)) {
            melde("The level of " + zitat(e.name) + " is written as " + zitat(e.stufe.text) + " but read as " +
                  zahltext(s.wert));
            return false;
        }
        return true;
    }

    // A level that is no number, or holds a character no number has right
    // behind its digits: the reader stops there. A note behind a blank,
    // "(15 C)", is read as the number before it, as meant.
    static bool stufeMitFremdzeichen(const Belegungseintrag& e) {
        if (e.stufe_geschrieben.empty()) return false;
        std::size_t laenge = 0;
        const char* text = e.stufe_geschrieben.c_str();
        const Zahlentext z = leseZahl(text, text + e.stufe_geschrieben.size(), &laenge);
        // laenge is the number of characters that leseZahl used. For 1O it stops behind the 1 and
        // meets the O, which gives true; for 15 C it meets the blank, which gives false. The size
        // test lets a number that fills the whole text pass, where text[laenge] would be the
        // closing null.
        return !z.lesbar || (laenge < e.stufe_geschrieben.size() && text[laenge] != ' ' && text[laenge] != '\t');
    }

    void meldeStufeMitFremdzeichen(const Belegungseintrag& e, const spalte_typ& s) {
        // The digits a letter most likely stands for: O for 0, l and I for 1.
        std::string ziffern = e.stufe_geschrieben;
        // Letters are exchanged one for one, so ziffern keeps the length of the written level and
        // can overwrite it in the entry without moving the rest: 1O becomes 10.
        for (char& c : ziffern) {
            if (c == 'O' || c == 'o') c = '0';
            if (c == 'l' || c == 'I') c = '1';
        }
        const Zahlentext gemeint = leseZahl(ziffern);
        // A proposal is made only when the exchange turns the whole text into a number. 1O gives
        // 10, two characters of two; a level with some other letter in it leaves characters over
        // and gets the general advice.
        const bool vorschlag = gemeint.lesbar && gemeint.text.size() == ziffern.size();
        std::string entry = e.zeile;
        // The search starts behind the name, which may hold the same character. It looks for the
        // level's first character alone, so the next line checks that the full level stands there;
        // otherwise the entry stays as written and no corrected line is shown.
        const std::size_t stelle = entry.find(e.stufe_geschrieben.substr(0, 1), e.name.size());
        if (vorschlag && stelle != std::string::npos && entry.compare(stelle, ziffern.size(), e.stufe_geschrieben) == 0)
            entry.replace(stelle, ziffern.size(), ziffern);
        p.melde(Regel::LEVEL_LETTER, e.position,
                "The level of " + zitat(e.name) + " in " + zitat(e.zeile) + " is written as " +
                    zitat(e.stufe_geschrieben) +
                    ", which holds a character that is no part of a number; the reader "
                    "stops there and reads the level as " +
                    zahltext(s.wert) + (vorschlag ? " instead of " + ziffern : std::string()) +
                    ", so the column's deviations are taken to hold at that level and every condition off the "
                    "standard gets wrong deviations.",
                vorschlag && entry != e.zeile ? "Write the level in digits: " + zitat(entry) + "."
                                              : "Write the level as a number in digits.");
    }

    // The unit of column e.spalte (from 1) as written against as read.
    void pruefeEinheit(const Belegungseintrag& e, const spalte_typ& s, int luecke) {
        const std::string einheit = erwarteteEinheit(e, t.standard);
        // True for a column of a later section that has no unit in its entry and lies before the
        // first gap: such a column can still hold the unit of the section before.
        const bool behalten = folgeabschnitt && !e.einheit_geschrieben && e.spalte < luecke;
        // A kept unit for which gemeldeteEinheit holds raises nothing in this check, even where it
        // differs from the expected one.
        if (behalten && gemeldeteEinheit(s.einheit)) return;
        if (einheit != s.einheit) {
            const std::string geschrieben =
                e.einheit_geschrieben
                    ? "written as " + zitat(e.einheit)
                    : "not written, so " + (einheit.empty() ? std::string("none") : zitat(einheit)) + " is meant,";
            std::string grund, abhilfe;
            // The gap is tested first because no unit is given behind it, whatever the entry says.
            // With names in columns 1 to 3 and none in 4, luecke is 4 and an entry for column 5
            // ends up here.
            if (e.spalte >= luecke) {
                grund =
                    ": the reader gives units only to the columns before the first column without a name, "
                    "column " +
                    std::to_string(luecke) + ".";
                abhilfe = "Name every column from 1 on without a gap: write an entry for column " +
                          std::to_string(luecke) + ".";
            } else if (behalten) {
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
            p.melde(Regel::UNIT, e.position,
                    "The unit of " + zitat(e.name) + " is " + geschrieben + " but read as " +
                        (s.einheit[0] != '\0' ? zitat(s.einheit) : std::string("none")) + grund,
                    abhilfe);
        } else if (e.einheit_geschrieben && e.einheit.size() > NAMEN_LAENGE) {
            // Reached when the unit read is the expected one. erwarteteEinheit cuts a long unit as
            // well, so the cut makes no difference above and has to be reported here.
            p.melde(Regel::UNIT, e.position, "The unit " + zitat(e.einheit) + " is cut to 47 characters.",
                    "Shorten the unit.");
        }
    }

    // Columns read with a name or a unit that the block does not give them.
    void pruefeUngeschriebeneSpalten(const bool (&erwartet)[BESCHREIBER]) {
        const Belegung& b = gelesen.belegung;
        const std::string zurueck = folgeabschnitt
                                        ? ": it is left from the section read before, since the tables are not "
                                          "cleared between sections"
                                        : "";
        // Columns the reader names itself when the block does not: column 1
        // is the range; column 0 is blank in the standard table, "standard"
        // when nothing names column 1, and in a later section what the
        // section before left (compared with the header by the check of what was read).
        auto vomLeserBenannt = [&](int j) {
            if (j == 1) return std::strcmp(b.spalte[1].name, "ENTF") == 0;
            if (j > 1) return false;
            return t.standard || folgeabschnitt || (std::strcmp(b.spalte[0].name, "standard") == 0 && !erwartet[1]);
        };
        // What a mistake of a section read before left is not reported
        // again; the table is misread all the same.
        auto melde = [&](Regel regel, long long ort, const std::string& meldung, const std::string& abhilfe) {
            if (folgeabschnitt && erbt_fehler) geerbt = true;
            else p.melde(regel, ort, meldung, abhilfe);
        };
        for (int j = 0; j < BESCHREIBER; ++j) {
            if (b.spalte[j].name[0] != '\0' && !erwartet[j] && !vomLeserBenannt(j)) {
                melde(
                    Regel::COLUMN_ASSIGNMENT, eintragsOrt(p.g, t, j),
                    "Column " + std::to_string(j) + " is read as " + zitat(b.spalte[j].name) +
                        ", which the block does not name" + zurueck + ".",
                    folgeabschnitt
                        ? "Give the tables of every section the same columns."
                        : "Give the block an entry for every column, and keep each table's block within its table.");
            }
            if (j > 0 && b.spalte[j].name[0] == '\0' && b.spalte[j].einheit[0] != '\0')
                melde(
                    Regel::UNIT, t.belegung,
                    "Column " + std::to_string(j) + ", which has no name, is read with the unit " +
                        zitat(b.spalte[j].einheit) +
                        ": the reader takes a unit from every line of the block that holds the name of a column, "
                        "also inside a longer word, with a column number in parentheses and a unit in brackets "
                        "behind its '='.",
                    "Write each entry on a line of its own, and keep column names out of other words in the block.");
        }
    }

    // Separates a line that is missing, a text that is no number and a number read otherwise, and
    // stops at the first that applies. A missing line raises nothing here when the reader found no
    // ZEILENLAENGE either.
    void pruefeZeilenlaenge() {
        const Eintragung& z = t.zeilenlaenge;
        if (z.schluessel < 0) {
            // Not written as a line of its own, yet the reader finds the
            // letters somewhere (inside a longer word, behind other text).
            if (spur.zeilenlaenge >= 0) {
                p.melde(Regel::ZEILENLAENGE, p.stelleInZeile(spur.zeilenlaenge, Buchformat::ZEILENLAENGE),
                        tafelName(p, t) + " has no line that begins with ZEILENLAENGE, but the reader takes " +
                            zitat(p.zeilentext(spur.zeilenlaenge)) + " for it and reads " +
                            std::to_string(gelesen.belegung.zeilenlaenge) + ".",
                        "Write ZEILENLAENGE = n on a line of its own behind the BELEGUNG block.");
            }
            return;
        }
        // The text must begin with a digit, so +8, -8 and .8 all end here. The test for an empty
        // text has to come before the look at its first character.
        if (!z.zahl.lesbar || z.zahl.plus || z.text.empty() || !(z.text[0] >= '0' && z.text[0] <= '9')) {
            p.melde(Regel::ZEILENLAENGE, z.schluessel,
                    "ZEILENLAENGE is written as " + zitat(z.text) +
                        ", which the reader does not take for a number; "
                        "the table keeps " +
                        std::to_string(gelesen.belegung.zeilenlaenge) + ".",
                    "Write ZEILENLAENGE = n with n from 1 to 16.");
            return;
        }
        const double n = z.zahl.wert;
        // Compared as double so that a fraction is not lost: 8.5 written against 8 read is a
        // difference. Above SPALTEN, for example with 20 written, the message also names the limit
        // of a row.
        if (n != static_cast<double>(gelesen.belegung.zeilenlaenge)) {
            p.melde(Regel::ZEILENLAENGE, z.wert,
                    "ZEILENLAENGE is written as " + zitat(z.text) + " but read as " +
                        std::to_string(gelesen.belegung.zeilenlaenge) +
                        (n > SPALTEN ? ": a row holds at most 16 values." : "."),
                    "Write ZEILENLAENGE = n with n from 1 to 16.");
        }
    }

    void pruefeWinkelUndParameter() {
        // The angle is compared for standard and non-standard tables alike, but only in a book
        // with angles. This has to stand before the return for standard tables, which would
        // otherwise skip it.
        if (mit_winkel) {
            if (t.winkel.schluessel < 0) {
                p.melde(Regel::TABLE_ANGLE, t.kopf,
                        tafelName(p, t) +
                            " has no ZIELHOEHENWINKEL: in a book with sections the reader then takes "
                            "the next table's line and reads the units, ZEILENLAENGE and rows from there.",
                        "Write ZIELHOEHENWINKEL = angle on the line after the header line.");
            } else if (!t.winkel.zahl.lesbar ||
                       !gleich(static_cast<float>(t.winkel.zahl.wert), gelesen.belegung.zielhoehenwinkel)) {
                p.melde(Regel::TABLE_ANGLE, t.winkel.schluessel,
                        "ZIELHOEHENWINKEL is written as " + zitat(t.winkel.text) + " but read as " +
                            zahltext(gelesen.belegung.zielhoehenwinkel) + ".",
                        "Write the angle as a plain number.");
            }
        }
        if (t.standard) return;
        if (t.parameter.schluessel < 0) {
            p.melde(Regel::PARAMETER, t.kopf, tafelName(p, t) + " has no PARAMETER line.",
                    "Write PARAMETER = NAME on the line after NICHT_STD_TAFEL.");
            return;
        }
        const std::string geschrieben = gross(t.parameter.text).substr(0, NAMEN_LAENGE);
        // Quotes are reported even when the word agrees with the one read. The cut is mentioned in
        // the other branch, and so only when the first NAMEN_LAENGE characters were read as
        // written.
        if (t.parameter.zitiert || geschrieben != gelesen.belegung.parameter) {
            p.melde(Regel::PARAMETER, t.parameter.schluessel,
                    "PARAMETER is written as " + zitat(t.parameter.text) + " but read as " +
                        zitat(gelesen.belegung.parameter) + ": only a word behind the '=' is taken.",
                    "Write PARAMETER = NAME, a word without quotes.");
        } else if (t.parameter.text.size() > NAMEN_LAENGE) {
            p.melde(Regel::PARAMETER, t.parameter.schluessel,
                    "PARAMETER " + zitat(t.parameter.text) + " is cut to 47 characters.", "Shorten the name.");
        }
    }
};

}  // namespace

// --- the sections -------------------------------------------------------------------------

namespace {

// Text outside every table that looks like part of one: a person cannot
// tell which table it belongs to. One finding for each stretch of it; and
// tables in front of the first section.
void pruefeStreutext(Pruefung& p) {
    // Each entry raises a finding, so streuzeilen has to hold one line for a stretch and not all
    // of its lines.
    for (long long z : p.g.streuzeilen)
        p.melde(Regel::STRAY_TEXT, z,
                "This line (\"" + p.zeilentext(z) +
                    "\") stands outside every table but looks like part of one: a table's header line may be "
                    "missing or mistyped, or its end line may stand too early.",
                "Write the table's header line (STANDARD_TAFEL, NICHT_STD_TAFEL) in front of it, or make the line "
                "a comment beginning with '#'.");
    for (const auto& t : p.g.tafeln_vorab) {
        p.melde(Regel::TABLE_OUTSIDE_SECTION, t.kopf,
                tafelName(p, t) + " stands before the first standard table; a section begins with its standard table.",
                "Move the table behind the standard table.");
    }
}

// Why a written section of a book with angles is not indexed.
void erklaereNichtIndiziert(Pruefung& p, const GeschriebeneTafel& s) {
    const Vorkommen* v = vorkommenBei(p, s.kopf);
    // The missing angle is tested first because the next branch uses winkel.schluessel as a
    // position, which a negative value is not.
    if (s.winkel.schluessel < 0) {
        p.melde(Regel::SECTION_ANGLE, s.kopf,
                "The section of " + p.zeile(s.kopf) +
                    " names no ZIELHOEHENWINKEL, so in a book with sections it is not indexed and its "
                    "tables are not read as a set of their own.",
                "Write ZIELHOEHENWINKEL = angle on the line after STANDARD_TAFEL.");
    } else if (v != nullptr && !v->endzeile && !v->winkel) {
        // The distance runs from the start of STANDARD_TAFEL to the end of the word
        // ZIELHOEHENWINKEL: the keyword must lie within the reach as a whole, not merely begin
        // there.
        p.melde(Regel::SECTION_ANGLE, s.winkel.schluessel,
                "ZIELHOEHENWINKEL stands " +
                    std::to_string(s.winkel.schluessel + Buchformat::LAENGE_ZIELHOEHENWINKEL - s.kopf) +
                    " characters behind the STANDARD_TAFEL of " + p.zeile(s.kopf) + "; it must lie within " +
                    std::to_string(WINKEL_REICHWEITE) + " characters of it, or the section is not indexed.",
                "Write ZIELHOEHENWINKEL on the line after STANDARD_TAFEL.");
    } else {
        // Covers a keyword for which the scan recorded no occurrence, and one it recorded as an
        // end line or with an angle. The distance from the occurrence before is examined next.
        erklaereUebersehen(p, s.kopf, "The STANDARD_TAFEL of " + p.zeile(s.kopf));
    }
}

// The index of a book whose sections name their angles: each written
// section indexed with its angle, each index entry a section.
void pruefeIndexMitWinkeln(Pruefung& p) {
    const Buchinhalt& buch = *p.buch;
    // Marks the index entries that belong to a written section. Entries count from 1, so
    // anzahl_elev + 1 places are the least needed; place 0 is not used.
    std::vector<bool> erklaert(static_cast<std::size_t>(buch.anzahl_elev) + 2, false);
    for (std::size_t i = 0; i < p.g.abschnitte.size(); ++i) {
        const GeschriebeneTafel& s = p.g.abschnitte[i].tafeln[0];
        const int eintrag = p.paarung.eintrag[i];
        // 0 in the pairing means that no index entry belongs to this section. There is then no
        // indexed angle to compare, and the cause is looked for instead.
        if (eintrag == 0) {
            erklaereNichtIndiziert(p, s);
            continue;
        }
        erklaert[static_cast<std::size_t>(eintrag)] = true;
        // An angle that cannot be read as a number is not compared here, as there is no written
        // value to set against the index.
        if (s.winkel.zahl.lesbar &&
            !gleich(static_cast<float>(s.winkel.zahl.wert), buch.elev[eintrag].zielhoehenwinkel)) {
            p.melde(Regel::SECTION_ANGLE, s.winkel.schluessel,
                    "The section's angle is written as " + zitat(s.winkel.text) + " but indexed as " +
                        zahltext(buch.elev[eintrag].zielhoehenwinkel) + ".",
                    "Write the angle as a plain number behind ZIELHOEHENWINKEL =.");
        }
    }
    for (int j = 1; j <= buch.anzahl_elev; ++j) {
        // An entry that no written section has claimed was made by the scan alone. This can be
        // told only after the loop over the sections has set all marks.
        if (!erklaert[static_cast<std::size_t>(j)]) erklaereFalschenAbschnitt(p, buch.elev[j].datei_pos);
    }
}

// The switch of target elevation takes the first section for the lowest
// angle and the last for the highest, and looks for an angle between two
// neighbours: the sections must ascend in angle.
void pruefeAbschnittsfolge(Pruefung& p) {
    const Buchinhalt& buch = *p.buch;
    // Entry 1 has no neighbour before it, so the walk starts at 2. With the angles 30, 45 and 45
    // entry 3 is reported, as equal angles do not ascend.
    for (int j = 2; j <= buch.anzahl_elev; ++j) {
        const float winkel = buch.elev[j].zielhoehenwinkel, davor = buch.elev[j - 1].zielhoehenwinkel;
        if (winkel > davor) continue;
        long long ort = buch.elev[j].datei_pos;
        // If the entry belongs to a written section, the finding is placed at the written angle,
        // where the change has to be made. An entry without one keeps the position from the index.
        for (std::size_t i = 0; i < p.g.abschnitte.size(); ++i) {
            const Eintragung& w = p.g.abschnitte[i].tafeln[0].winkel;
            if (p.paarung.eintrag[i] == j && w.wert >= 0) ort = w.wert;
        }
        p.melde(Regel::SECTION_ORDER, ort,
                "The section of " + p.zeile(buch.elev[j].datei_pos) + " has the angle " + zahltext(winkel) +
                    ", which is not above the angle " + zahltext(davor) + " of the section before (" +
                    p.zeile(buch.elev[j - 1].datei_pos) +
                    "): the switch of target elevation takes the first section for the lowest angle and the last "
                    "for the highest, and interpolates between neighbours, so angles between are answered from the "
                    "wrong sections or refused.",
                "Order the sections by ascending ZIELHOEHENWINKEL, each angle once.");
        // One finding for the whole book: further angles out of order are not looked for.
        return;
    }
}

// The index of a book without angles: one section, the last, is read.
void pruefeIndexOhneWinkel(Pruefung& p) {
    const Gliederung& g = p.g;
    const Buchinhalt& buch = *p.buch;
    // Index entries contradict a book whose tables name no angle. The checks below are about entry
    // 0, the place of the one section read, and do not apply then.
    if (buch.anzahl_elev > 0) {
        p.melde(Regel::SECTION_ANGLE, buch.elev[1].datei_pos,
                "The book names no target elevation angle in its tables, but the scan for sections finds "
                "ZIELHOEHENWINKEL near the STANDARD_TAFEL here, so the book is read as one with sections.",
                "Keep the word ZIELHOEHENWINKEL out of a book without sections.");
        return;
    }
    if (g.abschnitte.empty()) return;
    // Leaves out the last section, which is the one read. Written as i + 1 < size() because size()
    // - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < g.abschnitte.size(); ++i) {
        p.melde(Regel::SECTION_NOT_READ, g.abschnitte[i].tafeln[0].kopf,
                "The book names no target elevation angles, so only its last section is read; this "
                "section's tables are not.",
                "Keep one standard table, or name each section's angle with ZIELHOEHENWINKEL.");
    }
    // In a book without angles entry 0 holds the start of the section read. It has to be the
    // keyword of the last written standard table; any other place is explained like a false
    // section start.
    if (buch.elev[0].datei_pos != g.abschnitte.back().tafeln[0].kopf)
        erklaereFalschenAbschnitt(p, buch.elev[0].datei_pos);
}

// A table in a section's set beyond the tables the section writes: read
// from a table of the book, from the keyword inside other text, or kept
// from the section read before.
void meldeFremdeTafel(Pruefung& p, const std::vector<GeschriebeneTafel>& tafeln, const Abschnittspur& a,
                      const Satztafel& gelesen, int t) {
    const long long kopfzeile = a.tafel[t].kopfzeile;
    const GeschriebeneTafel* quelle = kopfzeile >= 0 ? tafelBei(p.g, kopfzeile) : nullptr;
    // True when the header taken is no table's own header line, whether it lies outside the tables
    // or on some line within one. A negative kopfzeile means that no header was read for this
    // place, and the table is then described as left from the section before.
    const bool im_text = kopfzeile >= 0 && (quelle == nullptr || quelle->kopfzeile != kopfzeile);
    const char* parameter = gelesen.belegung.parameter;
    // The standard table in front is not counted, hence size() - 1: a section with its standard
    // table and two others is said to hold 2.
    p.melde(Regel::FOREIGN_TABLE, im_text ? kopfzeile : tafeln[0].kopf,
            "The section holds " + std::to_string(tafeln.size() - 1) +
                " non-standard tables, but the library's set of it holds a further table " +
                (parameter[0] != '\0' ? zitat(parameter) : std::string("without PARAMETER")) + " in place " +
                std::to_string(t) +
                (im_text ? ", read from here (\"" + p.zeilentext(kopfzeile) +
                               "\"), where the keyword NICHT_STD_TAFEL stands inside other text"
                 : quelle != nullptr ? ", read from " + tafelName(p, *quelle)
                                     : ", left from the section read before") +
                (parameter[0] != '\0' ? "; the computation uses it."
                                      : "; the computation passes over it, but the library shows it as a table of "
                                        "the book."),
            im_text ? "Keep the word NICHT_STD_TAFEL out of rows and comments."
                    : "Give every section the same non-standard tables in the same order.");
}

// The tables of a section as written against the set read from it, slot
// by slot. Once a table is read with another's column assignment, the
// tables behind it are too: their assignment is not compared any more.
void pruefeTafelnDesAbschnitts(Pruefung& p, const std::vector<GeschriebeneTafel>& tafeln, const Abschnittspur& a) {
    const Tafelsatz& satz = p.satz(a.nummer);
    bool folge = false;
    // Once the reader's lines are derailed, the tables behind are read
    // from the wrong lines: that finding says so, they raise nothing more.
    bool entgleist = false;
    for (int t = 0; t <= NICHT_STD_TAFELN; ++t) {
        if (static_cast<std::size_t>(t) >= tafeln.size()) {
            if (hatInhalt(satz[t]) && t > 0 && !folge && !entgleist) meldeFremdeTafel(p, tafeln, a, satz[t], t);
            continue;
        }
        if (entgleist) {
            p.falsche_tafeln.emplace_back(a.nummer, t);
            continue;
        }
        Tafelvergleich v{p,
                         tafeln[static_cast<std::size_t>(t)],
                         satz[t],
                         a.tafel[t],
                         t > 0 ? &a.tafel[t - 1] : nullptr,
                         t > 0 ? &tafeln[static_cast<std::size_t>(t - 1)] : nullptr,
                         p.paarung.winkel,
                         &a != &p.spur.abschnitte.front(),
                         std::any_of(p.falsche_tafeln.begin(), p.falsche_tafeln.end(),
                                     [&](const auto& f) { return f.second == t && f.first != a.nummer; })};
        const std::size_t vorher = p.befunde.size();
        if (!folge && v.pruefeBelegungsquelle()) {
            v.pruefeEintraege();
            v.pruefeZeilenlaenge();
            v.pruefeWinkelUndParameter();
        } else {
            folge = true;
        }
        const bool falsch = folge || v.geerbt || p.befunde.size() > vorher;
        const std::size_t vor_zeilen = p.befunde.size();
        entgleist = !pruefeZeilen(p, {v.t, v.gelesen, v.spur, a.ende, !falsch && !p.abschnittFalsch(a.nummer)});
        // Values under no name are a column assignment read otherwise than
        // meant: the table is not compared with the other sections' either.
        const bool unbenannt =
            std::any_of(p.befunde.begin() + static_cast<long>(vor_zeilen), p.befunde.end(),
                        [](const Befund& b) { return b.regel == beschreibung(Regel::UNNAMED_COLUMN).id; });
        if (falsch || entgleist || unbenannt) p.falsche_tafeln.emplace_back(a.nummer, t);
    }
    for (std::size_t t = NICHT_STD_TAFELN + 1; t < tafeln.size(); ++t) {
        p.melde(Regel::TOO_MANY_TABLES, tafeln[t].kopf,
                tafelName(p, tafeln[t]) + " is not read: a section holds at most 12 non-standard tables.",
                "Keep at most 12 non-standard tables in a section.");
    }
}

}  // namespace

// Needs p.g, p.spur, p.buch and p.paarung complete. Stray text and the index are judged before the
// tables, and p.paarung.winkel decides which of the two kinds of index the book is held against.
void pruefeAbschnitte(Pruefung& p) {
    pruefeStreutext(p);
    if (p.paarung.winkel) {
        pruefeIndexMitWinkeln(p);
        pruefeAbschnittsfolge(p);
    } else pruefeIndexOhneWinkel(p);
    if (p.g.abschnitte.empty()) {
        p.melde(Regel::NO_TABLE, p.g.wurf_buch, "The book has no standard table, so it holds no firing data.",
                "Write a table section beginning with STANDARD_TAFEL behind the header.");
    }
    for (std::size_t i = 0; i < p.g.abschnitte.size(); ++i) {
        // A null link means that nothing was read for this written section. Its tables have no
        // counterpart to be compared with and are skipped here; the index checks above speak of
        // such sections.
        if (const Abschnittspur* a = p.paarung.spur[i]) pruefeTafelnDesAbschnitts(p, p.g.abschnitte[i].tafeln, *a);
    }
}

}  // namespace wurfbuch_intern
