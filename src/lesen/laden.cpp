// The load sequence: the book's text read from its file, the index of
// target-elevation sections, the header, and every section into its own
// table set.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "lesen/leser.h"
#include "lesen/lesespur.h"
#include "format/text.h"
#include "format/zahlen.h"

namespace wurfbuch_intern {

int Elevation_Tafel(Scanner& s, const std::string& datei, elev_typ* index, std::vector<Vorkommen>* spur) {
    int n = 0;
    s.suche(0);
    while (s.schiebeBis(Buchformat::STANDARD_TAFEL)) {
        long long anfang = s.position() - LAENGE_STANDARD_TAFEL;
        s.suche(s.position() - LAENGE_STANDARD_TAFEL - 6);
        s.leseZeichen(Lesemodus::FUELLEN);
        const char* fenster = s.zeile();

        // The keyword's line, from 6 characters before it: an end line holds ENDE.
        char kopf[81];
        int k = 0;
        while (k < 80 && fenster[k] != '\0' && fenster[k] != '\n') {
            kopf[k] = gross(fenster[k]);
            ++k;
        }
        kopf[k] = '\0';
        const bool endzeile = std::strstr(kopf, Buchformat::ENDE) != nullptr;
        if (spur != nullptr) spur->push_back({anfang, endzeile, false});
        if (!endzeile) {
            if (n == 0) index[0].datei_pos = anfang;
            int z = sucheString(fenster, Buchformat::ZIELHOEHENWINKEL);
            if (z >= 0) {
                if (n == ABSCHNITTE)
                    throw Ladefehler(Ladefehlerart::ZU_VIELE_ABSCHNITTE, anfang,
                                     "zuviele Zielhoehenwinkel-Tafeln (maximal 25) in \"" + datei + "\"");
                ++n;
                index[n].datei_pos = anfang;
                if (spur != nullptr) spur->back().winkel = true;
                const char* gleich = std::strchr(fenster + z, '=');
                if (gleich != nullptr) index[n].zielhoehenwinkel = static_cast<float>(dezimal(gleich + 1));
                if (index[n].zielhoehenwinkel == 0.0f) index[0].datei_pos = anfang;
            }
        }
        s.leseZeichen(Lesemodus::FUELLEN);
    }
    index[n + 1].zielhoehenwinkel = 360.0f;
    index[n + 1].datei_pos = s.position();
    s.suche(0);
    return n;
}

namespace {

// A file opened for reading, closed when the object ends. Read through the
// system's calls rather than a stream: a book is read whole, in one or two
// calls, and a stream's buffer would only copy it once more.
class Lesedatei {
public:
    explicit Lesedatei(const std::string& pfad) : fd_(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Lesedatei() {
        if (fd_ >= 0) ::close(fd_);
    }
    Lesedatei(const Lesedatei&) = delete;
    Lesedatei& operator=(const Lesedatei&) = delete;
    bool offen() const { return fd_ >= 0; }
    bool info(struct stat* ergebnis) const { return ::fstat(fd_, ergebnis) == 0; }
    // Reads until `platz` characters are in or the file ends; the count
    // read, or -1 when reading failed.
    long long lies(char* ziel, std::size_t platz) const {
        std::size_t gelesen = 0;
        while (gelesen < platz) {
            const ssize_t n = ::read(fd_, ziel + gelesen, platz - gelesen);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;
            gelesen += static_cast<std::size_t>(n);
        }
        return static_cast<long long>(gelesen);
    }

private:
    int fd_;
};

}  // namespace

Dateitext leseDatei(const std::string& datei) {
    const Lesedatei f(datei);
    Dateitext text;
    bool gelesen = false;
    struct stat info;
    // One buffer sized from the file's length where it has one; pipes and
    // devices are read in growing steps. A directory is no book.
    if (f.offen() && f.info(&info) && !S_ISDIR(info.st_mode)) {
        std::size_t platz = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 1 << 16;
        std::size_t groesse = 0;
        // Memory that cannot be had is a book that cannot be read.
        std::unique_ptr<char[]> puffer(new (std::nothrow) char[platz]);
        bool fehler = false;
        while (puffer) {
            const long long n = f.lies(puffer.get() + groesse, platz - groesse);
            if (n < 0) {
                fehler = true;
                break;
            }
            groesse += static_cast<std::size_t>(n);
            if (groesse < platz) break;
            std::unique_ptr<char[]> groesser(new (std::nothrow) char[platz * 2]);
            if (groesser) std::memcpy(groesser.get(), puffer.get(), groesse);
            puffer = std::move(groesser);
            platz *= 2;
        }
        gelesen = puffer && !fehler;
        text.zeichen = std::move(puffer);
        text.laenge = static_cast<long long>(groesse);
    }
    if (!gelesen) throw Ladefehler(Ladefehlerart::DATEI_NICHT_LESBAR, -1, "can't open " + datei);
    return text;
}

Dateiart leseBuchdatei(const std::string& datei, long long hoechstens, Dateitext& text) {
    const Lesedatei f(datei);
    if (!f.offen()) throw Ladefehler(Ladefehlerart::DATEI_NICHT_LESBAR, -1, "can't open " + datei);
    struct stat info;
    Dateiart art = Dateiart::lesbar;
    if (!f.info(&info) || !S_ISREG(info.st_mode)) art = Dateiart::keine_datei;
    else if (info.st_size > hoechstens) art = Dateiart::zu_gross;
    if (art == Dateiart::lesbar) {
        // One more than the most allowed, to tell a file that grew since.
        const std::size_t platz = static_cast<std::size_t>(info.st_size) + 1;
        std::unique_ptr<char[]> puffer(new (std::nothrow) char[platz]);
        const long long groesse = puffer ? f.lies(puffer.get(), platz) : -1;
        if (groesse < 0) throw Ladefehler(Ladefehlerart::DATEI_NICHT_LESBAR, -1, "can't open " + datei);
        if (static_cast<std::size_t>(groesse) == platz) art = Dateiart::gewachsen;
        text.zeichen = std::move(puffer);
        text.laenge = groesse;
    }
    return art;
}

namespace {

// The vector of a book's stored sets, or the end of the process when it does
// not fit into memory (see keinSpeicher).
void legeSaetzeAn(std::vector<Tafelsatz>& saetze, int anzahl) {
    try {
        saetze.resize(static_cast<std::size_t>(anzahl));
    } catch (const std::bad_alloc&) {
        keinSpeicher();
    }
}

}  // namespace

void leseBuch(const char* text, long long laenge, const std::string& datei, Buchinhalt& buch, Lesespur* spur) {
    Scanner s(text, laenge);

    // The tables of the book before go; their memory stays for this one's.
    // Until the load has succeeded, any row may hold data.
    buch.tafel.leere();
    buch.korrektur.leere();
    buch.belegte_zeilen = ZEILEN;
    std::fill(std::begin(buch.elev), std::end(buch.elev), elev_typ{});
    std::fill(std::begin(buch.stand.meldung), std::end(buch.stand.meldung), '\0');
    buch.stand.position = -1;
    buch.saetze.clear();
    buch.anzahl_elev = 0;

    buch.anzahl_elev = Elevation_Tafel(s, datei, buch.elev, spur != nullptr ? &spur->vorkommen : nullptr);
    Basis_Parameter(s, buch.para, spur != nullptr ? &spur->kopf : nullptr);

    // The most rows any table or correction table of this load has held, over
    // all sections: a correction table may hold values in the row after its
    // last counted one, and the interpolation of target elevations always
    // writes rows 0 and 1.
    int zeilen = 2;
    auto zaehleZeilen = [&buch, &zeilen] {
        for (const Satztafel& t : buch.tafel) zeilen = std::max(zeilen, t.zeilen);
        for (const Korrekturtafel& k : buch.korrektur) zeilen = std::max(zeilen, k.zeilen + 1);
        zeilen = std::min(zeilen, ZEILEN);
    };
    auto leseAbschnitt = [&](int k) {
        Abschnittspur* abschnitt = nullptr;
        if (spur != nullptr) abschnitt = &spur->abschnitte.emplace_back();
        Tafel_einlesen(s, k, buch.elev, datei, buch.tafel, buch.korrektur, buch.spalten, buch.stand, abschnitt);
        zaehleZeilen();
    };
    const int n = buch.anzahl_elev;
    buch.tafel[STANDARD_TAFEL].anzahl_elev_tafeln = n;
    if (n == 0) {
        leseAbschnitt(0);
    } else {
        std::vector<Tafelsatz> saetze;
        legeSaetzeAn(saetze, n + 1);
        // Each set is copied with the rows read so far; the rows that later
        // sections reach are cleared behind it, and set 0 stays empty when
        // no section has target elevation 0.
        auto speichere = [&](int satz) { kopiereSatz(saetze[static_cast<std::size_t>(satz)], buch.tafel, zeilen); };
        try {
            for (int i = 1; i <= n; ++i) {
                leseAbschnitt(i);
                if (buch.elev[i].zielhoehenwinkel == 0.0f) speichere(0);
                speichere(i);
            }
        } catch (const Wurfbuch::Fehler&) {
            // A failed load keeps no stored sets.
            buch.anzahl_elev = 0;
            buch.tafel[STANDARD_TAFEL].anzahl_elev_tafeln = 0;
            throw;
        }
        for (Tafelsatz& satz : saetze) satz.setzePlatz(zeilen);
        kopiereSatz(buch.tafel, saetze[0], zeilen);
        buch.saetze.setze(std::move(saetze));
    }
    // Every computation writes the current table: it gets its rows now, so
    // that the block is fitted with them. No row from `zeilen` on holds
    // data: the blocks keep room for the rows below it only.
    buch.tafel.schreibe(AKTUELLE_TAFEL, 0);
    buch.tafel.setzePlatz(zeilen);
    buch.korrektur.setzePlatz(zeilen);
    buch.belegte_zeilen = zeilen;
}

}  // namespace wurfbuch_intern
