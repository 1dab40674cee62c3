// The data of a range card: per target-angle section the firing data, the
// change per 100 m, the unit corrections and the book's further columns,
// computed from the rows of the query layer.
#include "kartendaten.h"

#include "kurven.h"
#include "pruefsumme.h"

#include <algorithm>
#include <map>

namespace werkzeug {

// The steps of the corrections are those a crew works in; the units are
// those the tool takes the conditions in (the absolute zero it refuses is
// that of degrees Celsius).
const std::array<Kartenbedingung, kBedingungen> KARTENBEDINGUNGEN = {{
    {"air pressure", "hPa", 10.0f},
    {"air temperature", "\u00b0C", 10.0f},
    {"muzzle-velocity deviation", "m/s", 1.0f},
    {"crosswind", "m/s", 1.0f},
    {"powder temperature", "\u00b0C", 10.0f},
}};

namespace {

bool wirkt_auf(const Bedingungsweg& weg, const std::string& groesse) {
    for (const Wirkung& w : weg.wirkungen)
        if (w.groesse == groesse) return true;
    return false;
}

// Whether the library takes a condition at this value, the others
// standard, as beyond the levels of its tables: as firing judges it, the
// crosswind from the other side included.
bool extrapoliert(const Buch& buch, const Bedingungen& standard, int bedingung, float wert) {
    Bedingungen b = standard;
    b[bedingung] = wert;
    const wurfbuch::Merkmale m = buch.buch().bedingungsmerkmale(alle_bedingungen(b));
    return (m.bedingungen_extrapoliert & wurfbuch::bit(static_cast<wurfbuch::Bedingung>(bedingung))) != 0;
}

// The unit corrections the book gives: the change of AUFSATZ, and for
// QUERWIND (which the computation adds to the lead only) of VORHALT, each
// for +1 and -1; the conditions without one are named with the reason.
void korrekturen_waehlen(const Buch& buch, const Bedingungen& standard, Karte& k) {
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingungsweg weg = bedingungsweg(buch, i);
        if (!weg.wirkt) {
            k.ohne_korrektur.push_back({i, i == PULVERTEMP && weg.korrektur < 0
                                               ? "the book has no correction table from PULVERTEMP to DELTA_V0"
                                               : "the book has no table through which it acts"});
            continue;
        }
        const bool vorhalt = i == QUERWIND;
        const std::string groesse = vorhalt ? "VORHALT" : "AUFSATZ";
        if (!wirkt_auf(weg, groesse)) {
            k.ohne_korrektur.push_back({i, "the book has no " + groesse + " table for it"});
            continue;
        }
        for (float richtung : {1.0f, -1.0f}) {
            const float schritt = richtung * KARTENBEDINGUNGEN[i].schritt;
            k.korrekturen.push_back({i, vorhalt, schritt, extrapoliert(buch, standard, i, standard[i] + schritt)});
        }
    }
}

// The ranges 100 (in the range unit) farther than those of the rows.
// Each is marked beyond the table as the library judges its answer.
std::vector<Weite> weiter(const Abfrage& a, const std::vector<Weite>& liste) {
    const Einheit& e = a.eingabe.entf;
    std::vector<Weite> w;
    for (const Weite& x : liste) {
        const float wert = e.eingeben(e.zeigen(x.wert) + 100.0);
        const wurfbuch::Schusswerte s = a.buch.antwort(NAME_ENTF, wert, a.bedingungen);
        w.push_back({wert, s.ausserhalb_der_tafel, s.status});
    }
    return w;
}

// Standard ballistics: each column is computed under one set of conditions
// for all rows, so that the library recomputes its current table once per
// column, not once per value.
void standardzeilen(Abfrage& a, const Karte& k, const std::vector<Weite>& liste, const Bedingungen& standard,
                    Kartenabschnitt& s) {
    const std::vector<Tafelzeile> werte = tafelzeilen(a, a.bedingungen, liste);
    const std::vector<Weite> ferne = weiter(a, liste);
    const std::vector<Tafelzeile> ferne_werte = tafelzeilen(a, a.bedingungen, ferne);
    const std::vector<Tafelzeile> standardwerte = a.bedingungen == standard ? werte : tafelzeilen(a, standard, liste);
    for (std::size_t r = 0; r < liste.size(); ++r) {
        Kartenzeile z;
        z.weite = liste[r];
        z.werte = werte[r];
        z.je_100 = ferne_werte[r][1] - werte[r][1];
        z.je_100_extrapoliert = ferne[r].ausserhalb;
        s.zeilen.push_back(z);
    }
    for (const Korrekturspalte& kor : k.korrekturen) {
        Bedingungen b = standard;
        b[kor.bedingung] += kor.schritt;
        const std::vector<Tafelzeile> geaendert = tafelzeilen(a, b, liste);
        const int g = kor.vorhalt ? 2 : 1;
        for (std::size_t r = 0; r < liste.size(); ++r)
            s.zeilen[r].korrekturen.push_back(geaendert[r][g] - standardwerte[r][g]);
    }
    for (Kartenzeile& z : s.zeilen) z.buch = zusatzwerte(a.buch, k.buchspalten, z.weite.wert);
}

void parabel(Abfrage& a, const Karte& k, const std::vector<Weite>& liste, Kartenabschnitt& s) {
    s.parabel = parabelzeilen(a, liste);
    const Einheiten& e = a.ausgabe;
    for (const Parabelzeile& p : s.parabel) {
        s.parabel_buch.push_back(zusatzwerte(a.buch, k.buchspalten, a.eingabe.entf.eingeben(p.entf)));
        // The branch 100 farther, where the library answers it inside the
        // table, as the rows are.
        std::array<std::optional<double>, 2> je_100;
        const wurfbuch::Parabelwerte f = a.buch.parabelantwort(NAME_ENTF, a.eingabe.entf.eingeben(p.entf + 100.0));
        if (f.status == wurfbuch::Antwortstatus::in_tafel) {
            if (p.flach && !p.scheitel) je_100[0] = e.aufsatz.zeigen(f.flach.aufsatz) - (*p.flach)[0];
            if (p.steil && f.hat_steil) je_100[1] = e.aufsatz.zeigen(f.steil.aufsatz) - (*p.steil)[0];
        }
        s.parabel_je_100.push_back(je_100);
    }
}

// The decimals of each quantity: the most the book writes in any section
// shown (gathered in `geschrieben`), else those of its unit.
Kartenstellen kartenstellen(const std::map<std::string, int>& geschrieben, const Einheiten& e,
                            const std::vector<Buchspalte>& buchspalten) {
    const auto stellen = [&geschrieben](const std::string& spalte, const Einheit& einheit) {
        const auto s = geschrieben.find(spalte);
        return s != geschrieben.end() && s->second >= 0 ? s->second : einheit.stellen();
    };
    Kartenstellen s;
    s.entf = stellen("ENTF", e.entf);
    s.aufsatz = stellen("AUFSATZ", e.aufsatz);
    s.vorhalt = stellen("VORHALT", e.vorhalt);
    s.flugzeit = stellen("FLUGZEIT", e.flugzeit);
    s.drift = stellen("DRIFT", e.drift);
    for (const Buchspalte& b : buchspalten) s.buch.push_back(stellen(b.buch_name, b.einheit));
    return s;
}

}  // namespace

Karte karte_berechnen(Abfrage& a, const Weitenwahl& wahl) {
    Karte k;
    k.kopf = kopf(a);
    k.munition = als_utf8(a.buch.kopf().munition);
    k.version = als_utf8(a.buch.kopf().version);
    k.sha256 = sha256_datei(a.buch.pfad());
    k.scheitel = a.buch.kopf().scheitel;
    k.einheiten = a.ausgabe;
    const Bedingungen standard = a.buch.standardwerte();
    if (!a.buch.parabel()) korrekturen_waehlen(a.buch, standard, k);

    // The further columns of every section shown, each once: sections may
    // differ in them, and a row shows - for a column its section lacks.
    // The decimals of the columns, as the book writes them.
    std::map<std::string, int> geschrieben;
    abschnittsweise(
        a,
        [&](const std::optional<float>&) {
            zusatzspalten_vereinen(k.buchspalten, zusatzspalten(a.buch));
            if (a.buch.tafeln().empty()) return;
            for (const wurfbuch::Tafelspalte& s : a.buch.tafeln().front().spalten) {
                auto [eintrag, neu] = geschrieben.emplace(s.name, -1);
                eintrag->second = std::max(eintrag->second, buchstellen(a.buch, s.name));
            }
        },
        [](const std::optional<float>&, const std::string&) {});
    k.stellen = kartenstellen(geschrieben, a.ausgabe, k.buchspalten);
    abschnittsweise(
        a,
        [&](const std::optional<float>& w) {
            Kartenabschnitt s;
            s.winkel = w;
            const std::vector<Weite> liste = weiten(a, wahl);
            if (a.buch.parabel()) parabel(a, k, liste, s);
            else standardzeilen(a, k, liste, standard, s);
            k.abschnitte.push_back(std::move(s));
        },
        [&](const std::optional<float>& w, const std::string& grund) {
            Kartenabschnitt s;
            s.winkel = w;
            s.ohne_daten = grund;
            k.abschnitte.push_back(std::move(s));
        });
    // A range is never shown rounded: one between the book's rows (--step,
    // a PARABEL grid) gets the decimals it needs.
    for (const Kartenabschnitt& s : k.abschnitte) {
        for (const Kartenzeile& z : s.zeilen) k.stellen.entf = std::max(k.stellen.entf, stellen_von(z.werte[0]));
        for (const Parabelzeile& p : s.parabel) k.stellen.entf = std::max(k.stellen.entf, stellen_von(p.entf));
    }
    k.diagramm = diagramm_berechnen(a, std::nullopt);
    return k;
}

}  // namespace werkzeug
