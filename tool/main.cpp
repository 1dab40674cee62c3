// wurfbuch: the command-line tool of the Wurfbuch library.
//
//   wurfbuch summary BOOK
//   wurfbuch firing  BOOK --range M | --elevation MIL | --time S  [conditions]
//   wurfbuch table   BOOK [conditions] [--step M --from M --to M] [--columns]
//   wurfbuch chart   BOOK -o FILE.svg [conditions] [--condition NAME]
//   wurfbuch card    BOOK [-o FILE.html] [conditions] [--step M --from M --to M]
//   wurfbuch diff    BOOK_A BOOK_B [--format json]
//   wurfbuch check   BOOK...
//   wurfbuch format  BOOK [-o FILE]
//   wurfbuch export  BOOK -o DIR
//   wurfbuch build   MANIFEST -o BOOK
//
// This file is the registry of the commands and reads the command line;
// each command lives in a file of its own (befehle.h). Standard output
// carries the answer only; warnings and errors go to standard error.
#include "ausgabe.h"
#include "ausgabeziel.h"
#include "befehle.h"
#include "handbuch.h"
#include "optionen.h"
#include "werkzeug.h"

#include "wurfbuch/Texte.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <regex>

#ifndef WURFBUCH_WERKZEUG_VERSION
#define WURFBUCH_WERKZEUG_VERSION "unknown"
#endif

using namespace werkzeug;

namespace {

const std::vector<Befehl (*)(CLI::App&)> BEFEHLE = {summary_befehl, firing_befehl, table_befehl, chart_befehl,
                                                    card_befehl,    diff_befehl,   check_befehl, format_befehl,
                                                    export_befehl,  build_befehl};

int aufruffehler(const std::string& text) {
    fehler_melden(text);
    std::cerr << "Run 'wurfbuch --help' or 'wurfbuch COMMAND --help' for more information.\n";
    return kAufrufFehler;
}

// The names of a command's options, those of its option groups included.
std::vector<std::string> optionsnamen(const CLI::App& befehl) {
    std::vector<std::string> namen;
    for (const CLI::Option* o : befehl.get_options()) {
        for (const std::string& n : o->get_lnames()) namen.push_back("--" + n);
        for (const std::string& n : o->get_snames()) namen.push_back("-" + n);
    }
    for (const CLI::App* gruppe : befehl.get_subcommands({}))
        if (gruppe->get_name().empty()) {
            const auto mehr = optionsnamen(*gruppe);
            namen.insert(namen.end(), mehr.begin(), mehr.end());
        }
    return namen;
}

// Of the arguments a command did not take, the one to name: an unknown
// option before a surplus argument, which is often that option's value.
const std::string& erstes_unbekanntes(const std::vector<std::string>& uebrig) {
    auto option = std::find_if(uebrig.begin(), uebrig.end(), [](const std::string& a) { return a[0] == '-'; });
    return option != uebrig.end() ? *option : uebrig.front();
}

// What to tell of an argument a command does not know: an option named
// nearly like one of its own, one that belongs to another command, or an
// argument too many.
std::string unbekannt(const std::string& argument, const CLI::App& befehl, const std::vector<Befehl>& befehle) {
    const std::string name = befehl.get_name();
    if (argument.size() < 2 || argument[0] != '-') return "unexpected argument '" + argument + "' for " + name;
    const std::string option = argument.substr(0, argument.find('='));
    std::vector<std::string> andere;
    for (const Befehl& b : befehle) {
        const auto namen = optionsnamen(*b.app);
        if (b.app != &befehl && std::find(namen.begin(), namen.end(), option) != namen.end())
            andere.push_back(b.app->get_name());
    }
    if (!andere.empty()) return name + " has no option " + option + "; it is an option of " + verbunden(andere, ", ");
    const std::string naechste = wurfbuch::text::naechster_name(option, optionsnamen(befehl));
    return "unknown option " + option + " for " + name + (naechste.empty() ? "" : "; did you mean " + naechste + "?");
}

// CLI11's own messages said plainly: an option given twice, a value
// missing, a value not among the choices.
std::string klartext(const std::string& meldung) {
    static const std::regex ZWEIMAL("^(\\S+): At Most 1 required but received (\\d+)$");
    static const std::regex FEHLT("^(\\S+): \\d+ required (\\S+) missing$");
    static const std::regex AUSWAHL("^(\\S+): (.*) not in \\{(.*)\\}$");
    std::smatch t;
    if (std::regex_match(meldung, t, ZWEIMAL))
        return t[1].str() + " is given " + t[2].str() + " times; give it once";
    if (std::regex_match(meldung, t, FEHLT)) {
        const std::string typ = t[2].str();
        const std::size_t wahl = typ.find(":{");
        return t[1].str() + " needs a value: " +
               (wahl == std::string::npos
                    ? typ
                    : "one of " + std::regex_replace(typ.substr(wahl + 2, typ.size() - wahl - 3), std::regex(","), ", "));
    }
    if (std::regex_match(meldung, t, AUSWAHL))
        return t[1].str() + ": '" + wurfbuch::text::auszug(t[2].str()) + "' is not one of " +
               std::regex_replace(t[3].str(), std::regex(","), ", ");
    return wurfbuch::text::als_utf8(meldung);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "wurfbuch: load a firing-table book (Wurfbuch) and ask it for firing data; write a book\n"
        "as tables (a manifest and CSV files) and build one from them.\n"
        "Angles are shown in mils (6400 to the circle), ranges in m, times of flight in s,\n"
        "or in the units the book gives.",
        "wurfbuch"};
    app.set_version_flag("--version", std::string("wurfbuch ") + WURFBUCH_WERKZEUG_VERSION);
    app.require_subcommand(1);
    std::vector<Befehl> befehle;
    std::vector<std::string> befehlsnamen;
    for (auto anmelden : BEFEHLE) {
        befehle.push_back(anmelden(app));
        // Unknown arguments are kept, to be named with the nearest option.
        befehle.back().app->allow_extras();
        befehlsnamen.push_back(befehle.back().app->get_name());
    }
    app.footer(
        "Examples:\n"
        "  wurfbuch summary examples/feldhaubitze.wub\n"
        "  wurfbuch firing examples/feldhaubitze.wub --range 8000 --air-temp 25\n"
        "  wurfbuch table examples/einfuehrung.wub --format csv\n"
        "  wurfbuch chart examples/moerser.wub -o moerser.svg\n"
        "  wurfbuch card examples/feldhaubitze.wub --step 500 -o feldhaubitze.html\n"
        "  wurfbuch diff examples/feldhaubitze.wub neu.wub\n"
        "  wurfbuch check examples/*.wub\n"
        "  wurfbuch export examples/moerser.wub -o moerser\n"
        "  wurfbuch build moerser/manifest.toml -o moerser.wub\n"
        "Each command explains its options with: wurfbuch COMMAND --help\n"
        "Exit status: 0 done, 1 the book (or the tables to build one from) cannot be used or does not cover\n"
        "what was asked, 2 wrong command line, 3 a file could not be written (the file is left as it was).");

    // For the build: the manual page and the completions, from this
    // command line (not shown in the help).
    if (argc == 3 && std::string(argv[1]) == "--generate") {
        const std::string was = argv[2];
        if (was == "man") std::cout << handbuchseite(app, WURFBUCH_WERKZEUG_VERSION);
        else if (was == "bash") std::cout << bash_vervollstaendigung(app);
        else if (was == "zsh") std::cout << zsh_vervollstaendigung(app);
        else return aufruffehler("--generate makes man, bash or zsh, not '" + wurfbuch::text::auszug(was) + "'");
        return std::cout.flush() ? kErfolg : kSchreibFehler;
    }

    // The command is the first argument; the tool itself has no options
    // but --help and --version.
    const Befehl* befehl = nullptr;
    if (argc > 1 && argv[1][0] != '-') {
        for (const Befehl& b : befehle)
            if (b.app->get_name() == argv[1]) befehl = &b;
        if (befehl == nullptr) {
            const std::string naechster = wurfbuch::text::naechster_name(argv[1], befehlsnamen);
            return aufruffehler("unknown command '" + std::string(argv[1]) + "'; " +
                                (naechster.empty() ? "the commands are " + verbunden(befehlsnamen)
                                                   : "did you mean " + naechster + "?"));
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        // A mistyped option explains a missing one better than the missing one does.
        if (befehl != nullptr && !befehl->app->remaining().empty())
            return aufruffehler(unbekannt(erstes_unbekanntes(befehl->app->remaining()), *befehl->app, befehle));
        return aufruffehler(klartext(e.what()));
    }
    if (befehl == nullptr) return aufruffehler("a command is required: " + verbunden(befehlsnamen));
    if (!befehl->app->remaining().empty())
        return aufruffehler(unbekannt(erstes_unbekanntes(befehl->app->remaining()), *befehl->app, befehle));
    try {
        const int status = befehl->ausfuehren();
        standardausgabe_abschliessen("the answer");
        return status;
    } catch (const Abbruch& a) {
        if (a.status == kAufrufFehler) return aufruffehler(a.text);
        fehler_melden(a.text);
        return a.status;
    }
}
