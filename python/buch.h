// The book behind wurfbuch.Book.
#ifndef WURFBUCH_PYTHON_BUCH_H
#define WURFBUCH_PYTHON_BUCH_H

#include <pybind11/pybind11.h>

#include <filesystem>
#include <string>
#include <vector>

#include "wurfbuch/Buch.h"

namespace wurfbuch_python {

namespace py = pybind11;

struct Pythonbuch {
    // Loads the book at exactly this path; raises LoadError.
    // fehler_annehmen: a book with check errors answers as it is read.
    static Pythonbuch laden(const std::filesystem::path& datei, bool fehler_annehmen);
    // Loads a book from its text; name stands for it in messages and
    // findings. Raises LoadError.
    static Pythonbuch aus_text(const std::string& text, const std::string& name, bool fehler_annehmen);

    wurfbuch::Buch buch;
    std::vector<wurfbuch::Befund> befunde;
    // The load's status and message (Ladeergebnis::status, statusmeldung,
    // statusoriginal).
    int status = 0;
    std::string statusmeldung;
    std::string statusoriginal;
};

// BookCore.
void buch_anmelden(py::module_& m);

}  // namespace wurfbuch_python

#endif
