// Composing book texts for tests, benchmarks and fuzzing: the parts of a book
// with the distances between them stated instead of counted by hand.
#ifndef WURFBUCH_TESTS_BUCHTEXT_H
#define WURFBUCH_TESTS_BUCHTEXT_H

#include <string>
#include <vector>

// Composes a book's text from parts. Between parts it pads with filler lines
// ('#' and points: no keyword, no '=', never a data line) so that the next
// part starts at a stated position, or at a stated distance from a mark.
class Buchtext {
public:
    Buchtext& text(const std::string& teil);
    // Pads so that the next part starts at this absolute position.
    Buchtext& bis(std::size_t position);
    // Pads so that the next part starts `abstand` characters after the mark.
    Buchtext& nach(const std::string& marke, std::size_t abstand);
    // Remembers the current position under a name.
    Buchtext& marke(const std::string& name);
    std::size_t position(const std::string& marke) const;
    std::size_t laenge() const { return inhalt_.size(); }
    const std::string& str() const { return inhalt_; }

private:
    std::string inhalt_;
    std::vector<std::pair<std::string, std::size_t>> marken_;
};

// Filler of exactly n characters.
std::string fueller(std::size_t n);

// Header of a book: leading text, WURF_BUCH and the header block. Numbers
// are written as they should appear after the '=' signs.
struct Kopf {
    std::string munition = "\"Test 155\"";
    std::string version = "\"V 1.0\"";
    std::string kaliber = "155", masse = "43.5", v0 = "827";
    std::string delta_v0 = "0", lufttemp = "15", luftdruck = "1013", laengswind = "0", querwind = "0",
                pulvertemp = "21";
    std::string min = "1000", max = "3000", delta = "1000";
    std::string vor_tafel;  // text just before the first STANDARD_TAFEL (SCHEITEL, BALLISTIK)
};
// Appends the header; afterwards the text stands where the first table may begin.
void schreibeKopf(Buchtext& b, const Kopf& k = Kopf());

// One table as the book writes it. Rows are lines of numbers.
struct Tafel {
    std::string parameter;              // empty: the standard table
    std::string winkel;                 // ZIELHOEHENWINKEL, written only when not empty
    std::vector<std::string> belegung;  // entry lines; the first follows "BELEGUNG = { "
    int zeilenlaenge = 4;
    std::vector<std::string> zeilen;
};
// Appends a table, padded so that the next table may follow at once.
void schreibeTafel(Buchtext& b, const Tafel& t);

// A correction table, padded behind so that another may follow.
void schreibeKorrektur(Buchtext& b, const std::string& parameter, const std::string& belegung,
                       const std::vector<std::string>& zeilen);

// The standard table used by most tests: ranges 1000, 2000, 3000.
Tafel standardTafel();

// A book of the given tables in one section, behind the header k.
std::string einfachesBuch(const std::vector<Tafel>& tafeln, const Kopf& k = Kopf());

// A non-standard table of LUFTTEMP deviations at the level 25 (standard
// level 15) for the rows of standardTafel().
Tafel lufttempTafel();

// A book with one section per target elevation angle. Each section holds
// standardTafel() and lufttempTafel(), their AUFSATZ and deviation values
// raised by the angle so that the sets can be told apart.
std::string elevationsBuch(const std::vector<std::string>& winkel);

#endif
