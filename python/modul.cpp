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
    m.attr("VERSION") = wurfbuch::version();
    // The texts of a status, and whether it refuses its answer: the library's.
    auto status = [](int s) { return static_cast<wurfbuch::Antwortstatus>(s); };
    m.def("status_key", [status](int s) { return wurfbuch::schluessel(status(s)); });
    m.def("status_text", [status](int s) { return wurfbuch::statustext(status(s)); });
    m.def("status_refused", [status](int s) { return wurfbuch::verweigert(status(s)); });
    wurfbuch_python::buch_anmelden(m);
    wurfbuch_python::modell_anmelden(m);
    wurfbuch_python::pruefung_anmelden(m);
}
