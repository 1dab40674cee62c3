// The C++ side of bench_firing.py: the same answers through wurfbuch::Buch,
// timed. Reads n ranges and n sets of the five conditions (float32, one
// array after the other) from a file and prints the best CPU time per
// answer of three runs in ns (the machine may be shared), and a checksum of
// the elevations' bits.
//
//   wurfbuch_python_bench BOOK DATA N pairs   answer i: range i under conditions i
//   wurfbuch_python_bench BOOK DATA N ranges  the batch form: every range under the standard conditions
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "wurfbuch/Buch.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: wurfbuch_python_bench BOOK DATA N pairs|ranges\n";
        return 2;
    }
    const wurfbuch::Ladung ladung = wurfbuch::Buch::lade_datei(argv[1]);
    if (!ladung.ergebnis) {
        std::cerr << ladung.ergebnis.meldung << '\n';
        return 1;
    }
    const wurfbuch::Buch& buch = *ladung.buch;
    const std::size_t n = std::stoul(argv[3]);
    std::vector<float> daten(6 * n);
    std::ifstream(argv[2], std::ios::binary).read(reinterpret_cast<char*>(daten.data()), daten.size() * sizeof(float));
    const float* weiten = daten.data();
    std::vector<wurfbuch::Bedingungen> bedingungen(n);
    for (std::size_t i = 0; i < n; ++i)
        bedingungen[i] = {daten[n + i], daten[2 * n + i], daten[3 * n + i], daten[4 * n + i], daten[5 * n + i]};
    const bool paare = std::string(argv[4]) == "pairs";

    std::vector<wurfbuch::Schusswerte> aus(n);
    double beste = 1e300;
    for (int lauf = 0; lauf < 3; ++lauf) {
        const std::clock_t anfang = std::clock();
        if (paare) {
            for (std::size_t i = 0; i < n; ++i) aus[i] = buch.nach_entfernung(weiten[i], bedingungen[i]);
        } else {
            buch.nach_entfernung(weiten, n, wurfbuch::Bedingungen{}, aus.data());
        }
        const double dauer = static_cast<double>(std::clock() - anfang) * 1e9 / CLOCKS_PER_SEC;
        beste = std::min(beste, dauer / static_cast<double>(n));
    }
    std::uint64_t summe = 0;
    for (const wurfbuch::Schusswerte& s : aus) {
        std::uint32_t b;
        std::memcpy(&b, &s.aufsatz, sizeof b);
        summe += b;
    }
    std::printf("%.1f %llu\n", beste, static_cast<unsigned long long>(summe));
}
