// The firing-data queries over NumPy arrays: the arguments broadcast
// together, the loop in C++ over the batch forms with the GIL released.
#ifndef WURFBUCH_PYTHON_ABFRAGEN_H
#define WURFBUCH_PYTHON_ABFRAGEN_H

#include <pybind11/pybind11.h>

#include "wurfbuch/Buch.h"

namespace wurfbuch_python {

namespace py = pybind11;

// What a query is asked from.
enum class Frage { entfernung, aufsatz, flugzeit };

// Standard ballistics: wert and the five conditions (None: the book's
// standard value) broadcast together; a dict of arrays "range", "elevation",
// "lead", "time", "status", "outside_table", "condition_extrapolated",
// "target_angle_outside", of the broadcast shape.
py::dict schusswerte(const wurfbuch::Buch& buch, Frage frage, const py::object& wert, const py::tuple& bedingungen);

// Parabolic ballistics: a dict of arrays "low" and "high" (each a dict of
// "range", "elevation", "time", "drift"), "has_high", "status",
// "outside_table", "target_angle_outside".
py::dict parabelwerte(const wurfbuch::Buch& buch, Frage frage, const py::object& wert);

}  // namespace wurfbuch_python

#endif
