// Loading a book and asking it questions, through the public interface only.
#include "buch.h"

#include "ausgabe.h"

#include "Buchformat.h"
#include "Buchpruefung.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

namespace werkzeug {

namespace {

bool ist_verzeichnis(const std::string& pfad) {
    std::error_code fehler;
    return std::filesystem::is_directory(pfad, fehler);
}

// 0 when the file can be opened for reading, else the system's error number.
int oeffnungsfehler(const std::string& pfad) {
    std::FILE* datei = std::fopen(pfad.c_str(), "rb");
    if (datei == nullptr) return errno;
    std::fclose(datei);
    return 0;
}

std::string nicht_zu_oeffnen(const std::string& pfad, int fehler) {
    return "can't open " + pfad + " (" + std::strerror(fehler) + ")";
}

bool hat_endung(const std::string& pfad) {
    const std::size_t schnitt = pfad.rfind('/');
    const std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    return name.find('.') != std::string::npos;
}

}  // namespace

std::string buchdatei(const std::string& pfad) {
    if (pfad.empty()) throw Abbruch{kAufrufFehler, "no book given"};
    if (ist_verzeichnis(pfad)) {
        // The folder of a book's tables stands beside the book of its name.
        const std::string buch = pfad.substr(0, pfad.find_last_not_of('/') + 1) + ".wub";
        if (hat_endung(pfad) || ist_verzeichnis(buch) || oeffnungsfehler(buch) != 0)
            throw Abbruch{kBuchFehler, pfad + " is a directory, not a book"};
        return buch;
    }
    const int fehler = oeffnungsfehler(pfad);
    if (fehler == 0) return pfad;
    if (fehler != ENOENT || hat_endung(pfad)) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(pfad, fehler)};
    const std::string mit_endung = pfad + ".wub";
    if (ist_verzeichnis(mit_endung)) throw Abbruch{kBuchFehler, mit_endung + " is a directory, not a book"};
    const int zweiter = oeffnungsfehler(mit_endung);
    if (zweiter == ENOENT) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(pfad, fehler) + "; nor is there " + mit_endung};
    if (zweiter != 0) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(mit_endung, zweiter)};
    return mit_endung;
}

std::string ladefehler_erklaert(const std::string& meldung, const std::string& datei) {
    const std::string kopf = "within the 511 characters behind the keyword WURF_BUCH";
    if (meldung == "\"MUNI_PARAMETER\" nicht gefunden!")
        return datei + " is not a firing-table book: the library looked for the keyword WURF_BUCH followed by " +
               "the header block MUNI_PARAMETER (KALIBER, MASSE, V0), and found none";
    if (meldung == "\"STD_PARAMETER\" nicht gefunden!")
        return "the header of " + datei + " has no block STD_PARAMETER (the standard conditions) " + kopf;
    if (meldung == "\"Entfernung_Range\" nicht gefunden!")
        return "the header of " + datei + " has no block ENTFERNUNG_RANGE (the range grid MIN, MAX, DELTA) " + kopf;
    const std::string nicht_gefunden = " nicht gefunden!";
    if (meldung.size() > nicht_gefunden.size() &&
        meldung.compare(meldung.size() - nicht_gefunden.size(), nicht_gefunden.size(), nicht_gefunden) == 0) {
        const std::string schluessel = meldung.substr(0, meldung.size() - nicht_gefunden.size());
        if (schluessel == "SCHEITEL")
            return "SCHEITEL stands before the first STANDARD_TAFEL of " + datei +
                   ", but not behind an ENTFERNUNG_RANGE in the same 511 characters";
        return "the header of " + datei + " lacks the value " + schluessel + ", looked for behind its block keyword " +
               kopf;
    }
    if (meldung.rfind("zuviele Daten-Zeilen", 0) == 0)
        return "a table of " + datei + " has more than " + std::to_string(Buchformat::ZEILEN) +
               " data lines, the most a table holds";
    if (meldung.rfind("zuviele Zielhoehenwinkel-Tafeln", 0) == 0)
        return datei + " has more than " + std::to_string(Buchformat::ABSCHNITTE) +
               " target elevation sections, the most the library holds";
    return "the library refused " + datei;
}

Buch::Buch(const std::string& pfad) : pfad_(buchdatei(pfad)) {
    const std::size_t schnitt = pfad_.rfind('/');
    const std::string verzeichnis = schnitt == std::string::npos ? "" : pfad_.substr(0, schnitt + 1);
    std::string name = schnitt == std::string::npos ? pfad_ : pfad_.substr(schnitt + 1);
    // The library gives a name without '.' its default extension; "./" in
    // front names the same file and keeps the name as it is.
    if (name.find('.') == std::string::npos) name = "./" + name;
    try {
        wb_ = std::make_unique<Wurfbuch>(verzeichnis, name, "");
    } catch (const Wurfbuch::Fehler& f) {
        // The library names the file by the path it built: the tool names
        // it as the user did.
        if (f.text.rfind("can't open ", 0) == 0) {
            const int fehler = oeffnungsfehler(pfad_);
            if (fehler != 0) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(pfad_, fehler)};
            throw Abbruch{kBuchFehler, "can't open " + pfad_ +
                                           ": the library takes a directory, a file name and a "
                                           "path of at most 255 characters each"};
        }
        throw Abbruch{kBuchFehler, f.text + "\n" + ladefehler_erklaert(f.text, pfad_) + "\nRun 'wurfbuch check " +
                                       pfad_ + "' to see where the reading goes wrong."};
    }
    // A book that loads may still be read differently from how it is
    // written; each command decides what it does with such a book.
    for (const Befund& b : WB_pruefe_datei(pfad_))
        if (b.schwere == SCHWERE_FEHLER) ++pruefungsfehler_;
}

std::string Buch::pruefungsfehler_text() const {
    return std::to_string(pruefungsfehler_) + (pruefungsfehler_ == 1 ? " check error" : " check errors");
}

Raster Buch::raster() const {
    const param_typ& kopf = ansicht().kopf();
    Raster r;
    r.min = kopf.min;
    r.max = kopf.max;
    r.delta = kopf.delta;
    if (r.delta > 0.0f && r.max > r.min) {
        // Counted as the library counts the rows of the grid.
        const float zeilen = (r.max - r.min) / r.delta + 1.0f;
        if (zeilen >= 2.0f && zeilen <= static_cast<float>(Buchformat::ZEILEN)) r.anzahl = static_cast<int>(zeilen);
    }
    return r;
}

int Buch::status(std::string* meldung) { return wb_->WB_status(meldung); }

Schusswerte Buch::tafelwerte(TAFEL_NAMEN_ET name, float wert, const std::array<float, 5>& b) {
    Schusswerte s;
    wb_->WB_tafelwerte(name, wert, b[0], b[1], b[2], b[3], b[4], &s.entf, &s.aufsatz, &s.vorhalt, &s.flugzeit);
    return s;
}

ParabelWerte Buch::artillerie(TAFEL_NAMEN_ET name, float wert) {
    ParabelWerte p;
    Loesung& f = p.flach;
    Loesung& s = p.steil;
    wb_->WB_artillerie(name, wert, 0.0f, &f.entf, &f.aufsatz, &f.flugzeit, &f.drift, &s.entf, &s.aufsatz, &s.flugzeit,
                       &s.drift);
    f.vorhanden = f.entf != 0.0f || f.aufsatz != 0.0f || f.flugzeit != 0.0f || f.drift != 0.0f;
    s.vorhanden = s.entf != 0.0f || s.aufsatz != 0.0f || s.flugzeit != 0.0f || s.drift != 0.0f;
    return p;
}

// --- Units ---------------------------------------------------------------------

double Einheit::zeigen(float wert) const {
    if (faktor == 1.0f) return wert;
    return static_cast<double>(wert) / static_cast<double>(faktor);
}

float Einheit::eingeben(double wert) const { return static_cast<float>(wert) * faktor; }

int Einheit::stellen() const {
    if (name == "m") return 1;
    if (name == "rad") return 7;
    return 2;
}

namespace {

// A column of the library's table: its unit text (before any factor) and
// the factor the library applied. Only the mil factor converts: the values
// of such a column are held in radians.
Einheit einheit(std::string buch_einheit, float faktor, bool bogenmass) {
    if (buch_einheit.empty()) buch_einheit = "no unit";
    if (faktor == kStrich) {
        if (bogenmass && buch_einheit == "mil") return {"rad", 1.0f};
        return {buch_einheit, kStrich};
    }
    return {buch_einheit, 1.0f};
}

const spalte_typ& beschreibung(const tafel_typ& tafel, int spalte) {
    static const spalte_typ leer{};
    return spalte >= 0 && spalte < Buchformat::SPALTEN ? tafel.belegung.spalte[spalte + 1] : leer;
}

}  // namespace

Einheit spalteneinheit(const tafel_typ& tafel, int spalte, const char* vorgabe, bool bogenmass) {
    const spalte_typ& s = beschreibung(tafel, spalte);
    return einheit(s.einheit[0] != '\0' ? s.einheit : vorgabe, s.wert, bogenmass);
}

std::string vorhalt_abweichungseinheit(const Buchansicht& ansicht) {
    std::set<std::string> einheiten;
    for (const char* parameter : {"LUFTDRUCK", "LUFTTEMP", "DELTA_V0", "QUERWIND"}) {
        const int t = ansicht.wirkungstafel(parameter, "VORHALT");
        if (t == 0) continue;
        const beleg_typ& b = ansicht.tafel(0, t).belegung;
        for (int j = 2; j < 17 && b.spalte[j].name[0] != '\0'; ++j)
            if (std::strcmp(b.spalte[j].name, "VORHALT") == 0) einheiten.insert(b.spalte[j].einheit);
    }
    if (einheiten.empty()) return "mil";
    return verbunden(std::vector<std::string>(einheiten.begin(), einheiten.end()), "+");
}

Einheiten einheiten(const Buchansicht& ansicht, bool bogenmass) {
    const tafel_typ& t = ansicht.aktuelle_tafel();
    Einheiten e;
    if (ansicht.parabel()) {
        const ParabelSpalten s = parabel_spalten(ansicht);
        e.entf = spalteneinheit(t, s.entf, "m", bogenmass);
        e.aufsatz = spalteneinheit(t, s.aufsatz, "mil", bogenmass);
        e.flugzeit = spalteneinheit(t, s.flugzeit, "s", bogenmass);
        e.drift = spalteneinheit(t, s.drift, "mil", bogenmass);
        return e;
    }
    // The current table holds ENTF, AUFSATZ, VORHALT and FLUGZEIT in data
    // columns 0 to 3, whatever the standard table's layout.
    e.entf = spalteneinheit(t, 0, "m", bogenmass);
    e.aufsatz = spalteneinheit(t, 1, "mil", bogenmass);
    e.flugzeit = spalteneinheit(t, 3, "s", bogenmass);
    if (ansicht.vorhalt_spalte() > 0) {
        e.vorhalt = spalteneinheit(t, 2, "mil", bogenmass);
    } else {
        // Without a lead column in the standard table, the lead is the sum
        // of the deviations, in the unit of the deviation tables' columns.
        e.vorhalt = einheit(vorhalt_abweichungseinheit(ansicht), beschreibung(t, 2).wert, bogenmass);
    }
    return e;
}

// --- What the table covers -------------------------------------------------------

Bereich abdeckung(const Buchansicht& ansicht, int spalte) {
    const int n = ansicht.abfragezeilen();
    if (n < 2 || spalte < 0 || spalte >= Buchformat::SPALTEN) return {1.0f, 0.0f};
    const daten_typ* daten = ansicht.aktuelle_tafel().daten;
    Bereich b{daten[0].werte[spalte], daten[0].werte[spalte]};
    for (int i = 1; i < n; ++i)
        if (daten[i].werte[spalte] > b.bis) b.bis = daten[i].werte[spalte];
    return b;
}

ParabelSpalten parabel_spalten(const Buchansicht& ansicht) {
    const int* index = ansicht.aktuelle_tafel().spalten_index;
    ParabelSpalten s;
    s.entf = index[0];
    s.aufsatz = index[1];
    s.flugzeit = index[3];
    s.drift = index[4];
    return s;
}

int scheitelzeile(const Buchansicht& ansicht) {
    const int n = ansicht.abfragezeilen();
    const int entf = parabel_spalten(ansicht).entf;
    if (n < 1 || entf < 0) return -1;
    const daten_typ* daten = ansicht.aktuelle_tafel().daten;
    const float scheitel = ansicht.kopf().scheitel;
    int weiteste = 0;
    for (int i = 0; i < n; ++i) {
        if (daten[i].werte[entf] == scheitel) return i;
        if (daten[i].werte[entf] > daten[weiteste].werte[entf]) weiteste = i;
    }
    return weiteste;
}

std::vector<float> abschnittswinkel(const Buchansicht& ansicht) {
    std::vector<float> winkel;
    for (int i = 1; i <= ansicht.abschnitte(); ++i) winkel.push_back(ansicht.winkel(i));
    return winkel;
}

}  // namespace werkzeug
