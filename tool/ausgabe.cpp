// Number and text formatting of the tool's outputs.
#include "ausgabe.h"

#include "werkzeug.h"
#include "wurfbuch/Buch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace werkzeug {

const float kStrich = wurfbuch::MIL;

// With two decimals, -0.004 is printed as -0.00 and loses its sign, as it holds nothing but minus,
// zeros and point; -0.01 keeps it.
std::string zahl_fest(double wert, int stellen) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
    std::string text = puffer;
    // No "-0.00": a value that rounds to zero is shown without sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// The shortest decimal text that reads back as the same single-precision
// value: the library computes in float, more digits would only show noise.
std::string zahl_voll(double wert) {
    // NaN and infinity get fixed spellings, because printf may write a NaN with a sign.
    if (std::isnan(wert)) return "nan";
    if (std::isinf(wert)) return wert > 0 ? "inf" : "-inf";
    // No "-0": zero is shown without sign.
    const float ziel = wert == 0.0 ? 0.0f : static_cast<float>(wert);
    char puffer[64];
    // Nine significant digits are enough for any float to read back unchanged, so the last round
    // needs no fallback. 0.1 already ends at six digits, where %g drops the trailing zeros; a
    // third needs eight, giving 0.33333334.
    for (int stellen = 6; stellen <= 9; ++stellen) {
        std::snprintf(puffer, sizeof puffer, "%.*g", stellen, static_cast<double>(ziel));
        if (static_cast<float>(std::strtod(puffer, nullptr)) == ziel) break;
    }
    return puffer;
}

std::string xml_text(const std::string& text) {
    std::string aus;
    for (char z : als_utf8(text)) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character would be negative, count
        // as below 0x20 and turn into blanks.
        const unsigned char c = static_cast<unsigned char>(z);
        switch (z) {
            case '&':
                aus += "&amp;";
                break;
            case '<':
                aus += "&lt;";
                break;
            case '>':
                aus += "&gt;";
                break;
            case '"':
                aus += "&quot;";
                break;
            case '\'':
                aus += "&apos;";
                break;
            default:
                // Control characters are not allowed in XML 1.0.
                if (c < 0x20 && z != '\t' && z != '\n') aus += ' ';
                else aus += z;
        }
    }
    return aus;
}

void tabelle_ausgeben(std::ostream& aus, const std::vector<std::vector<std::string>>& zeilen, std::size_t kopfzeilen,
                      const std::string& ausrichtung) {
    std::vector<std::size_t> breite;
    // Widths are gathered over all rows first, so no cell is wider than its column and the padding
    // lengths below cannot wrap. Rows may differ in length.
    for (const auto& z : zeilen) {
        if (breite.size() < z.size()) breite.resize(z.size(), 0);
        for (std::size_t i = 0; i < z.size(); ++i) breite[i] = std::max(breite[i], z[i].size());
    }
    for (std::size_t n = 0; n < zeilen.size(); ++n) {
        const auto& z = zeilen[n];
        std::string zeile;
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (i > 0) zeile += "  ";
            // With ausrichtung "ll", a third column lies past its end and is set right.
            const bool links = i < ausrichtung.size() ? ausrichtung[i] == 'l' : i == 0;
            if (links) zeile += z[i] + std::string(breite[i] - z[i].size(), ' ');
            else zeile += std::string(breite[i] - z[i].size(), ' ') + z[i];
        }
        while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
        aus << zeile << '\n';
        // With kopfzeilen 0 no rule is drawn, since n + 1 starts at 1. Widths 5, 3 and 4 give 5 +
        // 5 + 6 = 16 dashes.
        if (n + 1 == kopfzeilen) {
            std::size_t gesamt = 0;
            for (std::size_t i = 0; i < breite.size(); ++i) gesamt += breite[i] + (i > 0 ? 2 : 0);
            aus << std::string(gesamt, '-') << '\n';
        }
    }
}

std::string verbunden(const std::vector<std::string>& teile, const std::string& trenner) {
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) text += (i > 0 ? trenner : "") + teile[i];
    return text;
}

std::string zahlenliste(const std::vector<float>& zahlen) {
    std::vector<std::string> teile;
    for (float z : zahlen) teile.push_back(zahl_voll(z));
    return verbunden(teile);
}

void angaben_ausgeben(std::ostream& aus, const std::vector<std::pair<std::string, std::string>>& zeilen,
                      std::size_t breite) {
    // The 1 is for the colon. Labels Book and Conditions give breite 11, so both values start
    // after 13 characters, with 8 blanks behind "Book:".
    for (const auto& z : zeilen) breite = std::max(breite, z.first.size() + 1);
    for (const auto& z : zeilen) {
        const std::string links = z.first + ":";
        if (z.second.empty()) aus << links << '\n';
        else aus << links << std::string(breite + 2 - links.size(), ' ') << z.second << '\n';
    }
}

// Non-ASCII characters are written as they are, not as escapes; with the default handler, a byte
// that is not UTF-8 would make dump throw.
void json_schreiben(std::ostream& aus, const Json& wert) {
    // Texts are made UTF-8 before they are set; replacing stays a safeguard.
    aus << wert.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace werkzeug
