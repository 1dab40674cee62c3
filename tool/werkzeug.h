// The command-line tool "wurfbuch": what all of its parts share. The tool
// uses the library only through its public header.
#ifndef WURFBUCH_WERKZEUG_H
#define WURFBUCH_WERKZEUG_H

#include <string>

namespace werkzeug {

// Exit statuses of the tool.
constexpr int kErfolg = 0;
constexpr int kBuchFehler = 1;    // the book cannot be used, or does not cover what was asked
constexpr int kAufrufFehler = 2;  // wrong command line
constexpr int kSchreibFehler = 3; // a file could not be written (the disk full, no permission, ...)

// Ends a command: its exit status and what the user is told (one or more
// lines, each shown as an error).
struct Abbruch {
    int status;
    std::string text;
};

// The formats an answer can be written in.
enum class Format { text, csv, json, svg, html };

// Radians in one mil of the 6400-mil circle: the library's factor
// (wurfbuch::MIL).
extern const float kStrich;

}  // namespace werkzeug

#endif
