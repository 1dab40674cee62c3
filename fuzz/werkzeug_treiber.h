// What the tool's fuzz target does with one input, shared with the
// regression test (when the tool is built) so that a saved input is
// replayed exactly as the fuzzer ran it.
#ifndef WURFBUCH_FUZZ_WERKZEUG_TREIBER_H
#define WURFBUCH_FUZZ_WERKZEUG_TREIBER_H

#include <cstddef>
#include <cstdint>

// The bytes as a book given to the tool's commands table, chart, card and
// diff with --ignore-errors, as a user runs them: each must answer or refuse
// with an Abbruch; a crash, a sanitizer report or any other exception is a
// finding.
void pruefeWerkzeug(const std::uint8_t* daten, std::size_t groesse);

#endif
