// The model of a book between C++ and Python, and the writer over it.
#ifndef WURFBUCH_PYTHON_MODELL_H
#define WURFBUCH_PYTHON_MODELL_H

#include <pybind11/pybind11.h>

#include "wurfbuch/Buchmodell.h"

namespace wurfbuch_python {

namespace py = pybind11;

// A buchmodell_typ as a wurfbuch.Model, and back from any object with the
// fields of one.
py::object modell_nach_python(const buchmodell_typ& modell);
buchmodell_typ modell_aus_python(const py::handle& modell);

// model_text, model_complete, model_difference.
void modell_anmelden(py::module_& m);

}  // namespace wurfbuch_python

#endif
