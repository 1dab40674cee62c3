// The pairing of the sections and correction tables as written with those
// the load read.
#include <algorithm>

#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

namespace {

const Abschnittspur* spurAb(const Lesespur& spur, long long anfang) {
    for (const Abschnittspur& a : spur.abschnitte) {
        if (a.anfang == anfang) return &a;
    }
    return nullptr;
}

// A book with angles: a section is read as written when the index holds
// an entry at its STANDARD_TAFEL. Without angles only the last section is
// read, when the index starts it where it stands.
void paareAbschnitte(Paarung& paar, const Gliederung& g, const Buchinhalt& buch, const Lesespur& spur) {
    for (const auto& a : g.abschnitte)
        paar.winkel = paar.winkel || (!a.tafeln.empty() && a.tafeln[0].winkel.schluessel >= 0);
    paar.eintrag.assign(g.abschnitte.size(), 0);
    paar.spur.assign(g.abschnitte.size(), nullptr);
    if (!paar.winkel) {
        if (buch.anzahl_elev == 0 && !g.abschnitte.empty() &&
            buch.elev[0].datei_pos == g.abschnitte.back().tafeln[0].kopf)
            paar.spur.back() = spurAb(spur, g.abschnitte.back().tafeln[0].kopf);
        return;
    }
    for (std::size_t i = 0; i < g.abschnitte.size(); ++i) {
        const long long kopf = g.abschnitte[i].tafeln[0].kopf;
        for (int j = 1; j <= buch.anzahl_elev; ++j) {
            if (buch.elev[j].datei_pos == kopf) paar.eintrag[i] = j;
        }
        if (paar.eintrag[i] != 0) paar.spur[i] = spurAb(spur, kopf);
    }
}

void paareKorrekturen(Paarung& paar, const Gliederung& g, const Lesespur& spur) {
    auto gelesen = [&](long long schluessel) {
        for (const Abschnittspur& a : spur.abschnitte) {
            for (const Korrekturspur& k : a.korrektur) {
                if (k.gelesen && k.schluessel == schluessel) return true;
            }
        }
        return false;
    };
    for (const auto& k : g.korrekturen_vorab) paar.korrekturen.push_back({&k, -1, gelesen(k.kopf)});
    for (const auto& a : g.abschnitte) {
        for (const auto& k : a.korrekturen) paar.korrekturen.push_back({&k, a.tafeln[0].kopf, gelesen(k.kopf)});
    }
}

}  // namespace

const GeschriebeneKorrektur* Paarung::geschriebeneKorrektur(long long schluessel) const {
    for (const Korrektur& k : korrekturen) {
        if (k.geschrieben->kopf == schluessel) return k.geschrieben;
    }
    return nullptr;
}

Paarung paare(const Gliederung& g, const Buchinhalt& buch, const Lesespur& spur) {
    Paarung paar;
    paareAbschnitte(paar, g, buch, spur);
    paareKorrekturen(paar, g, spur);
    return paar;
}

}  // namespace wurfbuch_intern
