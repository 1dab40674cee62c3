#include "treiber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Buchmodell.h"
#include "Buchpruefung.h"
#include "Wurfbuch.h"
#include "sammlung.h"
#include "wurfbuch/Buch.h"

namespace {

const float NAN_F = std::numeric_limits<float>::quiet_NaN();
const float INF_F = std::numeric_limits<float>::infinity();
const float MAX_F = std::numeric_limits<float>::max();
const float KLEIN_F = std::numeric_limits<float>::denorm_min();

// A check of the library's own promises failed: stop as a crash would, so
// the fuzzer keeps the input.
[[noreturn]] void verletzt(const char* was) {
    std::fprintf(stderr, "Zusage verletzt: %s\n", was);
    std::abort();
}

void schreibe(const std::string& pfad, const void* daten, std::size_t groesse) {
    std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
    aus.write(static_cast<const char*>(daten), static_cast<std::streamsize>(groesse));
    if (!aus) verletzt(("cannot write " + pfad).c_str());
}

// The example books of the call target, in the order its first byte picks them.
const char* const BUCH_NAMEN[] = {"einfach", "voll", "elevation", "parabel"};
const int ANZAHL_BUECHER = 4;

struct Arbeitsplatz {
    std::string ordner;
    std::vector<std::string> dateien;
    // The books loaded once per process; every input works on a copy.
    std::unique_ptr<Wurfbuch> vorlage[ANZAHL_BUECHER];
    // The same books as wurfbuch::Buch, which must answer as the objects do.
    std::optional<wurfbuch::Buch> buch[ANZAHL_BUECHER];

    Arbeitsplatz() {
        const char* tmp = std::getenv("TMPDIR");
        std::string muster = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/wurfbuch_fuzz_XXXXXX";
        std::vector<char> puffer(muster.begin(), muster.end());
        puffer.push_back('\0');
        if (mkdtemp(puffer.data()) == nullptr) verletzt("mkdtemp failed");
        ordner = std::string(puffer.data()) + "/";

        const std::string texte[ANZAHL_BUECHER] = {buecher::einfach(), buecher::voll(), buecher::elevation(),
                                                   buecher::parabel()};
        for (int i = 0; i < ANZAHL_BUECHER; ++i) {
            std::string datei = ordner + BUCH_NAMEN[i] + ".wub";
            schreibe(datei, texte[i].data(), texte[i].size());
            dateien.push_back(datei);
            try {
                vorlage[i] = std::make_unique<Wurfbuch>(ordner, BUCH_NAMEN[i], "");
            } catch (const Wurfbuch::Fehler& f) {
                std::fprintf(stderr, "%s: %s\n", BUCH_NAMEN[i], f.what());
                verletzt("an example book does not load");
            }
            buch[i] = wurfbuch::Buch::lade_datei(datei, {true}).buch;
            if (!buch[i]) verletzt("an example book does not load as a Buch");
        }
        dateien.push_back(ordner + "buch.wub");
        dateien.push_back(ordner + "geschrieben.wub");
    }

    ~Arbeitsplatz() {
        for (const auto& d : dateien) std::remove(d.c_str());
        rmdir(ordner.c_str());
    }
};

Arbeitsplatz& platz() {
    static Arbeitsplatz p;
    return p;
}

// Loads again; a refusal is a Fehler like any other.
void neuLaden(Wurfbuch& w) {
    try {
        w.WB_einlesen();
    } catch (const Wurfbuch::Fehler&) {
    }
}

// Results of the queries, compared bit for bit (NaN included) between objects
// that must behave alike.
struct Ergebnisse {
    std::vector<std::uint32_t> bits;
    void operator<<(float x) {
        std::uint32_t b;
        std::memcpy(&b, &x, sizeof b);
        bits.push_back(b);
    }
    void operator<<(int x) { bits.push_back(static_cast<std::uint32_t>(x)); }
};

void tafelwerte(Wurfbuch& w, Ergebnisse& e, int selektor, float wert, const float* b) {
    float r[4] = {-7.0f, -7.0f, -7.0f, -7.0f};
    w.WB_tafelwerte(static_cast<TAFEL_NAMEN_ET>(selektor), wert, b[0], b[1], b[2], b[3], b[4], &r[0], &r[1], &r[2],
                    &r[3]);
    for (float x : r) e << x;
}

void artillerie(Wurfbuch& w, Ergebnisse& e, int selektor, float wert) {
    float r[8] = {-7.0f, -7.0f, -7.0f, -7.0f, -7.0f, -7.0f, -7.0f, -7.0f};
    w.WB_artillerie(static_cast<TAFEL_NAMEN_ET>(selektor), wert, NAN_F, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
                    &r[7]);
    for (float x : r) e << x;
}

bool gleicheBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A query of a Buch against the object's answer to it on the same state:
// the same bits wherever the Buch gives values (it gives none where the
// object leaves its results untouched or gives zeros).
void vergleicheTafelwerte(Wurfbuch& w, const wurfbuch::Buch& buch, int selektor, float wert, const float* b) {
    if (selektor < NAME_ENTF || selektor > NAME_FLUGZEIT) return;
    wurfbuch::Bedingungen bed;
    bed.luftdruck = b[0], bed.lufttemp = b[1], bed.delta_v0 = b[2], bed.querwind = b[3], bed.pulvertemp = b[4];
    const wurfbuch::Schusswerte s = selektor == NAME_ENTF      ? buch.nach_entfernung(wert, bed)
                                    : selektor == NAME_AUFSATZ ? buch.nach_aufsatz(wert, bed)
                                                               : buch.nach_flugzeit(wert, bed);
    if (wurfbuch::verweigert(s.status)) {
        const float gegeben = selektor == NAME_ENTF ? s.entfernung : selektor == NAME_AUFSATZ ? s.aufsatz : s.flugzeit;
        const int nan = std::isnan(s.entfernung) + std::isnan(s.aufsatz) + std::isnan(s.vorhalt) + std::isnan(s.flugzeit);
        if (!gleicheBits(gegeben, wert) || nan < 3) verletzt("a refused answer gives values");
        return;
    }
    if (s.flugzeit < 0.0f || s.entfernung < 0.0f) verletzt("a Buch gives a negative time or range it does not refuse");
    float r[4] = {-7.0f, -7.0f, -7.0f, -7.0f};
    w.WB_tafelwerte(static_cast<TAFEL_NAMEN_ET>(selektor), wert, b[0], b[1], b[2], b[3], b[4], &r[0], &r[1], &r[2],
                    &r[3]);
    if (!gleicheBits(s.entfernung, r[0]) || !gleicheBits(s.aufsatz, r[1]) || !gleicheBits(s.vorhalt, r[2]) ||
        !gleicheBits(s.flugzeit, r[3]))
        verletzt("a Buch answers differently from WB_tafelwerte");
}

void vergleicheArtillerie(Wurfbuch& w, const wurfbuch::Buch& buch, int selektor, float wert) {
    if (selektor < NAME_ENTF || selektor > NAME_FLUGZEIT) return;
    const wurfbuch::Parabelwerte p = selektor == NAME_ENTF      ? buch.parabel_nach_entfernung(wert)
                                     : selektor == NAME_AUFSATZ ? buch.parabel_nach_aufsatz(wert)
                                                                : buch.parabel_nach_flugzeit(wert);
    if (wurfbuch::verweigert(p.status)) {
        if (!std::isnan(p.flach.drift) || p.hat_steil) verletzt("a refused answer gives values");
        return;
    }
    float r[8];
    w.WB_artillerie(static_cast<TAFEL_NAMEN_ET>(selektor), wert, NAN_F, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
                    &r[7]);
    // Where the Buch has no high-angle solution the object gives zeros.
    const wurfbuch::Loesung steil = p.hat_steil ? p.steil : wurfbuch::Loesung{0.0f, 0.0f, 0.0f, 0.0f};
    const float erwartet[8] = {p.flach.entfernung, p.flach.aufsatz, p.flach.flugzeit, p.flach.drift,
                               steil.entfernung,   steil.aufsatz,   steil.flugzeit,   steil.drift};
    for (int i = 0; i < 8; ++i) {
        if (!gleicheBits(erwartet[i], r[i]))
            verletzt("a Buch answers differently from WB_artillerie");
    }
}

// A few queries of every kind under the standard conditions and odd ones.
void vergleicheMitBuch(Wurfbuch& w, const wurfbuch::Buch& buch) {
    float min, max, delta;
    w.WB_entfernung_range(&min, &max, &delta);
    const float standard[5] = {*buch.standardbedingungen().luftdruck, *buch.standardbedingungen().lufttemp,
                               *buch.standardbedingungen().delta_v0, *buch.standardbedingungen().querwind,
                               *buch.standardbedingungen().pulvertemp};
    const float anders[5] = {990.0f, -10.0f, 3.0f, 6.0f, 1e30f};
    for (float wert : {min, max, (min + max) / 2, max + delta, -min, NAN_F, 0.3f, 40.0f}) {
        for (int selektor = NAME_ENTF; selektor <= NAME_FLUGZEIT; ++selektor) {
            vergleicheTafelwerte(w, buch, selektor, wert, standard);
            vergleicheTafelwerte(w, buch, selektor, wert, anders);
            vergleicheArtillerie(w, buch, selektor, wert);
        }
    }
}

// A text of a record: ended by a 0 within its buffer.
template <std::size_t N>
int textLaenge(const char (&text)[N], const char* was) {
    std::size_t n = strnlen(text, N);
    if (n == N) verletzt(was);
    return static_cast<int>(n);
}

void tafelLesen(Ergebnisse& e, const tafel_typ& t) {
    e << t.anzahl_elev_tafeln, e << t.zeilen;
    for (int i = 0; i < 5; ++i) e << t.spalten_index[i];
    const beleg_typ& b = t.belegung;
    e << b.zeilenlaenge, e << b.zielhoehenwinkel;
    e << textLaenge(b.parameter, "a PARAMETER is not ended within its buffer");
    for (const spalte_typ& s : b.spalte) {
        e << textLaenge(s.name, "a column name is not ended within its buffer");
        e << textLaenge(s.einheit, "a unit is not ended within its buffer");
        e << s.wert;
    }
    if (t.zeilen < 0 || t.zeilen > 600) verletzt("a table holds a row count outside 0 to 600");
    for (int i = 0; i < t.zeilen; ++i) {
        for (float x : t.daten[i].werte) e << x;
    }
}

// Every field of the view: each table of each set, the correction tables,
// the header, the sections, and the lookups; indices outside their ranges too.
void ansichtLesen(const Wurfbuch& w, Ergebnisse& e) {
    const Buchansicht a = w.WB_ansicht();
    e << static_cast<int>(a.datei().size());
    const param_typ& k = a.kopf();
    e << textLaenge(k.munition, "MUNITION is not ended within its buffer");
    e << textLaenge(k.version, "VERSION is not ended within its buffer");
    e << textLaenge(k.ballistik, "BALLISTIK is not ended within its buffer");
    for (float x : {k.kaliber, k.masse, k.v_0, k.luftdruck, k.lufttemp, k.delta_v0, k.querwind, k.pulvertemp,
                    k.laengswind, k.min, k.max, k.delta, k.scheitel, k.zielhoehenwinkel})
        e << x;
    e << static_cast<int>(a.parabel());
    const int n = a.abschnitte();
    if (n < 0 || n > 25) verletzt("a book holds a number of sections outside 0 to 25");
    e << n;
    for (int i = -1; i <= n + 1; ++i) e << a.winkel(i);
    for (int satz = -1; satz <= n + 1; ++satz) {
        for (int t = -1; t <= 14; ++t) tafelLesen(e, a.tafel(satz, t));
    }
    tafelLesen(e, a.aktuelle_tafel());
    e << a.abfragezeilen();
    for (int c = -1; c <= 3; ++c) {
        const korr_typ& kt = a.korrektur(c);
        e << textLaenge(kt.parameter, "a correction PARAMETER is not ended within its buffer");
        e << textLaenge(kt.belegung, "a correction BELEGUNG is not ended within its buffer");
        if (kt.zeilen < 0 || kt.zeilen > 600) verletzt("a correction table holds a row count outside 0 to 600");
        e << kt.zeilen;
        for (int i = 0; i < kt.zeilen; ++i) {
            for (float x : kt.daten[i].werte) e << x;
        }
    }
    e << a.aufsatz_spalte(), e << a.vorhalt_spalte(), e << a.flugzeit_spalte();
    for (const char* p : {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND", "", "X"}) {
        for (const char* s : {"AUFSATZ", "VORHALT", "FLUGZEIT", "ENTF", ""}) e << a.wirkungstafel(p, s);
    }
    e << a.korrekturtafel("PULVERTEMP", "DELTA_V0");
    e << a.korrekturtafel(std::string(60, 'P'), "");
}

// Every public query once or more, with the book's own values and odd ones.
Ergebnisse befrage(Wurfbuch& w) {
    Ergebnisse e;
    ansichtLesen(w, e);
    std::string meldung;
    e << w.WB_status(&meldung);
    e << static_cast<int>(meldung.size());
    w.WB_status(nullptr);
    const char* version = w.WB_version();
    if (version == nullptr || strnlen(version, 48) == 48) verletzt("WB_version is not a text of at most 47 characters");
    e << static_cast<int>(std::strlen(version));

    float kaliber, masse, v0, min, max, delta;
    w.WB_muni_parameter(&kaliber, &masse, &v0);
    w.WB_entfernung_range(&min, &max, &delta);
    e << kaliber, e << masse, e << v0, e << min, e << max, e << delta;

    static const char* const NAMEN[][2] = {
        {"LUFTDRUCK", ""},
        {"LUFTTEMP", ""},
        {"DELTA_V0", ""},
        {"QUERWIND", ""},
        {"PULVERTEMP", ""},
        {"laengswind", ""},
        {"luftdruck", "aufsatz"},
        {"DELTA_V0", "FLUGZEIT"},
        {"QUERWIND", "VORHALT"},
        {"STANDARD", "ENTF"},
        {"", ""},
        {"", "AUFSATZ"},
        {"UNBEKANNT", "X"},
    };
    float norm[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < static_cast<int>(sizeof NAMEN / sizeof NAMEN[0]); ++i) {
        float x = -7.0f;
        e << w.WB_std_parameter(NAMEN[i][0], NAMEN[i][1], &x);
        e << x;
        if (i < 5) norm[i] = x;
    }
    float x = -7.0f;
    e << w.WB_std_parameter(std::string(300, 'L'), "AUFSATZ", &x);
    e << w.WB_std_parameter("LUFTDRUCK", std::string(48, 'A'), &x);
    e << w.WB_std_parameter(std::string("LUFT\0DRUCK", 10), "", &x);
    e << x;

    // Conditions: the book's standard ones, others, and ones that are no numbers.
    const float bedingungen[][5] = {
        {norm[0], norm[1], norm[2], norm[3], norm[4]},
        {norm[0] - 30, norm[1] + 20, norm[2] + 5, norm[3] - 8, norm[4] - 40},
        {NAN_F, INF_F, -INF_F, MAX_F, -MAX_F},
        {0, 0, 0, 0, 0},
    };
    const float werte_entf[] = {min, max, (min + max) / 2, min - delta, max + 3 * delta, 0, NAN_F, INF_F, -1e30f};
    const float werte_winkel[] = {0.01f, 0.1f, 0.5f, 1.0f, -0.2f, NAN_F, -INF_F, KLEIN_F};
    const float werte_zeit[] = {1.0f, 10.0f, 30.0f, 100.0f, -1.0f, NAN_F, MAX_F};
    for (const auto& b : bedingungen) {
        for (float v : werte_entf) tafelwerte(w, e, NAME_ENTF, v, b);
        for (float v : werte_winkel) tafelwerte(w, e, NAME_AUFSATZ, v, b);
        for (float v : werte_zeit) tafelwerte(w, e, NAME_FLUGZEIT, v, b);
        tafelwerte(w, e, 3, min, b);
    }
    for (int s = 0; s <= 3; ++s) {
        for (float v : werte_entf) artillerie(w, e, s, v);
        artillerie(w, e, s, 0.5f);
        artillerie(w, e, s, 20.0f);
    }

    // Switching the target elevation: stored angles, angles between, beyond
    // and no angles at all; every switch followed by queries.
    const float winkel[] = {5, 2.5f, -10, 12, 0.4f, NAN_F, -INF_F, 0};
    for (float h : winkel) {
        e << w.WB_zielhoehenwinkel(h);
        ansichtLesen(w, e);
        tafelwerte(w, e, NAME_ENTF, (min + max) / 2, bedingungen[0]);
        tafelwerte(w, e, NAME_AUFSATZ, 0.1f, bedingungen[1]);
        artillerie(w, e, NAME_ENTF, (min + max) / 2);
    }
    return e;
}

// A few calls that touch the working set, the stored sets and the current table.
void kurzBefragen(Wurfbuch& w) {
    Ergebnisse e;
    const float norm[5] = {1013, 15, 0, 0, 21};
    tafelwerte(w, e, NAME_ENTF, 2000, norm);
    w.WB_zielhoehenwinkel(2.5f);
    tafelwerte(w, e, NAME_AUFSATZ, 0.1f, norm);
    artillerie(w, e, NAME_ENTF, 3000);
}

void vergleiche(const Ergebnisse& a, const Ergebnisse& b, const char* was) {
    if (a.bits != b.bits) verletzt(was);
}

// The writer refuses the model of a loaded book with a message, or writes a
// text that loads as exactly that model.
void schreibeUndLiesZurueck(const Wurfbuch& w) {
    const buchmodell_typ modell = WB_buchmodell(w.WB_ansicht());
    std::string text;
    try {
        text = WB_buchtext(modell);
    } catch (const Schreibfehler& f) {
        if (std::strlen(f.what()) == 0) verletzt("a model was refused without a message");
        return;
    }
    schreibe(platz().ordner + "geschrieben.wub", text.data(), text.size());
    try {
        Wurfbuch gelesen(platz().ordner, "geschrieben", ".wub");
        if (!WB_modellunterschied(modell, WB_buchmodell(gelesen.WB_ansicht())).empty())
            verletzt("a written book reads back as another model");
    } catch (const Wurfbuch::Fehler&) {
        verletzt("a written book does not load");
    }
}

}  // namespace

const std::string& arbeitsOrdner() { return platz().ordner; }

namespace {

// The objects the inputs work on. They are large, and freshly mapped memory
// is what a run spends most of its time on, so every input reuses the same
// memory: copies go into existing objects, and the object built from the
// input is constructed in place.
struct Objekte {
    alignas(Wurfbuch) unsigned char neu[sizeof(Wurfbuch)];
    alignas(Wurfbuch) unsigned char bewegt_neu[sizeof(Wurfbuch)];
    std::unique_ptr<Wurfbuch> kopie = std::make_unique<Wurfbuch>(*platz().vorlage[0]);
    std::unique_ptr<Wurfbuch> bewegt = std::make_unique<Wurfbuch>(*platz().vorlage[0]);
    std::unique_ptr<Wurfbuch> vorher = std::make_unique<Wurfbuch>(*platz().vorlage[0]);
    std::unique_ptr<Wurfbuch> arbeit = std::make_unique<Wurfbuch>(*platz().vorlage[0]);
    std::unique_ptr<Wurfbuch> hilf = std::make_unique<Wurfbuch>(*platz().vorlage[0]);
};

Objekte& objekte() {
    static Objekte* o = new Objekte;
    return *o;
}

// Gives back the table sets the reused objects hold, so that every input
// frees what it allocates: the fuzzer then has no cause to suspect a leak.
void raeumeAuf(Objekte& o) {
    const Wurfbuch& ohne_saetze = *platz().vorlage[0];
    for (Wurfbuch* w : {o.kopie.get(), o.bewegt.get(), o.vorher.get(), o.arbeit.get(), o.hilf.get()}) *w = ohne_saetze;
}

}  // namespace

void pruefeBuch(const std::uint8_t* daten, std::size_t groesse) {
    Arbeitsplatz& p = platz();
    Objekte& o = objekte();
    schreibe(p.ordner + "buch.wub", daten, groesse);

    // A new object from the bytes.
    Wurfbuch* w = nullptr;
    try {
        w = new (o.neu) Wurfbuch(p.ordner, "buch", ".wub");
    } catch (const Wurfbuch::Fehler& f) {
        if (f.text.empty() || std::strlen(f.what()) == 0) verletzt("a new object was refused without a message");
    }
    // The same bytes as a Buch: loaded exactly when the object is, refused
    // with the same message, and answering as the object.
    // Taken with its check errors, so that its answers can be compared.
    wurfbuch::Ladeoptionen annehmen;
    annehmen.fehler_annehmen = true;
    const wurfbuch::Ladung ladung = wurfbuch::Buch::lade_text(
        std::string_view(reinterpret_cast<const char*>(daten), groesse), p.ordner + "buch.wub", annehmen);
    if (ladung.buch.has_value() != (w != nullptr))
        verletzt("a Buch loads where the object does not, or not where it does");
    if (!ladung.ergebnis && (ladung.ergebnis.meldung.empty() || ladung.ergebnis.original.empty()))
        verletzt("a Buch was refused without a message");
    if (w != nullptr) {
        vergleicheMitBuch(*w, *ladung.buch);
        // A copy, and objects moved from a copy, answer as the original.
        *o.kopie = *w;
        Wurfbuch* neu_bewegt = new (o.bewegt_neu) Wurfbuch(std::move(*o.kopie));
        *o.bewegt = std::move(*neu_bewegt);
        schreibeUndLiesZurueck(*w);
        Ergebnisse original = befrage(*w);
        vergleiche(original, befrage(*o.bewegt), "a copy answers differently from its original");
        befrage(*neu_bewegt);  // what a move leaves behind stays usable
        neu_bewegt->~Wurfbuch();

        // Another book loaded into it.
        w->WB_setze_pfad(p.ordner, BUCH_NAMEN[0], "");
        neuLaden(*w);
        befrage(*w);
    }

    // The bytes loaded into an object that held a book: with parabolic
    // ballistics, a full plain one, or, for one input length in eight, one
    // with target-elevation sections (its copy costs more than all the rest).
    // A refused load must leave an object that every call can still use, and
    // that can load a good book again. Bytes that load are tried so for one
    // length in four only: a load starts afresh, and loading them again
    // would double the time of the largest inputs.
    bool geladen = w != nullptr;
    if (geladen) w->~Wurfbuch();
    if (!geladen || groesse % 4 == 0) {
        static const int VORHER[] = {2, 3, 1, 3, 1, 3, 1, 0};
        *o.vorher = *p.vorlage[VORHER[groesse % 8]];
        o.vorher->WB_setze_pfad(p.ordner, "buch", ".wub");
        neuLaden(*o.vorher);
        befrage(*o.vorher);
        o.vorher->WB_setze_pfad(p.ordner, BUCH_NAMEN[0], "");
        neuLaden(*o.vorher);
        befrage(*o.vorher);
    }
    raeumeAuf(o);
}

namespace {

// Whether the findings hold an error; each must name a rule, a place inside
// the book, what is wrong and how to mend it.
bool pruefeBefunde(const std::vector<Befund>& befunde, const std::string& datei, long zeilen, bool geordnet) {
    bool fehler = false;
    int vorher = 0;
    for (const Befund& b : befunde) {
        if (b.datei != datei) verletzt("a finding names another file");
        if (b.meldung.empty() || b.abhilfe.empty()) verletzt("a finding without message or fix");
        BEFUND_SCHWERE_ET schwere;
        if (!WB_pruefregel(b.regel, &schwere)) verletzt("a finding names a rule the table of rules does not have");
        else if (b.schwere != schwere) verletzt("a finding's severity is not its rule's");
        if (b.zeile < 0 || b.zeile > zeilen || b.spalte < 0 || (b.zeile == 0) != (b.spalte == 0))
            verletzt("a finding points outside the book");
        if (geordnet && b.zeile < vorher) verletzt("the findings are not in the order of the book");
        vorher = b.zeile;
        fehler = fehler || b.schwere == SCHWERE_FEHLER;
    }
    return fehler;
}

// Of several correction tables for the same PARAMETER and BELEGUNG only the
// first is ever used: the models are compared on those.
void nurErsteKorrekturen(buchmodell_typ& m) {
    std::vector<buchkorrektur_typ> erste;
    for (const auto& k : m.korrekturen) {
        const bool da = std::any_of(erste.begin(), erste.end(), [&](const buchkorrektur_typ& e) {
            return e.parameter == k.parameter && e.belegung == k.belegung;
        });
        if (!da) erste.push_back(k);
    }
    m.korrekturen = erste;
}

}  // namespace

void pruefePruefung(const std::uint8_t* daten, std::size_t groesse) {
    const std::string datei = platz().ordner + "buch.wub";
    schreibe(datei, daten, groesse);
    const long zeilen = static_cast<long>(std::count(daten, daten + groesse, static_cast<std::uint8_t>('\n'))) + 1;
    const bool fehler = pruefeBefunde(WB_pruefe_datei(datei), datei, zeilen, true);

    // The model of what is written: where it is clear, the writer takes it
    // or refuses it with a message; and a book the check passes is read as
    // exactly that model.
    buchmodell_typ geschrieben;
    if (pruefeBefunde(WB_geschriebenes_buchmodell(datei, &geschrieben), datei, zeilen, false)) return;
    try {
        WB_buchtext(geschrieben);
    } catch (const Schreibfehler&) {
    }
    if (fehler) return;
    buchmodell_typ gelesen;
    try {
        Wurfbuch buch(platz().ordner, "buch.wub", "");
        gelesen = WB_buchmodell(buch.WB_ansicht());
    } catch (const Wurfbuch::Fehler&) {
        verletzt("a book the check passes does not load");
    }
    nurErsteKorrekturen(geschrieben);
    nurErsteKorrekturen(gelesen);
    const std::string unterschied = WB_modellunterschied(geschrieben, gelesen);
    if (!unterschied.empty())
        verletzt(("a book the check passes is read differently from how it is written: " + unterschied).c_str());
}

// ---------------------------------------------------------------------------
// Calls with arbitrary arguments

namespace {

// Takes arguments from the input bytes; once they run out, every argument is 0.
class Leser {
public:
    Leser(const std::uint8_t* daten, std::size_t groesse) : daten_(daten), groesse_(groesse) {}
    bool leer() const { return pos_ >= groesse_; }
    std::uint8_t byte() { return pos_ < groesse_ ? daten_[pos_++] : 0; }
    std::uint32_t wort() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = (w << 8) | byte();
        return w;
    }
    // A float: mostly raw bits (NaN, infinities, huge and tiny values come
    // from those), sometimes one of the values a book deals in.
    float zahl() {
        static const float AUSWAHL[] = {0.0f,   -0.0f,   1.0f,    -1.0f,   NAN_F,   INF_F,    -INF_F,  MAX_F,
                                        -MAX_F, KLEIN_F, 1000.0f, 2000.0f, 3000.0f, 20000.0f, 0.1f,    5.0f,
                                        10.0f,  2.5f,    -5.0f,   1013.0f, 15.0f,   21.0f,    6000.0f, 1e30f};
        std::uint8_t art = byte();
        const std::size_t n = sizeof AUSWAHL / sizeof AUSWAHL[0];
        if (art < n) return AUSWAHL[art];
        std::uint32_t bits = wort();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A selector: the three names, the one more value the enumeration's range
    // holds, or any int at all.
    int selektor() {
        std::uint8_t art = byte();
        if (art < 0xF0) return art % 4;
        return static_cast<int>(wort());
    }
    // A text: raw bytes (zeros and bytes above 127 included) or a long run of
    // one character.
    std::string text() {
        std::uint8_t laenge = byte();
        if (laenge >= 0xE0) {
            std::size_t n = static_cast<std::size_t>(laenge - 0xDF) * 200 + byte();
            return std::string(n, static_cast<char>(byte()));
        }
        std::string s;
        for (int i = 0; i < laenge && !leer(); ++i) s += static_cast<char>(byte());
        return s;
    }

private:
    const std::uint8_t* daten_;
    std::size_t groesse_;
    std::size_t pos_ = 0;
};

// A text that names no other folder: the loads stay inside the process's
// folder or the working directory, whatever the input holds.
std::string ohneOrdner(std::string s) {
    for (char& c : s) {
        if (c == '/') c = '_';
    }
    return s;
}

std::string pfadWahl(Leser& l, const std::string& ordner) {
    switch (l.byte() % 7) {
        case 0:
            return ordner;
        case 1:
            return "";
        case 2:
            return ordner.substr(0, ordner.size() - 1);  // without the trailing '/'
        case 3: {
            // The folder padded with "./" to a length around the path limit.
            std::string s = ordner;
            std::size_t ziel = 200 + l.byte() / 2;
            while (s.size() + 2 <= ziel) s += "./";
            if (s.size() < ziel) s += "/";
            return s;
        }
        case 4:
            return ordner + ohneOrdner(l.text());
        case 5:
            return std::string(l.byte() + 200, 'x');
        default:
            return ohneOrdner(l.text());
    }
}

std::string nameWahl(Leser& l) {
    std::uint8_t art = l.byte();
    if (art % 6 < 4) return BUCH_NAMEN[art % 6];
    if (art % 6 == 4) return ohneOrdner(l.text());
    return std::string(l.byte() + 200, 'n');
}

std::string endungWahl(Leser& l) {
    switch (l.byte() % 4) {
        case 0:
            return "";
        case 1:
            return ".wub";
        case 2:
            return "wub";
        default:
            return ohneOrdner(l.text());
    }
}

}  // namespace

// One object under a run of calls, with the Buch in the same state while the
// calls keep it one a Buch can reach (an example book and switches of
// elevation); none after a load.
struct Aufrufe {
    Arbeitsplatz& p;
    Objekte& o;
    Leser& l;
    Wurfbuch* w;
    std::optional<wurfbuch::Buch> buch;
    Ergebnisse e;

    // The queries and getters, compared with the Buch where there is one.
    void frage(int art) {
        switch (art) {
            case 0: {
                int s = l.selektor();
                float wert = l.zahl();
                float b[5];
                for (float& x : b) x = l.zahl();
                tafelwerte(*w, e, s, wert, b);
                if (buch) vergleicheTafelwerte(*w, *buch, s, wert, b);
                break;
            }
            case 1: {
                int s = l.selektor();
                float wert = l.zahl();
                float r[8];
                w->WB_artillerie(static_cast<TAFEL_NAMEN_ET>(s), wert, l.zahl(), &r[0], &r[1], &r[2], &r[3], &r[4],
                                 &r[5], &r[6], &r[7]);
                if (buch) vergleicheArtillerie(*w, *buch, s, wert);
                break;
            }
            case 2: {
                const float winkel = l.zahl();
                e << w->WB_zielhoehenwinkel(winkel);
                // A Buch takes the angle in radians. One made for an angle
                // that is not finite refuses every answer, where the object
                // goes on with some set; so does one whose angle comes back
                // to another whole mil.
                const float bogen = winkel * wurfbuch::MIL;
                if (buch && std::isfinite(bogen) && std::round(bogen / wurfbuch::MIL) == std::round(winkel))
                    buch = buch->fuer_zielhoehe(bogen);
                else buch.reset();
                break;
            }
            case 3: {
                std::string parameter = l.text();
                std::string spalte = l.text();
                float x = -7.0f;
                e << w->WB_std_parameter(parameter, spalte, &x);
                e << x;
                break;
            }
            default: {
                std::string m;
                e << w->WB_status(&m);
                if (strnlen(w->WB_version(), 48) == 48) verletzt("WB_version is not a text of at most 47 characters");
                float a, b, c;
                w->WB_muni_parameter(&a, &b, &c);
                w->WB_entfernung_range(&a, &b, &c);
                break;
            }
        }
    }

    // A new path, loaded or not, or a load from the path the object has.
    void lade(bool neuerPfad) {
        if (neuerPfad) {
            std::string pfad = pfadWahl(l, p.ordner);
            std::string name = nameWahl(l);
            std::string endung = endungWahl(l);
            w->WB_setze_pfad(pfad, name, endung);
            if (l.byte() % 2 != 0) return;
        }
        neuLaden(*w);
        buch.reset();
    }

    // Copies and moves: from a book with another number of table sets, to
    // itself, and with the object as the source.
    void kopiere(int art) {
        switch (art) {
            case 0: {
                const int i = l.byte() % ANZAHL_BUECHER;
                *w = *p.vorlage[i];
                buch = p.buch[i];
                break;
            }
            case 1: {
                const int i = l.byte() % ANZAHL_BUECHER;
                *o.hilf = *p.vorlage[i];
                *w = std::move(*o.hilf);
                buch = p.buch[i];
                kurzBefragen(*o.hilf);  // what is left of the source stays usable
                break;
            }
            case 2: {
                Wurfbuch& selbst = *w;
                *w = selbst;
                *w = std::move(selbst);
                break;
            }
            default:
                *o.hilf = *w;
                *w = std::move(*o.hilf);
                kurzBefragen(*o.hilf);
                break;
        }
    }
};

void pruefeAufrufe(const std::uint8_t* daten, std::size_t groesse) {
    Leser l(daten, groesse);
    Aufrufe a{platz(), objekte(), l, objekte().arbeit.get(), std::nullopt, {}};
    const int erstes = l.byte() % ANZAHL_BUECHER;
    *a.w = *a.p.vorlage[erstes];
    a.buch = a.p.buch[erstes];

    for (int schritt = 0; schritt < 64 && !l.leer(); ++schritt) {
        const int art = l.byte() % 12;
        if (art < 5) a.frage(art);
        else if (art < 8) a.lade(art != 7);
        else a.kopiere(art - 8);
    }
    befrage(*a.w);
    raeumeAuf(a.o);
}
