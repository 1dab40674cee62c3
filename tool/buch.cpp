// Loading a book and asking it questions, through the public interface only.
#include "buch.h"

#include "ausgabe.h"

#include "Buchformat.h"
#include "Buchpruefung.h"
#include "dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

namespace werkzeug {

namespace {

// Finds the book file a path names, loads it through the library and answers questions about its
// tables, firing data, units and coverage. The constructor of Buch runs buchdatei() for the path,
// then geladen(), which throws Abbruch when the load fails, and then reads header and tables.
// Queries go to buch_, while tafeln_ and the cached aktuelle_ are derived from it and have to be
// renewed whenever it is replaced. The unit functions translate between the radians the library
// holds for mil columns and the numbers shown.
bool ist_verzeichnis(const std::string& pfad) {
    std::error_code fehler;
    // The overload with an error_code does not throw: a path that can't be examined counts as no
    // directory, and opening it then yields the reason.
    return std::filesystem::is_directory(pfad, fehler);
}

// 0 when the file can be opened for reading, else the system's error
// number. Without O_NONBLOCK, opening a FIFO would wait for a writer.
int oeffnungsfehler(const std::string& pfad) {
    const int fd = open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    close(fd);
    return 0;
}

// A book is a regular file no larger than a book can be: a FIFO would
// block the load, a device would never end it.
void nur_buchdateien(const std::string& pfad) {
    struct stat info {};
    // No message from here if stat fails; buchdatei() passes a path that has just been opened
    // successfully.
    if (stat(pfad.c_str(), &info) != 0) return;
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (!S_ISREG(info.st_mode))
        throw Abbruch{kBuchFehler, pfad + " is not a regular file (a device, a FIFO or a socket); a book is read "
                                          "from a file"};
    // The shift by 20 divides by 1048576: a limit of 2097152 bytes would be named as 2 MB.
    if (static_cast<unsigned long long>(info.st_size) > tabellen::kGroessteBuchdatei)
        throw Abbruch{kBuchFehler, pfad + " is larger than " + std::to_string(tabellen::kGroessteBuchdatei >> 20) +
                                       " MB, far more than a book holds"};
}

std::string nicht_zu_oeffnen(const std::string& pfad, int fehler) {
    return "can't open " + pfad + " (" + std::strerror(fehler) + ")";
}

bool hat_endung(const std::string& pfad) {
    // Only the part after the last slash is searched, so "v1.2/book" has no extension, while a dot
    // anywhere in that part counts as one.
    const std::size_t schnitt = pfad.rfind('/');
    const std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
    return name.find('.') != std::string::npos;
}

std::string gefundene_buchdatei(const std::string& pfad) {
    if (pfad.empty()) throw Abbruch{kAufrufFehler, "no book given"};
    if (ist_verzeichnis(pfad)) {
        // The folder of a book's tables stands beside the book of its name.
        const std::string buch = pfad.substr(0, pfad.find_last_not_of('/') + 1) + ".wub";
        // "books/m1/" leads to "books/m1.wub" if that can be read. The separate directory test is
        // needed because opening a directory for reading succeeds on POSIX systems.
        if (hat_endung(pfad) || ist_verzeichnis(buch) || oeffnungsfehler(buch) != 0)
            throw Abbruch{kBuchFehler, pfad + " is a directory, not a book"};
        return buch;
    }
    const int fehler = oeffnungsfehler(pfad);
    if (fehler == 0) return pfad;
    // Only a name that does not exist gets a second try with ".wub". A file that exists but can't
    // be opened, for lack of permission for instance, is reported itself and not replaced by a
    // neighbour.
    if (fehler != ENOENT || hat_endung(pfad)) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(pfad, fehler)};
    const std::string mit_endung = pfad + ".wub";
    if (ist_verzeichnis(mit_endung)) throw Abbruch{kBuchFehler, mit_endung + " is a directory, not a book"};
    const int zweiter = oeffnungsfehler(mit_endung);
    // Both names were tried and neither exists, so the message gives both; any other error
    // concerns the longer name alone.
    if (zweiter == ENOENT) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(pfad, fehler) + "; nor is there " + mit_endung};
    if (zweiter != 0) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(mit_endung, zweiter)};
    return mit_endung;
}

}  // namespace

std::string buchdatei(const std::string& pfad) {
    const std::string datei = gefundene_buchdatei(pfad);
    // Checked after the search, so that a file found by adding ".wub" is held to the same limits.
    nur_buchdateien(datei);
    return datei;
}

namespace {

// status and statusmeldung are overwritten, but pruefungsfehler is counted up from what it holds
// and must be 0 on entry. When the load fails, Abbruch is thrown before any of the three is
// touched.
wurfbuch::Buch geladen(const std::string& pfad, bool fehler_annehmen, int& status, std::string& statusmeldung,
                       int& pruefungsfehler) {
    wurfbuch::Ladeoptionen optionen;
    optionen.fehler_annehmen = fehler_annehmen;
    wurfbuch::Ladung l = wurfbuch::Buch::lade_datei(pfad, optionen);
    const wurfbuch::Ladeergebnis& e = l.ergebnis;
    if (e.code == wurfbuch::Ladecode::datei_fehlt || e.code == wurfbuch::Ladecode::datei_nicht_lesbar) {
        // Opened once more to learn the system's reason, such as a lack of permission; if that
        // succeeds, just the general message remains.
        const int fehler = oeffnungsfehler(pfad);
        if (fehler != 0) throw Abbruch{kBuchFehler, nicht_zu_oeffnen(pfad, fehler)};
        throw Abbruch{kBuchFehler, "can't open " + pfad + ": the library could not read it"};
    }
    // Must stand before the use of l.buch at the end, which is dereferenced without a further
    // test.
    if (!e) throw Abbruch{kBuchFehler, e.meldung + "\nthe library's own message: " + e.original};
    status = e.status;
    statusmeldung = e.statusmeldung;
    // A book that loads may still be read differently from how it is
    // written; each command decides what it does with such a book.
    for (const Befund& b : l.befunde)
        if (b.schwere == SCHWERE_FEHLER) ++pruefungsfehler;
    // The book is a part of the local l, which a plain return would copy; the move avoids that.
    return std::move(*l.buch);
}

}  // namespace

// Members are initialised in the order of their declaration, whatever this list says. Were buch_
// declared before the status members, their own initialisers would wipe out what geladen() had
// stored in them.
Buch::Buch(const std::string& pfad, bool fehler_annehmen)
    : pfad_(buchdatei(pfad)),
      buch_(geladen(pfad_, fehler_annehmen, status_, statusmeldung_, pruefungsfehler_)),
      kopf_(buch_.kopf()) {
    tafeln_lesen();
}

// Has to follow each assignment to buch_. It invalidates pointers from tafel_nummer() and
// references from aktuelle_tafel() obtained earlier.
void Buch::tafeln_lesen() {
    tafeln_ = buch_.tafeln();
    aktuelle_.reset();
}

std::string Buch::pruefungsfehler_text() const {
    return std::to_string(pruefungsfehler_) + (pruefungsfehler_ == 1 ? " check error" : " check errors");
}

Raster Buch::raster() const {
    Raster r;
    r.min = kopf_.min;
    r.max = kopf_.max;
    r.delta = kopf_.delta;
    // Keeps the division below from a step of 0; a grid without a positive step or extent leaves
    // anzahl at 0.
    if (r.delta > 0.0f && r.max > r.min) {
        // Counted as the library counts the rows of the grid.
        const float zeilen = (r.max - r.min) / r.delta + 1.0f;
        // 100 to 1000 in steps of 100 gives 900 / 100 + 1 = 10 ranges; up to 1050 it is 10.5, cut
        // to 10. The limits are tested on the float, because converting one too large for an int
        // is undefined.
        if (zeilen >= 2.0f && zeilen <= static_cast<float>(Buchformat::ZEILEN)) r.anzahl = static_cast<int>(zeilen);
    }
    return r;
}

void Buch::zielhoehe(float winkel) {
    // A second call starts from the book the first one left. kopf_ is not read again and stays as
    // loaded.
    buch_ = buch_.fuer_zielhoehe(winkel * wurfbuch::MIL);
    tafeln_lesen();
}

const wurfbuch::Buchtafel* Buch::tafel_nummer(int nummer) const {
    for (const wurfbuch::Buchtafel& t : tafeln_)
        if (t.nummer == nummer) return &t;
    return nullptr;
}

const wurfbuch::Tafel& Buch::aktuelle_tafel(const Bedingungswerte& b) const {
    // One table is kept, for the conditions asked last. Asking with others destroys it, and with
    // it the reference handed out before, so a caller comparing two sets of conditions needs a
    // copy.
    if (!aktuelle_ || aktuelle_->first != b) aktuelle_.emplace(b, buch_.tafel(alle_bedingungen(b)));
    return aktuelle_->second;
}

// The fields are filled by position: two conditions swapped in either order would still compile
// and give wrong answers.
wurfbuch::Bedingungen alle_bedingungen(const Bedingungswerte& w) { return {w[0], w[1], w[2], w[3], w[4]}; }

Bedingungswerte Buch::standardwerte() const {
    const wurfbuch::Bedingungen s = buch_.standardbedingungen();
    // Counts on the library setting all five fields, as each is dereferenced unchecked.
    return {*s.luftdruck, *s.lufttemp, *s.delta_v0, *s.querwind, *s.pulvertemp};
}

wurfbuch::Schusswerte Buch::antwort(TAFEL_NAMEN_ET name, float wert, const Bedingungswerte& b) const {
    const wurfbuch::Bedingungen c = alle_bedingungen(b);
    // Any name other than NAME_ENTF and NAME_AUFSATZ is taken as a time of flight, here and in
    // parabelantwort().
    return name == NAME_ENTF      ? buch_.nach_entfernung(wert, c)
           : name == NAME_AUFSATZ ? buch_.nach_aufsatz(wert, c)
                                  : buch_.nach_flugzeit(wert, c);
}

wurfbuch::Parabelwerte Buch::parabelantwort(TAFEL_NAMEN_ET name, float wert) const {
    return name == NAME_ENTF      ? buch_.parabel_nach_entfernung(wert)
           : name == NAME_AUFSATZ ? buch_.parabel_nach_aufsatz(wert)
                                  : buch_.parabel_nach_flugzeit(wert);
}

Schusswerte Buch::tafelwerte(TAFEL_NAMEN_ET name, float wert, const Bedingungswerte& b) const {
    // The status is dropped here; a caller that must know whether the values can be used asks
    // antwort().
    const wurfbuch::Schusswerte w = antwort(name, wert, b);
    return {w.entfernung, w.aufsatz, w.vorhalt, w.flugzeit};
}

ParabelWerte Buch::artillerie(TAFEL_NAMEN_ET name, float wert) const {
    const wurfbuch::Parabelwerte w = parabelantwort(name, wert);
    ParabelWerte p;
    // A refused answer comes back with both solutions at their defaults, vorhanden false.
    if (wurfbuch::verweigert(w.status)) return p;
    const auto loesung = [](const wurfbuch::Loesung& l) {
        Loesung x{l.entfernung, l.aufsatz, l.flugzeit, l.drift, false};
        // One value other than 0 is enough, so a solution at range 0 with an elevation still
        // counts as present.
        x.vorhanden = x.entf != 0.0f || x.aufsatz != 0.0f || x.flugzeit != 0.0f || x.drift != 0.0f;
        return x;
    };
    p.flach = loesung(w.flach);
    if (w.hat_steil) p.steil = loesung(w.steil);
    return p;
}

// --- Units ---------------------------------------------------------------------

double Einheit::zeigen(float wert) const {
    if (faktor == 1.0f) return wert;
    // The reverse of eingeben(), divided in double to avoid another rounding to float. einheit()
    // sets no factor but kStrich and 1, so there is no division by 0.
    return static_cast<double>(wert) / static_cast<double>(faktor);
}

float Einheit::eingeben(double wert) const { return static_cast<float>(wert) * faktor; }

int Einheit::stellen() const {
    if (name == "m") return 1;
    if (name == "rad") return 7;
    return 2;
}

Einheit einheit(std::string buch_einheit, float faktor, bool bogenmass) {
    if (buch_einheit.empty()) buch_einheit = "no unit";
    // The comparison is exact: a factor merely close to kStrich falls through to 1.
    if (faktor == kStrich) {
        // With bogenmass the radians are shown as held, hence factor 1. A column with the mil
        // factor but another unit text keeps its text and is still converted.
        if (bogenmass && buch_einheit == "mil") return {"rad", 1.0f};
        return {buch_einheit, kStrich};
    }
    return {buch_einheit, 1.0f};
}

namespace {

// The unit of a column of the current table; vorgabe where the book names
// none. A PARABEL table may lack a column.
Einheit spalteneinheit(const wurfbuch::Spalte& s, bool parabel, const char* vorgabe, bool bogenmass) {
    // The 0 passed for a missing column does not survive: einheit() turns any factor other than
    // kStrich into 1.
    if (parabel && !s.vorhanden) return einheit(vorgabe, 0.0f, bogenmass);
    return einheit(!s.einheit.empty() ? s.einheit : vorgabe, s.faktor, bogenmass);
}

}  // namespace

std::string vorhalt_abweichungseinheit(const Buch& buch) {
    // The set removes duplicates and sorts, so columns in mil, m and mil give "m+mil".
    std::set<std::string> einheiten;
    for (const wurfbuch::Wirkung& w : buch.buch().wirkungen()) {
        const wurfbuch::Buchtafel* t = buch.tafel_nummer(w.tafel);
        if (w.groesse != "VORHALT" || t == nullptr) continue;
        for (const wurfbuch::Tafelspalte& s : t->spalten)
            if (s.name == "VORHALT") einheiten.insert(s.einheit);
    }
    if (einheiten.empty()) return "mil";
    return verbunden(std::vector<std::string>(einheiten.begin(), einheiten.end()), "+");
}

Einheiten einheiten(const Buch& buch, bool bogenmass) {
    // This refers to the table cached in buch; nothing below asks for other conditions, so it
    // stays valid to the end.
    const wurfbuch::Tafel& t = buch.aktuelle_tafel(buch.standardwerte());
    const bool parabel = buch.parabel();
    Einheiten e;
    e.entf = spalteneinheit(t.entfernung, parabel, "m", bogenmass);
    e.aufsatz = spalteneinheit(t.aufsatz, parabel, "mil", bogenmass);
    e.flugzeit = spalteneinheit(t.flugzeit, parabel, "s", bogenmass);
    // A book has either drift or lead here; the other keeps an empty name and factor 1.
    if (parabel) {
        e.drift = spalteneinheit(t.drift, parabel, "mil", bogenmass);
    } else if (!buch.tafeln().empty() && spalte_namens(buch.tafeln().front(), "VORHALT") >= 0) {
        e.vorhalt = spalteneinheit(t.vorhalt, parabel, "mil", bogenmass);
    } else {
        // Without a lead column in the standard table, the lead is the sum
        // of the deviations, in the unit of the deviation tables' columns.
        e.vorhalt = einheit(vorhalt_abweichungseinheit(buch), t.vorhalt.faktor, bogenmass);
    }
    return e;
}

// --- What the table covers -------------------------------------------------------

const Tafelgroesse ENTF{&wurfbuch::Tafel::entfernung, &wurfbuch::Tafelzeile::entfernung};
// Column and value must belong to the same quantity: abdeckung() tests the one for presence and
// reads the other.
const Tafelgroesse AUFSATZ{&wurfbuch::Tafel::aufsatz, &wurfbuch::Tafelzeile::aufsatz};
const Tafelgroesse FLUGZEIT{&wurfbuch::Tafel::flugzeit, &wurfbuch::Tafelzeile::flugzeit};

Bereich abdeckung(const wurfbuch::Tafel& tafel, const Tafelgroesse& g) {
    const std::vector<wurfbuch::Tafelzeile>& z = tafel.zeilen;
    // The stretch from 1 to 0 is empty, so enthaelt() is false for whatever value is asked.
    if (z.size() < 2 || !(tafel.*g.spalte).vorhanden) return {1.0f, 0.0f};
    // The lower end stays at the first row even if a later one is smaller: 5, 3, 9, 7 gives 5 to
    // 9, and 3 is not covered.
    Bereich b{z[0].*g.wert, z[0].*g.wert};
    for (const wurfbuch::Tafelzeile& zeile : z)
        if (zeile.*g.wert > b.bis) b.bis = zeile.*g.wert;
    return b;
}

bool parabelspalten_vollstaendig(const wurfbuch::Tafel& t) {
    return t.entfernung.vorhanden && t.aufsatz.vorhanden && t.flugzeit.vorhanden && t.drift.vorhanden;
}

int scheitelzeile(const wurfbuch::Tafel& tafel, float scheitel) {
    const std::vector<wurfbuch::Tafelzeile>& z = tafel.zeilen;
    // A table without a range column gives -1 too.
    if (z.empty() || !tafel.entfernung.vorhanden) return -1;
    int weiteste = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (z[i].entfernung == scheitel) return static_cast<int>(i);
        // Strictly greater, so the first of equal rows wins: 100, 300, 300, 200 gives row 1. This
        // result is used if no row equals scheitel exactly.
        if (z[i].entfernung > z[weiteste].entfernung) weiteste = static_cast<int>(i);
    }
    return weiteste;
}

int spalte_namens(const wurfbuch::Buchtafel& tafel, const std::string& name) {
    // Several columns can bear the same name, one per level in a deviation table; the first is
    // returned.
    for (std::size_t c = 0; c < tafel.spalten.size(); ++c)
        if (tafel.spalten[c].name == name) return static_cast<int>(c);
    return -1;
}

}  // namespace werkzeug
