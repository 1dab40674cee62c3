// Where a load puts each number of the header: the member of param_typ for
// each entry of Buchformat::KOPFZAHLEN, in its order.
#ifndef WURFBUCH_KOPFFELDER_H
#define WURFBUCH_KOPFFELDER_H

#include <iterator>

#include "Wurfbuch.h"
#include "wurfbuch/Buchformat.h"

namespace wurfbuch_intern {

inline constexpr float param_typ::*KOPFFELDER[] = {
    &param_typ::kaliber,   &param_typ::masse,      &param_typ::v_0,      &param_typ::delta_v0,   &param_typ::lufttemp,
    &param_typ::luftdruck, &param_typ::laengswind, &param_typ::querwind, &param_typ::pulvertemp, &param_typ::min,
    &param_typ::max,       &param_typ::delta,      &param_typ::scheitel,
};
static_assert(std::size(KOPFFELDER) == std::size(Buchformat::KOPFZAHLEN), "a member for every number of the header");

}  // namespace wurfbuch_intern

#endif
