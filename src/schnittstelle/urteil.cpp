// Whether an answer of a wurfbuch::Buch can be used. The limits stand in
// Buch.h with their reasons; here they are applied.
#include "schnittstelle/urteil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "wurfbuch/Buchformat.h"

namespace wurfbuch_intern {

using wurfbuch::Antwortstatus;
using wurfbuch::Bedingung;
using wurfbuch::bit;

namespace {

const float UNENDLICH = std::numeric_limits<float>::infinity();
// A quarter circle, the steepest elevation a gun is laid at.
const double VIERTELKREIS = 1.5707963267948966;
// Absolute zero in the unit of the format's temperatures, degrees Celsius.
const float ABSOLUTER_NULLPUNKT = -273.15f;
// The distance from a level that the lookups never choose (naechsteStufen).
const float NIE_GEWAEHLT = 99999.0f;

// The condition each deviation lookup reads, by its slot in
// Buchformat::WIRKUNGEN, found by name once.
const std::array<Bedingung, NACHSCHLAEGE> BEDINGUNG_DER_WIRKUNG = [] {
    std::array<Bedingung, NACHSCHLAEGE> b{};
    for (int s = 0; s < NACHSCHLAEGE; ++s) {
        const char* name = Buchformat::WIRKUNGEN[s].bedingung;
        b[s] = Bedingung::luftdruck;
        for (int k = 0; k < wurfbuch::BEDINGUNGSZAHL; ++k)
            if (std::string_view(name) == wurfbuch::schluesselwort(static_cast<Bedingung>(k)))
                b[s] = static_cast<Bedingung>(k);
    }
    return b;
}();

Bedingung bedingungVon(int slot) { return BEDINGUNG_DER_WIRKUNG[slot]; }

// Whether a condition lies within the levels of one lookup, well inside the
// distance never chosen, so that every level is near enough: the common
// case, which marks nothing.
bool innerhalbDerStufen(const Nachschlagplan::Nachschlag& n, float wert) {
    return wert == n.stufen.wert[0] ||
           (wert >= n.unten && wert <= n.oben && n.oben - n.unten < 0.99f * NIE_GEWAEHLT);
}

// How far a condition that does not lie within the levels of one lookup
// lies beyond them, in spans of the levels; infinite when fewer than two
// levels lie near enough for the lookup to choose them, since it then falls
// back to no deviation at all.
float bedingungsueberstand(const Nachschlagplan::Nachschlag& n, float wert) {
    const Stufen& s = n.stufen;
    int waehlbar = 0;
    for (int i = 0; i < s.anzahl; ++i) waehlbar += std::fabs(wert - s.wert[i]) < NIE_GEWAEHLT;
    if (waehlbar < std::min(2, s.anzahl)) return UNENDLICH;
    return ueberstand(wert, n.unten, n.oben);
}

void merke(wurfbuch::Merkmale& m, Bedingung b, float weit) {
    float& u = m.bedingungsueberstand[static_cast<int>(b)];
    u = std::max(u, weit);
    if (weit > 0.0f) {
        m.bedingung_extrapoliert = true;
        m.bedingungen_extrapoliert |= bit(b);
    }
    if (weit > wurfbuch::GRENZE_BEDINGUNGSUEBERSTAND) m.bedingungen_zu_weit |= bit(b);
}

// The correction table of the powder temperature; null when there is none.
const Korrekturtafel* pulverkorrektur(const Buchinhalt& buch, const Nachschlagplan& plan) {
    return plan.pulverkorrektur < 0 ? nullptr : &buch.korrektur[plan.pulverkorrektur];
}

unsigned wirkendeBedingungen(const Buchinhalt& buch, const Nachschlagplan& plan) {
    if (buch.para.parabel == 1) return 0;
    unsigned wirkt = 0;
    for (int e = 0; e < plan.eigene_zahl; ++e) wirkt |= bit(bedingungVon(plan.eigene[e]));
    // The powder temperature acts through its correction table and from
    // there through the DELTA_V0 tables.
    if (pulverkorrektur(buch, plan) != nullptr && (wirkt & bit(Bedingung::delta_v0)) != 0)
        wirkt |= bit(Bedingung::pulvertemp);
    return wirkt;
}

}  // namespace

Werte fuelle(const wurfbuch::Bedingungen& b, const param_typ& p) {
    return {{b.luftdruck.value_or(p.luftdruck), b.lufttemp.value_or(p.lufttemp), b.delta_v0.value_or(p.delta_v0),
             b.querwind.value_or(p.querwind), b.pulvertemp.value_or(p.pulvertemp)}};
}

float ueberstand(float v, float a, float b) {
    const double unten = std::min(a, b), oben = std::max(a, b);
    if (v >= unten && v <= oben) return 0.0f;
    const double ausserhalb = v < unten ? unten - v : v - oben;
    if (oben == unten) return UNENDLICH;
    return static_cast<float>(ausserhalb / (oben - unten));
}

void buchmerkmale(const Buchstand& s, wurfbuch::Merkmale& m) {
    m.buch_fehlerhaft = s.pruefung->fehlerhaft;
    m.zielhoehe_ausserhalb = s.zielhoehe.ausserhalb;
    m.zielhoehe_ohne_abschnitte = s.zielhoehe.ohne_abschnitte;
    m.zielhoehenueberstand = s.zielhoehe.ueberstand;
    m.zielhoehe_unmoeglich = s.zielhoehe.unmoeglich;
}

unsigned wirkendeBedingungen(const Buchstand& s) { return wirkendeBedingungen(*s.buch, s.abfrageplan()); }

bool beurteileBedingungen(const Buchstand& s, const Werte& c, std::optional<float> korrigiert, wurfbuch::Merkmale& m) {
    buchmerkmale(s, m);
    if (!std::all_of(std::begin(c.wert), std::end(c.wert), [](float w) { return std::isfinite(w); })) return false;
    const param_typ& p = s.buch->para;
    const float luftdruck = c.wert[0], lufttemp = c.wert[1], delta_v0 = c.wert[2], pulvertemp = c.wert[4];

    // What no atmosphere or gun has.
    if (luftdruck <= 0.0f) m.bedingungen_unmoeglich |= bit(Bedingung::luftdruck);
    if (lufttemp <= ABSOLUTER_NULLPUNKT) m.bedingungen_unmoeglich |= bit(Bedingung::lufttemp);
    if (pulvertemp <= ABSOLUTER_NULLPUNKT) m.bedingungen_unmoeglich |= bit(Bedingung::pulvertemp);
    const Nachschlagplan& plan = s.abfrageplan();
    const Korrekturtafel* pulver = pulverkorrektur(*s.buch, plan);
    // The deviation the DELTA_V0 tables are read with, as the computation forms it.
    const float dv = korrigiert ? *korrigiert : delta_v0 + korrigiere(pulver, pulvertemp, plan.pulver_steigend);
    if (p.v_0 + delta_v0 <= 0.0f) m.bedingungen_unmoeglich |= bit(Bedingung::delta_v0);
    else if (p.v_0 + dv <= 0.0f) m.bedingungen_unmoeglich |= bit(Bedingung::pulvertemp);

    // How far each condition lies beyond the levels of the tables it acts through.
    // A lookup with the levels of an earlier one of its condition marks
    // what that one marked.
    for (int e = 0; e < plan.eigene_zahl; ++e) {
        const int slot = plan.eigene[e];
        const Nachschlagplan::Nachschlag& n = plan.nachschlag[slot];
        const Bedingung b = bedingungVon(slot);
        // The DELTA_V0 tables are read with the deviation the powder
        // temperature corrects.
        const float wert = b == Bedingung::delta_v0 ? dv : c.wert[static_cast<int>(b)];
        if (innerhalbDerStufen(n, wert)) continue;
        const float weit = bedingungsueberstand(n, wert);
        if (b != Bedingung::delta_v0) {
            merke(m, b, weit);
            continue;
        }
        // Beyond the DELTA_V0 tables' levels, the mark goes to the
        // condition given that moved it there.
        const bool pulver_gegeben = pulvertemp != p.pulvertemp;
        if (delta_v0 != p.delta_v0 || !pulver_gegeben) merke(m, Bedingung::delta_v0, weit);
        if (pulver_gegeben) merke(m, Bedingung::pulvertemp, weit);
    }
    if (pulver != nullptr && pulver->zeilen >= 2)
        merke(m, Bedingung::pulvertemp,
              ueberstand(pulvertemp, pulver->daten[0].werte[0], pulver->daten[pulver->zeilen - 1].werte[0]));

    const unsigned wirkt = wirkendeBedingungen(*s.buch, plan);
    const float standard[wurfbuch::BEDINGUNGSZAHL] = {p.luftdruck, p.lufttemp, p.delta_v0, p.querwind, p.pulvertemp};
    for (int b = 0; b < wurfbuch::BEDINGUNGSZAHL; ++b)
        if ((wirkt & (1u << b)) == 0 && c.wert[b] != standard[b]) m.bedingungen_ohne_tafel |= 1u << b;
    return true;
}

bool eingabeUnmoeglich(int auswahl, float wert) {
    if (auswahl == NAME_AUFSATZ) return std::fabs(static_cast<double>(wert)) > VIERTELKREIS;
    return wert <= 0.0f;
}

bool antwortUnmoeglich(float entfernung, float aufsatz, float flugzeit) {
    return entfernung < 0.0f || flugzeit < 0.0f || std::fabs(static_cast<double>(aufsatz)) > VIERTELKREIS;
}

Antwortstatus status(const Buchstand& s, const wurfbuch::Merkmale& m, bool jenseits_scheitel) {
    if (m.eingabe_unmoeglich || m.bedingungen_unmoeglich != 0 || m.zielhoehe_unmoeglich)
        return Antwortstatus::unmoeglich;
    if (s.pruefung->fehlerhaft && !s.pruefung->angenommen) return Antwortstatus::buch_fehlerhaft;
    if (m.ueberstand > wurfbuch::GRENZE_UEBERSTAND || m.bedingungen_zu_weit != 0 ||
        m.zielhoehenueberstand > wurfbuch::GRENZE_UEBERSTAND)
        return Antwortstatus::zu_weit;
    if (m.antwort_unmoeglich) return Antwortstatus::unmoeglich;
    if (m.bedingungen_ohne_tafel != 0 || m.zielhoehe_ohne_abschnitte) return Antwortstatus::nicht_beruecksichtigt;
    if (jenseits_scheitel) return Antwortstatus::jenseits_scheitel;
    if (m.ausserhalb_der_tafel || m.bedingung_extrapoliert || m.zielhoehe_ausserhalb)
        return Antwortstatus::extrapoliert;
    return Antwortstatus::in_tafel;
}

}  // namespace wurfbuch_intern
