// The header of a book, the file location, and the read-back of header values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "hilfen.h"

namespace {

// Joins a header to the standard table, which makes a book that loads with the default Kopf. Tests
// vary one field of Kopf or edit the finished text, so a failed load points to that change.
std::string buchMitKopf(const Kopf& k = Kopf()) {
    Buchtext b;
    schreibeKopf(b, k);
    schreibeTafel(b, standardTafel());
    return b.str();
}

// Replaces the first occurrence and leaves later ones alone. A missing pattern throws, because a
// test would otherwise run on the unchanged book and check nothing.
std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    std::size_t p = text.find(alt);
    if (p == std::string::npos) throw std::logic_error("not in text: " + alt);
    return text.replace(p, alt.size(), neu);
}

float standardWert(Wurfbuch& w, const char* name) {
    float wert = -1;
    EXPECT_EQ(w.WB_std_parameter(name, "", &wert), 1) << name;
    return wert;
}

}  // namespace

TEST(Kopf, WerteWerdenGelesen) {
    auto w = lade(buchMitKopf());
    float kaliber, masse, v0, min, max, delta;
    w->WB_muni_parameter(&kaliber, &masse, &v0);
    w->WB_entfernung_range(&min, &max, &delta);
    EXPECT_EQ(kaliber, 155.0f);
    EXPECT_EQ(masse, 43.5f);
    EXPECT_EQ(v0, 827.0f);
    EXPECT_EQ(min, 1000.0f);
    EXPECT_EQ(max, 3000.0f);
    EXPECT_EQ(delta, 1000.0f);
    EXPECT_STREQ(w->WB_version(), "V 1.0");
    EXPECT_STREQ(w->WB_ansicht().kopf().munition, "Test 155");
    EXPECT_EQ(standardWert(*w, "LUFTDRUCK"), 1013.0f);
    EXPECT_EQ(standardWert(*w, "lufttemp"), 15.0f);
    EXPECT_EQ(standardWert(*w, "PulverTemp"), 21.0f);
    // Starts non-empty so that the check below shows WB_status clearing the message rather than
    // leaving it alone.
    std::string meldung = "x";
    EXPECT_EQ(w->WB_status(&meldung), 0);
    EXPECT_EQ(meldung, "");
    EXPECT_EQ(w->WB_ansicht().kopf().parabel, 0);
}

// A missing block or key fails the load with its message, and with a code
// that names the keyword and a position where the search for it began: the
// header block for a block, the block keyword for a key.
TEST(Kopf, FehlendeEintraegeNennenIhrenSchluessel) {
    // Each case damages one keyword of this loadable book. Block cases leave an_der_stelle null
    // and skip the position check. Without WURF_BUCH the load reports MUNI_PARAMETER, the first
    // block it then fails to find, so the message does not name the word that was changed.
    const std::string gut = buchMitKopf();
    struct Fall {
        const char* alt;
        const char* neu;
        const char* meldung;
        Ladefehlerart art;
        const char* schluessel;
        const char* an_der_stelle;
    } faelle[] = {
        {"MUNI_PARAMETER", "MUNI_PARAMETRE", "\"MUNI_PARAMETER\" nicht gefunden!", Ladefehlerart::BLOCK_FEHLT,
         "MUNI_PARAMETER", nullptr},
        {"STD_PARAMETER", "STD_PARAMETRE", "\"STD_PARAMETER\" nicht gefunden!", Ladefehlerart::BLOCK_FEHLT,
         "STD_PARAMETER", nullptr},
        {"ENTFERNUNG_RANGE", "ENTFERNUNG_RANGO", "\"Entfernung_Range\" nicht gefunden!", Ladefehlerart::BLOCK_FEHLT,
         "ENTFERNUNG_RANGE", nullptr},
        {"MASSE", "MASS", "MASSE nicht gefunden!", Ladefehlerart::SCHLUESSEL_FEHLT, "MASSE", "MUNI_PARAMETER"},
        {"PULVERTEMP", "PULVERTMP", "PULVERTEMP nicht gefunden!", Ladefehlerart::SCHLUESSEL_FEHLT, "PULVERTEMP",
         "STD_PARAMETER"},
        {"DELTA = 1000", "SCHRITT = 1000", "DELTA nicht gefunden!", Ladefehlerart::SCHLUESSEL_FEHLT, "DELTA",
         "ENTFERNUNG_RANGE"},
        {"WURF_BUCH", "WURF-BUCH", "\"MUNI_PARAMETER\" nicht gefunden!", Ladefehlerart::BLOCK_FEHLT, "MUNI_PARAMETER",
         nullptr},
    };
    for (const auto& f : faelle) {
        const std::string text = ersetze(gut, f.alt, f.neu);
        try {
            lade(text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << f.alt;
        } catch (const Ladefehler& e) {
            EXPECT_EQ(e.what(), std::string(f.meldung)) << f.alt;
            EXPECT_EQ(e.art, f.art) << f.alt;
            EXPECT_EQ(e.schluessel, f.schluessel) << f.alt;
            if (f.an_der_stelle != nullptr) {
                // The book file is written in binary, so a position in it is also an index into
                // text. For MASSE, the characters at that index must spell MUNI_PARAMETER.
                EXPECT_EQ(text.compare(e.position, std::strlen(f.an_der_stelle), f.an_der_stelle), 0) << f.alt;
            }
        }
    }

    EXPECT_EQ(ladeFehler(std::string(511, 'x')), "\"MUNI_PARAMETER\" nicht gefunden!");
    EXPECT_EQ(ladeFehler("WURF_BUCH\n" + gut.substr(gut.find("MUNITION"))), "\"MUNI_PARAMETER\" nicht gefunden!");
}

// WURF_BUCH within the first 511 characters is seen at the first slide: the
// header block then starts at position 512, wherever the keyword stands.
TEST(Kopf, WurfBuchImErstenFenster) {
    const std::string gut = buchMitKopf();
    std::string kopf = gut.substr(gut.find("MUNITION"));
    Buchtext weit;
    // The gap up to 512 puts the header text exactly where the search for its blocks begins.
    weit.bis(10).text("WURF_BUCH\n").bis(512).text(kopf);
    auto w = lade(weit.str());
    EXPECT_STREQ(w->WB_version(), "V 1.0");

    Buchtext nah;
    // The same header directly behind WURF_BUCH lies before that starting point, so its first
    // block is missed although the text contains it.
    nah.bis(10).text("WURF_BUCH\n").text(kopf);
    EXPECT_EQ(ladeFehler(nah.str()), "\"MUNI_PARAMETER\" nicht gefunden!");
}

// Header numbers may carry a sign or start with the decimal point. Text that is no number gives 0
// without an error, and hexadecimal is not understood: "0x1A" gives 0, where strtof would give 26.
TEST(Kopf, ZahlenMitVorzeichenWoerterUndFremdeSchreibweisen) {
    Kopf k;
    k.lufttemp = "-5";
    k.querwind = ".5";
    k.laengswind = "wind";
    k.pulvertemp = "0x1A";
    k.delta_v0 = "+2";
    auto w = lade(buchMitKopf(k));
    EXPECT_EQ(standardWert(*w, "LUFTTEMP"), -5.0f);
    EXPECT_EQ(standardWert(*w, "QUERWIND"), 0.5f);
    EXPECT_EQ(standardWert(*w, "LAENGSWIND"), 0.0f);
    EXPECT_EQ(standardWert(*w, "PULVERTEMP"), 0.0f);
    EXPECT_EQ(standardWert(*w, "DELTA_V0"), 2.0f);
}

TEST(Kopf, SchluesselInJederSchreibweiseUndBallistik) {
    std::string text = buchMitKopf();
    // The words cover the opening keyword, block names and keys within blocks, since all of them
    // have to match regardless of case.
    for (const char* wort : {"WURF_BUCH", "MUNI_PARAMETER", "KALIBER", "STD_PARAMETER", "LUFTTEMP", "MAX"}) {
        std::string klein = wort;
        for (auto& c : klein) c = static_cast<char>(std::tolower(c));
        text = ersetze(text, wort, klein);
    }
    auto w = lade(text);
    float kaliber, masse, v0;
    w->WB_muni_parameter(&kaliber, &masse, &v0);
    EXPECT_EQ(kaliber, 155.0f);
    EXPECT_EQ(standardWert(*w, "LUFTTEMP"), 15.0f);

    Kopf k;
    // The quoted value is given in small letters and comes back in capitals, with the parabel flag
    // set.
    k.vor_tafel = "SCHEITEL = 2000\nBALLISTIK = \"parabel\"\n";
    auto p = lade(buchMitKopf(k));
    EXPECT_EQ(p->WB_ansicht().kopf().parabel, 1);
    EXPECT_STREQ(p->WB_ansicht().kopf().ballistik, "PARABEL");
    EXPECT_EQ(p->WB_ansicht().kopf().scheitel, 2000.0f);
    // A non-zero start value makes stored zeros visible: four untouched sevens add up to 28.
    float e = 7, a = 7, v = 7, f = 7;
    p->WB_tafelwerte(NAME_ENTF, 1500, 1013, 15, 0, 0, 21, &e, &a, &v, &f);
    EXPECT_EQ(e + a + v + f, 28.0f);  // untouched under parabolic ballistics

    k.vor_tafel = "BALLISTIK = \"KURVE\nSTANDARD\n";  // no closing quote: nothing stored
    // The loaded book is a temporary that lives until this comparison is done; reading more from
    // its view needs a variable that holds the book.
    EXPECT_STREQ(lade(buchMitKopf(k))->WB_ansicht().kopf().ballistik, "");
}

// SCHEITEL is optional, and books without it load. Here it is present but 600 characters of filler
// stand before it, and the load fails naming it instead of treating it as absent.
TEST(Kopf, ScheitelOhneEntfernungsbereichImFenster) {
    Kopf k;
    k.vor_tafel = fueller(600) + "SCHEITEL = 2000\n";
    EXPECT_EQ(ladeFehler(buchMitKopf(k)), "SCHEITEL nicht gefunden!");
}

// Neither text stops the load: a value without quotes is stored as empty, and the 60 characters of
// the version are cut to 47.
TEST(Kopf, TexteOhneAnfuehrungszeichenOderZuLang) {
    Kopf k;
    k.munition = "Haubitze";
    k.version = "\"" + std::string(60, 'v') + "\"";
    auto w = lade(buchMitKopf(k));
    EXPECT_STREQ(w->WB_ansicht().kopf().munition, "");
    EXPECT_EQ(std::string(w->WB_version()), std::string(47, 'v'));
}

// An empty directory becomes "./", and a slash is added where the directory lacks one. An empty
// extension becomes ".wub"; a given one is appended as it stands, so "buch" and "txt" make
// "buchtxt". The name "buch.1" already has a dot and keeps its own ending.
TEST(Pfad, WieDerDateinameZusammengesetztWird) {
    auto w = lade(buchMitKopf());
    struct Fall {
        const char *pfad, *name, *extension, *datei;
    } faelle[] = {
        {"", "buch", "", "./buch.wub"},
        {"/daten", "buch", "", "/daten/buch.wub"},
        {"/daten/", "buch", "txt", "/daten/buchtxt"},
        {"/da.ten/", "buch.1", ".wub", "/da.ten/buch.1"},
        {"", "buch", ".alt", "./buch.alt"},
    };
    for (const auto& f : faelle) {
        // Setting the path changes what datei() returns at once; the file is opened by
        // WB_einlesen. The same object goes through all cases, so a failed open must not spoil the
        // next attempt. None of these files may exist where the test runs, including the relative
        // ones in the working directory.
        w->WB_setze_pfad(f.pfad, f.name, f.extension);
        EXPECT_EQ(w->WB_ansicht().datei(), f.datei);
        try {
            w->WB_einlesen();
            FAIL() << f.datei;
        } catch (const Wurfbuch::Fehler& fehler) {
            EXPECT_EQ(std::string(fehler.what()), std::string("can't open ") + f.datei);
        }
    }
}

// A location that does not fit the buffers is never shortened into the name
// of another file: the load refuses it.
TEST(Pfad, ZuLangerPfadWirdNichtGeoeffnet) {
    std::string pfad = schreibeDatei(buchMitKopf());
    std::string verzeichnis = pfad.substr(0, pfad.rfind('/') + 1);
    std::string name = pfad.substr(pfad.rfind('/') + 1);
    // Repeated slashes still name the same directory, so the file does exist at this location and
    // the refusal comes from the length alone.
    std::string lang = verzeichnis + std::string(300, '/');
    EXPECT_THROW(Wurfbuch(lang, name, ""), Wurfbuch::Fehler);
    EXPECT_THROW(Wurfbuch(verzeichnis, name + std::string(300, 'x'), ""), Wurfbuch::Fehler);
    // The same parts without the padding load, which rules out the file itself as the cause of the
    // two failures above.
    EXPECT_NO_THROW(Wurfbuch(verzeichnis, name, ""));
}
