// The commands of the tool. Each adds its subcommand to the command line
// and hands back what runs it once the command line is read; the query
// commands take their result from the query layer (zeilen.h, kurven.h,
// kartendaten.h, vergleichsdaten.h) and write it with one renderer per
// format.
#ifndef WURFBUCH_WERKZEUG_BEFEHLE_H
#define WURFBUCH_WERKZEUG_BEFEHLE_H

#include <functional>

namespace CLI {
class App;
}

namespace werkzeug {

struct Befehl {
    CLI::App* app = nullptr;
    // Runs the command: returns its exit status, or throws Abbruch.
    std::function<int()> ausfuehren;
};

Befehl summary_befehl(CLI::App& werkzeug);
Befehl firing_befehl(CLI::App& werkzeug);
Befehl table_befehl(CLI::App& werkzeug);
Befehl chart_befehl(CLI::App& werkzeug);
Befehl card_befehl(CLI::App& werkzeug);
Befehl diff_befehl(CLI::App& werkzeug);
Befehl check_befehl(CLI::App& werkzeug);
Befehl format_befehl(CLI::App& werkzeug);
Befehl export_befehl(CLI::App& werkzeug);
Befehl build_befehl(CLI::App& werkzeug);

}  // namespace werkzeug

#endif
