// The plain record of what a load read from a book: the header, the index of
// target-elevation sections, the table sets, the correction tables, the
// columns of the standard table, and the status of the load. The readers
// fill it; the computation and the public view read it.
//
// A table here is the public tafel_typ (or korr_typ) but for its rows: these
// lie in one block per set, with room for the rows the load used, not for
// 600, and only for the tables that have rows, so that the record of a small
// book is small.
#ifndef WURFBUCH_BUCHINHALT_H
#define WURFBUCH_BUCHINHALT_H

#include <cstddef>
#include <memory>
#include <vector>

#include "Wurfbuch.h"
#include "format/grenzen.h"

namespace wurfbuch_intern {

template <class Tafel, int N>
class Tafelblock;

// The rows of one table of a block: rows 0 to platz() - 1 of its own, or,
// for a table without rows of its own, none. A row beyond them reads as
// zero, as a row no load has written reads in the 600 rows of the public
// table. The rows are written only through the block (Tafelblock::schreibe),
// which gives the table its own rows first.
class Tafelzeilen {
public:
    Tafelzeilen() = default;
    // The rows belong to their block: the block copies them.
    Tafelzeilen(const Tafelzeilen&) = delete;
    Tafelzeilen& operator=(const Tafelzeilen&) = delete;

    const daten_typ& operator[](int z) const {
        return static_cast<unsigned>(z) < static_cast<unsigned>(platz_) ? zeilen_[z] : LEERE_ZEILE;
    }
    int platz() const { return platz_; }
    // The rows as one array, unchecked, for the computation's inner loops:
    // they read only rows below the standard table's `zeilen` (at least 2).
    // Every table with rows of its own has room for the rows any table of
    // its set holds, and a table without them shows 600 zero rows.
    const daten_typ* zeilen() const { return zeilen_; }

private:
    template <class Tafel, int N>
    friend class Tafelblock;
    static const daten_typ LEERE_ZEILE;
    // The zero rows of every table without rows of its own; never written.
    static const daten_typ LEERE_ZEILEN[ZEILEN];
    const daten_typ* zeilen_ = LEERE_ZEILEN;
    int platz_ = 0;
};

// The entries of spalten_index that the current table uses: the columns of
// ENTF, AUFSATZ, VORHALT, FLUGZEIT and DRIFT. The public table's others are 0.
constexpr int SPALTEN_INDEX = 5;

// The column descriptors of a table in the record. A table names a few of
// its 17 descriptors, and a set has room for 14 tables, so only the
// descriptors up to the last one written are kept; a descriptor behind them
// reads as empty, as one never written reads in the public beleg_typ.
class Beschreiber {
public:
    const spalte_typ& operator[](int j) const {
        return static_cast<std::size_t>(j) < spalten_.size() ? spalten_[static_cast<std::size_t>(j)] : LEER;
    }
    // Descriptor j (0 to 16) to write into; those before it are kept, new
    // ones are empty.
    spalte_typ& schreibe(int j);

private:
    static const spalte_typ LEER;
    std::vector<spalte_typ> spalten_;
};

// The column assignment of a table: beleg_typ with its descriptors kept as
// Beschreiber.
struct Belegung {
    int zeilenlaenge = 0;
    float zielhoehenwinkel = 0.0f;
    char parameter[sizeof(beleg_typ::parameter)] = {};
    Beschreiber spalte;
};
// The assignment in the public layout, for the view.
void kopiereBelegung(const Belegung& quelle, beleg_typ& ziel);

// One table of a set (tafel_typ with its rows in the set's block).
struct Satztafel {
    int anzahl_elev_tafeln = 0;
    int zeilen = 0;
    int spalten_index[SPALTEN_INDEX] = {};
    Belegung belegung;
    Tafelzeilen daten;

    Satztafel() = default;
    // The rows are copied by the block (Tafelblock::kopiereTafel).
    Satztafel(const Satztafel&) = delete;
    Satztafel& operator=(const Satztafel&) = delete;
    void kopfVon(const Satztafel& andere);
    // The header of a table that goes away: its descriptors are taken over.
    void kopfVon(Satztafel&& andere) noexcept;

private:
    // The header's numbers: the sections, the rows, the column index.
    void zahlenVon(const Satztafel& andere);
};

// One correction table (korr_typ with its rows in the block of the three).
struct Korrekturtafel {
    char parameter[NAMEN_LAENGE + 1] = {};
    char belegung[NAMEN_LAENGE + 1] = {};
    int zeilen = 0;
    Tafelzeilen daten;

    Korrekturtafel() = default;
    Korrekturtafel(const Korrekturtafel&) = delete;
    Korrekturtafel& operator=(const Korrekturtafel&) = delete;
    void kopfVon(const Korrekturtafel& andere);
};

// N tables whose rows lie in one block. A table has rows of its own from
// its first write (schreibe) until the block is emptied (leere); all tables
// that have them have room for the same number of rows, platz(). A table
// without them reads as zero rows. So a block holds rows for the tables in
// use only, and a new block has no rows. The block is aligned to cache
// lines: the queries scan a column row by row, and rows that straddle two
// lines make that scan a quarter slower.
//
// Growing or fitting the block is part of a load: when the memory cannot be
// had, the process ends (keinSpeicher). A copy throws std::bad_alloc.
template <class Tafel, int N>
class Tafelblock {
public:
    Tafelblock() = default;
    Tafelblock(const Tafelblock& andere);
    Tafelblock& operator=(const Tafelblock& andere);
    Tafelblock(Tafelblock&& andere) noexcept;
    Tafelblock& operator=(Tafelblock&& andere) noexcept;
    ~Tafelblock() = default;

    Tafel& operator[](int t) { return tafel_[t]; }
    const Tafel& operator[](int t) const { return tafel_[t]; }
    Tafel* begin() { return tafel_; }
    Tafel* end() { return tafel_ + N; }
    const Tafel* begin() const { return tafel_; }
    const Tafel* end() const { return tafel_ + N; }

    // Rows each table with rows of its own has room for.
    int platz() const { return platz_; }
    // The tables with rows of their own.
    int belegt() const { return belegt_; }

    // Rows [0, zeilen) of table t (zeilen at most 600) to write into: the
    // table gets rows of its own, and every table room for `zeilen` rows;
    // new rows are zero. A block that must grow takes twice its rows or
    // tables at least, so that rows read one by one seldom move it. The
    // rows stay where they are until the next call that gives room.
    daten_typ* schreibe(int t, int zeilen);
    // Table `ziel` takes the header and the rows of table `quelle`.
    void kopiereTafel(int ziel, int quelle);
    // Rows [0, zeilen) of every table made those of the same table of
    // `quelle`; rows from `zeilen` on are kept. A table gets rows of its
    // own where the one of `quelle` has them.
    void uebernimmZeilen(const Tafelblock& quelle, int zeilen);
    // Room for exactly `zeilen` rows, for exactly the tables with rows of
    // their own: rows below it kept, new rows zero.
    void setzePlatz(int zeilen);
    // Every table as in a new block: empty header, no rows of its own. The
    // memory stays for the tables that get rows next.
    void leere();

private:
    struct Freigabe {
        void operator()(daten_typ* block) const;
    };
    daten_typ* fach(int f) const { return block_.get() + static_cast<std::ptrdiff_t>(f) * platz_; }
    void wachse(int zeilen, int tafeln);
    void baueUm(int zeilen, int faecher);
    void verweise();
    void kopiereZeilen(int t, const Tafelzeilen& quelle, int zeilen);

    Tafel tafel_[N];
    // The block: `faecher_` slots of `platz_` rows; slots 0 to belegt_ - 1
    // hold the rows of the tables that have them, in the order they got them.
    std::unique_ptr<daten_typ[], Freigabe> block_;
    int platz_ = 0;
    int faecher_ = 0;
    int belegt_ = 0;
    // 1 + the slot of table t's rows; 0 for a table without rows of its own.
    int fach_[N] = {};
};

// One table set: table 0 the standard table, 1 to 12 the non-standard
// tables, 13 the current table.
using Tafelsatz = Tafelblock<Satztafel, TAFELN_IM_SATZ>;
// The three correction tables.
using Korrekturtafeln = Tafelblock<Korrekturtafel, KORREKTUREN>;

extern template class Tafelblock<Satztafel, TAFELN_IM_SATZ>;
extern template class Tafelblock<Korrekturtafel, KORREKTUREN>;

// The sets stored for the sections: never changed after the load, so copies
// of a record share them.
class GespeicherteSaetze {
public:
    bool empty() const { return saetze_ == nullptr || saetze_->empty(); }
    std::size_t size() const { return saetze_ ? saetze_->size() : 0; }
    const Tafelsatz& operator[](std::size_t i) const { return (*saetze_)[i]; }
    void clear() { saetze_.reset(); }
    void setze(std::vector<Tafelsatz> saetze);

private:
    std::shared_ptr<const std::vector<Tafelsatz>> saetze_;
};

// The data columns of AUFSATZ, VORHALT and FLUGZEIT in the standard table;
// 0 or less when it has no such column.
struct Spaltenlage {
    int aufsatz = 0;
    int vorhalt = 0;
    int flugzeit = 0;
};

// Data errors counted by the loads of an object, the last message, and
// where in the text the line stood that it names (-1: none this load).
struct Ladestatus {
    int status = 0;
    char meldung[MELDUNG_LAENGE + 1] = {};
    long long position = -1;
};

// A new record is all zero (no section, empty tables, no message) and has
// no rows.
struct Buchinhalt {
    param_typ para{};
    // Entry 0, entries 1 to anzahl_elev for the sections that name an angle,
    // and the end entry.
    elev_typ elev[INDEX_EINTRAEGE]{};
    int anzahl_elev = 0;
    // The working set, on which the queries work.
    Tafelsatz tafel;
    // Set 0 and one set per section, when the book has sections; empty
    // otherwise.
    GespeicherteSaetze saetze;
    Korrekturtafeln korrektur;
    Spaltenlage spalten;
    Ladestatus stand;
    // Rows from this one on are zero in every table of the working set and
    // of the correction tables, and never read in the stored sets, so that
    // copies and switches copy only the rows below it. After a load, every
    // block has room for exactly these rows.
    int belegte_zeilen = 0;
};

// A table set's headers and rows [0, zeilen) copied from another; the
// target gets room for them.
void kopiereSatz(Tafelsatz& ziel, const Tafelsatz& quelle, int zeilen);

// The one fatal path of the library, kept on purpose as it has always been:
// when the tables of a book do not fit into memory, the process ends with
// "kein Speicher", the system's text for the error and exit status 1,
// rather than leaving an object that holds half a book.
[[noreturn]] void keinSpeicher();

}  // namespace wurfbuch_intern

#endif
