// The SHA-256 of a file, by which a printed answer is matched to its book.
#ifndef WURFBUCH_WERKZEUG_PRUEFSUMME_H
#define WURFBUCH_WERKZEUG_PRUEFSUMME_H

#include <string>

namespace werkzeug {

// 64 lower-case hex digits. Throws Abbruch when the file cannot be read.
std::string sha256_datei(const std::string& pfad);

}  // namespace werkzeug

#endif
