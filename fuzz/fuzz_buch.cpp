// Fuzz target: arbitrary bytes as a book, loaded and then used in every way
// a caller may use an object.
#include <cstddef>
#include <cstdint>

#include "treiber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    pruefeBuch(daten, groesse);
    return 0;
}
