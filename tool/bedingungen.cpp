// The five conditions: options, what the book does with them, and checks.
#include "bedingungen.h"

#include "ausgabe.h"
#include "Buchformat.h"
#include "optionen.h"

#include <algorithm>
#include <cstring>

namespace werkzeug {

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
    const char* komma = std::strchr(b.optionen, ',');
    return std::string(b.optionen, komma != nullptr ? komma : b.optionen + std::strlen(b.optionen));
}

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
        CLI::Option* o = befehl.add_option(b.optionen, werte_[i], b.hilfe)->check(zahl_pruefung());
        if (b.grenze != Grenze::keine) o->check(grenz_pruefung(b.grenze));
        o->type_name("NUMBER")->group(gruppe);
        optionen_[i] = o;
    }
}

Vorgaben Bedingungsoptionen::vorgaben() const {
    Vorgaben v;
    for (int i = 0; i < kBedingungen; ++i)
        if (optionen_[i] != nullptr && optionen_[i]->count() > 0) v.werte[i] = werte_[i];
    return v;
}

Bedingungen standardbedingungen(const Buchansicht& ansicht) {
    const param_typ& k = ansicht.kopf();
    return {k.luftdruck, k.lufttemp, k.delta_v0, k.querwind, k.pulvertemp};
}

Bedingungen bedingungen(const Buchansicht& ansicht, const Vorgaben& vorgaben) {
    Bedingungen b = standardbedingungen(ansicht);
    for (int i = 0; i < kBedingungen; ++i)
        if (vorgaben.werte[i]) b[i] = static_cast<float>(*vorgaben.werte[i]);
    return b;
}

float Wirkung::kleinste() const { return stufen.empty() ? nullstufe : std::min(nullstufe, stufen.front()); }
float Wirkung::groesste() const { return stufen.empty() ? nullstufe : std::max(nullstufe, stufen.back()); }

std::string stufentext(const Wirkung& w) {
    return zahlenliste(w.stufen) + " and the standard level " + zahl_voll(w.nullstufe);
}

bool Bedingungsweg::wirkt() const { return !wirkungen.empty() && (!ueber_korrektur || korrektur >= 0); }

namespace {

// The quantities the computation adds a condition's deviations to.
std::vector<const char*> groessen(int bedingung) {
    if (bedingung == QUERWIND) return {"VORHALT"};
    return {"AUFSATZ", "VORHALT", "FLUGZEIT"};
}

Wirkung wirkung(const Buchansicht& ansicht, const char* groesse, int tafel) {
    const beleg_typ& b = ansicht.tafel(0, tafel).belegung;
    Wirkung w;
    w.groesse = groesse;
    w.tafel = tafel;
    w.nullstufe = b.spalte[0].wert;
    for (int j = 1; j < 17 && b.spalte[j].name[0] != '\0'; ++j)
        if (std::strcmp(b.spalte[j].name, groesse) == 0) w.stufen.push_back(b.spalte[j].wert);
    std::sort(w.stufen.begin(), w.stufen.end());
    return w;
}

// The muzzle-velocity deviation a correction table gives for an argument,
// by the rule the library computes it with, which the view does not offer:
// the straight line through the two rows around the argument (the first two
// or the last two beyond the ends; one row holds for every argument).
double korrigiert(const korr_typ& k, double argument) {
    const int n = std::min(k.zeilen, Buchformat::ZEILEN);
    if (n <= 0) return 0.0;
    if (n == 1) return k.daten[0].werte[1];
    int i = 0;
    while (i < n && k.daten[i].werte[0] < argument) ++i;
    if (i == 0) i = 1;
    if (i == n) i = n - 1;
    const double x1 = k.daten[i - 1].werte[0], y1 = k.daten[i - 1].werte[1];
    const double x2 = k.daten[i].werte[0], y2 = k.daten[i].werte[1];
    if (x1 == x2) return y2;
    return y2 + (argument - x2) * (y1 - y2) / (x1 - x2);
}

// The levels of the quantities that a value lies beyond, for a warning:
// one list when the quantities share their levels, else one per quantity.
std::string stufen_der_wirkungen(const std::vector<const Wirkung*>& wirkungen) {
    std::vector<std::string> listen;
    for (const Wirkung* w : wirkungen) listen.push_back(stufentext(*w));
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

Bedingungsweg bedingungsweg(const Buchansicht& ansicht, int bedingung) {
    Bedingungsweg weg;
    if (bedingung == PULVERTEMP) {
        weg.ueber_korrektur = true;
        weg.korrektur = ansicht.korrekturtafel("PULVERTEMP", "DELTA_V0");
        if (weg.korrektur >= 0) {
            const korr_typ& k = ansicht.korrektur(weg.korrektur);
            const int n = std::min(k.zeilen, Buchformat::ZEILEN);
            if (n > 0) {
                weg.korrektur_von = k.daten[0].werte[0];
                weg.korrektur_bis = k.daten[n - 1].werte[0];
            }
        }
        weg.wirkungen = bedingungsweg(ansicht, DELTA_V0).wirkungen;
        return weg;
    }
    for (const char* groesse : groessen(bedingung)) {
        const int t = ansicht.wirkungstafel(BEDINGUNGEN[bedingung].name, groesse);
        if (t != 0) weg.wirkungen.push_back(wirkung(ansicht, groesse, t));
    }
    return weg;
}

std::vector<float> bedingungsstufen(const Buchansicht& ansicht, int bedingung) {
    const Bedingungsweg weg = bedingungsweg(ansicht, bedingung);
    std::vector<float> s;
    if (!weg.wirkt()) return s;
    if (weg.ueber_korrektur) {
        const korr_typ& k = ansicht.korrektur(weg.korrektur);
        for (int i = 0; i < std::min(k.zeilen, 600); ++i) s.push_back(k.daten[i].werte[0]);
    } else {
        for (const Wirkung& w : weg.wirkungen) {
            s.push_back(w.nullstufe);
            s.insert(s.end(), w.stufen.begin(), w.stufen.end());
        }
    }
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

Bedingungsstaende bedingungen_pruefen(const Buchansicht& ansicht, const Vorgaben& vorgaben, const Bedingungen& werte) {
    Bedingungsstaende staende;
    for (int i = 0; i < kBedingungen; ++i) {
        Bedingungsstand& s = staende[i];
        s.wert = werte[i];
        s.gegeben = vorgaben.werte[i].has_value();
        if (!s.gegeben) continue;
        const Bedingung& b = BEDINGUNGEN[i];
        const std::string gegeben = optionsname(b) + " " + zahl_voll(s.wert);
        const Bedingungsweg weg = bedingungsweg(ansicht, i);
        if (!weg.wirkt()) {
            s.wirkt = false;
            std::string grund = "the book has no table through which " + std::string(b.name) + " acts";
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
        if (s.wert < weg.korrektur_von || s.wert > weg.korrektur_bis) {
            s.extrapoliert = true;
            warnen(gegeben + " lies beyond the powder temperatures of the book's correction table (" +
                   zahl_voll(weg.korrektur_von) + " to " + zahl_voll(weg.korrektur_bis) +
                   "): the muzzle-velocity deviation it gives is extrapolated");
        }
        // The powder temperature moves the muzzle-velocity deviation with
        // which the DELTA_V0 tables are read.
        const double dv = werte[DELTA_V0] + korrigiert(ansicht.korrektur(weg.korrektur), s.wert);
        const auto jenseits = ueberschritten(weg.wirkungen, dv, BEDINGUNGEN[DELTA_V0].gespiegelt);
        if (!jenseits.empty() && !staende[DELTA_V0].extrapoliert) {
            s.extrapoliert = true;
            warnen(gegeben + " (with DELTA_V0 " + zahl_voll(werte[DELTA_V0]) +
                   ") makes the muzzle-velocity deviation " + zahl_voll(static_cast<float>(dv)) +
                   ", beyond the levels the book gives for DELTA_V0 (" + stufen_der_wirkungen(jenseits) +
                   "): the deviations of " + groessen_text(jenseits) + " are extrapolated");
        }
    }
    return staende;
}

}  // namespace werkzeug
