// The cases of tests/vertrauensfaelle.txt, read for the tests that run them
// on wurfbuch::Buch and through the tool.
#ifndef WURFBUCH_VERTRAUENSFAELLE_H
#define WURFBUCH_VERTRAUENSFAELLE_H

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "wurfbuch/Buch.h"

namespace vertrauen {

// Turns the rows of a plain text table into records that a test can run one after another. faelle
// reads the file line by line, splits each line at white space into eight columns in a fixed
// order, and passes the value column through zahl, so a value written in mils is held in radians.
// The target angle is not converted: ziel_strich stays in mils and the caller multiplies it by
// MIL.
struct Fall {
    std::string name, buch, frage;
    float wert = 0.0f;         // as the library takes it
    std::string wert_text;     // as written
    std::vector<std::pair<std::string, float>> bedingungen;  // keyword and value
    bool mit_ziel = false;
    float ziel_strich = 0.0f;  // the target elevation angle, mils
    bool annehmen = false;
    std::string status;        // the key of the status expected
};

// "50mil" loses its last three characters and becomes 50 * MIL, while "8000" is taken as it
// stands. A bare "mil" is not over three characters, so it reaches std::stof whole and throws.
inline float zahl(const std::string& text) {
    const bool strich = text.size() > 3 && text.compare(text.size() - 3, 3, "mil") == 0;
    const float x = std::stof(strich ? text.substr(0, text.size() - 3) : text);
    return strich ? x * wurfbuch::MIL : x;
}

inline std::vector<Fall> faelle(const std::string& datei) {
    std::ifstream ein(datei);
    if (!ein) throw std::runtime_error("cannot read " + datei);
    std::vector<Fall> alle;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (zeile.empty() || zeile[0] == '#') continue;
        std::istringstream z(zeile);
        Fall f;
        std::string bedingungen, ziel, laden;
        z >> f.name >> f.buch >> f.frage >> f.wert_text >> bedingungen >> ziel >> laden >> f.status;
        // A missing column fails the stream, so an unused one has to be written as "-". Words
        // after the eighth are not read.
        if (!z) throw std::runtime_error("a line of " + datei + " has too few columns: " + zeile);
        f.wert = zahl(f.wert_text);
        // "LUFTDRUCK=985,QUERWIND=4" gives two pairs in the order written. The last part has no
        // comma, so bis becomes the length and von then steps past it, which ends the loop.
        for (std::size_t von = 0; bedingungen != "-" && von < bedingungen.size();) {
            std::size_t bis = bedingungen.find(',', von);
            if (bis == std::string::npos) bis = bedingungen.size();
            const std::string teil = bedingungen.substr(von, bis - von);
            const std::size_t gleich = teil.find('=');
            f.bedingungen.emplace_back(teil.substr(0, gleich), std::stof(teil.substr(gleich + 1)));
            von = bis + 1;
        }
        f.mit_ziel = ziel != "-";
        if (f.mit_ziel) f.ziel_strich = std::stof(ziel);
        f.annehmen = laden == "accept";
        alle.push_back(std::move(f));
    }
    return alle;
}

}  // namespace vertrauen

#endif
