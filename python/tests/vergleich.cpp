// The library's own answers, for the module's tests to compare with bit for
// bit: loads the book named by the first argument through the class
// Wurfbuch, reads one query a line from standard input and writes the bits
// of each answer's floats in hexadecimal.
//
//   T kind value pressure air_temp dv0 crosswind powder_temp   WB_tafelwerte: 4 floats
//   P kind value                                               WB_artillerie: 8 floats
//   W angle                                                    WB_zielhoehenwinkel first
//
// kind: 0 range, 1 elevation (rad), 2 time of flight.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "wurfbuch/Wurfbuch.h"

namespace {

std::string bits(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    std::ostringstream s;
    s << std::hex << b;
    return s.str();
}

float zahl(std::istream& ein) {
    std::string t;
    ein >> t;
    return std::stof(t);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wurfbuch_python_vergleich BOOK < queries\n";
        return 2;
    }
    const std::string pfad = argv[1];
    const std::size_t schnitt = pfad.rfind('/');
    std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    if (name.find('.') == std::string::npos) name = "./" + name;
    Wurfbuch buch(schnitt == std::string::npos ? "" : pfad.substr(0, schnitt + 1), name, "");
    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        std::istringstream ein(zeile);
        std::string art;
        ein >> art;
        if (art == "W") {
            buch.WB_zielhoehenwinkel(zahl(ein));
            std::cout << "ok\n";
            continue;
        }
        const TAFEL_NAMEN_ET frage = static_cast<TAFEL_NAMEN_ET>(std::stoi([&] {
            std::string t;
            ein >> t;
            return t;
        }()));
        const float wert = zahl(ein);
        if (art == "T") {
            float b[5];
            for (float& x : b) x = zahl(ein);
            float e = 0, a = 0, v = 0, f = 0;
            buch.WB_tafelwerte(frage, wert, b[0], b[1], b[2], b[3], b[4], &e, &a, &v, &f);
            std::cout << bits(e) << ' ' << bits(a) << ' ' << bits(v) << ' ' << bits(f) << '\n';
        } else {
            float w[8] = {};
            buch.WB_artillerie(frage, wert, 0.0f, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]);
            for (int i = 0; i < 8; ++i) std::cout << bits(w[i]) << (i < 7 ? ' ' : '\n');
        }
    }
}
