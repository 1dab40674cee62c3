/*
 * Turns the text of a CSV file into the header and the rows of floats of a table, and writes such
 * a table back as CSV. Reading goes in one pass: the separator is found first, then the header,
 * then each record, with the line it begins on kept beside its row so that later messages can name
 * it. The header fixes the cell count for every row after it. A row of plain numbers takes a quick
 * path; any other record is cut into cells and checked cell by cell, and whatever does not fit
 * throws Eingabefehler with its place. The writer separates cells with commas and quotes whatever
 * the reader would otherwise split or trim.
 */
#include "tabellendatei.h"

#include "zahltext.h"

#include "Buchformat.h"
#include "wurfbuch/Texte.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace tabellen {

namespace {

constexpr std::size_t kHoechstensZellen = Buchformat::SPALTEN;  // values of a row

bool ist_blank(char c) { return c == ' ' || c == '\t'; }
bool ist_zeilenende(char c) { return c == '\n' || c == '\r'; }

std::string_view ohne_blanks(std::string_view text) {
    while (!text.empty() && ist_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && ist_blank(text.back())) text.remove_suffix(1);
    return text;
}

// A cell as a message quotes it: at most 40 characters, control
// characters as '?'.
std::string zitat(std::string_view zelle) {
    std::string text(zelle.substr(0, 40));
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 umlauts, would be
    // negative there, count as below 0x20 and turn into '?'.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "'" + text + (zelle.size() > 40 ? "...'" : "'");
}

// The records of the text, one after the other, as views of their cells.
class Zerleger {
public:
    // Keeps a reference to datei and pointers into text, so both must outlive the Zerleger. A
    // UTF-8 byte order mark is stepped over, or it would become part of the first heading and hide
    // a quote that opens it.
    Zerleger(const std::string& datei, std::string_view text)
        : datei_(datei), p_(text.data()), ende_(text.data() + text.size()) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") p_ += 3;
    }

    // The separator: a semicolon when the first line that holds anything
    // but blanks and commas holds one outside quotes, else a comma.
    char erkenne_trenner() const {
        bool in_quotes = false, inhalt = false;
        for (const char* p = p_; p < ende_; ++p) {
            // A doubled quote flips the state twice and so leaves it as it was. In "a;b",c the
            // semicolon is inside quotes and does not count, and the line end then settles on the
            // comma.
            if (*p == '"') in_quotes = !in_quotes;
            if (in_quotes) continue;
            if (*p == ';') return ';';
            if (ist_zeilenende(*p) && inhalt) return ',';
            if (!ist_blank(*p) && *p != ',' && !ist_zeilenende(*p)) inhalt = true;
        }
        return ',';
    }
    void setze_trenner(char trenner) { trenner_ = trenner; }

    // The cells of the next record and the line it begins on; false at the
    // end of the text.
    bool naechster(std::vector<std::string_view>& zellen, int* zeile) {
        // A line end that closes the text yields no further, empty record. A separator at the end
        // does yield a cell: "1,2," gives three, the last one empty.
        if (p_ == ende_) return false;
        zellen.clear();
        // Ends the life of the views handed out for the previous record's quoted cells; the caller
        // must be done with them before it calls again.
        entquotet_.clear();
        *zeile = zeile_;
        for (;;) {
            // (Built in place: a view returned and then copied in stalls
            // on the store of its two halves.)
            const std::string_view z = zelle(static_cast<int>(zellen.size()) + 1);
            zellen.emplace_back(z.data(), z.size());
            if (p_ == ende_) return true;
            if (*p_ == trenner_) {
                ++p_;
                continue;
            }
            // Here p_ can only be at a line end: zelle stops at the separator, a line end or the
            // end of the text, and the other two are dealt with above.
            zeilenende();
            return true;
        }
    }

    // The next record when it is the common row of a table, n plain numbers
    // (as kurze_zahl takes them, blanks around them), into werte and
    // with the line it stands on: what naechster and lies_zellenzahl would
    // give, in one pass. False for any other record, with nothing read, so
    // that naechster reads it.
    bool zahlenzeile(std::size_t n, buchzeile_typ& werte, int* zeile) {
        // Works on a copy of p_, which is what lets naechster start the record afresh after a
        // false. Only werte may be partly filled by then.
        const char* p = p_;
        for (std::size_t c = 0; c < n; ++c) {
            while (p < ende_ && ist_blank(*p)) ++p;
            p = kurze_zahl(p, ende_, &werte[c]);
            if (p == nullptr) return false;
            while (p < ende_ && ist_blank(*p)) ++p;
            if (c + 1 == n) break;
            if (p == ende_ || *p != trenner_) return false;
            ++p;
        }
        // More text after the n-th number means a further cell or something that is no plain
        // number, so the record is left to naechster and its messages.
        if (p < ende_ && !ist_zeilenende(*p)) return false;
        *zeile = zeile_;
        p_ = p;
        if (p_ < ende_) zeilenende();
        return true;
    }

private:
    // Steps over the line end at p_ (LF, CR-LF or CR).
    void zeilenende() {
        // CR-LF is stepped over as one line end; taken as two it would put every later line number
        // out. The caller must make sure that p_ is at a line end.
        if (*p_ == '\r' && p_ + 1 < ende_ && p_[1] == '\n') ++p_;
        ++p_;
        ++zeile_;
    }

    // One cell, up to the separator or the line end.
    std::string_view zelle(int nummer) {
        while (p_ < ende_ && ist_blank(*p_)) ++p_;
        if (p_ < ende_ && *p_ == '"') return zitierte_zelle(nummer);
        const char* anfang = p_;
        while (p_ < ende_ && *p_ != trenner_ && !ist_zeilenende(*p_)) ++p_;
        return ohne_blanks(std::string_view(anfang, static_cast<std::size_t>(p_ - anfang)));
    }

    std::string_view zitierte_zelle(int nummer) {
        // Taken before the cell is read, since a quoted cell can run over several lines and a
        // message should name the line where it opens.
        const Stelle stelle{zeile_, nummer};
        std::string text;
        ++p_;
        for (;;) {
            if (p_ == ende_) throw Eingabefehler(datei_, stelle, "the quote that opens this cell is not closed");
            const char c = *p_;
            if (c == '"') {
                ++p_;
                if (p_ < ende_ && *p_ == '"') {
                    text += '"';
                    ++p_;
                    continue;
                }
                break;
            }
            if (ist_zeilenende(c)) {
                // Line ends inside quotes still count towards zeile_, and each kind of them enters
                // the cell as a single '\n'.
                zeilenende();
                text += '\n';
                continue;
            }
            text += c;
            ++p_;
        }
        while (p_ < ende_ && ist_blank(*p_)) ++p_;
        if (p_ < ende_ && *p_ != trenner_ && !ist_zeilenende(*p_))
            throw Eingabefehler(datei_, stelle,
                                std::string("text behind the closing quote of this cell; a quote inside a quoted "
                                            "cell is written twice, and cells are separated by '") +
                                    trenner_ + "'");
        entquotet_.push_back(std::move(text));
        return entquotet_.back();
    }

    const std::string& datei_;
    const char* p_;
    const char* const ende_;
    int zeile_ = 1;
    char trenner_ = ',';
    // A deque, because push_back leaves its earlier elements where they are. In a vector, growth
    // would move the strings and could leave the views of earlier cells dangling.
    std::deque<std::string> entquotet_;  // the quoted cells of the current record
};

bool alle_leer(const std::vector<std::string_view>& zellen) {
    return std::all_of(zellen.begin(), zellen.end(), [](std::string_view z) { return ohne_blanks(z).empty(); });
}

}  // namespace

std::string csv_zelle(const std::string& text) {
    // The semicolon is quoted too, although the writer separates with commas: a bare one in a
    // heading would make erkenne_trenner take the file as separated by semicolons. The text a"b
    // becomes "a""b".
    const bool zitieren = text.find_first_of(",;\"\r\n") != std::string::npos ||
                          (!text.empty() && (ist_blank(text.front()) || ist_blank(text.back())));
    if (!zitieren) return text;
    std::string aus = "\"";
    for (char c : text) {
        if (c == '"') aus += '"';
        aus += c;
    }
    return aus + "\"";
}

std::string csv_zeile(const std::vector<std::string>& zellen) {
    std::string aus;
    for (std::size_t c = 0; c < zellen.size(); ++c) aus += (c > 0 ? "," : "") + csv_zelle(zellen[c]);
    return aus + '\n';
}

float lies_zellenzahl(std::string_view zelle, char trenner, const std::string& datei, Stelle stelle) {
    zelle = ohne_blanks(zelle);
    if (zelle.empty())
        throw Eingabefehler(datei, stelle,
                            "the cell is empty; every cell of a row holds a number (0 where the value is 0)");
    // Declared outside the branch because text may go on to view it. Messages quote zelle, the
    // cell as the file has it, not this changed copy.
    std::string mit_punkt;
    std::string_view text = zelle;
    if (trenner == ';' && zelle.find(',') != std::string_view::npos) {
        mit_punkt.assign(zelle);
        // Every comma becomes a point, so "1,5" is read as 1.5. A point that groups thousands is
        // not dropped: "1.234,5" turns into "1.234.5".
        std::replace(mit_punkt.begin(), mit_punkt.end(), ',', '.');
        text = mit_punkt;
    }
    float wert = 0.0f;
    switch (zahl_lesen(text.data(), text.data() + text.size(), &wert)) {
        case Zahllesung::zahl:
            return wert;
        case Zahllesung::ausserhalb:
            throw Eingabefehler(datei, stelle, zitat(zelle) + " lies beyond the range of a single-precision float");
        case Zahllesung::keine_zahl:
            break;
    }
    std::string warum = zitat(zelle) + " is not a number";
    if (trenner == ',' && zelle.find(',') != std::string_view::npos)
        warum += "; a decimal comma is read only in a file whose cells are separated by semicolons";
    throw Eingabefehler(datei, stelle, warum);
}

Tabellendatei lies_tabellendatei(const std::string& datei, std::string_view text) {
    const std::string kodierung = wurfbuch::text::breite_kodierung(text);
    if (!kodierung.empty())
        throw Eingabefehler(datei, {1, 1},
                            "the file is saved as " + kodierung +
                                ", but a table's file is read as UTF-8 (or Latin-1) text. Save it as UTF-8 in your "
                                "editor, or export it from the spreadsheet as CSV UTF-8");
    Zerleger zerleger(datei, text);
    Tabellendatei t;
    t.trenner = zerleger.erkenne_trenner();
    zerleger.setze_trenner(t.trenner);
    // A row for each line, at most.
    std::size_t zeilenenden = 0;
    // Only sizes the reservation. A file whose lines end in a bare CR counts none here, and the
    // vectors then grow as rows arrive.
    for (const char* p = text.data();
         (p = static_cast<const char*>(
              std::memchr(p, '\n', static_cast<std::size_t>(text.data() + text.size() - p)))) != nullptr;
         ++p)
        ++zeilenenden;
    t.zeilen.reserve(zeilenenden);
    t.zeilennummern.reserve(zeilenenden);
    std::vector<std::string_view> zellen;
    int zeile = 0;
    for (;;) {
        // Starts at zero for each record, so the columns beyond the header's width stay 0 in every
        // row.
        buchzeile_typ werte{};
        // Line numbers start at 1, so a kopfzeile of 0 means that no header has been found yet.
        // Until then the quick path is closed, since the header sets the number of cells it needs.
        if (t.kopfzeile != 0 && zerleger.zahlenzeile(t.kopf.size(), werte, &zeile)) {
            t.zeilen.push_back(werte);
            t.zeilennummern.push_back(zeile);
            continue;
        }
        if (!zerleger.naechster(zellen, &zeile)) break;
        // Skips blank lines and lines of bare separators such as ",,,", before the header as well
        // as between rows. The rows around them keep their true line numbers.
        if (alle_leer(zellen)) continue;
        if (t.kopfzeile == 0) {
            // This limit also guards the rows: each must have as many cells as the header, so c
            // stays below kHoechstensZellen when werte[c] is filled. The place named is the first
            // cell too many.
            if (zellen.size() > kHoechstensZellen)
                throw Eingabefehler(datei, {zeile, static_cast<int>(kHoechstensZellen) + 1},
                                    "the header has " + std::to_string(zellen.size()) +
                                        " cells; a row of a table holds at most 16 values");
            for (std::string_view z : zellen) t.kopf.emplace_back(ohne_blanks(z));
            t.kopfzeile = zeile;
            continue;
        }
        if (zellen.size() != t.kopf.size())
            throw Eingabefehler(datei, {zeile, static_cast<int>(std::min(zellen.size(), t.kopf.size())) + 1},
                                "the row has " + std::to_string(zellen.size()) + " cells, the header " +
                                    std::to_string(t.kopf.size()) + "; every row has a number under each heading");
        // Overwrites whatever zahlenzeile left in werte before it gave up, as the cell count now
        // equals the n it was given.
        for (std::size_t c = 0; c < zellen.size(); ++c)
            werte[c] = lies_zellenzahl(zellen[c], t.trenner, datei, {zeile, static_cast<int>(c) + 1});
        t.zeilen.push_back(werte);
        t.zeilennummern.push_back(zeile);
    }
    if (t.kopfzeile == 0)
        throw Eingabefehler(datei, {},
                            "the file holds no row; its first row names the columns, the rows of the "
                            "table follow");
    return t;
}

std::string schreibe_tabellendatei(const std::vector<std::string>& kopf, const std::vector<buchzeile_typ>& zeilen) {
    std::string aus = csv_zeile(kopf);
    // Keeps z[c] within the row. The header line above is written whole, so kopf must not hold
    // more than kHoechstensZellen headings if the file is to be read again.
    const std::size_t breite = std::min(kopf.size(), kHoechstensZellen);
    // Ten characters for a number and its separator is an estimate, not a limit: 1000 rows of 6
    // columns reserve 60000 characters beyond the header, and the string grows if they need more.
    aus.reserve(aus.size() + zeilen.size() * breite * 10);
    char puffer[kZahltextPuffer];
    for (const buchzeile_typ& z : zeilen) {
        for (std::size_t c = 0; c < breite; ++c) {
            if (c > 0) aus += ',';
            aus.append(puffer, zahltext(z[c], puffer));
        }
        aus += '\n';
    }
    return aus;
}

}  // namespace tabellen
