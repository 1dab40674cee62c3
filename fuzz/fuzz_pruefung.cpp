// Fuzz target: arbitrary bytes as a book given to the checker.
#include <cstddef>
#include <cstdint>

#include "treiber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    pruefePruefung(daten, groesse);
    return 0;
}
