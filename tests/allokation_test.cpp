// The firing-data queries must not allocate: fire-control loops call them
// many times a second. This program replaces the C allocation functions and
// operator new with counting versions that forward to the C library's
// allocator, and counts what the library asks for while the queries run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "Wurfbuch.h"
#include "sammlung.h"
#include "wurfbuch/Buch.h"

using namespace buecher;

extern "C" {
void* __libc_malloc(std::size_t groesse);
void* __libc_calloc(std::size_t anzahl, std::size_t groesse);
void* __libc_realloc(void* zeiger, std::size_t groesse);
void* __libc_memalign(std::size_t ausrichtung, std::size_t groesse);
void __libc_free(void* zeiger);
}

namespace {

// Written only from the one thread the tests run on.
bool zaehlen = false;
long zaehler = 0;

inline void zaehle() {
    if (zaehlen) ++zaehler;
}

void* neu(std::size_t groesse) {
    zaehle();
    void* p = __libc_malloc(groesse == 0 ? 1 : groesse);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* neuAusgerichtet(std::size_t groesse, std::align_val_t ausrichtung) {
    zaehle();
    void* p = __libc_memalign(static_cast<std::size_t>(ausrichtung), groesse == 0 ? 1 : groesse);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

// Counts the allocations made between its construction and anzahl().
class Zaehlung {
public:
    Zaehlung() {
        zaehler = 0;
        zaehlen = true;
    }
    ~Zaehlung() { zaehlen = false; }
    long anzahl() {
        zaehlen = false;
        return zaehler;
    }
};

}  // namespace

extern "C" {
void* malloc(std::size_t groesse) {
    zaehle();
    return __libc_malloc(groesse);
}
void* calloc(std::size_t anzahl, std::size_t groesse) {
    zaehle();
    return __libc_calloc(anzahl, groesse);
}
void* realloc(void* zeiger, std::size_t groesse) {
    zaehle();
    return __libc_realloc(zeiger, groesse);
}
void free(void* zeiger) { __libc_free(zeiger); }
void* memalign(std::size_t ausrichtung, std::size_t groesse) {
    zaehle();
    return __libc_memalign(ausrichtung, groesse);
}
void* aligned_alloc(std::size_t ausrichtung, std::size_t groesse) {
    zaehle();
    return __libc_memalign(ausrichtung, groesse);
}
int posix_memalign(void** ziel, std::size_t ausrichtung, std::size_t groesse) {
    zaehle();
    if (ausrichtung < sizeof(void*) || (ausrichtung & (ausrichtung - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(ausrichtung, groesse);
    if (p == nullptr) return ENOMEM;
    *ziel = p;
    return 0;
}
}

void* operator new(std::size_t groesse) { return neu(groesse); }
void* operator new[](std::size_t groesse) { return neu(groesse); }
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept {
    zaehle();
    return __libc_malloc(groesse == 0 ? 1 : groesse);
}
void* operator new[](std::size_t groesse, const std::nothrow_t&) noexcept {
    zaehle();
    return __libc_malloc(groesse == 0 ? 1 : groesse);
}
void* operator new(std::size_t groesse, std::align_val_t a) { return neuAusgerichtet(groesse, a); }
void* operator new[](std::size_t groesse, std::align_val_t a) { return neuAusgerichtet(groesse, a); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }

namespace {

// Five conditions of a query.
struct Bedingungen {
    float luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
};
const Bedingungen BEDINGUNGEN[4] = {
    {990.0f, 25.0f, 3.0f, 4.0f, 30.0f},
    {1030.0f, -5.0f, -6.0f, -7.5f, 5.0f},
    {1001.5f, 10.0f, 12.0f, 2.0f, -20.0f},
    {975.0f, 38.0f, -15.0f, 9.0f, 45.0f},
};

// Results of one query.
struct Werte {
    float entf = 0, aufsatz = 0, vorhalt = 0, flugzeit = 0;
    bool operator==(const Werte& w) const { return std::memcmp(this, &w, sizeof w) == 0; }
};

Werte frage(Wurfbuch& w, TAFEL_NAMEN_ET name, float wert, const Bedingungen& b) {
    Werte e;
    w.WB_tafelwerte(name, wert, b.luftdruck, b.lufttemp, b.delta_v0, b.querwind, b.pulvertemp, &e.entf, &e.aufsatz,
                    &e.vorhalt, &e.flugzeit);
    return e;
}

class Allokation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        verzeichnis = new Verzeichnis();
        umfang.abschnitte = 5;
        umfang.zeilen = 120;
        verzeichnis->schreibe("rohr", rohrBuch(umfang));
        verzeichnis->schreibe("parabel", parabelBuch(600));
    }
    static void TearDownTestSuite() {
        delete verzeichnis;
        verzeichnis = nullptr;
    }
    static std::unique_ptr<Wurfbuch> lade(const std::string& name) {
        return std::make_unique<Wurfbuch>(verzeichnis->pfad(), name, ".wub");
    }
    // Ranges spread over the grid, none of them a grid point.
    static float entfernung(int i) {
        float min = rohrMin(umfang), max = rohrMax(umfang);
        return min + (max - min) * (static_cast<float>(i) + 0.37f) / 8.0f;
    }

    static Verzeichnis* verzeichnis;
    static Umfang umfang;
};
Verzeichnis* Allokation::verzeichnis = nullptr;
Umfang Allokation::umfang;

// Without this the other tests could pass with a counter that does not see
// the library's calls: a repeated load allocates the table sets inside it.
TEST_F(Allokation, ZaehltWasDieBibliothekAnfordert) {
    auto w = lade("rohr");
    Zaehlung z;
    EXPECT_EQ(w->WB_einlesen(), 0);
    EXPECT_GE(z.anzahl(), 1);
}

TEST_F(Allokation, AbfragenUnterGleichenBedingungen) {
    auto w = lade("rohr");
    const Bedingungen& b = BEDINGUNGEN[0];
    Werte vorher = frage(*w, NAME_ENTF, entfernung(3), b);
    Zaehlung z;
    for (int i = 0; i < 8; ++i) {
        Werte e = frage(*w, NAME_ENTF, entfernung(i), b);
        frage(*w, NAME_AUFSATZ, e.aufsatz, b);
        frage(*w, NAME_FLUGZEIT, e.flugzeit, b);
    }
    Werte nachher = frage(*w, NAME_ENTF, entfernung(3), b);
    EXPECT_EQ(z.anzahl(), 0);
    EXPECT_TRUE(vorher == nachher);
}

// Every call sets the current table to new conditions and computes the rows
// it needs; earlier conditions give the same results, bit for bit, as they
// gave the first time.
TEST_F(Allokation, NeuberechnungBeiJederAbfrage) {
    auto w = lade("rohr");
    Werte erste[4];
    Werte zweite[4];
    Zaehlung z;
    for (int k = 0; k < 4; ++k) erste[k] = frage(*w, NAME_ENTF, entfernung(5), BEDINGUNGEN[k]);
    for (int k = 0; k < 4; ++k) zweite[k] = frage(*w, NAME_ENTF, entfernung(5), BEDINGUNGEN[k]);
    EXPECT_EQ(z.anzahl(), 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(erste[k] == zweite[k]) << "conditions " << k;
        EXPECT_NE(erste[k].aufsatz, erste[(k + 1) % 4].aufsatz) << "conditions " << k;
    }
}

// The queries of a shared Buch under new conditions: forward, inverse, the
// batches over values (fewer than half the rows: more compute every row
// once, into memory of their own), over condition sets and paired.
TEST_F(Allokation, BuchAbfragenUnterNeuenBedingungen) {
    wurfbuch::Ladung l = wurfbuch::Buch::lade_datei(verzeichnis->pfad() + "rohr.wub");
    ASSERT_TRUE(l.buch);
    const wurfbuch::Buch& buch = *l.buch;
    wurfbuch::Bedingungen saetze[4];
    float entfernungen[4], aufsaetze[4], zeiten[4];
    for (int k = 0; k < 4; ++k) {
        const Bedingungen& b = BEDINGUNGEN[k];
        saetze[k].luftdruck = b.luftdruck, saetze[k].lufttemp = b.lufttemp, saetze[k].delta_v0 = b.delta_v0;
        saetze[k].querwind = b.querwind, saetze[k].pulvertemp = b.pulvertemp;
        entfernungen[k] = entfernung(2 * k);
        const wurfbuch::Schusswerte s = buch.nach_entfernung(entfernungen[k], saetze[k]);
        aufsaetze[k] = s.aufsatz, zeiten[k] = s.flugzeit;
    }
    wurfbuch::Schusswerte aus[4];
    float summe = 0.0f;
    Zaehlung z;
    for (int k = 0; k < 4; ++k) {
        summe += buch.nach_entfernung(entfernungen[k], saetze[k]).aufsatz;
        summe += buch.nach_aufsatz(aufsaetze[k], saetze[k]).entfernung;
        summe += buch.nach_flugzeit(zeiten[k], saetze[k]).entfernung;
    }
    buch.nach_aufsatz(aufsaetze, 4, saetze[1], aus);
    buch.nach_flugzeit(zeiten, 4, saetze[2], aus);
    buch.nach_entfernung(entfernungen[0], saetze, 4, aus);
    buch.nach_aufsatz_paarweise(aufsaetze, saetze, 4, aus);
    buch.nach_flugzeit_paarweise(zeiten, saetze, 4, aus);
    EXPECT_EQ(z.anzahl(), 0);
    EXPECT_TRUE(std::isfinite(summe));
}

// A Buch for an angle between two sections: making it takes one block, with
// neither a copy of the tables nor of the path; its queries by range take
// nothing.
TEST_F(Allokation, BuchZwischenDenAbschnitten) {
    wurfbuch::Ladung l = wurfbuch::Buch::lade_datei(verzeichnis->pfad() + "rohr.wub");
    ASSERT_TRUE(l.buch);
    const wurfbuch::Buch& buch = *l.buch;
    // The first counts, once for the book, the rows each section gives a switch.
    const float erster = buch.fuer_zielhoehe(20.0f * wurfbuch::MIL).nach_entfernung(entfernung(1)).aufsatz;
    wurfbuch::Bedingungen saetze[4];
    for (int k = 0; k < 4; ++k) {
        const Bedingungen& b = BEDINGUNGEN[k];
        saetze[k].luftdruck = b.luftdruck, saetze[k].lufttemp = b.lufttemp, saetze[k].delta_v0 = b.delta_v0;
        saetze[k].querwind = b.querwind, saetze[k].pulvertemp = b.pulvertemp;
    }
    Zaehlung machen;
    const wurfbuch::Buch zwischen = buch.fuer_zielhoehe(-70.0f * wurfbuch::MIL);
    EXPECT_EQ(machen.anzahl(), 1);
    float entfernungen[4];
    for (int k = 0; k < 4; ++k) entfernungen[k] = entfernung(2 * k);
    wurfbuch::Schusswerte aus[4];
    float summe = erster;
    Zaehlung fragen;
    for (int k = 0; k < 4; ++k) summe += zwischen.nach_entfernung(entfernungen[k], saetze[k]).aufsatz;
    zwischen.nach_entfernung(entfernungen, 4, saetze[1], aus);
    zwischen.nach_entfernung(entfernungen[0], saetze, 4, aus);
    zwischen.nach_entfernung_paarweise(entfernungen, saetze, 4, aus);
    EXPECT_EQ(fragen.anzahl(), 0);
    EXPECT_TRUE(std::isfinite(summe));
}

TEST_F(Allokation, WechselDesZielhoehenwinkels) {
    auto w = lade("rohr");
    int ergebnis[4];
    Zaehlung z;
    ergebnis[0] = w->WB_zielhoehenwinkel(50);   // stored
    ergebnis[1] = w->WB_zielhoehenwinkel(-50);  // stored
    ergebnis[2] = w->WB_zielhoehenwinkel(20);   // between 0 and 50
    ergebnis[3] = w->WB_zielhoehenwinkel(-70);  // between -100 and -50
    EXPECT_EQ(z.anzahl(), 0);
    for (int e : ergebnis) EXPECT_EQ(e, 1);
}

TEST_F(Allokation, ParabelLoesungen) {
    auto w = lade("parabel");
    float e1 = 0, a1 = 0, f1 = 0, d1 = 0, e2 = 0, a2 = 0, f2 = 0, d2 = 0;
    Zaehlung z;
    w->WB_artillerie(NAME_ENTF, 4321.0f, 0.0f, &e1, &a1, &f1, &d1, &e2, &a2, &f2, &d2);
    w->WB_artillerie(NAME_AUFSATZ, 0.5f, 0.0f, &e1, &a1, &f1, &d1, &e2, &a2, &f2, &d2);
    EXPECT_EQ(z.anzahl(), 0);
    w->WB_artillerie(NAME_ENTF, 4321.0f, 0.0f, &e1, &a1, &f1, &d1, &e2, &a2, &f2, &d2);
    EXPECT_LT(a1, 0.785f);  // both solutions were found: low and high angle
    EXPECT_GT(a2, 0.786f);
}

}  // namespace
