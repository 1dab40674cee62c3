// Why a load failed, as a code and the place in the book's text where the
// reading stopped, beside the message the caller has always been given.
// Code and position serve those who explain a failure (the check, the
// typed interface); the message stays word for word for those who read it.
#ifndef WURFBUCH_FORMAT_LADEFEHLER_H
#define WURFBUCH_FORMAT_LADEFEHLER_H

#include <string>
#include <utility>

#include "Wurfbuch.h"

namespace wurfbuch_intern {

enum class Ladefehlerart {
    DATEI_NICHT_LESBAR,     // the path names no readable file, or is too long
    BLOCK_FEHLT,            // MUNI_PARAMETER, STD_PARAMETER or ENTFERNUNG_RANGE not in the header block
    SCHLUESSEL_FEHLT,       // a key the header reads is not behind its block keyword
    ZU_VIELE_ABSCHNITTE,    // more than 25 target-angle sections
    ZU_VIELE_ZEILEN,        // more than 600 data lines in the standard table
    FRUEHERER_DATENFEHLER,  // an earlier load of the same object counted a data error
};

struct Ladefehler : Wurfbuch::Fehler {
    Ladefehler(Ladefehlerart art, long long position, const std::string& meldung, std::string schluessel = {})
        : Wurfbuch::Fehler(meldung), art(art), position(position), schluessel(std::move(schluessel)) {}
    Ladefehlerart art;
    long long position;      // in the book's text; -1 where no text was read
    std::string schluessel;  // the keyword missing, for BLOCK_FEHLT and SCHLUESSEL_FEHLT
};

}  // namespace wurfbuch_intern

#endif
