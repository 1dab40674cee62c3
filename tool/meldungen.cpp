// The tool's diagnostics: warnings, errors and findings.
#include "meldungen.h"

#include "ausgabe.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace werkzeug {

void warnen(const std::string& text) { std::cerr << "wurfbuch: warning: " << text << '\n'; }

// Splitting at line ends puts the prefix before every line. A line end at the close of the text
// adds no empty error line, and an empty text writes nothing.
void fehler_melden(const std::string& text) {
    std::istringstream zeilen(text);
    for (std::string zeile; std::getline(zeilen, zeile);) std::cerr << "wurfbuch: error: " << zeile << '\n';
}

void befund_schreiben(std::ostream& aus, const Befund& b, bool farbig) {
    // ANSI escapes: bold, red, magenta, back to plain.
    const char* fett = farbig ? "\033[1m" : "";
    // Without colour all the escapes are empty strings, so one output statement serves both cases.
    const char* farbe = !farbig ? "" : b.schwere == SCHWERE_FEHLER ? "\033[1;31m" : "\033[1;35m";
    const char* aus_ = farbig ? "\033[0m" : "";
    aus << fett << als_utf8(b.datei) << ':';
    // A finding without a line (0) names the file alone.
    if (b.zeile > 0) aus << b.zeile << ':' << b.spalte << ':';
    aus << aus_ << ' ' << farbe << (b.schwere == SCHWERE_FEHLER ? "error" : "warning") << aus_ << ": "
        << als_utf8(b.meldung) << " [" << b.regel << "]\n    " << als_utf8(b.abhilfe) << '\n';
}

bool farbe_im_terminal(int fd) {
    // An empty NO_COLOR counts as not set.
    const char* keine = std::getenv("NO_COLOR");
    return (keine == nullptr || *keine == '\0') && isatty(fd) == 1;
}

}  // namespace werkzeug
