// What one Wurfbuch owns: the location of its book, the record of what the
// load read, and the state of the computation.
#ifndef WURFBUCH_OBJEKT_H
#define WURFBUCH_OBJEKT_H

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lesen/buchinhalt.h"
#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

struct Zustand;

// Copies of the tables that the view has handed out, in the public layout
// of 600 rows: the record holds only the rows a load used. A copy is made on
// first request and kept while the object lives, so that the reference
// stays valid; every change of the working set makes its copies anew. The
// view's calls are const and may run from several threads at once, so the
// copies are made under a lock.
class Ansichtskopien {
public:
    Ansichtskopien() = default;
    // A copy of an object starts without copies; it makes its own.
    Ansichtskopien(const Ansichtskopien&) {}
    Ansichtskopien& operator=(const Ansichtskopien&) = delete;

    // Table t of set `satz` (0 the working set) and correction table c,
    // with valid indices. The current table's rows are computed first where
    // a query left them to be computed.
    const tafel_typ& tafel(const Zustand& z, int satz, int t) const;
    const korr_typ& korrektur(const Buchinhalt& buch, int c) const;

    // After a switch of elevation: the copies of the working set's tables
    // made anew.
    void arbeitssatzGeaendert(const Zustand& z);
    // After a query that set the current table to other conditions: its
    // copy, where one was handed out, made anew.
    void aktuelleTafelGeaendert(const Zustand& z);
    // After a load, also one that failed: the copies of stored sets dropped
    // (the sets are gone), the others made anew.
    void neuGeladen(const Zustand& z);

private:
    // A copy and the rows it has filled, which the next copy into it clears
    // when it has fewer.
    struct Tafelkopie {
        int satz;
        int t;
        std::unique_ptr<tafel_typ> tafel;
        int zeilen;
    };
    struct Korrekturkopie {
        std::unique_ptr<korr_typ> tafel;
        int zeilen = 0;
    };
    mutable std::mutex sperre_;
    mutable std::vector<Tafelkopie> tafeln_;
    mutable Korrekturkopie korrekturen_[KORREKTUREN];
};

struct Zustand {
    // The path the load opens: directory, name and extension, each cut to
    // 255 characters. When a text did not fit, the load refuses to open the
    // shortened path, which could name another book.
    std::string datei;
    bool pfad_zu_lang = false;
    Buchinhalt buch;
    Rechenstand rechnung;
    Ansichtskopien kopien;
};

// The way from a view to the state of its object, for the library's own
// functions that take a view; null for an object that holds no book.
struct Ansichtszugang {
    static const Zustand* zustand(const Buchansicht& ansicht) { return ansicht.zustand(); }
};

// The path a location names: directory ("" is "./", a '/' is added), file
// name and, when the name holds no '.', the extension ("" is ".wub"), each
// text up to its first 0 character and cut to 255 characters. Returns false
// when a text did not fit, and the path then must not be opened.
bool setzePfad(const std::string& pfad, const std::string& name, const std::string& extension, std::string* datei);

// Loads the book at z.datei into z: the record, then the current table for
// the book's standard conditions. Throws Fehler when the load fails.
void ladeZustand(Zustand& z);

}  // namespace wurfbuch_intern

#endif
