// The namespaced interface: every answer the Wurfbuch object's, bit for bit,
// with a status that says whether it can be used; loads that say why they
// fail; one book queried from many threads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <thread>

#include "hilfen.h"
#include "sammlung.h"
#include "wurfbuch/Buch.h"
#include "wurfbuch/Buchpruefung.h"

using wurfbuch::Antwortstatus;
using wurfbuch::Bedingungen;
using wurfbuch::Buch;
using wurfbuch::Ladecode;

namespace {

const float NAN_F = std::numeric_limits<float>::quiet_NaN();
const float UNENDLICH = std::numeric_limits<float>::infinity();

// Copies the bytes of a float into an integer so that two results can be compared exactly. As
// integers, two NaN with the same bits are equal and 0.0 differs from -0.0; a comparison of the
// floats themselves would say the opposite in both cases.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The operands after the comparison are evaluated only when it fails, so an argument that is
// itself a query runs a second time just to print its value. The macro ends without a semicolon,
// which lets a caller append more output, as in EXPECT_BITS(a, b) << p.
#define EXPECT_BITS(a, b) EXPECT_EQ(bits(a), bits(b)) << (a) << " against " << (b)

// An answer of the Buch against the object's four results: the same bits
// where the Buch answers, NaN but for the value given where it refuses.
void vergleiche(const wurfbuch::Schusswerte& s, int auswahl, const float (&o)[4]) {
    const float werte[4] = {s.entfernung, s.aufsatz, s.vorhalt, s.flugzeit};
    const int gegeben = auswahl == NAME_ENTF ? 0 : auswahl == NAME_AUFSATZ ? 1 : 3;
    for (int i = 0; i < 4; ++i) {
        if (!wurfbuch::verweigert(s.status) || i == gegeben) EXPECT_BITS(werte[i], o[i]) << i;
        else EXPECT_TRUE(std::isnan(werte[i])) << i << " " << wurfbuch::statustext(s.status);
    }
}

std::string beispiel(const std::string& name) { return std::string(WURFBUCH_QUELLORDNER) + "/examples/" + name; }


// The five conditions of a Bedingungen with the book's standard values filled in.
struct Fuenf {
    float luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
};
// The object takes all five conditions as plain numbers, while the book accepts unset ones, so
// this fills the gaps before both are asked the same question. With only lufttemp set to 30, the
// other four come from the standard. Every field of the standard conditions must be set, because
// the argument of value_or is evaluated even when it is not needed.
Fuenf fuenf(const Bedingungen& b, const Bedingungen& standard) {
    return {b.luftdruck.value_or(*standard.luftdruck), b.lufttemp.value_or(*standard.lufttemp),
            b.delta_v0.value_or(*standard.delta_v0), b.querwind.value_or(*standard.querwind),
            b.pulvertemp.value_or(*standard.pulvertemp)};
}

// Conditions within and beyond the levels of the composed books' tables,
// one field or several at a time.
std::vector<Bedingungen> bedingungssaetze() {
    // The first of the nine sets stays empty and stands for the standard conditions. The very
    // large values are still finite, so they ask for an extrapolation and not for the NaN answer
    // that infinite or NaN input gets.
    std::vector<Bedingungen> s(9);
    s[1].luftdruck = 990.0f;
    s[2].lufttemp = -10.0f, s[2].querwind = 6.0f;
    s[3].delta_v0 = -4.0f, s[3].pulvertemp = 35.0f;
    s[4].luftdruck = 1e30f;
    s[5].lufttemp = 1000.0f;
    s[6].luftdruck = 0.0f, s[6].pulvertemp = -45.0f;
    s[7].querwind = -25.0f, s[7].delta_v0 = 15.0f;
    s[8].luftdruck = 1e5f;
    return s;
}

// The typed tables in use and correction tables are the object's view,
// value for value; the powder temperature's correction is the step the
// object's answers take.
void vergleicheTafelnMitObjekt(Wurfbuch& w, const Buch& buch) {
    const Buchansicht a = w.WB_ansicht();
    for (const wurfbuch::Buchtafel& t : buch.tafeln()) {
        const tafel_typ& o = a.tafel(0, t.nummer);
        EXPECT_EQ(t.parameter, o.belegung.parameter);
        EXPECT_BITS(t.standardstufe, o.belegung.spalte[0].wert);
        ASSERT_EQ(static_cast<int>(t.zeilen.size()), std::min(o.zeilen, 600));
        for (std::size_t c = 0; c < t.spalten.size(); ++c) {
            EXPECT_EQ(t.spalten[c].name, o.belegung.spalte[c + 1].name);
            EXPECT_EQ(t.spalten[c].einheit, o.belegung.spalte[c + 1].einheit);
            EXPECT_BITS(t.spalten[c].stufe, o.belegung.spalte[c + 1].wert);
            for (std::size_t i = 0; i < t.zeilen.size(); ++i) EXPECT_BITS(t.zeilen[i][c], o.daten[i].werte[c]);
        }
        EXPECT_EQ(o.belegung.spalte[t.spalten.size() + 1].name[0], '\0');
    }
    for (int t = 1; t <= 12; ++t) {
        const auto tafeln = buch.tafeln();
        const bool gezeigt = std::any_of(tafeln.begin(), tafeln.end(), [t](const auto& x) { return x.nummer == t; });
        EXPECT_EQ(gezeigt, a.tafel(0, t).belegung.parameter[0] != '\0') << t;
    }
    const std::vector<wurfbuch::Korrekturtafel> korrekturen = buch.korrekturtafeln();
    for (std::size_t c = 0; c < korrekturen.size(); ++c) {
        const korr_typ& o = a.korrektur(static_cast<int>(c));
        EXPECT_EQ(korrekturen[c].parameter, o.parameter);
        EXPECT_EQ(korrekturen[c].belegung, o.belegung);
        ASSERT_EQ(static_cast<int>(korrekturen[c].argumente.size()), std::min(o.zeilen, 600));
        for (std::size_t i = 0; i < korrekturen[c].argumente.size(); ++i) {
            EXPECT_BITS(korrekturen[c].argumente[i], o.daten[i].werte[0]);
            EXPECT_BITS(korrekturen[c].werte[i], o.daten[i].werte[1]);
        }
    }
    EXPECT_EQ(a.korrektur(static_cast<int>(korrekturen.size())).parameter[0], '\0');
    // Where the standard powder temperature needs no correction, a powder
    // temperature gives the answer of its correction given as DELTA_V0.
    const wurfbuch::Kopf k = buch.kopf();
    const Bedingungen standard = buch.standardbedingungen();
    if (k.parabel || buch.pulvertemp_korrektur(*standard.pulvertemp) != 0.0f) return;
    for (float p : {-45.0f, -10.0f, 12.5f, 35.0f}) {
        float x[4];
        w.WB_tafelwerte(NAME_ENTF, k.min, *standard.luftdruck, *standard.lufttemp, *standard.delta_v0,
                        *standard.querwind, p, &x[0], &x[1], &x[2], &x[3]);
        Bedingungen als_dv;
        als_dv.delta_v0 = *standard.delta_v0 + buch.pulvertemp_korrektur(p);
        const wurfbuch::Schusswerte s = buch.nach_entfernung(k.min, als_dv);
        if (!wurfbuch::verweigert(s.status)) {
            EXPECT_BITS(s.aufsatz, x[1]) << p;
        }
    }
}

// Every query of the book under every set of conditions against the
// object's answer to the same query on the same state.
void vergleicheMitObjekt(Wurfbuch& w, const Buch& buch) {
    const wurfbuch::Kopf k = buch.kopf();
    const float spanne = k.max - k.min;
    std::vector<float> entfernungen;
    for (float e = k.min - 0.3f * spanne; e <= k.max + 0.3f * spanne; e += k.delta / 3.0f) entfernungen.push_back(e);
    entfernungen.push_back(k.max);
    for (const Bedingungen& b : bedingungssaetze()) {
        const Fuenf c = fuenf(b, buch.standardbedingungen());
        for (float e : entfernungen) {
            float o[4] = {NAN_F, NAN_F, NAN_F, NAN_F};
            w.WB_tafelwerte(NAME_ENTF, e, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &o[0], &o[1],
                            &o[2], &o[3]);
            vergleiche(buch.nach_entfernung(e, b), NAME_ENTF, o);
            // The inverse queries, from the values just found and from beyond them.
            for (auto [auswahl, wert] : {std::pair{NAME_AUFSATZ, o[1]}, std::pair{NAME_FLUGZEIT, o[3]}}) {
                float i[4] = {NAN_F, NAN_F, NAN_F, NAN_F};
                w.WB_tafelwerte(auswahl, wert, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &i[0],
                                &i[1], &i[2], &i[3]);
                vergleiche(auswahl == NAME_AUFSATZ ? buch.nach_aufsatz(wert, b) : buch.nach_flugzeit(wert, b), auswahl,
                           i);
            }
        }
        // The typed table is the object's current table, row for row.
        float x[4];
        w.WB_tafelwerte(NAME_ENTF, k.min, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &x[0], &x[1],
                        &x[2], &x[3]);
        const wurfbuch::Tafel t = buch.tafel(b);
        const tafel_typ& aktuell = w.WB_ansicht().aktuelle_tafel();
        ASSERT_EQ(t.abfragezeilen, w.WB_ansicht().abfragezeilen());
        ASSERT_EQ(t.zeilen.size(), t.abfragezeilen >= 2 ? static_cast<std::size_t>(t.abfragezeilen) : 0u);
        const wurfbuch::Spalte* spalten[] = {&t.entfernung, &t.aufsatz, &t.vorhalt, &t.flugzeit};
        // The factor the computation applied: to AUFSATZ and VORHALT only.
        for (int c = 0; c < 4; ++c)
            EXPECT_BITS(spalten[c]->faktor, c == 1 || c == 2 ? aktuell.belegung.spalte[c + 1].wert : 1.0f);
        for (std::size_t i = 0; i < t.zeilen.size(); ++i) {
            EXPECT_BITS(t.zeilen[i].entfernung, aktuell.daten[i].werte[0]);
            EXPECT_BITS(t.zeilen[i].aufsatz, aktuell.daten[i].werte[1]);
            EXPECT_BITS(t.zeilen[i].vorhalt, aktuell.daten[i].werte[2]);
            EXPECT_BITS(t.zeilen[i].flugzeit, aktuell.daten[i].werte[3]);
        }
    }
    vergleicheTafelnMitObjekt(w, buch);
}

struct Fall {
    const char* name;
    std::string text;
    std::vector<float> winkel;  // target elevations switched to, one after the other
};

// A book of a standard table and a LUFTTEMP table (as standardTafel() and
// lufttempTafel()) with a row at each range given, and the header's grid
// from 1000 to max in steps of 1000.
std::string buchMitEntfernungen(const std::vector<int>& entfernungen, const std::string& max) {
    Kopf kopf;
    kopf.max = max;
    Tafel standard = standardTafel(), lufttemp = lufttempTafel();
    standard.zeilen.clear(), lufttemp.zeilen.clear();
    for (std::size_t i = 0; i < entfernungen.size(); ++i) {
        const std::string e = std::to_string(entfernungen[i]), k = std::to_string(i);
        standard.zeilen.push_back(e + " " + std::to_string(100 + 70 * i) + " " + std::to_string(2 + i) + " " + k +
                                  ".5");
        lufttemp.zeilen.push_back(e + " -" + std::to_string(2 * i) + " -0." + k);
    }
    return einfachesBuch({standard, lufttemp}, kopf);
}

// Reads a file byte for byte. A file that cannot be opened gives an empty string here, so the
// problem appears only when the text is loaded.
std::string datei(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

TEST(Buch, AntwortetWieDasObjektAufJedemStand) {
    buecher::Umfang klein;
    klein.abschnitte = 3, klein.zeilen = 40;
    const Fall faelle[] = {
        {"einfach", buecher::einfach(), {}},
        {"voll", buecher::voll(), {}},
        {"elevation", buecher::elevation(), {7.0f, 2.4f, -9.0f, 5.0f, 12.0f, 2.6f}},
        {"rohr", buecher::rohrBuch(klein), {30.0f, -60.0f, 100.0f, 49.5f}},
        {"einfuehrung", datei(beispiel("einfuehrung.wub")), {}},
        {"feldhaubitze", datei(beispiel("feldhaubitze.wub")), {-50.0f, 25.0f, 400.0f, 0.0f}},
        // Ranges that do not rise, ranges off the grid, and a grid longer
        // than the table: the search by range must not assume the grid.
        {"fallend", buchMitEntfernungen({1000, 5000, 2000, 3000, 4000}, "5000"), {}},
        {"doppelt", buchMitEntfernungen({1000, 2000, 2000, 3000, 4000}, "5000"), {}},
        {"abseits", buchMitEntfernungen({1000, 2600, 2700, 4100, 5000}, "5000"), {}},
        {"kurz", buchMitEntfernungen({1000, 2000, 3000, 4000, 5000}, "9000"), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<Wurfbuch> w = lade(f.text);
        Buch buch = geladen(f.text);
        vergleicheMitObjekt(*w, buch);
        for (float winkel : f.winkel) {
            SCOPED_TRACE(winkel);
            w->WB_zielhoehenwinkel(winkel);
            buch = buch.fuer_zielhoehe(winkel * wurfbuch::MIL);
            EXPECT_BITS(buch.zielhoehe(), w->WB_ansicht().tafel(0, 0).belegung.zielhoehenwinkel * wurfbuch::MIL);
            vergleicheMitObjekt(*w, buch);
        }
    }
}

TEST(Buch, ParabelAntwortetWieDasObjekt) {
    for (const std::string& text : {buecher::parabel(), buecher::parabelBuch(600), datei(beispiel("moerser.wub"))}) {
        std::unique_ptr<Wurfbuch> w = lade(text);
        const Buch buch = geladen(text);
        for (float wert = -500.0f; wert <= 8000.0f; wert += 37.5f) {
            for (TAFEL_NAMEN_ET auswahl : {NAME_ENTF, NAME_AUFSATZ, NAME_FLUGZEIT}) {
                // Elevation settings up to 1.6 rad, times of flight up to 80 s.
                const float v = auswahl == NAME_ENTF ? wert : auswahl == NAME_AUFSATZ ? wert / 5000.0f : wert / 100.0f;
                float o[8];
                w->WB_artillerie(auswahl, v, 0.0f, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
                const wurfbuch::Parabelwerte p = auswahl == NAME_ENTF      ? buch.parabel_nach_entfernung(v)
                                                 : auswahl == NAME_AUFSATZ ? buch.parabel_nach_aufsatz(v)
                                                                           : buch.parabel_nach_flugzeit(v);
                if (wurfbuch::verweigert(p.status)) {
                    EXPECT_TRUE(std::isnan(p.flach.drift) && !p.hat_steil);
                    continue;
                }
                EXPECT_BITS(p.flach.entfernung, o[0]);
                EXPECT_BITS(p.flach.aufsatz, o[1]);
                EXPECT_BITS(p.flach.flugzeit, o[2]);
                EXPECT_BITS(p.flach.drift, o[3]);
                if (p.hat_steil) {
                    EXPECT_BITS(p.steil.entfernung, o[4]);
                    EXPECT_BITS(p.steil.aufsatz, o[5]);
                    EXPECT_BITS(p.steil.flugzeit, o[6]);
                    EXPECT_BITS(p.steil.drift, o[7]);
                } else {
                    for (int i = 4; i < 8; ++i) EXPECT_EQ(o[i], 0.0f);
                }
            }
        }
    }
}

TEST(Buch, JedeAntwortSagtObSieTraegt) {
    const Buch voll = geladen(buecher::voll());
    const Buch parabel = geladen(buecher::parabel());
    const Buch elevation = geladen(buecher::elevation());
    Bedingungen druck_weit, kalt, pulver_kalt, ohne_druck;
    druck_weit.luftdruck = 1e30f;
    kalt.lufttemp = -16.0f;
    pulver_kalt.pulvertemp = -31.0f;
    ohne_druck.luftdruck = NAN_F;
    // Every condition on the outermost level that all its tables share (the
    // VORHALT and FLUGZEIT columns have the lower level only): still inside.
    Bedingungen grenzen;
    grenzen.luftdruck = 983.0f, grenzen.lufttemp = -15.0f, grenzen.querwind = 10.0f;
    grenzen.delta_v0 = 2.0f, grenzen.pulvertemp = -30.0f;  // 2 - 12 from the powder temperature: the lowest level
    Bedingungen einseitig;                                 // the upper level of AUFSATZ, beyond the levels of VORHALT
    einseitig.luftdruck = 1043.0f;
    struct {
        const char* was;
        wurfbuch::Schusswerte antwort;
        Antwortstatus status;
        bool ausserhalb, bedingung;
    } const faelle[] = {
        {"range on a row", voll.nach_entfernung(5000.0f), Antwortstatus::in_tafel, false, false},
        {"range between rows", voll.nach_entfernung(5500.0f), Antwortstatus::in_tafel, false, false},
        {"last grid row", voll.nach_entfernung(20000.0f), Antwortstatus::in_tafel, false, false},
        {"outermost levels", voll.nach_entfernung(5500.0f, grenzen), Antwortstatus::in_tafel, false, false},
        {"range below the table", voll.nach_entfernung(500.0f), Antwortstatus::extrapoliert, true, false},
        {"range a step beyond the table", voll.nach_entfernung(21000.0f), Antwortstatus::extrapoliert, true, false},
        {"range far beyond the table", voll.nach_entfernung(25000.0f), Antwortstatus::zu_weit, true, false},
        {"elevation beyond a quarter circle", voll.nach_aufsatz(10.0f), Antwortstatus::unmoeglich, true, false},
        {"pressure far beyond its levels", voll.nach_entfernung(5500.0f, druck_weit), Antwortstatus::zu_weit, false,
         true},
        {"pressure beyond one quantity's levels", voll.nach_entfernung(5500.0f, einseitig), Antwortstatus::extrapoliert,
         false, true},
        {"temperature beyond its levels", voll.nach_entfernung(5500.0f, kalt), Antwortstatus::extrapoliert, false,
         true},
        {"powder temperature beyond its correction", voll.nach_entfernung(5500.0f, pulver_kalt),
         Antwortstatus::extrapoliert, false, true},
        {"NaN condition", voll.nach_entfernung(5500.0f, ohne_druck), Antwortstatus::nicht_endlich, false, false},
        {"infinite range", voll.nach_entfernung(UNENDLICH), Antwortstatus::nicht_endlich, false, false},
        {"range query on a PARABEL book", parabel.nach_entfernung(3000.0f), Antwortstatus::nicht_anwendbar, false,
         false},
        {"angle a section beyond the sections", elevation.fuer_zielhoehe(15 * wurfbuch::MIL).nach_entfernung(1500.0f),
         Antwortstatus::extrapoliert, false, false},
        {"angle far beyond the sections", elevation.fuer_zielhoehe(40 * wurfbuch::MIL).nach_entfernung(1500.0f),
         Antwortstatus::zu_weit, false, false},
        {"angle not a number", elevation.fuer_zielhoehe(NAN_F).nach_entfernung(1500.0f), Antwortstatus::nicht_endlich,
         false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(f.antwort.status, f.status);
        EXPECT_EQ(f.antwort.ausserhalb_der_tafel, f.ausserhalb);
        EXPECT_EQ(f.antwort.bedingung_extrapoliert, f.bedingung);
        EXPECT_EQ(static_cast<bool>(f.antwort), f.status == Antwortstatus::in_tafel);
        const bool ohne_werte = wurfbuch::verweigert(f.status);
        EXPECT_EQ(std::isnan(f.antwort.vorhalt), ohne_werte);
        EXPECT_EQ(std::isnan(f.antwort.flugzeit), ohne_werte);
    }
    EXPECT_TRUE(elevation.fuer_zielhoehe(40 * wurfbuch::MIL).nach_entfernung(1500.0f).zielhoehe_ausserhalb);
    EXPECT_FALSE(elevation.fuer_zielhoehe(40 * wurfbuch::MIL).fuer_zielhoehe(3 * wurfbuch::MIL).nach_entfernung(1500.0f).zielhoehe_ausserhalb);
}

TEST(Buch, JedeParabelantwortSagtObSieTraegt) {
    const Buch voll = geladen(buecher::voll());
    const Buch parabel = geladen(buecher::parabel());
    struct {
        const char* was;
        wurfbuch::Parabelwerte antwort;
        Antwortstatus status;
        bool steil;
    } const parabelfaelle[] = {
        {"both branches", parabel.parabel_nach_entfernung(3000.0f), Antwortstatus::in_tafel, true},
        {"the apex", parabel.parabel_nach_entfernung(6000.0f), Antwortstatus::in_tafel, false},
        {"beyond the apex", parabel.parabel_nach_entfernung(6300.0f), Antwortstatus::jenseits_scheitel, false},
        {"below the first row", parabel.parabel_nach_entfernung(100.0f), Antwortstatus::extrapoliert, false},
        {"elevation setting", parabel.parabel_nach_aufsatz(0.5f), Antwortstatus::in_tafel, false},
        {"elevation setting beyond a quarter circle", parabel.parabel_nach_aufsatz(2.0f), Antwortstatus::unmoeglich,
         false},
        {"NaN range", parabel.parabel_nach_entfernung(NAN_F), Antwortstatus::nicht_endlich, false},
        {"standard ballistics", voll.parabel_nach_entfernung(3000.0f), Antwortstatus::nicht_anwendbar, false},
    };
    for (const auto& f : parabelfaelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(f.antwort.status, f.status);
        EXPECT_EQ(f.antwort.hat_steil, f.steil);
        EXPECT_EQ(std::isnan(f.antwort.steil.aufsatz), !f.steil);
    }
}

// The search row by row through the object's current table, as the format
// defines it: the first row that holds v or lies above it.
struct Zeilensuche {
    float werte[4];  // ENTF, AUFSATZ, VORHALT, FLUGZEIT
};
Zeilensuche sucheZeilenweise(const tafel_typ& t, int n, int schluessel, float v) {
    int l = 0;
    for (; l < n; ++l) {
        if (t.daten[l].werte[schluessel] == v) return {{t.daten[l].werte[0], t.daten[l].werte[1], t.daten[l].werte[2],
                                                        t.daten[l].werte[3]}};
        if (t.daten[l].werte[schluessel] > v) break;
    }
    l = std::min(std::max(l, 1), n - 1);
    Zeilensuche z;
    for (int c = 0; c < 4; ++c) {
        const float x1 = t.daten[l - 1].werte[schluessel], x2 = t.daten[l].werte[schluessel];
        const float y1 = t.daten[l - 1].werte[c], y2 = t.daten[l].werte[c];
        z.werte[c] = x1 == x2 ? y2 : y2 + (v - x2) * ((y1 - y2) / (x1 - x2));
    }
    z.werte[schluessel] = v;
    return z;
}

// A book whose AUFSATZ and FLUGZEIT repeat from one row to the next (a
// plateau the search must leave at its first row) and then fall (where no
// shortcut may skip a row).
std::string buchMitGleichenZeilen() {
    Kopf kopf;
    kopf.max = "6000";
    Tafel standard = standardTafel(), lufttemp = lufttempTafel();
    standard.zeilen = {"1000 100 2 3.0", "2000 250 5 6.5", "3000 250 6 6.5", "4000 250 7 6.5",
                       "5000 400 9 9.0", "6000 380 10 8.0"};
    lufttemp.zeilen = {"1000 -2 -0.1", "2000 -4 -0.2", "3000 -4 -0.2", "4000 -4 -0.2", "5000 -8 -0.4",
                       "6000 -9 -0.5"};
    return einfachesBuch({standard, lufttemp}, kopf);
}

// Every inverse query against the search row by row through the object's
// current table: at each row's exact value, one step of the float beside
// it, between rows and beyond the ends; on books whose columns rise (the
// shortcut), repeat values (ties) and fall (the search row by row).
TEST(Buch, RueckfragenFindenDieZeileDerZeilenweisenSuche) {
    buecher::Umfang klein, gross;
    klein.abschnitte = 3, klein.zeilen = 40;
    gross.abschnitte = 1, gross.zeilen = 600;
    const std::pair<const char*, std::string> faelle[] = {
        {"voll", buecher::voll()},
        {"elevation", buecher::elevation()},
        {"rohr", buecher::rohrBuch(klein)},
        {"rohr600", buecher::rohrBuch(gross)},
        {"einfuehrung", datei(beispiel("einfuehrung.wub"))},
        {"feldhaubitze", datei(beispiel("feldhaubitze.wub"))},
        {"gleich", buchMitGleichenZeilen()},
        {"fallend", buchMitEntfernungen({1000, 5000, 2000, 3000, 4000}, "5000")},
    };
    std::vector<Bedingungen> saetze = bedingungssaetze();
    for (float t : {-30.0f, 0.0f, 35.0f}) {
        Bedingungen b;
        b.lufttemp = t, b.luftdruck = 1000.0f - t, b.delta_v0 = t / 10.0f, b.pulvertemp = t;
        saetze.push_back(b);
    }
    for (const auto& [name, text] : faelle) {
        SCOPED_TRACE(name);
        std::unique_ptr<Wurfbuch> w = lade(text);
        const Buch buch = geladen(text);
        for (const Bedingungen& b : saetze) {
            const Fuenf c = fuenf(b, buch.standardbedingungen());
            float x[4];
            w->WB_tafelwerte(NAME_ENTF, 0.0f, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &x[0],
                             &x[1], &x[2], &x[3]);
            const tafel_typ& aktuell = w->WB_ansicht().aktuelle_tafel();
            const int n = w->WB_ansicht().abfragezeilen();
            for (int schluessel : {1, 3}) {
                std::vector<float> werte;
                for (int i = 0; i < n; ++i) {
                    const float k = aktuell.daten[i].werte[schluessel];
                    werte.insert(werte.end(), {k, std::nextafter(k, -UNENDLICH), std::nextafter(k, UNENDLICH)});
                    if (i + 1 < n) werte.push_back(0.5f * (k + aktuell.daten[i + 1].werte[schluessel]));
                }
                const float erst = aktuell.daten[0].werte[schluessel], letzt = aktuell.daten[n - 1].werte[schluessel];
                werte.insert(werte.end(), {erst - std::fabs(erst) - 1.0f, 2.0f * letzt + 1.0f});
                std::vector<wurfbuch::Schusswerte> gesammelt(werte.size());
                if (schluessel == 1) buch.nach_aufsatz(werte.data(), werte.size(), b, gesammelt.data());
                else buch.nach_flugzeit(werte.data(), werte.size(), b, gesammelt.data());
                for (std::size_t i = 0; i < werte.size(); ++i) {
                    const float v = werte[i];
                    const Zeilensuche z = sucheZeilenweise(aktuell, n, schluessel, v);
                    const wurfbuch::Schusswerte s = schluessel == 1 ? buch.nach_aufsatz(v, b) : buch.nach_flugzeit(v, b);
                    for (const wurfbuch::Schusswerte& a : {s, gesammelt[i]}) {
                        vergleiche(a, schluessel == 1 ? NAME_AUFSATZ : NAME_FLUGZEIT, z.werte);
                        EXPECT_EQ(a.status, s.status);
                    }
                }
            }
        }
    }
}

TEST(Buch, SammelabfragenGebenDieEinzelnenAntworten) {
    const Buch buch = geladen(buecher::voll());
    Bedingungen warm;
    warm.lufttemp = 30.0f;
    // Few ranges, and more ranges than the table has rows (the batch then
    // computes every row once), within and beyond the table.
    const wurfbuch::Kopf k = buch.kopf();
    std::vector<float> viele;
    for (float e = k.min - 2 * k.delta; e <= k.max + 2 * k.delta; e += k.delta / 4) viele.push_back(e);
    viele.push_back(NAN_F);
    for (const std::vector<float>& entfernungen :
         {std::vector<float>{500.0f, 1000.0f, 7250.0f, 20000.0f, NAN_F}, viele}) {
        std::vector<wurfbuch::Schusswerte> aus(entfernungen.size());
        buch.nach_entfernung(entfernungen.data(), entfernungen.size(), warm, aus.data());
        for (std::size_t i = 0; i < entfernungen.size(); ++i) {
            const wurfbuch::Schusswerte einzeln = buch.nach_entfernung(entfernungen[i], warm);
            EXPECT_BITS(aus[i].aufsatz, einzeln.aufsatz);
            EXPECT_BITS(aus[i].vorhalt, einzeln.vorhalt);
            EXPECT_BITS(aus[i].flugzeit, einzeln.flugzeit);
            EXPECT_EQ(aus[i].status, einzeln.status);
        }
    }
    // One range under many sets, whose rows the batch finds once: on a row,
    // between rows, before the first and beyond the last, and NaN.
    const std::vector<Bedingungen> saetze = bedingungssaetze();
    std::vector<wurfbuch::Schusswerte> je_satz(saetze.size());
    for (float e : {7250.0f, k.min, k.min + 0.5f * k.delta, std::nextafter(k.max, 0.0f), k.max, k.min - k.delta,
                    k.max + 3 * k.delta, NAN_F}) {
        buch.nach_entfernung(e, saetze.data(), saetze.size(), je_satz.data());
        for (std::size_t i = 0; i < saetze.size(); ++i) gleicheAntworten(je_satz[i], buch.nach_entfernung(e, saetze[i]));
    }
    // Sets that keep some conditions from the set before (each set is
    // resolved from the one before): sweeps, a sign of zero, NaN between.
    std::vector<Bedingungen> reihe;
    for (int i = 0; i < 24; ++i) {
        Bedingungen b;
        b.luftdruck = i < 12 ? 1000.0f : 960.0f + i;
        b.lufttemp = i % 3 == 0 ? -5.0f : 20.0f + i;
        b.pulvertemp = i % 4 == 0 ? -0.0f : (i % 4 == 1 ? 0.0f : 30.0f);
        b.delta_v0 = i % 5 == 4 ? NAN_F : (i % 2 == 0 ? -0.0f : 0.0f);
        b.querwind = i % 7 == 0 ? 3.0f : -3.0f;
        reihe.push_back(b);
    }
    std::vector<wurfbuch::Schusswerte> je_reihe(reihe.size());
    buch.nach_entfernung(7250.0f, reihe.data(), reihe.size(), je_reihe.data());
    for (std::size_t i = 0; i < reihe.size(); ++i) {
        const wurfbuch::Schusswerte einzeln = buch.nach_entfernung(7250.0f, reihe[i]);
        EXPECT_BITS(je_reihe[i].aufsatz, einzeln.aufsatz);
        EXPECT_BITS(je_reihe[i].vorhalt, einzeln.vorhalt);
        EXPECT_BITS(je_reihe[i].flugzeit, einzeln.flugzeit);
        EXPECT_EQ(je_reihe[i].status, einzeln.status);
    }
    // Value i under conditions i, for each of the three quantities.
    std::vector<float> werte;
    for (std::size_t i = 0; i < saetze.size(); ++i) werte.push_back(k.min + 0.37f * i * k.delta);
    std::vector<wurfbuch::Schusswerte> paare(saetze.size());
    buch.nach_entfernung_paarweise(werte.data(), saetze.data(), saetze.size(), paare.data());
    std::vector<float> aufsaetze, flugzeiten;
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        const wurfbuch::Schusswerte einzeln = buch.nach_entfernung(werte[i], saetze[i]);
        EXPECT_BITS(paare[i].aufsatz, einzeln.aufsatz);
        EXPECT_EQ(paare[i].status, einzeln.status);
        aufsaetze.push_back(einzeln.aufsatz), flugzeiten.push_back(einzeln.flugzeit);
    }
    buch.nach_aufsatz_paarweise(aufsaetze.data(), saetze.data(), saetze.size(), paare.data());
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        EXPECT_BITS(paare[i].entfernung, buch.nach_aufsatz(aufsaetze[i], saetze[i]).entfernung);
        EXPECT_EQ(paare[i].status, buch.nach_aufsatz(aufsaetze[i], saetze[i]).status);
    }
    buch.nach_flugzeit_paarweise(flugzeiten.data(), saetze.data(), saetze.size(), paare.data());
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        EXPECT_BITS(paare[i].entfernung, buch.nach_flugzeit(flugzeiten[i], saetze[i]).entfernung);
        EXPECT_EQ(paare[i].status, buch.nach_flugzeit(flugzeiten[i], saetze[i]).status);
    }
}

TEST(Buch, SichtAufKopfTafelUndWirkungen) {
    // The factor is defined both in the public interface and in the internals. Equal bits are
    // needed for values converted with one to match values converted with the other.
    EXPECT_EQ(bits(wurfbuch::MIL), bits(wurfbuch_intern::MIL));
    wurfbuch::Ladung l = Buch::lade_datei(beispiel("feldhaubitze.wub"));
    ASSERT_TRUE(l.fehlerfrei());
    const Buch& buch = *l.buch;
    EXPECT_EQ(buch.kopf().min, 2000.0f);
    EXPECT_EQ(buch.abschnittswinkel().size(), 4u);
    const wurfbuch::Tafel t = buch.tafel();
    EXPECT_EQ(t.aufsatz.name, "AUFSATZ");
    EXPECT_EQ(t.aufsatz.einheit, "mil");
    EXPECT_EQ(t.flugzeit.name, "FLUGZEIT");
    EXPECT_FALSE(t.drift.vorhanden);
    // 8000 m under the standard conditions: AUFSATZ 151.40 mil, as the tool shows it.
    const wurfbuch::Schusswerte s = buch.nach_entfernung(8000.0f);
    // The answer comes in radians and is divided by MIL to get mils. The tolerance 0.005 is half a
    // unit of the second decimal place, so the value rounds to the 151.40 shown.
    EXPECT_NEAR(s.aufsatz / wurfbuch::MIL, 151.4f, 0.005f);
    bool druck_auf_aufsatz = false;
    for (const wurfbuch::Wirkung& w : buch.wirkungen()) {
        EXPECT_TRUE(std::is_sorted(w.stufen.begin(), w.stufen.end()));
        if (w.bedingung == "LUFTDRUCK" && w.groesse == "AUFSATZ") druck_auf_aufsatz = w.stufen.size() >= 2;
    }
    EXPECT_TRUE(druck_auf_aufsatz);
}

TEST(BuchLaden, SagtWarumEinBuchNichtLaedt) {
    const std::string verzeichnis = ::testing::TempDir();
    const std::string leer = schreibeDatei("", "leer.wub");
    const std::string binaer = schreibeDatei(std::string("\x7f"
                                                         "ELF\0\0\x02\x01",
                                                         8) +
                                                 "MUNI_PARAMETER",
                                             "prog");
    const std::string liesmich = schreibeDatei("# Notes\n\nThese are my books.\n", "README");
    const std::string ohne_muni = schreibeDatei(buecher::ohneMuniParameter());
    const std::string zu_lang = schreibeDatei(buecher::zuvieleZeilen());
    struct {
        std::string pfad;
        Ladecode code;
        const char* in_meldung;
    } const faelle[] = {
        {verzeichnis + "gibt_es_nicht.wub", Ladecode::datei_fehlt, "does not exist"},
        {verzeichnis, Ladecode::datei_nicht_lesbar, "not a regular file"},
        {"/dev/zero", Ladecode::datei_nicht_lesbar, "not a regular file"},
        {leer, Ladecode::kein_buch, "empty"},
        {binaer, Ladecode::kein_buch, "binary"},
        {liesmich, Ladecode::kein_buch, "WURF_BUCH"},
        {ohne_muni, Ladecode::kopf_unvollstaendig, "MUNI_PARAMETER"},
        {zu_lang, Ladecode::datenfehler, "more than 600"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.pfad);
        const wurfbuch::Ladung l = Buch::lade_datei(f.pfad);
        EXPECT_FALSE(l.ergebnis);
        EXPECT_FALSE(l.buch);
        EXPECT_FALSE(l.fehlerfrei());
        EXPECT_EQ(l.ergebnis.code, f.code);
        EXPECT_NE(l.ergebnis.meldung.find(f.pfad), std::string::npos) << l.ergebnis.meldung;
        EXPECT_NE(l.ergebnis.meldung.find(f.in_meldung), std::string::npos) << l.ergebnis.meldung;
        EXPECT_FALSE(l.ergebnis.original.empty());
        EXPECT_FALSE(l.befunde.empty());
    }
    const wurfbuch::Ladung kopf = Buch::lade_datei(ohne_muni);
    EXPECT_EQ(kopf.ergebnis.schluessel, "MUNI_PARAMETER");
    EXPECT_EQ(kopf.ergebnis.original, ladeFehler(buecher::ohneMuniParameter()));
    const wurfbuch::Ladung zeilen = Buch::lade_datei(zu_lang);
    EXPECT_GT(zeilen.ergebnis.zeile, 0);
    EXPECT_GE(zeilen.ergebnis.position, 0);
}

TEST(BuchLaden, OeffnetGenauDenPfadUndGibtDieBefundeMit) {
    // A name without an extension is opened as it is, nothing appended.
    const std::string ohne_endung = schreibeDatei(buecher::voll(), "buch_ohne_endung");
    const wurfbuch::Ladung l = Buch::lade_datei(ohne_endung);
    ASSERT_TRUE(l.ergebnis) << l.ergebnis.meldung;
    EXPECT_EQ(l.buch->datei(), ohne_endung);
    EXPECT_TRUE(l.fehlerfrei());
    EXPECT_EQ(l.ergebnis.beschreibung(), std::string("loaded"));

    // A range mistyped in the standard table loads, and the same pass says so.
    std::string text = buecher::voll();
    // The search text starts with two spaces, so offset 5 is the last digit of 5000 and the range
    // becomes 500l. The row must occur in the book exactly in this form: if find fails, it returns
    // npos, and adding 5 wraps around to change character 4 instead.
    text[text.find("  5000 135") + 5] = 'l';
    const wurfbuch::Ladung vertippt = Buch::lade_text(text, "vertippt.wub");
    ASSERT_TRUE(vertippt.ergebnis);
    EXPECT_FALSE(vertippt.fehlerfrei());
    // The separate check of a file with the same text must report the same rules at the same lines
    // in the same order. The name is kept the same, and the sizes are asserted first because the
    // loop indexes both lists.
    const std::vector<Befund> fuer_sich = WB_pruefe_datei(schreibeDatei(text, "vertippt.wub"));
    ASSERT_EQ(vertippt.befunde.size(), fuer_sich.size());
    for (std::size_t i = 0; i < fuer_sich.size(); ++i) {
        EXPECT_EQ(vertippt.befunde[i].regel, fuer_sich[i].regel);
        EXPECT_EQ(vertippt.befunde[i].zeile, fuer_sich[i].zeile);
    }
}

TEST(WurfbuchNichtEndlich, NaNUndUnendlichGebenNaN) {
    std::unique_ptr<Wurfbuch> w = lade(buecher::voll());
    for (int feld = 0; feld < 6; ++feld) {
        for (float schlecht : {NAN_F, UNENDLICH, -UNENDLICH}) {
            // Index 0 is the queried range and 1 to 5 are the conditions in the order of the call.
            // One of them is replaced at a time, so each input is shown to be enough by itself to
            // turn the results into NaN.
            float e[6] = {8000.0f, 1013.0f, 15.0f, 0.0f, 0.0f, 21.0f};
            e[feld] = schlecht;
            float entf = 0.0f, aufsatz = 0.0f, vorhalt = 0.0f, flugzeit = 0.0f;
            w->WB_tafelwerte(NAME_ENTF, e[0], e[1], e[2], e[3], e[4], e[5], &entf, &aufsatz, &vorhalt, &flugzeit);
            // The queried range is handed back bit for bit, even when it is itself NaN or
            // infinite; only the three computed values become NaN.
            EXPECT_BITS(entf, e[0]);
            EXPECT_TRUE(std::isnan(aufsatz) && std::isnan(vorhalt) && std::isnan(flugzeit)) << feld;
        }
    }
    // The current table stays that of the last finite conditions.
    EXPECT_EQ(w->WB_ansicht().aktuelle_tafel().daten[0].werte[0], 1000.0f);
    // Each call in the loop above contained one bad value, so what is read here is still the table
    // prepared when the book was loaded.
    EXPECT_FALSE(std::isnan(w->WB_ansicht().aktuelle_tafel().daten[0].werte[1]));

    std::unique_ptr<Wurfbuch> p = lade(buecher::parabel());
    for (float schlecht : {NAN_F, UNENDLICH}) {
        float o[8];
        // Unlike the query above, this one does not hand the range back: all eight results are
        // NaN. That also differs from the zeros which stand for a missing solution.
        p->WB_artillerie(NAME_ENTF, schlecht, 0.0f, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
        for (float v : o) EXPECT_TRUE(std::isnan(v));
    }
    // The read-backs serve a const object.
    const Wurfbuch& fest = *w;
    float min, max, delta, wert;
    fest.WB_entfernung_range(&min, &max, &delta);
    EXPECT_EQ(max, 20000.0f);
    EXPECT_EQ(fest.WB_std_parameter("LUFTDRUCK", "", &wert), 1);
    EXPECT_EQ(fest.WB_status(nullptr), 0);
    EXPECT_STREQ(fest.WB_version(), "V 1.0");
}

// One book, eight threads, each under conditions and target elevations of
// its own: every answer is the one a single thread gets. Run under
// ThreadSanitizer by .ci/run.
// The view of a Wurfbuch is const too: eight threads ask one object for
// its tables at once, each from another table on (the copies in 600 rows are made
// on first request), and each gets the same table at the same place, as
// one thread alone reads it. Named with the test below so that it runs
// under ThreadSanitizer as well.
TEST(BuchFaeden, AchtFaedenLesenDieAnsichtEinesObjekts) {
    const std::unique_ptr<Wurfbuch> objekt = ladeDatei(beispiel("feldhaubitze.wub"));
    const Buchansicht ansicht = objekt->WB_ansicht();
    // Section 0 holds the tables in use and the stored sections follow, hence the + 1. One running
    // number k covers them all: k / TAFELN_IM_SATZ is the section and the remainder is the table.
    const int tafeln = (ansicht.abschnitte() + 1) * TAFELN_IM_SATZ;
    struct Gelesen {
        const tafel_typ* tafel;
        std::vector<float> werte;
    };
    auto lies = [&](int faden) {
        std::vector<Gelesen> gelesen(static_cast<std::size_t>(tafeln));
        for (int i = 0; i < tafeln; ++i) {
            // Each thread starts 37 tables further on and wraps around, so it visits every table
            // once but in a shifted order; thread 2 starts at 74, taken modulo the number of
            // tables. Results are stored under k and not i, which lets the threads be compared
            // table by table.
            const int k = (i + faden * 37) % tafeln;
            const tafel_typ& t = ansicht.tafel(k / TAFELN_IM_SATZ, k % TAFELN_IM_SATZ);
            Gelesen& g = gelesen[static_cast<std::size_t>(k)];
            g.tafel = &t;
            g.werte = {static_cast<float>(t.zeilen), t.belegung.spalte[2].wert};
            for (int z = 0; z < t.zeilen; ++z) g.werte.insert(g.werte.end(), t.daten[z].werte, t.daten[z].werte + 4);
        }
        // This has to follow the loop, because the assignment to g.werte at k = 0 would discard
        // anything appended earlier.
        for (int c = 0; c < KORREKTUREN; ++c) gelesen[0].werte.push_back(ansicht.korrektur(c).daten[1].werte[1]);
        return gelesen;
    };
    // A copy with a view of its own gives the reference, read by this thread alone after the
    // others have finished.
    const Wurfbuch allein(*objekt);
    const Buchansicht allein_ansicht = allein.WB_ansicht();
    std::vector<std::vector<Gelesen>> erhalten(8);
    std::vector<std::thread> faeden;
    // f is captured by value because the loop changes it while threads are starting. The outer
    // vector has its eight elements beforehand and each thread writes its own one, so no lock is
    // needed; they are read only after the joins.
    for (int f = 0; f < 8; ++f) faeden.emplace_back([&, f] { erhalten[f] = lies(f); });
    for (std::thread& t : faeden) t.join();
    for (int k = 0; k < tafeln; ++k) {
        const tafel_typ& t = allein_ansicht.tafel(k / TAFELN_IM_SATZ, k % TAFELN_IM_SATZ);
        for (const std::vector<Gelesen>& g : erhalten) {
            const Gelesen& x = g[static_cast<std::size_t>(k)];
            // The same address in all threads shows that they were given one shared copy of the
            // table and not one each. The memcmp then covers the whole structure, including rows
            // beyond the row count.
            EXPECT_EQ(x.tafel, erhalten[0][static_cast<std::size_t>(k)].tafel) << k;
            EXPECT_EQ(std::memcmp(x.tafel, &t, sizeof t), 0) << k;
            EXPECT_EQ(x.werte, erhalten[0][static_cast<std::size_t>(k)].werte);
        }
    }
}

// Threads that share a Buch between two sections: its queries by range read
// the two sections while another thread makes its whole working set (the
// view, an inverse query), and every thread makes Buchs for other angles
// from one loaded Buch, whose rows per section are counted once.
TEST(BuchFaeden, ZwischenDenAbschnittenGeteilt) {
    wurfbuch::Ladung l = Buch::lade_datei(beispiel("feldhaubitze.wub"));
    ASSERT_TRUE(l.buch);
    const Buch buch = *l.buch;
    const Buch zwischen = buch.fuer_zielhoehe(-17.0f * wurfbuch::MIL);
    constexpr int FAEDEN = 8, ABFRAGEN = 200;
    auto antworten = [&](int faden) {
        std::vector<float> werte;
        const Buch eigen = buch.fuer_zielhoehe(static_cast<float>(faden * 7 - 31) * wurfbuch::MIL);
        if (faden == 3) werte.push_back(static_cast<float>(zwischen.tafel().zeilen.size()));
        for (int i = 0; i < ABFRAGEN; ++i) {
            Bedingungen b;
            b.lufttemp = static_cast<float>(i % 50 - 20);
            b.querwind = static_cast<float>(faden - 4);
            const float e = 2000.0f + static_cast<float>(i) * 40.0f;
            const wurfbuch::Schusswerte s = zwischen.nach_entfernung(e, b);
            const wurfbuch::Schusswerte t = eigen.nach_entfernung(e, b);
            werte.insert(werte.end(), {s.aufsatz, s.vorhalt, s.flugzeit, t.aufsatz, t.flugzeit});
            if (faden == 5 && i % 50 == 0) werte.push_back(zwischen.nach_aufsatz(s.aufsatz, b).entfernung);
        }
        return werte;
    };
    std::vector<std::vector<float>> erhalten(FAEDEN);
    std::vector<std::thread> faeden;
    for (int f = 0; f < FAEDEN; ++f) faeden.emplace_back([&, f] { erhalten[f] = antworten(f); });
    for (std::thread& t : faeden) t.join();
    for (int f = 0; f < FAEDEN; ++f) {
        const std::vector<float> erwartet = antworten(f);
        ASSERT_EQ(erhalten[f].size(), erwartet.size());
        for (std::size_t i = 0; i < erwartet.size(); ++i) EXPECT_BITS(erhalten[f][i], erwartet[i]);
    }
}

TEST(BuchFaeden, AchtFaedenTeilenEinBuch) {
    wurfbuch::Ladung l = Buch::lade_datei(beispiel("feldhaubitze.wub"));
    ASSERT_TRUE(l.buch);
    const Buch buch = *l.buch;
    constexpr int FAEDEN = 8, ABFRAGEN = 300;
    auto antworten = [&buch](int faden) {
        std::vector<float> werte;
        const Buch gewinkelt = buch.fuer_zielhoehe(static_cast<float>(faden * 20 - 60) * wurfbuch::MIL);
        for (int i = 0; i < ABFRAGEN; ++i) {
            Bedingungen b;
            b.luftdruck = 960.0f + static_cast<float>(faden * 10);
            b.lufttemp = static_cast<float>(i % 50 - 20);
            b.querwind = static_cast<float>(faden - 4);
            const wurfbuch::Schusswerte s = buch.nach_entfernung(2000.0f + static_cast<float>(i) * 40.0f, b);
            const wurfbuch::Schusswerte z = gewinkelt.nach_aufsatz(s.aufsatz, b);
            werte.insert(werte.end(), {s.aufsatz, s.vorhalt, s.flugzeit, z.entfernung, z.flugzeit});
        }
        // The batch and paired forms of the inverse queries on the shared book.
        std::vector<float> zeiten;
        std::vector<Bedingungen> saetze(ABFRAGEN);
        for (int i = 0; i < ABFRAGEN; ++i) {
            zeiten.push_back(5.0f + static_cast<float>(i % 40));
            saetze[i].lufttemp = static_cast<float>(faden * 5 - i % 30);
        }
        std::vector<wurfbuch::Schusswerte> aus(ABFRAGEN);
        buch.nach_flugzeit(zeiten.data(), zeiten.size(), saetze[faden], aus.data());
        for (const wurfbuch::Schusswerte& a : aus) werte.push_back(a.entfernung);
        buch.nach_flugzeit_paarweise(zeiten.data(), saetze.data(), saetze.size(), aus.data());
        for (const wurfbuch::Schusswerte& a : aus) werte.push_back(a.aufsatz);
        return werte;
    };
    std::vector<std::vector<float>> erwartet, erhalten(FAEDEN);
    for (int f = 0; f < FAEDEN; ++f) erwartet.push_back(antworten(f));
    std::vector<std::thread> faeden;
    for (int f = 0; f < FAEDEN; ++f) faeden.emplace_back([&, f] { erhalten[f] = antworten(f); });
    for (std::thread& t : faeden) t.join();
    for (int f = 0; f < FAEDEN; ++f) {
        ASSERT_EQ(erhalten[f].size(), erwartet[f].size());
        for (std::size_t i = 0; i < erwartet[f].size(); ++i) EXPECT_BITS(erhalten[f][i], erwartet[f][i]);
    }
}
