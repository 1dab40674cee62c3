// The header reader: WURF_BUCH, the header block behind it, and SCHEITEL and
// BALLISTIK in front of the first table.
#include <algorithm>
#include <cstring>

#include "lesen/leser.h"
#include "format/text.h"

namespace wurfbuch_intern {

namespace {

// The keyword behind which the header block stands.
const char* const BUCHKENNUNG = "WURF_BUCH";

// Keeps, when a trace is wanted, where in the window the reader found a key.
struct Kopfmerker {
    Kopfspur* spur;
    long long fenster;
    void operator()(const char* name, int stelle) const {
        if (spur != nullptr) spur->schluessel.push_back({name, stelle < 0 || fenster < 0 ? -1 : fenster + stelle});
    }
};

// The block keyword's position in the header block; Ladefehler when it is
// missing.
int blockSchluessel(const char* block, const char* schluessel, const char* meldung, const Kopfmerker& merke) {
    int ab = sucheString(block, schluessel);
    merke(schluessel, ab);
    if (ab < 0) throw Ladefehler(Ladefehlerart::BLOCK_FEHLT, merke.fenster, meldung, schluessel);
    return ab;
}

}  // namespace

void Basis_Parameter(Scanner& s, param_typ& para, Kopfspur* spur) {
    s.leseZeichen(Lesemodus::FUELLEN);
    s.schiebeBis(BUCHKENNUNG);
    // The header block: the 511 characters behind the point where WURF_BUCH
    // was recognised. Every item is looked for in it only.
    s.leseZeichen(Lesemodus::FUELLEN);
    char* block = s.zeile();
    const Kopfmerker merke{spur, s.fensterAnfang()};
    if (spur != nullptr) spur->block = s.fensterAnfang();
    char wert[NAMEN_LAENGE + 1];

    int p = sucheString(block, "MUNITION");
    merke("MUNITION", p);
    if (p >= 0 && fetchValue(block + p, wert) == Wertart::TEXT) kopiere(para.munition, wert, sizeof para.munition);
    p = sucheString(block, "VERSION");
    merke("VERSION", p);
    if (p >= 0 && fetchValue(block + p, wert) == Wertart::TEXT) kopiere(para.version, wert, sizeof para.version);

    // Each key is the first occurrence of its text behind its block keyword.
    auto zahl = [&](const char* schluessel, int ab, float* ziel) {
        merke(schluessel, s.floatValue(schluessel, ab, ziel));
    };
    int ab = blockSchluessel(block, "MUNI_PARAMETER", "\"MUNI_PARAMETER\" nicht gefunden!", merke);
    zahl("KALIBER", ab, &para.kaliber);
    zahl("MASSE", ab, &para.masse);
    zahl("V0", ab, &para.v_0);

    ab = blockSchluessel(block, "STD_PARAMETER", "\"STD_PARAMETER\" nicht gefunden!", merke);
    zahl("DELTA_V0", ab, &para.delta_v0);
    zahl("LUFTTEMP", ab, &para.lufttemp);
    zahl("LUFTDRUCK", ab, &para.luftdruck);
    zahl("LAENGSWIND", ab, &para.laengswind);
    zahl("QUERWIND", ab, &para.querwind);
    zahl("PULVERTEMP", ab, &para.pulvertemp);

    ab = blockSchluessel(block, "ENTFERNUNG_RANGE", "\"Entfernung_Range\" nicht gefunden!", merke);
    zahl("MIN", ab, &para.min);
    zahl("MAX", ab, &para.max);
    zahl("DELTA", ab, &para.delta);

    // SCHEITEL and BALLISTIK stand in the window that ends with the first
    // STANDARD_TAFEL keyword; the table readers start at that keyword.
    s.schiebeBis("STANDARD_TAFEL");
    const long long fenster_anfang = s.fensterAnfang();
    s.suche(s.position() - LAENGE_STANDARD_TAFEL);
    char* fenster = s.zeile();
    upperCase(fenster, FENSTER);
    if (spur != nullptr) spur->fenster = fenster_anfang;
    ab = sucheString(fenster, "ENTFERNUNG_RANGE");
    if (sucheString(fenster, "SCHEITEL") >= 0) {
        int stelle = s.floatValue("SCHEITEL", ab, &para.scheitel);
        if (spur != nullptr && fenster_anfang >= 0) spur->scheitel = fenster_anfang + stelle;
    }

    int b = sucheString(fenster, "BALLISTIK");
    if (b < 0) return;
    if (spur != nullptr && fenster_anfang >= 0) spur->ballistik = fenster_anfang + b;
    const char* auf = std::strchr(fenster + b, '"');
    if (auf == nullptr) return;
    const char* zu = std::strchr(auf + 1, '"');
    if (zu == nullptr) return;
    std::size_t n = std::min(static_cast<std::size_t>(zu - auf - 1), NAMEN_LAENGE);
    std::memcpy(para.ballistik, auf + 1, n);
    para.ballistik[n] = '\0';
    if (std::strcmp(para.ballistik, "PARABEL") == 0) para.parabel = 1;
}

bool hatBuchkennung(const char* text, long long laenge) {
    return findeOhneFall(text, laenge, BUCHKENNUNG, std::strlen(BUCHKENNUNG)) >= 0;
}

}  // namespace wurfbuch_intern
