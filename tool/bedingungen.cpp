// The five conditions: options, what the book does with them, and checks.
#include "bedingungen.h"

#include "ausgabe.h"
#include "Buchformat.h"
#include "optionen.h"

#include <algorithm>
#include <cstring>

namespace werkzeug {

// Registers the options of the five conditions, merges the given values into the book's standard
// values, and finds out what the book does with each. anmelden must run before parsing and
// vorgaben after it; bedingungen then fills the gaps, and bedingungen_pruefen judges the given
// values by the path bedingungsweg finds through the tables. The rows stand in the order of
// BedingungsNummer, which also indexes options, values and states, so a row moved here alone would
// attach a value to the wrong condition. PULVERTEMP must come after DELTA_V0, whose state its
// check reads.
const std::array<Bedingung, kBedingungen> BEDINGUNGEN = {{
    {"LUFTDRUCK", "--pressure,--luftdruck", "air pressure LUFTDRUCK, in the book's unit (hPa in the example books)",
     Grenze::luftdruck, false},
    {"LUFTTEMP", "--air-temp,--lufttemp", "air temperature LUFTTEMP (degrees Celsius in the example books)",
     Grenze::temperatur, false},
    {"DELTA_V0", "--dv0,--delta-v0", "muzzle-velocity deviation DELTA_V0 (m/s in the example books)", Grenze::keine,
     false},
    {"QUERWIND", "--crosswind,--querwind", "crosswind QUERWIND (m/s, positive from the left, in the example books)",
     Grenze::keine, true},
    {"PULVERTEMP", "--powder-temp,--pulvertemp", "powder temperature PULVERTEMP (degrees Celsius in the example books)",
     Grenze::temperatur, false},
}};

namespace {

// The English name of a condition's option, as a message names it.
std::string optionsname(const Bedingung& b) {
    // Cut at the first comma: "--pressure,--luftdruck" gives "--pressure"; without a comma the
    // whole text is taken.
    const char* komma = std::strchr(b.optionen, ',');
    return std::string(b.optionen, komma != nullptr ? komma : b.optionen + std::strlen(b.optionen));
}

// An empty result means the value is accepted. Exactly -273.15 passes, a pressure of exactly 0
// does not. The validators are static, so the returned reference stays valid. Grenze::keine would
// get the temperature check, so a caller must leave it out, as anmelden does.
const CLI::Validator& grenz_pruefung(Grenze grenze) {
    static const CLI::Validator druck(
        [](std::string& text) -> std::string {
            return std::strtod(text.c_str(), nullptr) <= 0.0 ? "an air pressure of 0 or less does not exist" : "";
        },
        "");
    static const CLI::Validator temperatur(
        [](std::string& text) -> std::string {
            return std::strtod(text.c_str(), nullptr) < -273.15
                       ? "a temperature below -273.15 degrees Celsius (absolute zero) does not exist"
                       : "";
        },
        "");
    return grenze == Grenze::luftdruck ? druck : temperatur;
}

}  // namespace

bool Vorgaben::irgendeine() const {
    return std::any_of(werte.begin(), werte.end(), [](const std::optional<double>& w) { return w.has_value(); });
}

void Bedingungsoptionen::anmelden(CLI::App& befehl, const char* gruppe) {
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingung& b = BEDINGUNGEN[i];
        // CLI11 keeps a reference to werte_[i] and writes to it when parsing, so this object must
        // stay where it is between anmelden and vorgaben.
        CLI::Option* o = befehl.add_option(b.optionen, werte_[i], b.hilfe)->check(zahl_pruefung());
        if (b.grenze != Grenze::keine) o->check(grenz_pruefung(b.grenze));
        o->type_name("NUMBER")->group(gruppe);
        optionen_[i] = o;
    }
}

Vorgaben Bedingungsoptionen::vorgaben() const {
    Vorgaben v;
    // count() tells a given 0 from the 0 the field starts with; with no options registered, all
    // values stay empty.
    for (int i = 0; i < kBedingungen; ++i)
        if (optionen_[i] != nullptr && optionen_[i]->count() > 0) v.werte[i] = werte_[i];
    return v;
}

Bedingungen bedingungen(const Buch& buch, const Vorgaben& vorgaben) {
    Bedingungen b = buch.standardwerte();
    for (int i = 0; i < kBedingungen; ++i)
        if (vorgaben.werte[i]) b[i] = static_cast<float>(*vorgaben.werte[i]);
    return b;
}

// Relies on stufen being sorted, as wirkung leaves it. Levels 10 and 20 with standard level 0
// cover 0 to 20.
float Wirkung::kleinste() const { return stufen.empty() ? nullstufe : std::min(nullstufe, stufen.front()); }
float Wirkung::groesste() const { return stufen.empty() ? nullstufe : std::max(nullstufe, stufen.back()); }

std::string stufentext(const Wirkung& w) {
    return zahlenliste(w.stufen) + " and the standard level " + zahl_voll(w.nullstufe);
}

// The powder temperature needs both links: a correction table, and DELTA_V0 tables to read with
// its result.
bool Bedingungsweg::wirkt() const { return !wirkungen.empty() && (!ueber_korrektur || korrektur >= 0); }

namespace {

// How a condition acts on a quantity, with the levels of the table's
// columns of that quantity.
Wirkung wirkung(const Buch& buch, const wurfbuch::Wirkung& w) {
    Wirkung x;
    x.groesse = w.groesse;
    x.tafel = w.tafel;
    // When no table is found under the number, the levels stay empty and the standard level 0.
    if (const wurfbuch::Buchtafel* t = buch.tafel_nummer(w.tafel)) {
        x.nullstufe = t->standardstufe;
        for (const wurfbuch::Tafelspalte& s : t->spalten)
            if (s.name == w.groesse) x.stufen.push_back(s.stufe);
    }
    std::sort(x.stufen.begin(), x.stufen.end());
    return x;
}

// The levels of the quantities that a value lies beyond, for a warning:
// one list when the quantities share their levels, else one per quantity.
std::string stufen_der_wirkungen(const std::vector<const Wirkung*>& wirkungen) {
    std::vector<std::string> listen;
    for (const Wirkung* w : wirkungen) listen.push_back(stufentext(*w));
    // Needs at least one entry, since front() of an empty list is undefined; bedingungen_pruefen
    // calls this after finding one.
    if (std::all_of(listen.begin(), listen.end(), [&](const std::string& l) { return l == listen.front(); }))
        return listen.front();
    std::vector<std::string> teile;
    for (std::size_t i = 0; i < wirkungen.size(); ++i) teile.push_back(wirkungen[i]->groesse + ": " + listen[i]);
    return verbunden(teile, "; ");
}

// The quantities whose levels a value lies beyond; for a mirrored
// condition, beyond the levels on both sides of the standard level.
std::vector<const Wirkung*> ueberschritten(const std::vector<Wirkung>& wirkungen, double wert, bool gespiegelt) {
    std::vector<const Wirkung*> jenseits;
    for (const Wirkung& w : wirkungen) {
        auto innerhalb = [&w](double x) { return x >= w.kleinste() && x <= w.groesste(); };
        // The value reflected at the standard level: with levels 5 and 10 and standard 0, -8
        // becomes 8 and is covered, -12 becomes 12 and is not. The pointers returned lead into
        // wirkungen, which must outlive them.
        const double spiegelbild = 2.0 * w.nullstufe - wert;
        if (!innerhalb(wert) && !(gespiegelt && innerhalb(spiegelbild))) jenseits.push_back(&w);
    }
    return jenseits;
}

std::string groessen_text(const std::vector<const Wirkung*>& wirkungen) {
    std::vector<std::string> namen;
    for (const Wirkung* w : wirkungen) namen.push_back(w->groesse);
    return verbunden(namen);
}

}  // namespace

Bedingungsweg bedingungsweg(const Buch& buch, int bedingung) {
    Bedingungsweg weg;
    if (bedingung == PULVERTEMP) {
        weg.ueber_korrektur = true;
        const std::vector<wurfbuch::Korrekturtafel> korrekturen = buch.buch().korrekturtafeln();
        // The first table that matches in both parameter and belegung wins, as setting korrektur
        // ends the loop. Its arguments keep the table's order, and korrektur_von and korrektur_bis
        // take the first and last as bounds.
        for (std::size_t c = 0; c < korrekturen.size() && weg.korrektur < 0; ++c) {
            const wurfbuch::Korrekturtafel& k = korrekturen[c];
            if (k.parameter != Buchformat::KORREKTUR_PARAMETER || k.belegung != Buchformat::KORREKTUR_BELEGUNG)
                continue;
            weg.korrektur = static_cast<int>(c);
            weg.korrektur_stufen = k.argumente;
        }
        // This recursion goes one level deep: DELTA_V0 takes the branch below.
        weg.wirkungen = bedingungsweg(buch, DELTA_V0).wirkungen;
        return weg;
    }
    for (const wurfbuch::Wirkung& w : buch.buch().wirkungen())
        if (w.bedingung == BEDINGUNGEN[bedingung].name) weg.wirkungen.push_back(wirkung(buch, w));
    return weg;
}

std::vector<float> bedingungsstufen(const Buch& buch, int bedingung) {
    const Bedingungsweg weg = bedingungsweg(buch, bedingung);
    std::vector<float> s;
    if (!weg.wirkt()) return s;
    if (weg.ueber_korrektur) {
        s = weg.korrektur_stufen;
    } else {
        for (const Wirkung& w : weg.wirkungen) {
            s.push_back(w.nullstufe);
            s.insert(s.end(), w.stufen.begin(), w.stufen.end());
        }
    }
    std::sort(s.begin(), s.end());
    // unique drops only equal neighbours, hence the sort: two quantities that both have levels -10
    // and 10 and standard 0 leave -10, 0, 10.
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

Bedingungsstaende bedingungen_pruefen(const Buch& buch, const Vorgaben& vorgaben, const Bedingungen& werte) {
    Bedingungsstaende staende;
    for (int i = 0; i < kBedingungen; ++i) {
        Bedingungsstand& s = staende[i];
        s.wert = werte[i];
        s.gegeben = vorgaben.werte[i].has_value();
        // Standard values are recorded for the answer but not checked, so they cause no warning.
        if (!s.gegeben) continue;
        const Bedingung& b = BEDINGUNGEN[i];
        const std::string gegeben = optionsname(b) + " " + zahl_voll(s.wert);
        const Bedingungsweg weg = bedingungsweg(buch, i);
        if (!weg.wirkt()) {
            s.wirkt = false;
            std::string grund = "the book has no table through which " + std::string(b.name) + " acts";
            // When both links are missing, the correction table is the one named.
            if (i == PULVERTEMP && weg.korrektur < 0)
                grund = "the book has no correction table from PULVERTEMP to DELTA_V0";
            else if (i == PULVERTEMP)
                grund = "the book has no DELTA_V0 table, through which the powder temperature acts";
            warnen(gegeben + ": " + grund + ", so the value changes nothing");
            continue;
        }
        if (i != PULVERTEMP) {
            const auto jenseits = ueberschritten(weg.wirkungen, s.wert, b.gespiegelt);
            if (!jenseits.empty()) {
                s.extrapoliert = true;
                warnen(gegeben + " lies beyond the levels the book gives for " + b.name + " (" +
                       stufen_der_wirkungen(jenseits) + "): the deviations of " + groessen_text(jenseits) +
                       " are extrapolated");
            }
            continue;
        }
        // Outside the table's arguments the correction itself is extrapolated. The check goes on,
        // since the resulting deviation may lie beyond its levels too, which gives a second
        // warning.
        if (s.wert < weg.korrektur_von() || s.wert > weg.korrektur_bis()) {
            s.extrapoliert = true;
            warnen(gegeben + " lies beyond the powder temperatures of the book's correction table (" +
                   zahl_voll(weg.korrektur_von()) + " to " + zahl_voll(weg.korrektur_bis()) +
                   "): the muzzle-velocity deviation it gives is extrapolated");
        }
        // The powder temperature moves the muzzle-velocity deviation with
        // which the DELTA_V0 tables are read.
        const float dv = werte[DELTA_V0] + buch.buch().pulvertemp_korrektur(s.wert);
        // Judges the sum, not the parts: with levels from -20 to 20, DELTA_V0 -15 and a correction
        // of -8 make -23, beyond the levels although -15 is not.
        const auto jenseits = ueberschritten(weg.wirkungen, dv, BEDINGUNGEN[DELTA_V0].gespiegelt);
        // DELTA_V0 was checked earlier in this loop; if it already drew a warning about its
        // levels, the same tables are not reported again.
        if (!jenseits.empty() && !staende[DELTA_V0].extrapoliert) {
            s.extrapoliert = true;
            warnen(gegeben + " (with DELTA_V0 " + zahl_voll(werte[DELTA_V0]) +
                   ") makes the muzzle-velocity deviation " + zahl_voll(dv) +
                   ", beyond the levels the book gives for DELTA_V0 (" + stufen_der_wirkungen(jenseits) +
                   "): the deviations of " + groessen_text(jenseits) + " are extrapolated");
        }
    }
    return staende;
}

}  // namespace werkzeug
