// Files of the commands that write: read whole, and written so that no
// reader ever sees half of one.
#ifndef WURFBUCH_WERKZEUG_DATEIEN_H
#define WURFBUCH_WERKZEUG_DATEIEN_H

#include <string>

namespace tabellen {

// The whole file; false with the system's reason when it cannot be read.
bool datei_lesen(const std::string& pfad, std::string* inhalt, std::string* grund);

// Writes the file through a temporary file beside it that is renamed over
// it, so that an existing file is replaced whole or not at all; the new
// file has the permissions of the one it replaces, or those a new file
// gets. False with the system's reason when it cannot; then nothing has
// changed.
bool datei_ersetzen(const std::string& pfad, const std::string& inhalt, std::string* grund);

// Creates the folder and the folders above it that are missing; false with
// the reason when it cannot.
bool ordner_anlegen(const std::string& pfad, std::string* grund);

}  // namespace tabellen

#endif
