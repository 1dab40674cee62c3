// The range card as one HTML page.
#ifndef WURFBUCH_WERKZEUG_KARTENSEITE_H
#define WURFBUCH_WERKZEUG_KARTENSEITE_H

#include "kartendaten.h"

#include <ostream>

namespace werkzeug {

// One self-contained HTML page (inline CSS and SVG), printable on A4.
void karte_html(std::ostream& aus, const Karte& karte);

}  // namespace werkzeug

#endif
