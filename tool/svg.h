// The chart as SVG, for chart's file and card's page.
#ifndef WURFBUCH_WERKZEUG_SVG_H
#define WURFBUCH_WERKZEUG_SVG_H

#include "kurven.h"

#include <ostream>

namespace werkzeug {

// The chart as one SVG element; with xml_kopf as a file of its own.
void diagramm_svg(std::ostream& aus, const Diagramm& diagramm, bool xml_kopf);

}  // namespace werkzeug

#endif
