// The one way the commands write what they make: to standard output, or to
// a file that is replaced whole or not at all, never over one of the
// command's own inputs.
#ifndef WURFBUCH_WERKZEUG_AUSGABEZIEL_H
#define WURFBUCH_WERKZEUG_AUSGABEZIEL_H

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}

namespace werkzeug {

// Ends the command with exit status kSchreibFehler: "cannot write WAS to
// PFAD (reason)".
[[noreturn]] void schreibfehler(const std::string& was, const std::string& pfad, const std::string& grund);

// Flushes standard output; when what was written did not reach it (a full
// disk, a closed file), ends the command (exit status kSchreibFehler):
// "cannot write WAS to standard output (reason)".
void standardausgabe_abschliessen(const std::string& was);

// Writes a file of a command whole or not at all; when it cannot, ends the
// command (schreibfehler).
void datei_schreiben(const std::string& pfad, const std::string& inhalt, const std::string& was);

// Where a command's output goes: the file -o names, or standard output for
// "-o -" and, where the command allows it, for no -o at all.
class Ausgabeziel {
public:
    // was names the output in messages: "card", "chart", "book".
    explicit Ausgabeziel(std::string was) : was_(std::move(was)) {}

    // Adds -o/--output to the command; pflicht: the command has no output
    // without it.
    CLI::Option* anmelden(CLI::App& befehl, const std::string& hilfe, bool pflicht);

    // A file the command reads, which the output must not be.
    void eingabe(const std::string& pfad) { eingaben_.push_back(pfad); }

    bool standardausgabe() const { return pfad_.empty() || pfad_ == "-"; }
    const std::string& pfad() const { return pfad_; }

    // Ends the command with a wrong command line when the output is one of
    // the inputs, in any spelling of the path and through any link.
    void eingaben_pruefen() const;

    // Writes the content, then, for a file, tells on standard output
    // "WAS written to FILE" followed by the zusatz.
    void schreiben(const std::string& inhalt, const std::string& zusatz = "") const;
    // ... telling the meldung instead.
    void schreiben_mit_meldung(const std::string& inhalt, const std::string& meldung) const;

private:
    std::string was_;
    std::string pfad_;
    std::vector<std::string> eingaben_;
};

}  // namespace werkzeug

#endif
