// The checker's reading of a data line as a person reads it: how many values,
// whether each is a number, whether the library reads the line exactly so
// (plain), and the first number in a notation data lines do not take. A
// line of plain numbers is judged at once, every other value by value; both
// must say the same as the rules.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <vector>
#include <string>

#include "pruefung/gliederung.h"

using namespace wurfbuch_intern;

namespace {

// The line as the one row of a standard table, at the end of the text or
// with lines behind it.
Datenzeile gelesen(const std::string& zeile, bool am_ende = false) {
    const std::string kopf = "WURF_BUCH\nSTANDARD_TAFEL\nDATENBLOCK\n";
    const std::string text = kopf + zeile + (am_ende ? "" : "\nENDE STANDARD_TAFEL\n");
    const Gliederung g = gliedere(text.data(), static_cast<long long>(text.size()));
    if (g.abschnitte.empty() || g.abschnitte[0].tafeln.empty() || g.abschnitte[0].tafeln[0].zeilen.size() != 1)
        throw std::logic_error("not read as one row: " + zeile);
    Datenzeile d = g.abschnitte[0].tafeln[0].zeilen[0];
    // Positions from the line's start.
    const long long anfang = static_cast<long long>(kopf.size());
    d.zeile -= anfang;
    d.position -= anfang;
    d.ende -= anfang;
    if (d.abweichung >= 0) d.abweichung -= anfang;
    return d;
}

// The rules, value by value: a value is a number to a person with a sign, a
// point or comma, an exponent; plain without plus, comma and exponent, and at
// most 47 characters; the line plain with at most 16 values and no carriage
// return between them.
Datenzeile nachDenRegeln(const std::string& zeile) {
    static const std::regex ZAHL(R"([+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?)");
    static const std::regex SCHLICHT(R"(-?([0-9]+(\.[0-9]*)?|\.[0-9]+))");
    Datenzeile d;
    d.zahlen = true;
    d.schlicht = true;
    std::size_t p = 0;
    auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (p < zeile.size()) {
        if (leer(zeile[p])) {
            d.schlicht = d.schlicht && zeile[p] != '\r';
            ++p;
            continue;
        }
        std::size_t q = p;
        while (q < zeile.size() && !leer(zeile[q])) ++q;
        const std::string wert = zeile.substr(p, q - p);
        if (!std::regex_match(wert, ZAHL)) {
            d.zahlen = false;
        } else if (!std::regex_match(wert, SCHLICHT) && d.abweichung < 0) {
            d.abweichung = static_cast<long long>(p);
            d.abweichung_laenge = static_cast<int>(wert.size());
        }
        d.schlicht = d.schlicht && wert.size() <= 47;
        ++d.anzahl;
        p = q;
    }
    d.zahlen = d.zahlen && d.anzahl > 0;
    d.schlicht = d.schlicht && d.zahlen && d.abweichung < 0 && d.anzahl <= 16;
    return d;
}

std::string zitiert(const std::string& zeile) { return "line \"" + zeile + "\""; }

void erwarteGleich(const Datenzeile& ist, const Datenzeile& soll, const std::string& zeile) {
    EXPECT_EQ(ist.anzahl, soll.anzahl) << zitiert(zeile);
    EXPECT_EQ(ist.zahlen, soll.zahlen) << zitiert(zeile);
    EXPECT_EQ(ist.schlicht, soll.schlicht) << zitiert(zeile);
    EXPECT_EQ(ist.abweichung, soll.abweichung) << zitiert(zeile);
    if (soll.abweichung >= 0) {
        EXPECT_EQ(ist.abweichung_laenge, soll.abweichung_laenge) << zitiert(zeile);
    }
}

}  // namespace

TEST(Datenzeile, WerteNachIhrerSchreibweise) {
    struct Fall {
        std::string zeile;
        int anzahl;
        bool zahlen, schlicht;
        long long abweichung;
    };
    const std::string ziffern47(47, '7'), ziffern48(48, '7');
    std::string sechzehn, siebzehn;
    for (int i = 0; i < 16; ++i) sechzehn += "1 ";
    siebzehn = sechzehn + "1";
    const Fall faelle[] = {
        {"500    -25.40   0.103", 3, true, true, -1},
        {"-.5 5. .5\t-7", 4, true, true, -1},
        {".", 1, false, false, -1},
        {"-", 1, false, false, -1},
        {"1 -.", 2, false, false, -1},
        {"1..2", 1, false, false, -1},
        {"1.2.3 4", 2, false, false, -1},
        {"1-2", 1, false, false, -1},
        {"--1", 1, false, false, -1},
        {"1 2e3 +4", 3, true, false, 2},
        {"1,5 2", 2, true, false, 0},
        {"1 2\r3", 3, true, false, -1},
        {ziffern47 + " 1", 2, true, true, -1},
        {ziffern48 + " 1", 2, true, false, -1},
        {sechzehn, 16, true, true, -1},
        {siebzehn, 17, true, false, -1},
        {"1 " + std::string(70, ' ') + "2", 2, true, true, -1},  // past 64 characters
    };
    for (const Fall& f : faelle) {
        const Datenzeile d = gelesen(f.zeile);
        EXPECT_EQ(d.anzahl, f.anzahl) << zitiert(f.zeile);
        EXPECT_EQ(d.zahlen, f.zahlen) << zitiert(f.zeile);
        EXPECT_EQ(d.schlicht, f.schlicht) << zitiert(f.zeile);
        EXPECT_EQ(d.abweichung, f.abweichung) << zitiert(f.zeile);
        erwarteGleich(d, nachDenRegeln(f.zeile), f.zeile);
    }
}

// Random lines of numbers, slips and separators, up to past 64 characters,
// in the middle of the text and as its last line: read as the rules say.
TEST(Datenzeile, ZufaelligeZeilenNachDenRegeln) {
    std::mt19937 zufall(29);
    const char* const stuecke[] = {"0",  "7",  "123", "-",   ".",  "-.", "5.", ".5", "1e3",   "1E+2",
                                   "+1", ",5", "1,",  "1..", "-1", "9-", "e",  "00", "12.345"};
    const char* const zwischen[] = {" ", "  ", "\t", "\r", " \t"};
    for (int n = 0; n < 20000; ++n) {
        std::string zeile;
        const int werte = 1 + static_cast<int>(zufall() % 14);
        for (int w = 0; w < werte; ++w) {
            if (w > 0 || zufall() % 4 == 0) zeile += zwischen[zufall() % std::size(zwischen)];
            const int teile = 1 + static_cast<int>(zufall() % 3);
            for (int t = 0; t < teile; ++t) zeile += stuecke[zufall() % std::size(stuecke)];
            if (zufall() % 40 == 0) zeile += std::string(40 + zufall() % 12, '3');
        }
        // The reading takes a line that begins with a blank or a digit, a sign
        // or a point as a row; one that begins otherwise may be a keyword.
        if (zeile[0] == 'e' || zeile[0] == ',') zeile.insert(0, "1");
        const bool am_ende = zufall() % 3 == 0;
        // A carriage return at the end belongs to the line end.
        while (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (zeile.find_first_not_of(" \t\r") == std::string::npos) continue;
        const Datenzeile d = gelesen(zeile, am_ende);
        std::string ohne_vorne = zeile.substr(zeile.find_first_not_of(" \t\r"));
        Datenzeile soll = nachDenRegeln(ohne_vorne);
        if (soll.abweichung >= 0) soll.abweichung += static_cast<long long>(zeile.size() - ohne_vorne.size());
        erwarteGleich(d, soll, zeile);
        if (HasFailure()) break;
    }
}

// The line index: a line begins at the start and behind every line feed but
// a final one, and the last line ends at the end of the text or at its final
// line feed; also where line feeds stand around 64 characters apart.
TEST(Zeilenindex, AnfaengeUndLetztesEnde) {
    std::mt19937 zufall(64);
    std::vector<std::string> texte = {"", "\n", "\n\n", "a", "a\n", "a\r\n", std::string(64, 'x'),
                                      std::string(63, 'x') + "\n", std::string(64, 'x') + "\n"};
    for (int n = 0; n < 300; ++n) {
        std::string text(zufall() % 300, 'x');
        for (char& c : text) {
            if (zufall() % 23 == 0) c = '\n';
        }
        texte.push_back(text);
    }
    for (const std::string& text : texte) {
        const Gliederung g = gliedere(text.data(), static_cast<long long>(text.size()));
        std::vector<long long> anfaenge = {0};
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == '\n') anfaenge.push_back(static_cast<long long>(i) + 1);
        }
        const long long ende = !text.empty() && text.back() == '\n' ? static_cast<long long>(text.size()) - 1
                                                                     : static_cast<long long>(text.size());
        EXPECT_EQ(g.zeilen, anfaenge) << text.size() << " characters";
        EXPECT_EQ(g.letztes_ende, ende) << text.size() << " characters";
        if (HasFailure()) break;
    }
}
