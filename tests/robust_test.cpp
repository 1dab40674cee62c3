// Damaged books and odd arguments: every load either succeeds or throws
// Fehler, and the object stays usable afterwards. Run under the sanitizers
// in CI, these also show that nothing is read or written outside an array.
#include <gtest/gtest.h>

#include <pthread.h>

#include <limits>
#include <random>

#include "hilfen.h"

namespace {

// A book with everything: elevation sections, non-standard and correction tables.
std::string vollesBuch() {
    Buchtext b;
    schreibeKopf(b);
    for (const char* winkel : {"0", "10"}) {
        Tafel s = standardTafel();
        Tafel l = lufttempTafel();
        s.winkel = l.winkel = winkel;
        schreibeTafel(b, s);
        schreibeTafel(b, l);
        schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 6.5"});
    }
    return b.str();
}

// Loads the text; if it loads, runs every public operation on it.
void ladeUndFrage(const std::string& text) {
    std::unique_ptr<Wurfbuch> w;
    try {
        w = lade(text);
    } catch (const Wurfbuch::Fehler&) {
        return;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float a, b, c, d, e, f, g, h;
    for (float wert : {1500.0f, -1e30f, nan}) {
        for (int name = 0; name < 4; ++name) {
            w->WB_tafelwerte(static_cast<TAFEL_NAMEN_ET>(name), wert, 1000, wert, 1, 2, 30, &a, &b, &c, &d);
            w->WB_artillerie(static_cast<TAFEL_NAMEN_ET>(name), wert, 0, &a, &b, &c, &d, &e, &f, &g, &h);
        }
        w->WB_zielhoehenwinkel(wert);
    }
    std::string meldung;
    w->WB_status(&meldung);
    w->WB_std_parameter("LUFTTEMP", "AUFSATZ", &a);
}

}  // namespace

TEST(Robust, AbgeschnitteneBuecher) {
    std::string text = vollesBuch();
    for (std::size_t laenge = 0; laenge <= text.size(); laenge += 37) ladeUndFrage(text.substr(0, laenge));
}

TEST(Robust, VeraenderteZeichen) {
    std::string text = vollesBuch();
    std::mt19937 zufall(11);
    const char zeichen[] = {'\0', '\n', '\r', '=', '{', '}', '(', '[', '"', '-', '9', ' ', 'X'};
    for (int fall = 0; fall < 200; ++fall) {
        std::string kaputt = text;
        for (int n = 0; n < 5; ++n) {
            std::size_t pos = std::uniform_int_distribution<std::size_t>(0, kaputt.size() - 1)(zufall);
            kaputt[pos] = zeichen[std::uniform_int_distribution<int>(0, sizeof zeichen - 1)(zufall)];
        }
        ladeUndFrage(kaputt);
    }
}

TEST(Robust, NurWagenruecklaufAlsZeilenende) {
    std::string text = vollesBuch();
    for (auto& c : text) {
        if (c == '\n') c = '\r';
    }
    ladeUndFrage(text);
}

TEST(Robust, VerzeichnisStattDatei) {
    try {
        Wurfbuch w(::testing::TempDir(), ".", "");
        FAIL();
    } catch (const Ladefehler& f) {
        EXPECT_EQ(std::string(f.what()).rfind("can't open ", 0), 0u) << f.what();
        EXPECT_EQ(f.art, Ladefehlerart::DATEI_NICHT_LESBAR);
        EXPECT_EQ(f.position, -1);
    }
}

TEST(Robust, NachGescheitertemLadenBleibtDasObjektBenutzbar) {
    auto w = lade(vollesBuch());
    setzePfad(*w, schreibeDatei(vollesBuch().substr(0, 700)));
    EXPECT_THROW(w->WB_einlesen(), Wurfbuch::Fehler);
    float a = 1, b = 1, c = 1, d = 1;
    w->WB_tafelwerte(NAME_ENTF, 1500, 1013, 15, 0, 0, 21, &a, &b, &c, &d);
    EXPECT_EQ(w->WB_zielhoehenwinkel(10), -1);
    setzePfad(*w, schreibeDatei(vollesBuch()));
    EXPECT_EQ(w->WB_einlesen(), 0);
    EXPECT_EQ(w->WB_zielhoehenwinkel(10), 1);
}

// A section that fails leaves no stored sets behind, half of them unwritten.
TEST(Robust, ScheiterndeElevationsabschnitteHinterlassenKeineSaetze) {
    Buchtext b;
    schreibeKopf(b);
    for (const char* winkel : {"0", "10", "20"}) {
        Tafel s = standardTafel();
        s.winkel = winkel;
        if (std::string(winkel) == "10") {
            s.zeilen.clear();
            for (int i = 0; i < 601; ++i) s.zeilen.push_back(std::to_string(1000 + i) + " 1 2 3");
        }
        schreibeTafel(b, s);
    }
    auto w = lade(vollesBuch());
    setzePfad(*w, schreibeDatei(b.str()));
    EXPECT_THROW(w->WB_einlesen(), Wurfbuch::Fehler);
    EXPECT_EQ(w->WB_ansicht().abschnitte(), 0);
    EXPECT_EQ(w->WB_zielhoehenwinkel(20), -1);
}

// An object fits on the small stack of a worker thread: construction,
// queries, a copy and destruction on a thread with 256 KB of stack.
static_assert(sizeof(Wurfbuch) < 1024, "a Wurfbuch is small enough for any stack");

TEST(Robust, AufDemStapelEinesKleinenFadens) {
    struct Auftrag {
        std::string pfad;
        float aufsatz = 0;
        int wechsel = 0;
    } auftrag{schreibeDatei(vollesBuch())};
    auto arbeit = [](void* zeiger) -> void* {
        auto* a = static_cast<Auftrag*>(zeiger);
        std::size_t trenner = a->pfad.rfind('/');
        Wurfbuch w(a->pfad.substr(0, trenner + 1), a->pfad.substr(trenner + 1), "");
        Wurfbuch kopie(w);
        float e, v, f;
        kopie.WB_tafelwerte(NAME_ENTF, 1500, 1000, 25, 0, 0, 21, &e, &a->aufsatz, &v, &f);
        a->wechsel = w.WB_zielhoehenwinkel(10);
        return nullptr;
    };
    pthread_attr_t eigenschaften;
    ASSERT_EQ(pthread_attr_init(&eigenschaften), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&eigenschaften, 256 * 1024), 0);
    pthread_t faden;
    ASSERT_EQ(pthread_create(&faden, &eigenschaften, arbeit, &auftrag), 0);
    ASSERT_EQ(pthread_join(faden, nullptr), 0);
    pthread_attr_destroy(&eigenschaften);
    EXPECT_GT(auftrag.aufsatz, 0.0f);
    EXPECT_EQ(auftrag.wechsel, 1);
}
