// Helpers of the tool tests: running the tool, reading its JSON, checking its
// SVG.
#ifndef WURFBUCH_WERKZEUG_PRUEFHILFEN_H
#define WURFBUCH_WERKZEUG_PRUEFHILFEN_H

#include <map>
#include <memory>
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

// A parsed JSON value. Parsing throws std::runtime_error on any text that is
// not a single well-formed JSON value.
struct Json {
    enum Art { NUL, WAHR, FALSCH, ZAHL, TEXT, FELD, OBJEKT } art = NUL;
    double zahl = 0.0;
    std::string text;
    std::vector<Json> feld;
    std::map<std::string, Json> objekt;

    const Json& operator[](const std::string& schluessel) const;
    const Json& operator[](std::size_t i) const;
    bool hat(const std::string& schluessel) const { return objekt.count(schluessel) > 0; }
    float f() const;  // the number as the float it was printed from
};

Json lies_json(const std::string& text);

// Checks that the text is well-formed XML (one root element, nested tags,
// quoted attributes, known entities); returns "" or the first fault found.
std::string xml_fehler(const std::string& text);

// Counts the elements with the given name.
int zaehle_elemente(const std::string& xml, const std::string& name);

// Splits CSV text (no quoting) into rows of fields.
std::vector<std::vector<std::string>> lies_csv(const std::string& text);

// Writes a file into the test's temporary directory and returns its path.
std::string schreibe_datei(const std::string& name, const std::string& inhalt);

#endif
