/*
 * Delivers a command's finished output and throws an Abbruch when that fails. schreiben adds the
 * usual success message and hands over to schreiben_mit_meldung, which chooses between standard
 * output, written and then flushed, and a file, compared with the inputs and then replaced. Inputs
 * must be registered through eingabe before that, since only registered paths are compared.
 */
#include "ausgabeziel.h"

#include "dateien.h"
#include "werkzeug.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace werkzeug {

void schreibfehler(const std::string& was, const std::string& pfad, const std::string& grund) {
    throw Abbruch{kSchreibFehler, "cannot write " + was + " to " + pfad + " (" + grund +
                                      "); nothing was changed there"};
}

void standardausgabe_abschliessen(const std::string& was) {
    std::cout.flush();
    // The C buffer is flushed too, since a full disk may show only when buffered bytes really go
    // out.
    const bool gut = std::fflush(stdout) == 0 && std::cout.good();
    if (gut) return;
    // The reason where errno still holds that of a failed write; the
    // stream may have failed before other calls set errno anew.
    const int nummer = errno;
    const bool schreibgrund = nummer == ENOSPC || nummer == EDQUOT || nummer == EIO || nummer == EPIPE ||
                              nummer == EFBIG || nummer == EROFS || nummer == EBADF;
    throw Abbruch{kSchreibFehler, "cannot write " + was + " to standard output" +
                                      (schreibgrund ? " (" + tabellen::fehlergrund(nummer) + ")" : std::string())};
}

void datei_schreiben(const std::string& pfad, const std::string& inhalt, const std::string& was) {
    std::string grund;
    if (!tabellen::datei_ersetzen(pfad, inhalt, &grund)) schreibfehler(was, pfad, grund);
}

// CLI11 keeps a reference to pfad_ and fills it while parsing, so the object must stay in place
// until then.
CLI::Option* Ausgabeziel::anmelden(CLI::App& befehl, const std::string& hilfe, bool pflicht) {
    CLI::Option* o = befehl.add_option("-o,--output", pfad_, hilfe)->type_name("FILE");
    if (pflicht) o->required();
    return o;
}

void Ausgabeziel::eingaben_pruefen() const {
    if (standardausgabe()) return;
    for (const std::string& eingabe : eingaben_)
        if (tabellen::gleiche_datei(pfad_, eingabe))
            throw Abbruch{kAufrufFehler, "--output " + pfad_ + " is " + eingabe + ", one of the files the " + was_ +
                                             " is built from; name another file for the " + was_};
}

void Ausgabeziel::schreiben(const std::string& inhalt, const std::string& zusatz) const {
    schreiben_mit_meldung(inhalt, was_ + " written to " + pfad_ + zusatz);
}

void Ausgabeziel::schreiben_mit_meldung(const std::string& inhalt, const std::string& meldung) const {
    if (standardausgabe()) {
        // Clears any older errno, which standardausgabe_abschliessen could otherwise report as the
        // reason for a failed write.
        errno = 0;
        std::cout << inhalt;
        standardausgabe_abschliessen("the " + was_);
        return;
    }
    eingaben_pruefen();
    datei_schreiben(pfad_, inhalt, "the " + was_);
    // Told for files alone; on standard output it would mix with the content.
    std::cout << meldung << '\n';
}

}  // namespace werkzeug
