// What the tables target does with one input: the bytes as a manifest and
// the CSV files it names, read as `wurfbuch build` reads them.
#include "treiber.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Buchmodell.h"
#include "tabellenbuch.h"

namespace {

using namespace tabellen;

[[noreturn]] void verletzt(const std::string& was) {
    std::fprintf(stderr, "Zusage verletzt: %s\n", was.c_str());
    std::abort();
}

// Every error names the file it is in and says what is wrong.
void pruefeMeldung(const Eingabefehler& e) {
    if (e.datei.empty() || e.text.empty() || std::string(e.what()).empty()) verletzt("an error without file or text");
}

// Reads the files of a model's tables from memory.
Dateileser ausDateien(const std::vector<Tabellentext>& dateien) {
    auto inhalt = std::make_shared<std::map<std::string, std::string>>();
    for (const Tabellentext& d : dateien) (*inhalt)[d.pfad] = d.inhalt;
    return [inhalt](const std::string& pfad, std::string* text, std::string* grund) {
        auto d = inhalt->find(pfad);
        if (d == inhalt->end()) {
            *grund = "not among the files";
            return false;
        }
        *text = d->second;
        return true;
    };
}

// The tables of a model that the writer took: read back, they give the same
// model, and written again the same files.
void pruefeRueckweg(const buchmodell_typ& modell) {
    const std::vector<Tabellentext> dateien = tabellentexte(modell);
    if (dateien.empty() || dateien[0].pfad != kManifestName) verletzt("the tables do not begin with the manifest");
    Tabellenbuch zurueck;
    try {
        zurueck = lies_tabellenbuch(kManifestName, dateien[0].inhalt, ausDateien(dateien));
    } catch (const Eingabefehler& e) {
        verletzt(std::string("the tables of a written book are refused: ") + e.what());
    }
    const std::string unterschied = WB_modellunterschied(modell, zurueck.modell);
    if (!unterschied.empty()) verletzt("the tables of a written book give another model: " + unterschied);
    const std::vector<Tabellentext> wieder = tabellentexte(zurueck.modell);
    if (wieder.size() != dateien.size()) verletzt("the tables written again are other files");
    for (std::size_t i = 0; i < wieder.size(); ++i) {
        if (wieder[i].pfad != dateien[i].pfad || wieder[i].inhalt != dateien[i].inhalt)
            verletzt("the tables written again differ in " + dateien[i].pfad);
    }
}

}  // namespace

void pruefeTabellen(const std::uint8_t* daten, std::size_t groesse) {
    const std::string eingabe(reinterpret_cast<const char*>(daten), groesse);
    std::vector<std::string> teile;
    for (std::size_t von = 0;;) {
        const std::size_t bis = eingabe.find(kTabellenTrenner, von);
        teile.push_back(eingabe.substr(von, bis == std::string::npos ? std::string::npos : bis - von));
        if (bis == std::string::npos) break;
        von = bis + 1;
    }
    // The files the manifest names get the parts in the order they are asked for.
    std::map<std::string, std::size_t> vergeben;
    const Dateileser lesen = [&](const std::string& pfad, std::string* text, std::string* grund) {
        auto v = vergeben.find(pfad);
        if (v == vergeben.end()) {
            if (vergeben.size() + 1 >= teile.size()) {
                *grund = "no such file";
                return false;
            }
            v = vergeben.emplace(pfad, vergeben.size() + 1).first;
        }
        *text = teile[v->second];
        return true;
    };
    try {
        const Tabellenbuch buch = lies_tabellenbuch("fuzz/manifest.toml", teile[0], lesen);
        try {
            buchtext(buch);
        } catch (const Eingabefehler& e) {
            pruefeMeldung(e);
            return;
        }
        pruefeRueckweg(buch.modell);
    } catch (const Eingabefehler& e) {
        pruefeMeldung(e);
    }
}
