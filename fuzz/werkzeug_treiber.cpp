#include "werkzeug_treiber.h"

#include "befehle.h"
#include "treiber.h"
#include "werkzeug.h"

#include "sammlung.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Swallows what the commands print: the fuzzer looks for crashes, not for
// text, and the warnings would flood its log.
class Verschlucker : public std::streambuf {
protected:
    int overflow(int zeichen) override { return traits_type::not_eof(zeichen); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Standard output and error swallowed while it lives.
class Stumm {
public:
    Stumm() : aus_(std::cout.rdbuf(&nichts_)), fehler_(std::cerr.rdbuf(&nichts_)) {}
    ~Stumm() {
        std::cout.rdbuf(aus_);
        std::cerr.rdbuf(fehler_);
        std::cout.clear();
        std::cerr.clear();
    }
    Stumm(const Stumm&) = delete;
    Stumm& operator=(const Stumm&) = delete;

private:
    Verschlucker nichts_;
    std::streambuf* aus_;
    std::streambuf* fehler_;
};

struct Aufruf {
    werkzeug::Befehl (*befehl)(CLI::App&);
    std::vector<std::string> argumente;  // "$B" the fuzzed book, "$V" a valid one
};

// Each command with the options that take its other paths: the formats, the
// book's further columns, a step beyond the table, conditions, a target
// angle, a condition's levels, and a diff against itself and a valid book.
const std::vector<Aufruf>& aufrufe() {
    using namespace werkzeug;
    static const std::vector<Aufruf> liste = {
        {table_befehl, {"table", "$B", "--ignore-errors"}},
        {table_befehl, {"table", "$B", "--ignore-errors", "--columns", "--format", "csv"}},
        {table_befehl,
         {"table", "$B", "--ignore-errors", "--columns", "--format", "json", "--step", "700", "--extrapolate"}},
        {chart_befehl, {"chart", "$B", "--ignore-errors", "-o", "-"}},
        {chart_befehl, {"chart", "$B", "--ignore-errors", "-o", "-", "--condition", "air-temp", "--air-temp", "25"}},
        {card_befehl, {"card", "$B", "--ignore-errors"}},
        {card_befehl, {"card", "$B", "--ignore-errors", "--target-angle", "10", "--pressure", "990", "--step", "500"}},
        {diff_befehl, {"diff", "$B", "$B"}},
        {diff_befehl, {"diff", "$B", "$V", "--format", "json"}},
    };
    return liste;
}

void schreibe(const std::string& pfad, const char* daten, std::size_t groesse) {
    std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
    aus.write(daten, static_cast<std::streamsize>(groesse));
    if (!aus) {
        std::fprintf(stderr, "cannot write %s\n", pfad.c_str());
        std::abort();
    }
}

void ausfuehren(const Aufruf& aufruf, const std::string& buch, const std::string& gueltig) {
    std::vector<std::string> argumente = {"wurfbuch"};
    for (const std::string& a : aufruf.argumente) argumente.push_back(a == "$B" ? buch : a == "$V" ? gueltig : a);
    std::vector<char*> argv;
    for (std::string& a : argumente) argv.push_back(a.data());
    CLI::App app{"wurfbuch"};
    const werkzeug::Befehl befehl = aufruf.befehl(app);
    app.parse(static_cast<int>(argv.size()), argv.data());
    try {
        befehl.ausfuehren();
    } catch (const werkzeug::Abbruch&) {
        // A refusal with its message is an answer.
    }
}

}  // namespace

void pruefeWerkzeug(const std::uint8_t* daten, std::size_t groesse) {
    static const std::string gueltig = [] {
        const std::string pfad = arbeitsOrdner() + "gueltig.wub";
        const std::string text = buecher::voll();
        schreibe(pfad, text.data(), text.size());
        return pfad;
    }();
    const std::string buch = arbeitsOrdner() + "werkzeug.wub";
    schreibe(buch, reinterpret_cast<const char*>(daten), groesse);
    const Stumm stumm;
    for (const Aufruf& a : aufrufe()) ausfuehren(a, buch, gueltig);
}
