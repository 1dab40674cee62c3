// The checker's rules: one entry each, with its id, severity and the text
// that explains it. Findings name their rule by the enum; the id and the
// severity a finding carries come from here, and so does the reference of
// the rules in docs/pruefregeln.md.
#ifndef WURFBUCH_PRUEFUNG_REGELN_H
#define WURFBUCH_PRUEFUNG_REGELN_H

#include <string>

#include "Buchpruefung.h"

namespace wurfbuch_intern {

enum class Regel {
    // Read differently from how it is written.
    CANNOT_OPEN,
    LOAD_FAILED,
    HEADER_VALUE,
    KEY_IN_WORD,
    SECTION_DISTANCE,
    SECTION_INDEX,
    END_LINE,
    SECTION_ANGLE,
    SECTION_NOT_READ,
    TABLE_OUTSIDE_SECTION,
    STRAY_TEXT,
    NO_TABLE,
    TABLE_PASSED_OVER,
    COLUMN_ASSIGNMENT,
    UNIT,
    ZEILENLAENGE,
    TABLE_ANGLE,
    PARAMETER,
    ROWS_NOT_READ,
    FOREIGN_ROWS,
    ROW_SKIPPED,
    ROW_VALUE,
    TOO_MANY_ROWS,
    FOREIGN_TABLE,
    TOO_MANY_TABLES,
    CORRECTION_NOT_READ,
    FOREIGN_CORRECTION,
    CORRECTION_SECTIONS,
    CORRECTION_TABLE,
    CORRECTION_ROWS,
    UNKNOWN_UNIT,
    LEVEL_LETTER,
    MISSPELLED_KEYWORD,
    CONTROL_BYTE,
    LONG_LINE,
    // Read as written, but the firing data are wrong.
    GRID,
    GRID_ROWS,
    SHORT_TABLE,
    DUPLICATE_LEVEL,
    ROW_LENGTH,
    NO_ANGLE_ZERO,
    SECTION_ORDER,
    CORRECTION_ORDER,
    TABLE_ANGLE_MISMATCH,
    MISSPELLED_NAME,
    UNNAMED_COLUMN,
    TABLE_RISE,
    PHYSICAL_BOUND,
    VALUE_DEPARTS,
    DEVIATION_SIGN,
    LEVEL_ORDER,
    LEVEL_MISMATCH,
    CONDITION_DIRECTION,
    CORRECTION_SHAPE,
    UNIT_KIND,
    SWAPPED_PARAMETER,
    // Read as written, perhaps not as meant.
    UNUSED_NAME,
    NO_EFFECT,
    ONE_SIDED_LEVELS,
    UNIT_MIL,
    DUPLICATE_TABLE,
    SECTION_LAYOUT,
    STANDARD_LEVEL,
    PARABEL_ORDER,
    PARABEL_APEX,
    STANDARD_LEVEL_KEPT,
    VALUE_UNEVEN,
    CORRECTION_ROUNDING,
    // What `format` cannot carry into a book written anew.
    UNCLEAR_STRUCTURE,
    COMMENT_DROPPED,
    COMMENT_MOVED,
};

// The kinds of finding, each a part of the reference of the rules.
enum class Regelgruppe {
    ANDERS_GELESEN,      // the book is read differently from how it is written
    FALSCHE_WERTE,       // read as written, but the firing data are wrong
    VIELLEICHT_GEMEINT,  // read as written, perhaps not as meant
    NEU_GESCHRIEBEN,     // the model of what is written, for a book written anew
};

// The books an example starts from: each raises nothing as it is.
enum class Grundbuch {
    KEINES,      // no book: a path that names no file
    GUT,         // one section: a standard table, LUFTTEMP, DELTA_V0 and QUERWIND tables, the powder temperature
    ABSCHNITTE,  // sections at 0 and 10, each with a standard and a LUFTTEMP table
    PARABEL,     // parabolic ballistics, one standard table
    VERSUCH,     // sections at 0 and 50, each with a table for every condition; the powder temperature
    TAFELWERK,   // computed tables: a standard table of 13 ranges, LUFTDRUCK, LUFTTEMP, DELTA_V0 and QUERWIND tables, the powder temperature
};

// A mistake that raises the rule: the first `alt` of the base book replaced
// by `neu`, in which a '~' stands for `wiederholt` written `mal` times (for
// many rows, or the comment lines that move a line far enough); and the
// line of the finding.
struct Regelbeispiel {
    Grundbuch buch;
    const char* alt;
    const char* neu;
    int zeile;
    int mal = 0;
    const char* wiederholt = "";
};

// A comment line of 63 characters, to move the text behind it.
constexpr const char* FUELLZEILE = "# ............................................................\n";

struct Regelbeschreibung {
    Regel regel;
    const char* id;
    BEFUND_SCHWERE_ET schwere;
    Regelgruppe gruppe;
    const char* findet;    // what it finds, in one line
    const char* warum;     // why it matters
    const char* beispiel;  // mistakes that raise it, in words
    const char* abhilfe;   // the fix
    Regelbeispiel positiv;
    // A change close to the mistake that must not raise the rule (a base
    // book of KEINES: none given).
    Regelbeispiel negativ = {};
};

// Every rule, in the order of the enum.
extern const Regelbeschreibung REGELN[];
extern const std::size_t REGEL_ANZAHL;

const Regelbeschreibung& beschreibung(Regel regel);
// The rule of an id; nullptr for an id no rule has.
const Regelbeschreibung* regelMitId(const std::string& id);

}  // namespace wurfbuch_intern

#endif
