// Helpers of the tool tests: running the tool, reading its JSON and CSV,
// checking its SVG.
#ifndef WURFBUCH_WERKZEUG_PRUEFHILFEN_H
#define WURFBUCH_WERKZEUG_PRUEFHILFEN_H

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One run of the tool: exit status and both output streams.
struct Lauf {
    int status = -1;
    std::string aus;
    std::string fehler;
};

// Runs the tool with the arguments (no shell involved).
Lauf starte(const std::vector<std::string>& argumente);

// Parses the tool's JSON; throws nlohmann::json::parse_error on any text
// that is not a single well-formed JSON value.
nlohmann::json lies_json(const std::string& text);

// Checks that the text is well-formed XML (one root element, nested tags,
// quoted attributes, known entities); returns "" or the first fault found.
std::string xml_fehler(const std::string& text);

// Splits CSV text (no quoting) into rows of fields.
std::vector<std::vector<std::string>> lies_csv(const std::string& text);

#endif
