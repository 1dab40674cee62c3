/*
 * Answers firing-table queries for Python callers who pass single numbers or NumPy arrays. Each
 * query turns its arguments into float32, broadcasts them to one shape and allocates one output
 * array of that shape per result field. The answers are then computed block by block with the GIL
 * released, and each block is spread over the outputs through raw pointers before the next one
 * overwrites the buffer. With the GIL held again, the arrays are put into a dict. Argument checks,
 * allocation and the dict need the GIL, so they have to stay outside the block loop.
 */
#include "abfragen.h"

#include "fehler.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace wurfbuch_python {

namespace {

using wurfbuch::Bedingungen;
using wurfbuch::Buch;
using wurfbuch::Parabelwerte;
using wurfbuch::Schusswerte;

// The answers are computed in blocks of this many, each through one batch
// call, so that the answers of a block stay in the cache until they are
// spread over the output arrays.
constexpr std::size_t BLOCK = 1024;

// One argument of a query after broadcasting: not given (a condition left
// at the book's standard value), one value for every answer, or an array
// of the broadcast shape.
struct Eingabe {
    bool gegeben = false;
    float einzeln = 0.0f;
    py::array_t<float> feld;  // contiguous, when not einzeln
    // Points into the buffer that feld keeps alive. Moving an Eingabe leaves it valid, since the
    // buffer belongs to the NumPy object and not to this handle. Null means that einzeln holds for
    // every index.
    const float* werte = nullptr;

    bool vektor() const { return werte != nullptr; }
    // An argument that was not given reads as 0 here, so callers have to test gegeben first where
    // 0 and "not given" differ.
    float operator[](std::size_t i) const { return werte != nullptr ? werte[i] : einzeln; }
};

// The arguments of a query, broadcast together.
struct Eingaben {
    // Empty when every argument is a plain number; anzahl, the product of the dimensions, then
    // stays 1. A dimension of 0 makes it 0.
    std::vector<py::ssize_t> form;
    std::size_t anzahl = 1;
    // In the order of the arguments: entry 0 is the quantity asked for, the conditions follow from
    // entry 1.
    std::vector<Eingabe> eingaben;
};

// A number or an array of numbers as float32. Nothing else is taken for
// one: not a string or bytes (which NumPy would read as a number), not a
// complex number, a truth value or an object array; a masked array only
// with nothing masked.
py::array als_float32(const py::object& wert, const char* name) {
    const py::module_ np = py::module_::import("numpy");
    auto falsch = [&](const std::string& was) {
        falsches_argument(name, std::string(name) + " must be a number or an array of numbers, not " + was);
    };
    if (py::isinstance<py::str>(wert) || py::isinstance<py::bytes>(wert))
        falsch(std::string(py::str(py::type::of(wert).attr("__name__"))));
    if (np.attr("ma").attr("isMaskedArray")(wert).cast<bool>()) {
        if (np.attr("ma").attr("count_masked")(wert).cast<std::size_t>() > 0)
            falsches_argument(name, std::string(name) +
                                        " has masked values; fill them (numpy.ma.filled) or leave them out");
        // The data attribute is the plain array beneath the mask, so this second pass goes on to
        // the type check below.
        return als_float32(wert.attr("data"), name);
    }
    py::array feld;
    try {
        // Converted without a dtype first, so that the kind of the original values can be
        // examined; asking for float32 at once would turn truth values into 0 and 1 unnoticed.
        feld = np.attr("asarray")(wert);
    } catch (const py::error_already_set&) {
        // What NumPy cannot make an array of is reported under its Python type, in place of
        // NumPy's own error.
        falsch(std::string(py::str(py::type::of(wert).attr("__name__"))));
    }
    const char art = feld.dtype().kind();
    if (art != 'i' && art != 'u' && art != 'f')
        falsch(art == 'c' ? "a complex number" : art == 'b' ? "a truth value" : "an array of " +
                                                                                 std::string(py::str(feld.dtype())));
    // Doubles are rounded to single precision here, and one beyond the float range becomes
    // infinite. An array that is float32 already is passed on without a copy.
    return np.attr("asarray")(feld, py::arg("dtype") = "float32");
}

// Checks all arguments, finds their common shape by NumPy's rules and stores each one as a single
// value or as a full array in C order. Shapes (3, 1) and (4,) give the form (3, 4) and anzahl 12.
Eingaben ausbreiten(const std::vector<std::pair<const char*, py::object>>& argumente) {
    const py::module_ np = py::module_::import("numpy");
    std::vector<py::array> felder;
    py::list formen;
    for (const auto& [name, wert] : argumente) {
        // An argument left at None gets an empty placeholder, which keeps felder and argumente on
        // the same index; its shape takes no part in the broadcast.
        felder.push_back(wert.is_none() ? py::array() : als_float32(wert, name));
        if (!wert.is_none()) formen.append(felder.back().attr("shape"));
    }
    Eingaben e;
    py::tuple form;
    try {
        form = np.attr("broadcast_shapes")(*formen);
    } catch (const py::error_already_set&) {
        std::string text;
        for (std::size_t i = 0; i < argumente.size(); ++i)
            if (!argumente[i].second.is_none())
                text += std::string(text.empty() ? "" : ", ") + argumente[i].first + " " +
                        std::string(py::str(felder[i].attr("shape")));
        falsches_argument(argumente.front().first, "the arguments cannot be broadcast together: " + text);
    }
    for (const py::handle d : form) {
        e.form.push_back(d.cast<py::ssize_t>());
        e.anzahl *= static_cast<std::size_t>(e.form.back());
    }
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        Eingabe ein;
        ein.gegeben = !argumente[i].second.is_none();
        // Any array of one element counts as a single value, also one of shape (1, 1); its shape
        // has already entered form. This saves the expanded copy and lets the block functions
        // choose the batch call for a shared value.
        if (ein.gegeben && felder[i].size() == 1) {
            ein.einzeln = felder[i].attr("reshape")(-1).attr("__getitem__")(0).cast<float>();
        } else if (ein.gegeben) {
            // broadcast_to gives a view that repeats elements through its strides, so a flat index
            // would run past its memory. The contiguous copy lays the values out one after
            // another, as werte[i] needs.
            ein.feld = np.attr("ascontiguousarray")(np.attr("broadcast_to")(felder[i], form));
            ein.werte = ein.feld.data();
        }
        e.eingaben.push_back(std::move(ein));
    }
    return e;
}

// A new array in C order, so flat index i means the same element here as in the inputs. Its memory
// is not initialised: every element has to be written before the array is handed out.
template <typename T>
py::array_t<T> ausgabe(const Eingaben& e) {
    return py::array_t<T>(e.form);
}

// The marks every answer carries beside its status, one array each, under
// the names of the module's Firing and ParabelFiring.
class Merkmalsfelder {
public:
    explicit Merkmalsfelder(const Eingaben& e)
        : ueberstand_(ausgabe<float>(e)),
          ohne_tafel_(ausgabe<std::uint8_t>(e)),
          unmoeglich_(ausgabe<std::uint8_t>(e)),
          zu_weit_(ausgabe<std::uint8_t>(e)),
          ohne_abschnitte_(ausgabe<bool>(e)),
          fehlerhaft_(ausgabe<bool>(e)) {}

    // Runs while the GIL is released, so it may only write through data pointers and must not
    // create or release a Python object.
    void setze(std::size_t i, const wurfbuch::Merkmale& m) {
        ueberstand_.mutable_data()[i] = m.ueberstand;
        ohne_tafel_.mutable_data()[i] = static_cast<std::uint8_t>(m.bedingungen_ohne_tafel);
        unmoeglich_.mutable_data()[i] = static_cast<std::uint8_t>(m.bedingungen_unmoeglich);
        zu_weit_.mutable_data()[i] = static_cast<std::uint8_t>(m.bedingungen_zu_weit);
        ohne_abschnitte_.mutable_data()[i] = m.zielhoehe_ohne_abschnitte;
        fehlerhaft_.mutable_data()[i] = m.buch_fehlerhaft;
    }

    // The dict takes references to the arrays, not copies; this needs the GIL.
    void eintragen(py::dict& d) const {
        d["beyond"] = ueberstand_;
        d["conditions_without_table"] = ohne_tafel_;
        d["conditions_impossible"] = unmoeglich_;
        d["conditions_too_far"] = zu_weit_;
        d["target_angle_without_sections"] = ohne_abschnitte_;
        d["book_errors"] = fehlerhaft_;
    }

private:
    py::array_t<float> ueberstand_;
    py::array_t<std::uint8_t> ohne_tafel_, unmoeglich_, zu_weit_;
    py::array_t<bool> ohne_abschnitte_, fehlerhaft_;
};

// The conditions of answer i.
Bedingungen bedingungen(const Eingaben& e, std::size_t i) {
    // A condition not given stays empty rather than 0, since 0 is a value a caller may mean. The
    // five are passed on by position, so their order has to match the names listed in schusswerte.
    std::array<std::optional<float>, 5> b;
    for (std::size_t k = 0; k < b.size(); ++k)
        if (e.eingaben[k + 1].gegeben) b[k] = e.eingaben[k + 1][i];
    return {b[0], b[1], b[2], b[3], b[4]};
}

// Whether one set of conditions serves all answers. Entry 0 is skipped because the quantity asked
// for may still be an array.
bool bedingungen_einzeln(const Eingaben& e) {
    return std::none_of(e.eingaben.begin() + 1, e.eingaben.end(), [](const Eingabe& x) { return x.vektor(); });
}

// Answers von to von + anzahl into aus, through the batch forms: values
// under one set of conditions, one range under many sets, or value i under
// set i.
void schusswerte_block(const Buch& buch, Frage frage, const Eingaben& e, std::size_t von, std::size_t anzahl,
                       Schusswerte* aus) {
    const Eingabe& wert = e.eingaben[0];
    // Holds a single value repeated, for the batch calls that want one value per answer; an array
    // is read in place through w instead. anzahl must not exceed BLOCK, the size of this buffer.
    std::array<float, BLOCK> werte;
    for (std::size_t i = 0; i < anzahl; ++i) werte[i] = wert[von + i];
    const float* w = wert.vektor() ? wert.werte + von : werte.data();
    if (bedingungen_einzeln(e)) {
        // No condition varies, so index 0 stands for every answer.
        const Bedingungen b = bedingungen(e, 0);
        if (frage == Frage::aufsatz) buch.nach_aufsatz(w, anzahl, b, aus);
        else if (frage == Frage::flugzeit) buch.nach_flugzeit(w, anzahl, b, aus);
        else buch.nach_entfernung(w, anzahl, b, aus);
        return;
    }
    std::array<Bedingungen, BLOCK> b;
    for (std::size_t i = 0; i < anzahl; ++i) b[i] = bedingungen(e, von + i);
    // Only the range has a call for one value under many sets of conditions; a single elevation or
    // time goes through the pairwise form with the repeated values in werte.
    if (frage == Frage::aufsatz) buch.nach_aufsatz_paarweise(w, b.data(), anzahl, aus);
    else if (frage == Frage::flugzeit) buch.nach_flugzeit_paarweise(w, b.data(), anzahl, aus);
    else if (!wert.vektor()) buch.nach_entfernung(wert.einzeln, b.data(), anzahl, aus);
    else buch.nach_entfernung_paarweise(w, b.data(), anzahl, aus);
}

Parabelwerte parabel_einzeln(const Buch& buch, Frage frage, float wert) {
    switch (frage) {
        case Frage::aufsatz:
            return buch.parabel_nach_aufsatz(wert);
        case Frage::flugzeit:
            return buch.parabel_nach_flugzeit(wert);
        case Frage::entfernung:
            break;
    }
    return buch.parabel_nach_entfernung(wert);
}

// Only an array of ranges goes through a batch call; elevations, times and a single range are
// answered one at a time.
void parabelwerte_block(const Buch& buch, Frage frage, const Eingaben& e, std::size_t von, std::size_t anzahl,
                        Parabelwerte* aus) {
    const Eingabe& wert = e.eingaben[0];
    if (frage == Frage::entfernung && wert.vektor()) return buch.parabel_nach_entfernung(wert.werte + von, anzahl, aus);
    for (std::size_t i = 0; i < anzahl; ++i) aus[i] = parabel_einzeln(buch, frage, wert[von + i]);
}

// Runs the blocks without the GIL: rechne(von, anzahl, antworten) computes
// a block, verteile(i, antwort) stores answer i.
template <typename Antwort, typename Rechnen, typename Verteilen>
void in_bloecken(std::size_t gesamt, Rechnen rechne, Verteilen verteile) {
    // Held to the end of the function, so neither callback may touch Python objects. The GIL is
    // taken back on return and also when rechne throws.
    py::gil_scoped_release frei;
    const std::size_t schritt = gesamt == 1 ? 1 : BLOCK;
    std::vector<Antwort> antworten(std::min(gesamt, schritt));
    // 2500 answers run as blocks of 1024, 1024 and 452. With none the loop is not entered.
    for (std::size_t von = 0; von < gesamt; von += schritt) {
        const std::size_t anzahl = std::min(schritt, gesamt - von);
        rechne(von, anzahl, antworten.data());
        for (std::size_t i = 0; i < anzahl; ++i) verteile(von + i, antworten[i]);
    }
}

}  // namespace

// Expects five entries in bedingungen, in the order of namen, with None for a condition left at
// the book's standard value.
py::dict schusswerte(const Buch& buch, Frage frage, const py::object& wert, const py::tuple& bedingungen) {
    static const char* const namen[] = {"pressure", "air_temp", "dv0", "crosswind", "powder_temp"};
    const char* gefragt = frage == Frage::aufsatz ? "elevation" : frage == Frage::flugzeit ? "time" : "range";
    std::vector<std::pair<const char*, py::object>> argumente = {{gefragt, wert}};
    for (std::size_t k = 0; k < 5; ++k) argumente.emplace_back(namen[k], bedingungen[k]);
    const Eingaben e = ausbreiten(argumente);

    auto entf = ausgabe<float>(e), aufsatz = ausgabe<float>(e), vorhalt = ausgabe<float>(e),
         flugzeit = ausgabe<float>(e);
    auto status = ausgabe<std::int8_t>(e);
    auto ausserhalb = ausgabe<bool>(e), extrapoliert = ausgabe<bool>(e), ziel = ausgabe<bool>(e);
    // The pointers are fetched while the GIL is still held; the callbacks then write through them
    // alone.
    float *pe = entf.mutable_data(), *pa = aufsatz.mutable_data(), *pv = vorhalt.mutable_data(),
          *pf = flugzeit.mutable_data();
    std::int8_t* ps = status.mutable_data();
    bool *po = ausserhalb.mutable_data(), *px = extrapoliert.mutable_data(), *pz = ziel.mutable_data();
    Merkmalsfelder m(e);
    in_bloecken<Schusswerte>(
        e.anzahl,
        [&](std::size_t von, std::size_t anzahl, Schusswerte* aus) {
            schusswerte_block(buch, frage, e, von, anzahl, aus);
        },
        [&](std::size_t i, const Schusswerte& s) {
            pe[i] = s.entfernung;
            pa[i] = s.aufsatz;
            pv[i] = s.vorhalt;
            pf[i] = s.flugzeit;
            ps[i] = static_cast<std::int8_t>(s.status);
            po[i] = s.ausserhalb_der_tafel;
            px[i] = s.bedingung_extrapoliert;
            pz[i] = s.zielhoehe_ausserhalb;
            m.setze(i, s);
        });
    py::dict d;
    m.eintragen(d);
    d["range"] = entf;
    d["elevation"] = aufsatz;
    d["lead"] = vorhalt;
    d["time"] = flugzeit;
    d["status"] = status;
    d["outside_table"] = ausserhalb;
    d["condition_extrapolated"] = extrapoliert;
    d["target_angle_outside"] = ziel;
    return d;
}

// There are no conditions here, so the answers take the shape of the one argument.
py::dict parabelwerte(const Buch& buch, Frage frage, const py::object& wert) {
    const char* gefragt = frage == Frage::aufsatz ? "elevation" : frage == Frage::flugzeit ? "time" : "range";
    const Eingaben e = ausbreiten({{gefragt, wert}});

    // Per solution: range, elevation, time, drift.
    std::array<py::array_t<float>, 8> werte;
    // Index 4 * k + field, with k 0 for the flat and 1 for the steep solution: the steep one's
    // time is 4 * 1 + 2 = 6. The storing callback and the dict below both rely on this layout.
    std::array<float*, 8> p;
    for (std::size_t k = 0; k < werte.size(); ++k) {
        werte[k] = ausgabe<float>(e);
        p[k] = werte[k].mutable_data();
    }
    auto steil = ausgabe<bool>(e), ausserhalb = ausgabe<bool>(e), ziel = ausgabe<bool>(e);
    auto status = ausgabe<std::int8_t>(e), ast = ausgabe<std::int8_t>(e);
    bool *ph = steil.mutable_data(), *po = ausserhalb.mutable_data(), *pz = ziel.mutable_data();
    std::int8_t *ps = status.mutable_data(), *pb = ast.mutable_data();
    Merkmalsfelder m(e);
    in_bloecken<Parabelwerte>(
        e.anzahl,
        [&](std::size_t von, std::size_t anzahl, Parabelwerte* aus) {
            parabelwerte_block(buch, frage, e, von, anzahl, aus);
        },
        [&](std::size_t i, const Parabelwerte& w) {
            const wurfbuch::Loesung* l[] = {&w.flach, &w.steil};
            for (std::size_t k = 0; k < 2; ++k) {
                p[4 * k][i] = l[k]->entfernung;
                p[4 * k + 1][i] = l[k]->aufsatz;
                p[4 * k + 2][i] = l[k]->flugzeit;
                p[4 * k + 3][i] = l[k]->drift;
            }
            // The steep values are stored whether or not there is such a solution; this flag tells
            // the caller which.
            ph[i] = w.hat_steil;
            ps[i] = static_cast<std::int8_t>(w.status);
            pb[i] = static_cast<std::int8_t>(w.ast);
            po[i] = w.ausserhalb_der_tafel;
            pz[i] = w.zielhoehe_ausserhalb;
            m.setze(i, w);
        });
    py::dict d;
    m.eintragen(d);
    d["branch"] = ast;
    const char* aeste[] = {"low", "high"};
    // Each solution becomes a dict of its own, so the steep drift, werte[7], is found under "high"
    // and then "drift".
    for (std::size_t k = 0; k < 2; ++k) {
        py::dict loesung;
        loesung["range"] = werte[4 * k];
        loesung["elevation"] = werte[4 * k + 1];
        loesung["time"] = werte[4 * k + 2];
        loesung["drift"] = werte[4 * k + 3];
        d[aeste[k]] = loesung;
    }
    d["has_high"] = steil;
    d["status"] = status;
    d["outside_table"] = ausserhalb;
    d["target_angle_outside"] = ziel;
    return d;
}

}  // namespace wurfbuch_python
