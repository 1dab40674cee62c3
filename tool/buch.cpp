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

char gross(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Position of a keyword in text[von, bis), without regard to case; npos if
// absent.
std::size_t finde(const std::string& text, const char* schluessel, std::size_t von, std::size_t bis) {
    const std::size_t n = std::strlen(schluessel);
    for (std::size_t i = von; i + n <= bis; ++i) {
        std::size_t k = 0;
        while (k < n && gross(text[i + k]) == schluessel[k]) ++k;
        if (k == n) return i;
    }
    return std::string::npos;
}

}  // namespace

// The header block is the 511 characters behind the point where the
// WURF_BUCH keyword is recognised: at position 512 for a keyword wholly in
// positions 1 to 510, right behind the keyword for one that ends later; a
// keyword at position 0 is never recognised. The MUNITION text is the quoted
// text behind the first '=' after the first MUNITION in that block.
std::string lies_munition(const std::string& inhalt) {
    const std::size_t laenge = inhalt.size();
    std::size_t wb = finde(inhalt, "WURF_BUCH", 1, laenge);
    if (wb == std::string::npos) return "";
    const std::size_t wb_ende = wb + 8;
    const std::size_t block = wb_ende <= 510 ? 512 : wb_ende + 1;
    if (block >= laenge) return "";
    const std::size_t block_ende = std::min(laenge, block + 511);
    std::size_t p = finde(inhalt, "MUNITION", block, block_ende);
    if (p == std::string::npos) return "";
    p = inhalt.find('=', p);
    if (p == std::string::npos || p >= block_ende) return "";
    ++p;
    while (p < block_ende && (inhalt[p] == ' ' || inhalt[p] == '\t' || inhalt[p] == '{' || inhalt[p] == '('))
        ++p;
    if (p >= block_ende || inhalt[p] != '"') return "";
    std::string text;
    for (++p; p < block_ende && inhalt[p] != '"' && inhalt[p] != '\n' && text.size() < 47; ++p)
        text += inhalt[p];
    return text;
}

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

    // Under parabolic ballistics the standard query returns at once and
    // leaves its results as they were: that tells the two kinds apart.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float entf = nan, aufsatz = nan, vorhalt = nan, flugzeit = nan;
    const Bedingungen s = standardbedingungen();
    wb_->WB_tafelwerte(NAME_ENTF, min, s.luftdruck, s.lufttemp, s.delta_v0, s.querwind, s.pulvertemp,
                       &entf, &aufsatz, &vorhalt, &flugzeit);
    parabel_ = std::isnan(entf);

    std::ifstream ein(datei, std::ios::binary);
    const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    munition_ = lies_munition(inhalt);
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
