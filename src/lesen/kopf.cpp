// The header reader: WURF_BUCH, the header block behind it, and SCHEITEL and
// BALLISTIK in front of the first table.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "lesen/leser.h"
#include "format/kopffelder.h"
#include "format/text.h"

namespace wurfbuch_intern {

namespace {

using Buchformat::KOPFZAHLEN;

// Keeps, when a trace is wanted, where in the window the reader found a key.
struct Kopfmerker {
    Kopfspur* spur;
    long long fenster;
    void operator()(const char* name, int stelle) const {
        if (spur != nullptr) spur->schluessel.push_back({name, stelle < 0 || fenster < 0 ? -1 : fenster + stelle});
    }
};

// The block keyword's position in the header block; Ladefehler when it is
// missing. The message has always named the range block in mixed case.
int blockSchluessel(const char* block, const char* schluessel, const Kopfmerker& merke) {
    int ab = sucheString(block, schluessel);
    merke(schluessel, ab);
    if (ab < 0) {
        const bool bereich = std::strcmp(schluessel, Buchformat::ENTFERNUNG_RANGE) == 0;
        const std::string meldung =
            std::string("\"") + (bereich ? "Entfernung_Range" : schluessel) + "\" nicht gefunden!";
        throw Ladefehler(Ladefehlerart::BLOCK_FEHLT, merke.fenster, meldung, schluessel);
    }
    return ab;
}

// The numbers of the three blocks: each is the first occurrence of its key
// behind its block keyword. SCHEITEL, the one a book may go without, is
// read from the text in front of the first table instead.
void leseKopfzahlen(Scanner& s, const char* block, param_typ& para, const Kopfmerker& merke) {
    const char* offen = nullptr;
    int ab = -1;
    for (std::size_t i = 0; i < std::size(KOPFZAHLEN); ++i) {
        const Buchformat::Kopfzahl& k = KOPFZAHLEN[i];
        if (!k.pflicht) continue;
        if (offen == nullptr || std::strcmp(offen, k.block) != 0) {
            offen = k.block;
            ab = blockSchluessel(block, offen, merke);
        }
        merke(k.schluessel, s.floatValue(k.schluessel, ab, &(para.*KOPFFELDER[i])));
    }
}

// A text of the header, when it stands in double quotes behind its key.
void leseKopftext(char* block, const char* schluessel, char* ziel, std::size_t groesse, const Kopfmerker& merke) {
    char wert[NAMEN_LAENGE + 1];
    int p = sucheString(block, schluessel);
    merke(schluessel, p);
    if (p >= 0 && fetchValue(block + p, wert) == Wertart::TEXT) kopiere(ziel, wert, groesse);
}

}  // namespace

void Basis_Parameter(Scanner& s, param_typ& para, Kopfspur* spur) {
    s.leseZeichen(Lesemodus::FUELLEN);
    s.schiebeBis(Buchformat::WURF_BUCH);
    // The header block: the 511 characters behind the point where WURF_BUCH
    // was recognised. Every item is looked for in it only.
    s.leseZeichen(Lesemodus::FUELLEN);
    char* block = s.zeile();
    const Kopfmerker merke{spur, s.fensterAnfang()};
    if (spur != nullptr) spur->block = s.fensterAnfang();
    leseKopftext(block, Buchformat::MUNITION, para.munition, sizeof para.munition, merke);
    leseKopftext(block, Buchformat::VERSION, para.version, sizeof para.version, merke);
    leseKopfzahlen(s, block, para, merke);

    // SCHEITEL and BALLISTIK stand in the window that ends with the first
    // STANDARD_TAFEL keyword; the table readers start at that keyword.
    s.schiebeBis(Buchformat::STANDARD_TAFEL);
    const long long fenster_anfang = s.fensterAnfang();
    s.suche(s.position() - LAENGE_STANDARD_TAFEL);
    char* fenster = s.zeile();
    upperCase(fenster, FENSTER);
    if (spur != nullptr) spur->fenster = fenster_anfang;
    int ab = sucheString(fenster, Buchformat::ENTFERNUNG_RANGE);
    if (sucheString(fenster, Buchformat::SCHEITEL) >= 0) {
        int stelle = s.floatValue(Buchformat::SCHEITEL, ab, &para.scheitel);
        if (spur != nullptr && fenster_anfang >= 0) spur->scheitel = fenster_anfang + stelle;
    }

    int b = sucheString(fenster, Buchformat::BALLISTIK);
    if (b < 0) return;
    if (spur != nullptr && fenster_anfang >= 0) spur->ballistik = fenster_anfang + b;
    const char* auf = std::strchr(fenster + b, '"');
    if (auf == nullptr) return;
    const char* zu = std::strchr(auf + 1, '"');
    if (zu == nullptr) return;
    std::size_t n = std::min(static_cast<std::size_t>(zu - auf - 1), NAMEN_LAENGE);
    std::memcpy(para.ballistik, auf + 1, n);
    para.ballistik[n] = '\0';
    if (std::strcmp(para.ballistik, Buchformat::PARABEL) == 0) para.parabel = 1;
}

bool hatBuchkennung(const char* text, long long laenge) {
    return findeOhneFall(text, laenge, Buchformat::WURF_BUCH, std::strlen(Buchformat::WURF_BUCH)) >= 0;
}

}  // namespace wurfbuch_intern
