// The lookups in the non-standard and correction tables.
#include <cmath>
#include <cstring>

#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

int sucheTafel(const Tafelsatz& tafel, const char* parameter, const char* spalte) {
    if (std::strlen(parameter) > NAMEN_LAENGE || std::strlen(spalte) > NAMEN_LAENGE) return 0;
    for (int i = 1; i <= NICHT_STD_TAFELN; ++i) {
        const beleg_typ& b = tafel[i].belegung;
        if (b.parameter[0] == '\0') return 0;
        if (std::strcmp(b.parameter, parameter) != 0) continue;
        // Descriptors 0 (the standard level) and 1 (the range) are never compared.
        for (int j = 2; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j) {
            // A table with the right PARAMETER but without this column does not end the search, so
            // the effects of one condition may be spread over several tables.
            if (std::strcmp(b.spalte[j].name, spalte) == 0) return i;
        }
    }
    // loeseAbweichung reads a kept 0 as not yet found, so a lookup without a table is searched
    // again for each Zeilenrechner.
    return 0;
}

void sucheSpalten(float wert, const char* spalte, const beleg_typ& belegung, int* naechste, int* zweite) {
    // A distance of 99999 or more is never chosen; of equal distances the
    // lower descriptor number wins.
    const float WEIT = 99999.0f;
    *naechste = 0;
    *zweite = 0;
    // With both numbers left at 0, abweichung takes 0.0 for both levels, so the standard level
    // adds no deviation.
    if (wert == belegung.spalte[0].wert) return;
    float abstand[BESCHREIBER];
    abstand[0] = std::fabs(wert - belegung.spalte[0].wert);
    int n = BESCHREIBER;
    for (int j = 1; j < BESCHREIBER; ++j) {
        if (belegung.spalte[j].name[0] == '\0') {
            n = j;
            break;
        }
        abstand[j] =
            std::strcmp(belegung.spalte[j].name, spalte) == 0 ? std::fabs(wert - belegung.spalte[j].wert) : WEIT;
    }
    // The second pass finds the next nearest because the first winner's distance is raised to
    // WEIT. For levels 0, 10 and 20, the value 25 has distances 25, 15 and 5 and gets 20, then 10;
    // both may lie on one side, and abweichung then extrapolates.
    for (int* ergebnis : {naechste, zweite}) {
        float min = WEIT;
        for (int i = 0; i < n; ++i) {
            if (abstand[i] < min) {
                min = abstand[i];
                *ergebnis = i;
            }
        }
        abstand[*ergebnis] = WEIT;
    }
}

const Korrekturtafel* korrekturTafel(const Korrekturtafeln& korrektur, const char* parameter, const char* belegung) {
    for (int p = 0; p < KORREKTUREN; ++p) {
        if (korrektur[p].parameter[0] == '\0') break;
        if (std::strcmp(korrektur[p].parameter, parameter) == 0 && std::strcmp(korrektur[p].belegung, belegung) == 0)
            return &korrektur[p];
    }
    return nullptr;
}

float korrigieren(const Korrekturtafeln& korrektur, float wert, const char* parameter, const char* belegung) {
    const Korrekturtafel* k = korrekturTafel(korrektur, parameter, belegung);
    // The muzzle-velocity deviation then stays as given.
    if (k == nullptr || k->zeilen < 1) return 0.0f;
    // A single row gives no straight line: its correction holds everywhere.
    if (k->zeilen == 1) return k->daten[0].werte[1];
    int n = k->zeilen;
    int i = 0;
    while (i < n && !(k->daten[i].werte[0] >= wert)) ++i;
    // Beyond the ends the outermost pair of rows is extended: with rows at 0, 10 and 20, -5 moves
    // i from 0 to 1, and 25 moves it from 3 to 2.
    if (i == 0) i = 1;
    if (i == n) i = n - 1;
    return interpolieren(wert, k->daten[i - 1].werte[1], k->daten[i].werte[1], k->daten[i - 1].werte[0],
                         k->daten[i].werte[0]);
}

}  // namespace wurfbuch_intern
