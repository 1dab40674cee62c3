// Where a value stands in a manifest or in one of its CSV files, and the
// error that names that place.
#ifndef WURFBUCH_WERKZEUG_QUELLE_H
#define WURFBUCH_WERKZEUG_QUELLE_H

#include <stdexcept>
#include <string>

namespace tabellen {

// A line and a column, counted from 1: in a manifest the column is the
// character, in a CSV file the cell. 0 where it is not known.
struct Stelle {
    int zeile = 0;
    int spalte = 0;
    bool bekannt() const { return zeile > 0; }
};

// What is wrong with a manifest or a CSV file, and where: what() reads
// "FILE, line L, column C: TEXT" (line and column as far as they are known).
class Eingabefehler : public std::runtime_error {
public:
    Eingabefehler(const std::string& datei, Stelle stelle, const std::string& text);

    std::string datei;
    Stelle stelle;
    std::string text;
};

}  // namespace tabellen

#endif
