/*
 * Runs the library's checker on a file and hands its findings to Python as Finding objects, except
 * that a file that cannot be opened raises LoadError instead of being reported as a finding.
 */
#include "pruefung.h"

#include "fehler.h"
#include "texte.h"

#include <pybind11/stl/filesystem.h>

#include <filesystem>

namespace wurfbuch_python {

py::list befunde_nach_python(const std::vector<Befund>& befunde) {
    const py::object finding = py::module_::import("wurfbuch").attr("Finding");
    py::list liste;
    for (const Befund& b : befunde)
        liste.append(finding(lesbar(b.datei), b.zeile, b.spalte, b.schwere == SCHWERE_FEHLER ? "error" : "warning",
                             b.regel, lesbar(b.meldung), lesbar(b.abhilfe)));
    return liste;
}

void pruefung_anmelden(py::module_& m) {
    m.def(
        "check",
        [](const std::filesystem::path& pfad) {
            std::vector<Befund> befunde;
            {
                // The check needs no Python object, so other threads may run meanwhile. The inner
                // block ends before the findings are converted, which needs the lock again.
                py::gil_scoped_release frei;
                befunde = WB_pruefe_datei(pfad.string());
            }
            for (const Befund& b : befunde) {
                if (b.regel != "cannot-open") continue;
                py::dict details;
                details["path"] = lesbar(pfad.string());
                // Receives the error of exists() so that it does not throw; a failed query counts
                // as missing.
                std::error_code fehler;
                ausloesen("LoadError", "can't open " + pfad.string() + ": " + b.meldung,
                          std::filesystem::exists(pfad, fehler) ? "file-unreadable" : "file-missing", details);
            }
            return befunde_nach_python(befunde);
        },
        "C++: WB_pruefe_datei");
}

}  // namespace wurfbuch_python
