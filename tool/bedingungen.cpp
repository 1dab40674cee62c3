// The five conditions: options, what the book does with them, and checks.
#include "bedingungen.h"

#include "ausgabe.h"
#include "Buchformat.h"
#include "optionen.h"

#include <algorithm>
#include <cstring>

namespace werkzeug {

// Carries the five conditions from the command line into the book's queries and judges what
// becomes of them. Bedingungsoptionen registers one option per entry and hands the parsed numbers
// on as Vorgaben; bedingungen() lays these over the standard values, and bedingungen_pruefen()
// takes the library's verdict on the result and warns. The warnings get their reasons from
// bedingungsweg(), which traces a condition to the tables it acts through, PULVERTEMP by way of
// DELTA_V0. One index ties it together: entry i, the enum BedingungsNummer, the value arrays and
// bit i of the library's masks mean the same condition, so entries can't be reordered alone.
const std::array<Bedingung, kBedingungen> BEDINGUNGEN = {{
    {"LUFTDRUCK", "--pressure,--luftdruck", "air pressure LUFTDRUCK, in the book's unit (hPa in the example books)",
     "an air pressure of 0 or less"},
    {"LUFTTEMP", "--air-temp,--lufttemp", "air temperature LUFTTEMP (degrees Celsius in the example books)",
     "a temperature at or below absolute zero (-273.15 degrees Celsius)"},
    {"DELTA_V0", "--dv0,--delta-v0", "muzzle-velocity deviation DELTA_V0 (m/s in the example books)",
     "a muzzle velocity (the book's V0 with this deviation) of 0 or less"},
    {"QUERWIND", "--crosswind,--querwind", "crosswind QUERWIND (m/s, positive from the left, in the example books)",
     ""},
    {"PULVERTEMP", "--powder-temp,--pulvertemp", "powder temperature PULVERTEMP (degrees Celsius in the example books)",
     "a temperature at or below absolute zero (-273.15 degrees Celsius), or a muzzle velocity of 0 or less "
     "after its correction"},
}};

namespace {

// The English name of a condition's option, as a message names it.
std::string optionsname(const Bedingung& b) {
    // The name ends at the first comma, so "--pressure,--luftdruck" gives "--pressure"; without a
    // comma the whole text is the name.
    const char* komma = std::strchr(b.optionen, ',');
    return std::string(b.optionen, komma != nullptr ? komma : b.optionen + std::strlen(b.optionen));
}

}  // namespace

// A given 0 counts as given: has_value() asks whether there is a value, not which.
bool Vorgaben::irgendeine() const {
    return std::any_of(werte.begin(), werte.end(), [](const std::optional<double>& w) { return w.has_value(); });
}

// CLI11 binds werte_[i] by reference and writes to it while parsing, so this object must neither
// move nor end between this call and the parse.
void Bedingungsoptionen::anmelden(CLI::App& befehl, const char* gruppe) {
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingung& b = BEDINGUNGEN[i];
        CLI::Option* o = befehl.add_option(b.optionen, werte_[i], b.hilfe)->check(zahl_pruefung());
        o->type_name("NUMBER")->group(gruppe);
        // Kept for vorgaben(): werte_[i] starts at 0, so the number alone can't tell a given 0
        // from an option left out.
        optionen_[i] = o;
    }
}

// Before the parse, or without anmelden(), this gives an empty Vorgaben: the count is then 0 or
// the pointer null.
Vorgaben Bedingungsoptionen::vorgaben() const {
    Vorgaben v;
    for (int i = 0; i < kBedingungen; ++i)
        if (optionen_[i] != nullptr && optionen_[i]->count() > 0) v.werte[i] = werte_[i];
    return v;
}

// With standard values 1000, 15, 0, 0, 15 and just QUERWIND 5 given, the result is 1000, 15, 0, 5,
// 15. Given values are narrowed from double to float here.
Bedingungen bedingungen(const Buch& buch, const Vorgaben& vorgaben) {
    Bedingungen b = buch.standardwerte();
    for (int i = 0; i < kBedingungen; ++i)
        if (vorgaben.werte[i]) b[i] = static_cast<float>(*vorgaben.werte[i]);
    return b;
}

// Relies on stufen being ascending, as wirkung() leaves it. The standard level counts as well:
// with columns at 10 and 20 and standard level 0 the lowest is 0, so a value of 5 is not beyond
// the levels.
float Wirkung::kleinste() const { return stufen.empty() ? nullstufe : std::min(nullstufe, stufen.front()); }
float Wirkung::groesste() const { return stufen.empty() ? nullstufe : std::max(nullstufe, stufen.back()); }

std::string stufentext(const Wirkung& w) {
    return zahlenliste(w.stufen) + " and the standard level " + zahl_voll(w.nullstufe);
}

namespace {

// How a condition acts on a quantity, with the levels of the table's
// columns of that quantity.
Wirkung wirkung(const Buch& buch, const wurfbuch::Wirkung& w) {
    // If the book has no table of this number, nullstufe stays 0 and stufen empty, and the lowest
    // and highest level are both 0.
    Wirkung x;
    x.groesse = w.groesse;
    x.tafel = w.tafel;
    if (const wurfbuch::Buchtafel* t = buch.tafel_nummer(w.tafel)) {
        x.nullstufe = t->standardstufe;
        for (const wurfbuch::Tafelspalte& s : t->spalten)
            if (s.name == w.groesse) x.stufen.push_back(s.stufe);
    }
    // The columns may stand in any order in the table, while kleinste() and groesste() read just
    // the first and last level.
    std::sort(x.stufen.begin(), x.stufen.end());
    return x;
}

// The levels of the quantities that a value lies beyond, for a warning:
// one list when the quantities share their levels, else one per quantity.
std::string stufen_der_wirkungen(const std::vector<const Wirkung*>& wirkungen) {
    std::vector<std::string> listen;
    for (const Wirkung* w : wirkungen) listen.push_back(stufentext(*w));
    // wirkungen must not be empty, since front() needs an element; jenseits_der_stufen() checks
    // that before it calls.
    if (std::all_of(listen.begin(), listen.end(), [&](const std::string& l) { return l == listen.front(); }))
        return listen.front();
    std::vector<std::string> teile;
    for (std::size_t i = 0; i < wirkungen.size(); ++i) teile.push_back(wirkungen[i]->groesse + ": " + listen[i]);
    return verbunden(teile, "; ");
}

// The quantities whose levels a value lies beyond, for a warning.
std::vector<const Wirkung*> ueberschritten(const std::vector<Wirkung>& wirkungen, double wert) {
    // The result points into the vector passed in, which must therefore outlive it. A value
    // exactly on the outermost level is not beyond it.
    std::vector<const Wirkung*> jenseits;
    for (const Wirkung& w : wirkungen)
        if (wert < w.kleinste() || wert > w.groesste()) jenseits.push_back(&w);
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
    // The mask has one bit per condition index: QUERWIND is 3, so its bit is 8.
    weg.wirkt = (buch.buch().wirkende_bedingungen() & (1u << bedingung)) != 0;
    if (bedingung == PULVERTEMP) {
        weg.ueber_korrektur = true;
        const std::vector<wurfbuch::Korrekturtafel> korrekturen = buch.buch().korrekturtafeln();
        // The loop ends at the first table that matches in both parameter and assignment, because
        // korrektur is then no longer -1.
        for (std::size_t c = 0; c < korrekturen.size() && weg.korrektur < 0; ++c) {
            const wurfbuch::Korrekturtafel& k = korrekturen[c];
            if (k.parameter != Buchformat::KORREKTUR_PARAMETER || k.belegung != Buchformat::KORREKTUR_BELEGUNG)
                continue;
            weg.korrektur = static_cast<int>(c);
            // korrektur_von() and korrektur_bis() take the first and last of these as the limits,
            // which presumes rows in ascending order.
            weg.korrektur_stufen = k.argumente;
        }
        // The call goes one level deep and no further, as DELTA_V0 does not enter this branch.
        weg.wirkungen = bedingungsweg(buch, DELTA_V0).wirkungen;
        return weg;
    }
    // Effects are matched by keyword, not by index, so the name in BEDINGUNGEN must be spelled
    // exactly as the library gives it.
    for (const wurfbuch::Wirkung& w : buch.buch().wirkungen())
        if (w.bedingung == BEDINGUNGEN[bedingung].name) weg.wirkungen.push_back(wirkung(buch, w));
    return weg;
}

std::vector<float> bedingungsstufen(const Buch& buch, int bedingung) {
    const Bedingungsweg weg = bedingungsweg(buch, bedingung);
    std::vector<float> s;
    // Asked first because PULVERTEMP can have a correction table and still act on nothing, when no
    // DELTA_V0 table follows it.
    if (!weg.wirkt) return s;
    if (weg.ueber_korrektur) {
        s = weg.korrektur_stufen;
    } else {
        for (const Wirkung& w : weg.wirkungen) {
            s.push_back(w.nullstufe);
            s.insert(s.end(), w.stufen.begin(), w.stufen.end());
        }
    }
    std::sort(s.begin(), s.end());
    // unique() drops equal neighbours only, hence the sort before it. Two quantities, each with
    // columns at -10 and 10 and standard level 0, give -10, -10, 0, 0, 10, 10 and in the end -10,
    // 0, 10.
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

namespace {

// Why a condition given changes nothing.
std::string ohne_wirkung(const Buch& buch, int i) {
    const Bedingungsweg weg = bedingungsweg(buch, i);
    if (i != PULVERTEMP) return "the book has no table through which " + std::string(BEDINGUNGEN[i].name) + " acts";
    // From here on the condition is PULVERTEMP, which needs two links: the correction table, then
    // a DELTA_V0 table. The first one lacking is named.
    if (weg.korrektur < 0) return "the book has no correction table from PULVERTEMP to DELTA_V0";
    return "the book has no DELTA_V0 table, through which the powder temperature acts";
}

// Beyond which levels a condition given lies, for a warning. The DELTA_V0
// tables are read with the deviation the powder temperature corrects.
std::string jenseits_der_stufen(const Buch& buch, int i, const Bedingungen& werte) {
    const Bedingung& b = BEDINGUNGEN[i];
    const Bedingungsweg weg = bedingungsweg(buch, i);
    std::vector<std::string> teile;
    // A powder temperature can lie beyond the correction table and also push the deviation beyond
    // the DELTA_V0 levels; both reasons are then reported.
    if (i == PULVERTEMP && (werte[i] < weg.korrektur_von() || werte[i] > weg.korrektur_bis()))
        teile.push_back("lies beyond the powder temperatures of the book's correction table (" +
                        zahl_voll(weg.korrektur_von()) + " to " + zahl_voll(weg.korrektur_bis()) +
                        "): the muzzle-velocity deviation it gives is extrapolated");
    const bool ueber_v0 = i == DELTA_V0 || i == PULVERTEMP;
    // The sum decides, not the given value: DELTA_V0 -5 with a correction of -8 gives -13, beyond
    // a lowest level of -10 that -5 alone would keep to.
    const float dv = werte[DELTA_V0] + buch.buch().pulvertemp_korrektur(werte[PULVERTEMP]);
    const auto jenseits = ueberschritten(weg.wirkungen, ueber_v0 ? dv : werte[i]);
    if (!jenseits.empty()) {
        const std::string stufen = " the levels the book gives for " + std::string(ueber_v0 ? "DELTA_V0" : b.name) +
                                   " (" + stufen_der_wirkungen(jenseits) + "): the deviations of " +
                                   groessen_text(jenseits) + " are extrapolated";
        // If the correction is not 0, the given number alone would not explain the warning, so
        // both parts and their sum are spelled out.
        if (ueber_v0 && dv != werte[DELTA_V0])
            teile.push_back("with DELTA_V0 " + zahl_voll(werte[DELTA_V0]) + " and PULVERTEMP " +
                            zahl_voll(werte[PULVERTEMP]) + " the muzzle-velocity deviation is " + zahl_voll(dv) +
                            ", beyond" + stufen);
        else
            teile.push_back("lies beyond" + stufen);
    }
    return verbunden(teile, "; ");
}

}  // namespace

std::string gegeben_text(int i, float wert) { return optionsname(BEDINGUNGEN[i]) + " " + zahl_voll(wert); }

Bedingungsstaende bedingungen_pruefen(const Buch& buch, const Vorgaben& vorgaben, const Bedingungen& werte,
                                      bool extrapolieren) {
    // The five are judged together in one call; each kind of finding comes back as a mask with bit
    // i for condition i.
    const wurfbuch::Merkmale m = buch.buch().bedingungsmerkmale(alle_bedingungen(werte));
    Bedingungsstaende staende;
    for (int i = 0; i < kBedingungen; ++i) {
        Bedingungsstand& s = staende[i];
        const unsigned bit = 1u << i;
        // The state is filled in whether the condition was given or not; the skip further down
        // concerns the warnings alone.
        s.wert = werte[i];
        s.gegeben = vorgaben.werte[i].has_value();
        s.wirkt = (m.bedingungen_ohne_tafel & bit) == 0;
        s.extrapoliert = (m.bedingungen_extrapoliert & bit) != 0;
        s.zu_weit = (m.bedingungen_zu_weit & bit) != 0;
        s.unmoeglich = (m.bedingungen_unmoeglich & bit) != 0;
        s.ueberstand = m.bedingungsueberstand[i];
        // A condition refused below is not warned of first.
        if (!s.gegeben || s.unmoeglich || s.zu_weit || (s.extrapoliert && !extrapolieren)) continue;
        if (!s.wirkt) warnen(gegeben_text(i, s.wert) + ": " + ohne_wirkung(buch, i) + ", so the value changes nothing");
        else if (s.extrapoliert) {
            const std::string warum = jenseits_der_stufen(buch, i, werte);
            // A reason that starts with "lies" continues the sentence after the value, as in
            // "--dv0 30 lies beyond"; the one starting "with DELTA_V0" follows a colon. Rewording
            // those texts means changing this test too.
            warnen(gegeben_text(i, s.wert) + (warum.rfind("lies", 0) == 0 ? " " : ": ") + warum);
        }
    }
    return staende;
}

}  // namespace werkzeug
