// Benchmarks of loading a book and of the firing-data queries, each measured
// in the same run against a baseline: the least work any implementation of
// that operation must do. The summary at the end gives every figure as a
// ratio to its baseline, so that the figures compare across machines.
//
//   wurfbuch_bench [--benchmark_filter=...] [--benchmark_repetitions=N] [...]
//
// Books: every *.wub of the examples folder, a generated gun book of 25
// target elevation sections with 12 non-standard tables of 600 rows each,
// the same with one section, and a generated book with parabolic
// ballistics of 600 rows. The gun book
// is also built from its tables (a manifest and CSV files), as
// `wurfbuch build` builds it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Buchmodell.h"
#include "Buchpruefung.h"
#include "Wurfbuch.h"
#include "dateien.h"
#include "sammlung.h"
#include "tabellenbuch.h"
#include "wurfbuch/Buch.h"

using namespace buecher;

namespace {

// ---------------------------------------------------------------------------
// Books

struct Buch {
    std::string name;
    std::string verzeichnis;  // with a final '/'
    bool parabel = false;
    bool abschnitte = false;  // has target elevation sections
    float min = 0, max = 0, delta = 0;
    int zeilen = 0;  // rows of the range grid
    std::string datei() const { return verzeichnis + name + ".wub"; }
    std::unique_ptr<Wurfbuch> lade() const { return std::make_unique<Wurfbuch>(verzeichnis, name, ".wub"); }
};

// Loads the book once to learn its kind and grid; false when it does not load.
bool untersuche(Buch& b) {
    std::unique_ptr<Wurfbuch> w;
    try {
        w = b.lade();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: not loaded: %s\n", b.datei().c_str(), e.what());
        return false;
    }
    std::string meldung;
    if (w->WB_status(&meldung) != 0) std::fprintf(stderr, "%s: data errors: %s\n", b.datei().c_str(), meldung.c_str());
    w->WB_entfernung_range(&b.min, &b.max, &b.delta);
    b.zeilen = b.delta > 0 ? static_cast<int>((b.max - b.min) / b.delta) + 1 : 0;
    b.zeilen = std::min(b.zeilen, 600);
    const Buchansicht ansicht = w->WB_ansicht();
    b.parabel = ansicht.parabel();
    b.abschnitte = ansicht.abschnitte() > 0;
    return b.zeilen >= 2;
}

// Five conditions of a query.
struct Bedingungen {
    float luftdruck, lufttemp, delta_v0, querwind, pulvertemp;
};

// Sixteen sets of conditions, each differing from the one before in all
// five values, and a fixed non-standard set for the cached queries.
Bedingungen wechselnde(int k) {
    float f = static_cast<float>(k);
    return {990.0f + 2.5f * f, 5.0f + 1.25f * f, -8.0f + f, -6.0f + 0.75f * f, 2.5f * f};
}
const Bedingungen FEST = {990.0f, 25.0f, 3.0f, 4.0f, 30.0f};

// Sixteen query values spread over [min, max], none on a grid point.
std::vector<float> verteilt(float min, float max) {
    std::vector<float> werte;
    for (int j = 0; j < 16; ++j) werte.push_back(min + (max - min) * (static_cast<float>(j) + 0.43f) / 16.0f);
    return werte;
}

// ---------------------------------------------------------------------------
// Baselines

// The interpolation every reader of a table must do: a straight line
// through two points.
inline float linie(float x, float y1, float y2, float x1, float x2) {
    float nenner = x1 - x2;
    if (nenner == 0.0f) return y2;
    return y2 + (x - x2) * ((y1 - y2) / nenner);
}

// Load baseline: read the file and convert every number in it.
__attribute__((noinline)) double basisLaden(const std::string& datei) {
    std::FILE* f = std::fopen(datei.c_str(), "r");
    if (f == nullptr) return 0.0;
    std::vector<char> text;
    char block[1 << 16];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.insert(text.end(), block, block + n);
    std::fclose(f);
    double summe = 0.0;
    const char* p = text.data();
    const char* ende = p + text.size();
    auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    while (p < ende) {
        if (ziffer(*p) || ((*p == '-' || *p == '.') && p + 1 < ende && ziffer(p[1]))) {
            float wert = 0.0f;
            std::from_chars_result r = std::from_chars(p, ende, wert);
            summe += wert;
            p = r.ptr > p ? r.ptr : p + 1;
        } else {
            ++p;
        }
    }
    return summe;
}

// Cached-query baseline: a scan over one float array of ranges to the
// bracketing pair, and one interpolation.
__attribute__((noinline)) float basisSuche(const float* x, const float* y, int n, float v) {
    int l = 0;
    for (; l < n; ++l) {
        if (x[l] == v) return y[l];
        if (x[l] > v) break;
    }
    if (l == 0) l = 1;
    if (l == n) l = n - 1;
    return linie(v, y[l - 1], y[l], x[l - 1], x[l]);
}

// Recomputation baseline: tables of the same shape as a book's, with every
// table, column and level already looked up. A pass computes each row from
// three interpolations in the standard table and ten deviations, each two
// interpolations along the range and one between the levels.
struct BasisTafeln {
    struct Nachschlag {
        const daten_typ* tafel;
        int spalte_1, spalte_2;
        float stufe_1, stufe_2;
    };
    int n = 0;
    std::vector<daten_typ> standard;
    std::vector<daten_typ> abweichungen[10];
    std::vector<daten_typ> aus;
    Nachschlag nachschlag[10];
    float faktor[2] = {0.00098174775f, 0.00098174775f};

    BasisTafeln(float min, float delta, int zeilen) : n(zeilen), standard(zeilen), aus(zeilen) {
        for (int i = 0; i < n; ++i) {
            float x = (min + delta * static_cast<float>(i)) / 1000.0f;
            standard[i].werte[0] = min + delta * static_cast<float>(i);
            standard[i].werte[1] = 10.0f * x + 0.4f * x * x;
            standard[i].werte[2] = 0.2f * x;
            standard[i].werte[3] = 1.4f * x + 0.05f * x * x;
        }
        const float stufen[4] = {-20.0f, -10.0f, 10.0f, 20.0f};
        for (int s = 0; s < 10; ++s) {
            abweichungen[s].resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                abweichungen[s][i].werte[0] = standard[i].werte[0];
                for (int c = 1; c <= 4; ++c)
                    abweichungen[s][i].werte[c] =
                        0.01f * static_cast<float>(s + 1) * stufen[c - 1] * standard[i].werte[0] / 1000.0f;
            }
            nachschlag[s] = {abweichungen[s].data(), 2, 3, -10.0f, 10.0f};
        }
    }
};

__attribute__((noinline)) void basisNeuberechnung(BasisTafeln& t, const float* bedingung) {
    const daten_typ* std_d = t.standard.data();
    for (int i = 0; i < t.n; ++i) {
        float entf = std_d[i].werte[0];
        int r = i < t.n - 1 ? i : t.n - 2;
        float x2 = std_d[r].werte[0];
        float x1 = std_d[r + 1].werte[0];
        float s[3];
        for (int q = 0; q < 3; ++q) s[q] = linie(entf, std_d[r + 1].werte[q + 1], std_d[r].werte[q + 1], x1, x2);
        float d[10];
        for (int k = 0; k < 10; ++k) {
            const BasisTafeln::Nachschlag& a = t.nachschlag[k];
            float d1 = linie(entf, a.tafel[r + 1].werte[a.spalte_1 - 1], a.tafel[r].werte[a.spalte_1 - 1], x1, x2);
            float d2 = linie(entf, a.tafel[r + 1].werte[a.spalte_2 - 1], a.tafel[r].werte[a.spalte_2 - 1], x1, x2);
            d[k] = linie(bedingung[k], d2, d1, a.stufe_2, a.stufe_1);
        }
        float* aus = t.aus[i].werte;
        aus[0] = entf;
        aus[1] = (s[0] + (d[0] + d[3] + d[6])) * t.faktor[0];
        aus[2] = (s[1] + (d[1] + d[4] + d[7] + d[9])) * t.faktor[1];
        aus[3] = s[2] + (d[2] + d[5] + d[8]);
    }
}

// ---------------------------------------------------------------------------
// Benchmarks

void laden(benchmark::State& state, const Buch* b) {
    for (auto _ : state) {
        std::unique_ptr<Wurfbuch> w = b->lade();
        benchmark::DoNotOptimize(w.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(b->datei())));
}

void basisLadenBM(benchmark::State& state, const Buch* b) {
    for (auto _ : state) benchmark::DoNotOptimize(basisLaden(b->datei()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(b->datei())));
}

// Cached query: the conditions stay; the value given changes.
void abfrage(benchmark::State& state, const Buch* b, TAFEL_NAMEN_ET name) {
    std::unique_ptr<Wurfbuch> w = b->lade();
    const Bedingungen& c = FEST;
    std::vector<float> werte = verteilt(b->min, b->max);
    // Elevation settings and times of flight at those ranges.
    for (float& v : werte) {
        float e = 0, a = 0, vh = 0, f = 0;
        w->WB_tafelwerte(NAME_ENTF, v, c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &e, &a, &vh, &f);
        if (name == NAME_AUFSATZ) v = a;
        if (name == NAME_FLUGZEIT) v = f;
    }
    float e = 0, a = 0, vh = 0, f = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        w->WB_tafelwerte(name, werte[k], c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &e, &a, &vh,
                         &f);
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(vh);
        benchmark::DoNotOptimize(f);
        k = (k + 1) & 15;
    }
}

// The scan over the book's rows, and (zeilen 600) the bare scan over 600
// floats that every book's queries are set against.
void basisSucheBM(benchmark::State& state, const Buch* b, int zeilen) {
    Buch gitter = *b;
    gitter.zeilen = zeilen;
    gitter.max = gitter.min + gitter.delta * static_cast<float>(zeilen - 1);
    b = &gitter;
    std::vector<float> x(static_cast<std::size_t>(b->zeilen)), y(x.size());
    for (int i = 0; i < b->zeilen; ++i) {
        x[i] = b->min + b->delta * static_cast<float>(i);
        y[i] = 0.01f * x[i] + 0.000004f * x[i] * x[i];
    }
    std::vector<float> werte = verteilt(b->min, b->max);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(basisSuche(x.data(), y.data(), b->zeilen, werte[k]));
        k = (k + 1) & 15;
    }
}

// Every call under new conditions: the current table is recomputed.
void neuberechnung(benchmark::State& state, const Buch* b) {
    std::unique_ptr<Wurfbuch> w = b->lade();
    std::vector<float> werte = verteilt(b->min, b->max);
    float e = 0, a = 0, v = 0, f = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        Bedingungen c = wechselnde(static_cast<int>(k));
        w->WB_tafelwerte(NAME_ENTF, werte[k], c.luftdruck, c.lufttemp, c.delta_v0, c.querwind, c.pulvertemp, &e, &a, &v,
                         &f);
        benchmark::DoNotOptimize(a);
        k = (k + 1) & 15;
    }
    state.counters["rows"] = b->zeilen;
}

void basisNeuberechnungBM(benchmark::State& state, const Buch* b) {
    BasisTafeln t(b->min, b->delta, b->zeilen);
    std::size_t k = 0;
    for (auto _ : state) {
        Bedingungen c = wechselnde(static_cast<int>(k));
        const float bedingung[10] = {c.luftdruck - 1013.25f,
                                     c.luftdruck - 1013.25f,
                                     c.luftdruck - 1013.25f,
                                     c.lufttemp - 15.0f,
                                     c.lufttemp - 15.0f,
                                     c.lufttemp - 15.0f,
                                     c.delta_v0,
                                     c.delta_v0,
                                     c.delta_v0,
                                     c.querwind};
        basisNeuberechnung(t, bedingung);
        benchmark::DoNotOptimize(t.aus.data());
        benchmark::ClobberMemory();
        k = (k + 1) & 15;
    }
    state.counters["rows"] = b->zeilen;
}

// Switching the target elevation back and forth between two angles, both
// stored (0 and 50 mils) or both between those stored angles (20 and 30).
void zielhoehenwinkel(benchmark::State& state, const Buch* b, float winkel_1, float winkel_2) {
    std::unique_ptr<Wurfbuch> w = b->lade();
    if (w->WB_zielhoehenwinkel(winkel_1) < 0) {
        state.SkipWithError("the book has no target elevation sections");
        return;
    }
    const float winkel[2] = {winkel_1, winkel_2};
    int k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w->WB_zielhoehenwinkel(winkel[k]));
        k ^= 1;
    }
}

// Many objects of one book at once, as an application that keeps one per
// gun or per ammunition holds them: each iteration makes `anzahl` new
// objects, which costs the memory's first touch, against a load of the same
// book into each of `anzahl` objects that exist already. The counter gives
// the heap bytes one object holds.
std::size_t heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void neueObjekte(benchmark::State& state, const Buch* b, int anzahl) {
    std::vector<std::unique_ptr<Wurfbuch>> objekte;
    objekte.reserve(static_cast<std::size_t>(anzahl));
    double bytes = 0;
    for (auto _ : state) {
        const std::size_t vorher = heapBytes();
        for (int i = 0; i < anzahl; ++i) objekte.push_back(b->lade());
        state.PauseTiming();
        bytes = static_cast<double>(heapBytes() - vorher) / anzahl;
        objekte.clear();
        // Freed memory goes back to the system, so that the next objects
        // touch their memory first, as new objects of a process do.
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["bytes/object"] = bytes;
    state.counters["objects"] = anzahl;
}

void neuLaden(benchmark::State& state, const Buch* b, int anzahl) {
    std::vector<std::unique_ptr<Wurfbuch>> objekte;
    for (int i = 0; i < anzahl; ++i) objekte.push_back(b->lade());
    for (auto _ : state) {
        for (const std::unique_ptr<Wurfbuch>& w : objekte) benchmark::DoNotOptimize(w->WB_einlesen());
    }
    state.counters["objects"] = anzahl;
}

// The whole check of a book: the load with its trace, the reading as a
// person reads it, and the comparison.
void pruefung(benchmark::State& state, const Buch* b) {
    for (auto _ : state) benchmark::DoNotOptimize(WB_pruefe_datei(b->datei()).size());
}

// Building the book from its tables as `wurfbuch build` does: the manifest
// and the CSV files read, the model made, the book's text written and read
// back by the writer, and the file written through a temporary file.
class Tabellen {
public:
    explicit Tabellen(const Buch& b) : ausgabe_(ordner_.pfad() + "gebaut.wub") {
        const std::unique_ptr<Wurfbuch> w = b.lade();
        for (const tabellen::Tabellentext& d : tabellen::tabellentexte(WB_buchmodell(w->WB_ansicht()))) {
            const std::string pfad = ordner_.pfad() + d.pfad;
            std::string grund;
            if (!tabellen::ordner_anlegen(pfad.substr(0, pfad.rfind('/')), &grund) ||
                !tabellen::datei_ersetzen(pfad, d.inhalt, &grund))
                std::fprintf(stderr, "cannot write %s: %s\n", pfad.c_str(), grund.c_str());
        }
    }
    std::string manifest() const { return ordner_.pfad() + tabellen::kManifestName; }
    const std::string& ausgabe() const { return ausgabe_; }

private:
    Verzeichnis ordner_;
    std::string ausgabe_;
};

void bauen(benchmark::State& state, const Tabellen* t) {
    for (auto _ : state) {
        std::string text, grund;
        tabellen::datei_lesen(t->manifest(), &text, &grund);
        const std::string buch =
            tabellen::buchtext(tabellen::lies_tabellenbuch(t->manifest(), text, tabellen::datei_lesen));
        if (!tabellen::datei_ersetzen(t->ausgabe(), buch, &grund)) state.SkipWithError(grund.c_str());
    }
}

// The namespaced interface: one immutable book, every call under new
// conditions, only the rows an answer needs computed per call from what the
// book found once.
wurfbuch::Buch festesBuch(const Buch* b) { return *wurfbuch::Buch::lade_datei(b->datei()).buch; }

wurfbuch::Bedingungen alsBedingungen(const Bedingungen& c) {
    wurfbuch::Bedingungen w;
    w.luftdruck = c.luftdruck, w.lufttemp = c.lufttemp, w.delta_v0 = c.delta_v0, w.querwind = c.querwind,
    w.pulvertemp = c.pulvertemp;
    return w;
}

void buchAbfrage(benchmark::State& state, const Buch* b, TAFEL_NAMEN_ET name) {
    const wurfbuch::Buch buch = festesBuch(b);
    std::vector<float> werte = verteilt(b->min, b->max);
    std::vector<wurfbuch::Bedingungen> bedingungen;
    for (int k = 0; k < 16; ++k) bedingungen.push_back(alsBedingungen(wechselnde(k)));
    // Elevation settings and times of flight at those ranges.
    for (std::size_t k = 0; k < werte.size(); ++k) {
        const wurfbuch::Schusswerte s = buch.nach_entfernung(werte[k], bedingungen[k]);
        if (name == NAME_AUFSATZ) werte[k] = s.aufsatz;
        if (name == NAME_FLUGZEIT) werte[k] = s.flugzeit;
    }
    std::size_t k = 0;
    for (auto _ : state) {
        const wurfbuch::Schusswerte s = name == NAME_ENTF      ? buch.nach_entfernung(werte[k], bedingungen[k])
                                        : name == NAME_AUFSATZ ? buch.nach_aufsatz(werte[k], bedingungen[k])
                                                               : buch.nach_flugzeit(werte[k], bedingungen[k]);
        benchmark::DoNotOptimize(s);
        k = (k + 1) & 15;
    }
}

// One range under 16 sets of conditions: through single calls or the
// batch form, with every condition changing from set to set, or only the
// air temperature (a sweep). Time per answer.
void buchSaetze(benchmark::State& state, const Buch* b, bool stapel, bool nur_lufttemp) {
    const wurfbuch::Buch buch = festesBuch(b);
    std::vector<wurfbuch::Bedingungen> saetze;
    for (int k = 0; k < 16; ++k) {
        Bedingungen c = wechselnde(nur_lufttemp ? 0 : k);
        c.lufttemp = wechselnde(k).lufttemp;
        saetze.push_back(alsBedingungen(c));
    }
    const float entfernung = verteilt(b->min, b->max)[7];
    std::vector<wurfbuch::Schusswerte> aus(saetze.size());
    for (auto _ : state) {
        if (stapel) {
            buch.nach_entfernung(entfernung, saetze.data(), saetze.size(), aus.data());
        } else {
            for (std::size_t i = 0; i < saetze.size(); ++i) aus[i] = buch.nach_entfernung(entfernung, saetze[i]);
        }
        benchmark::DoNotOptimize(aus.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 16);
}

// The load and check of a Buch in one pass.
void buchLaden(benchmark::State& state, const Buch* b) {
    for (auto _ : state) benchmark::DoNotOptimize(wurfbuch::Buch::lade_datei(b->datei()).buch.has_value());
}

// Another target angle on every call, each followed by a query for a range
// under new conditions: the Buch for the angle made, then asked.
void buchZielhoehe(benchmark::State& state, const Buch* b) {
    const wurfbuch::Buch buch = festesBuch(b);
    const std::vector<float> abschnitte = buch.abschnittswinkel();
    const float unten = abschnitte.front(), oben = abschnitte.back();
    std::vector<float> werte = verteilt(b->min, b->max), winkel = verteilt(unten, oben);
    std::vector<wurfbuch::Bedingungen> bedingungen;
    for (int k = 0; k < 16; ++k) bedingungen.push_back(alsBedingungen(wechselnde(k)));
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buch.fuer_zielhoehe(winkel[k]).nach_entfernung(werte[k], bedingungen[k]));
        k = (k + 1) & 15;
    }
}

void buchArtillerie(benchmark::State& state, const Buch* b, float scheitel) {
    const wurfbuch::Buch buch = festesBuch(b);
    std::vector<float> werte = verteilt(b->min, scheitel);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buch.parabel_nach_entfernung(werte[k]));
        k = (k + 1) & 15;
    }
}

// Low-angle and high-angle solutions for ranges below the apex range.
void artillerie(benchmark::State& state, const Buch* b, float scheitel) {
    std::unique_ptr<Wurfbuch> w = b->lade();
    std::vector<float> werte = verteilt(b->min, scheitel);
    float e1, a1, f1, d1, e2, a2, f2, d2;
    std::size_t k = 0;
    for (auto _ : state) {
        w->WB_artillerie(NAME_ENTF, werte[k], 0.0f, &e1, &a1, &f1, &d1, &e2, &a2, &f2, &d2);
        benchmark::DoNotOptimize(a1);
        benchmark::DoNotOptimize(a2);
        k = (k + 1) & 15;
    }
}

// ---------------------------------------------------------------------------
// Summary

// Keeps the CPU time per iteration of every run and shows the runs as
// usual. CPU time, not wall time: on a busy machine the wall time also
// counts the time the process waits for a processor.
class Sammler : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
            zeiten[r.run_name.function_name].push_back(r.cpu_accumulated_time / static_cast<double>(r.iterations) *
                                                       1e9);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The least CPU nanoseconds per iteration over the repetitions, or a
    // negative number when not run: the work is the same in every
    // repetition, so the fastest is the one least disturbed by other load.
    double ns(const std::string& name) const {
        auto i = zeiten.find(name);
        if (i == zeiten.end()) return -1.0;
        return *std::min_element(i->second.begin(), i->second.end());
    }

private:
    std::map<std::string, std::vector<double>> zeiten;
};

std::string zeit(double ns) {
    char puffer[32];
    if (ns >= 1e6) std::snprintf(puffer, sizeof puffer, "%.2f ms", ns / 1e6);
    else if (ns >= 1e3) std::snprintf(puffer, sizeof puffer, "%.2f us", ns / 1e3);
    else std::snprintf(puffer, sizeof puffer, "%.1f ns", ns);
    return puffer;
}

std::string prozessor() {
    std::ifstream info("/proc/cpuinfo");
    std::string zeile;
    while (std::getline(info, zeile)) {
        if (zeile.rfind("model name", 0) == 0) return zeile.substr(zeile.find(':') + 2);
    }
    return "unknown";
}

void zusammenfassen(const Sammler& s, const std::vector<Buch>& buecher) {
    std::printf("\nSummary: least CPU time per call over the repetitions; ratio = library / baseline in this run.\n");
    std::printf("The query targets hold for tables of 600 rows; for smaller tables the ratio is shown only.\n");
    std::printf("CPU: %s, %u threads\n\n", prozessor().c_str(), std::max(1u, std::thread::hardware_concurrency()));
    std::printf("%-14s %5s %-24s %11s %11s %6s  %s\n", "book", "rows", "operation", "library", "baseline", "ratio",
                "target");
    // ziel 0: no target for this operation; ziel < 0: target -ziel, for 600 rows only.
    auto zeile = [&](const Buch& b, const char* was, const std::string& name, const std::string& basis, double ziel) {
        double t = s.ns(name + "/" + b.name);
        if (t < 0) return;
        double tb = basis.empty() ? -1.0 : s.ns(basis + "/" + b.name);
        // A book with parabolic ballistics is no table over the range grid.
        std::string zeilen = b.parabel ? "-" : std::to_string(b.zeilen);
        std::printf("%-14s %5s %-24s %11s", b.name.c_str(), zeilen.c_str(), was, zeit(t).c_str());
        if (tb <= 0) {
            std::printf("\n");
            return;
        }
        double q = t / tb;
        std::printf(" %11s %6.2f", zeit(tb).c_str(), q);
        if (ziel < 0 && b.zeilen == 600) ziel = -ziel;
        if (ziel > 0) std::printf("  <= %g %s", ziel, q <= ziel ? "met" : "MISSED");
        std::printf("\n");
    };
    for (const Buch& b : buecher) {
        zeile(b, "load", "Laden", "Basis/Laden", 0);
        zeile(b, "check (against load)", "Pruefung", "Laden", b.name == "gross" ? 5 : 0);
        zeile(b, "build from tables", "Bauen", "Laden", 5);
        zeile(b, "new objects (vs reload)", "Objekte/neu", "Objekte/neu_geladen", 2);
        if (b.parabel) {
            zeile(b, "artillerie ENTF", "Artillerie/ENTF", "", 0);
            zeile(b, "Buch parabel ENTF", "Buch/Artillerie", "Artillerie/ENTF", 0);
            continue;
        }
        zeile(b, "query ENTF, cached", "Abfrage/ENTF", "Basis/Suche", -2);
        zeile(b, "query AUFSATZ, cached", "Abfrage/AUFSATZ", "Basis/Suche", -2);
        zeile(b, "query FLUGZEIT, cached", "Abfrage/FLUGZEIT", "Basis/Suche", -2);
        // The forward query under new conditions against the bare scan over
        // 600 floats; the others against the forward query.
        zeile(b, "Buch ENTF, new cond.", "Buch/ENTF", "Basis/Suche600", 0.5);
        zeile(b, "Buch AUFSATZ, new cond.", "Buch/AUFSATZ", "Buch/ENTF", 2);
        zeile(b, "Buch FLUGZEIT, new cond.", "Buch/FLUGZEIT", "Buch/ENTF", 2);
        zeile(b, "WB_tafelwerte, new cond.", "Neuberechnung", "Buch/ENTF", 2);
        zeile(b, "Buch load and check", "Buch/Laden", "Basis/Laden", 2.5);
        zeile(b, "constructor", "Laden", "Basis/Laden", 1.5);
        zeile(b, "other angle + query", "Buch/Zielhoehe", "Buch/ENTF", 3);
        zeile(b, "16 sets, batch / single", "Buch/Saetze/Stapel", "Buch/Saetze/einzeln", 1);
        zeile(b, "16 sweep sets, batch/single", "Buch/Sweep/Stapel", "Buch/Sweep/einzeln", 1);
        zeile(b, "elevation, stored", "Zielhoehenwinkel/gespeichert", "", 0);
        zeile(b, "elevation, interpolated", "Zielhoehenwinkel/interpoliert", "", 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Verzeichnis erzeugt;
    std::vector<Buch> buecher;
    std::vector<std::filesystem::path> beispiele;
    std::error_code fehler;
    for (const auto& eintrag : std::filesystem::directory_iterator(WURFBUCH_BEISPIELE, fehler)) {
        if (eintrag.path().extension() == ".wub") beispiele.push_back(eintrag.path());
    }
    std::sort(beispiele.begin(), beispiele.end());
    for (const auto& p : beispiele) buecher.push_back({p.stem().string(), p.parent_path().string() + "/"});
    erzeugt.schreibe("gross", rohrBuch(Umfang{}));
    buecher.push_back({"gross", erzeugt.pfad()});
    Umfang ein_abschnitt;
    ein_abschnitt.abschnitte = 1;
    erzeugt.schreibe("rohr600", rohrBuch(ein_abschnitt));
    buecher.push_back({"rohr600", erzeugt.pfad()});
    erzeugt.schreibe("parabel600", parabelBuch(600));
    buecher.push_back({"parabel600", erzeugt.pfad()});

    std::vector<Buch> geladen;
    for (Buch& b : buecher) {
        if (untersuche(b)) geladen.push_back(b);
    }
    // Registered benchmarks keep pointers to the books and tables.
    const std::vector<Buch>& liste = geladen;
    std::unique_ptr<Tabellen> gross_tabellen;
    for (const Buch& b : liste) {
        const Buch* p = &b;
        auto name = [&](const std::string& was) { return was + "/" + b.name; };
        benchmark::RegisterBenchmark(name("Laden").c_str(), laden, p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("Basis/Laden").c_str(), basisLadenBM, p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("Pruefung").c_str(), pruefung, p)->Unit(benchmark::kMillisecond);
        if (b.verzeichnis != erzeugt.pfad()) {
            // Fewer objects of a large book, so that they fit into memory.
            const int anzahl = std::filesystem::file_size(b.datei()) < 20000 ? 1000 : 100;
            benchmark::RegisterBenchmark(name("Objekte/neu").c_str(), neueObjekte, p, anzahl)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(name("Objekte/neu_geladen").c_str(), neuLaden, p, anzahl)
                ->Unit(benchmark::kMillisecond);
        }
        if (b.name == "gross") {
            gross_tabellen = std::make_unique<Tabellen>(b);
            benchmark::RegisterBenchmark(name("Bauen").c_str(), bauen, gross_tabellen.get())
                ->Unit(benchmark::kMillisecond);
        }
        if (b.parabel) {
            // The apex is the largest range of the table.
            float scheitel = b.name == "parabel600" ? PARABEL_SCHEITEL : b.max;
            benchmark::RegisterBenchmark(name("Artillerie/ENTF").c_str(), artillerie, p, scheitel);
            benchmark::RegisterBenchmark(name("Buch/Artillerie").c_str(), buchArtillerie, p, scheitel);
            continue;
        }
        benchmark::RegisterBenchmark(name("Abfrage/ENTF").c_str(), abfrage, p, NAME_ENTF);
        benchmark::RegisterBenchmark(name("Abfrage/AUFSATZ").c_str(), abfrage, p, NAME_AUFSATZ);
        benchmark::RegisterBenchmark(name("Abfrage/FLUGZEIT").c_str(), abfrage, p, NAME_FLUGZEIT);
        benchmark::RegisterBenchmark(name("Basis/Suche").c_str(), basisSucheBM, p, b.zeilen);
        benchmark::RegisterBenchmark(name("Basis/Suche600").c_str(), basisSucheBM, p, 600);
        benchmark::RegisterBenchmark(name("Buch/Laden").c_str(), buchLaden, p)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("Buch/Saetze/einzeln").c_str(), buchSaetze, p, false, false);
        benchmark::RegisterBenchmark(name("Buch/Saetze/Stapel").c_str(), buchSaetze, p, true, false);
        benchmark::RegisterBenchmark(name("Buch/Sweep/einzeln").c_str(), buchSaetze, p, false, true);
        benchmark::RegisterBenchmark(name("Buch/Sweep/Stapel").c_str(), buchSaetze, p, true, true);
        benchmark::RegisterBenchmark(name("Neuberechnung").c_str(), neuberechnung, p)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("Basis/Neuberechnung").c_str(), basisNeuberechnungBM, p)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("Buch/ENTF").c_str(), buchAbfrage, p, NAME_ENTF);
        benchmark::RegisterBenchmark(name("Buch/AUFSATZ").c_str(), buchAbfrage, p, NAME_AUFSATZ);
        benchmark::RegisterBenchmark(name("Buch/FLUGZEIT").c_str(), buchAbfrage, p, NAME_FLUGZEIT);
        if (!b.abschnitte) continue;
        benchmark::RegisterBenchmark(name("Buch/Zielhoehe").c_str(), buchZielhoehe, p)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("Zielhoehenwinkel/gespeichert").c_str(), zielhoehenwinkel, p, 0.0f, 50.0f)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("Zielhoehenwinkel/interpoliert").c_str(), zielhoehenwinkel, p, 20.0f, 30.0f)
            ->Unit(benchmark::kMicrosecond);
    }

    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    zusammenfassen(sammler, liste);
    benchmark::Shutdown();
    return 0;
}
