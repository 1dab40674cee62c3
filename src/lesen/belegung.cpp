// The readers of the parts that a book arranges in blocks rather than lines:
// the column assignment of a table (PARAMETER and BELEGUNG) and the
// correction tables. Both read through the sliding window, which is not
// bounded by the section and carries the read position on by whole windows.
#include <algorithm>
#include <cstring>

#include "lesen/leser.h"
#include "lesen/lesespur.h"
#include "format/text.h"
#include "format/zahlen.h"

namespace wurfbuch_intern {

namespace {

// BELEGUNG entries: at most 17 lines of at most 79 characters.
constexpr int EINTRAGSZEILEN = BESCHREIBER;
constexpr std::size_t EINTRAGSLAENGE = 79;

// Splits the window's text from `anfang` to the first '}' into entry lines:
// tabs and '{' are dropped, blanks and '=' are dropped at the start of a
// line, and a line end opens the next line.
void zerlegeEintraege(const char* fenster, int anfang, char (&eintraege)[EINTRAGSZEILEN][EINTRAGSLAENGE + 1]) {
    int zeile = 0;
    std::size_t laenge = 0;
    for (int i = anfang; i < FENSTER && fenster[i] != '\0' && fenster[i] != '}'; ++i) {
        char c = fenster[i];
        if (c == '\t' || c == '{') continue;
        if (c == '\n') {
            ++zeile;
            laenge = 0;
            continue;
        }
        if ((c == ' ' || c == '=') && laenge == 0) continue;
        if (zeile < EINTRAGSZEILEN && laenge < EINTRAGSLAENGE) eintraege[zeile][laenge++] = c;
    }
}

// One entry, NAME [level] = (column) [unit], into its descriptor. A line
// without the blank behind the name or without '=' assigns nothing, and so
// does a column number outside 0 to 16.
void setzeEintrag(const char* eintrag, Belegung& belegung) {
    const char* blank = std::strchr(eintrag, ' ');
    const char* gleich = std::strchr(eintrag, '=');
    if (blank == nullptr || gleich == nullptr) return;
    char name[NAMEN_LAENGE + 1];
    std::size_t n = std::min(static_cast<std::size_t>(blank - eintrag), NAMEN_LAENGE);
    std::memcpy(name, eintrag, n);
    name[n] = '\0';
    upperCase(name, static_cast<int>(n));
    const char* p = blank;
    while (*p == ' ' || *p == '(') ++p;
    float stufe = static_cast<float>(dezimal(p));
    p = gleich + 1;
    while (*p == ' ' || *p == '(') ++p;
    int nummer = ganzzahl(p);
    if (nummer < 0 || nummer >= BESCHREIBER) return;
    spalte_typ& beschreiber = belegung.spalte.schreibe(nummer);
    kopiere(beschreiber.name, name, sizeof beschreiber.name);
    beschreiber.wert = stufe;
}

}  // namespace

void Tafel_Belegung(Scanner& s, int t, Belegung& belegung, Spaltenlage& spalten, Tafelspur* spur) {
    const char* kopf = t == STANDARD_TAFEL ? Buchformat::STANDARD_TAFEL : Buchformat::NICHT_STD_TAFEL;
    do {
        if (!s.leseZeilenBis(kopf)) return;
    } while (sucheString(s.zeile(), Buchformat::ENDE) >= 0);
    if (spur != nullptr) spur->kopfzeile = s.zeilenAnfang();
    if (t == STANDARD_TAFEL) {
        kopiere(belegung.parameter, Buchformat::STANDARD, sizeof belegung.parameter);
    } else if (s.leseZeilenBis(Buchformat::PARAMETER)) {
        if (spur != nullptr) spur->parameterzeile = s.zeilenAnfang();
        char wert[NAMEN_LAENGE + 1];
        if (fetchValue(s.zeile() + sucheString(s.zeile(), Buchformat::PARAMETER), wert) == Wertart::WORT)
            kopiere(belegung.parameter, wert, sizeof belegung.parameter);
    }

    // The block from BELEGUNG to ZEILENLAENGE, seen in one window. Without
    // BELEGUNG in it, the entries start where a BELEGUNG at the start of the
    // filled block would have ended.
    if (spur != nullptr) spur->fenster = s.position();
    s.leseZeichen(Lesemodus::FUELLEN);
    s.schiebeBis(Buchformat::ZEILENLAENGE);
    int stelle = sucheString(s.zeile(), Buchformat::BELEGUNG);
    int anfang = stelle + Buchformat::laenge(Buchformat::BELEGUNG);
    if (spur != nullptr) {
        // Where the BELEGUNG stands (or would have stood) whose entries are read.
        spur->belegung = s.fensterAnfang() >= 0 ? s.fensterAnfang() + stelle : -1;
        spur->weiter = s.position();
    }

    char eintraege[EINTRAGSZEILEN][EINTRAGSLAENGE + 1] = {};
    zerlegeEintraege(s.zeile(), anfang, eintraege);
    for (const char* eintrag : eintraege) {
        if (std::strlen(eintrag) < 2) break;
        setzeEintrag(eintrag, belegung);
    }

    auto benenne = [&belegung](int j, const char* name) {
        spalte_typ& beschreiber = belegung.spalte.schreibe(j);
        kopiere(beschreiber.name, name, sizeof beschreiber.name);
    };
    if (belegung.spalte[1].name[0] == '\0') {
        benenne(0, "standard");
        benenne(1, "ENTF");
    }
    if (t != STANDARD_TAFEL) return;
    benenne(0, " ");
    benenne(1, "ENTF");
    for (int j = 0; j < BESCHREIBER; ++j) {
        if (std::strcmp(belegung.spalte[j].name, "AUFSATZ") == 0) spalten.aufsatz = j - 1;
        if (std::strcmp(belegung.spalte[j].name, "VORHALT") == 0) spalten.vorhalt = j - 1;
        if (std::strcmp(belegung.spalte[j].name, "FLUGZEIT") == 0) spalten.flugzeit = j - 1;
    }
}

void Korrektur_Tafel(Scanner& s, Korrekturtafeln& korrektur, int c, Korrekturspur* spur) {
    Korrekturtafel& k = korrektur[c];
    if (s.schiebeBis(Buchformat::KORREKTUR_TAFEL) && spur != nullptr) {
        int stelle = sucheString(s.zeile(), Buchformat::KORREKTUR_TAFEL);
        spur->schluessel = s.fensterAnfang() >= 0 ? s.fensterAnfang() + stelle : -1;
    }
    // PARAMETER, BELEGUNG and the whole DATENBLOCK lie in the window behind
    // the keyword; a table with fewer characters behind it is not read.
    if (!s.leseZeichen(Lesemodus::FUELLEN)) return;
    if (spur != nullptr) spur->gelesen = true;
    char* fenster = s.zeile();
    char wert[NAMEN_LAENGE + 1];

    int p = sucheString(fenster, Buchformat::PARAMETER);
    if (p >= 0 && fetchValue(fenster + p, wert) == Wertart::WORT) kopiere(k.parameter, wert, sizeof k.parameter);
    p = sucheString(fenster, Buchformat::BELEGUNG);
    if (p >= 0 && fetchValue(fenster + p, wert) == Wertart::WORT) kopiere(k.belegung, wert, sizeof k.belegung);

    p = sucheString(fenster, Buchformat::DATENBLOCK);
    const char* klammer = p >= 0 ? std::strchr(fenster + p, '{') : nullptr;
    if (klammer != nullptr) {
        if (spur != nullptr && s.fensterAnfang() >= 0) spur->klammer = s.fensterAnfang() + (klammer - fenster);
        int zeile_i = 0;
        int wert_i = 0;
        const char* z = klammer + 1;
        while (*z != '\0' && *z != '}') {
            if (*z == ' ' || *z == '\t') {
                ++z;
            } else if (*z == '\n') {
                // A line end that does not follow a value directly ends a
                // row only if the row has values; an empty line adds none.
                if (wert_i > 0) ++zeile_i;
                wert_i = 0;
                ++z;
            } else {
                if (wert_i < SPALTEN && zeile_i < ZEILEN) {
                    korrektur.schreibe(c, zeile_i + 1)[zeile_i].werte[wert_i] = static_cast<float>(dezimal(z));
                }
                ++wert_i;
                while (*z != '\0' && *z != ' ' && *z != '\t' && *z != '\n' && *z != '}') ++z;
                if (*z == '\n') {
                    ++zeile_i;
                    wert_i = 0;
                    ++z;
                }
            }
        }
        k.zeilen = std::min(zeile_i, ZEILEN);
    }

    s.schiebeBis("ENDE KORREKTUR_TAFEL");
    s.leseZeichen(Lesemodus::FUELLEN);
}

}  // namespace wurfbuch_intern
