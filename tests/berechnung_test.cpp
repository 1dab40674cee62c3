// The computation: interpolation, deviations, corrections, the current table,
// the firing-data queries and the switch of the target elevation. Expected
// values are written out in the order of operations the computation fixes
// (slope, product, sum), so they compare exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "hilfen.h"
#include "sammlung.h"

namespace {

const float EIN_MIL = 9.8174775e-4f;
const float NAN_F = std::numeric_limits<float>::quiet_NaN();

// The straight line through (x1, y1) and (x2, y2) at x, as the library computes it.
float linie(float x, float y1, float y2, float x1, float x2) {
    if (x1 - x2 == 0.0f) return y2;
    float s = (y1 - y2) / (x1 - x2);
    float p = (x - x2) * s;
    return y2 + p;
}

struct Feuerwerte {
    float entf = -1, aufsatz = -1, vorhalt = -1, flugzeit = -1;
};

// Standard conditions of Kopf(): LUFTDRUCK 1013, LUFTTEMP 15, DELTA_V0 0,
// QUERWIND 0, PULVERTEMP 21.
Feuerwerte frage(Wurfbuch& w, TAFEL_NAMEN_ET name, float wert, float luftdruck = 1013, float lufttemp = 15,
                 float delta_v0 = 0, float querwind = 0, float pulvertemp = 21) {
    Feuerwerte f;
    w.WB_tafelwerte(name, wert, luftdruck, lufttemp, delta_v0, querwind, pulvertemp, &f.entf, &f.aufsatz, &f.vorhalt,
                    &f.flugzeit);
    return f;
}

Tafel tafel(const char* parameter, std::vector<std::string> belegung, int zeilenlaenge,
            std::vector<std::string> zeilen) {
    Tafel t;
    t.parameter = parameter;
    t.belegung = std::move(belegung);
    t.zeilenlaenge = zeilenlaenge;
    t.zeilen = std::move(zeilen);
    return t;
}

}  // namespace

TEST(Interpolation, GeradeDurchZweiPunkte) {
    EXPECT_EQ(interpolieren(123.0f, 5.0f, 7.0f, 2.0f, 2.0f), 7.0f);
    EXPECT_EQ(interpolieren(1.0f, 10.0f, 20.0f, 1.0f, 3.0f), 10.0f);
    EXPECT_EQ(interpolieren(5.0f, 10.0f, 20.0f, 1.0f, 3.0f), 30.0f);
    EXPECT_EQ(interpolieren(0.1f, 0.3f, 0.7f, 0.2f, 0.9f), linie(0.1f, 0.3f, 0.7f, 0.2f, 0.9f));
}

TEST(Nachschlagen, TafelnUndStufen) {
    Tafel ohne = tafel("LUFTDRUCK", {"STD (1013) = (0)", "ENTF = (1)", "FLUGZEIT (900) = (2)"}, 2, {});
    Tafel mit = tafel("LUFTDRUCK", {"STD (1013) = (0)", "ENTF = (1)", "AUFSATZ (900) = (2)"}, 2, {});
    auto z = ladeInnen(einfachesBuch({standardTafel(), ohne, mit, lufttempTafel()}));
    Tafelsatz& satz = z->buch.tafel;
    EXPECT_EQ(sucheTafel(satz, "LUFTDRUCK", "AUFSATZ"), 2);
    EXPECT_EQ(sucheTafel(satz, "LUFTTEMP", "FLUGZEIT"), 3);
    EXPECT_EQ(sucheTafel(satz, "LUFTTEMP", "ENTF"), 0);
    EXPECT_EQ(sucheTafel(satz, "LUFTTEMP", "STD"), 0);
    // An empty slot ends the list, even with tables behind it.
    satz[2].belegung.parameter[0] = '\0';
    EXPECT_EQ(sucheTafel(satz, "LUFTTEMP", "FLUGZEIT"), 0);

    Belegung b;
    std::strcpy(b.spalte.schreibe(1).name, "ENTF");
    const float stufen[] = {20, 30, 10};
    for (int j = 2; j <= 4; ++j) {
        std::strcpy(b.spalte.schreibe(j).name, "AUFSATZ");
        b.spalte.schreibe(j).wert = stufen[j - 2];
    }
    b.spalte.schreibe(0).wert = 15;
    struct Fall {
        float wert;
        int naechste, zweite;
    } faelle[] = {{15, 0, 0}, {25, 2, 3}, {12, 4, 0}, {40, 3, 2}, {17.5f, 0, 2}, {NAN_F, 0, 0}};
    // The levels come back as indices; their descriptor numbers are compared.
    const Stufen aufsatz = stufenFuer(b, "AUFSATZ");
    EXPECT_EQ(aufsatz.anzahl, 4);
    for (const auto& f : faelle) {
        const Stufenwahl wahl = naechsteStufen(aufsatz, f.wert);
        EXPECT_EQ(aufsatz.spalte[wahl.naechste], f.naechste) << f.wert;
        EXPECT_EQ(aufsatz.spalte[wahl.zweite], f.zweite) << f.wert;
    }
    // A quantity without columns has the standard level only.
    const Stufen vorhalt = stufenFuer(b, "VORHALT");
    EXPECT_EQ(vorhalt.anzahl, 1);
    const Stufenwahl wahl = naechsteStufen(vorhalt, 25);
    EXPECT_EQ(wahl.naechste + wahl.zweite, 0);
}

TEST(Nachschlagen, Korrekturtafel) {
    Korrekturtafeln korrektur;
    Korrekturtafel& k = korrektur[0];
    std::strcpy(k.parameter, "PULVERTEMP");
    std::strcpy(k.belegung, "DELTA_V0");
    k.zeilen = 3;
    const float zeilen[3][2] = {{-30, -12}, {21, 0}, {50, 6.5f}};
    daten_typ* d = korrektur.schreibe(0, 3);
    for (int i = 0; i < 3; ++i) d[i] = daten_typ{{zeilen[i][0], zeilen[i][1]}};
    struct Fall {
        float wert, erwartet;
    } faelle[] = {
        {21, 0.0f},
        {35, linie(35, 0, 6.5f, 21, 50)},
        {-40, linie(-40, -12, 0, -30, 21)},
        {80, linie(80, 0, 6.5f, 21, 50)},
        {-30, -12.0f},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(korrigieren(korrektur, f.wert, "PULVERTEMP", "DELTA_V0"), f.erwartet);
        // Over rising arguments the rows below the value are counted instead.
        EXPECT_EQ(korrigiere(&k, f.wert, true), f.erwartet) << f.wert;
    }
    EXPECT_EQ(korrigieren(korrektur, 35, "PULVERTEMP", "LUFTTEMP"), 0.0f);
    EXPECT_TRUE(std::isnan(korrigieren(korrektur, NAN_F, "PULVERTEMP", "DELTA_V0")));
    // The count over rising arguments gives the row the search row by row
    // finds, for an odd and an even number of rows, at each argument, beside
    // it, between and beyond.
    const float mehr[4][2] = {{-30, -12}, {0, 0.1f}, {21, 0.7f}, {50, 6.5f}};
    daten_typ* m = korrektur.schreibe(0, 4);
    for (int i = 0; i < 4; ++i) m[i] = daten_typ{{mehr[i][0], mehr[i][1]}};
    auto gleicheBits = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int zeilen : {2, 3, 4}) {
        k.zeilen = zeilen;
        for (float w : {-45.0f, -30.0f, -29.0f, 0.0f, 10.0f, 21.0f, 22.0f, 50.0f, 80.0f}) {
            for (float v : {std::nextafter(w, -1e9f), w, std::nextafter(w, 1e9f)})
                EXPECT_TRUE(gleicheBits(korrigiere(&k, v, true), korrigiere(&k, v, false))) << zeilen << " " << v;
        }
        EXPECT_TRUE(std::isnan(korrigiere(&k, NAN_F, true)));
    }
    k.zeilen = 1;
    EXPECT_EQ(korrigieren(korrektur, 35, "PULVERTEMP", "DELTA_V0"), -12.0f);
    k.zeilen = 0;
    EXPECT_EQ(korrigieren(korrektur, 35, "PULVERTEMP", "DELTA_V0"), 0.0f);
}

TEST(Abfrage, StandardbedingungenAufDemGitterUndDazwischen) {
    auto w = lade(einfachesBuch({standardTafel()}));
    Feuerwerte f = frage(*w, NAME_ENTF, 2000);
    EXPECT_EQ(f.entf, 2000.0f);
    EXPECT_EQ(f.aufsatz, 250.0f * EIN_MIL);
    EXPECT_EQ(f.vorhalt, 5.0f * EIN_MIL);
    EXPECT_EQ(f.flugzeit, 6.5f);

    // Between rows the current table's rows 0 and 1 are interpolated.
    f = frage(*w, NAME_ENTF, 1500);
    EXPECT_EQ(f.aufsatz, linie(1500, 100.0f * EIN_MIL, 250.0f * EIN_MIL, 1000, 2000));
    EXPECT_EQ(f.flugzeit, linie(1500, 3.0f, 6.5f, 1000, 2000));
    // Beyond the ends: extrapolation along the outer pairs of rows.
    f = frage(*w, NAME_ENTF, 500);
    EXPECT_EQ(f.aufsatz, linie(500, 100.0f * EIN_MIL, 250.0f * EIN_MIL, 1000, 2000));
    f = frage(*w, NAME_ENTF, 3500);
    EXPECT_EQ(f.flugzeit, linie(3500, 6.5f, 11.0f, 2000, 3000));

    f = frage(*w, NAME_FLUGZEIT, 8.0f);
    EXPECT_EQ(f.flugzeit, 8.0f);
    EXPECT_EQ(f.entf, linie(8.0f, 2000, 3000, 6.5f, 11.0f));
    EXPECT_EQ(f.vorhalt, linie(8.0f, 5.0f * EIN_MIL, 9.0f * EIN_MIL, 6.5f, 11.0f));
    f = frage(*w, NAME_AUFSATZ, 250.0f * EIN_MIL);
    EXPECT_EQ(f.entf, 2000.0f);

    Feuerwerte unberuehrt = frage(*w, static_cast<TAFEL_NAMEN_ET>(7), 2000);
    EXPECT_EQ(unberuehrt.entf + unberuehrt.aufsatz + unberuehrt.vorhalt + unberuehrt.flugzeit, -4.0f);
}

// Deviations between two levels, beyond the outermost level, and a single
// level on the other side of the standard level.
TEST(Abfrage, AbweichungenNachStufen) {
    Tafel temp = tafel(
        "LUFTTEMP", {"STD (15) = (0)", "ENTF = (1)", "AUFSATZ (25) = (2)", "AUFSATZ (35) = (3)", "FLUGZEIT (25) = (4)"},
        4, {"1000 -2 -5 0.1", "2000 -4 -9 0.2", "3000 -8 -20 0.4"});
    auto w = lade(einfachesBuch({standardTafel(), temp}));
    auto aufsatz = [&](float temperatur, float entf) { return frage(*w, NAME_ENTF, entf, 1013, temperatur).aufsatz; };

    // On a grid row: between the levels 25 and 35.
    EXPECT_EQ(aufsatz(30, 2000), (250.0f + linie(30, -9, -4, 35, 25)) * EIN_MIL);
    EXPECT_EQ(aufsatz(30, 1000), (100.0f + linie(30, -5, -2, 35, 25)) * EIN_MIL);
    // Beyond 35: the line through the two nearest levels, 35 and 25.
    EXPECT_EQ(aufsatz(45, 3000), (450.0f + linie(45, -8, -20, 25, 35)) * EIN_MIL);
    // Below the standard level: the standard level (deviation 0) and 25.
    float flugzeit = frage(*w, NAME_ENTF, 3000, 1013, 5).flugzeit;
    EXPECT_EQ(flugzeit, 11.0f + linie(5, 0.4f, 0.0f, 25, 15));
    // Between grid rows the current table's rows are interpolated.
    float zeile1 = (250.0f + linie(30, -9, -4, 35, 25)) * EIN_MIL;
    float zeile2 = (450.0f + linie(30, -20, -8, 35, 25)) * EIN_MIL;
    EXPECT_EQ(aufsatz(30, 2500), linie(2500, zeile1, zeile2, 2000, 3000));
}

// The powder temperature corrects the muzzle-velocity deviation through the
// correction table; the crosswind changes only the lead.
TEST(Abfrage, PulvertemperaturUndQuerwind) {
    Tafel v0 =
        tafel("DELTA_V0", {"STD (0) = (0)", "ENTF = (1)", "AUFSATZ (10) = (2)"}, 2, {"1000 -3", "2000 -6", "3000 -12"});
    Tafel wind =
        tafel("QUERWIND", {"STD (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)"}, 2, {"1000 4", "2000 8", "3000 16"});
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    schreibeTafel(b, v0);
    schreibeTafel(b, wind);
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 6.5"});
    auto w = lade(b.str());

    float dv = 1.0f + linie(35, 0, 6.5f, 21, 50);
    Feuerwerte f = frage(*w, NAME_ENTF, 2000, 1013, 15, 1, 0, 35);
    EXPECT_EQ(f.aufsatz, (250.0f + linie(dv, -6, 0, 10, 0)) * EIN_MIL);
    EXPECT_EQ(f.vorhalt, 5.0f * EIN_MIL);

    const tafel_typ& aktuell = w->WB_ansicht().tafel(0, 13);
    tafel_typ vorher = aktuell;
    f = frage(*w, NAME_ENTF, 2000, 1013, 15, 1, 5, 35);
    EXPECT_EQ(f.vorhalt, (5.0f + linie(5, 8, 0, 10, 0)) * EIN_MIL);
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 16; ++c) {
            if (c != 2) {
                EXPECT_EQ(aktuell.daten[i].werte[c], vorher.daten[i].werte[c]) << i << "/" << c;
            }
        }
        EXPECT_NE(aktuell.daten[i].werte[2], vorher.daten[i].werte[2]);
    }
}

TEST(Abfrage, GleicheBedingungenRechnenNichtNeu) {
    auto z = ladeInnen(einfachesBuch({standardTafel(), lufttempTafel()}));
    auto aufsatz = [&z](float lufttemp) {
        float e, a = -1, v, f;
        tafelwerte(z->buch, z->rechnung, NAME_ENTF, 2000, 1000, lufttemp, 0, 0, 21, &e, &a, &v, &f);
        return a;
    };
    const float vorher = aufsatz(20);
    // A query leaves the rows of the current table to be computed when they
    // are looked at; then they are the rows it answered from.
    EXPECT_TRUE(z->rechnung.zeilen_ausstehend);
    rechneAusstehendeZeilen(z->buch, z->rechnung);
    EXPECT_EQ(z->buch.tafel[AKTUELLE_TAFEL].daten[1].werte[1], vorher);
    // A marker in the computed table survives a query with the same conditions.
    z->buch.tafel.schreibe(AKTUELLE_TAFEL, 2)[1].werte[1] = 42.0f;
    EXPECT_EQ(aufsatz(20), 42.0f);
    EXPECT_NE(aufsatz(21), 42.0f);
    EXPECT_TRUE(z->rechnung.zeilen_ausstehend);
}

// Every grid range gives its row back, and the inverse queries give the range.
TEST(Abfrage, HinUndZurueck) {
    Tafel s = standardTafel();
    s.zeilen.clear();
    Kopf k;
    k.min = "100";
    k.max = "10000";
    k.delta = "100";
    for (int i = 0; i < 100; ++i) {
        double e = 100.0 * (i + 1);
        s.zeilen.push_back(std::to_string(e) + " " + std::to_string(0.5 * i + 0.0002 * i * i) + " " +
                           std::to_string(0.01 * i) + " " + std::to_string(0.3 * i + 0.001 * i * i));
    }
    auto w = lade(einfachesBuch({s, lufttempTafel()}, k));
    const tafel_typ& aktuell = w->WB_ansicht().tafel(0, 13);
    for (int i = 0; i < 100; ++i) {
        float entf = 100.0f * static_cast<float>(i + 1);
        Feuerwerte f = frage(*w, NAME_ENTF, entf);
        ASSERT_EQ(f.aufsatz, aktuell.daten[i].werte[1]);
        ASSERT_EQ(f.flugzeit, aktuell.daten[i].werte[3]);
        ASSERT_NEAR(frage(*w, NAME_AUFSATZ, f.aufsatz).entf, entf, 0.01f);
        ASSERT_NEAR(frage(*w, NAME_FLUGZEIT, f.flugzeit).entf, entf, 0.01f);
    }
}

// The search by AUFSATZ or FLUGZEIT skips rows only where it is proven that
// the column rises: on the generated and the example books under ordinary
// conditions, not under conditions far beyond the levels, nor where the
// standard column falls.
TEST(Abfrage, RueckfrageUeberspringtZeilenNurWoDieSpalteSteigt) {
    buecher::Umfang u;
    u.abschnitte = 1;
    auto steigt = [](const std::string& text, float lufttemp, float luftdruck) {
        auto z = ladeInnen(text);
        const Nachschlagplan plan = planFuerAbfragen(z->buch, z->rechnung);
        const param_typ& p = z->buch.para;
        const Zeilenrechner r(z->buch, plan, luftdruck, lufttemp, p.delta_v0 + 3.0f, p.querwind, p.pulvertemp);
        return std::pair{r.steigt(1), r.steigt(3)};
    };
    std::ifstream f(std::string(WURFBUCH_QUELLORDNER) + "/examples/feldhaubitze.wub", std::ios::binary);
    const std::string feldhaubitze((std::istreambuf_iterator<char>(f)), {});
    for (const std::string& text : {buecher::rohrBuch(u), feldhaubitze, buecher::voll()}) {
        EXPECT_EQ(steigt(text, -20.0f, 990.0f), std::pair(true, true));
        EXPECT_EQ(steigt(text, 35.0f, 1030.0f), std::pair(true, true));
        EXPECT_EQ(steigt(text, 5e4f, 1013.0f), std::pair(false, false));
    }
    Tafel fallend = standardTafel();
    fallend.zeilen = {"1000 100 2 3.0", "2000 250 5 2.5", "3000 240 9 11.0"};
    EXPECT_EQ(steigt(einfachesBuch({fallend}), 15.0f, 1013.0f), std::pair(false, false));
}

// The current table is computed when it is looked at: an object looked at
// after every call and one looked at only now and then show the same table,
// bit for bit, after queries under changing conditions, queries that change
// nothing, queries the table cannot answer and switches of elevation.
TEST(AktuelleTafel, DieAnsichtZeigtDieTafelDerLetztenAbfrage) {
    buecher::Umfang u;
    u.abschnitte = 3, u.zeilen = 40;
    std::ifstream f(std::string(WURFBUCH_QUELLORDNER) + "/examples/feldhaubitze.wub", std::ios::binary);
    const std::string feldhaubitze((std::istreambuf_iterator<char>(f)), {});
    for (const std::string& text : {buecher::voll(), buecher::rohrBuch(u), feldhaubitze, buecher::elevation()}) {
        auto immer = lade(text), zuletzt = lade(text);
        const tafel_typ& gesehen = immer->WB_ansicht().aktuelle_tafel();
        auto schritt = [&](int k) {
            for (Wurfbuch* w : {immer.get(), zuletzt.get()}) {
                float e = 0, a = 0, v = 0, fl = 0;
                if (k % 7 == 6) w->WB_zielhoehenwinkel(static_cast<float>(k % 3) * 25.0f - 25.0f);
                const float t = static_cast<float>(k % 5) * 9.0f - 20.0f;
                w->WB_tafelwerte(k % 4 == 3 ? NAME_FLUGZEIT : NAME_ENTF, 5000.0f, 1000.0f + t, t, t / 8.0f, 2.0f,
                                 15.0f + t, &e, &a, &v, &fl);
            }
        };
        for (int k = 0; k < 30; ++k) {
            schritt(k);
            if (k % 6 != 5) continue;
            const tafel_typ& spaet = zuletzt->WB_ansicht().aktuelle_tafel();
            EXPECT_EQ(std::memcmp(&gesehen, &spaet, sizeof(tafel_typ)), 0) << k;
        }
    }
}

TEST(AktuelleTafel, UmordnungDerSpalten) {
    Tafel ohne_vorhalt = standardTafel();
    ohne_vorhalt.belegung = {"ENTF = (1)", "AUFSATZ = (2)", "FLUGZEIT = (3)"};
    ohne_vorhalt.zeilenlaenge = 3;
    ohne_vorhalt.zeilen = {"1000 100 3", "2000 250 6.5", "3000 450 11"};
    Tafel wind =
        tafel("QUERWIND", {"STD (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)"}, 2, {"1000 4", "2000 8", "3000 16"});
    auto w = lade(einfachesBuch({ohne_vorhalt, wind}));
    const beleg_typ& b = w->WB_ansicht().tafel(0, 13).belegung;
    EXPECT_EQ(b.zeilenlaenge, 4);
    EXPECT_STREQ(b.spalte[3].name, "VORHALT");
    EXPECT_EQ(b.spalte[3].wert, 1.0f);
    EXPECT_STREQ(b.spalte[4].name, "FLUGZEIT");
    Feuerwerte f = frage(*w, NAME_ENTF, 2000, 1013, 15, 0, 5);
    EXPECT_EQ(f.vorhalt, linie(5, 8, 0, 10, 0));
    EXPECT_EQ(f.flugzeit, 6.5f);

    Tafel vertauscht = standardTafel();
    vertauscht.belegung = {"ENTF = (1)", "AUFSATZ = (2)", "FLUGZEIT = (3)", "VORHALT = (4)", "DRIFT = (5) [STRICH]"};
    vertauscht.zeilenlaenge = 5;
    vertauscht.zeilen = {"1000 100 3 2 1", "2000 250 6.5 5 2", "3000 450 11 9 4"};
    auto v = lade(einfachesBuch({vertauscht}));
    f = frage(*v, NAME_ENTF, 2000);
    EXPECT_EQ(f.vorhalt, 5.0f * EIN_MIL);
    EXPECT_EQ(f.flugzeit, 6.5f);
    for (float temp : {10.0f, 20.0f, 30.0f}) frage(*v, NAME_ENTF, 2000, 1013, temp);
    EXPECT_EQ(v->WB_ansicht().tafel(0, 13).daten[2].werte[4], 4.0f * EIN_MIL);
}

// Grids the table cannot hold never read outside it: the row count is
// limited to the rows present (DELTA 0 gives an unbounded count), and with
// fewer than two rows the query leaves its results alone.
TEST(AktuelleTafel, GitterDieNichtPassen) {
    struct Fall {
        const char *min, *max, *delta;
        bool antwort;
    } faelle[] = {
        {"1000", "3000", "0", true},     {"3000", "1000", "1000", false}, {"1000", "3000000", "1", true},
        {"1000", "1000", "1000", false}, {"1000", "9000", "1000", true},  {"100000", "300000", "1000", true},
    };
    for (const auto& f : faelle) {
        Kopf k;
        k.min = f.min;
        k.max = f.max;
        k.delta = f.delta;
        auto w = lade(einfachesBuch({standardTafel(), lufttempTafel()}, k));
        Feuerwerte a = frage(*w, NAME_ENTF, 1500, 1000, 30);
        EXPECT_EQ(a.entf != -1.0f, f.antwort) << f.min << " " << f.max << " " << f.delta;
        EXPECT_EQ(w->WB_ansicht().abfragezeilen() >= 2, f.antwort) << f.min << " " << f.max << " " << f.delta;
        for (float wert : {-1e30f, 1e30f, NAN_F, std::numeric_limits<float>::infinity()}) {
            frage(*w, NAME_ENTF, wert, wert, wert, wert, wert, wert);
            frage(*w, NAME_FLUGZEIT, wert, 1000, 20);
        }
    }
}

namespace {

// A mortar: rows in ascending elevation up to and beyond 800 mils, the apex at 4000 m.
std::string moerserBuch(bool mit_drift = true) {
    Tafel s;
    s.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3)"};
    if (mit_drift) s.belegung.push_back("DRIFT = (4) [STRICH]");
    s.zeilenlaenge = mit_drift ? 4 : 3;
    s.zeilen = {"1000 100 10 1", "2500 300 20 3",   "3500 500 30 5",   "3900 700 40 7",
                "4000 800 45 8", "3800 1000 55 10", "3000 1200 65 12", "1500 1400 75 14"};
    Kopf k;
    k.vor_tafel = "SCHEITEL = 4000\nBALLISTIK = \"PARABEL\"\n";
    return einfachesBuch({s}, k);
}

struct Loesungen {
    float e1 = -1, a1 = -1, f1 = -1, d1 = -1, e2 = -1, a2 = -1, f2 = -1, d2 = -1;
};

Loesungen artillerie(Wurfbuch& w, TAFEL_NAMEN_ET name, float wert) {
    Loesungen l;
    w.WB_artillerie(name, wert, 0, &l.e1, &l.a1, &l.f1, &l.d1, &l.e2, &l.a2, &l.f2, &l.d2);
    return l;
}

}  // namespace

TEST(Parabel, FlachUndSteilfeuer) {
    auto w = lade(moerserBuch());
    EXPECT_EQ(w->WB_ansicht().abfragezeilen(), 8);
    const float a[] = {100, 300, 500, 700, 800, 1000, 1200, 1400};
    auto aufsatz = [&](int i) { return a[i] * EIN_MIL; };

    Loesungen l = artillerie(*w, NAME_ENTF, 3000);
    EXPECT_EQ(l.e1, 3000.0f);
    EXPECT_EQ(l.a1, linie(3000, aufsatz(1), aufsatz(2), 2500, 3500));
    EXPECT_EQ(l.f1, linie(3000, 20, 30, 2500, 3500));
    EXPECT_EQ(l.e2, 3000.0f);
    EXPECT_EQ(l.a2, aufsatz(6));
    EXPECT_EQ(l.f2, 65.0f);
    EXPECT_EQ(l.d2, 12.0f * EIN_MIL);

    l = artillerie(*w, NAME_ENTF, 3400);
    EXPECT_EQ(l.e2, 3400.0f);
    EXPECT_EQ(l.a2, linie(3400, aufsatz(5), aufsatz(6), 3800, 3000));
    EXPECT_EQ(l.d2, linie(3400, 10.0f * EIN_MIL, 12.0f * EIN_MIL, 3800, 3000));

    // At or beyond the apex: the apex row, and no high-angle solution.
    l = artillerie(*w, NAME_ENTF, 4200);
    EXPECT_EQ(l.e1, 4000.0f);
    EXPECT_EQ(l.a1, aufsatz(4));
    EXPECT_EQ(l.e2 + l.a2 + l.f2 + l.d2, 0.0f);

    // A tabulated low-angle range; no row beyond the apex falls below it.
    l = artillerie(*w, NAME_ENTF, 1000);
    EXPECT_EQ(l.a1, aufsatz(0));
    EXPECT_EQ(l.f1, 10.0f);
    EXPECT_EQ(l.e2 + l.a2 + l.f2 + l.d2, 0.0f);

    l = artillerie(*w, NAME_AUFSATZ, 600 * EIN_MIL);
    EXPECT_EQ(l.e1, linie(600 * EIN_MIL, 3500, 3900, aufsatz(2), aufsatz(3)));
    EXPECT_EQ(l.e2 + l.a2 + l.f2 + l.d2, 0.0f);
    l = artillerie(*w, NAME_FLUGZEIT, 65);
    EXPECT_EQ(l.e1, 3000.0f);
    l = artillerie(*w, static_cast<TAFEL_NAMEN_ET>(3), 65);
    EXPECT_EQ(l.e1 + l.a1 + l.f1 + l.d1, 0.0f);
}

TEST(Parabel, OhneDriftOderOhneParabelAllesNull) {
    auto ohne_drift = lade(moerserBuch(false));
    auto normal = lade(einfachesBuch({standardTafel()}));
    for (Wurfbuch* w : {ohne_drift.get(), normal.get()}) {
        for (auto name : {NAME_ENTF, NAME_AUFSATZ, NAME_FLUGZEIT}) {
            Loesungen l = artillerie(*w, name, 2000);
            EXPECT_EQ(l.e1 + l.a1 + l.f1 + l.d1 + l.e2 + l.a2 + l.f2 + l.d2, 0.0f);
        }
    }
}

TEST(Zielhoehe, GespeicherteUndZwischenliegendeWinkel) {
    auto w = lade(elevationsBuch({"0", "10", "20"}));
    const tafel_typ& s = w->WB_ansicht().tafel(0, 0);
    EXPECT_EQ(w->WB_zielhoehenwinkel(0.4f), 0);
    EXPECT_EQ(w->WB_zielhoehenwinkel(10), 1);
    EXPECT_EQ(w->WB_zielhoehenwinkel(10), 0);
    EXPECT_EQ(s.daten[0].werte[1], 110.0f);
    EXPECT_EQ(frage(*w, NAME_ENTF, 1000).aufsatz, 110.0f * EIN_MIL);

    // 14.6 rounds to 15: halfway between the sets of 10 and 20.
    EXPECT_EQ(w->WB_zielhoehenwinkel(14.6f), 1);
    EXPECT_EQ(s.belegung.zielhoehenwinkel, 15.0f);
    EXPECT_EQ(w->WB_ansicht().tafel(0, 1).belegung.zielhoehenwinkel, 15.0f);
    EXPECT_EQ(s.daten[0].werte[1], 115.0f);
    EXPECT_EQ(s.daten[2].werte[0], 3000.0f);
    EXPECT_EQ(w->WB_ansicht().tafel(0, 1).daten[1].werte[1], linie(15, -24, -14, 20, 10));
    EXPECT_EQ(frage(*w, NAME_ENTF, 1000).aufsatz, 115.0f * EIN_MIL);
    EXPECT_EQ(w->WB_zielhoehenwinkel(15.4f), 0);

    // Outside the stored angles: the end set, unchanged; no extrapolation.
    EXPECT_EQ(w->WB_zielhoehenwinkel(-30), 1);
    EXPECT_EQ(s.daten[0].werte[1], 100.0f);
    EXPECT_EQ(w->WB_zielhoehenwinkel(-40), 1);
    EXPECT_EQ(w->WB_zielhoehenwinkel(99), 1);
    EXPECT_EQ(s.daten[0].werte[1], 120.0f);
    EXPECT_EQ(w->WB_zielhoehenwinkel(NAN_F), 0);
    EXPECT_EQ(w->WB_zielhoehenwinkel(std::numeric_limits<float>::infinity()), 1);

    auto ohne = lade(einfachesBuch({standardTafel()}));
    EXPECT_EQ(ohne->WB_zielhoehenwinkel(5), -1);
}

// Under parabolic ballistics the switch prepares the current table as the load does.
TEST(Zielhoehe, ParabelNachDemWechsel) {
    Kopf k;
    k.vor_tafel = "SCHEITEL = 3000\nBALLISTIK = \"PARABEL\"\n";
    Buchtext b;
    schreibeKopf(b, k);
    for (const char* winkel : {"0", "10"}) {
        Tafel s;
        s.winkel = winkel;
        s.belegung = {"ENTF = (1)", "AUFSATZ = (2)", "FLUGZEIT = (3)", "DRIFT = (4)"};
        s.zeilen = {"1000 100 10 1", "3000 800 40 4", "2000 1200 60 6"};
        schreibeTafel(b, s);
    }
    auto w = lade(b.str());
    Loesungen vorher = artillerie(*w, NAME_ENTF, 1500);
    EXPECT_EQ(w->WB_zielhoehenwinkel(5), 1);
    Loesungen nachher = artillerie(*w, NAME_ENTF, 1500);
    EXPECT_EQ(nachher.a1, vorher.a1);
    EXPECT_NE(nachher.a1, 0.0f);
}

// A non-standard table shorter than the standard table reads its missing
// rows as the sections before it left them: 0 in the first section, the
// same table's rows of an earlier section in a later one. Every stored set,
// every switch and the view's copy of the table keep that.
TEST(Zielhoehe, KurzeTafelnLesenWasDieAbschnitteDavorLiessen) {
    const char* winkel[] = {"0", "10", "20"};
    const std::vector<std::string> zeilen[] = {{"1000 -2 -0.1", "2000 -4 -0.2"},
                                               {"1000 -3 -0.1", "2000 -6 -0.2", "3000 -12 -0.4"},
                                               {"1000 -5 -0.1", "2000 -10 -0.2"}};
    Buchtext b;
    schreibeKopf(b);
    for (int i = 0; i < 3; ++i) {
        Tafel s = standardTafel();
        Tafel l = lufttempTafel();
        s.winkel = l.winkel = winkel[i];
        l.zeilen = zeilen[i];
        schreibeTafel(b, s);
        schreibeTafel(b, l);
    }
    auto w = lade(b.str());
    const tafel_typ& lufttemp = w->WB_ansicht().tafel(0, 1);

    // AUFSATZ at 2500 m and 25 degrees, from the current table's rows at
    // 2000 and 3000 m, whose deviations come from LUFTTEMP's rows 1 and 2.
    auto erwartet = [](float l1, float l2) {
        float r1 = (linie(2000, 450, 250, 3000, 2000) + linie(2000, l2, l1, 3000, 2000)) * EIN_MIL;
        float r2 = (linie(3000, 450, 250, 3000, 2000) + linie(3000, l2, l1, 3000, 2000)) * EIN_MIL;
        return linie(2500, r1, r2, 2000, 3000);
    };
    struct Fall {
        float winkel, zeile_1, zeile_2;
    } faelle[] = {
        {0, -4, 0}, {10, -6, -12}, {20, -10, -12}, {15, linie(15, -10, -6, 20, 10), -12}, {0, -4, 0}, {30, -10, -12},
    };
    for (const Fall& f : faelle) {
        w->WB_zielhoehenwinkel(f.winkel);
        EXPECT_EQ(frage(*w, NAME_ENTF, 2500, 1013, 25).aufsatz, erwartet(f.zeile_1, f.zeile_2)) << f.winkel;
        EXPECT_EQ(lufttemp.daten[2].werte[1], f.zeile_2) << f.winkel;
        EXPECT_EQ(lufttemp.daten[3].werte[1], 0.0f);
    }
}

TEST(Zielhoehe, TestDatenblockMeldetDenErstenFehler) {
    auto z = ladeInnen(elevationsBuch({"0", "10"}));
    daten_typ aus{};
    int status = 0;
    EXPECT_EQ(testDatenblock(z->buch.para, z->buch.tafel[0], &aus, &status), 0);
    Tafelsatz kopie = z->buch.tafel;
    kopie.schreibe(0, 2)[1].werte[1] = 500;
    EXPECT_EQ(testDatenblock(z->buch.para, kopie[0], &aus, &status), 1);
    EXPECT_EQ(aus.werte[0], 2000.0f);
    EXPECT_EQ(status, 1);
}
