// What the fuzz targets do with one input, shared with the regression test so
// that a saved input is replayed exactly as the fuzzer ran it.
#ifndef WURFBUCH_FUZZ_TREIBER_H
#define WURFBUCH_FUZZ_TREIBER_H

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes as a book: loaded into a new object and into objects that held
// another book, then queried, copied, moved and reloaded.
void pruefeBuch(const std::uint8_t* daten, std::size_t groesse);

// The bytes as a book given to the checker: every finding must name a rule, a
// place inside the book, what is wrong and how to mend it; a book it passes
// must be read as exactly what is written in it.
void pruefePruefung(const std::uint8_t* daten, std::size_t groesse);

// The bytes as a sequence of calls with arbitrary arguments on one of the
// example books.
void pruefeAufrufe(const std::uint8_t* daten, std::size_t groesse);

// The bytes as the tables of a book, read as `wurfbuch build` reads them:
// the parts between form feeds are the manifest, then the files it names,
// in the order they are first asked for. An error must name its file; a
// model the writer takes must come back exactly from its own tables.
void pruefeTabellen(const std::uint8_t* daten, std::size_t groesse);
constexpr char kTabellenTrenner = '\f';

// The folder (with a trailing '/') in which this process keeps its files:
// $TMPDIR or /tmp, a folder of its own per process, removed at exit.
const std::string& arbeitsOrdner();

#endif
