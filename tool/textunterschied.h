// The change between two texts as a unified diff, the form editors, patch
// and review tools read.
#ifndef WURFBUCH_WERKZEUG_TEXTUNTERSCHIED_H
#define WURFBUCH_WERKZEUG_TEXTUNTERSCHIED_H

#include <string>

namespace werkzeug {

// "--- NAME_A", "+++ NAME_B", then each changed place with three lines
// around it; empty when the texts are equal.
std::string einheitlicher_diff(const std::string& a, const std::string& b, const std::string& name_a,
                               const std::string& name_b);

}  // namespace werkzeug

#endif
