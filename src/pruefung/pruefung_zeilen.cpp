// The checker's rules on the rows of a table: where the reader begins and
// ends them, which lines it takes as rows, and the ranges they carry. A
// mistake among the rows (a row skipped, split, doubled or missing, an end
// line the reader does not take) moves every row behind it to another
// range, or every table behind it to other lines: it gives one finding,
// which says so, and what follows from it raises nothing more.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

int rasterZeilen(const param_typ& para) {
    const float zeilen = (para.max - para.min) / para.delta + 1.0f;
    if (!(zeilen >= 1.0f)) return 0;
    return zeilen >= static_cast<float>(ZEILEN) + 1.0f ? ZEILEN + 1 : static_cast<int>(zeilen);
}

namespace {

const std::string RASTERREGEL =
    ". The rows must carry the ranges MIN, MIN + DELTA, ... MAX of the header, one row each, for the firing data to "
    "be computed at the right ranges";

std::string anzahl(long long n, const std::string& einzahl, const std::string& mehrzahl) {
    return std::to_string(n) + " " + (n == 1 ? einzahl : mehrzahl);
}

// A line a person reads as a row with a slip of the keyboard in a number
// ("15l.4", "O.5", "33.7,5"): every value holds a digit, at least one is a
// number, and in the others a character breaks the number. The position of
// the first such character; -1 for any other line.
long long buchstabeInZahl(const Pruefung& p, const Datenzeile& d) {
    long long bruch = -1;
    bool zahl = false;
    for (long long q = d.position; q < d.ende;) {
        while (q < d.ende && (p.text[q] == ' ' || p.text[q] == '\t' || p.text[q] == '\r')) ++q;
        if (q >= d.ende) break;
        long long bis = q;
        bool ziffer = false;
        for (; bis < d.ende && p.text[bis] != ' ' && p.text[bis] != '\t' && p.text[bis] != '\r'; ++bis)
            ziffer = ziffer || (p.text[bis] >= '0' && p.text[bis] <= '9');
        std::size_t laenge;
        leseZahl(p.text + q, p.text + bis, &laenge);
        if (laenge == static_cast<std::size_t>(bis - q)) {
            zahl = true;
        } else {
            if (!ziffer) return -1;
            if (bruch < 0) bruch = q + static_cast<long long>(laenge);
        }
        q = bis;
    }
    return zahl ? bruch : -1;
}

// The value as written in which the position stands.
std::string wertBei(const Pruefung& p, const Datenzeile& d, long long stelle) {
    long long von = stelle, bis = stelle;
    while (von > d.position && p.text[von - 1] != ' ' && p.text[von - 1] != '\t') --von;
    while (bis < d.ende && p.text[bis] != ' ' && p.text[bis] != '\t' && p.text[bis] != '\r') ++bis;
    return p.stueck(von, bis);
}

// Why a line a person reads as a row is not read as one.
std::string zeilenGrund(const Pruefung& p, const Datenzeile& d, std::string* abhilfe) {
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

class Zeilen {
public:
    Zeilen(Pruefung& p, const Zeilenpruefung& z) : p_(p), z_(z), t_(z.t), para_(p.buch->para) {}

    bool pruefe() {
        if (!z_.spur.gelesen) return pruefeUngelesen();
        if (!pruefeAnfang()) return false;
        const bool zuviele = pruefeZuviele();
        if (!zuviele && !pruefeEnde()) return false;
        pruefeZeilen();
        if (z_.raster && !verschoben_) pruefeRaster();
        if (z_.raster) pruefeUnbenannteSpalten();
        return !zuviele;
    }

private:
    std::string name() const { return tafelName(p_, t_); }
    // The same at the start of a sentence.
    std::string Name() const {
        std::string n = name();
        n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
        return n;
    }
    const char* endzeile() const { return t_.standard ? "ENDE STANDARD_TAFEL" : "ENDE NICHT_STD_TAFEL"; }
    // The start of the line behind the one that holds the position.
    long long naechsteZeile(long long position) const {
        const std::size_t zeile = static_cast<std::size_t>(p_.g.zeileVon(position));
        return zeile < p_.g.zeilen.size() ? p_.g.zeilen[zeile] : position;
    }
    // The lines a person reads as rows: those of numbers, and those with a
    // slip in a number.
    bool istZeile(const Datenzeile& d) const { return d.zahlen || buchstabeInZahl(p_, d) >= 0; }
    std::size_t zeilenzahl() const {
        return static_cast<std::size_t>(
            std::count_if(t_.zeilen.begin(), t_.zeilen.end(), [&](const Datenzeile& d) { return istZeile(d); }));
    }
    // The written line of read row i, when the table writes it.
    const Datenzeile* geschrieben(std::size_t i) const {
        if (i >= z_.spur.zeilen.size()) return nullptr;
        for (const Datenzeile& d : t_.zeilen) {
            if (d.zeile == z_.spur.zeilen[i]) return &d;
        }
        return nullptr;
    }
    // Where read row i stands: its first value, or the table's header.
    long long zeilenOrt(std::size_t i) const {
        if (const Datenzeile* d = geschrieben(i)) return d->position;
        return i < z_.spur.zeilen.size() ? z_.spur.zeilen[i] : t_.kopf;
    }

    // The reading of the section's tables stops before this one. Without
    // rows there is nothing lost here, and the tables behind are compared.
    bool pruefeUngelesen() {
        if (t_.zeilen.empty()) return true;
        p_.melde(Regel::ROWS_NOT_READ, t_.kopf,
                 "The rows of " + name() +
                     " are not read: the reading of the section's tables stops before it, at a line that holds "
                     "STANDARD_TAFEL or at the end of the book.",
                 "Keep the word STANDARD_TAFEL out of comments between the tables of a section, and end the book "
                 "with a line end.");
        return false;
    }

    // The reader takes this table's header and its DATENBLOCK line.
    bool pruefeAnfang() {
        const Tafelspur& s = z_.spur;
        if (s.zeilenkopf >= 0 && p_.g.zeilenanfang(s.zeilenkopf) != t_.kopfzeile) {
            p_.melde(Regel::FOREIGN_ROWS, t_.kopf,
                     "The rows of " + name() + " are read from " + p_.zeile(s.zeilenkopf) + " on.",
                     "Keep the tables of a section in order, each with its end line.");
            return false;
        }
        if (s.datenblock >= 0 &&
            (t_.datenblock < 0 || p_.g.zeilenanfang(s.datenblock) != p_.g.zeilenanfang(t_.datenblock))) {
            const long long ort = t_.datenblock >= 0                ? t_.datenblock
                                  : t_.zeilenlaenge.schluessel >= 0 ? naechsteZeile(t_.zeilenlaenge.schluessel)
                                                                    : t_.kopf;
            const std::string weiter = "; the tables behind it in the section are read from the wrong lines.";
            if (t_.datenblock >= 0 && s.zeilenlaenge > t_.datenblock) {
                // Its own DATENBLOCK stands before the head the reader took.
                p_.melde(Regel::FOREIGN_ROWS, t_.datenblock,
                         "The reader reads the rows of " + name() + " behind the DATENBLOCK of " +
                             p_.zeile(s.datenblock) + ", not behind this one: it takes the table's ZEILENLAENGE "
                             "from " + p_.zeile(s.zeilenlaenge) + ", and looks for DATENBLOCK only behind that" +
                             weiter,
                         "Mend the table's head as the finding before it says, so that the reader takes its own "
                         "lines.");
                return false;
            }
            p_.melde(Regel::FOREIGN_ROWS, ort,
                     Name() +
                         " has no line that begins with DATENBLOCK here, so the reader looks on for one and "
                         "reads the rows behind the DATENBLOCK of " +
                         p_.zeile(s.datenblock) + weiter,
                     "Write DATENBLOCK on a line of its own between ZEILENLAENGE and the first row.");
            return false;
        }
        return true;
    }

    // More than 600 rows: the reader stops at the 601st, and the next
    // table's reader goes on from there. One finding for all of them.
    bool pruefeZuviele() {
        const std::size_t n = zeilenzahl();
        if (n <= static_cast<std::size_t>(ZEILEN) || t_.standard) return false;
        std::size_t k = 0;
        for (const Datenzeile& d : t_.zeilen) {
            if (!istZeile(d) || k++ < static_cast<std::size_t>(ZEILEN)) continue;
            p_.melde(Regel::TOO_MANY_ROWS, d.position,
                     Name() + " has " + std::to_string(n) + " rows, and a table holds " + std::to_string(ZEILEN) +
                         ": the reader stops here, so " + anzahl(static_cast<long long>(n) - ZEILEN, "row", "rows") +
                         " from here on " + (n - ZEILEN == 1 ? "is" : "are") +
                         " not read, and the next table's reader goes on from this line.",
                     "Give the table at most " + std::to_string(ZEILEN) + " rows.");
            break;
        }
        verschoben_ = true;
        return true;
    }

    // The reader ends the rows at the end line a person sees.
    bool pruefeEnde() {
        const long long ende = z_.spur.ende >= 0 ? p_.g.zeilenanfang(z_.spur.ende) : -1;
        if (t_.ende >= 0 && ende == t_.ende) return true;
        // A section that ends inside the table is the index's mistake, found there.
        if (ende < 0 && t_.ende >= 0 && z_.abschnittsende <= t_.ende) return false;
        const std::string weiter = "; the tables behind it in the section are read from the wrong lines.";
        if (t_.ende < 0) {
            // No end line: harmless when nothing follows that the reader could take.
            const std::vector<long long>& gelesen = z_.spur.zeilen;
            const long long letzte = t_.zeilen.empty() ? t_.kopf : t_.zeilen.back().position;
            const bool fremde = std::any_of(gelesen.begin(), gelesen.end(), [&](long long z) {
                return std::none_of(t_.zeilen.begin(), t_.zeilen.end(),
                                    [&](const Datenzeile& d) { return d.zeile == z; });
            });
            if (!fremde && ende < 0) return true;
            p_.melde(Regel::FOREIGN_ROWS, letzte,
                     Name() +
                         " has no end line behind its last row, so the reader takes the rows behind it as well, "
                         "up to " +
                         (ende >= 0 ? p_.zeile(ende) : std::string("the end of the section")) + weiter,
                     std::string("Write the end line \"  ") + endzeile() + "\" behind the table's last row.");
            return false;
        }
        if (ende >= 0 && ende < t_.ende) {
            p_.melde(Regel::END_LINE, p_.stelleInZeile(ende, Buchformat::ENDE),
                     "The reader ends the rows of " + name() + " at this line, since it holds " + zitat(endzeile()) +
                         ": the rows below it, up to the end line of " + p_.zeile(t_.ende) + ", are not read" + weiter,
                     std::string("Keep the words \"") + endzeile() + "\" out of the lines among the rows.");
            return false;
        }
        p_.melde(Regel::END_LINE, t_.ende_position,
                 "This line ends " + name() + " to a person (" + zitat(p_.zeilentext(t_.ende)) +
                     "), but the reader ends a table's rows only at a line that holds " + zitat(endzeile()) +
                     ": it reads on and takes the rows behind it, up to " +
                     (ende >= 0 ? p_.zeile(ende) : std::string("the end of the section")) + weiter,
                 std::string("Write the end line as \"  ") + endzeile() + "\", one blank between the words.");
        return false;
    }

    // Each line a person reads as a row against what the reader takes.
    void pruefeZeilen() {
        for (const Datenzeile& d : t_.vor_datenblock) {
            if (!d.zahlen || t_.datenblock < 0) continue;
            p_.melde(Regel::ROW_SKIPPED, d.position,
                     "The line " + zitat(p_.text_von(d)) + " stands before the DATENBLOCK line (" +
                         p_.zeile(t_.datenblock) + "), and the reader takes rows only behind it" + folgen(0, "early") +
                         ".",
                     "Write DATENBLOCK on the line before the first row.");
            verschoben_ = true;
            break;
        }
        const std::vector<long long>& gelesen_ab = z_.spur.zeilen;
        int uebersprungen = 0;
        std::size_t r = 0, zeile = 0;
        for (const Datenzeile& d : t_.zeilen) {
            const bool ist_zeile = istZeile(d);
            if (ist_zeile && zeile++ >= static_cast<std::size_t>(ZEILEN)) break;
            while (r < gelesen_ab.size() && gelesen_ab[r] < d.zeile) ++r;
            const bool gelesen_als_zeile = r < gelesen_ab.size() && gelesen_ab[r] == d.zeile;
            if (!gelesen_als_zeile) {
                if (ist_zeile && uebersprungen++ < 3) meldeUebersprungen(d, r);
                continue;
            }
            if (r >= static_cast<std::size_t>(z_.gelesen.zeilen)) continue;
            if (!d.zahlen) {
                p_.melde(Regel::ROW_VALUE, d.position,
                         "The line " + zitat(p_.text_von(d)) + " is read as a row of numbers.",
                         "Write rows with numbers only, and other text as comment lines beginning with '#'.");
                verschoben_ = true;
                continue;
            }
            const std::size_t vorher = p_.befunde.size();
            pruefeWerte(p_, d, z_.gelesen.daten[r], Regel::ROW_VALUE, "The row");
            // A range read otherwise is compared with the grid no more.
            verschoben_ = verschoben_ || p_.befunde.size() > vorher;
        }
        pruefeZeilenlaenge();
    }

    // What a mistake does to the read rows from row i on, which stand
    // `wo` ("behind it", "from here on").
    std::string folgen(std::size_t i, const char* richtung, const char* wo = "behind it") const {
        const long long danach = static_cast<long long>(z_.gelesen.zeilen) - static_cast<long long>(i);
        if (danach <= 0) return "";
        return ", so the " + anzahl(danach, "row", "rows") + " " + wo + " " + (danach == 1 ? "is" : "are") +
               " read one range step " + richtung;
    }

    void meldeUebersprungen(const Datenzeile& d, std::size_t r) {
        const long long buchstabe = d.zahlen ? -1 : buchstabeInZahl(p_, d);
        std::string grund, abhilfe;
        if (buchstabe >= 0) {
            const std::string wert = wertBei(p_, d, buchstabe);
            grund = zitat(wert) + " is no number, with " + zitat(std::string(1, p_.text[buchstabe])) +
                    " inside it, and a data line holds only digits, '-', '.', blanks and tabs";
            abhilfe = "Write " + zitat(wert) + " as the number meant, with digits only.";
        } else {
            grund = zeilenGrund(p_, d, &abhilfe);
        }
        p_.melde(
            Regel::ROW_SKIPPED, buchstabe >= 0 ? buchstabe : d.position,
            "The line " + zitat(p_.text_von(d)) + " is skipped, not read as a row: " + grund + folgen(r, "early") + ".",
            abhilfe);
        verschoben_ = true;
    }

    // Rows with more or fewer values than ZEILENLAENGE, as written; a row
    // split over two lines is read as two rows. One finding per table.
    void pruefeZeilenlaenge() {
        if (!t_.zeilenlaenge.zahl.lesbar) return;
        // Compared as written: the number may be anything, 1e40 or -3.
        const double n = t_.zeilenlaenge.zahl.wert;
        for (std::size_t i = 0; i < t_.zeilen.size(); ++i) {
            const Datenzeile& d = t_.zeilen[i];
            if (!d.zahlen || static_cast<double>(d.anzahl) == n) continue;
            const Datenzeile* naechste = i + 1 < t_.zeilen.size() ? &t_.zeilen[i + 1] : nullptr;
            const bool geteilt =
                naechste != nullptr && naechste->zahlen && static_cast<double>(d.anzahl + naechste->anzahl) == n;
            std::string meldung = "The row holds " + std::to_string(d.anzahl) + " values, but ZEILENLAENGE is " +
                                  t_.zeilenlaenge.text + " (" + p_.zeile(t_.zeilenlaenge.schluessel) + ")";
            if (geteilt) {
                std::size_t r = 0;
                while (r < z_.spur.zeilen.size() && z_.spur.zeilen[r] <= d.zeile) ++r;
                meldung += ", and the next line holds the other " + std::to_string(naechste->anzahl) +
                           ": a row split over two lines is read as two rows" + folgen(r, "late");
                verschoben_ = true;
            }
            p_.melde(Regel::ROW_LENGTH, d.position, meldung + ".",
                     geteilt ? "Write the row on one line."
                             : "Write ZEILENLAENGE as the number of values in each row, and each row in full.");
            return;
        }
    }

    // The ranges of the rows against the grid MIN, MIN + DELTA, ... MAX, where
    // the rows carry ranges: the first row that departs.
    void pruefeRaster() {
        // The rows of a book whose BALLISTIK is a slip of PARABEL are a
        // PARABEL book's: that slip is the finding, not the grid.
        if (para_.parabel == 1 || ballistikVertippt(p_) || !(para_.delta > 0.0f) || !(para_.max > para_.min))
            return;
        const Satztafel& tafel = z_.gelesen;
        const int n = std::min(rasterZeilen(para_), ZEILEN);
        if (std::strcmp(tafel.belegung.spalte[1].name, "ENTF") != 0) {
            if (tafel.zeilen < n) meldeFehlendeZeilen(n);
            return;
        }
        const float toleranz = para_.delta * 1e-3f;
        auto beiSoll = [&](float ist, float soll) { return std::fabs(ist - soll) <= toleranz; };
        auto range = [&](int i) { return tafel.daten[i].werte[0]; };
        for (int i = 0; i < tafel.zeilen; ++i) {
            if (i < n && beiSoll(range(i), para_.min + static_cast<float>(i) * para_.delta)) continue;
            meldeAbweichung(i, n);
            return;
        }
        if (tafel.zeilen < n) meldeFehlendeZeilen(n);
    }

    // The table ends before the grid's last range.
    void meldeFehlendeZeilen(int n) {
        const Satztafel& tafel = z_.gelesen;
        const float fehlt = para_.min + static_cast<float>(tafel.zeilen) * para_.delta;
        const long long ort = tafel.zeilen > 0 ? zeilenOrt(static_cast<std::size_t>(tafel.zeilen - 1)) : t_.kopf;
        const std::string meldung =
            Name() + " ends after " + anzahl(tafel.zeilen, "row", "rows") + ", and the grid has " + std::to_string(n) +
            (tafel.zeilen + 1 == n ? ": the row for the range " + zahltext(fehlt) + " is missing"
                                   : ": the rows for the ranges from " + zahltext(fehlt) + " to MAX " +
                                         zahltext(para_.max) + " are missing");
        if (t_.standard)
            p_.melde(Regel::GRID_ROWS, ort, meldung + RASTERREGEL + ".",
                     "Write one row for each range of the grid, or lower MAX to the last row's range.");
        else
            p_.melde(Regel::SHORT_TABLE, ort,
                     meldung +
                         ": row i belongs to the standard table's row i, and the missing rows are read as 0 or "
                         "from an earlier table.",
                     "Give the table one row for each row of the standard table.");
    }

    // Row i departs from the grid: what is most likely wrong, and what it
    // does to the rows behind it.
    void meldeAbweichung(int i, int n) {
        const Satztafel& tafel = z_.gelesen;
        const float toleranz = para_.delta * 1e-3f;
        auto range = [&](int k) { return tafel.daten[k].werte[0]; };
        auto bei = [&](int k, float soll) { return k >= tafel.zeilen || std::fabs(range(k) - soll) <= toleranz; };
        const float ist = range(i), soll = para_.min + static_cast<float>(i) * para_.delta;
        const std::size_t zeile = static_cast<std::size_t>(i);
        int spaeter = -1;
        for (int j = i + 1; j < tafel.zeilen && spaeter < 0; ++j) {
            if (bei(j, soll)) spaeter = j;
        }
        std::string was, abhilfe = "Write one row for each range of the grid, in ascending order.";
        if (i > 0 && ist == range(i - 1)) {
            was = "it repeats the range of the row before it" + folgen(zeile + 1, "late");
            abhilfe = "Remove one of the two rows.";
        } else if (i >= n) {
            was = "the grid (MIN " + zahltext(para_.min) + ", MAX " + zahltext(para_.max) + ", DELTA " +
                  zahltext(para_.delta) + ") has " + std::to_string(n) + " ranges, and the table's rows from here on " +
                  (t_.standard ? "lie beyond it" : "are not used");
            abhilfe = "Remove the rows beyond MAX, or raise MAX.";
        } else if (std::fabs(ist - (soll + para_.delta)) <= toleranz && bei(i + 1, soll + 2.0f * para_.delta)) {
            was = "the row for the range " + zahltext(soll) + " is missing before it" +
                  folgen(zeile, "early", "from here on");
            abhilfe = "Write the row for the range " + zahltext(soll) + ".";
        } else if (spaeter >= 0) {
            was = "the rows are out of order; the row for the range " + zahltext(soll) +
                  " stands further down, in row " + std::to_string(spaeter + 1);
        } else if (bei(i + 1, soll + para_.delta)) {
            was = "the grid has " + zahltext(soll) + " here, and the rows around it fit the grid";
            abhilfe = "Write the range " + zahltext(soll) + ".";
        } else if (i > 0 && ist <= range(i - 1)) {
            was = "the ranges do not ascend here";
        } else {
            was = "the grid has " + zahltext(soll) + " here";
            abhilfe += " Or correct MIN, MAX and DELTA.";
        }
        p_.melde(Regel::GRID_ROWS, zeilenOrt(zeile),
                 "Row " + std::to_string(i + 1) + " of " + name() + " has the range " + zahltext(ist) + ": " + was +
                     RASTERREGEL + ".",
                 abhilfe);
    }

    // Values in a column that no entry of the block names are never used:
    // the first row that holds one (other than 0) in such a column.
    void pruefeUnbenannteSpalten() {
        const Belegung& b = z_.gelesen.belegung;
        // The columns a row's values are looked at in; where the block names
        // every one of them, no row needs to be read.
        const int spalten = std::min(SPALTEN, b.zeilenlaenge);
        int erste_unbenannte = 1;
        while (erste_unbenannte <= spalten && b.spalte[erste_unbenannte].name[0] != '\0') ++erste_unbenannte;
        if (erste_unbenannte > spalten) return;
        float werte[SPALTEN];
        // The written lines run in the order of the rows read: each row's
        // line is looked for from the last one found on, and in all of them
        // only where it is not there, so that a table of 600 rows is not
        // searched 600 times.
        auto weiter = t_.zeilen.begin();
        for (std::size_t i = 0; i < z_.spur.zeilen.size(); ++i) {
            while (weiter != t_.zeilen.end() && weiter->zeile < z_.spur.zeilen[i]) ++weiter;
            const bool gefunden = weiter != t_.zeilen.end() && weiter->zeile == z_.spur.zeilen[i];
            const Datenzeile* d = gefunden ? &*weiter : geschrieben(i);
            if (d == nullptr || !d->zahlen || d->anzahl < erste_unbenannte) continue;
            const int n = zeilenwerte(p_.text, *d, werte, spalten);
            for (int j = erste_unbenannte; j <= n; ++j) {
                // A column of zeros changes nothing, whatever its name.
                if (b.spalte[j].name[0] != '\0' || werte[j - 1] == 0.0f) continue;
                p_.melde(Regel::UNNAMED_COLUMN, eintragsOrt(p_.g, t_, j),
                         "The rows of " + name() + " hold values in column " + std::to_string(j) + " (" + "from " +
                             p_.zeile(d->position) + "), but no entry of the BELEGUNG block names column " +
                             std::to_string(j) + ", so its values are never used.",
                         "Write the entry for column " + std::to_string(j) + " in the block, NAME (level) = (" +
                             std::to_string(j) + ") [unit], or remove the values.");
                return;
            }
        }
    }

    Pruefung& p_;
    const Zeilenpruefung& z_;
    const GeschriebeneTafel& t_;
    const param_typ& para_;
    bool verschoben_ = false;  // a finding already says that the rows behind it move
};

}  // namespace

bool pruefeZeilen(Pruefung& p, const Zeilenpruefung& z) { return Zeilen(p, z).pruefe(); }

long long eintragsOrt(const Gliederung& g, const GeschriebeneTafel& t, int spalte) {
    const Belegungseintrag* davor = nullptr;
    for (const Belegungseintrag& e : t.eintraege) {
        if (e.spalte >= 0 && e.spalte < spalte && (davor == nullptr || e.spalte > davor->spalte)) davor = &e;
    }
    if (davor != nullptr) {
        const std::size_t zeile = static_cast<std::size_t>(g.zeileVon(davor->position));
        if (zeile < g.zeilen.size()) return g.zeilen[zeile];
    }
    return t.belegung_ende >= 0 ? t.belegung_ende : t.belegung >= 0 ? t.belegung : t.kopf;
}

}  // namespace wurfbuch_intern
