/*
 * Turns the commands and options declared with CLI11 into a roff manual page and into completion
 * scripts for bash and zsh, so that all three follow the help. Each generator walks the named
 * subcommands and has their options gathered under headings as plain records, from which it writes
 * its own syntax. Help text is escaped for roff or zsh on the way out, while the bash script
 * carries only names and choices. Nothing is shared between calls and the app is only read, so the
 * generators may run in any order once the commands are registered.
 */
#include "handbuch.h"

#include <CLI/CLI.hpp>

#include <sstream>
#include <vector>

namespace werkzeug {

namespace {

// An option as the page and the completions show it.
struct Angabe {
    // Dashes included. Empty for a positional argument, which is how the completion generators
    // recognise one.
    std::vector<std::string> namen;  // "-o", "--output"
    std::string wert;                // the value's name ("FILE"); empty for a flag
    std::vector<std::string> wahl;   // the values it takes, when they are few
    std::string hilfe;
    bool datei = false;              // its value is a file or folder
};

// The values of a validator CLI11 writes as "{a,b,c}" into the type name.
std::vector<std::string> auswahl(const std::string& typ) {
    std::vector<std::string> werte;
    const std::size_t auf = typ.find('{'), zu = typ.find('}');
    // Without a proper pair of braces the list stays empty, and the option counts as one without
    // fixed choices.
    if (auf == std::string::npos || zu == std::string::npos || zu < auf) return werte;
    // Takes what lies between the braces: in "TEXT:{png,svg}" they stand at 5 and 13, so seven
    // characters from 6 on give "png,svg".
    std::istringstream liste(typ.substr(auf + 1, zu - auf - 1));
    for (std::string w; std::getline(liste, w, ',');) werte.push_back(w);
    return werte;
}

Angabe angabe(const CLI::Option& o) {
    Angabe a;
    for (const std::string& n : o.get_snames()) a.namen.push_back("-" + n);
    for (const std::string& n : o.get_lnames()) a.namen.push_back("--" + n);
    const std::string typ = o.get_type_name();
    // A flag expects no items and keeps an empty value name. Otherwise the part before the first
    // colon is the name, so "TEXT:{png,svg}" gives "TEXT"; without a colon the whole type name
    // stays.
    if (o.get_items_expected_max() > 0) a.wert = typ.substr(0, typ.find(':'));
    // A positional without a type name would have nothing to show, so its own name stands in.
    if (a.wert.empty() && a.namen.empty()) a.wert = o.get_name(true);
    a.wahl = auswahl(typ);
    a.hilfe = o.get_description();
    // Decided by the value's name alone: an option that takes a path under another name gets no
    // file completion until that name is added here.
    a.datei = a.wert == "FILE" || a.wert == "DIR" || a.wert == "BOOK" || a.wert == "BOOK..." || a.wert == "MANIFEST";
    return a;
}

// The options of a command, those of its option groups included, in the
// order of its help: pairs of group heading and options.
std::vector<std::pair<std::string, std::vector<Angabe>>> gruppen(const CLI::App& befehl) {
    std::vector<std::pair<std::string, std::vector<Angabe>>> aus;
    auto hinzu = [&aus](const std::string& titel, const CLI::Option& o) {
        if (o.get_group().empty()) return;  // hidden
        // Compares with the last heading only, so options of one group must follow each other; a
        // heading that comes back later starts a second group.
        if (aus.empty() || aus.back().first != titel) aus.push_back({titel, {}});
        aus.back().second.push_back(angabe(o));
    };
    // Two passes over the same options put the positional arguments first, wherever they were
    // declared.
    for (const bool positionell : {true, false})
        for (const CLI::Option* o : befehl.get_options())
            if (o->get_positional() == positionell) hinzu(positionell ? "Arguments" : "Options", *o);
    // CLI11 keeps option groups as subcommands without a name. The empty filter asks for all
    // declared ones; without an argument the call would return those parsed on the command line.
    for (const CLI::App* g : befehl.get_subcommands({}))
        if (g->get_name().empty())
            for (const CLI::Option* o : g->get_options()) hinzu(g->get_group(), *o);
    return aus;
}

std::vector<const CLI::App*> befehle(const CLI::App& werkzeug) {
    std::vector<const CLI::App*> aus;
    // Nameless entries are option groups, not commands.
    for (const CLI::App* b : werkzeug.get_subcommands({}))
        if (!b->get_name().empty()) aus.push_back(b);
    return aus;
}

// Text for roff: backslashes and hyphens escaped, no line starting with a
// control character.
std::string roff(const std::string& text) {
    std::string aus;
    bool anfang = true;
    for (char c : text) {
        // A leading dot or apostrophe would make roff read the line as a request. The prefix \&
        // prints nothing, so it does no harm where the text is inserted in the middle of a line.
        if (anfang && (c == '.' || c == '\'')) aus += "\\&";
        if (c == '\\') aus += "\\e";
        else if (c == '-') aus += "\\-";
        else aus += c;
        // The next character opens a line only after a newline, so ".orig" is guarded at the start
        // of any line but not within one.
        anfang = c == '\n';
    }
    return aus;
}

// For -o, --output and FILE the line reads "\fB\-o\fR, \fB\-\-output\fR \fIFILE\fR": names bold,
// value in italics.
std::string optionszeile(const Angabe& a) {
    std::string zeile;
    for (const std::string& n : a.namen) zeile += (zeile.empty() ? "" : ", ") + ("\\fB" + roff(n) + "\\fR");
    if (!a.wert.empty()) zeile += " \\fI" + roff(a.wert) + "\\fR";
    return zeile;
}

// A footer of the help: its example lines kept as they stand.
void fusszeilen(std::ostream& aus, const std::string& text) {
    // Without this an empty footer would leave an empty paragraph on the page.
    if (text.empty()) return;
    aus << ".PP\n.nf\n" << roff(text) << "\n.fi\n";
}

}  // namespace

std::string handbuchseite(const CLI::App& werkzeug, const std::string& version) {
    std::ostringstream aus;
    // The NAME line below takes the text between the first colon and the first semicolon, so the
    // description must have the form "name: short text; more". From "wurfbuch: reads books; more"
    // it takes the 11 characters "reads books".
    const std::string beschreibung = werkzeug.get_description();
    aus << ".\\\" The manual page of wurfbuch, made by 'wurfbuch --generate man' from its help.\n"
        << ".TH WURFBUCH 1 \"\" \"wurfbuch " << roff(version) << "\" \"User Commands\"\n"
        << ".SH NAME\nwurfbuch \\- " << roff(beschreibung.substr(beschreibung.find(':') + 2, beschreibung.find(';') - beschreibung.find(':') - 2)) << "\n"
        << ".SH SYNOPSIS\n.B wurfbuch\n.I COMMAND\n[\\fIOPTIONS\\fR] [\\fIARGUMENTS\\fR]\n.br\n"
        << ".B wurfbuch\n.I COMMAND\n\\fB\\-\\-help\\fR\n"
        << ".SH DESCRIPTION\n" << roff(beschreibung) << "\n.SH COMMANDS\n";
    for (const CLI::App* b : befehle(werkzeug)) {
        aus << ".SS \"wurfbuch " << roff(b->get_name()) << "\"\n" << roff(b->get_description()) << "\n";
        for (const auto& [titel, angaben] : gruppen(*b)) {
            aus << ".PP\n\\fI" << roff(titel) << "\\fR\n";
            for (const Angabe& a : angaben) {
                aus << ".TP\n" << optionszeile(a) << "\n" << roff(a.hilfe);
                // The choices follow the help on the same line: "; one of png, svg".
                for (std::size_t i = 0; i < a.wahl.size(); ++i)
                    aus << (i == 0 ? "; one of " : ", ") << "\\fB" << roff(a.wahl[i]) << "\\fR";
                aus << "\n";
            }
        }
        fusszeilen(aus, b->get_footer());
    }
    aus << ".SH \"EXIT STATUS AND EXAMPLES\"\n";
    fusszeilen(aus, werkzeug.get_footer());
    aus << ".SH \"SEE ALSO\"\nThe documentation of the library and the tool: README.md and docs/werkzeug.md.\n";
    return aus.str();
}

std::string bash_vervollstaendigung(const CLI::App& werkzeug) {
    std::ostringstream aus;
    std::string namen;
    for (const CLI::App* b : befehle(werkzeug)) namen += (namen.empty() ? "" : " ") + b->get_name();
    aus << "# bash completion of wurfbuch, made by 'wurfbuch --generate bash' from its help.\n"
        << "_wurfbuch() {\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        << "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        << "        COMPREPLY=($(compgen -W '" << namen << " --help --version' -- \"$cur\"))\n"
        << "        return\n    fi\n"
        << "    local optionen=\n    case ${COMP_WORDS[1]} in\n";
    for (const CLI::App* b : befehle(werkzeug)) {
        std::string optionen, werte, dateien;
        for (const auto& gruppe : gruppen(*b))
            for (const Angabe& a : gruppe.second) {
                // Positional arguments have no name to match; the end of the script offers files
                // for words that do not start with a dash.
                if (a.namen.empty()) continue;
                std::string liste;
                // The same names are needed twice: joined by "|" as a case pattern for the
                // previous word, and by spaces as the words offered for completion.
                for (const std::string& n : a.namen) liste += (liste.empty() ? "" : "|") + n;
                for (const std::string& n : a.namen) optionen += (optionen.empty() ? "" : " ") + n;
                // Fixed choices go before files, and files before free values. A flag falls
                // through all three, so the word after it is completed as usual.
                if (!a.wahl.empty()) {
                    std::string w;
                    for (const std::string& x : a.wahl) w += (w.empty() ? "" : " ") + x;
                    werte += "            " + liste + ") COMPREPLY=($(compgen -W '" + w + "' -- \"$cur\")); return ;;\n";
                } else if (a.datei) {
                    dateien += (dateien.empty() ? "" : "|") + liste;
                } else if (!a.wert.empty()) {
                    // Returns without suggestions: for a free value, option names or files would
                    // only mislead.
                    werte += "            " + liste + ") return ;;\n";
                }
            }
        aus << "        " << b->get_name() << ")\n            optionen='" << optionen << "'\n"
            << "            case $prev in\n" << werte;
        // Left out when no option takes a file, since a case branch with an empty pattern is a
        // syntax error in bash.
        if (!dateien.empty()) aus << "            " << dateien << ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
        aus << "            esac ;;\n";
    }
    aus << "    esac\n"
        << "    if [[ $cur == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"$optionen\" -- \"$cur\"))\n"
        << "    else\n"
        << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        << "    fi\n"
        << "}\n"
        << "complete -o filenames -F _wurfbuch wurfbuch\n";
    return aus.str();
}

namespace {

// Text in single quotes for zsh, with its brackets and colons escaped as
// _arguments reads them.
std::string zsh_text(const std::string& text) {
    std::string aus;
    // Only the text up to the first semicolon or line end is kept, so that a description fits on
    // one line of the menu.
    for (char c : text.substr(0, text.find_first_of(";\n"))) {
        // A quote cannot be escaped inside single quotes: this closes them, adds an escaped quote
        // and opens them again.
        if (c == '\'') aus += "'\\''";
        else if (c == '[' || c == ']' || c == ':' || c == '\\') aus += std::string("\\") + c;
        else aus += c;
    }
    return aus;
}

}  // namespace

std::string zsh_vervollstaendigung(const CLI::App& werkzeug) {
    std::ostringstream aus;
    // The #compdef line must stay the first, since zsh's completion system looks there for the
    // command a file serves.
    aus << "#compdef wurfbuch\n"
        << "# zsh completion of wurfbuch, made by 'wurfbuch --generate zsh' from its help.\n"
        << "_wurfbuch() {\n"
        << "    local -a befehle\n"
        << "    befehle=(\n";
    // A colon separates name and description for _describe, which is why zsh_text escapes those in
    // the text.
    for (const CLI::App* b : befehle(werkzeug))
        aus << "        '" << b->get_name() << ":" << zsh_text(b->get_description()) << "'\n";
    // The words count from 1 in zsh, so the command is words[2]. Dropping the program's name and
    // lowering CURRENT by one makes _arguments see the command as the first word.
    aus << "    )\n"
        << "    if (( CURRENT == 2 )); then\n"
        << "        _describe 'command' befehle\n"
        << "        return\n"
        << "    fi\n"
        << "    local befehl=$words[2]\n"
        << "    shift words\n"
        << "    (( CURRENT-- ))\n"
        << "    case $befehl in\n";
    for (const CLI::App* b : befehle(werkzeug)) {
        aus << "        " << b->get_name() << ")\n            _arguments -s \\\n";
        for (const auto& gruppe : gruppen(*b))
            for (const Angabe& a : gruppe.second) {
                // Stays empty for a flag, which tells _arguments that no value follows.
                std::string aktion;
                if (!a.wahl.empty()) {
                    aktion = ":" + zsh_text(a.wert) + ":(";
                    for (const std::string& w : a.wahl) aktion += w + " ";
                    // Each choice was added with a space behind it; the last space becomes the
                    // closing bracket, giving "(png svg)".
                    aktion.back() = ')';
                } else if (a.datei) {
                    aktion = ":" + zsh_text(a.wert) + ":_files";
                } else if (!a.wert.empty()) {
                    // The single space as action means that a value is expected but nothing can be
                    // suggested for it.
                    aktion = ":" + zsh_text(a.wert) + ": ";
                }
                // The star covers all remaining arguments, which complete as files as they do in
                // bash.
                if (a.namen.empty()) {
                    aus << "                '*:" << zsh_text(a.wert) << ":_files' \\\n";
                    continue;
                }
                std::string namen;
                for (const std::string& n : a.namen) namen += (namen.empty() ? "" : ",") + n;
                // The braces stay outside the quotes so that zsh expands {-o,--output} into one
                // specification per name. Around a single name they would not expand and would
                // stay in the text.
                const std::string muster = a.namen.size() > 1 ? "{" + namen + "}" : namen;
                aus << "                " << muster << "'[" << zsh_text(a.hilfe) << "]" << aktion << "' \\\n";
            }
        aus << "            ;;\n";
    }
    // The closing call is needed because zsh loads the file on first use and runs it as the
    // function body; without it the first completion would only define the function.
    aus << "    esac\n"
        << "}\n"
        << "_wurfbuch \"$@\"\n";
    return aus.str();
}

}  // namespace werkzeug
