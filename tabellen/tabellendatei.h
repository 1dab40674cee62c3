// The CSV file of one table: a header row that names the columns, then one
// row of numbers per row of the table.
//
// Read as spreadsheets write it: a comma or a semicolon between the cells
// (a semicolon in the first row makes it the separator), a decimal comma
// where the separator is a semicolon, cells in double quotes (a quote in
// them doubled), a UTF-8 byte-order mark, and LF, CR-LF or CR line ends.
// Lines of empty cells are skipped. Written with commas, points and LF.
#ifndef WURFBUCH_WERKZEUG_TABELLENDATEI_H
#define WURFBUCH_WERKZEUG_TABELLENDATEI_H

#include "Buchmodell.h"
#include "quelle.h"

#include <string>
#include <string_view>
#include <vector>

namespace tabellen {

struct Tabellendatei {
    char trenner = ',';
    std::vector<std::string> kopf;  // the header's cells, blanks around them removed
    int kopfzeile = 0;              // the line of the header
    // The rows: value c is the row's cell c + 1; values behind the last
    // cell are 0.
    std::vector<buchzeile_typ> zeilen;
    std::vector<int> zeilennummern;  // the line of each row
};

// Reads the text of a CSV file. Every row has a number in each of the
// header's cells, and the header at most 16 cells. Throws Eingabefehler
// naming datei, the line and the cell.
Tabellendatei lies_tabellendatei(const std::string& datei, std::string_view text);

// The text of a CSV file: the header's cells, then of each row as many
// values as the header has cells, each as zahltext writes it.
std::string schreibe_tabellendatei(const std::vector<std::string>& kopf, const std::vector<buchzeile_typ>& zeilen);

// A cell as a CSV file holds it: in quotes (a quote doubled) where it has a
// quote, a line end, a separator of either kind or blanks at its ends.
std::string csv_zelle(const std::string& text);
// The cells as one line of a CSV file, comma-separated, with its line end.
std::string csv_zeile(const std::vector<std::string>& zellen);

// A number of a cell of the file (a level in the header): with a decimal
// comma where the separator is a semicolon. Throws Eingabefehler with the
// place given.
float lies_zellenzahl(std::string_view zelle, char trenner, const std::string& datei, Stelle stelle);

}  // namespace tabellen

#endif
