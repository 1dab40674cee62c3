// The firing-table object: construction, ownership of the table sets, the
// file location, and the read-back of status and header values.
#include "Wurfbuch.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "intern.h"

using namespace wurfbuch_intern;

Wurfbuch::Fehler::Fehler(const std::string& text) : text(text) {}

Wurfbuch::Fehler::~Fehler() = default;

const char* Wurfbuch::Fehler::what() const noexcept { return text.c_str(); }

Wurfbuch::Wurfbuch(std::string pfad, std::string name, std::string extension) {
    status = 0;
    aufsatz_spalte = vorhalt_spalte = flugzeit_spalte = 0;
    WB_setze_pfad(pfad, name, extension);
    para_aktuell.zielhoehenwinkel = 0.0f;
    para_aktuell.luftdruck = para_aktuell.lufttemp = para_aktuell.delta_v0 = 0.0f;
    para_aktuell.querwind = para_aktuell.pulvertemp = 0.0f;
    // A failed load has already released its table sets.
    try {
        status = WB_einlesen();
    } catch (const Fehler&) {
        throw;
    } catch (...) {
        // Failures of construction reach the caller only as Fehler.
        std::terminate();
    }
}

Wurfbuch::~Wurfbuch() { gibSaetzeFrei(); }

// Every member is plain data; only the heap block of table sets needs a copy
// of its own.
Wurfbuch::Wurfbuch(const Wurfbuch& andere) { *this = andere; }

Wurfbuch& Wurfbuch::operator=(const Wurfbuch& andere) {
    if (this == &andere) return *this;
    tafel_satz* saetze = nullptr;
    if (andere.elev_saetze != nullptr) {
        saetze = neueSaetze(andere.anzahl_elev + 1);
        if (saetze == nullptr) throw std::bad_alloc();
        for (int i = 0; i <= andere.anzahl_elev; ++i)
            kopiereSatz(saetze[i], andere.elev_saetze[i], andere.belegte_zeilen);
    }
    gibSaetzeFrei();
    std::memcpy(static_cast<void*>(this), &andere, sizeof(Wurfbuch));
    elev_saetze = saetze;
    return *this;
}

Wurfbuch::Wurfbuch(Wurfbuch&& andere) noexcept { *this = std::move(andere); }

Wurfbuch& Wurfbuch::operator=(Wurfbuch&& andere) noexcept {
    if (this == &andere) return *this;
    gibSaetzeFrei();
    std::memcpy(static_cast<void*>(this), &andere, sizeof(Wurfbuch));
    // The moved-from object keeps its working set but no stored sets, so it
    // must no longer offer a switch of the target elevation.
    andere.elev_saetze = nullptr;
    andere.anzahl_elev = 0;
    andere.tafel[0].anzahl_elev_tafeln = 0;
    return *this;
}

// A block of table sets, unwritten: the caller writes each set's headers and
// the rows below belegte_zeilen. Null when memory is exhausted.
Wurfbuch::tafel_satz* Wurfbuch::neueSaetze(int anzahl) {
    return static_cast<tafel_satz*>(std::malloc(static_cast<std::size_t>(anzahl) * sizeof(tafel_satz)));
}

void Wurfbuch::gibSaetzeFrei() {
    std::free(elev_saetze);
    elev_saetze = nullptr;
}

void Wurfbuch::WB_setze_pfad(std::string pfad_text, std::string name_text, std::string extension_text) {
    const char* verzeichnis = pfad_text.c_str();
    const char* datei_name = name_text.c_str();
    const char* endung = extension_text.c_str();
    std::size_t laenge = std::strlen(verzeichnis);
    pfad_zu_lang = 0;

    kopiere(pfad, laenge == 0 ? "./" : verzeichnis, sizeof pfad);
    std::size_t pfad_laenge = std::strlen(pfad);
    if (pfad[pfad_laenge - 1] != '/') {
        if (pfad_laenge + 1 < sizeof pfad)
            std::strcat(pfad, "/");
        else
            pfad_zu_lang = 1;
    }
    kopiere(name, datei_name, sizeof name);
    kopiere(extension, *endung == '\0' ? ".wub" : endung, sizeof extension);

    std::string voll = std::string(pfad) + name;
    if (std::strchr(name, '.') == nullptr) voll += extension;
    kopiere(datei, voll.c_str(), sizeof datei);

    if (laenge >= sizeof pfad || std::strlen(datei_name) >= sizeof name ||
        std::strlen(endung) >= sizeof extension || voll.size() >= sizeof datei)
        pfad_zu_lang = 1;
}

int Wurfbuch::WB_status(std::string* meldung_text) {
    if (meldung_text != nullptr) *meldung_text = meldung;
    return status;
}

const char* Wurfbuch::WB_version() { return para.version; }

void Wurfbuch::WB_muni_parameter(float* kaliber, float* masse, float* v_0) {
    *kaliber = para.kaliber;
    *masse = para.masse;
    *v_0 = para.v_0;
}

void Wurfbuch::WB_entfernung_range(float* min, float* max, float* delta) {
    *min = para.min;
    *max = para.max;
    *delta = para.delta;
}

int Wurfbuch::WB_std_parameter(std::string parameter, std::string spalte, float* wert_aus) {
    *wert_aus = 0.0f;
    // A name longer than the name buffers can match no table.
    if (std::strlen(parameter.c_str()) > NAMEN_LAENGE || std::strlen(spalte.c_str()) > NAMEN_LAENGE) return 0;
    char p[48];
    char s[48];
    cArray(parameter, p, sizeof p);
    cArray(spalte, s, sizeof s);
    upperCase(p, static_cast<int>(std::strlen(p)));
    upperCase(s, static_cast<int>(std::strlen(s)));

    if (s[0] == '\0') {
        static const struct {
            const char* name;
            float param_typ::*feld;
        } standard[] = {
            {"DELTA_V0", &param_typ::delta_v0},     {"LUFTTEMP", &param_typ::lufttemp},
            {"LUFTDRUCK", &param_typ::luftdruck},   {"LAENGSWIND", &param_typ::laengswind},
            {"QUERWIND", &param_typ::querwind},     {"PULVERTEMP", &param_typ::pulvertemp},
        };
        for (const auto& eintrag : standard) {
            if (std::strcmp(p, eintrag.name) == 0) {
                *wert_aus = para.*eintrag.feld;
                return 1;
            }
        }
        return 0;
    }
    int k = sucheTafel(p, s);
    if (k == 0) return 0;
    *wert_aus = tafel[k].belegung.spalte[0].wert;
    return 1;
}

namespace wurfbuch_intern {

void kopiereSatz(tafel_typ* ziel, const tafel_typ* quelle, int zeilen) {
    for (int t = 0; t < 14; ++t) {
        std::memcpy(static_cast<void*>(&ziel[t]), &quelle[t], offsetof(tafel_typ, daten));
        std::memcpy(static_cast<void*>(ziel[t].daten), quelle[t].daten, static_cast<std::size_t>(zeilen) * sizeof(daten_typ));
    }
}

void leereSatz(tafel_typ* satz, int ab, int zeilen) {
    for (int t = 0; t < 14; ++t) {
        if (ab == 0) std::memset(static_cast<void*>(&satz[t]), 0, offsetof(tafel_typ, daten));
        std::memset(static_cast<void*>(satz[t].daten + ab), 0, static_cast<std::size_t>(zeilen - ab) * sizeof(daten_typ));
    }
}

}  // namespace wurfbuch_intern
