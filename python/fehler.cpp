/*
 * Raises the Python package's own exceptions from C++: the argument checks end in ausloesen, which
 * creates the exception object and throws it through pybind11.
 */
#include "fehler.h"

#include <cmath>

namespace wurfbuch_python {

void ausloesen(const char* klasse, const std::string& meldung, const char* code, const py::dict& details) {
    const py::object typ = py::module_::import("wurfbuch").attr(klasse);
    const py::object fehler = typ(meldung, code, **details);
    // The Python error must be set first, because error_already_set picks up the pending error
    // when it is constructed.
    PyErr_SetObject(typ.ptr(), fehler.ptr());
    throw py::error_already_set();
}

void falsches_argument(const std::string& argument, const std::string& meldung, const char* code) {
    py::dict details;
    details["argument"] = argument;
    ausloesen("ArgumentError", meldung, code, details);
}

float endliche_zahl(double wert, const char* argument) {
    if (!std::isfinite(wert))
        falsches_argument(
            argument,
            std::string(argument) + " is " + (std::isnan(wert) ? "NaN" : "infinite") + ": give a finite number",
            "not-a-number");
    return static_cast<float>(wert);
}

}  // namespace wurfbuch_python
