// Loading whole books: sections, column assignments, units, correction
// tables, limits, repeated loads and the ownership of the table sets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <malloc.h>

#include "hilfen.h"
#include "sammlung.h"
#include "wurfbuch/Buch.h"

namespace {

const float EIN_MIL = 9.8174775e-4f;

Tafel mitZeilen(Tafel t, int anzahl) {
    t.zeilen.clear();
    for (int i = 0; i < anzahl; ++i) t.zeilen.push_back(std::to_string(1000 + i) + " 1 2 3");
    return t;
}

// Two tables are equal in their headers, column assignments as the public
// table holds them, and in rows [0, zeilen).
bool gleicheTafeln(const Satztafel& a, const Satztafel& b, int zeilen) {
    beleg_typ belegung_a{}, belegung_b{};
    kopiereBelegung(a.belegung, belegung_a);
    kopiereBelegung(b.belegung, belegung_b);
    if (a.anzahl_elev_tafeln != b.anzahl_elev_tafeln || a.zeilen != b.zeilen ||
        std::memcmp(a.spalten_index, b.spalten_index, sizeof a.spalten_index) != 0 ||
        std::memcmp(&belegung_a, &belegung_b, sizeof(beleg_typ)) != 0)
        return false;
    for (int i = 0; i < zeilen; ++i) {
        if (std::memcmp(&a.daten[i], &b.daten[i], sizeof(daten_typ)) != 0) return false;
    }
    return true;
}

// Two stored sets of a book are equal in their headers and in the rows that
// are ever read.
bool gleicheSaetze(const Buchinhalt& buch, const Tafelsatz& a, const Tafelsatz& b) {
    for (int t = 0; t < TAFELN_IM_SATZ; ++t) {
        if (!gleicheTafeln(a[t], b[t], buch.belegte_zeilen)) return false;
    }
    return true;
}

}  // namespace

TEST(Laden, EinfachesBuch) {
    auto w = lade(einfachesBuch({standardTafel(), lufttempTafel()}));
    const tafel_typ& s = w->WB_ansicht().tafel(0, 0);
    EXPECT_STREQ(s.belegung.parameter, "STANDARD");
    EXPECT_EQ(s.zeilen, 3);
    EXPECT_EQ(s.belegung.zeilenlaenge, 4);
    EXPECT_EQ(s.daten[2].werte[0], 3000.0f);
    EXPECT_EQ(s.daten[2].werte[3], 11.0f);
    const tafel_typ& l = w->WB_ansicht().tafel(0, 1);
    EXPECT_STREQ(l.belegung.parameter, "LUFTTEMP");
    EXPECT_EQ(l.zeilen, 3);
    EXPECT_EQ(l.belegung.spalte[0].wert, 15.0f);
    EXPECT_EQ(l.belegung.spalte[2].wert, 25.0f);
    EXPECT_STREQ(w->WB_ansicht().tafel(0, 2).belegung.parameter, "");
    EXPECT_STREQ(w->WB_ansicht().tafel(0, 13).belegung.parameter, "aktuelle");
    EXPECT_EQ(w->WB_ansicht().abschnitte(), 0);
    EXPECT_EQ(w->WB_zielhoehenwinkel(0), -1);
    EXPECT_EQ(w->WB_ansicht().kopf().zielhoehenwinkel, 0.0f);
}

TEST(Laden, EinheitenUndFaktoren) {
    Tafel t = standardTafel();
    t.belegung = {"ENTF = (1)",      "AUFSATZ (0) = (2) [STRICH]", "FLUGZEIT = (3) [SEC]",
                  "VORHALT = (4)",   "WINKEL = (5) [mil]",         "V_END = (6) [m]",
                  "FALLW = (7) [m]", "HOEHE = (8) [m/s]",          "DRALL = (9) [-]"};
    t.zeilenlaenge = 9;
    t.zeilen = {"1000 1 2 3 4 5 6 7 8", "2000 1 2 3 4 5 6 7 8", "3000 1 2 3 4 5 6 7 8"};
    auto w = lade(einfachesBuch({t}));
    const beleg_typ& b = w->WB_ansicht().tafel(0, 0).belegung;
    struct Fall {
        int spalte;
        const char *name, *einheit;
        float faktor;
    } faelle[] = {
        {0, " ", "", 0.0f},           {1, "ENTF", "m", 1.0f},         {2, "AUFSATZ", "mil", EIN_MIL},
        {3, "FLUGZEIT", "s", 1.0f},   {4, "VORHALT", "mil", EIN_MIL}, {5, "WINKEL", "MIL", 1.0f},
        {6, "V_END", "m/s", 1.0f},    {7, "FALLW", "mil", EIN_MIL},   {8, "HOEHE", "M/S", 1.0f},
        {9, "DRALL", "mil", EIN_MIL},
    };
    for (const auto& f : faelle) {
        EXPECT_STREQ(b.spalte[f.spalte].name, f.name);
        EXPECT_STREQ(b.spalte[f.spalte].einheit, f.einheit) << f.name;
        EXPECT_EQ(b.spalte[f.spalte].wert, f.faktor) << f.name;
    }
    EXPECT_EQ(w->WB_ansicht().aufsatz_spalte(), 1);
    EXPECT_EQ(w->WB_ansicht().vorhalt_spalte(), 3);
    EXPECT_EQ(w->WB_ansicht().flugzeit_spalte(), 2);
}

TEST(Laden, BelegungOhneEintraegeUndUebergrosseAngaben) {
    Tafel l = lufttempTafel();
    l.belegung = {"", "ENTF = (1)", "AUFSATZ (25) = (2)"};  // the line of "{" ends right after it
    Tafel s = standardTafel();
    s.zeilenlaenge = 20;
    s.belegung.push_back(std::string(60, 'N') + " = (5) [" + std::string(60, 'e') + "]");
    s.belegung.push_back("OHNE_GLEICH (6)");
    s.belegung.push_back("X = (17)");
    s.zeilen[0] += " 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20";
    auto w = lade(einfachesBuch({s, l}));
    const tafel_typ& t0 = w->WB_ansicht().tafel(0, 0);
    EXPECT_EQ(t0.belegung.zeilenlaenge, 16);
    EXPECT_EQ(std::string(t0.belegung.spalte[5].name), std::string(47, 'N'));
    EXPECT_EQ(std::string(t0.belegung.spalte[5].einheit), std::string(47, 'E'));
    EXPECT_STREQ(t0.belegung.spalte[6].name, "");
    EXPECT_EQ(t0.daten[0].werte[15], 16.0f);
    const beleg_typ& b1 = w->WB_ansicht().tafel(0, 1).belegung;
    EXPECT_STREQ(b1.spalte[0].name, "standard");
    EXPECT_STREQ(b1.spalte[1].name, "ENTF");
    EXPECT_STREQ(b1.spalte[2].name, "");
}

TEST(Laden, ZeilenLimits) {
    EXPECT_NO_THROW(lade(einfachesBuch({mitZeilen(standardTafel(), 600)})));

    std::string zuviel = einfachesBuch({mitZeilen(standardTafel(), 601)});
    std::string pfad = schreibeDatei(zuviel);
    try {
        ladeDatei(pfad);
        FAIL();
    } catch (const Ladefehler& f) {
        // The header line is line 1; eight lines precede the first data line.
        EXPECT_EQ(std::string(f.what()), "zuviele Daten-Zeilen in \"STANDARD-Tafel\"  Zeile: 609 in \"" + pfad + "\"");
        EXPECT_EQ(f.art, Ladefehlerart::ZU_VIELE_ZEILEN);
        // The message counts lines from the section's start; the position
        // is that of the 601st data line in the text.
        const std::string zeile = zuviel.substr(f.position, zuviel.find('\n', f.position) - f.position);
        EXPECT_EQ(zeile, "  1600 1 2 3");
    }

    const std::string lang = schreibeDatei(
        einfachesBuch({standardTafel(), lufttempTafel(), lufttempTafel(), mitZeilen(lufttempTafel(), 601)}));
    auto w = ladeDatei(lang);
    std::string meldung;
    EXPECT_EQ(w->WB_status(&meldung), 0);
    EXPECT_EQ(w->WB_ansicht().tafel(0, 3).zeilen, 600);
    EXPECT_NE(meldung.find("zuviele Daten-Zeilen in \"NICHT_STD-Tafel 3\"  Zeile: "), std::string::npos) << meldung;
    // A wurfbuch::Buch's load counts the lines left unread as a data error,
    // and says so in English with the library's message beside it.
    const wurfbuch::Ladung l = wurfbuch::Buch::lade_datei(lang);
    ASSERT_TRUE(l.ergebnis);
    EXPECT_EQ(l.ergebnis.status, 1);
    EXPECT_EQ(l.ergebnis.statusoriginal, meldung);
    EXPECT_NE(l.ergebnis.statusmeldung.find(lang + ":"), std::string::npos) << l.ergebnis.statusmeldung;
    EXPECT_NE(l.ergebnis.statusmeldung.find("non-standard table 3 has more than 600 data lines"), std::string::npos)
        << l.ergebnis.statusmeldung;
    // A book that loads without a message has status 0 and no message.
    const wurfbuch::Ladung gut = wurfbuch::Buch::lade_datei(schreibeDatei(einfachesBuch({standardTafel()})));
    EXPECT_EQ(gut.ergebnis.status, 0);
    EXPECT_TRUE(gut.ergebnis.statusmeldung.empty() && gut.ergebnis.statusoriginal.empty());
}

TEST(Laden, ZeilenendenMitWagenruecklauf) {
    std::string lf = einfachesBuch({standardTafel(), lufttempTafel()});
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto a = lade(lf);
    auto b = lade(crlf);
    float wert = 0;
    EXPECT_EQ(b->WB_std_parameter("LUFTTEMP", "AUFSATZ", &wert), 1);
    EXPECT_EQ(wert, 15.0f);
    EXPECT_EQ(b->WB_ansicht().tafel(0, 0).zeilen, 3);
    const tafel_typ& ta = a->WB_ansicht().tafel(0, 13);
    const tafel_typ& tb = b->WB_ansicht().tafel(0, 13);
    EXPECT_EQ(std::memcmp(ta.daten, tb.daten, sizeof ta.daten), 0);
}

// Each table's window reading must end before the next table's header; a
// table too short hands every later table the assignment of the one behind it.
TEST(Laden, ZuKurzeTafelnVerschiebenDieBelegung) {
    Tafel druck = lufttempTafel();
    druck.parameter = "LUFTDRUCK";
    druck.belegung[0] = "STD (1013) = (0)";
    Tafel v0 = lufttempTafel();
    v0.parameter = "DELTA_V0";
    v0.belegung[0] = "STD (0) = (0)";

    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    b.text(
        "NICHT_STD_TAFEL\nPARAMETER = LUFTTEMP\nBELEGUNG = { STD (15) = (0)\n ENTF = (1)\n AUFSATZ (25) = (2)\n}\n"
        "ZEILENLAENGE = 2\nDATENBLOCK\n 1000 -1\n  ENDE NICHT_STD_TAFEL\n");
    schreibeTafel(b, druck);
    schreibeTafel(b, v0);
    auto w = lade(b.str());
    EXPECT_STREQ(w->WB_ansicht().tafel(0, 1).belegung.parameter, "LUFTTEMP");
    EXPECT_STREQ(w->WB_ansicht().tafel(0, 2).belegung.parameter, "DELTA_V0");
    EXPECT_EQ(w->WB_ansicht().tafel(0, 2).belegung.spalte[0].wert, 0.0f);
    EXPECT_STREQ(w->WB_ansicht().tafel(0, 3).belegung.parameter, "");
    // The data lines are still read in file order.
    EXPECT_EQ(w->WB_ansicht().tafel(0, 1).zeilen, 1);
    EXPECT_EQ(w->WB_ansicht().tafel(0, 2).zeilen, 3);
}

TEST(Laden, Korrekturtafeln) {
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    schreibeKorrektur(b, "pulvertemp", "delta_v0", {"-30 -12 99", "21 0", "50 6.5"});
    schreibeKorrektur(b, "X", "Y", {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", "2 3"});
    // Written directly behind the previous one: its keyword is passed over.
    b.text("KORREKTUR_TAFEL\nPARAMETER = DICHT\nBELEGUNG = Z\nDATENBLOCK = {1 1\n2 2\n}\nENDE KORREKTUR_TAFEL\n");
    b.text(fueller(1200));
    auto w = lade(b.str());
    const korr_typ& k0 = w->WB_ansicht().korrektur(0);
    EXPECT_STREQ(k0.parameter, "PULVERTEMP");
    EXPECT_STREQ(k0.belegung, "DELTA_V0");
    EXPECT_EQ(k0.zeilen, 3);
    EXPECT_EQ(k0.daten[0].werte[0], -30.0f);
    EXPECT_EQ(k0.daten[0].werte[2], 99.0f);
    EXPECT_EQ(k0.daten[2].werte[1], 6.5f);
    const korr_typ& k1 = w->WB_ansicht().korrektur(1);
    EXPECT_EQ(k1.zeilen, 2);
    EXPECT_EQ(k1.daten[0].werte[15], 16.0f);
    EXPECT_EQ(k1.daten[1].werte[0], 2.0f);
    EXPECT_STREQ(w->WB_ansicht().korrektur(2).parameter, "");
}

// A line end that does not follow a value directly neither starts a value nor
// counts a row twice; a value also ends at the closing brace.
TEST(Laden, KorrekturzeilenMitLeerzeilenUndNachgestelltenBlanks) {
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"", "-30 -12 ", "", "21 0", "50 6.5}"});
    auto w = lade(b.str());
    const korr_typ& k = w->WB_ansicht().korrektur(0);
    EXPECT_EQ(k.zeilen, 2);
    EXPECT_EQ(k.daten[0].werte[0], -30.0f);
    EXPECT_EQ(k.daten[0].werte[1], -12.0f);
    EXPECT_EQ(k.daten[0].werte[2], 0.0f);
    EXPECT_EQ(k.daten[1].werte[0], 21.0f);
}

TEST(Laden, Elevationsabschnitte) {
    auto z = ladeInnen(elevationsBuch({"0", "5", "10"}));
    const Buchinhalt& b = z->buch;
    ASSERT_EQ(b.anzahl_elev, 3);
    EXPECT_EQ(b.elev[0].datei_pos, b.elev[1].datei_pos);
    EXPECT_EQ(b.elev[2].zielhoehenwinkel, 5.0f);
    EXPECT_EQ(b.elev[4].zielhoehenwinkel, 360.0f);
    EXPECT_TRUE(gleicheSaetze(b, b.saetze[0], b.saetze[1]));
    const Tafelsatz& satz3 = b.saetze[3];
    EXPECT_EQ(satz3[0].anzahl_elev_tafeln, 3);
    EXPECT_EQ(satz3[0].belegung.zielhoehenwinkel, 10.0f);
    EXPECT_EQ(satz3[1].belegung.zielhoehenwinkel, 10.0f);
    EXPECT_EQ(satz3[0].daten[0].werte[1], 110.0f);
    EXPECT_EQ(satz3[1].daten[0].werte[1], -12.0f);
    EXPECT_EQ(b.tafel[0].daten[0].werte[1], 100.0f);
    EXPECT_EQ(b.tafel[0].anzahl_elev_tafeln, 3);

    // The view shows the sections and their sets as read.
    auto w = lade(elevationsBuch({"0", "5", "10"}));
    const Buchansicht a = w->WB_ansicht();
    ASSERT_EQ(a.abschnitte(), 3);
    EXPECT_EQ(a.winkel(3), 10.0f);
    EXPECT_EQ(a.winkel(4), 0.0f);
    EXPECT_EQ(a.tafel(3, 0).daten[0].werte[1], 110.0f);
    EXPECT_EQ(a.tafel(4, 0).zeilen, 0);
    EXPECT_STREQ(a.tafel(3, 13).belegung.parameter, "");
    EXPECT_STREQ(a.aktuelle_tafel().belegung.parameter, "aktuelle");

    // Two sections at angle 0: the later one is the working set.
    auto zwei = ladeInnen(elevationsBuch({"0", "5", "0.0"}));
    EXPECT_EQ(zwei->buch.tafel[0].daten[0].werte[1], 100.0f);
    EXPECT_TRUE(gleicheSaetze(zwei->buch, zwei->buch.saetze[0], zwei->buch.saetze[3]));

    // No section at angle 0: the working set stays empty.
    auto ohne = lade(elevationsBuch({"5", "10"}));
    EXPECT_EQ(ohne->WB_ansicht().tafel(0, 0).anzahl_elev_tafeln, 0);
    EXPECT_EQ(ohne->WB_ansicht().tafel(0, 0).zeilen, 0);
    EXPECT_EQ(ohne->WB_zielhoehenwinkel(5), -1);
}

// Sections of 3, 8 and 5 rows, loaded with freshly allocated memory filled
// with garbage: no set and no working set after a switch shows anything
// behind the rows its section reached. (The tables are not cleared between
// sections, so the 5-row section's set carries rows 5 to 7 of the one before.)
TEST(Laden, AbschnitteVerschiedenerLaenge) {
    Buchtext b;
    schreibeKopf(b);
    const int zeilen[] = {3, 8, 5};
    for (int i = 0; i < 3; ++i) {
        Tafel s = mitZeilen(standardTafel(), zeilen[i]);
        s.winkel = std::to_string(10 * i);
        schreibeTafel(b, s);
    }
    mallopt(M_PERTURB, 0x5a);
    auto z = ladeInnen(b.str());
    auto w = lade(b.str());
    mallopt(M_PERTURB, 0);
    ASSERT_EQ(z->buch.belegte_zeilen, 8);

    // Rows [ab, bis) of every table of the set are zero.
    auto leer = [](auto tafel, int ab, int bis) {
        for (int t = 0; t < TAFELN_IM_SATZ; ++t) {
            for (int i = ab; i < bis; ++i) {
                for (float v : tafel(t).daten[i].werte) {
                    if (v != 0.0f) return false;
                }
            }
        }
        return true;
    };
    // Sets 0 and 1 are the 3-row section, copied before the 8-row one was
    // read; rows from the 8th on are never read in a stored set.
    for (int satz : {0, 1}) {
        EXPECT_TRUE(leer([&](int t) -> const Satztafel& { return z->buch.saetze[satz][t]; }, 3, 8));
    }
    Wurfbuch kopie(*w);
    for (auto [winkel, ab] : {std::pair{20.0f, 8}, {0.0f, 3}, {5.0f, 3}, {10.0f, 8}, {15.0f, 8}}) {
        EXPECT_EQ(w->WB_zielhoehenwinkel(winkel), 1);
        EXPECT_EQ(kopie.WB_zielhoehenwinkel(winkel), 1);
        EXPECT_TRUE(leer([&](int t) -> const tafel_typ& { return w->WB_ansicht().tafel(0, t); }, ab, ZEILEN)) << winkel;
        for (int t = 0; t < TAFELN_IM_SATZ; ++t) {
            EXPECT_EQ(std::memcmp(&w->WB_ansicht().tafel(0, t), &kopie.WB_ansicht().tafel(0, t), sizeof(tafel_typ)), 0);
        }
    }
}

// The index holds 25 sections: all 25 are read; a 26th is refused.
TEST(Laden, HoechstensFuenfundzwanzigAbschnitte) {
    std::vector<std::string> winkel;
    for (int i = 0; i < 25; ++i) winkel.push_back(std::to_string(i));
    auto w = lade(elevationsBuch(winkel));
    const Buchansicht a = w->WB_ansicht();
    EXPECT_EQ(a.abschnitte(), 25);
    EXPECT_EQ(a.tafel(25, 0).daten[0].werte[1], 124.0f);
    EXPECT_EQ(a.tafel(25, 1).zeilen, 3);
    EXPECT_EQ(a.tafel(24, 0).daten[0].werte[1], 123.0f);

    winkel.push_back("25");
    std::string pfad = schreibeDatei(elevationsBuch(winkel));
    try {
        ladeDatei(pfad);
        FAIL();
    } catch (const Ladefehler& f) {
        EXPECT_EQ(std::string(f.what()), "zuviele Zielhoehenwinkel-Tafeln (maximal 25) in \"" + pfad + "\"");
        EXPECT_EQ(f.art, Ladefehlerart::ZU_VIELE_ABSCHNITTE);
    }
}

TEST(Laden, EndzeileAbErsterSpalteGiltAlsAbschnittsanfang) {
    Buchtext b;
    schreibeKopf(b);
    Tafel s = standardTafel();
    schreibeTafel(b, s);
    std::string gut = b.str();
    std::size_t ende = gut.rfind("  ENDE STANDARD_TAFEL");
    std::size_t kopf = gut.find("STANDARD_TAFEL\n");
    // The end line is seen at its own place when it stands 1003 or more behind the header.
    std::string text = gut.substr(0, ende) + fueller(kopf + 1003 - 5 - ende) + "ENDE STANDARD_TAFEL\n" + fueller(600);
    auto w = ladeInnen(text);
    EXPECT_EQ(w->buch.elev[0].datei_pos, static_cast<long long>(kopf + 1003));
    EXPECT_EQ(w->buch.tafel[0].zeilen, 0);

    std::string eingerueckt =
        gut.substr(0, ende) + fueller(kopf + 1003 - 7 - ende) + "  ENDE STANDARD_TAFEL\n" + fueller(600);
    auto e = ladeInnen(eingerueckt);
    EXPECT_EQ(e->buch.elev[0].datei_pos, static_cast<long long>(kopf));
    EXPECT_EQ(e->buch.tafel[0].zeilen, 3);
}

TEST(Laden, WiederholtesLadenWieEinNeuesObjekt) {
    std::string elev = elevationsBuch({"0", "5", "10"});
    Kopf k;
    k.vor_tafel = "SCHEITEL = 2000\nBALLISTIK = \"PARABEL\"\n";
    Buchtext p;
    schreibeKopf(p, k);
    schreibeTafel(p, standardTafel());

    auto w = ladeInnen(p.str());
    std::string pfad = schreibeDatei(elev);
    w->datei = pfad;
    ladeZustand(*w);
    float r[4];
    auto neu_innen = ladeInnen(elev);
    // Table 13 follows the PARABEL flag, which the load keeps from the previous book.
    for (int t = 0; t < 13; ++t) {
        EXPECT_TRUE(gleicheTafeln(w->buch.tafel[t], neu_innen->buch.tafel[t], ZEILEN)) << t;
    }
    EXPECT_EQ(w->buch.belegte_zeilen, neu_innen->buch.belegte_zeilen);
    EXPECT_TRUE(gleicheSaetze(w->buch, w->buch.saetze[2], neu_innen->buch.saetze[2]));
    // What the new header does not set stays from the previous book.
    EXPECT_EQ(w->buch.para.parabel, 1);
    EXPECT_STREQ(w->buch.para.ballistik, "PARABEL");
    EXPECT_EQ(w->buch.para.scheitel, 2000.0f);

    // The same book loaded again gives the same current table.
    Wurfbuch neu(*ladeDatei(pfad));
    neu.WB_tafelwerte(NAME_ENTF, 1500, 1000, 30, 0, 0, 21, &r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ(neu.WB_einlesen(), 0);
    auto frisch = ladeDatei(pfad);
    EXPECT_EQ(std::memcmp(&neu.WB_ansicht().tafel(0, 13), &frisch->WB_ansicht().tafel(0, 13), sizeof(tafel_typ)), 0);
}

// An object that loads another book answers as a new object of that book,
// whichever of the two has more rows, sets or correction tables: no row of
// the book before shows through, in the answers or in the view, also not in
// the copies of tables the view handed out before the load.
TEST(Laden, EinAnderesBuchInsSelbeObjekt) {
    buecher::Umfang umfang;
    umfang.abschnitte = 3;
    umfang.nicht_std = 4;
    umfang.zeilen = 40;
    const std::string pfade[] = {schreibeDatei(buecher::rohrBuch(umfang), "rohr.wub"),
                                 schreibeDatei(buecher::voll(), "voll.wub"),
                                 schreibeDatei(elevationsBuch({"0", "5", "10"}), "abschnitte.wub")};
    auto gleich = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const std::string& erstes : pfade) {
        for (const std::string& zweites : pfade) {
            Wurfbuch w(*ladeDatei(erstes));
            const Buchansicht a = w.WB_ansicht();
            const tafel_typ& vorher_standard = a.tafel(0, 0);
            const tafel_typ& vorher_aktuell = a.aktuelle_tafel();
            const korr_typ& vorher_korrektur = a.korrektur(0);
            setzePfad(w, zweites);
            EXPECT_EQ(w.WB_einlesen(), 0);
            auto neu = ladeDatei(zweites);
            const Buchansicht b = neu->WB_ansicht();
            const std::string fall = erstes + " -> " + zweites;
            EXPECT_TRUE(gleich(vorher_standard, b.tafel(0, 0))) << fall;
            EXPECT_TRUE(gleich(vorher_aktuell, b.aktuelle_tafel())) << fall;
            EXPECT_TRUE(gleich(vorher_korrektur, b.korrektur(0))) << fall;
            for (float winkel : {0.0f, 7.0f}) {
                EXPECT_EQ(w.WB_zielhoehenwinkel(winkel), neu->WB_zielhoehenwinkel(winkel));
                ASSERT_EQ(a.abschnitte(), b.abschnitte()) << fall;
                for (int satz = 0; satz <= a.abschnitte(); ++satz) {
                    for (int t = 0; t < TAFELN_IM_SATZ; ++t)
                        EXPECT_TRUE(gleich(a.tafel(satz, t), b.tafel(satz, t))) << fall << " " << satz << "/" << t;
                }
                for (int c = 0; c < KORREKTUREN; ++c) EXPECT_TRUE(gleich(a.korrektur(c), b.korrektur(c))) << fall;
                for (float entf : {500.0f, 1500.0f, 2500.0f, 9000.0f}) {
                    float x[4], y[4];
                    w.WB_tafelwerte(NAME_ENTF, entf, 990, 30, 2, 5, 40, &x[0], &x[1], &x[2], &x[3]);
                    neu->WB_tafelwerte(NAME_ENTF, entf, 990, 30, 2, 5, 40, &y[0], &y[1], &y[2], &y[3]);
                    EXPECT_TRUE(gleich(x, y)) << fall << " " << entf;
                }
            }
        }
    }
}

// A data error leaves the status counted; the next load of the same object
// fails with the message it has just cleared.
TEST(Laden, NachEinemDatenfehlerScheitertJedesWeitereLaden) {
    std::string gut = schreibeDatei(einfachesBuch({standardTafel()}));
    Wurfbuch w(*ladeDatei(gut));
    setzePfad(w, schreibeDatei(einfachesBuch({mitZeilen(standardTafel(), 601)})));
    EXPECT_THROW(w.WB_einlesen(), Wurfbuch::Fehler);
    setzePfad(w, gut);
    try {
        w.WB_einlesen();
        FAIL();
    } catch (const Ladefehler& f) {
        EXPECT_STREQ(f.what(), "");
        EXPECT_EQ(f.art, Ladefehlerart::FRUEHERER_DATENFEHLER);
    }
    std::string meldung;
    EXPECT_EQ(w.WB_status(&meldung), 1);
}

TEST(Laden, KopienUndVerschiebungenTeilenKeineSaetze) {
    auto original = std::make_unique<Wurfbuch>(*lade(elevationsBuch({"0", "10"})));
    Wurfbuch kopie(*original);
    EXPECT_NE(&kopie.WB_ansicht().tafel(1, 0), &original->WB_ansicht().tafel(1, 0));
    original.reset();
    EXPECT_EQ(kopie.WB_zielhoehenwinkel(10), 1);
    EXPECT_EQ(kopie.WB_ansicht().tafel(0, 0).daten[0].werte[1], 110.0f);

    Wurfbuch ziel(kopie);
    ziel = kopie;
    Wurfbuch verschoben(std::move(kopie));
    EXPECT_EQ(verschoben.WB_zielhoehenwinkel(0), 1);
    // What a move leaves behind holds no book, and can load one again.
    EXPECT_EQ(kopie.WB_ansicht().abschnitte(), 0);
    EXPECT_EQ(kopie.WB_zielhoehenwinkel(0), -1);
    float r[4] = {7, 7, 7, 7};
    kopie.WB_tafelwerte(NAME_ENTF, 1500, 1013, 15, 0, 0, 21, &r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ(r[0] + r[1] + r[2] + r[3], 28.0f);
    EXPECT_STREQ(kopie.WB_version(), "");
    ziel = std::move(verschoben);
    EXPECT_EQ(ziel.WB_zielhoehenwinkel(10), 1);
}

// A table's rows, through the checked rows and, where the table has none
// of its own, through the raw array, all zero.
bool nullzeilen(const Tafelzeilen& d) {
    const daten_typ leer{};
    for (int i = 0; i < ZEILEN; ++i) {
        if (std::memcmp(&d[i], &leer, sizeof leer) != 0) return false;
        if (d.platz() == 0 && std::memcmp(&d.zeilen()[i], &leer, sizeof leer) != 0) return false;
    }
    return true;
}

// A block holds rows for the tables written into only, every other table
// reads as zero rows; copies of tables, of sets and of the block, moves,
// the fit and the emptying keep that. A table that gets rows after the
// block was emptied does not show the rows of the table it had before.
TEST(Laden, EinBlockHaeltZeilenNurFuerBeschriebeneTafeln) {
    Tafelsatz satz;
    EXPECT_EQ(satz.belegt(), 0);
    satz.schreibe(3, 5)[4].werte[1] = 7.0f;
    // The second table makes the block grow; the first one's rows move along.
    satz.schreibe(8, 2)[1].werte[0] = 9.0f;
    EXPECT_EQ(satz.belegt(), 2);
    EXPECT_GE(satz.platz(), 5);
    EXPECT_EQ(satz[3].daten[4].werte[1], 7.0f);
    EXPECT_EQ(satz[8].daten[1].werte[0], 9.0f);
    for (int t : {0, 1, 12, AKTUELLE_TAFEL}) EXPECT_TRUE(nullzeilen(satz[t].daten)) << t;

    satz.kopiereTafel(AKTUELLE_TAFEL, 3);
    satz.kopiereTafel(8, 5);  // a table without rows: zero rows
    EXPECT_EQ(satz.belegt(), 3);
    EXPECT_EQ(satz[AKTUELLE_TAFEL].daten[4].werte[1], 7.0f);
    EXPECT_TRUE(nullzeilen(satz[8].daten));
    satz.setzePlatz(5);
    EXPECT_EQ(satz.platz(), 5);

    Tafelsatz kopie = satz;
    kopie.schreibe(3, 5)[4].werte[1] = 1.0f;
    EXPECT_EQ(satz[3].daten[4].werte[1], 7.0f);
    EXPECT_EQ(kopie.belegt(), 3);

    // A set taken over from one with fewer tables: theirs copied, the others zero.
    Tafelsatz eine;
    eine.schreibe(0, 2)[1].werte[2] = 5.0f;
    kopie.uebernimmZeilen(eine, 5);
    EXPECT_EQ(kopie[0].daten[1].werte[2], 5.0f);
    for (int t : {3, 8, AKTUELLE_TAFEL}) EXPECT_TRUE(nullzeilen(kopie[t].daten)) << t;
    Tafelsatz neu;
    neu.uebernimmZeilen(satz, 5);
    EXPECT_EQ(neu.belegt(), 3);
    EXPECT_EQ(neu[AKTUELLE_TAFEL].daten[4].werte[1], 7.0f);

    Tafelsatz verschoben = std::move(satz);
    EXPECT_EQ(satz.belegt(), 0);
    EXPECT_TRUE(nullzeilen(satz[3].daten));
    EXPECT_EQ(verschoben[3].daten[4].werte[1], 7.0f);
    verschoben[3].belegung.parameter[0] = 'X';
    verschoben.leere();
    EXPECT_EQ(verschoben.belegt(), 0);
    EXPECT_EQ(verschoben[3].belegung.parameter[0], '\0');
    EXPECT_TRUE(nullzeilen(verschoben[3].daten));
    verschoben.schreibe(12, 1);
    EXPECT_TRUE(nullzeilen(verschoben[12].daten));
}

// A loaded book holds rows for the tables it fills and for the current
// table; a table with a PARAMETER and no rows has none of its own, is found
// and reads as zero rows. Sections with fewer tables are stored with fewer,
// and a switch to one leaves the working set's other tables zero. An object
// that loads a smaller book then holds what a new object of it holds.
TEST(Laden, SaetzeHaltenZeilenNurFuerGefuellteTafeln) {
    Tafel ohne = lufttempTafel();
    ohne.parameter = "LUFTDRUCK";
    ohne.belegung[0] = "STD (1013) = (0)";
    ohne.zeilen.clear();
    const std::string klein = schreibeDatei(einfachesBuch({standardTafel(), lufttempTafel(), ohne}), "klein.wub");
    auto neu = ladeInnen(einfachesBuch({standardTafel(), lufttempTafel(), ohne}));
    const Tafelsatz& satz = neu->buch.tafel;
    EXPECT_EQ(satz.belegt(), 3);
    EXPECT_EQ(satz.platz(), neu->buch.belegte_zeilen);
    EXPECT_EQ(sucheTafel(satz, "LUFTDRUCK", "AUFSATZ"), 2);
    EXPECT_EQ(satz[2].daten.platz(), 0);
    EXPECT_TRUE(nullzeilen(satz[2].daten));

    // Sections of 2, 1 and 3 tables; the second carries the first's table 1.
    Buchtext b;
    schreibeKopf(b);
    const std::vector<Tafel> abschnitte[] = {
        {standardTafel(), lufttempTafel()}, {standardTafel()}, {standardTafel(), lufttempTafel(), mitZeilen(ohne, 3)}};
    for (int i = 0; i < 3; ++i) {
        for (Tafel t : abschnitte[i]) {
            t.winkel = std::to_string(10 * i);
            schreibeTafel(b, t);
        }
    }
    auto w = ladeInnen(b.str());
    const int belegt[] = {2, 2, 2, 3};
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(w->buch.saetze[static_cast<std::size_t>(i)].belegt(), belegt[i]) << i;
    EXPECT_EQ(w->buch.tafel.belegt(), 4);
    // Between two sections, the lower one has no table 2: it stays as it was.
    const std::pair<float, float> wechsel[] = {{20, 1000}, {0, 0}, {15, 0}, {20, 1000}, {15, 1000}, {5, 1000}, {0, 0}};
    for (auto [winkel, entf] : wechsel) {
        EXPECT_EQ(zielhoehenwinkel(w->buch, w->rechnung, winkel), 1);
        EXPECT_EQ(w->buch.tafel[2].daten[0].werte[0], entf) << winkel;
    }
    EXPECT_TRUE(nullzeilen(w->buch.tafel[2].daten));

    w->datei = klein;
    ladeZustand(*w);
    neu->datei = klein;
    ladeZustand(*neu);
    EXPECT_EQ(w->buch.tafel.belegt(), neu->buch.tafel.belegt());
    EXPECT_EQ(w->buch.tafel.platz(), neu->buch.tafel.platz());
    EXPECT_EQ(w->buch.korrektur.belegt(), neu->buch.korrektur.belegt());
}

TEST(Laden, StandardwertEinerSpalte) {
    Tafel zweite = lufttempTafel();
    zweite.belegung = {"STD (10) = (0)", "ENTF = (1)", "VORHALT (20) = (2)"};
    zweite.zeilenlaenge = 2;
    Tafel dritte = zweite;
    dritte.belegung[0] = "STD (99) = (0)";
    auto w = lade(einfachesBuch({standardTafel(), lufttempTafel(), zweite, dritte}));
    struct Fall {
        const char *parameter, *spalte;
        int ergebnis;
        float wert;
    } faelle[] = {
        {"LUFTTEMP", "AUFSATZ", 1, 15.0f}, {"lufttemp", "vorhalt", 1, 10.0f}, {"LUFTTEMP", "ENTF", 0, 0.0f},
        {"LUFTTEMP", "VORHALT ", 0, 0.0f}, {"LUFTDRUCK", "AUFSATZ", 0, 0.0f}, {"QUERWIND ", "", 0, 0.0f},
        {"LUFTTEMP", "STD", 0, 0.0f},
    };
    for (const auto& f : faelle) {
        float wert = -1;
        EXPECT_EQ(w->WB_std_parameter(f.parameter, f.spalte, &wert), f.ergebnis) << f.parameter << "/" << f.spalte;
        EXPECT_EQ(wert, f.wert) << f.parameter << "/" << f.spalte;
    }
    float wert = -1;
    EXPECT_EQ(w->WB_std_parameter("LUFTTEMP", std::string(48, 'A'), &wert), 0);
    EXPECT_EQ(w->WB_std_parameter(std::string(48, 'L'), "", &wert), 0);
    EXPECT_EQ(wert, 0.0f);
}
