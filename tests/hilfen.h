// Test helpers: writing book texts to files, loading them into an object or
// into the plain record of a load, and a scanner over a text.
#ifndef WURFBUCH_TESTS_HILFEN_H
#define WURFBUCH_TESTS_HILFEN_H

#include <memory>
#include <string>

#include "Wurfbuch.h"
#include "wurfbuch/Buch.h"
#include "buchtext.h"
#include "objekt/objekt.h"
#include "format/ladefehler.h"
#include "format/scanner.h"

using namespace wurfbuch_intern;

// Writes the text to a new file in the test directory and returns its path.
std::string schreibeDatei(const std::string& text, const std::string& name = "buch.wub");
std::unique_ptr<Wurfbuch> lade(const std::string& text);
// Loads the book at a path, directory and file name given apart.
std::unique_ptr<Wurfbuch> ladeDatei(const std::string& pfad);
// Points the object at the book at a path, for WB_einlesen.
void setzePfad(Wurfbuch& w, const std::string& pfad);
// A book loaded as a wurfbuch::Buch as it is read, with the check errors
// some test books have on purpose.
wurfbuch::Buch geladen(const std::string& text);
// The message of the Fehler that loading the text throws ("" when it loads).
std::string ladeFehler(const std::string& text);
// Two answers of a wurfbuch::Buch field by field, bit for bit (Schusswerte
// has padding, so no memcmp of the whole); a failure for each field apart.
void gleicheAntworten(const wurfbuch::Schusswerte& a, const wurfbuch::Schusswerte& b);

// The text loaded as an object loads it, into the record of what was read
// and the state of the computation, where a test can look at and change
// everything. Throws the load's Fehler.
std::unique_ptr<Zustand> ladeInnen(const std::string& text);

// A scanner over its own copy of a text, as a load builds one.
struct TextScanner {
    std::string text;
    Scanner s;
    explicit TextScanner(std::string inhalt)
        : text(std::move(inhalt)), s(text.data(), static_cast<long long>(text.size())) {
        s.setzeAbschnittsende(1LL << 40);
    }
    TextScanner(const TextScanner&) = delete;
    TextScanner& operator=(const TextScanner&) = delete;
};

#endif
