// The checker's rule on the kind of a column's unit: the computation takes
// a column for the quantity its name says, and a unit of another kind
// converts it wrongly or hands it out under a unit that means something else.
#include <algorithm>
#include <iterator>

#include "modell/buchmodell_intern.h"
#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

namespace {

using Buchformat::Art;

// Each kind in words, and the unit to write for it.
struct Artwort {
    Art art;
    const char* name;
    const char* einheit;
};
constexpr Artwort ARTWOERTER[] = {
    {Art::WINKEL, "an angle", "[STRICH]"},
    {Art::ZEIT, "a time", "[SEC]"},
    {Art::LAENGE, "a length", "[M]"},
    {Art::GESCHWINDIGKEIT, "a speed", "[M/S]"},
    {Art::ANDERE, "neither an angle, a time nor a length", ""},
};

const Artwort& wort(Art art) {
    return *std::find_if(std::begin(ARTWOERTER), std::end(ARTWOERTER), [&](const Artwort& w) { return w.art == art; });
}

void pruefeEintrag(Pruefung& p, const Belegungseintrag& e, bool standard) {
    if (!e.einheit_geschrieben || e.einheit.empty() || e.spalte < 1) return;
    const auto* spalte = std::find_if(std::begin(Buchformat::SPALTENARTEN), std::end(Buchformat::SPALTENARTEN),
                                      [&](const Buchformat::Spaltenart& s) { return e.name == s.spalte; });
    if (spalte == std::end(Buchformat::SPALTENARTEN)) return;
    const std::string einheit = gelieferteEinheit(gross(e.einheit).substr(0, NAMEN_LAENGE));
    // A unit the reader does not know, or [mil], has a finding of its own.
    if (gemeldeteEinheit(einheit)) return;
    const auto* art = std::find_if(std::begin(Buchformat::EINHEITSARTEN), std::end(Buchformat::EINHEITSARTEN),
                                   [&](const Buchformat::Einheitsart& a) { return einheit == a.einheit; });
    if (art == std::end(Buchformat::EINHEITSARTEN) || art->art == spalte->art) return;
    const std::string folge = standard && art->art == Art::WINKEL
                                  ? "its values are taken for mils and converted to radians"
                                  : "the library hands its values out under the unit " + zitat(einheit);
    p.melde(Regel::UNIT_KIND, e.position,
            "The column " + e.name + " holds " + wort(spalte->art).name + ", but its unit [" + e.einheit + "] is " +
                wort(art->art).name + ": " + folge + ", and the firing data computed from it are wrong.",
            std::string("Write the unit of ") + wort(spalte->art).name + ": " + e.name + " = (" +
                std::to_string(e.spalte) + ") " + wort(spalte->art).einheit + ".");
}

}  // namespace

void pruefeEinheitsarten(Pruefung& p) {
    for (const auto& a : p.g.abschnitte) {
        for (const GeschriebeneTafel& t : a.tafeln) {
            for (const Belegungseintrag& e : t.eintraege) pruefeEintrag(p, e, t.standard);
        }
    }
}

}  // namespace wurfbuch_intern
