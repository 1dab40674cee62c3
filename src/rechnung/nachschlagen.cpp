// The lookups in the non-standard and correction tables, and the plan that
// finds them once for a working set.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "rechnung/rechnung.h"

namespace wurfbuch_intern {

// The ten deviation lookups of a row are the format's WIRKUNGEN: which
// condition's table, which column of it.
static_assert(std::size(Buchformat::WIRKUNGEN) == NACHSCHLAEGE, "one lookup for each effect of a condition");

int sucheTafel(const Tafelsatz& tafel, const char* parameter, const char* spalte) {
    if (std::strlen(parameter) > NAMEN_LAENGE || std::strlen(spalte) > NAMEN_LAENGE) return 0;
    for (int i = 1; i <= NICHT_STD_TAFELN; ++i) {
        const Belegung& b = tafel[i].belegung;
        if (b.parameter[0] == '\0') return 0;
        if (std::strcmp(b.parameter, parameter) != 0) continue;
        // Descriptors 0 (the standard level) and 1 (the range) are never compared.
        for (int j = 2; j < BESCHREIBER && b.spalte[j].name[0] != '\0'; ++j) {
            if (std::strcmp(b.spalte[j].name, spalte) == 0) return i;
        }
    }
    return 0;
}

Stufen stufenFuer(const Belegung& belegung, const char* spalte) {
    Stufen s;
    auto nimm = [&s, &belegung](int j) {
        s.spalte[s.anzahl] = j;
        s.wert[s.anzahl++] = belegung.spalte[j].wert;
    };
    nimm(0);
    for (int j = 1; j < BESCHREIBER && belegung.spalte[j].name[0] != '\0'; ++j) {
        if (std::strcmp(belegung.spalte[j].name, spalte) == 0) nimm(j);
    }
    return s;
}

const Korrekturtafel* korrekturTafel(const Korrekturtafeln& korrektur, const char* parameter, const char* belegung) {
    for (int p = 0; p < KORREKTUREN; ++p) {
        if (korrektur[p].parameter[0] == '\0') break;
        if (std::strcmp(korrektur[p].parameter, parameter) == 0 && std::strcmp(korrektur[p].belegung, belegung) == 0)
            return &korrektur[p];
    }
    return nullptr;
}

float korrigiere(const Korrekturtafel* k, float wert, bool steigend) {
    if (k == nullptr || k->zeilen < 1) return 0.0f;
    // A single row gives no straight line: its correction holds everywhere.
    if (k->zeilen == 1) return k->daten[0].werte[1];
    int n = k->zeilen;
    // The first row not below the value. Over rising arguments that is the
    // count of the rows below it, found without a branch on the value.
    int i = 0;
    if (steigend && n <= k->daten.platz()) {
        // Rows the table holds, read without the check of each index, and
        // counted in two sums at once: the DELTA_V0 lookups wait for it.
        const daten_typ* zeilen = k->daten.zeilen();
        int gerade = 0, ungerade = 0, j = 0;
        for (; j + 1 < n; j += 2) {
            gerade += zeilen[j].werte[0] < wert;
            ungerade += zeilen[j + 1].werte[0] < wert;
        }
        if (j < n) gerade += zeilen[j].werte[0] < wert;
        i = gerade + ungerade;
    } else if (steigend) {
        for (int j = 0; j < n; ++j) i += k->daten[j].werte[0] < wert;
    } else {
        while (i < n && !(k->daten[i].werte[0] >= wert)) ++i;
    }
    if (i == 0) i = 1;
    if (i == n) i = n - 1;
    return interpolieren(wert, k->daten[i - 1].werte[1], k->daten[i].werte[1], k->daten[i - 1].werte[0],
                         k->daten[i].werte[0]);
}

float korrigieren(const Korrekturtafeln& korrektur, float wert, const char* parameter, const char* belegung) {
    return korrigiere(korrekturTafel(korrektur, parameter, belegung), wert, false);
}

namespace {

bool gleicheStufen(const Stufen& a, const Stufen& b) {
    return a.anzahl == b.anzahl && std::memcmp(a.wert, b.wert, sizeof(float) * a.anzahl) == 0;
}

// The range grid's intervals and the last the standard table's rows hold.
void planeGitter(const Buchinhalt& buch, Nachschlagplan& plan) {
    const param_typ& para = buch.para;
    const Satztafel& standard = buch.tafel[STANDARD_TAFEL];
    float n_f = (para.max - para.min) / para.delta;
    plan.intervalle = n_f >= 1.0f ? (n_f < static_cast<float>(ZEILEN) ? static_cast<int>(n_f) : ZEILEN) : 0;
    plan.letztes_intervall = (standard.zeilen < ZEILEN ? standard.zeilen : ZEILEN) - 2;
    const int n = plan.zeilen = gitterZeilen(para, standard.zeilen);
    const daten_typ* daten = standard.daten.zeilen();
    plan.entf_steigend = n >= 2;
    for (int i = 0; i + 1 < n && plan.entf_steigend; ++i)
        plan.entf_steigend = daten[i].werte[0] < daten[i + 1].werte[0];
}

}  // namespace

void sucheNachschlagtafeln(const Buchinhalt& buch, int* nachschlagtafel) {
    for (int slot = 0; slot < NACHSCHLAEGE; ++slot) {
        const Buchformat::Wirkung& w = Buchformat::WIRKUNGEN[slot];
        if (nachschlagtafel[slot] == 0) nachschlagtafel[slot] = sucheTafel(buch.tafel, w.bedingung, w.groesse);
    }
}

Nachschlagplan planeNachschlaege(const Buchinhalt& buch, int* nachschlagtafel, const Belegung& aktuelle_belegung) {
    Nachschlagplan plan;
    sucheNachschlagtafeln(buch, nachschlagtafel);
    for (int slot = 0; slot < NACHSCHLAEGE; ++slot) {
        const Buchformat::Wirkung& w = Buchformat::WIRKUNGEN[slot];
        Nachschlagplan::Nachschlag& n = plan.nachschlag[slot];
        n.tafel_nr = nachschlagtafel[slot];
        if (n.tafel_nr == 0) continue;
        n.stufen = stufenFuer(buch.tafel[n.tafel_nr].belegung, w.groesse);
        n.unten = n.oben = n.stufen.wert[0];
        for (int i = 0; i < n.stufen.anzahl; ++i) {
            n.unten = std::min(n.unten, n.stufen.wert[i]);
            n.oben = std::max(n.oben, n.stufen.wert[i]);
        }
        // A lookup of the same condition with the same levels chooses the same two.
        for (int frueher = 0; frueher < slot && n.wie < 0; ++frueher) {
            const Nachschlagplan::Nachschlag& f = plan.nachschlag[frueher];
            if (f.tafel_nr != 0 && std::strcmp(Buchformat::WIRKUNGEN[frueher].bedingung, w.bedingung) == 0 &&
                gleicheStufen(f.stufen, n.stufen))
                n.wie = frueher;
        }
        if (n.wie < 0) plan.eigene[plan.eigene_zahl++] = slot;
    }
    const Korrekturtafel* k =
        korrekturTafel(buch.korrektur, Buchformat::KORREKTUR_PARAMETER, Buchformat::KORREKTUR_BELEGUNG);
    plan.pulverkorrektur = k == nullptr ? -1 : static_cast<int>(k - buch.korrektur.begin());
    for (int i = 0; k != nullptr && i < k->zeilen; ++i) {
        plan.pulver_steigend = i == 0 || (plan.pulver_steigend && k->daten[i - 1].werte[0] < k->daten[i].werte[0]);
    }
    plan.faktor_aufsatz = aktuelle_belegung.spalte[2].wert;
    plan.faktor_vorhalt = aktuelle_belegung.spalte[3].wert;
    planeGitter(buch, plan);
    return plan;
}

namespace {

// The plan for queries into `plan`, whose grid values' memory is reused.
void planeFuerAbfragen(const Buchinhalt& buch, const Rechenstand& stand, Nachschlagplan& plan) {
    int index[NACHSCHLAEGE];
    std::copy(std::begin(stand.nachschlagtafel), std::end(stand.nachschlagtafel), index);
    Belegung belegung;
    ordneAktuelleBelegung(belegung, buch.tafel[STANDARD_TAFEL].belegung);
    Nachschlagplan::Gitterwerte speicher = std::move(plan.gitter);
    plan = planeNachschlaege(buch, index, belegung);
    plan.gitter = std::move(speicher);
    rechneGitterwerte(buch, plan);
}

}  // namespace

Nachschlagplan planFuerAbfragen(const Buchinhalt& buch, const Rechenstand& stand) {
    Nachschlagplan plan;
    planeFuerAbfragen(buch, stand, plan);
    return plan;
}

void erneuerePlan(const Buchinhalt& buch, Rechenstand& stand) {
    planeFuerAbfragen(buch, stand, stand.plan);
    stand.plan_gilt = true;
}

}  // namespace wurfbuch_intern
