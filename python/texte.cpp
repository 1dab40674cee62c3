/*
 * Makes Python str from the library's bytes in two ways, one for display and one that loses
 * nothing, and turns such a str back into bytes.
 */
#include "texte.h"

#include "wurfbuch/Texte.h"

namespace wurfbuch_python {

py::str lesbar(const std::string& text) {
    const std::string utf8 = wurfbuch::text::als_utf8(text);
    PyObject* s = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "strict");
    if (s == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

py::str buchtext(const std::string& text) {
    // A byte that is not valid UTF-8 becomes a lone surrogate: Latin-1 0xFC is kept as U+DCFC, and
    // the overload below turns it back into 0xFC.
    PyObject* s = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape");
    if (s == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

std::string buchtext(const py::handle& text) {
    if (!PyUnicode_Check(text.ptr()))
        throw py::type_error("a text (str) is needed, not " +
                             std::string(py::str(py::type::of(text).attr("__name__"))));
    PyObject* bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
    if (bytes == nullptr) throw py::error_already_set();
    const py::bytes b = py::reinterpret_steal<py::bytes>(bytes);
    return std::string(b);
}

}  // namespace wurfbuch_python
