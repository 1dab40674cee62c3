#include "pruefung/namensnaehe.h"

#include "wurfbuch/Texte.h"

namespace wurfbuch_intern {

// A swap counts as two edits here, as the rules were made with.
int abstand(std::string_view a, std::string_view b) {
    return static_cast<int>(wurfbuch::text::abstand(a, b, {false, true}));
}

}  // namespace wurfbuch_intern
