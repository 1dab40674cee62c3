// Reading a firing-table book: the text scanner (sliding window and line
// reader), the header, the column assignments and correction tables, the
// table sections, and the load sequence over all target-elevation sections.
//
// The book is read into memory once per load and the scanner reads that copy
// exactly as it would read the file: a read position, an end-of-file
// indicator, seeks that clear it. Sliding the window until a keyword appears
// jumps straight to the window in which the keyword is first seen, instead of
// moving 511 characters per step.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <locale.h>
#include <sys/stat.h>

#include "Wurfbuch.h"
#include "intern.h"

using namespace wurfbuch_intern;

namespace {

bool istLeer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool istZiffer(char c) { return c >= '0' && c <= '9'; }
char gross(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII letters folded to lower case, every other byte unchanged.
struct Kleinschrift {
    unsigned char zeichen[256];
    Kleinschrift() {
        for (int c = 0; c < 256; ++c) zeichen[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
};
const Kleinschrift KLEIN;

// Case-insensitive search of schluessel (laenge characters) in the first
// text_laenge characters of text, which may hold 0 characters. Returns the
// position of the first match or -1. The candidates are found with memchr,
// for the first character in each case.
long long findeOhneFall(const char* text, long long text_laenge, const char* schluessel, std::size_t laenge) {
    if (laenge == 0) return 0;
    if (text_laenge < static_cast<long long>(laenge)) return -1;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(schluessel);
    const unsigned char klein = KLEIN.zeichen[s[0]];
    // Block by block, so that a case of the first character that does not
    // occur costs no scan of the whole rest of the text.
    const unsigned char gross_ = static_cast<unsigned char>(gross(static_cast<char>(klein)));
    const char* ende = text + (text_laenge - static_cast<long long>(laenge)) + 1;  // last start + 1
    for (const char* block = text; block < ende; block += 4096) {
        const char* block_ende = std::min(block + 4096, ende);
        auto naechstes = [block_ende](const char* ab, unsigned char c) {
            return static_cast<const char*>(std::memchr(ab, c, static_cast<std::size_t>(block_ende - ab)));
        };
        const char* k = naechstes(block, klein);
        const char* g = gross_ != klein ? naechstes(block, gross_) : nullptr;
        while (k != nullptr || g != nullptr) {
            const char* p = (g == nullptr || (k != nullptr && k < g)) ? k : g;
            std::size_t i = 1;
            while (i < laenge && KLEIN.zeichen[static_cast<unsigned char>(p[i])] == KLEIN.zeichen[s[i]]) ++i;
            if (i == laenge) return p - text;
            if (p == k)
                k = p + 1 < block_ende ? naechstes(p + 1, klein) : nullptr;
            else
                g = p + 1 < block_ende ? naechstes(p + 1, gross_) : nullptr;
        }
    }
    return -1;
}

// The keyword as the searches see it: at most NAMEN_LAENGE characters.
std::size_t schluesselLaenge(const char* schluessel) { return std::min(std::strlen(schluessel), NAMEN_LAENGE); }

// Position of the first '=' of the value behind it, stepped over blanks,
// tabs, '{' and '('; nullptr when the text has no '='.
const char* wertAnfang(const char* text) {
    const char* p = std::strchr(text, '=');
    if (p == nullptr) return nullptr;
    ++p;
    while (*p == ' ' || *p == '\t' || *p == '{' || *p == '(') ++p;
    return p;
}

// Copies a number: up to a blank, a line end, the end of the text or a
// character above '9' (compared as signed char, so bytes above 127 are copied).
void kopiereZahl(const char* p, char* ziel) {
    std::size_t n = 0;
    while (*p != '\0' && *p != ' ' && *p != '\n' && static_cast<signed char>(*p) <= '9') {
        if (n < NAMEN_LAENGE) ziel[n++] = *p;
        ++p;
    }
    ziel[n] = '\0';
}

// A carriage return right before the line end belongs to the line end; it
// is dropped from a copy that reaches the end of its text.
void ohneZeilenende(char* ziel, std::size_t n, std::size_t gelesen, char endzeichen) {
    if (n > 0 && n == gelesen && ziel[n - 1] == '\r' && (endzeichen == '\n' || endzeichen == '\0')) ziel[n - 1] = '\0';
}

// The common number of a book, digits with at most one point and no
// exponent, at most 15 digits in all: its digits as an integer divided by a
// power of ten is exact in both operands, so the one rounded division gives
// the correctly rounded value, the same as the general conversion. False
// (nothing converted) for anything else.
bool kurzeZahl(const char* p, const char* ende, double* wert) {
    static const double ZEHNER[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    long long ziffern = 0;
    int anzahl = 0;
    int nachkomma = -1;  // digits after the point, -1 while there is none
    for (; p < ende; ++p) {
        if (istZiffer(*p)) {
            if (++anzahl > 15) return false;
            ziffern = ziffern * 10 + (*p - '0');
            if (nachkomma >= 0) ++nachkomma;
        } else if (*p == '.' && nachkomma < 0) {
            nachkomma = 0;
        } else {
            break;
        }
    }
    if (anzahl == 0 || (p < ende && (*p == 'e' || *p == 'E'))) return false;
    *wert = static_cast<double>(ziffern) / ZEHNER[std::max(nachkomma, 0)];
    return true;
}

}  // namespace

namespace wurfbuch_intern {

double dezimal(const char* text) {
    const char* p = text;
    while (istLeer(*p)) ++p;
    const char* ende = p;
    while (istZiffer(*ende) || *ende == '.' || *ende == 'e' || *ende == 'E' || *ende == '+' || *ende == '-') ++ende;
    return dezimalBis(p, ende);
}

double dezimalBis(const char* p, const char* ende) {
    bool negativ = false;
    if (p < ende && (*p == '+' || *p == '-')) negativ = (*p++ == '-');
    // "0x..." is read as its decimal prefix "0"; inf and nan are no numbers.
    if (ende - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return negativ ? -0.0 : 0.0;
    if (p == ende || (!istZiffer(*p) && *p != '.')) return 0.0;
    double wert = 0.0;
    if (kurzeZahl(p, ende, &wert)) return negativ ? -wert : wert;
    std::from_chars_result r = std::from_chars(p, ende, wert, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow and underflow as the C conversion gives them.
        static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        wert = strtod_l(std::string(p, ende).c_str(), nullptr, c_locale);
    } else if (r.ec != std::errc()) {
        wert = 0.0;
    }
    return negativ ? -wert : wert;
}

int ganzzahl(const char* text) {
    const char* p = text;
    while (istLeer(*p)) ++p;
    bool negativ = false;
    if (*p == '+' || *p == '-') negativ = (*p++ == '-');
    long long wert = 0;
    while (istZiffer(*p)) {
        wert = wert * 10 + (*p++ - '0');
        if (wert > static_cast<long long>(INT_MAX) + 1) wert = static_cast<long long>(INT_MAX) + 1;
    }
    if (negativ) wert = -wert;
    return static_cast<int>(std::clamp(wert, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

void kopiere(char* ziel, const char* text, std::size_t groesse) {
    std::size_t n = std::min(std::strlen(text), groesse - 1);
    std::memcpy(ziel, text, n);
    ziel[n] = '\0';
}

}  // namespace wurfbuch_intern

// ---------------------------------------------------------------------------
// Text scanner

int Wurfbuch::liesZeichen() {
    if (lese_pos >= inhalt_laenge) {
        lese_ende = 1;
        return EOF;
    }
    return static_cast<unsigned char>(inhalt[lese_pos++]);
}

void Wurfbuch::suche(long long position) {
    if (position < 0) return;  // a seek before the start fails and changes nothing
    lese_pos = position;
    lese_ende = 0;
    fenster_anfang = -1;
}

int Wurfbuch::leseZeichen(int modus) {
    if (modus != 0) {
        // The next 511 characters; when the file ends first, the rest of the
        // window is cleared and the end-of-file indicator set.
        std::size_t rest = static_cast<std::size_t>(std::clamp<long long>(inhalt_laenge - lese_pos, 0, FENSTER));
        std::memcpy(zeile, inhalt + std::min(lese_pos, inhalt_laenge), rest);
        fenster_anfang = lese_pos;
        lese_pos += static_cast<long long>(rest);
        if (rest == static_cast<std::size_t>(FENSTER)) return 1;
        std::memset(zeile + rest, 0, sizeof zeile - rest);
        lese_ende = 1;
        return 0;
    }
    long long vorher = lese_pos;
    int c = liesZeichen();
    if (c == EOF) {
        std::memset(zeile, 0, sizeof zeile);
        fenster_anfang = -1;
        return 0;
    }
    std::memmove(zeile, zeile + 1, FENSTER - 1);
    zeile[FENSTER - 1] = static_cast<char>(c);
    zeile[FENSTER] = '\0';
    if (fenster_anfang >= 0 && vorher - fenster_anfang == FENSTER) ++fenster_anfang;
    return 1;
}

// Slides the window one character at a time, searching after every slide,
// until the keyword lies wholly in the window's text (result 1) or the file
// ends (result 0, window cleared). Gives exactly the window and read position
// of that loop, at the cost of the distance travelled.
int Wurfbuch::schiebeBis(const char* schluessel) {
    // A window that is not a full stretch of the text ending at the read
    // position (after a line read, a seek, or at the start of a load) is
    // slid literally until it is one.
    int geschoben = 0;
    while (!(fenster_anfang >= 0 && lese_pos - fenster_anfang == FENSTER)) {
        if (!leseZeichen(0)) return 0;
        if (zeile[0] != '\0' && sucheString(zeile, schluessel) >= 0) return 1;
        if (++geschoben == FENSTER) fenster_anfang = lese_pos - FENSTER;
    }
    // The window is inhalt[P, P+511). After n slides it is inhalt[P+n, P+n+511),
    // and its text ends at its first 0 character. The first window to show a
    // match at q starts at the latest of P+1, q+len-511 and one past the last
    // 0 character before q; that start only grows with q, so the first match
    // decides.
    std::size_t laenge = schluesselLaenge(schluessel);
    long long p = fenster_anfang;
    long long q = naechsterTreffer(schluessel, p + 1);
    if (q >= 0) {
        long long anfang = std::max(p + 1, q + static_cast<long long>(laenge) - FENSTER);
        for (long long i = q - 1; i >= anfang; --i) {
            if (inhalt[i] == '\0') {
                anfang = i + 1;
                break;
            }
        }
        if (anfang + FENSTER <= inhalt_laenge) {
            std::memcpy(zeile, inhalt + anfang, FENSTER);
            zeile[FENSTER] = '\0';
            lese_pos = anfang + FENSTER;
            fenster_anfang = anfang;
            return 1;
        }
    }
    std::memset(zeile, 0, sizeof zeile);
    lese_pos = std::max(lese_pos, inhalt_laenge);
    lese_ende = 1;
    fenster_anfang = -1;
    return 0;
}

// Position of the first match of the keyword at or after `ab` in the text, or -1.
long long Wurfbuch::naechsterTreffer(const char* schluessel, long long ab) {
    Treffer* const ende = treffer + sizeof treffer / sizeof *treffer;
    Treffer* t = treffer;
    while (t < ende && t->schluessel != nullptr && std::strcmp(t->schluessel, schluessel) != 0) ++t;
    if (t == ende)
        t = treffer;  // every slot holds another keyword: reuse the first
    else if (t->schluessel != nullptr && t->ab <= ab && (t->position < 0 || ab <= t->position))
        return t->position;
    long long q = findeOhneFall(inhalt + ab, inhalt_laenge - ab, schluessel, schluesselLaenge(schluessel));
    *t = Treffer{schluessel, ab, q < 0 ? -1 : q + ab};
    return t->position;
}

int Wurfbuch::ZeileLesen(char* puffer) {
    ++zeilen_nr;
    puffer[0] = '\0';
    if (puffer == zeile) fenster_anfang = -1;
    if (lese_ende) return 0;
    if (lese_pos >= abschnitt_ende) return 0;
    // One line of at most 511 characters with its line end; reaching the end
    // of the file before either sets the end-of-file indicator.
    long long rest = inhalt_laenge - lese_pos;
    if (rest <= 0) {
        lese_ende = 1;
        return 0;
    }
    const char* anfang = inhalt + lese_pos;
    std::size_t hoechstens = static_cast<std::size_t>(std::min<long long>(rest, FENSTER));
    const void* zeilenende = std::memchr(anfang, '\n', hoechstens);
    std::size_t n = zeilenende != nullptr ? static_cast<const char*>(zeilenende) - anfang + 1 : hoechstens;
    if (zeilenende == nullptr && n < static_cast<std::size_t>(FENSTER)) lese_ende = 1;
    std::memcpy(puffer, anfang, n);
    puffer[n] = '\0';
    lese_pos += static_cast<long long>(n);
    return static_cast<int>(strnlen(puffer, n));
}

int Wurfbuch::leseZeilenBis(const char* schluessel) {
    while (ZeileLesen(zeile)) {
        if (sucheString(zeile, schluessel) >= 0) return 1;
    }
    return 0;
}

// The text ends at its first 0 character; a match cannot reach past it.
int Wurfbuch::sucheString(const char* text, const char* schluessel) {
    long long laenge = static_cast<long long>(std::strlen(text));
    return static_cast<int>(findeOhneFall(text, laenge, schluessel, schluesselLaenge(schluessel)));
}

int Wurfbuch::fetchValue(char* text, char* ziel) {
    char* p = const_cast<char*>(wertAnfang(text));
    if (p == nullptr) return -1;
    std::size_t n = 0;
    std::size_t gelesen = 0;
    if (*p == '"') {
        ++p;
        for (; *p != '\0' && *p != '"' && *p != '\n'; ++p, ++gelesen) {
            if (n < NAMEN_LAENGE) ziel[n++] = *p;
        }
        ziel[n] = '\0';
        ohneZeilenende(ziel, n, gelesen, *p);
        return 1;
    }
    if (istZiffer(*p)) {
        kopiereZahl(p, ziel);
        return 2;
    }
    if (static_cast<signed char>(*p) >= 'A' && *p <= 'z') {
        for (; *p != '\0' && *p != ' ' && *p != '\t' && *p != '\n'; ++p, ++gelesen) {
            *p = gross(*p);
            if (n < NAMEN_LAENGE) ziel[n++] = *p;
        }
        ziel[n] = '\0';
        ohneZeilenende(ziel, n, gelesen, *p);
        return 3;
    }
    return 0;
}

int Wurfbuch::floatValue(const char* schluessel, float* ergebnis) {
    int pos = zaehler < 0 ? -1 : sucheString(zeile + std::min(zaehler, FENSTER), schluessel);
    if (pos < 0) {
        *ergebnis = 0.0f;
        throw Fehler(std::string(schluessel) + " nicht gefunden!");
    }
    char* text = zeile + std::min(zaehler, FENSTER) + pos;
    int art = fetchValue(text, wert);
    if (art == 0) {
        // A number written with a leading sign or point is still that number;
        // anything else unrecognised reads as 0, never as an earlier value.
        const char* p = wertAnfang(text);
        if (*p == '-' || *p == '+' || *p == '.')
            kopiereZahl(p, wert);
        else
            wert[0] = '\0';
    } else if (art < 0) {
        wert[0] = '\0';
    }
    *ergebnis = static_cast<float>(dezimal(wert));
    return 1;
}

namespace {

// The next value of a data line: blanks and tabs skipped, then a run of
// digits, '-' and '.'; nothing at a line end. Returns the end of the run.
const char* naechsterWert(const char* text, const char** anfang) {
    const char* p = text;
    if (*p != '\n' && *p != '\r') {
        while (*p == ' ' || *p == '\t') ++p;
    }
    *anfang = p;
    while (istZiffer(*p) || *p == '-' || *p == '.') ++p;
    return p;
}

}  // namespace

int Wurfbuch::splitValue(const char* text, char* ziel) {
    const char* anfang;
    const char* ende = naechsterWert(text, &anfang);
    std::size_t n = std::min(static_cast<std::size_t>(ende - anfang), NAMEN_LAENGE);
    std::memcpy(ziel, anfang, n);
    ziel[n] = '\0';
    return static_cast<int>(ende - text);
}

int Wurfbuch::DatenZeile(const char* text) {
    if (text[0] == '#' || text[0] == '\n' || text[0] == '\0') return -1;
    char danach = text[std::strspn(text, "0123456789-.\t ")];
    if (danach != '\n' && danach != '\r' && danach != '\0') return 0;
    // A line of nothing but blanks, tabs and carriage returns is an empty
    // line, whatever line ends the file uses.
    char nach_leerraum = text[std::strspn(text, " \t\r")];
    if (nach_leerraum == '\n' || nach_leerraum == '\0') return -1;
    return 1;
}

int Wurfbuch::leseDatenblock(daten_typ* ziel, int /*tafel_nr*/) {
    zeilen_laenge = ZeileLesen(zeile);
    if (DatenZeile(zeile) != 1) return 0;
    // The values are converted where they stand, each cut to the 47
    // characters a value holds. Once a value is empty the line is done.
    const char* text = zeile;
    int i = 0;
    for (; i < 16; ++i) {
        const char* anfang;
        text = naechsterWert(text, &anfang);
        if (text == anfang) break;
        ziel->werte[i] = static_cast<float>(dezimalBis(anfang, std::min(text, anfang + NAMEN_LAENGE)));
    }
    for (; i < 16; ++i) ziel->werte[i] = 0.0f;
    return 1;
}

void Wurfbuch::upperCase(char* text, int laenge) {
    for (int i = 0; i < laenge; ++i) text[i] = gross(text[i]);
}

void Wurfbuch::cArray(const std::string& text, char* ziel, std::size_t groesse) {
    kopiere(ziel, text.c_str(), groesse);
}

// ---------------------------------------------------------------------------
// Header

void Wurfbuch::Basis_Parameter() {
    leseZeichen(1);
    schiebeBis("WURF_BUCH");
    leseZeichen(1);

    int p = sucheString(zeile, "MUNITION");
    if (p >= 0 && fetchValue(zeile + p, wert) == 1) kopiere(para.munition, wert, sizeof para.munition);
    p = sucheString(zeile, "VERSION");
    if (p >= 0 && fetchValue(zeile + p, wert) == 1) kopiere(para.version, wert, sizeof para.version);

    zaehler = sucheString(zeile, "MUNI_PARAMETER");
    if (zaehler < 0) throw Fehler("\"MUNI_PARAMETER\" nicht gefunden!");
    floatValue("KALIBER", &para.kaliber);
    floatValue("MASSE", &para.masse);
    floatValue("V0", &para.v_0);

    zaehler = sucheString(zeile, "STD_PARAMETER");
    if (zaehler < 0) throw Fehler("\"STD_PARAMETER\" nicht gefunden!");
    floatValue("DELTA_V0", &para.delta_v0);
    floatValue("LUFTTEMP", &para.lufttemp);
    floatValue("LUFTDRUCK", &para.luftdruck);
    floatValue("LAENGSWIND", &para.laengswind);
    floatValue("QUERWIND", &para.querwind);
    floatValue("PULVERTEMP", &para.pulvertemp);

    zaehler = sucheString(zeile, "ENTFERNUNG_RANGE");
    if (zaehler < 0) throw Fehler("\"Entfernung_Range\" nicht gefunden!");
    floatValue("MIN", &para.min);
    floatValue("MAX", &para.max);
    floatValue("DELTA", &para.delta);

    // SCHEITEL and BALLISTIK stand in the window that ends with the first
    // STANDARD_TAFEL keyword; the table readers start at that keyword.
    schiebeBis("STANDARD_TAFEL");
    suche(lese_pos - 14);
    upperCase(zeile, FENSTER);
    zaehler = sucheString(zeile, "ENTFERNUNG_RANGE");
    if (sucheString(zeile, "SCHEITEL") >= 0) floatValue("SCHEITEL", &para.scheitel);

    int b = sucheString(zeile, "BALLISTIK");
    if (b < 0) return;
    const char* auf = std::strchr(zeile + b, '"');
    if (auf == nullptr) return;
    const char* zu = std::strchr(auf + 1, '"');
    if (zu == nullptr) return;
    std::size_t n = std::min(static_cast<std::size_t>(zu - auf - 1), NAMEN_LAENGE);
    std::memcpy(para.ballistik, auf + 1, n);
    para.ballistik[n] = '\0';
    if (std::strcmp(para.ballistik, "PARABEL") == 0) para.parabel = 1;
}

// ---------------------------------------------------------------------------
// Column assignments and correction tables

void Wurfbuch::Tafel_Belegung(int t) {
    const char* kopf = t == 0 ? "STANDARD_TAFEL" : "NICHT_STD_TAFEL";
    for (;;) {
        if (!ZeileLesen(zeile)) return;
        if (sucheString(zeile, kopf) >= 0 && sucheString(zeile, "ENDE") < 0) break;
    }
    beleg_typ& b = tafel[t].belegung;
    if (t == 0) {
        kopiere(b.parameter, "STANDARD", sizeof b.parameter);
    } else if (leseZeilenBis("PARAMETER")) {
        if (fetchValue(zeile + sucheString(zeile, "PARAMETER"), wert) == 3) kopiere(b.parameter, wert, sizeof b.parameter);
    }

    // The block from BELEGUNG to ZEILENLAENGE, seen in one window.
    leseZeichen(1);
    schiebeBis("ZEILENLAENGE");
    int anfang = sucheString(zeile, "BELEGUNG") + 8;

    char eintraege[17][80] = {};
    zaehler = 0;
    std::size_t laenge = 0;
    for (int i = anfang; i < FENSTER && zeile[i] != '\0' && zeile[i] != '}'; ++i) {
        char c = zeile[i];
        if (c == '\t' || c == '{') continue;
        if (c == '\n') {
            ++zaehler;
            laenge = 0;
            continue;
        }
        if ((c == ' ' || c == '=') && laenge == 0) continue;
        if (zaehler < 17 && laenge < 79) eintraege[zaehler][laenge++] = c;
    }

    for (const char* eintrag : eintraege) {
        if (std::strlen(eintrag) < 2) break;
        // NAME [level] = (column) [unit]; a line without the blank behind the
        // name or without '=' assigns nothing.
        const char* blank = std::strchr(eintrag, ' ');
        const char* gleich = std::strchr(eintrag, '=');
        if (blank == nullptr || gleich == nullptr) continue;
        std::size_t n = std::min(static_cast<std::size_t>(blank - eintrag), NAMEN_LAENGE);
        std::memcpy(wert, eintrag, n);
        wert[n] = '\0';
        upperCase(wert, static_cast<int>(n));
        const char* p = blank;
        while (*p == ' ' || *p == '(') ++p;
        float stufe = static_cast<float>(dezimal(p));
        p = gleich + 1;
        while (*p == ' ' || *p == '(') ++p;
        int nummer = ganzzahl(p);
        if (nummer < 0 || nummer > 16) continue;
        kopiere(b.spalte[nummer].name, wert, sizeof b.spalte[nummer].name);
        b.spalte[nummer].wert = stufe;
    }

    if (b.spalte[1].name[0] == '\0') {
        kopiere(b.spalte[0].name, "standard", sizeof b.spalte[0].name);
        kopiere(b.spalte[1].name, "ENTF", sizeof b.spalte[1].name);
    }
    if (t != 0) return;
    kopiere(b.spalte[0].name, " ", sizeof b.spalte[0].name);
    kopiere(b.spalte[1].name, "ENTF", sizeof b.spalte[1].name);
    for (int j = 0; j <= 16; ++j) {
        if (std::strcmp(b.spalte[j].name, "AUFSATZ") == 0) aufsatz_spalte = j - 1;
        if (std::strcmp(b.spalte[j].name, "VORHALT") == 0) vorhalt_spalte = j - 1;
        if (std::strcmp(b.spalte[j].name, "FLUGZEIT") == 0) flugzeit_spalte = j - 1;
    }
}

void Wurfbuch::Korrektur_Tafel(int c) {
    schiebeBis("KORREKTUR_TAFEL");
    if (!leseZeichen(1)) return;
    korr_typ& k = korrektur[c];

    int p = sucheString(zeile, "PARAMETER");
    if (p >= 0 && fetchValue(zeile + p, wert) == 3) kopiere(k.parameter, wert, sizeof k.parameter);
    p = sucheString(zeile, "BELEGUNG");
    if (p >= 0 && fetchValue(zeile + p, wert) == 3) kopiere(k.belegung, wert, sizeof k.belegung);

    p = sucheString(zeile, "DATENBLOCK");
    const char* klammer = p >= 0 ? std::strchr(zeile + p, '{') : nullptr;
    if (klammer != nullptr) {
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
                if (wert_i < 16 && zeile_i < 600) k.daten[zeile_i].werte[wert_i] = static_cast<float>(dezimal(z));
                ++wert_i;
                while (*z != '\0' && *z != ' ' && *z != '\t' && *z != '\n' && *z != '}') ++z;
                if (*z == '\n') {
                    ++zeile_i;
                    wert_i = 0;
                    ++z;
                }
            }
        }
        k.zeilen = std::min(zeile_i, 600);
    }

    schiebeBis("ENDE KORREKTUR_TAFEL");
    leseZeichen(1);
}

// ---------------------------------------------------------------------------
// Table sections

void Wurfbuch::Tafel_einlesen(int abschnitt) {
    // The index holds sections 1 to 25 and the end entry behind them.
    if (abschnitt > 25) return;
    abschnitt_anfang = elev[abschnitt].datei_pos;
    abschnitt_ende = elev[abschnitt + 1].datei_pos;

    for (int t = 0; t <= 12; ++t) Tafel_Belegung(t);

    suche(abschnitt_anfang);
    leseZeichen(1);
    for (int c = 0; c < 3; ++c) Korrektur_Tafel(c);

    suche(abschnitt_anfang);
    zeilen_nr = 0;
    Standard_Tafel();

    beleg_typ& b = tafel[0].belegung;
    for (int j = 1; j <= std::min(b.zeilenlaenge, 16); ++j)
        b.spalte[j].wert = std::strcmp(b.spalte[j].einheit, "mil") == 0 ? MIL : 1.0f;

    for (int t = 1; t <= 12; ++t) {
        if (Nicht_Std_Tafel(t) == -1 || lese_ende) break;
    }
    if (status != 0) throw Fehler(meldung);
}

void Wurfbuch::leseZielhoehenwinkel(beleg_typ* belegung) {
    leseZeilenBis("ZIELHOEHENWINKEL");
    const char* gleich = std::strchr(zeile, '=');
    if (gleich != nullptr) belegung->zielhoehenwinkel = static_cast<float>(dezimal(gleich + 1));
}

// The ZEILENLAENGE line is in zeile after setzeEinheit; a row holds at most
// 16 values, so a larger number is cut to 16.
void Wurfbuch::leseZeilenlaenge(beleg_typ* belegung) {
    if (fetchValue(zeile, wert) == 2) belegung->zeilenlaenge = std::min(ganzzahl(wert), 16);
}

void Wurfbuch::Standard_Tafel() {
    leseZeilenBis("STANDARD_TAFEL");
    if (tafel[0].anzahl_elev_tafeln > 0) leseZielhoehenwinkel(&tafel[0].belegung);
    setzeEinheit(&tafel[0].belegung);
    leseZeilenlaenge(&tafel[0].belegung);
    leseZeilenBis("DATENBLOCK");
    leseTafelzeilen(0, "ENDE STANDARD_TAFEL");
}

int Wurfbuch::Nicht_Std_Tafel(int t) {
    while (ZeileLesen(zeile)) {
        if (sucheString(zeile, "STANDARD_TAFEL") >= 0) return -1;
        if (sucheString(zeile, "NICHT_STD_TAFEL") >= 0) break;
    }
    if (tafel[0].anzahl_elev_tafeln > 0) leseZielhoehenwinkel(&tafel[t].belegung);
    setzeEinheit(&tafel[t].belegung);
    leseZeilenlaenge(&tafel[t].belegung);
    leseZeilenBis("DATENBLOCK");
    leseTafelzeilen(t, "ENDE NICHT_STD_TAFEL");
    return 0;
}

// Reads the data lines of table t up to its end line or the section end. The
// 601st data line ends the table: for the standard table it is a data error.
void Wurfbuch::leseTafelzeilen(int t, const char* ende) {
    tafel_typ& ziel = tafel[t];
    zaehler = 0;
    for (;;) {
        if (leseDatenblock(&datenblock, t)) {
            if (zaehler >= 600) {
                if (t == 0) {
                    ++status;
                    std::snprintf(meldung, sizeof meldung,
                                  "zuviele Daten-Zeilen in \"STANDARD-Tafel\"  Zeile: %d in \"%s\"", zeilen_nr, datei);
                } else {
                    std::snprintf(meldung, sizeof meldung,
                                  "zuviele Daten-Zeilen in \"NICHT_STD-Tafel %d\"  Zeile: %d in \"%s\"", t, zeilen_nr,
                                  datei);
                }
                break;
            }
            copyDatenblock(&ziel.daten[zaehler], &datenblock, &ziel.belegung);
            ++zaehler;
        }
        if (zeilen_laenge == 0 || sucheString(zeile, ende) >= 0) break;
    }
    ziel.zeilen = zaehler;
}

void Wurfbuch::setzeEinheit(beleg_typ* belegung) {
    leseZeilenBis("BELEGUNG");
    sucheEinheit(zeile, belegung);
    while (ZeileLesen(zeile) && sucheString(zeile, "ZEILENLAENGE") < 0) sucheEinheit(zeile, belegung);

    bool standard = std::strcmp(belegung->parameter, "STANDARD") == 0;
    static const struct {
        const char* name;
        const char* einheit;
    } vorgabe[] = {{"ENTF", "m"}, {"AUFSATZ", "mil"}, {"VORHALT", "mil"}, {"FLUGZEIT", "s"}},
      standard_einheit[] = {{"H_ENTF", "m"}, {"Z_HOEHE", "m"}, {"V_END", "m/s"}, {"FALLW", "mil"}};
    for (int j = 1; j <= 16 && belegung->spalte[j].name[0] != '\0'; ++j) {
        spalte_typ& s = belegung->spalte[j];
        for (const auto& v : vorgabe) {
            if (s.einheit[0] == '\0' && std::strcmp(s.name, v.name) == 0) kopiere(s.einheit, v.einheit, sizeof s.einheit);
        }
        if (!standard) continue;
        for (const auto& v : standard_einheit) {
            if (std::strcmp(s.name, v.name) == 0) kopiere(s.einheit, v.einheit, sizeof s.einheit);
        }
    }
}

void Wurfbuch::sucheEinheit(const char* text, beleg_typ* belegung) {
    int pos = -1;
    for (int j = 1; j <= 16 && belegung->spalte[j].name[0] != '\0'; ++j) {
        pos = sucheString(text, belegung->spalte[j].name);
        if (pos >= 0) break;
    }
    if (pos < 0) return;
    const char* gleich = std::strchr(text + pos, '=');
    if (gleich == nullptr) return;
    const char* klammer = std::strchr(gleich, '(');
    const char* eckig = std::strchr(gleich, '[');
    if (klammer == nullptr || eckig == nullptr) return;
    int nummer = ganzzahl(klammer + 1);
    if (nummer < 1 || nummer > 16) return;

    // The unit runs to the next ']', or to the end of the line, line end
    // included; it passes through a name buffer of 47 characters.
    ++eckig;
    const char* ende = std::strchr(eckig, ']');
    std::size_t n = ende != nullptr ? static_cast<std::size_t>(ende - eckig) : std::strlen(eckig);
    if (n == 0) return;
    char einheit[48];
    n = std::min(n, NAMEN_LAENGE);
    std::memcpy(einheit, eckig, n);
    einheit[n] = '\0';
    upperCase(einheit, static_cast<int>(n));

    const char* gespeichert = einheit;
    if (std::strcmp(einheit, "STRICH") == 0 || std::strcmp(einheit, "-") == 0)
        gespeichert = "mil";
    else if (std::strcmp(einheit, "SEC") == 0)
        gespeichert = "s";
    kopiere(belegung->spalte[nummer].einheit, gespeichert, sizeof belegung->spalte[nummer].einheit);
}

void Wurfbuch::copyDatenblock(daten_typ* ziel, const daten_typ* quelle, const beleg_typ* /*belegung*/) {
    *ziel = *quelle;
}

// ---------------------------------------------------------------------------
// Load sequence

int Wurfbuch::Elevation_Tafel(std::FILE* /*datei_strom*/, elev_typ* index) {
    int n = 0;
    suche(0);
    while (schiebeBis("STANDARD_TAFEL")) {
        long long anfang = lese_pos - 14;
        suche(lese_pos - 20);
        leseZeichen(1);

        // The keyword's line, from 6 characters before it: an end line holds ENDE.
        char kopf[81];
        int k = 0;
        while (k < 80 && zeile[k] != '\0' && zeile[k] != '\n') {
            kopf[k] = gross(zeile[k]);
            ++k;
        }
        kopf[k] = '\0';
        if (std::strstr(kopf, "ENDE") == nullptr) {
            if (n == 0) index[0].datei_pos = anfang;
            int z = sucheString(zeile, "ZIELHOEHENWINKEL");
            if (z >= 0) {
                if (n == 25)
                    throw Fehler(std::string("zuviele Zielhoehenwinkel-Tafeln (maximal 25) in \"") + datei + "\"");
                ++n;
                index[n].datei_pos = anfang;
                const char* gleich = std::strchr(zeile + z, '=');
                if (gleich != nullptr) index[n].zielhoehenwinkel = static_cast<float>(dezimal(gleich + 1));
                if (index[n].zielhoehenwinkel == 0.0f) index[0].datei_pos = anfang;
            }
        }
        leseZeichen(1);
    }
    index[n + 1].zielhoehenwinkel = 360.0f;
    index[n + 1].datei_pos = lese_pos;
    suche(0);
    return n;
}

namespace {

// Reads the whole file into one buffer of malloc'd memory, sized from the
// file's length where it has one; false for a directory and on a read error.
bool leseGanz(std::FILE* f, char** text, long long* laenge) {
    struct stat info;
    if (fstat(fileno(f), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    std::size_t platz = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 1 << 16;
    std::size_t groesse = 0;
    char* puffer = static_cast<char*>(std::malloc(platz));
    while (puffer != nullptr) {
        groesse += std::fread(puffer + groesse, 1, platz - groesse, f);
        if (groesse < platz) break;
        platz *= 2;
        char* groesser = static_cast<char*>(std::realloc(puffer, platz));
        if (groesser == nullptr) std::free(puffer);
        puffer = groesser;
    }
    if (puffer == nullptr || std::ferror(f)) {
        std::free(puffer);
        return false;
    }
    *text = puffer;
    *laenge = static_cast<long long>(groesse);
    return true;
}

}  // namespace

int Wurfbuch::WB_einlesen() {
    std::FILE* f = pfad_zu_lang ? nullptr : std::fopen(datei, "r");
    char* text = nullptr;
    long long laenge = 0;
    if (f == nullptr || !leseGanz(f, &text, &laenge)) {
        if (f != nullptr) std::fclose(f);
        throw Fehler(std::string("can't open ") + datei);
    }
    // The file is closed and its copy released on every way out of the load.
    struct Schliessen {
        Wurfbuch& buch;
        char* text;
        ~Schliessen() {
            std::fclose(buch.datei_fp);
            buch.datei_fp = nullptr;
            std::free(text);
            buch.inhalt = nullptr;
            buch.inhalt_laenge = 0;
        }
    } schliessen{*this, text};
    datei_fp = f;
    inhalt = text;
    inhalt_laenge = laenge;
    lese_pos = 0;
    lese_ende = 0;

    // The working set is cleared up to the rows that may hold data; until
    // the load has succeeded, any row may.
    leereSatz(tafel, 0, belegte_zeilen);
    for (korr_typ& k : korrektur) {
        std::memset(static_cast<void*>(&k), 0, offsetof(korr_typ, daten));
        std::memset(static_cast<void*>(k.daten), 0, static_cast<std::size_t>(belegte_zeilen) * sizeof(daten_typ));
    }
    belegte_zeilen = 600;
    std::memset(static_cast<void*>(elev), 0, sizeof elev);
    std::memset(korr_index, 0, sizeof korr_index);
    std::memset(meldung, 0, sizeof meldung);
    // Every load starts with an empty window, as a new object does.
    std::memset(zeile, 0, sizeof zeile);
    fenster_anfang = -1;
    std::memset(treffer, 0, sizeof treffer);
    gibSaetzeFrei();
    anzahl_elev = 0;

    anzahl_elev = Elevation_Tafel(datei_fp, elev);
    Basis_Parameter();

    // The most rows any table or correction table of this load has held, over
    // all sections: a correction table may hold values in the row after its
    // last counted one, and the interpolation of target elevations always
    // writes rows 0 and 1.
    int zeilen = 2;
    auto zaehleZeilen = [this, &zeilen] {
        for (const tafel_typ& t : tafel) zeilen = std::max(zeilen, t.zeilen);
        for (const korr_typ& k : korrektur) zeilen = std::max(zeilen, k.zeilen + 1);
        zeilen = std::min(zeilen, 600);
    };
    if (anzahl_elev == 0) {
        tafel[0].anzahl_elev_tafeln = 0;
        Tafel_einlesen(0);
        zaehleZeilen();
    } else {
        int n = anzahl_elev;
        elev_saetze = neueSaetze(n + 1);
        if (elev_saetze == nullptr) {
            std::perror("kein Speicher");
            std::exit(1);
        }
        tafel[0].anzahl_elev_tafeln = n;
        // Each set is copied with the rows read so far; the rows that later
        // sections reach are cleared behind it, and set 0 stays empty when
        // no section has target elevation 0.
        int kopiert[26] = {};
        auto speichere = [this, &zeilen, &kopiert](int satz) {
            kopiereSatz(elev_saetze[satz], tafel, zeilen);
            kopiert[satz] = zeilen;
        };
        try {
            for (int i = 1; i <= n; ++i) {
                Tafel_einlesen(i);
                zaehleZeilen();
                if (elev[i].zielhoehenwinkel == 0.0f) speichere(0);
                speichere(i);
            }
        } catch (const Fehler&) {
            // A failed load keeps no stored sets.
            gibSaetzeFrei();
            anzahl_elev = 0;
            tafel[0].anzahl_elev_tafeln = 0;
            throw;
        }
        for (int i = 0; i <= n; ++i) leereSatz(elev_saetze[i], kopiert[i], zeilen);
        kopiereSatz(tafel, elev_saetze[0], zeilen);
    }

    if (para.parabel == 1)
        ladeWurfbuch(0);
    else
        aktuelle_Tafel(para.luftdruck, para.lufttemp, para.delta_v0, para.querwind, para.pulvertemp);
    para_aktuell = para;
    belegte_zeilen = zeilen;
    return status;
}
