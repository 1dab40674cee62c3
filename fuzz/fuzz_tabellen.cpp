// Fuzz target: arbitrary bytes as a manifest and the CSV files it names.
#include <cstddef>
#include <cstdint>

#include "treiber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    pruefeTabellen(daten, groesse);
    return 0;
}
