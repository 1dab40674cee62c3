// The firing-table object: construction, copies, the file location, the load,
// the read-back of status and header values, and the queries handed to the
// computation.
#include "Wurfbuch.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>

#include "lesen/leser.h"
#include "objekt/objekt.h"
#include "format/kopffelder.h"
#include "format/text.h"

using namespace wurfbuch_intern;

Wurfbuch::Fehler::Fehler(const std::string& text) : text(text) {}

Wurfbuch::Fehler::~Fehler() = default;

const char* Wurfbuch::Fehler::what() const noexcept { return text.c_str(); }

// The state must exist before the path is set, and the path before the load, which opens what
// WB_setze_pfad has stored. The status that the load returns is dropped here; WB_status reads it
// back from the state.
Wurfbuch::Wurfbuch(std::string pfad, std::string name, std::string extension) : zustand_(std::make_unique<Zustand>()) {
    WB_setze_pfad(pfad, name, extension);
    try {
        WB_einlesen();
    } catch (const Fehler&) {
        // Leaving the constructor this way destroys zustand_, so a failed load leaks nothing.
        throw;
    } catch (...) {
        // Failures of construction reach the caller only as Fehler.
        std::terminate();
    }
}

// Defined here, where Zustand is a complete type, because unique_ptr needs that to delete it.
Wurfbuch::~Wurfbuch() = default;

// Copies the whole state, so the two objects share no tables; the view copies start empty in the
// new one. A moved-from source gives an object without state.
Wurfbuch::Wurfbuch(const Wurfbuch& andere)
    : zustand_(andere.zustand_ ? std::make_unique<Zustand>(*andere.zustand_) : nullptr) {}

Wurfbuch& Wurfbuch::operator=(const Wurfbuch& andere) {
    // The copy is finished in a temporary before the move replaces the old state, so if copying
    // throws, this object is unchanged. The old state goes with its view copies, and references
    // into them end here.
    if (this != &andere) *this = Wurfbuch(andere);
    return *this;
}

// The source is left with a null zustand_, which both zustand() accessors and Buchansicht allow
// for.
Wurfbuch::Wurfbuch(Wurfbuch&& andere) noexcept = default;

Wurfbuch& Wurfbuch::operator=(Wurfbuch&& andere) noexcept = default;

// A moved-from object gets a state of its own again, empty, when it is used.
Zustand& Wurfbuch::zustand() {
    if (!zustand_) zustand_ = std::make_unique<Zustand>();
    return *zustand_;
}

// A moved-from object answers the read-backs as an empty state would.
const Zustand& Wurfbuch::zustand() const {
    // One shared empty state serves every such object; being const, it cannot pick up values from
    // any of them.
    static const Zustand leer;
    return zustand_ ? *zustand_ : leer;
}

bool wurfbuch_intern::setzePfad(const std::string& pfad, const std::string& name, const std::string& extension,
                                std::string* datei) {
    // A std::string may hold a 0 character in its middle; going through c_str() drops what follows
    // it, so the length checks see the text that counts.
    auto bis_null = [](const std::string& s) { return std::string(s.c_str()); };
    auto gekuerzt = [](const std::string& s) { return s.substr(0, PFAD_LAENGE); };
    const std::string verzeichnis = bis_null(pfad), datei_name = bis_null(name), endung = bis_null(extension);
    // The lengths are checked before anything is cut. An extension that is too long fails even
    // when the name has a '.' and the extension goes unused.
    bool passt = verzeichnis.size() <= PFAD_LAENGE && datei_name.size() <= PFAD_LAENGE && endung.size() <= PFAD_LAENGE;

    std::string ordner = gekuerzt(verzeichnis.empty() ? "./" : verzeichnis);
    // The "./" for an empty directory guarantees that back() has a character to read. A directory
    // of 254 characters still gets its '/'; one of 255 without it has no room left and fails.
    if (ordner.back() != '/') {
        if (ordner.size() < PFAD_LAENGE) ordner += '/';
        else passt = false;
    }
    const std::string n = gekuerzt(datei_name);
    std::string voll = ordner + n;
    // "tafel1" with no directory or extension becomes "./tafel1.wub", while "tafel1.txt" stays as
    // it is.
    if (n.find('.') == std::string::npos) voll += gekuerzt(endung.empty() ? ".wub" : endung);
    *datei = gekuerzt(voll);
    // Parts that fit singly can still be too long together: 200 characters of directory, the added
    // '/' and a name of 60 make 261. The cut path is stored all the same, for the error message.
    return passt && voll.size() <= PFAD_LAENGE;
}

// Stores the location and opens nothing; the tables of the book loaded before stay until
// WB_einlesen runs.
void Wurfbuch::WB_setze_pfad(std::string pfad, std::string name, std::string extension) {
    Zustand& z = zustand();
    z.pfad_zu_lang = !setzePfad(pfad, name, extension, &z.datei);
}

void wurfbuch_intern::ladeZustand(Zustand& z) {
    if (z.pfad_zu_lang) throw Ladefehler(Ladefehlerart::DATEI_NICHT_LESBAR, -1, "can't open " + z.datei);
    const Dateitext text = leseDatei(z.datei);
    std::fill(std::begin(z.rechnung.nachschlagtafel), std::end(z.rechnung.nachschlagtafel), 0);
    // Nothing of the book before is computed into the tables of this one.
    z.rechnung.zeilen_ausstehend = false;
    z.rechnung.plan_gilt = false;
    try {
        leseBuch(text.zeichen.get(), text.laenge, z.datei, z.buch);
    } catch (const Wurfbuch::Fehler&) {
        // A failed load has changed the tables too.
        z.kopien.neuGeladen(z);
        throw;
    }
    beginneRechnung(z.buch, z.rechnung);
    // The plan of the queries now, so that they allocate nothing.
    if (z.buch.para.parabel != 1) erneuerePlan(z.buch, z.rechnung);
    z.kopien.neuGeladen(z);
}

int Wurfbuch::WB_einlesen() {
    Zustand& z = zustand();
    ladeZustand(z);
    return z.buch.stand.status;
}

int Wurfbuch::WB_status(std::string* meldung) const {
    const Ladestatus& stand = zustand().buch.stand;
    if (meldung != nullptr) *meldung = stand.meldung;
    return stand.status;
}

// The pointer leads into the object's own header, so it lasts no longer than the state, and a new
// load can change the text behind it.
const char* Wurfbuch::WB_version() const { return zustand().buch.para.version; }

void Wurfbuch::WB_muni_parameter(float* kaliber, float* masse, float* v_0) const {
    const param_typ& para = zustand().buch.para;
    *kaliber = para.kaliber;
    *masse = para.masse;
    *v_0 = para.v_0;
}

void Wurfbuch::WB_entfernung_range(float* min, float* max, float* delta) const {
    const param_typ& para = zustand().buch.para;
    *min = para.min;
    *max = para.max;
    *delta = para.delta;
}

int Wurfbuch::WB_std_parameter(std::string parameter, std::string spalte, float* wert) const {
    *wert = 0.0f;
    // A name longer than the name buffers can match no table.
    if (std::strlen(parameter.c_str()) > NAMEN_LAENGE || std::strlen(spalte.c_str()) > NAMEN_LAENGE) return 0;
    char p[NAMEN_LAENGE + 1];
    char s[NAMEN_LAENGE + 1];
    kopiere(p, parameter.c_str(), sizeof p);
    kopiere(s, spalte.c_str(), sizeof s);
    upperCase(p, static_cast<int>(std::strlen(p)));
    upperCase(s, static_cast<int>(std::strlen(s)));

    const Buchinhalt& buch = zustand().buch;
    if (s[0] == '\0') {
        // A standard condition: a number of the header's STD_PARAMETER block.
        for (std::size_t i = 0; i < std::size(Buchformat::KOPFZAHLEN); ++i) {
            const Buchformat::Kopfzahl& z = Buchformat::KOPFZAHLEN[i];
            if (std::strcmp(z.block, Buchformat::STD_PARAMETER) == 0 && std::strcmp(p, z.schluessel) == 0) {
                *wert = buch.para.*KOPFFELDER[i];
                return 1;
            }
        }
        return 0;
    }
    int k = sucheTafel(buch.tafel, p, s);
    if (k == 0) return 0;
    *wert = buch.tafel[k].belegung.spalte[0].wert;
    return 1;
}

namespace {

// The selector as the caller passed it. Callers may pass any int cast to the
// enumeration; it is read as that int, never as an enumerator it cannot be.
int auswahl(const TAFEL_NAMEN_ET* name) {
    static_assert(sizeof(TAFEL_NAMEN_ET) == sizeof(int), "the selector is passed as an int");
    int wert;
    // Copies the bytes of the caller's value, which is why the function takes a pointer and why
    // the sizes must agree.
    std::memcpy(&wert, name, sizeof wert);
    return wert;
}

}  // namespace

void Wurfbuch::WB_tafelwerte(TAFEL_NAMEN_ET name, float wert, float luftdruck, float lufttemp, float delta_v0,
                             float querwind, float pulvertemp, float* entf, float* aufsatz, float* vorhalt,
                             float* flugzeit) {
    Zustand& z = zustand();
    const unsigned long berechnet = z.rechnung.berechnungen;
    tafelwerte(z.buch, z.rechnung, auswahl(&name), wert, luftdruck, lufttemp, delta_v0, querwind, pulvertemp, entf,
               aufsatz, vorhalt, flugzeit);
    if (z.rechnung.berechnungen != berechnet) z.kopien.aktuelleTafelGeaendert(z);
}

void Wurfbuch::WB_artillerie(TAFEL_NAMEN_ET name, float wert, float /*unbenutzt*/, float* entf_1, float* aufsatz_1,
                             float* flugzeit_1, float* drift_1, float* entf_2, float* aufsatz_2, float* flugzeit_2,
                             float* drift_2) {
    artillerie(zustand().buch, auswahl(&name), wert, entf_1, aufsatz_1, flugzeit_1, drift_1, entf_2, aufsatz_2,
               flugzeit_2, drift_2);
}

int Wurfbuch::WB_zielhoehenwinkel(float winkel) {
    Zustand& z = zustand();
    const int ergebnis = zielhoehenwinkel(z.buch, z.rechnung, winkel);
    if (ergebnis == 1) z.kopien.arbeitssatzGeaendert(z);
    return ergebnis;
}

// The view refers to this object and not to a copy of its state, so it follows later loads and
// must not outlive the object.
Buchansicht Wurfbuch::WB_ansicht() const { return Buchansicht(this); }
