// Fuzz target: arbitrary bytes as a book, given to the tool's commands
// table, chart, card and diff with --ignore-errors.
#include <cstddef>
#include <cstdint>

#include "werkzeug_treiber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    pruefeWerkzeug(daten, groesse);
    return 0;
}
