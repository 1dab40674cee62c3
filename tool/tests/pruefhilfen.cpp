/*
 * Runs the tool as a child process and takes apart what it prints, so that tests can judge it from
 * outside. starte gives each output stream a temporary file, waits for the child and returns its
 * status with both texts. Those texts then go to the readers: the JSON library, a plain splitter
 * at commas, or a one-pass XML checker that keeps a stack of open elements. The checker and its
 * helper report a fault as text and none as an empty string, so the helper's answer is handed
 * straight up.
 */
#include "pruefhilfen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// An empty TMPDIR counts as unset; otherwise the files would be sought in the root folder.
std::string temp_verzeichnis() {
    const char* t = std::getenv("TMPDIR");
    return (t != nullptr && *t != '\0') ? t : "/tmp";
}

// A file that cannot be opened gives an empty text, not an error.
std::string lies_ganz(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

}  // namespace

// The streams go to files and not to pipes: with pipes, a child that fills one while the parent
// waits for it to end would block for good.
Lauf starte(const std::vector<std::string>& argumente) {
    // mkstemp overwrites the six X in place, so the strings must be writable, and afterwards they
    // hold the real paths.
    std::string vorlage_aus = temp_verzeichnis() + "/wurfbuch_aus_XXXXXX";
    std::string vorlage_fehler = temp_verzeichnis() + "/wurfbuch_err_XXXXXX";
    const int fd_aus = mkstemp(vorlage_aus.data());
    const int fd_fehler = mkstemp(vorlage_fehler.data());
    if (fd_aus < 0 || fd_fehler < 0) throw std::runtime_error("mkstemp failed");

    std::vector<std::string> alle = {WURFBUCH_WERKZEUG};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of alle, so they are gathered once it has its final size;
    // growing it later would leave them dangling. execv needs the closing null pointer.
    for (auto& a : alle) argv.push_back(a.data());
    argv.push_back(nullptr);

    Lauf lauf;
    const pid_t kind = fork();
    if (kind == 0) {
        dup2(fd_aus, STDOUT_FILENO);
        dup2(fd_fehler, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached when execv fails, as it does not return otherwise. _exit leaves without running
        // the test program's exit handlers or flushing its copied buffers a second time; 127 is
        // the shell's status for a command that cannot be run.
        _exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait, which is then repeated; any other error ends the loop.
    while (waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    close(fd_aus);
    close(fd_fehler);
    // A child ended by a signal gives -1, which no exit status can equal.
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    lauf.aus = lies_ganz(vorlage_aus);
    lauf.fehler = lies_ganz(vorlage_fehler);
    std::remove(vorlage_aus.c_str());
    std::remove(vorlage_fehler.c_str());
    return lauf;
}

nlohmann::json lies_json(const std::string& text) { return nlohmann::json::parse(text); }

// --- XML ---------------------------------------------------------------------

namespace {

bool name_zeichen(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
}

// Checks the character data or attribute value t[von, bis) for '<' and for
// entity references other than the predefined and numeric ones.
std::string daten_pruefen(const std::string& t, std::size_t von, std::size_t bis) {
    for (std::size_t i = von; i < bis; ++i) {
        if (t[i] == '<') return "'<' in character data at " + std::to_string(i);
        if (t[i] != '&') continue;
        // The semicolon must come before bis; one found further on belongs to later text, and the
        // entity counts as open.
        const std::size_t ende = t.find(';', i);
        if (ende == std::string::npos || ende > bis) return "open entity at " + std::to_string(i);
        const std::string e = t.substr(i + 1, ende - i - 1);
        const bool bekannt =
            e == "amp" || e == "lt" || e == "gt" || e == "quot" || e == "apos" || (e.size() > 1 && e[0] == '#');
        if (!bekannt) return "unknown entity &" + e + "; at " + std::to_string(i);
    }
    return "";
}

}  // namespace

// Walks the text once from tag to tag, checking the data before each tag and pushing or popping
// element names in offen. The first fault ends the walk.
std::string xml_fehler(const std::string& t) {
    std::size_t i = 0;
    if (t.compare(0, 5, "<?xml") == 0) {
        i = t.find("?>");
        if (i == std::string::npos) return "open declaration";
        i += 2;
    }
    std::vector<std::string> offen;
    bool wurzel_gesehen = false;
    while (i < t.size()) {
        const std::size_t lt = t.find('<', i);
        const std::size_t daten_ende = lt == std::string::npos ? t.size() : lt;
        // Outside the root only white space may stand. If nothing else follows, the search gives
        // npos, which is not below daten_ende.
        if (offen.empty()) {
            if (t.find_first_not_of(" \t\r\n", i) < daten_ende) return "text outside the root element";
        } else {
            const std::string f = daten_pruefen(t, i, daten_ende);
            if (!f.empty()) return f;
        }
        if (lt == std::string::npos) break;
        i = lt + 1;
        if (t.compare(i, 3, "!--") == 0) {
            const std::size_t e = t.find("-->", i);
            if (e == std::string::npos) return "open comment";
            i = e + 3;
            continue;
        }
        const bool schliessend = i < t.size() && t[i] == '/';
        if (schliessend) ++i;
        const std::size_t name_anfang = i;
        while (i < t.size() && name_zeichen(t[i])) ++i;
        const std::string name = t.substr(name_anfang, i - name_anfang);
        if (name.empty()) return "tag without name at " + std::to_string(lt);
        if (schliessend) {
            while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
            if (i >= t.size() || t[i] != '>') return "bad end tag " + name;
            ++i;
            // An end tag has to match the innermost open element, so <a><b></a></b> fails at </a>.
            if (offen.empty() || offen.back() != name) return "end tag " + name + " does not match";
            offen.pop_back();
            continue;
        }
        if (offen.empty() && wurzel_gesehen) return "second root element " + name;
        std::vector<std::string> attribute;
        while (true) {
            // Remembers where the previous attribute ended. If no white space was passed by the
            // time the next one starts, as in a="1"b="2", the tag is refused; the end of the tag
            // is tested first, as it needs no blank before it.
            const std::size_t vor = i;
            while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
            if (i >= t.size()) return "open tag " + name;
            if (t[i] == '>' || t.compare(i, 2, "/>") == 0) break;
            if (i == vor) return "attributes not separated in " + name;
            const std::size_t a = i;
            while (i < t.size() && name_zeichen(t[i])) ++i;
            const std::string attr = t.substr(a, i - a);
            if (attr.empty()) return "bad attribute in " + name;
            for (const auto& x : attribute)
                if (x == attr) return "duplicate attribute " + attr + " in " + name;
            attribute.push_back(attr);
            if (i >= t.size() || t[i] != '=') return "attribute " + attr + " without value";
            ++i;
            if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) return "unquoted attribute " + attr;
            const char q = t[i];
            // The value runs to the next quote of the same kind, so the other kind may stand
            // inside it.
            const std::size_t e = t.find(q, i + 1);
            if (e == std::string::npos) return "open attribute " + attr;
            const std::string f = daten_pruefen(t, i + 1, e);
            if (!f.empty()) return f;
            i = e + 1;
        }
        wurzel_gesehen = true;
        // An empty element such as <a/> is complete here and is not pushed, as no end tag will
        // follow.
        if (t[i] == '/') {
            i += 2;
        } else {
            offen.push_back(name);
            ++i;
        }
    }
    if (!offen.empty()) return "unclosed element " + offen.back();
    if (!wurzel_gesehen) return "no root element";
    return "";
}

// Empty fields are kept: "a,,b" gives three, a comma at the end gives an empty last one, and an
// empty line gives a row with one empty field.
std::vector<std::vector<std::string>> lies_csv(const std::string& text) {
    std::vector<std::vector<std::string>> zeilen;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);) {
        std::vector<std::string> felder;
        std::size_t von = 0;
        while (true) {
            const std::size_t komma = zeile.find(',', von);
            felder.push_back(zeile.substr(von, komma == std::string::npos ? std::string::npos : komma - von));
            if (komma == std::string::npos) break;
            von = komma + 1;
        }
        zeilen.push_back(felder);
    }
    return zeilen;
}
