// Names: the help for mistyped ones (of the commands and options, and of
// the keys of a manifest), and names compared as the book's readers compare
// them.
#ifndef WURFBUCH_WERKZEUG_NAMEN_H
#define WURFBUCH_WERKZEUG_NAMEN_H

#include <string>
#include <vector>

namespace tabellen {

// Of the names, the one nearest to a mistyped one (letters swapped,
// missing, added or changed); empty when none is near enough.
std::string naechster_name(const std::string& vertippt, const std::vector<std::string>& namen);

// The text with its ASCII letters in upper case, as the book's readers
// compare names.
std::string grossbuchstaben(std::string text);

}  // namespace tabellen

#endif
