// Files of the commands that write: read whole and bounded, and written so
// that no reader ever sees half of one and no failure loses one.
#ifndef WURFBUCH_WERKZEUG_DATEIEN_H
#define WURFBUCH_WERKZEUG_DATEIEN_H

#include <cstddef>
#include <string>

namespace tabellen {

// The largest file read as a manifest or a CSV file. A table holds at most
// 600 rows of 17 values, about half a megabyte however it is laid out; the
// bound leaves room for comments and stops a device or a runaway file before
// it fills the memory.
constexpr std::size_t kGroessteDatei = std::size_t{16} << 20;
// The largest book read whole by the tool: 26 sections of 13 tables of 600
// rows of 16 values, each value with room for its longest text.
constexpr std::size_t kGroessteBuchdatei = std::size_t{1} << 30;

// The whole file; false with the reason when it cannot be read. Only
// regular files are read (a FIFO would block, a device never end), and
// none larger than kGroessteDatei.
bool datei_lesen(const std::string& pfad, std::string* inhalt, std::string* grund);
// ... none larger than the grenze.
bool datei_lesen_bis(const std::string& pfad, std::string* inhalt, std::string* grund, std::size_t grenze);

// Writes the file so that it is replaced whole or not at all, also when the
// process is killed or the disk is full: the content goes to a temporary
// file beside it, is synced, and is renamed over the file. Through a
// symbolic link the link's target is written. The new file has the
// permissions of the one it replaces, or those a new file gets. False with
// the reason when it cannot; then nothing has changed and no temporary file
// is left. Temporary files that writers killed before their rename left
// behind are removed by the next write into the same folder.
bool datei_ersetzen(const std::string& pfad, const std::string& inhalt, std::string* grund);

// Writes a new file that must not exist yet, whole or not at all, with the
// permissions of the file rechte_wie: false with the reason "it exists"
// (vorhanden set) when there is a file at the path, which then stays as it
// was.
bool datei_neu_anlegen(const std::string& pfad, const std::string& inhalt, const std::string& rechte_wie,
                       std::string* grund, bool* vorhanden);

// Removes a file and syncs its folder, so that the removal survives a crash.
bool datei_entfernen(const std::string& pfad, std::string* grund);

// The file a path names in the end, following symbolic links (also one
// whose target does not exist yet); the path itself when it is none.
std::string aufgeloester_pfad(const std::string& pfad);

// True when both paths name the same existing file, in whatever spelling
// and through whatever link (hard or symbolic).
bool gleiche_datei(const std::string& a, const std::string& b);

// Creates the folder and the folders above it that are missing; false with
// the reason when it cannot.
bool ordner_anlegen(const std::string& pfad, std::string* grund);

// The reason for a system error as the user is told it: "the disk is full"
// for ENOSPC, the system's text otherwise.
std::string fehlergrund(int nummer);

}  // namespace tabellen

#endif
