// Loading a book and asking it questions, through the public interface only.
#include "werkzeug.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace werkzeug {

namespace {

// The file the library opens for a directory and a file name: the name gets
// the default extension when it holds no '.'.
std::string datei_pfad(const std::string& verzeichnis, const std::string& name) {
    std::string pfad = verzeichnis.empty() ? "./" : verzeichnis;
    if (pfad.back() != '/') pfad += '/';
    pfad += name;
    if (name.find('.') == std::string::npos) pfad += ".wub";
    return pfad;
}

}  // namespace

Buch::Buch(const std::string& pfad) : pfad_(pfad) {
    namespace fs = std::filesystem;
    std::error_code fehler;
    if (pfad.empty()) throw BuchFehler{"no book given"};
    if (fs::is_directory(pfad, fehler)) throw BuchFehler{pfad + " is a directory, not a book"};
    const std::size_t schnitt = pfad.rfind('/');
    const std::string verzeichnis = schnitt == std::string::npos ? "" : pfad.substr(0, schnitt + 1);
    const std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    const std::string datei = datei_pfad(verzeichnis, name);
    try {
        wb_ = std::make_unique<Wurfbuch>(verzeichnis, name, "");
    } catch (const Wurfbuch::Fehler& f) {
        std::string text = f.text;
        // A file the library cannot open: say why, as the system tells it.
        if (text.rfind("can't open", 0) == 0) {
            std::FILE* probe = std::fopen(datei.c_str(), "r");
            if (probe == nullptr) text += std::string(" (") + std::strerror(errno) + ")";
            else std::fclose(probe);
        }
        throw BuchFehler{text};
    }

    float min = 0.0f, max = 0.0f, delta = 0.0f;
    wb_->WB_entfernung_range(&min, &max, &delta);
    raster_.min = min;
    raster_.max = max;
    raster_.delta = delta;
    if (delta > 0.0f && max > min) {
        // Counted as the library counts the rows of the current table.
        const float zeilen = (max - min) / delta + 1.0f;
        if (zeilen >= 2.0f && zeilen <= 600.0f) raster_.anzahl = static_cast<int>(zeilen);
    }

    const Buchansicht ansicht = wb_->WB_ansicht();
    parabel_ = ansicht.parabel();
    munition_ = ansicht.kopf().munition;
}

std::string Buch::version() { return wb_->WB_version(); }

void Buch::muni_parameter(float* kaliber, float* masse, float* v_0) {
    wb_->WB_muni_parameter(kaliber, masse, v_0);
}

int Buch::status(std::string* meldung) { return wb_->WB_status(meldung); }

float Buch::standard(const char* name) {
    float wert = 0.0f;
    wb_->WB_std_parameter(name, "", &wert);
    return wert;
}

Bedingungen Buch::standardbedingungen() {
    Bedingungen b;
    b.luftdruck = standard("LUFTDRUCK");
    b.lufttemp = standard("LUFTTEMP");
    b.delta_v0 = standard("DELTA_V0");
    b.querwind = standard("QUERWIND");
    b.pulvertemp = standard("PULVERTEMP");
    return b;
}

Bedingungen Buch::bedingungen(const Vorgaben& v) {
    Bedingungen b = standardbedingungen();
    if (v.luftdruck) b.luftdruck = static_cast<float>(*v.luftdruck);
    if (v.lufttemp) b.lufttemp = static_cast<float>(*v.lufttemp);
    if (v.delta_v0) b.delta_v0 = static_cast<float>(*v.delta_v0);
    if (v.querwind) b.querwind = static_cast<float>(*v.querwind);
    if (v.pulvertemp) b.pulvertemp = static_cast<float>(*v.pulvertemp);
    return b;
}

bool Buch::hat_zielhoehen() {
    // Asking for the angle 0 changes nothing in a book whose working tables
    // are those of the angle 0, which is where loading leaves them.
    return wb_->WB_zielhoehenwinkel(0.0f) != -1;
}

int Buch::zielhoehenwinkel(float winkel) { return wb_->WB_zielhoehenwinkel(winkel); }

Schusswerte Buch::tafelwerte(TAFEL_NAMEN_ET name, float wert, const Bedingungen& b) {
    Schusswerte s;
    wb_->WB_tafelwerte(name, wert, b.luftdruck, b.lufttemp, b.delta_v0, b.querwind, b.pulvertemp,
                       &s.entf, &s.aufsatz, &s.vorhalt, &s.flugzeit);
    return s;
}

ParabelWerte Buch::artillerie(TAFEL_NAMEN_ET name, float wert) {
    ParabelWerte p;
    Loesung& f = p.flach;
    Loesung& s = p.steil;
    wb_->WB_artillerie(name, wert, 0.0f, &f.entf, &f.aufsatz, &f.flugzeit, &f.drift,
                       &s.entf, &s.aufsatz, &s.flugzeit, &s.drift);
    f.vorhanden = f.entf != 0.0f || f.aufsatz != 0.0f || f.flugzeit != 0.0f || f.drift != 0.0f;
    s.vorhanden = s.entf != 0.0f || s.aufsatz != 0.0f || s.flugzeit != 0.0f || s.drift != 0.0f;
    return p;
}

}  // namespace werkzeug
