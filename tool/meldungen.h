// The tool's diagnostics, written one way for every command: warnings and
// errors to standard error, each line as "wurfbuch: warning: ..." or
// "wurfbuch: error: ...", and the findings of a check as compilers write
// theirs.
#ifndef WURFBUCH_WERKZEUG_MELDUNGEN_H
#define WURFBUCH_WERKZEUG_MELDUNGEN_H

#include "Buchpruefung.h"

#include <ostream>
#include <string>

namespace werkzeug {

// Writes one warning line to standard error at once: warnings come before
// the answer, which goes to standard output.
void warnen(const std::string& text);

// Writes an error (an Abbruch's text, a file that cannot be opened): each
// of its lines as an error line.
void fehler_melden(const std::string& text);

// A finding of the check as compilers write theirs, so that editors jump to
// the place: FILE:LINE:COLUMN: error: message [rule], then the fix on an
// indented line.
// Coloured (farbig) for a terminal: the place in bold, the severity in red
// or magenta.
void befund_schreiben(std::ostream& aus, const Befund& b, bool farbig = false);

// Whether output to the descriptor is coloured where the user has not
// chosen: on a terminal, unless NO_COLOR is set to a text (no-color.org).
bool farbe_im_terminal(int fd);

}  // namespace werkzeug

#endif
