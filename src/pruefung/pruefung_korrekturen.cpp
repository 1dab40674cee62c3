// The checker's rules on the correction tables: which are read, which of
// the sections' tables is in force, and the one in force as written against
// as read.
#include <algorithm>

#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

namespace {

// Whether a written correction table says what the table in force holds.
bool gleicheKorrektur(const Pruefung& p, const GeschriebeneKorrektur& k, const Korrekturtafel& gelesen) {
    // The written names are put in upper case and cut to NAMEN_LAENGE first, so text behind that
    // length makes no difference. The row counts must agree too, which lets the loop below use n
    // as an index into both tables.
    if (gross(k.parameter.text).substr(0, NAMEN_LAENGE) != gelesen.parameter ||
        gross(k.belegung.text).substr(0, NAMEN_LAENGE) != gelesen.belegung ||
        k.zeilen.size() != static_cast<std::size_t>(gelesen.zeilen))
        return false;
    for (std::size_t n = 0; n < k.zeilen.size(); ++n) {
        const std::vector<float> werte = zeilenwerte(p.text, k.zeilen[n]);
        // Only the values that are written are compared, up to SPALTEN. A written row with fewer
        // values than the row read still counts as equal as long as those it has agree.
        for (std::size_t i = 0; i < werte.size() && i < static_cast<std::size_t>(SPALTEN); ++i) {
            if (!gleich(werte[i], gelesen.daten[n].werte[i])) return false;
        }
    }
    return true;
}

// Whether two written correction tables say the same.
bool gleichGeschrieben(const Pruefung& p, const GeschriebeneKorrektur& a, const GeschriebeneKorrektur& b) {
    // Both sides are written text here, so the names are compared at full length: two names that
    // part only behind NAMEN_LAENGE make two different tables.
    if (gross(a.parameter.text) != gross(b.parameter.text) || gross(a.belegung.text) != gross(b.belegung.text) ||
        a.zeilen.size() != b.zeilen.size())
        return false;
    for (std::size_t n = 0; n < a.zeilen.size(); ++n) {
        // An exact comparison is enough because both rows pass through the same conversion: 1.5
        // and 1.50 give equal floats. The vectors must also have the same length, so an additional
        // value in one row is a difference.
        if (zeilenwerte(p.text, a.zeilen[n]) != zeilenwerte(p.text, b.zeilen[n])) return false;
    }
    return true;
}

}  // namespace

// Returns the index of the first row whose condition is not strictly above that of the row before.
// Row 0 has no row before it, which frees 0 to mean that the order is right; a table with no row
// or one row gives 0 too. Conditions 10, 20, 20 give 2.
int ersteUngeordneteZeile(const Korrekturtafel& k) {
    for (int n = 1; n < k.zeilen; ++n) {
        // The negated > catches equal and falling neighbours, and also a value that is not a
        // number, since an ordered comparison with it is false; <= would let that one pass.
        if (!(k.daten[n].werte[0] > k.daten[n - 1].werte[0])) return n;
    }
    return 0;
}

namespace {

// Why a written correction table is not read: the distance rule it breaks.
void erklaereUngeleseneKorrektur(Pruefung& p, const Paarung::Korrektur& k, const GeschriebeneKorrektur* vorige) {
    const long long anfang = k.abschnitt;
    const long long kopf = k.geschrieben->kopf;
    const long long ende_schluessel = kopf + Buchformat::LAENGE_KORREKTUR_TAFEL;
    const long long vorige_ende = vorige != nullptr ? vorige->kopf + Buchformat::LAENGE_KORREKTUR_TAFEL : -1;
    const long long lese_anfang = p.spur.abschnitte.empty() ? 0 : p.spur.abschnitte.back().anfang;
    std::string grund, abhilfe;
    // The causes are tried in a fixed order and the first that fits is reported, so a table that
    // breaks several rules gets one finding. A negative section start means that the table belongs
    // to no section. In a book without indexed angles the table must also not stand before the
    // section read last.
    if (anfang < 0 || (p.buch->anzahl_elev == 0 && kopf < lese_anfang)) {
        grund =
            "it stands before the table section that is read, and correction tables are looked for only from its "
            "start on";
        abhilfe = "Move the correction table behind the standard table's header line.";
    } else if (ende_schluessel - anfang < FENSTER) {
        grund = "its keyword ends " + std::to_string(ende_schluessel - anfang) +
                " characters after the start of its section, and the first 511 are passed over";
        // The shortfall is what the keyword's end still lacks to FENSTER. With FENSTER at the 511
        // of the message and a keyword ending 500 characters after the section's start, 11 more
        // are asked for; at a distance of 511 this branch is no longer taken.
        abhilfe = "Put at least " + std::to_string(FENSTER - (ende_schluessel - anfang)) + " more characters between " +
                  p.zeile(anfang) + " and " + p.zeile(kopf) + ".";
    } else if (vorige != nullptr && ende_schluessel - vorige_ende < Buchformat::KORREKTUR_ABSTAND) {
        grund = "its keyword ends " + std::to_string(ende_schluessel - vorige_ende) +
                " characters after the previous correction table's keyword, and reading that one passes over the "
                "next " +
                std::to_string(Buchformat::KORREKTUR_ABSTAND);
        abhilfe = "Put at least " + std::to_string(Buchformat::KORREKTUR_ABSTAND - (ende_schluessel - vorige_ende)) +
                  " more characters between " + p.zeile(vorige->kopf) + " and " + p.zeile(kopf) + ".";
    } else if (vorige != nullptr && vorige->ende_schluss >= 0 &&
               ende_schluessel - vorige->ende_schluss < Buchformat::KORREKTUR_HINTER_ENDE) {
        grund = "its keyword ends " + std::to_string(ende_schluessel - vorige->ende_schluss) +
                " characters after the previous table's end line, and the next " +
                std::to_string(Buchformat::KORREKTUR_HINTER_ENDE) + " are passed over";
        abhilfe = "Put at least " +
                  std::to_string(Buchformat::KORREKTUR_HINTER_ENDE - (ende_schluessel - vorige->ende_schluss)) +
                  " more characters between " + p.zeile(vorige->ende) + " and " + p.zeile(kopf) + ".";
    } else if (p.laenge - ende_schluessel < FENSTER) {
        grund = "fewer than 511 characters follow its keyword in the book";
        abhilfe = "Put at least " + std::to_string(FENSTER - (p.laenge - ende_schluessel)) +
                  " more characters behind it, for example comment lines at the end of the book.";
    } else {
        // Reached when none of the distances above is too short; the number of tables in the
        // section is then the cause that remains.
        grund = "a section holds at most 3 correction tables that are read";
        abhilfe = "Keep at most 3 correction tables in a section.";
    }
    p.melde(Regel::CORRECTION_NOT_READ, kopf, "The correction table is not read: " + grund + ".", abhilfe);
}

void pruefeUngeleseneKorrekturen(Pruefung& p) {
    const GeschriebeneKorrektur* vorige = nullptr;
    long long vorige_anfang = -2;
    for (const Paarung::Korrektur& k : p.paarung.korrekturen) {
        // A previous table counts only within the same section. The start value of vorige_anfang
        // does not matter on the first pass: vorige is null already, whatever the comparison
        // gives.
        if (k.abschnitt != vorige_anfang) vorige = nullptr;
        vorige_anfang = k.abschnitt;
        if (!k.gelesen) erklaereUngeleseneKorrektur(p, k, vorige);
        vorige = k.geschrieben;
    }
}

// The book keeps one set of correction tables: each section read puts its
// tables into the places 1, 2, 3 over those of the sections before. The
// load reads a section more than once; one finding for each table.
void pruefeKorrekturenDerAbschnitte(Pruefung& p) {
    std::vector<long long> gemeldet;
    for (int c = 0; c < KORREKTUREN; ++c) {
        const Abschnittspur* quelle = nullptr;
        for (const Abschnittspur& a : p.spur.abschnitte) {
            // The loop runs on instead of stopping at the first hit, so quelle ends at the last
            // section that has a table read into this place, the one whose content stays in the
            // book.
            if (a.korrektur[c].gelesen) quelle = &a;
        }
        if (quelle == nullptr) continue;
        // Tables written the same are the same table, even where a mistake
        // in them makes the reader take them otherwise.
        const GeschriebeneKorrektur* geltend = p.paarung.geschriebeneKorrektur(quelle->korrektur[c].schluessel);
        for (const Abschnittspur& a : p.spur.abschnitte) {
            const GeschriebeneKorrektur* k = p.paarung.geschriebeneKorrektur(a.korrektur[c].schluessel);
            // Skipped are the source itself, sections with nothing read in this place, keywords
            // that belong to no written table, tables reported before, and tables that agree with
            // the one in force. Where the source's keyword matches no written table, the
            // comparison falls back on the values held in p.buch.
            if (&a == quelle || !a.korrektur[c].gelesen || k == nullptr ||
                std::find(gemeldet.begin(), gemeldet.end(), k->kopf) != gemeldet.end() ||
                (geltend != nullptr ? gleichGeschrieben(p, *k, *geltend)
                                    : gleicheKorrektur(p, *k, p.buch->korrektur[c])))
                continue;
            gemeldet.push_back(k->kopf);
            p.melde(Regel::CORRECTION_SECTIONS, k->kopf,
                    "This correction table is not used: a book keeps one set of correction tables for all its "
                    "sections, and the one at the same place in a later section (" +
                        p.zeile(quelle->korrektur[c].schluessel) + ") replaces it for every target elevation angle.",
                    "Give every section the same correction tables, or write them in one section only.");
        }
    }
}

// The rows of a correction table in force as written against as read.
void pruefeKorrekturzeilen(Pruefung& p, const GeschriebeneKorrektur& k, const Korrekturtafel& gelesen) {
    // The first position behind the window of FENSTER characters that starts right after the
    // keyword. Whether an unread row ends before it decides between the two causes given below.
    const long long fenster_ende = k.kopf + Buchformat::LAENGE_KORREKTUR_TAFEL + FENSTER;
    std::size_t n = 0;
    for (const Datenzeile& d : k.zeilen) {
        // Rows are matched from the top, so the first written row beyond the count read marks
        // where reading stopped. It gets the finding, and the rows behind it are not looked at.
        if (n >= static_cast<std::size_t>(gelesen.zeilen)) {
            const bool hinter_fenster = d.ende >= fenster_ende;
            p.melde(Regel::CORRECTION_ROWS, d.position,
                    "The row " + zitat(p.text_von(d)) + " of the correction table is not read: " +
                        (hinter_fenster ? "the block reaches beyond the 511 characters behind KORREKTUR_TAFEL"
                                        : "a row is counted only when a line end follows its last value") +
                        ".",
                    hinter_fenster ? "Shorten the table (fewer rows or shorter numbers) so that the closing brace "
                                     "lies within 511 characters of KORREKTUR_TAFEL."
                                   : "Put the closing brace on a line of its own.");
            break;
        }
        pruefeWerte(p, d, gelesen.daten[n], Regel::CORRECTION_ROWS, "The correction table's row");
        ++n;
    }
    // The opposite case: every written row was compared above and read rows are left over. One
    // table cannot raise both findings about the count.
    if (static_cast<std::size_t>(gelesen.zeilen) > k.zeilen.size()) {
        p.melde(Regel::CORRECTION_ROWS, k.kopf,
                "The correction table is read with " + std::to_string(gelesen.zeilen) + " rows, but " +
                    std::to_string(k.zeilen.size()) + " are written.",
                "End each row with the line end directly behind its last value, the first row on the line of '{'.");
    }
}

// The rows of a correction table in force must ascend in their condition:
// the correction is interpolated between the first row at or above the
// condition and the row before it.
void pruefeKorrekturfolge(Pruefung& p, const GeschriebeneKorrektur& k, const Korrekturtafel& gelesen) {
    if (const int n = ersteUngeordneteZeile(gelesen)) {
        const float wert = gelesen.daten[n].werte[0], davor = gelesen.daten[n - 1].werte[0];
        // More rows may be read than are written. The row read then has no line of its own, and
        // the finding goes to the table's header.
        const long long ort =
            static_cast<std::size_t>(n) < k.zeilen.size() ? k.zeilen[static_cast<std::size_t>(n)].position : k.kopf;
        p.melde(Regel::CORRECTION_ORDER, ort,
                "The correction table's row " + std::to_string(n + 1) + " has the " + gelesen.parameter + " " +
                    zahltext(wert) + ", which is not above the " + zahltext(davor) +
                    " of the row before: the correction is interpolated between the first row at or above the "
                    "condition and the row before it, so the rows must ascend.",
                "Order the rows by ascending " + std::string(gelesen.parameter) + ", each value once.");
    }
}

// A correction table in force against the written table it is read from.
void pruefeGeltendeKorrektur(Pruefung& p, const Korrekturspur& s, const Korrekturtafel& gelesen) {
    const GeschriebeneKorrektur* k = p.paarung.geschriebeneKorrektur(s.schluessel);
    if (k == nullptr) {
        p.melde(Regel::FOREIGN_CORRECTION, s.schluessel,
                "A correction table is read from here (\"" + p.zeilentext(s.schluessel) +
                    "\"), which is no correction table.",
                "Keep the word KORREKTUR_TAFEL out of comments and other text.");
        return;
    }
    const std::string par = gross(k->parameter.text), bel = gross(k->belegung.text);
    // A quoted PARAMETER and names longer than NAMEN_LAENGE are reported even when the cut words
    // agree with those read.
    if (k->parameter.zitiert || par.size() > NAMEN_LAENGE || bel.size() > NAMEN_LAENGE ||
        par.substr(0, NAMEN_LAENGE) != gelesen.parameter || bel.substr(0, NAMEN_LAENGE) != gelesen.belegung) {
        p.melde(Regel::CORRECTION_TABLE, k->kopf,
                "The correction table's PARAMETER and BELEGUNG are written as " + zitat(k->parameter.text) + " and " +
                    zitat(k->belegung.text) + " but read as " + zitat(gelesen.parameter) + " and " +
                    zitat(gelesen.belegung) +
                    ": both are taken as words of at most 47 characters from the 511 characters behind "
                    "KORREKTUR_TAFEL.",
                "Write PARAMETER = NAME and BELEGUNG = NAME as words of at most 47 characters on the lines after "
                "KORREKTUR_TAFEL.");
    }
    if (s.klammer >= 0 && s.klammer != k->klammer_auf) {
        p.melde(Regel::CORRECTION_ROWS, s.klammer,
                "The correction table's rows are read from the '{' here, not from its DATENBLOCK block: the reader "
                "takes the first DATENBLOCK in the 511 characters behind KORREKTUR_TAFEL and the first '{' behind "
                "it.",
                "Write DATENBLOCK = { on a line of its own behind PARAMETER and BELEGUNG, and keep the word "
                "DATENBLOCK out of other lines of the table.");
        // Rows taken from another block cannot be matched with the written ones, so neither their
        // values nor their order are checked.
        return;
    }
    pruefeKorrekturzeilen(p, *k, gelesen);
    pruefeKorrekturfolge(p, *k, gelesen);
}

}  // namespace

// Needs p.spur, p.paarung and p.buch filled by the load before it is called. First come the tables
// that were not read, then those replaced by a later section, and last the tables in force,
// compared with their text.
void pruefeKorrekturen(Pruefung& p) {
    pruefeUngeleseneKorrekturen(p);
    pruefeKorrekturenDerAbschnitte(p);
    // The tables in force after the load: each read by the last section
    // that has one in its place. A table found from an earlier section's
    // start may hold two places; it is compared once.
    std::vector<long long> geprueft;
    for (int c = 0; c < KORREKTUREN; ++c) {
        const Korrekturspur* s = nullptr;
        for (const Abschnittspur& a : p.spur.abschnitte) {
            if (a.korrektur[c].gelesen) s = &a.korrektur[c];
        }
        if (s == nullptr || std::find(geprueft.begin(), geprueft.end(), s->schluessel) != geprueft.end()) continue;
        geprueft.push_back(s->schluessel);
        // The trace s and the table passed with it must come from the same place c: s says where
        // in the text it was read, the table what came of it.
        pruefeGeltendeKorrektur(p, *s, p.buch->korrektur[c]);
    }
}

}  // namespace wurfbuch_intern
