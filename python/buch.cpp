// The book behind wurfbuch.Book: a wurfbuch::Buch, loaded and checked in
// one pass, from a file or from text.
#include "buch.h"

#include "abfragen.h"
#include "fehler.h"
#include "modell.h"
#include "pruefung.h"
#include "texte.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <filesystem>

#include "wurfbuch/Buchmodell.h"

namespace wurfbuch_python {

namespace {

using wurfbuch::Buch;

// The switch has no default: the data-error case breaks out to the return at the end, which also
// catches a value outside the listed codes. Each path thus yields a string, which ladefehler
// passes on as the error's code.
const char* code(wurfbuch::Ladecode c) {
    switch (c) {
        case wurfbuch::Ladecode::ok:
            return "ok";
        case wurfbuch::Ladecode::datei_fehlt:
            return "file-missing";
        case wurfbuch::Ladecode::datei_nicht_lesbar:
            return "file-unreadable";
        case wurfbuch::Ladecode::datei_zu_gross:
            return "file-too-large";
        case wurfbuch::Ladecode::kein_buch:
            return "not-a-book";
        case wurfbuch::Ladecode::kopf_unvollstaendig:
            return "header-incomplete";
        case wurfbuch::Ladecode::zu_viele_abschnitte:
            return "too-many-sections";
        case wurfbuch::Ladecode::datenfehler:
            break;
    }
    return "data-error";
}

// Builds Python objects, so the GIL must be held here; laden and aus_text have closed their
// release block before they get to it through geladen.
[[noreturn]] void ladefehler(const std::string& pfad, const wurfbuch::Ladeergebnis& e) {
    py::dict details;
    details["path"] = lesbar(pfad);
    details["line"] = e.zeile;
    details["position"] = e.position;
    details["keyword"] = lesbar(e.schluessel);
    details["original"] = lesbar(e.original);
    ausloesen("LoadError", e.meldung, code(e.code), details);
}

// The range check comes before the cast, so that schusswerte and parabelwerte only see one of the
// three enumerators. The numbers follow the order in which Frage declares them: 1 is aufsatz, and
// reordering the enum would change what Python's 1 asks.
Frage frage(int art) {
    if (art < 0 || art > 2) falsches_argument("kind", "the query is by range (0), elevation (1) or time (2)");
    return static_cast<Frage>(art);
}

// The conditions (pressure, air_temp, dv0, crosswind, powder_temp) as
// Bedingungen, for the calls that take one set.
wurfbuch::Bedingungen bedingungen(const py::tuple& b) {
    // None leaves its entry empty instead of 0, because 0 is a condition in its own right. A tuple
    // with fewer than five entries raises IndexError; entries after the fifth are not read.
    std::optional<float> w[5];
    for (std::size_t k = 0; k < 5; ++k)
        if (!b[k].is_none()) w[k] = b[k].cast<float>();
    // Filled by position: the tuple's order must stay that of the members of Bedingungen.
    return {w[0], w[1], w[2], w[3], w[4]};
}

// The member pointer picks the field, so one function serves all five columns. The array owns its
// memory and is filled by copying, so it stays valid when the rows, often part of a temporary
// Tafel, are gone. No rows give an empty array.
py::array_t<float> spalte(const std::vector<wurfbuch::Tafelzeile>& zeilen, float wurfbuch::Tafelzeile::*feld) {
    py::array_t<float> a(static_cast<py::ssize_t>(zeilen.size()));
    float* p = a.mutable_data();
    for (const wurfbuch::Tafelzeile& z : zeilen) *p++ = z.*feld;
    return a;
}

// A load's book, or LoadError; name stands for the book in the error.
Pythonbuch geladen(wurfbuch::Ladung ladung, const std::string& name) {
    // This has to come first: ladefehler does not return, so the book is only dereferenced after a
    // load that succeeded.
    if (!ladung.ergebnis) ladefehler(name, ladung.ergebnis);
    // The braces fill Pythonbuch in the order of its members. The book is copied out of the load,
    // the findings are moved.
    return {*ladung.buch, std::move(ladung.befunde), ladung.ergebnis.status, ladung.ergebnis.statusmeldung,
            ladung.ergebnis.statusoriginal};
}

// The header as a dict of the Python names.
py::dict kopf_nach_python(const wurfbuch::Kopf& k) {
    py::dict d;
    d["munition"] = lesbar(k.munition);
    d["version"] = lesbar(k.version);
    d["ballistics"] = lesbar(k.ballistik);
    d["parabel"] = k.parabel;
    d["calibre"] = k.kaliber;
    d["mass"] = k.masse;
    d["v0"] = k.v0;
    d["range_wind"] = k.laengswind;
    d["range_min"] = k.min;
    d["range_max"] = k.max;
    d["range_step"] = k.delta;
    d["apex"] = k.scheitel;
    return d;
}

// Conditions with every field set, as a dict of the Python names.
py::dict bedingungen_nach_python(const wurfbuch::Bedingungen& s) {
    // Each optional is dereferenced without a check, so a set with an empty field must not be
    // passed; the binding calls this with standardbedingungen() only.
    py::dict d;
    d["pressure"] = *s.luftdruck;
    d["air_temp"] = *s.lufttemp;
    d["dv0"] = *s.delta_v0;
    d["crosswind"] = *s.querwind;
    d["powder_temp"] = *s.pulvertemp;
    return d;
}

// The current table's five columns: names, units, whether the book has
// them, and their values as arrays.
py::tuple tafel_nach_python(const wurfbuch::Tafel& t) {
    using Z = wurfbuch::Tafelzeile;
    // This order is the order of all four lists returned: index 2 is the lead in names, units,
    // flags and values alike.
    const std::pair<const wurfbuch::Spalte*, float Z::*> spalten[] = {{&t.entfernung, &Z::entfernung},
                                                                      {&t.aufsatz, &Z::aufsatz},
                                                                      {&t.vorhalt, &Z::vorhalt},
                                                                      {&t.flugzeit, &Z::flugzeit},
                                                                      {&t.drift, &Z::drift}};
    py::list namen, einheiten, vorhanden, werte;
    for (const auto& [s, feld] : spalten) {
        namen.append(lesbar(s->name));
        einheiten.append(lesbar(s->einheit));
        vorhanden.append(s->vorhanden);
        // Appended even for a column the book does not have, to keep the lists the same length;
        // the flag in vorhanden tells the caller which arrays count.
        werte.append(spalte(t.zeilen, feld));
    }
    return py::make_tuple(namen, einheiten, vorhanden, werte);
}

// What Book.summary() shows that the book's other properties do not: the
// library's own facts, as the tool's summary takes them.
py::dict uebersicht(const Pythonbuch& b) {
    const Buch& buch = b.buch;
    py::dict d;
    d["rows"] = buch.tafel().abfragezeilen;
    d["acting"] = buch.wirkende_bedingungen();
    d["sections"] = buch.abschnittswinkel_strich();
    const std::vector<wurfbuch::Buchtafel> tafeln = buch.tafeln();
    // True only for a book that has sections and whose first table still has an empty parameter.
    d["working_tables_empty"] = !buch.abschnittswinkel_strich().empty() && tafeln.front().parameter.empty();
    bool vorhalt = false;
    for (const wurfbuch::Tafelspalte& s : tafeln.front().spalten) vorhalt |= s.name == "VORHALT";
    d["standard_has_lead"] = vorhalt;
    py::list wirkungen;
    for (const wurfbuch::Wirkung& w : buch.wirkungen()) {
        // If no table has the effect's number, the effect is still listed, with no levels and this
        // 0 as its standard.
        float standard = 0.0f;
        py::list stufen;
        for (const wurfbuch::Buchtafel& t : tafeln) {
            if (t.nummer != w.tafel) continue;
            standard = t.standardstufe;
            // A table holds columns for several quantities, so only those named like the effect's
            // count. Columns AUFSATZ at 20, VORHALT at 20 and AUFSATZ at 10 give the levels 10, 20
            // for an effect on AUFSATZ.
            std::vector<float> s;
            for (const wurfbuch::Tafelspalte& c : t.spalten)
                if (c.name == w.groesse) s.push_back(c.stufe);
            // The columns come in the table's own order; the list for Python is ascending.
            std::sort(s.begin(), s.end());
            for (float x : s) stufen.append(x);
        }
        wirkungen.append(py::make_tuple(w.bedingung, w.groesse, w.tafel, stufen, standard));
    }
    d["effects"] = wirkungen;
    py::list korrekturen;
    for (const wurfbuch::Korrekturtafel& k : buch.korrekturtafeln())
        korrekturen.append(py::make_tuple(k.parameter, k.belegung, k.argumente));
    d["corrections"] = korrekturen;
    return d;
}

}  // namespace

Pythonbuch Pythonbuch::laden(const std::filesystem::path& datei, bool fehler_annehmen) {
    const std::string pfad = datei.string();
    wurfbuch::Ladeoptionen optionen;
    optionen.fehler_annehmen = fehler_annehmen;
    // Declared outside the block so that the result outlives the part without the GIL.
    std::optional<wurfbuch::Ladung> ladung;
    {
        // Other Python threads run during the load, so nothing in this block may touch a Python
        // object; pfad and optionen are plain C++ values. The GIL is taken back at the closing
        // brace, also when an exception leaves the block, and geladen needs it.
        py::gil_scoped_release frei;
        ladung = Buch::lade_datei(pfad, optionen);
    }
    return geladen(std::move(*ladung), pfad);
}

// Works like laden, but text must already be the book's bytes, as buchtext makes them from a str.
// The references stay valid without the GIL because they refer to C++ strings, not to Python's
// memory.
Pythonbuch Pythonbuch::aus_text(const std::string& text, const std::string& name, bool fehler_annehmen) {
    wurfbuch::Ladeoptionen optionen;
    optionen.fehler_annehmen = fehler_annehmen;
    std::optional<wurfbuch::Ladung> ladung;
    {
        py::gil_scoped_release frei;
        ladung = Buch::lade_text(text, name, optionen);
    }
    return geladen(std::move(*ladung), name);
}

void buch_anmelden(py::module_& m) {
    py::class_<Pythonbuch>(m, "BookCore", "The C++ side of wurfbuch.Book (wurfbuch::Buch)")
        .def_static("load", &Pythonbuch::laden, py::arg("path"), py::arg("accept_errors"),
                    "C++: wurfbuch::Buch::lade_datei")
        .def_static(
            "from_text",
            [](const py::handle& text, const std::string& name, bool annehmen) {
                // The argument is taken as a handle because pybind11's own conversion to
                // std::string refuses lone surrogates, which stand for the bytes of a book that is
                // not UTF-8.
                return Pythonbuch::aus_text(buchtext(text), name, annehmen);
            },
            py::arg("text"), py::arg("name"), py::arg("accept_errors"), "C++: wurfbuch::Buch::lade_text")
        .def_property_readonly("path", [](const Pythonbuch& b) { return lesbar(b.buch.datei()); })
        .def_property_readonly("findings", [](const Pythonbuch& b) { return befunde_nach_python(b.befunde); })
        .def_property_readonly("status", [](const Pythonbuch& b) { return b.status; })
        .def_property_readonly("status_message", [](const Pythonbuch& b) { return lesbar(b.statusmeldung); })
        .def_property_readonly("status_original", [](const Pythonbuch& b) { return lesbar(b.statusoriginal); })
        .def_property_readonly("errors_accepted", [](const Pythonbuch& b) { return b.buch.fehler_angenommen(); })
        .def("firing", [](const Pythonbuch& b, int art, const py::object& wert,
                          const py::tuple& bed) { return schusswerte(b.buch, frage(art), wert, bed); })
        .def("parabel", [](const Pythonbuch& b, int art,
                           const py::object& wert) { return parabelwerte(b.buch, frage(art), wert); })
        .def("for_target_angle",
             [](const Pythonbuch& b, double winkel) {
                 // The copy leaves the caller's book at its own angle. Only buch is replaced:
                 // findings, status and messages remain those of the load. An angle that is no
                 // finite number raises ArgumentError before the library is asked.
                 Pythonbuch neu = b;
                 neu.buch = b.buch.fuer_zielhoehe(endliche_zahl(winkel, "angle"));
                 return neu;
             })
        .def_property_readonly("target_angle", [](const Pythonbuch& b) { return b.buch.zielhoehe(); })
        .def_property_readonly("sections", [](const Pythonbuch& b) { return b.buch.abschnittswinkel(); })
        .def_property_readonly("header", [](const Pythonbuch& b) { return kopf_nach_python(b.buch.kopf()); })
        .def_property_readonly(
            "standard_conditions",
            [](const Pythonbuch& b) { return bedingungen_nach_python(b.buch.standardbedingungen()); })
        .def("table", [](const Pythonbuch& b,
                         const py::tuple& bed) { return tafel_nach_python(b.buch.tafel(bedingungen(bed))); })
        .def("effects",
             [](const Pythonbuch& b) {
                 // Given a pointer without an owner, array_t copies the levels, so they outlive
                 // the list that wirkungen() returned.
                 py::list l;
                 for (const wurfbuch::Wirkung& w : b.buch.wirkungen())
                     l.append(py::make_tuple(
                         w.bedingung, w.groesse,
                         py::array_t<float>(static_cast<py::ssize_t>(w.stufen.size()), w.stufen.data())));
                 return l;
             })
        .def("summary_facts", &uebersicht)
        .def("model", [](const Pythonbuch& b) { return modell_nach_python(wurfbuch::modell(b.buch)); });
}

}  // namespace wurfbuch_python
