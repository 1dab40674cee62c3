// The checker's rules on the characters of a table's lines, where the line
// reader sees them otherwise than a person: a control character a person
// does not see, and a line longer than the reader takes at a time.
#include <cstdio>

#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

namespace {

std::string zeichenName(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    char puffer[48];
    if (c == '\r') return "a carriage return (CR, byte 13)";
    if (c == '\0') return "a NUL character (byte 0)";
    std::snprintf(puffer, sizeof puffer, "the control character byte %u (0x%02X)", u, u);
    return puffer;
}

// The end of the line that starts at `anfang`, without its line feed and a
// carriage return before it: that one is part of the line end.
long long zeilenende(const Pruefung& p, long long anfang) {
    long long e = anfang;
    while (e < p.laenge && p.text[e] != '\n') ++e;
    if (e < p.laenge && e > anfang && p.text[e - 1] == '\r') --e;
    return e;
}

// The values a person reads in a line where control characters are not
// seen; false when it is no row of numbers to a person.
bool personenwerte(const Pruefung& p, long long von, long long bis, std::vector<float>* werte) {
    std::string zeile(p.text + von, p.text + bis);
    for (char& c : zeile) {
        if (steuerzeichen(c)) c = ' ';
    }
    const char* q = zeile.data();
    const char* ende = q + zeile.size();
    while (q < ende) {
        while (q < ende && (*q == ' ' || *q == '\t')) ++q;
        if (q >= ende) break;
        const char* bis_wert = q;
        while (bis_wert < ende && *bis_wert != ' ' && *bis_wert != '\t') ++bis_wert;
        std::size_t laenge;
        const Zahlentext z = leseZahl(q, bis_wert, &laenge);
        if (laenge != static_cast<std::size_t>(bis_wert - q)) return false;
        werte->push_back(static_cast<float>(z.wert));
        q = bis_wert;
    }
    return !werte->empty() && werte->size() <= static_cast<std::size_t>(SPALTEN);
}

std::string werteText(const float* werte, std::size_t n) {
    std::string s;
    for (std::size_t k = 0; k < n; ++k) s += (k > 0 ? " " : "") + zahltext(werte[k]);
    return s;
}

// A row of a table that holds a control character: a finding where the
// library reads it otherwise than a person who does not see the character.
void pruefeSteuerzeichen(Pruefung& p, const Datenzeile& d, const Tafelspur& spur, const Satztafel& gelesen) {
    const long long ende = zeilenende(p, d.zeile);
    long long stelle = d.zeile;
    while (stelle < ende && !steuerzeichen(p.text[stelle])) ++stelle;
    if (stelle >= ende) return;
    std::vector<float> werte;
    if (!personenwerte(p, d.zeile, ende, &werte)) return;
    std::size_t r = 0;
    while (r < spur.zeilen.size() && spur.zeilen[r] != d.zeile) ++r;
    const bool als_zeile = r < spur.zeilen.size() && r < static_cast<std::size_t>(gelesen.zeilen);
    std::string was;
    if (!als_zeile) {
        was = "the library does not take the line for a row at all, so the rows behind it are read one row early";
    } else {
        const float* ist = gelesen.daten[r].werte;
        bool anders = false;
        for (std::size_t k = 0; k < werte.size(); ++k) anders = anders || !gleich(werte[k], ist[k]);
        if (!anders) return;
        was = "the library reads the row as " + zitat(werteText(ist, werte.size()));
    }
    const std::string grund = p.text[stelle] == '\r'
                                  ? "the reader ends a row's values at a carriage return that does not end the line"
                                  : "the reader takes no line with a control character for a row";
    std::string gesehen;
    for (long long k = d.zeile; k < ende; ++k) {
        if (!steuerzeichen(p.text[k])) gesehen += p.text[k];
    }
    gesehen.erase(0, gesehen.find_first_not_of(" \t"));
    p.melde(Regel::CONTROL_BYTE, stelle,
            "The row " + zitat(gesehen) + " holds " + zeichenName(p.text[stelle]) + " in column " +
                std::to_string(p.g.spalteVon(stelle)) + ", which a person does not see, and " + grund + ": " + was +
                ".",
            "Remove the character: a line ends with a line feed, or with a carriage return and a line feed.");
}

// A line of a table longer than the line reader takes at a time: it reads
// the first 511 characters as a line and the rest as a line of its own.
void pruefeLaenge(Pruefung& p, const GeschriebeneTafel& t) {
    const long long letzte = t.letzte >= 0 ? t.letzte : t.kopfzeile;
    const std::size_t von = static_cast<std::size_t>(p.g.zeileVon(t.kopfzeile)) - 1;
    for (std::size_t i = von; i < p.g.zeilen.size() && p.g.zeilen[i] <= letzte; ++i) {
        const long long anfang = p.g.zeilen[i];
        const long long ende = p.g.zeilenende(i);
        if (ende - anfang <= FENSTER) continue;
        p.melde(Regel::LONG_LINE, anfang + FENSTER,
                "This line of " + tafelName(p, t) + " holds " + std::to_string(ende - anfang) +
                    " characters, and the reader takes at most " + std::to_string(FENSTER) +
                    " at a time: it reads the rest, from column " + std::to_string(FENSTER + 1) +
                    " on, as a line of its own, which becomes a row when it holds nothing but digits, points, signs "
                    "and blanks.",
                "Keep every line of a table within " + std::to_string(FENSTER) +
                    " characters; split a long comment into several lines.");
    }
}

}  // namespace

void pruefeZeichen(Pruefung& p) {
    for (std::size_t i = 0; i < p.g.abschnitte.size(); ++i) {
        const auto& tafeln = p.g.abschnitte[i].tafeln;
        for (const GeschriebeneTafel& t : tafeln) pruefeLaenge(p, t);
        const Abschnittspur* a = i < p.paarung.spur.size() ? p.paarung.spur[i] : nullptr;
        if (a == nullptr) continue;
        for (std::size_t t = 0; t < tafeln.size() && t <= static_cast<std::size_t>(NICHT_STD_TAFELN); ++t) {
            const int platz = static_cast<int>(t);
            if (p.tafelFalsch(a->nummer, platz)) continue;
            const Satztafel& gelesen = p.satz(a->nummer)[platz];
            // Rows the reading knows to hold no control character are passed over.
            for (const Datenzeile& d : tafeln[t].zeilen) {
                if (!d.ohne_steuerzeichen) pruefeSteuerzeichen(p, d, a->tafel[platz], gelesen);
            }
        }
    }
    for (const GeschriebeneTafel& t : p.g.tafeln_vorab) pruefeLaenge(p, t);
}

}  // namespace wurfbuch_intern
