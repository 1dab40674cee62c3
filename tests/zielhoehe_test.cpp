// A Buch for a target elevation between two sections answers queries by
// range from the two stored sections, without the switched working set.
// Every answer must be the bits the Buch with the switched working set
// gives, which is built here the way the switch builds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "hilfen.h"
#include "sammlung.h"
#include "schnittstelle/buchstand.h"
#include "wurfbuch/Buch.h"

using wurfbuch::Bedingungen;
using wurfbuch::Buch;
using wurfbuch::Schusswerte;
using wurfbuch_intern::Buchstand;
using wurfbuch_intern::Buchzugang;

namespace {

std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The Buch of the same state with its whole working set, as the switch
// makes it: every query of it reads the switched record.
Buch mitGanzemSatz(const Buch& buch) {
    auto halter = std::make_shared<Buch>(buch);
    const Buchstand& voll = Buchzugang::stand(*halter);
    return Buchzugang::buch(std::shared_ptr<const Buchstand>(halter, &voll));
}

// Whether the Buch reads its cells from two sections.
bool zwischen(const Buch& buch) { return Buchzugang::zeiger(buch)->zwischen != nullptr; }

std::string datei(const std::string& name) {
    std::ifstream f(std::string(WURFBUCH_QUELLORDNER) + "/examples/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Conditions at the standard, within the levels, beyond them, and one that
// no number is.
std::vector<Bedingungen> bedingungen() {
    std::vector<Bedingungen> b(5);
    b[1].luftdruck = 985.0f, b[1].lufttemp = 7.5f, b[1].delta_v0 = -3.0f, b[1].querwind = 4.0f, b[1].pulvertemp = 25.0f;
    b[2].luftdruck = 880.0f, b[2].lufttemp = -45.0f, b[2].delta_v0 = 30.0f, b[2].querwind = -25.0f;
    b[3].pulvertemp = -60.0f, b[3].lufttemp = 50.0f;
    b[4].querwind = std::numeric_limits<float>::quiet_NaN();
    return b;
}

// Angles in mils: every quarter mil from beyond the first section to beyond
// the last, each section's angle and the floats beside it, and the halves
// (the switch rounds half away from zero) with the floats beside them.
std::vector<float> winkelUeber(const std::vector<float>& abschnitte) {
    std::vector<float> w;
    const float unten = abschnitte.front() - 3.0f, oben = abschnitte.back() + 3.0f;
    for (float x = unten; x <= oben; x += 0.25f) w.push_back(x);
    for (float a : abschnitte) {
        for (float x : {a, a - 0.5f, a + 0.5f, a - 1.5f, a + 1.5f}) {
            w.push_back(x);
            w.push_back(std::nextafter(x, -1e9f));
            w.push_back(std::nextafter(x, 1e9f));
        }
    }
    w.push_back(-0.0f);
    return w;
}

// Ranges to ask: the rows' own (every `schritt`-th), the floats above
// them, between rows, and beyond both ends.
std::vector<float> entfernungenVon(const Buch& buch, int schritt) {
    const wurfbuch::Tafel tafel = buch.tafel();
    std::vector<float> e;
    for (std::size_t i = 0; i < tafel.zeilen.size(); i += static_cast<std::size_t>(schritt)) {
        const float x = tafel.zeilen[i].entfernung;
        e.insert(e.end(), {x, std::nextafter(x, 1e9f), x + 17.5f});
    }
    e.insert(e.end(), {tafel.zeilen.front().entfernung - 300.0f, tafel.zeilen.back().entfernung,
                       tafel.zeilen.back().entfernung + 250.0f});
    return e;
}

// Every angle from `buch` against the Buch with the switched working set:
// single, batch and paired queries by range, and another angle from there.
// Gives how many of the angles read their cells from two sections.
int vergleicheWinkel(const Buch& buch, const std::vector<float>& entfernungen) {
    const std::vector<float> abschnitte = buch.abschnittswinkel_strich();
    const std::vector<Bedingungen> alle = bedingungen();
    int zwischen_gesehen = 0;
    for (float strich : winkelUeber(abschnitte)) {
        SCOPED_TRACE(strich);
        const float winkel = strich * wurfbuch::MIL;
        const Buch neu = buch.fuer_zielhoehe(winkel);
        // The cells come from the sections wherever the switch would
        // interpolate: strictly between two sections' angles, and not at
        // the angle the working set already holds.
        const float w = std::round(winkel / wurfbuch::MIL);
        const bool erwartet = abschnitte.front() < w && w < abschnitte.back() &&
                              std::find(abschnitte.begin(), abschnitte.end(), w) == abschnitte.end() &&
                              w != buch.zielhoehe() / wurfbuch::MIL;
        EXPECT_EQ(zwischen(neu), erwartet) << w;
        zwischen_gesehen += zwischen(neu);
        const Buch alt = mitGanzemSatz(neu);
        EXPECT_EQ(bits(neu.zielhoehe()), bits(alt.zielhoehe()));
        for (const Bedingungen& b : alle) {
            for (float e : entfernungen) gleicheAntworten(neu.nach_entfernung(e, b), alt.nach_entfernung(e, b));
            std::vector<Schusswerte> a(entfernungen.size()), o(entfernungen.size());
            neu.nach_entfernung(entfernungen.data(), entfernungen.size(), b, a.data());
            alt.nach_entfernung(entfernungen.data(), entfernungen.size(), b, o.data());
            for (std::size_t i = 0; i < a.size(); ++i) gleicheAntworten(a[i], o[i]);
        }
        std::vector<Bedingungen> reihe;
        for (std::size_t i = 0; i < entfernungen.size(); ++i) reihe.push_back(alle[i % alle.size()]);
        std::vector<Schusswerte> a(entfernungen.size()), o(entfernungen.size());
        neu.nach_entfernung_paarweise(entfernungen.data(), reihe.data(), reihe.size(), a.data());
        alt.nach_entfernung_paarweise(entfernungen.data(), reihe.data(), reihe.size(), o.data());
        for (std::size_t i = 0; i < a.size(); ++i) gleicheAntworten(a[i], o[i]);
        // Each range under every set at once.
        std::vector<Schusswerte> je_satz(alle.size()), je_satz_alt(alle.size());
        for (float e : entfernungen) {
            neu.nach_entfernung(e, alle.data(), alle.size(), je_satz.data());
            alt.nach_entfernung(e, alle.data(), alle.size(), je_satz_alt.data());
            for (std::size_t i = 0; i < alle.size(); ++i) gleicheAntworten(je_satz[i], je_satz_alt[i]);
        }
        // Another angle from this Buch: made from its whole working set.
        const float weiter = ((abschnitte.front() + abschnitte.back()) / 2.0f + 0.3f) * wurfbuch::MIL;
        gleicheAntworten(neu.fuer_zielhoehe(weiter).nach_entfernung(entfernungen[1], alle[1]),
               mitGanzemSatz(alt.fuer_zielhoehe(weiter)).nach_entfernung(entfernungen[1], alle[1]));
    }
    return zwischen_gesehen;
}

// Four sections whose LUFTTEMP tables have 2, 3, 2 and 1 rows: rows a
// section's table lacks are read as the sections before left them, and the
// switch interpolates only the rows the lower section's table holds.
std::string kurzeTafeln(const Kopf& kopf, const std::vector<std::string>& entfernungen) {
    Buchtext b;
    schreibeKopf(b, kopf);
    const int zeilen[] = {2, 3, 2, 1};
    for (int a = 0; a < 4; ++a) {
        Tafel s = standardTafel();
        Tafel l = lufttempTafel();
        s.winkel = l.winkel = std::to_string(a * 10);
        s.zeilen.clear();
        l.zeilen.clear();
        for (std::size_t i = 0; i < entfernungen.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            s.zeilen.push_back(entfernungen[i] + " " + std::to_string(100 * k + 7 * a) + " " + std::to_string(k + a) +
                               " " + std::to_string(3 * k + a) + ".5");
            if (static_cast<int>(i) < zeilen[a])
                l.zeilen.push_back(entfernungen[i] + " -" + std::to_string(2 * k + 3 * a) + " -0." + std::to_string(k + a));
        }
        schreibeTafel(b, s);
        schreibeTafel(b, l);
    }
    return b.str();
}

}  // namespace

TEST(BuchZielhoehe, ZwischenDenAbschnittenDieBitsDesUmgestelltenSatzes) {
    buecher::Umfang gross;
    gross.abschnitte = 5;
    struct Fall {
        const char* name;
        std::string text;
        int schritt;  // every how many rows a range is asked
    } faelle[] = {
        {"elevation", buecher::elevation(), 1},
        {"feldhaubitze", datei("feldhaubitze.wub"), 1},
        {"rohr 5 x 600", buecher::rohrBuch(gross), 23},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Buch buch = geladen(f.text);
        ASSERT_GE(buch.abschnittswinkel().size(), 2u);
        EXPECT_GT(vergleicheWinkel(buch, entfernungenVon(buch, f.schritt)), 0);
    }
}

// From each working set a switch can leave (each section's and one
// interpolated), on books whose tables hold fewer rows than the grid, and
// whose grid has a range of 0 from the third row on (where the switch stops
// interpolating a table).
TEST(BuchZielhoehe, KurzeTafelnVonJedemStandAus) {
    Kopf null_im_raster;
    null_im_raster.min = "-2000", null_im_raster.max = "2000";
    const std::string texte[] = {kurzeTafeln(Kopf(), {"1000", "2000", "3000"}),
                                 kurzeTafeln(null_im_raster, {"-2000", "-1000", "0", "1000", "2000"})};
    for (const std::string& text : texte) {
        const Buch buch = geladen(text);
        ASSERT_EQ(buch.abschnittswinkel().size(), 4u);
        const std::vector<float> entfernungen = entfernungenVon(buch, 1);
        for (float strich : {0.0f, 10.0f, 20.0f, 30.0f, 14.0f, 50.0f}) {
            SCOPED_TRACE(strich);
            const Buch stand = mitGanzemSatz(buch.fuer_zielhoehe(strich * wurfbuch::MIL));
            EXPECT_GT(vergleicheWinkel(stand, entfernungen), 0);
        }
    }
}

// A stored set with less room than the rows a switch interpolates from the
// set below it (the books loaded here never give one: a short section gets
// the rows of the one before): the cells between the sections read its rows
// beyond the room as zeros, as the switch does, not the memory behind them.
TEST(BuchZielhoehe, ZwischensatzHinterDemRaumEinesSatzes) {
    using namespace wurfbuch_intern;
    const Buch buch = geladen(datei("feldhaubitze.wub"));
    Buchinhalt inhalt = *Buchzugang::stand(buch).buch;
    const std::vector<float> abschnitte = buch.abschnittswinkel_strich();
    ASSERT_GE(abschnitte.size(), 2u);
    const float w = std::round((abschnitte[0] + abschnitte[1]) / 2.0f);
    const int i = zwischenAbschnitt(inhalt, w);
    ASSERT_GT(i, 0);
    std::vector<Tafelsatz> saetze;
    for (std::size_t s = 0; s < inhalt.saetze.size(); ++s) saetze.push_back(inhalt.saetze[s]);
    const int raum = 5;
    ASSERT_GT(inhalt.tafel[STANDARD_TAFEL].zeilen, raum + 2);
    saetze[static_cast<std::size_t>(i) + 1].setzePlatz(raum);
    inhalt.saetze.setze(std::move(saetze));

    const Zwischenzeilen zeilen = zaehleZwischenzeilen(inhalt);
    const std::optional<Zwischensatz> z = zwischensatz(inhalt, zeilen, w);
    ASSERT_TRUE(z);
    Buchinhalt umgestellt = inhalt;
    Rechenstand stand;
    beginneRechnung(umgestellt, stand);
    ASSERT_EQ(zielhoehenwinkel(umgestellt, stand, w), 1);
    int jenseits = 0;
    for (int k = 0; k < TAFELN_IM_SATZ - 1; ++k) {
        for (int r = 0; r < z->zeilen[k]; ++r) {
            for (int j = 1; j < z->breite[k]; ++j) {
                EXPECT_EQ(bits((*z)(k, r, j)), bits(umgestellt.tafel[k].daten[r].werte[j])) << k << " " << r;
                jenseits += r >= raum;
            }
        }
    }
    EXPECT_GT(jenseits, 0);
}
