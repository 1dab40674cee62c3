// The model of a book between C++ (buchmodell_typ) and Python (the dataclasses
// Model, Header, Section, Table, Column and Correction of wurfbuch/__init__.py),
// and the writer over it.
#include "modell.h"

#include "fehler.h"
#include "texte.h"

#include <pybind11/numpy.h>
#include <pybind11/stl/filesystem.h>

#include <cstring>

namespace wurfbuch_python {

namespace {

// Looks the class up in the Python package at each call, so the interpreter lock must be held.
// After the first import this is a lookup of the loaded module; a missing name raises a Python
// error.
py::object klasse(const char* name) { return py::module_::import("wurfbuch").attr(name); }

// ---- C++ to Python ------------------------------------------------------------

py::array_t<float> zeilen_nach_python(const std::vector<buchzeile_typ>& zeilen) {
    // The array owns new memory of shape (n, 16) whose contents are undefined until the copy
    // below. With no rows it still has two dimensions, (0, 16), which is the shape
    // zeilen_aus_python asks for on the way back.
    py::array_t<float> a({static_cast<py::ssize_t>(zeilen.size()), static_cast<py::ssize_t>(16)});
    // Rows are copied as raw bytes, which relies on buchzeile_typ being exactly sixteen adjacent
    // floats. An empty vector may give a null pointer, which memcpy must not get even for zero
    // bytes.
    if (!zeilen.empty()) std::memcpy(a.mutable_data(), zeilen.data(), zeilen.size() * sizeof(buchzeile_typ));
    return a;
}

// Goes through buchtext and not lesbar, so that comments with bytes that are not UTF-8 come back
// unchanged in textliste.
py::list texte_nach_python(const std::vector<std::string>& texte) {
    py::list l;
    for (const std::string& t : texte) l.append(buchtext(t));
    return l;
}

py::object tafel_nach_python(const buchtafel_typ& t) {
    // Each descriptor in t.spalten is handed over, unused ones too, so a position in the Python
    // list is the same index as in C++.
    py::list spalten;
    for (const buchspalte_typ& s : t.spalten)
        spalten.append(klasse("Column")(buchtext(s.name), buchtext(s.einheit), s.wert));
    // Passed by keyword, so the order of the dataclass fields does not matter but their names do.
    // tafel_aus_python reads the same names back.
    return klasse("Table")(py::arg("parameter") = buchtext(t.parameter), py::arg("columns") = spalten,
                           py::arg("rows") = zeilen_nach_python(t.zeilen), py::arg("row_length") = t.zeilenlaenge,
                           py::arg("target_angle") = t.zielhoehenwinkel,
                           py::arg("comments") = texte_nach_python(t.kommentare));
}

// The counterpart of kopf_aus_python: a field added to one must be added to the other, and to
// feldname if its name differs between the two sides, or a round trip loses it or an error names
// it wrongly.
py::object kopf_nach_python(const buchkopf_typ& k) {
    return klasse("Header")(
        py::arg("munition") = buchtext(k.munition), py::arg("version") = buchtext(k.version),
        py::arg("ballistics") = buchtext(k.ballistik), py::arg("calibre") = k.kaliber, py::arg("mass") = k.masse,
        py::arg("v0") = k.v_0, py::arg("pressure") = k.luftdruck, py::arg("air_temp") = k.lufttemp,
        py::arg("dv0") = k.delta_v0, py::arg("crosswind") = k.querwind, py::arg("powder_temp") = k.pulvertemp,
        py::arg("range_wind") = k.laengswind, py::arg("range_min") = k.min, py::arg("range_max") = k.max,
        py::arg("range_step") = k.delta, py::arg("apex") = k.scheitel);
}

// ---- Python to C++ ------------------------------------------------------------

// The fields are read by name, so that any object with them serves.
template <typename T>
T feld(const py::handle& objekt, const char* name) {
    // A missing attribute raises AttributeError, and a value that does not convert to T raises a
    // cast error. An int serves for a float field, but a Python float is refused for an int field
    // such as row_length.
    return objekt.attr(name).cast<T>();
}

std::string textfeld(const py::handle& objekt, const char* name) { return buchtext(objekt.attr(name)); }

// Takes any iterable of str, not just a list; an element of another type raises TypeError in
// buchtext.
std::vector<std::string> textliste(const py::handle& objekt, const char* name) {
    std::vector<std::string> texte;
    for (const py::handle t : objekt.attr(name)) texte.push_back(buchtext(t));
    return texte;
}

std::vector<buchzeile_typ> zeilen_aus_python(const py::handle& objekt) {
    // Converts whatever array-like is given, such as nested lists or float64, to float32 in row
    // order without gaps, as the memcpy below needs. On failure ensure clears the Python error and
    // gives an empty handle, so the caller sees ArgumentError instead.
    const auto a = py::array_t<float, py::array::c_style | py::array::forcecast>::ensure(objekt.attr("rows"));
    // The order of the tests matters: the handle must be valid before ndim is read, and there must
    // be two dimensions before shape(1). An empty list becomes shape (0,) and is refused; a table
    // without rows needs shape (0, 16).
    if (!a || a.ndim() != 2 || a.shape(1) != 16)
        falsches_argument("rows", "rows must be a float32 array of shape (n, 16)");
    std::vector<buchzeile_typ> zeilen(static_cast<std::size_t>(a.shape(0)));
    if (!zeilen.empty()) std::memcpy(zeilen.data(), a.data(), zeilen.size() * sizeof(buchzeile_typ));
    return zeilen;
}

buchtafel_typ tafel_aus_python(const py::handle& t) {
    buchtafel_typ tafel;
    tafel.parameter = textfeld(t, "parameter");
    tafel.zielhoehenwinkel = feld<float>(t, "target_angle");
    tafel.zeilenlaenge = feld<int>(t, "row_length");
    // Makes a list of any iterable, so a tuple or generator of columns serves too and its size is
    // known before anything is stored.
    const py::list spalten = t.attr("columns");
    // Must come before the loop, which writes into tafel.spalten by index and never enlarges it.
    // With 17 places, 17 descriptors fill indices 0 to 16 and an 18th raises. Fewer are allowed;
    // the remaining places keep what a new buchtafel_typ holds.
    if (spalten.size() > tafel.spalten.size())
        falsches_argument("columns",
                          "a table has at most 17 column descriptors, not " + std::to_string(spalten.size()));
    for (std::size_t j = 0; j < spalten.size(); ++j) {
        tafel.spalten[j].name = textfeld(spalten[j], "name");
        tafel.spalten[j].einheit = textfeld(spalten[j], "unit");
        tafel.spalten[j].wert = feld<float>(spalten[j], "level");
    }
    tafel.zeilen = zeilen_aus_python(t);
    tafel.kommentare = textliste(t, "comments");
    return tafel;
}

// Reads every header field, so an object lacking one raises AttributeError; there are no defaults
// on this side.
buchkopf_typ kopf_aus_python(const py::handle& k) {
    buchkopf_typ kopf;
    kopf.munition = textfeld(k, "munition");
    kopf.version = textfeld(k, "version");
    kopf.ballistik = textfeld(k, "ballistics");
    kopf.kaliber = feld<float>(k, "calibre");
    kopf.masse = feld<float>(k, "mass");
    kopf.v_0 = feld<float>(k, "v0");
    kopf.luftdruck = feld<float>(k, "pressure");
    kopf.lufttemp = feld<float>(k, "air_temp");
    kopf.delta_v0 = feld<float>(k, "dv0");
    kopf.querwind = feld<float>(k, "crosswind");
    kopf.pulvertemp = feld<float>(k, "powder_temp");
    kopf.laengswind = feld<float>(k, "range_wind");
    kopf.min = feld<float>(k, "range_min");
    kopf.max = feld<float>(k, "range_max");
    kopf.delta = feld<float>(k, "range_step");
    kopf.scheitel = feld<float>(k, "apex");
    return kopf;
}

// The Python model's name of a member of the C++ model.
std::string feldname(const std::string& feld) {
    // Lists the names that differ between the two sides. Those that are the same, such as
    // munition, version and parameter, are left out and fall through to the return at the end.
    static const std::pair<const char*, const char*> namen[] = {{"ballistik", "ballistics"},
                                                                {"kaliber", "calibre"},
                                                                {"masse", "mass"},
                                                                {"v_0", "v0"},
                                                                {"luftdruck", "pressure"},
                                                                {"lufttemp", "air_temp"},
                                                                {"delta_v0", "dv0"},
                                                                {"querwind", "crosswind"},
                                                                {"pulvertemp", "powder_temp"},
                                                                {"laengswind", "range_wind"},
                                                                {"min", "range_min"},
                                                                {"max", "range_max"},
                                                                {"delta", "range_step"},
                                                                {"scheitel", "apex"},
                                                                {"winkel", "angle"},
                                                                {"zielhoehenwinkel", "target_angle"},
                                                                {"zeilenlaenge", "row_length"},
                                                                {"spalten", "columns"},
                                                                {"einheit", "unit"},
                                                                {"wert", "level"},
                                                                {"zeilen", "rows"},
                                                                {"belegung", "gives"},
                                                                {"abschnitte", "sections"},
                                                                {"tafeln", "tables"},
                                                                {"korrekturen", "corrections"},
                                                                {"mit_winkeln", "with_angles"},
                                                                {"kommentare", "comments"},
                                                                {"vorspann", "leading_comments"},
                                                                {"nachspann", "trailing_comments"}};
    for (const auto& [cpp, python] : namen)
        if (feld == cpp) return python;
    return feld;
}

// Schreibfehler as WriteError, its place as indices into the Python model:
// for a value of a row, column is its index in rows.
[[noreturn]] void schreibfehler(const Schreibfehler& f) {
    // Negative means that the place does not apply and becomes None, while 0 stays a valid first
    // index. Both branches are wrapped in py::object because the conditional needs one common
    // type.
    auto index = [](int i) { return i < 0 ? py::object(py::none()) : py::object(py::int_(i)); };
    const std::string feld = feldname(f.feld);
    py::dict details;
    details["field"] = feld;
    details["section"] = index(f.ort.abschnitt);
    details["table"] = index(f.ort.tafel);
    details["correction"] = index(f.ort.korrektur);
    // In a row, descriptor 0 has no value of its own, so descriptor j belongs to rows[:, j - 1]:
    // spalte 5 gives column 4 for "rows" but stays 5 for "level". Descriptor 0 with "rows" gives
    // -1 and thus None. The test compares the translated name, so feldname must run first.
    details["column"] = index(feld == "rows" && f.ort.spalte >= 0 ? f.ort.spalte - 1 : f.ort.spalte);
    details["row"] = index(f.ort.zeile);
    ausloesen("WriteError", std::string("the model cannot be written as a book: ") + f.what(), "cannot-write", details);
}

}  // namespace

// Builds new Python objects throughout; later changes to them do not reach m.
py::object modell_nach_python(const buchmodell_typ& m) {
    py::list abschnitte;
    for (const buchabschnitt_typ& a : m.abschnitte) {
        py::list tafeln;
        for (const buchtafel_typ& t : a.tafeln) tafeln.append(tafel_nach_python(t));
        // Positional, unlike the other calls here with many fields: the angle must stay the first
        // field of Section and the tables the second.
        abschnitte.append(klasse("Section")(a.winkel, tafeln));
    }
    py::list korrekturen;
    for (const buchkorrektur_typ& k : m.korrekturen)
        korrekturen.append(klasse("Correction")(
            py::arg("parameter") = buchtext(k.parameter), py::arg("gives") = buchtext(k.belegung),
            py::arg("rows") = zeilen_nach_python(k.zeilen), py::arg("comments") = texte_nach_python(k.kommentare)));
    return klasse("Model")(py::arg("header") = kopf_nach_python(m.kopf), py::arg("with_angles") = m.mit_winkeln,
                           py::arg("sections") = abschnitte, py::arg("corrections") = korrekturen,
                           py::arg("leading_comments") = texte_nach_python(m.vorspann),
                           py::arg("trailing_comments") = texte_nach_python(m.nachspann));
}

// Keeps the order of sections, tables and corrections, so that the indices in a WriteError point
// into the caller's own lists. If any field fails, the exception leaves no partial model behind
// and the Python object is untouched.
buchmodell_typ modell_aus_python(const py::handle& m) {
    buchmodell_typ modell;
    modell.kopf = kopf_aus_python(m.attr("header"));
    modell.mit_winkeln = feld<bool>(m, "with_angles");
    for (const py::handle a : m.attr("sections")) {
        buchabschnitt_typ abschnitt;
        abschnitt.winkel = feld<float>(a, "angle");
        for (const py::handle t : a.attr("tables")) abschnitt.tafeln.push_back(tafel_aus_python(t));
        // Moved to avoid copying all the rows of the section; abschnitt is not used again in this
        // pass.
        modell.abschnitte.push_back(std::move(abschnitt));
    }
    for (const py::handle k : m.attr("corrections")) {
        buchkorrektur_typ korrektur;
        korrektur.parameter = textfeld(k, "parameter");
        korrektur.belegung = textfeld(k, "gives");
        korrektur.zeilen = zeilen_aus_python(k);
        korrektur.kommentare = textliste(k, "comments");
        modell.korrekturen.push_back(std::move(korrektur));
    }
    modell.vorspann = textliste(m, "leading_comments");
    modell.nachspann = textliste(m, "trailing_comments");
    return modell;
}

void modell_anmelden(py::module_& m) {
    m.def(
        "model_text",
        [](const py::handle& modell) {
            // The conversion reads Python objects and must finish before the lock is released.
            // From then on the writer sees only this C++ copy, which other Python threads cannot
            // change.
            const buchmodell_typ b = modell_aus_python(modell);
            std::string text;
            try {
                // Lives only inside the try block: when Schreibfehler is thrown, unwinding takes
                // the lock back before the handler runs, so schreibfehler may create Python
                // objects.
                py::gil_scoped_release frei;
                text = WB_buchtext(b);
            } catch (const Schreibfehler& f) {
                schreibfehler(f);
            }
            // Bytes that are not UTF-8 become surrogates, so the caller must encode with
            // "surrogateescape" to get the writer's exact bytes.
            return buchtext(text);
        },
        "C++: WB_buchtext");
    m.def(
        "model_complete",
        [](const py::handle& modell) {
            // Completed as a copy: the caller's object stays as it was and the result is a new
            // Model.
            buchmodell_typ b = modell_aus_python(modell);
            WB_ergaenzen(b);
            return modell_nach_python(b);
        },
        "C++: WB_ergaenzen");
    m.def(
        "model_difference",
        [](const py::handle& a, const py::handle& b) {
            // The answer is for reading, hence lesbar, which does not preserve bytes as buchtext
            // does.
            return lesbar(WB_modellunterschied(modell_aus_python(a), modell_aus_python(b)));
        },
        "C++: WB_modellunterschied");
}

}  // namespace wurfbuch_python
