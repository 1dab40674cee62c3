// The book behind wurfbuch.Book.
#ifndef WURFBUCH_PYTHON_BUCH_H
#define WURFBUCH_PYTHON_BUCH_H

#include <pybind11/pybind11.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "wurfbuch/Buch.h"

namespace wurfbuch_python {

namespace py = pybind11;

struct Pythonbuch {
    // Loads the book at exactly this path; raises LoadError.
    static Pythonbuch laden(const std::filesystem::path& datei);

    wurfbuch::Buch buch;
    // The library's object of the same book, for its view and its status;
    // shared by the books of other target angles made from this one.
    std::shared_ptr<Wurfbuch> objekt;
    std::vector<Befund> befunde;
    int status = 0;
    std::string statusmeldung;
};

// BookCore.
void buch_anmelden(py::module_& m);

}  // namespace wurfbuch_python

#endif
