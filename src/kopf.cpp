// The header reader: WURF_BUCH, the header block behind it, and SCHEITEL and
// BALLISTIK in front of the first table.
#include <algorithm>
#include <cstring>

#include "leser.h"
#include "text.h"

namespace wurfbuch_intern {

void Basis_Parameter(Scanner& s, param_typ& para) {
    s.leseZeichen(Lesemodus::FUELLEN);
    s.schiebeBis("WURF_BUCH");
    // The header block: the 511 characters behind the point where WURF_BUCH
    // was recognised. Every item is looked for in it only.
    s.leseZeichen(Lesemodus::FUELLEN);
    char* block = s.zeile();
    char wert[NAMEN_LAENGE + 1];

    int p = sucheString(block, "MUNITION");
    if (p >= 0 && fetchValue(block + p, wert) == Wertart::TEXT) kopiere(para.munition, wert, sizeof para.munition);
    p = sucheString(block, "VERSION");
    if (p >= 0 && fetchValue(block + p, wert) == Wertart::TEXT) kopiere(para.version, wert, sizeof para.version);

    // Each key is the first occurrence of its text behind its block keyword.
    int ab = sucheString(block, "MUNI_PARAMETER");
    if (ab < 0) throw Wurfbuch::Fehler("\"MUNI_PARAMETER\" nicht gefunden!");
    s.floatValue("KALIBER", ab, &para.kaliber);
    s.floatValue("MASSE", ab, &para.masse);
    s.floatValue("V0", ab, &para.v_0);

    ab = sucheString(block, "STD_PARAMETER");
    if (ab < 0) throw Wurfbuch::Fehler("\"STD_PARAMETER\" nicht gefunden!");
    s.floatValue("DELTA_V0", ab, &para.delta_v0);
    s.floatValue("LUFTTEMP", ab, &para.lufttemp);
    s.floatValue("LUFTDRUCK", ab, &para.luftdruck);
    s.floatValue("LAENGSWIND", ab, &para.laengswind);
    s.floatValue("QUERWIND", ab, &para.querwind);
    s.floatValue("PULVERTEMP", ab, &para.pulvertemp);

    ab = sucheString(block, "ENTFERNUNG_RANGE");
    if (ab < 0) throw Wurfbuch::Fehler("\"Entfernung_Range\" nicht gefunden!");
    s.floatValue("MIN", ab, &para.min);
    s.floatValue("MAX", ab, &para.max);
    s.floatValue("DELTA", ab, &para.delta);

    // SCHEITEL and BALLISTIK stand in the window that ends with the first
    // STANDARD_TAFEL keyword; the table readers start at that keyword.
    s.schiebeBis("STANDARD_TAFEL");
    s.suche(s.position() - 14);
    char* fenster = s.zeile();
    upperCase(fenster, FENSTER);
    ab = sucheString(fenster, "ENTFERNUNG_RANGE");
    if (sucheString(fenster, "SCHEITEL") >= 0) s.floatValue("SCHEITEL", ab, &para.scheitel);

    int b = sucheString(fenster, "BALLISTIK");
    if (b < 0) return;
    const char* auf = std::strchr(fenster + b, '"');
    if (auf == nullptr) return;
    const char* zu = std::strchr(auf + 1, '"');
    if (zu == nullptr) return;
    std::size_t n = std::min(static_cast<std::size_t>(zu - auf - 1), NAMEN_LAENGE);
    std::memcpy(para.ballistik, auf + 1, n);
    para.ballistik[n] = '\0';
    if (std::strcmp(para.ballistik, "PARABEL") == 0) para.parabel = 1;
}

}  // namespace wurfbuch_intern
