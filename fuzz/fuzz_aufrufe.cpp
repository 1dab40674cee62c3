// Fuzz target: the public operations with arbitrary arguments on loaded
// example books.
#include <cstddef>
#include <cstdint>

#include "treiber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    pruefeAufrufe(daten, groesse);
    return 0;
}
