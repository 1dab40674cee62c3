// Texts as the library, its tools and its bindings write them: a float as
// its shortest text, names in upper case as the readers compare them, UTF-8
// checked, taken from Latin-1 and cut only between characters, an excerpt of
// an input for a message, and the name nearest to a mistyped one.
#ifndef WURFBUCH_TEXTE_H
#define WURFBUCH_TEXTE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Wurfbuch.h"

namespace wurfbuch::text {

// The shortest decimal text that reads back as x, bit for bit, as
// std::to_chars writes a float (exponent form where that is shorter; "-0",
// "nan", "inf", "-inf").
WURFBUCH_EXPORT std::string kuerzeste_zahl(float x);

// The text with the letters a to z in upper case and every other byte as it
// is, as the book's readers compare keywords, names and units.
WURFBUCH_EXPORT std::string grossbuchstaben(std::string text);

// Whether the text is well-formed UTF-8.
WURFBUCH_EXPORT bool ist_utf8(std::string_view text);
// The text in UTF-8: as it is when it is UTF-8, else taken as Latin-1 (the
// two encodings books are written in). A text that holds UTF-8 characters
// of several bytes and bytes that are not UTF-8 (a character cut by a limit
// in bytes) shows each of those as U+FFFD.
WURFBUCH_EXPORT std::string als_utf8(std::string_view text);
// The encoding of a text saved in UTF-16 or UTF-32, told by its byte-order
// mark or by the zero bytes of its ASCII characters ("UTF-16,
// little-endian"); empty for any other text, UTF-8 and Latin-1 included.
WURFBUCH_EXPORT std::string breite_kodierung(std::string_view text);
// The characters of a UTF-8 text (a byte that is not UTF-8 counts as one).
WURFBUCH_EXPORT std::size_t zeichenzahl(std::string_view text);
// At most so many bytes of the text, cut before a character of several
// bytes rather than inside it.
WURFBUCH_EXPORT std::string_view bis_zu_bytes(std::string_view text, std::size_t bytes);

// A length the format counts in bytes, as a message says it: "49
// characters" for a text of ASCII only, "49 bytes" for one with letters
// beyond it; and a limit so: "47 characters", or "47 bytes; ä, ö, ü and ß
// take two each in UTF-8".
WURFBUCH_EXPORT std::string laenge_in_bytes(std::string_view text);
WURFBUCH_EXPORT std::string grenze_in_bytes(std::string_view text, std::size_t grenze);

// What a message quotes of an input: its first line, at most so many
// characters, in UTF-8; "..." where more follows.
WURFBUCH_EXPORT std::string auszug(std::string_view text, std::size_t zeichen = 60);
// The auszug in double quotes.
WURFBUCH_EXPORT std::string zitiert(std::string_view text);

// How abstand counts.
struct Abstandsart {
    bool vertauschung = true;  // two neighbours swapped are one edit
    bool null_wie_o = false;   // the digit 0 and the letter O are the same
};
// The edits from one text to the other: a character inserted, removed or
// changed (or two neighbours swapped).
WURFBUCH_EXPORT std::size_t abstand(std::string_view a, std::string_view b, Abstandsart art = {});

// Of the names, the one nearest to a mistyped one: at most a third of its
// characters away, two for short names; empty when none is near enough.
WURFBUCH_EXPORT std::string naechster_name(std::string_view vertippt, const std::vector<std::string>& namen);

}  // namespace wurfbuch::text

#endif
