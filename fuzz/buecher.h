// Example books for the fuzz targets, their seeds, the leak check and the
// regression test: small, valid books composed with the distances the readers
// need, and a few that a load must refuse.
#ifndef WURFBUCH_FUZZ_BUECHER_H
#define WURFBUCH_FUZZ_BUECHER_H

#include <string>

namespace buecher {

// A standard table of three ranges and nothing else.
std::string einfach();
// A standard table over twenty ranges, non-standard tables for LUFTDRUCK,
// LUFTTEMP, DELTA_V0 and QUERWIND and a correction table PULVERTEMP ->
// DELTA_V0: every deviation of the current table has a table to come from.
std::string voll();
// Four target-elevation sections (-5, 0, 5, 10), each with a standard table
// and a LUFTDRUCK table, and a correction table in the last section.
std::string elevation();
// Parabolic ballistics: rows in ascending AUFSATZ through the apex.
std::string parabel();
// Two target-elevation sections whose second standard table has 601 data
// lines: refused after the table sets have been allocated.
std::string zuvieleZeilen();
// A header without MUNI_PARAMETER: refused by the header reader.
std::string ohneMuniParameter();

// The same text with every line feed written as carriage return + line feed.
std::string mitCrLf(const std::string& text);

}  // namespace buecher

#endif
