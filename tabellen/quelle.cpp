/*
 * Builds the message of an input error by putting the place, as far as it is known, in front of
 * the text.
 */
#include "quelle.h"

namespace tabellen {

namespace {

std::string ortstext(const std::string& datei, Stelle stelle) {
    std::string ort = datei;
    if (stelle.zeile > 0) ort += ", line " + std::to_string(stelle.zeile);
    // A column without a line is left out.
    if (stelle.zeile > 0 && stelle.spalte > 0) ort += ", column " + std::to_string(stelle.spalte);
    return ort;
}

}  // namespace

Eingabefehler::Eingabefehler(const std::string& datei, Stelle stelle, const std::string& text)
    : std::runtime_error(ortstext(datei, stelle) + ": " + text), datei(datei), stelle(stelle), text(text) {}

}  // namespace tabellen
