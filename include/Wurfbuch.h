// The flat include of before; the header stands in wurfbuch/.
#include "wurfbuch/Wurfbuch.h"
