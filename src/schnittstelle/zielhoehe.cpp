// A wurfbuch::Buch for another target elevation. Between two sections it
// shares the record it was made from and its queries by range read the
// cells the switch would interpolate from the two sections; what needs the
// whole working set makes it once, by the switch itself.
#include <cmath>
#include <limits>

#include "schnittstelle/buchstand.h"
#include "schnittstelle/urteil.h"
#include "wurfbuch/Buch.h"

namespace wurfbuch_intern {

namespace {

const float NAN_F = std::numeric_limits<float>::quiet_NaN();
const double VIERTELKREIS = 1.5707963267948966;

// Whether the angle (in mils, as the switch rounds it) lies beyond the
// sections, and by how much.
void setzeLage(Zielhoehenstand& z, const Buchinhalt& buch, int n, float w) {
    const float erster = buch.elev[1].zielhoehenwinkel, letzter = buch.elev[n].zielhoehenwinkel;
    z.ausserhalb = w < erster || w > letzter;
    if (z.ausserhalb) {
        // The end section's tables are taken unchanged beyond it.
        z.ueberstand = w < erster ? ueberstand(w, erster, n > 1 ? buch.elev[2].zielhoehenwinkel : erster)
                                  : ueberstand(w, n > 1 ? buch.elev[n - 1].zielhoehenwinkel : letzter, letzter);
    }
}

// The state for another target elevation with its whole working set: the
// record switched on a copy.
std::shared_ptr<const Buchstand> umgestellt(const Buchstand& alt, float winkel) {
    const Buchinhalt& buch = *alt.buch;
    auto neu = std::make_shared<Buchstand>(alt);
    Zielhoehenstand& z = neu->zielhoehe;
    z = Zielhoehenstand{};
    z.nicht_endlich = !std::isfinite(winkel);
    z.unmoeglich = !z.nicht_endlich && std::fabs(static_cast<double>(winkel)) > VIERTELKREIS;
    if (z.nicht_endlich || z.unmoeglich) {
        z.winkel = NAN_F;
        return neu;
    }
    const int n = buch.saetze.empty() ? 0 : buch.anzahl_elev;
    if (n == 0) {
        // A book without sections holds its tables for one angle only.
        z.winkel = winkel;
        z.ohne_abschnitte = winkel != 0.0f;
        return neu;
    }
    // The sections' angles are in mils; the switch takes a whole number.
    const float strich = winkel / MIL;
    // The switch works on a copy; the record of this book stays shared by
    // every Buch made from it that the switch does not change.
    auto inhalt = std::make_shared<Buchinhalt>(buch);
    auto rechnung = std::make_shared<Rechenstand>(*alt.rechnung);
    if (zielhoehenwinkel(*inhalt, *rechnung, strich) == 1) neu->buch = std::move(inhalt);
    neu->plan = std::make_shared<const Nachschlagplan>(planFuerAbfragen(*neu->buch, *rechnung));
    neu->rechnung = std::move(rechnung);
    z.winkel = neu->buch->tafel[STANDARD_TAFEL].belegung.zielhoehenwinkel * MIL;
    setzeLage(z, buch, n, std::round(strich));
    return neu;
}

// The state for an angle at which the switch would interpolate between two
// sections: it shares the record and the plan of `basis`; null for any
// other angle.
std::shared_ptr<const Buchstand> zwischenstand(const std::shared_ptr<const Buchstand>& basis, float winkel) {
    const Buchinhalt& buch = *basis->buch;
    if (!std::isfinite(winkel) || std::fabs(static_cast<double>(winkel)) > VIERTELKREIS || buch.saetze.empty() ||
        buch.anzahl_elev == 0)
        return nullptr;
    Zwischenzeilenvorrat& vorrat = *basis->vorrat;
    if (!vorrat.fertig.load(std::memory_order_acquire)) {
        std::call_once(vorrat.gezaehlt, [&] {
            vorrat.zeilen = zaehleZwischenzeilen(buch);
            vorrat.fertig.store(true, std::memory_order_release);
        });
    }
    const float w = std::round(winkel / MIL);
    const std::optional<Zwischensatz> satz = zwischensatz(buch, vorrat.zeilen, w);
    if (!satz) return nullptr;
    auto block = std::make_shared<Zwischenbuch>(basis->vorrat);
    Zwischenstand& zwischen = block->zwischen;
    zwischen.basis = basis;
    zwischen.winkel = winkel;
    zwischen.satz = *satz;
    // The path stays with the base (pfad) and the lookups' tables too: only
    // voll() switches, from the base.
    Buchstand& neu = block->stand;
    neu.pruefung = basis->pruefung;
    neu.buch = basis->buch;
    // The angle the switch writes into the tables it interpolates.
    neu.zielhoehe.winkel = w * MIL;
    setzeLage(neu.zielhoehe, buch, buch.anzahl_elev, w);
    return std::shared_ptr<const Buchstand>(std::move(block), &neu);
}

// The state itself, or the one with its whole working set it stands for.
std::shared_ptr<const Buchstand> mitGanzemSatz(const std::shared_ptr<const Buchstand>& s) {
    if (!s->zwischen) return s;
    s->voll();
    return s->zwischen->voll;
}

}  // namespace

const Buchstand& Buchstand::voll() const {
    if (!zwischen) return *this;
    const Zwischenstand& z = *zwischen;
    std::call_once(z.gemacht, [&] { z.voll = umgestellt(*z.basis, z.winkel); });
    return *z.voll;
}

const Zwischensatz* Buchstand::zwischensatz() const { return zwischen ? &zwischen->satz : nullptr; }

const Nachschlagplan& Buchstand::abfrageplan() const { return zwischen ? *zwischen->basis->plan : *plan; }

const std::string& Buchstand::pfad() const { return zwischen ? zwischen->basis->datei : datei; }

}  // namespace wurfbuch_intern

namespace wurfbuch {

using namespace wurfbuch_intern;

Buch Buch::fuer_zielhoehe(float winkel) const {
    const std::shared_ptr<const Buchstand> basis = mitGanzemSatz(stand_);
    if (std::shared_ptr<const Buchstand> zwischen = zwischenstand(basis, winkel)) return Buchzugang::buch(zwischen);
    return Buchzugang::buch(umgestellt(*basis, winkel));
}

}  // namespace wurfbuch
