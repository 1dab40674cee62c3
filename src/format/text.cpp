#include "format/text.h"

#include <algorithm>
#include <cstring>

#include "format/zahlen.h"

namespace wurfbuch_intern {

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// ASCII letters folded to lower case, every other byte unchanged.
struct Kleinschrift {
    unsigned char zeichen[256];
    Kleinschrift() {
        for (int c = 0; c < 256; ++c) zeichen[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
};
const Kleinschrift KLEIN;

// A carriage return right before the line end belongs to the line end; it
// is dropped from a copy that reaches the end of its text.
void ohneZeilenende(char* ziel, std::size_t n, std::size_t gelesen, char endzeichen) {
    if (n > 0 && n == gelesen && ziel[n - 1] == '\r' && (endzeichen == '\n' || endzeichen == '\0')) ziel[n - 1] = '\0';
}

// Blanks and tabs in front of a data line's next value; none at a line end.
const char* datenwertAnfang(const char* text) {
    const char* p = text;
    if (*p != '\n' && *p != '\r') {
        while (*p == ' ' || *p == '\t') ++p;
    }
    return p;
}

// A data value runs over digits, '-' and '.'.
bool istWertzeichen(char c) { return istZiffer(c) || c == '-' || c == '.'; }
const char* datenwertEnde(const char* p) {
    while (istWertzeichen(*p)) ++p;
    return p;
}

}  // namespace

void upperCase(char* text, int laenge) {
    for (int i = 0; i < laenge; ++i) text[i] = gross(text[i]);
}

void kopiere(char* ziel, const char* text, std::size_t groesse) {
    std::size_t n = std::min(std::strlen(text), groesse - 1);
    std::memcpy(ziel, text, n);
    ziel[n] = '\0';
}

long long findeOhneFall(const char* text, long long text_laenge, const char* schluessel, std::size_t laenge) {
    if (laenge == 0) return 0;
    if (text_laenge < static_cast<long long>(laenge)) return -1;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(schluessel);
    const unsigned char klein = KLEIN.zeichen[s[0]];
    // The candidates are found with memchr, for the first character in each
    // case, block by block, so that a case of the first character that does
    // not occur costs no scan of the whole rest of the text.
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
            if (p == k) k = p + 1 < block_ende ? naechstes(p + 1, klein) : nullptr;
            else g = p + 1 < block_ende ? naechstes(p + 1, gross_) : nullptr;
        }
    }
    return -1;
}

std::size_t schluesselLaenge(const char* schluessel) { return std::min(std::strlen(schluessel), NAMEN_LAENGE); }

// The text ends at its first 0 character; a match cannot reach past it.
int sucheString(const char* text, const char* schluessel) {
    long long laenge = static_cast<long long>(std::strlen(text));
    return static_cast<int>(findeOhneFall(text, laenge, schluessel, schluesselLaenge(schluessel)));
}

const char* wertAnfang(const char* text) {
    const char* p = std::strchr(text, '=');
    if (p == nullptr) return nullptr;
    ++p;
    while (*p == ' ' || *p == '\t' || *p == '{' || *p == '(') ++p;
    return p;
}

void kopiereZahl(const char* p, char* ziel) {
    std::size_t n = 0;
    while (*p != '\0' && *p != ' ' && *p != '\n' && static_cast<signed char>(*p) <= '9') {
        if (n < NAMEN_LAENGE) ziel[n++] = *p;
        ++p;
    }
    ziel[n] = '\0';
}

Wertart fetchValue(char* text, char* ziel) {
    char* p = const_cast<char*>(wertAnfang(text));
    if (p == nullptr) return Wertart::KEIN_GLEICHHEITSZEICHEN;
    std::size_t n = 0;
    std::size_t gelesen = 0;
    if (*p == '"') {
        ++p;
        for (; *p != '\0' && *p != '"' && *p != '\n'; ++p, ++gelesen) {
            if (n < NAMEN_LAENGE) ziel[n++] = *p;
        }
        ziel[n] = '\0';
        ohneZeilenende(ziel, n, gelesen, *p);
        return Wertart::TEXT;
    }
    if (istZiffer(*p)) {
        kopiereZahl(p, ziel);
        return Wertart::ZAHL;
    }
    if (static_cast<signed char>(*p) >= 'A' && *p <= 'z') {
        for (; *p != '\0' && *p != ' ' && *p != '\t' && *p != '\n'; ++p, ++gelesen) {
            *p = gross(*p);
            if (n < NAMEN_LAENGE) ziel[n++] = *p;
        }
        ziel[n] = '\0';
        ohneZeilenende(ziel, n, gelesen, *p);
        return Wertart::WORT;
    }
    return Wertart::KEINER;
}

int splitValue(const char* text, char* ziel) {
    const char* anfang = datenwertAnfang(text);
    const char* ende = datenwertEnde(anfang);
    std::size_t n = std::min(static_cast<std::size_t>(ende - anfang), NAMEN_LAENGE);
    std::memcpy(ziel, anfang, n);
    ziel[n] = '\0';
    return static_cast<int>(ende - text);
}

std::size_t datenlauf(const char* text) { return std::strspn(text, "0123456789-.\t "); }

namespace {

// The kind of a line whose leading run of data characters is n long.
Zeilenart artMitLauf(const char* text, std::size_t n) {
    if (text[0] == '#' || text[0] == '\n' || text[0] == '\0') return Zeilenart::LEER;
    const char danach = text[n];
    if (danach != '\n' && danach != '\r' && danach != '\0') return Zeilenart::KEINE_DATEN;
    // A line of nothing but blanks, tabs and carriage returns is an empty
    // line, whatever line ends the file uses.
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
    if (*p == '\n' || *p == '\0') return Zeilenart::LEER;
    return Zeilenart::DATEN;
}

// The values of a line, up to 16, the rest 0. Returns where the values
// end: behind the 16th, or where the next one would begin and holds none.
const char* zerlegeWerte(const char* zeile, daten_typ* ziel) {
    // Each value is cut to the 47 characters a value holds. Once a value is
    // empty the line is done. The common value, an optional '-' and a short
    // number that the run of value characters ends with, is converted as it
    // is scanned; any other goes through the general conversion.
    const char* text = zeile;
    int i = 0;
    for (; i < SPALTEN; ++i) {
        const char* anfang = datenwertAnfang(text);
        const bool negativ = *anfang == '-';
        double wert = 0.0;
        const char* ende = kurzeZahl(anfang + (negativ ? 1 : 0), nullptr, &wert);
        if (ende != nullptr && !istWertzeichen(*ende)) {
            if (negativ) wert = -wert;
        } else {
            ende = datenwertEnde(anfang);
            if (ende == anfang) {
                text = anfang;
                break;
            }
            wert = dezimalBis(anfang, std::min(ende, anfang + NAMEN_LAENGE));
        }
        ziel->werte[i] = static_cast<float>(wert);
        text = ende;
    }
    for (int j = i; j < SPALTEN; ++j) ziel->werte[j] = 0.0f;
    return text;
}

}  // namespace

Zeilenart DatenZeile(const char* text, std::size_t* lauf) {
    const std::size_t n = datenlauf(text);
    if (lauf != nullptr) *lauf = n;
    return artMitLauf(text, n);
}

Zeilenart leseDatenzeile(const char* zeile, daten_typ* ziel, std::size_t* lauf) {
    // The values run over blanks, tabs and value characters, the leading
    // run, up to its end unless the line holds more than 16 values: the run
    // of the line comes out of reading them.
    daten_typ werte;
    const char* ende = zerlegeWerte(zeile, &werte);
    std::size_t n = static_cast<std::size_t>(ende - zeile);
    if (istWertzeichen(*ende) || *ende == ' ' || *ende == '\t') n += datenlauf(ende);
    if (lauf != nullptr) *lauf = n;
    const Zeilenart art = artMitLauf(zeile, n);
    if (art == Zeilenart::DATEN) *ziel = werte;
    return art;
}

}  // namespace wurfbuch_intern
