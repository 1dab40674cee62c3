// The section reader: the column assignments and correction tables through
// the window, then the standard table and the non-standard tables line by
// line, bounded by the section's end.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lesen/leser.h"
#include "lesen/lesespur.h"
#include "format/text.h"
#include "format/zahlen.h"

namespace wurfbuch_intern {

namespace {

// The unit written in one BELEGUNG line: the line is examined when it holds
// the name of one of the table's columns; the column number in parentheses
// and the unit in brackets behind its '=' give the descriptor and its unit.
void sucheEinheit(const char* text, Belegung& belegung) {
    int pos = -1;
    for (int j = 1; j < BESCHREIBER && belegung.spalte[j].name[0] != '\0'; ++j) {
        pos = sucheString(text, belegung.spalte[j].name);
        if (pos >= 0) break;
    }
    if (pos < 0) return;
    const char* gleich = std::strchr(text + pos, '=');
    if (gleich == nullptr) return;
    const char* klammer = std::strchr(gleich, '(');
    const char* eckig = std::strchr(gleich, '[');
    if (klammer == nullptr || eckig == nullptr) return;
    int nummer = ganzzahl(klammer + 1);
    if (nummer < 1 || nummer >= BESCHREIBER) return;

    // The unit runs to the next ']', or to the end of the line, line end
    // included; it passes through a name buffer of 47 characters.
    ++eckig;
    const char* ende = std::strchr(eckig, ']');
    std::size_t n = ende != nullptr ? static_cast<std::size_t>(ende - eckig) : std::strlen(eckig);
    if (n == 0) return;
    char einheit[NAMEN_LAENGE + 1];
    n = std::min(n, NAMEN_LAENGE);
    std::memcpy(einheit, eckig, n);
    einheit[n] = '\0';
    upperCase(einheit, static_cast<int>(n));

    const char* gespeichert = einheit;
    for (const auto& u : Buchformat::UMGESETZTE_EINHEITEN) {
        if (std::strcmp(einheit, u.geschrieben) == 0) gespeichert = u.gelesen;
    }
    spalte_typ& spalte = belegung.spalte.schreibe(nummer);
    kopiere(spalte.einheit, gespeichert, sizeof spalte.einheit);
}

// The units of one table: every line from BELEGUNG up to, not including,
// ZEILENLAENGE, then the defaults. The ZEILENLAENGE line stays in zeile().
void setzeEinheit(Scanner& s, Belegung& belegung) {
    s.leseZeilenBis(Buchformat::BELEGUNG);
    sucheEinheit(s.zeile(), belegung);
    while (s.ZeileLesen() && sucheString(s.zeile(), Buchformat::ZEILENLAENGE) < 0) sucheEinheit(s.zeile(), belegung);

    bool standard = std::strcmp(belegung.parameter, Buchformat::STANDARD) == 0;
    for (int j = 1; j < BESCHREIBER && belegung.spalte[j].name[0] != '\0'; ++j) {
        spalte_typ& sp = belegung.spalte.schreibe(j);
        for (const auto& v : Buchformat::VORGABE_EINHEITEN) {
            if (sp.einheit[0] == '\0' && std::strcmp(sp.name, v.spalte) == 0)
                kopiere(sp.einheit, v.einheit, sizeof sp.einheit);
        }
        if (!standard) continue;
        for (const auto& v : Buchformat::FESTE_EINHEITEN) {
            if (std::strcmp(sp.name, v.spalte) == 0) kopiere(sp.einheit, v.einheit, sizeof sp.einheit);
        }
    }
}

void leseZielhoehenwinkel(Scanner& s, Belegung& belegung) {
    s.leseZeilenBis(Buchformat::ZIELHOEHENWINKEL);
    const char* gleich = std::strchr(s.zeile(), '=');
    if (gleich != nullptr) belegung.zielhoehenwinkel = static_cast<float>(dezimal(gleich + 1));
}

// The ZEILENLAENGE line is in zeile() after setzeEinheit; a row holds at
// most 16 values, so a larger number is cut to 16.
void leseZeilenlaenge(Scanner& s, Belegung& belegung) {
    char wert[NAMEN_LAENGE + 1];
    if (fetchValue(s.zeile(), wert) == Wertart::ZAHL) belegung.zeilenlaenge = std::min(ganzzahl(wert), SPALTEN);
}

// The units, ZEILENLAENGE and data lines of table t of the set, from its
// ZIELHOEHENWINKEL line (in a book with sections) on. The data lines end at
// the end line or the section end; the 601st data line ends the table, and
// for the standard table it is a data error.
void leseTafel(Scanner& s, int t, Tafelsatz& satz, bool mit_winkel, const std::string& datei, Ladestatus& stand,
               Tafelspur* spur) {
    Satztafel& tafel = satz[t];
    if (mit_winkel) leseZielhoehenwinkel(s, tafel.belegung);
    setzeEinheit(s, tafel.belegung);
    if (spur != nullptr && s.zeile()[0] != '\0') spur->zeilenlaenge = s.zeilenAnfang();
    leseZeilenlaenge(s, tafel.belegung);
    if (s.leseZeilenBis(Buchformat::DATENBLOCK) && spur != nullptr) spur->datenblock = s.zeilenAnfang();

    // The end line's keyword, made once for each kind of table.
    static const std::string ENDE_STANDARD = std::string(Buchformat::ENDE) + " " + Buchformat::STANDARD_TAFEL;
    static const std::string ENDE_NICHT_STD = std::string(Buchformat::ENDE) + " " + Buchformat::NICHT_STD_TAFEL;
    const std::string& ende = t == STANDARD_TAFEL ? ENDE_STANDARD : ENDE_NICHT_STD;
    const std::size_t ende_laenge = schluesselLaenge(ende.c_str());
    // A keyword that does not begin with a data character cannot start
    // within a line's leading run of them: the search starts behind it.
    const bool hinter_daten = datenlauf(ende.c_str()) == 0;
    int zeilen = 0;
    daten_typ zeile;
    for (;;) {
        int laenge = 0;
        std::size_t lauf = 0;
        if (s.leseDatenblock(&zeile, &laenge, &lauf)) {
            if (zeilen >= ZEILEN) {
                stand.position = s.zeilenAnfang();
                if (t == STANDARD_TAFEL) {
                    ++stand.status;
                    std::snprintf(stand.meldung, sizeof stand.meldung,
                                  "zuviele Daten-Zeilen in \"STANDARD-Tafel\"  Zeile: %d in \"%s\"", s.zeilenNummer(),
                                  datei.c_str());
                } else {
                    std::snprintf(stand.meldung, sizeof stand.meldung,
                                  "zuviele Daten-Zeilen in \"NICHT_STD-Tafel %d\"  Zeile: %d in \"%s\"", t,
                                  s.zeilenNummer(), datei.c_str());
                }
                break;
            }
            satz.schreibe(t, zeilen + 1)[zeilen] = zeile;
            ++zeilen;
            if (spur != nullptr) spur->zeilen.push_back(s.zeilenAnfang());
        }
        if (laenge == 0) break;
        const std::size_t ab = hinter_daten ? lauf : 0;
        if (findeOhneFall(s.zeile() + ab, laenge - static_cast<long long>(ab), ende.c_str(), ende_laenge) >= 0) {
            if (spur != nullptr) spur->ende = s.zeilenAnfang();
            break;
        }
    }
    tafel.zeilen = zeilen;
}

void Standard_Tafel(Scanner& s, Tafelsatz& satz, bool mit_winkel, const std::string& datei, Ladestatus& stand,
                    Tafelspur* spur) {
    if (spur != nullptr) spur->gelesen = true;
    if (s.leseZeilenBis(Buchformat::STANDARD_TAFEL) && spur != nullptr) spur->zeilenkopf = s.zeilenAnfang();
    leseTafel(s, STANDARD_TAFEL, satz, mit_winkel, datei, stand, spur);
}

// False when a standard table's header comes first: the section has no more
// non-standard tables.
bool Nicht_Std_Tafel(Scanner& s, int t, Tafelsatz& satz, bool mit_winkel, const std::string& datei, Ladestatus& stand,
                     Tafelspur* spur) {
    while (s.ZeileLesen()) {
        if (sucheString(s.zeile(), Buchformat::STANDARD_TAFEL) >= 0) return false;
        if (sucheString(s.zeile(), Buchformat::NICHT_STD_TAFEL) >= 0) {
            if (spur != nullptr) spur->zeilenkopf = s.zeilenAnfang();
            break;
        }
    }
    if (spur != nullptr) spur->gelesen = true;
    leseTafel(s, t, satz, mit_winkel, datei, stand, spur);
    return true;
}

}  // namespace

void Tafel_einlesen(Scanner& s, int k, const elev_typ* index, const std::string& datei, Tafelsatz& tafel,
                    Korrekturtafeln& korrektur, Spaltenlage& spalten, Ladestatus& stand, Abschnittspur* spur) {
    // The index holds sections 1 to 25 and the end entry behind them.
    if (k > ABSCHNITTE) return;
    long long anfang = index[k].datei_pos;
    s.setzeAbschnittsende(index[k + 1].datei_pos);
    auto tafelspur = [spur](int t) { return spur != nullptr ? &spur->tafel[t] : nullptr; };
    if (spur != nullptr) {
        spur->nummer = k;
        spur->anfang = anfang;
        spur->ende = index[k + 1].datei_pos;
    }

    for (int t = STANDARD_TAFEL; t <= NICHT_STD_TAFELN; ++t)
        Tafel_Belegung(s, t, tafel[t].belegung, spalten, tafelspur(t));

    s.suche(anfang);
    s.leseZeichen(Lesemodus::FUELLEN);
    for (int c = 0; c < KORREKTUREN; ++c)
        Korrektur_Tafel(s, korrektur, c, spur != nullptr ? &spur->korrektur[c] : nullptr);

    s.suche(anfang);
    s.setzeZeilenNummer(0);
    bool mit_winkel = tafel[STANDARD_TAFEL].anzahl_elev_tafeln > 0;
    Standard_Tafel(s, tafel, mit_winkel, datei, stand, tafelspur(STANDARD_TAFEL));

    // Unit factors of the standard table: angles in mils become radians in
    // the current table.
    Belegung& b = tafel[STANDARD_TAFEL].belegung;
    for (int j = 1; j <= std::min(b.zeilenlaenge, SPALTEN); ++j)
        b.spalte.schreibe(j).wert = std::strcmp(b.spalte[j].einheit, "mil") == 0 ? MIL : 1.0f;

    for (int t = 1; t <= NICHT_STD_TAFELN; ++t) {
        if (!Nicht_Std_Tafel(s, t, tafel, mit_winkel, datei, stand, tafelspur(t)) || s.dateiende()) break;
    }
    if (stand.status != 0) {
        const bool diese_ladung = stand.meldung[0] != '\0';
        throw Ladefehler(diese_ladung ? Ladefehlerart::ZU_VIELE_ZEILEN : Ladefehlerart::FRUEHERER_DATENFEHLER,
                         stand.position, stand.meldung);
    }
}

}  // namespace wurfbuch_intern
