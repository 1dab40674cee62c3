/*
 * Composes small book texts in memory, most of them regular and two altered to be refused by a
 * reader. Formula-based row builders fill the Tafel objects, and the shared writers place them
 * behind a header at the required distances. The functions match those of the same names in
 * buecher/sammlung.cpp and are defined in the same namespace, so one program can link only one of
 * the two files, and a change to a book belongs in both.
 */
#include "buecher.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "buchtext.h"

namespace buecher {

namespace {

// A number as a data line writes it: digits, point and sign only.
std::string zahl(double x) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.3f", x);
    std::string s = puffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // Without this, -0.0001 would be written as "-0" once its decimals are stripped.
    if (s == "-0") s = "0";
    return s;
}

std::string zeile(std::initializer_list<double> werte) {
    std::string s;
    for (double w : werte) s += (s.empty() ? "" : " ") + zahl(w);
    return s;
}

// Rows for the ranges min, min + delta, ... max of one function of the range.
std::vector<std::string> zeilen(int min, int max, int delta, const std::function<std::string(double)>& f) {
    std::vector<std::string> z;
    // With min above max the result is empty; a delta of zero would never end the loop.
    for (int e = min; e <= max; e += delta) z.push_back(f(e));
    return z;
}

Tafel standard(int min, int max, int delta, double faktor) {
    Tafel t;
    t.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "VORHALT = (3) [STRICH]", "FLUGZEIT = (4) [SEC]"};
    t.zeilen = zeilen(min, max, delta, [faktor](double e) {
        // At 2000 with faktor 1 this gives 10 + 40 + 4 = 54 for AUFSATZ and 1 for VORHALT; VORHALT
        // is the one value besides the range that faktor leaves alone.
        return zeile({e, faktor * (10 + e * 0.02 + e * e * 1e-6), e / 2000, faktor * (e / 310 + e * e * 1e-7)});
    });
    return t;
}

// A non-standard table with AUFSATZ at two levels and VORHALT and FLUGZEIT at
// the first; deviations grow with the range.
Tafel abweichungen(const std::string& parameter, double norm, double unten, double oben, int min, int max, int delta,
                   double faktor) {
    Tafel t;
    t.parameter = parameter;
    // The numbers in the last brackets are column positions, so the entries must follow the order
    // of the values in the rows below.
    t.belegung = {"NORM (" + zahl(norm) + ") = (0)", "ENTF = (1)", "AUFSATZ (" + zahl(unten) + ") = (2)",
                  "AUFSATZ (" + zahl(oben) + ") = (3)",  "VORHALT (" + zahl(unten) + ") = (4)",
                  "FLUGZEIT (" + zahl(unten) + ") = (5)"};
    t.zeilenlaenge = 5;
    t.zeilen = zeilen(min, max, delta, [faktor](double e) {
        return zeile({e, faktor * e * 0.0004, -faktor * e * 0.0004, faktor * e * 0.00002, faktor * e * 0.00005});
    });
    return t;
}

}  // namespace

std::string einfach() {
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    return b.str();
}

std::string voll() {
    Kopf k;
    k.min = "1000";
    k.max = "20000";
    k.delta = "1000";
    Buchtext b;
    schreibeKopf(b, k);
    schreibeTafel(b, standard(1000, 20000, 1000, 1.0));
    schreibeTafel(b, abweichungen("LUFTDRUCK", 1013, 983, 1043, 1000, 20000, 1000, 1.0));
    schreibeTafel(b, abweichungen("LUFTTEMP", 15, -15, 45, 1000, 20000, 1000, 0.5));
    schreibeTafel(b, abweichungen("DELTA_V0", 0, -10, 10, 1000, 20000, 1000, 2.0));
    Tafel quer;
    quer.parameter = "QUERWIND";
    // The level 10 comes before -10, and the row has the positive value first to match: "1000 1
    // -1".
    quer.belegung = {"NORM (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)", "VORHALT (-10) = (3)"};
    quer.zeilenlaenge = 3;
    quer.zeilen = zeilen(1000, 20000, 1000, [](double e) { return zeile({e, e * 0.001, -e * 0.001}); });
    schreibeTafel(b, quer);
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
    return b.str();
}

std::string elevation() {
    Buchtext b;
    schreibeKopf(b);
    const double winkel[] = {-5, 0, 5, 10};
    for (double w : winkel) {
        double faktor = 1.0 + w / 20;
        Tafel s = standard(1000, 3000, 1000, faktor);
        // zahl(0) is "0", not an empty string, so the section at angle 0 also gets its
        // ZIELHOEHENWINKEL line.
        s.winkel = zahl(w);
        schreibeTafel(b, s);
        Tafel l = abweichungen("LUFTDRUCK", 1013, 983, 1043, 1000, 3000, 1000, faktor);
        l.winkel = zahl(w);
        schreibeTafel(b, l);
    }
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 -12", "21 0", "50 8"});
    return b.str();
}

std::string parabel() {
    Kopf k;
    k.min = "1000";
    k.max = "6000";
    k.delta = "500";
    k.vor_tafel = "SCHEITEL = 6000\nBALLISTIK = \"PARABEL\"\n";
    Buchtext b;
    schreibeKopf(b, k);
    Tafel t;
    t.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3) [SEC]", "DRIFT = (4) [STRICH]"};
    // Range 6000 sin(2 theta): it grows up to 800 mils (pi/4) and falls behind.
    for (int a = 100; a <= 1500; a += 100) {
        double theta = a * 2 * 3.14159265358979323846 / 6400;
        double e = std::round(6000 * std::sin(2 * theta));
        // Flight time is 50 sin(theta) rounded to a tenth: 4.9 at 100 mils. The last column grows
        // evenly from 1 to 15, so it identifies the row even where two rows share a range.
        t.zeilen.push_back(zeile({e, static_cast<double>(a), std::round(500 * std::sin(theta)) / 10, a / 100.0}));
    }
    schreibeTafel(b, t);
    return b.str();
}

std::string zuvieleZeilen() {
    Buchtext b;
    schreibeKopf(b);
    Tafel s = standardTafel();
    s.winkel = "0";
    schreibeTafel(b, s);
    // The table is reused with its entries, so the second section differs from the first in angle
    // and rows alone.
    s.winkel = "5";
    s.zeilen.clear();
    for (int i = 0; i < 601; ++i) s.zeilen.push_back(zeile({1000.0 + i, 100.0 + i, 2, 3}));
    schreibeTafel(b, s);
    return b.str();
}

std::string ohneMuniParameter() {
    std::string text = einfach();
    std::size_t p = text.find("MUNI_PARAMETER");
    // Swapping two letters keeps the length, so the missing keyword is the only difference from
    // einfach().
    text.replace(p, 14, "MUNI_PARAMETRE");
    return text;
}

std::string mitCrLf(const std::string& text) {
    std::string s;
    for (char c : text) {
        // The carriage return goes in before the line feed is copied; other characters pass
        // unchanged.
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

}  // namespace buecher
