// The module's errors. Their classes are defined in Python (wurfbuch/__init__.py),
// each with a code and the details of its kind; the extension raises them.
#ifndef WURFBUCH_PYTHON_FEHLER_H
#define WURFBUCH_PYTHON_FEHLER_H

#include <pybind11/pybind11.h>

#include <string>

namespace wurfbuch_python {

namespace py = pybind11;

// Raises wurfbuch.<klasse>(meldung, code, **details).
[[noreturn]] void ausloesen(const char* klasse, const std::string& meldung, const char* code,
                            const py::dict& details = py::dict());

// ArgumentError for an argument that cannot be taken.
[[noreturn]] void falsches_argument(const std::string& argument, const std::string& meldung,
                                    const char* code = "bad-argument");

// A number an argument needs, as the library takes it: a finite float.
// Raises ArgumentError ("not-a-number") for NaN or an infinity.
float endliche_zahl(double wert, const char* argument);

}  // namespace wurfbuch_python

#endif
