// Texts between the library and Python. The library's texts are bytes: a
// book may be written in UTF-8 or in Latin-1.
#ifndef WURFBUCH_PYTHON_TEXTE_H
#define WURFBUCH_PYTHON_TEXTE_H

#include <pybind11/pybind11.h>

#include <string>

namespace wurfbuch_python {

namespace py = pybind11;

// A text for a person (a message, a finding): UTF-8 where it is, else
// Latin-1, as the tool shows it.
py::str lesbar(const std::string& text);

// A text of a book that may be written back (a name, a unit, a comment):
// UTF-8, with bytes that are not kept as Python keeps undecodable file
// names ("surrogateescape"), so that writing it back gives the same bytes.
py::str buchtext(const std::string& text);
std::string buchtext(const py::handle& text);

}  // namespace wurfbuch_python

#endif
