// The extension wurfbuch._wurfbuch: what wurfbuch/__init__.py builds the
// module's Python interface on.
#include <pybind11/pybind11.h>

#include "buch.h"
#include "modell.h"
#include "pruefung.h"

#include "wurfbuch/Buch.h"

PYBIND11_MODULE(_wurfbuch, m) {
    m.doc() = "The C++ side of the module wurfbuch; use the module wurfbuch itself.";
    m.attr("MIL") = wurfbuch::MIL;
    wurfbuch_python::buch_anmelden(m);
    wurfbuch_python::modell_anmelden(m);
    wurfbuch_python::pruefung_anmelden(m);
}
