// The manual page and the shell completions, made from the command line the
// tool reads, so that they name exactly its commands and options.
#ifndef WURFBUCH_WERKZEUG_HANDBUCH_H
#define WURFBUCH_WERKZEUG_HANDBUCH_H

#include <string>

namespace CLI {
class App;
}

namespace werkzeug {

// The manual page wurfbuch(1), in roff.
std::string handbuchseite(const CLI::App& werkzeug, const std::string& version);

// The completion for bash (a function registered with complete) and for
// zsh (a #compdef file for a folder of fpath).
std::string bash_vervollstaendigung(const CLI::App& werkzeug);
std::string zsh_vervollstaendigung(const CLI::App& werkzeug);

}  // namespace werkzeug

#endif
