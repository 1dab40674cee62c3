// The checker from Python.
#ifndef WURFBUCH_PYTHON_PRUEFUNG_H
#define WURFBUCH_PYTHON_PRUEFUNG_H

#include <pybind11/pybind11.h>

#include <vector>

#include "wurfbuch/Buchpruefung.h"

namespace wurfbuch_python {

namespace py = pybind11;

// Findings as a list of wurfbuch.Finding.
py::list befunde_nach_python(const std::vector<Befund>& befunde);

// check.
void pruefung_anmelden(py::module_& m);

}  // namespace wurfbuch_python

#endif
