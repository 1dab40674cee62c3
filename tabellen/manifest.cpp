/*
 * Turns the text of a manifest into a Manifest and a Manifest back into text. Reading goes through
 * lies_manifest: the encoding is checked, characters are replaced for toml++, the text is parsed,
 * and Leser walks the tree from the header through the sections to the correction tables, throwing
 * an Eingabefehler with file and position at the first thing it refuses. Writing goes through
 * schreibe_manifest, which lays out headings and keys itself and leaves only the single values to
 * toml++. Both directions run over the same header tables, KOPFTEXTE, KOPFBLOECKE and KOPFZAHLEN,
 * so a header field added there is read and written alike.
 */
#include "manifest.h"

#include "zahltext.h"

#include "Buchformat.h"
#include "wurfbuch/Texte.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <iterator>
#include <sstream>

namespace tabellen {

const char* const kManifestName = "manifest.toml";
const char* const kUnfertigName = ".export-incomplete";

namespace {

// The numbers of the header (their block, their keyword, whether a book
// needs it, in the order a book writes them), with the member of
// buchkopf_typ each fills, as Schreibfehler::feld names it.
struct Kopfzahl {
    const char* block;
    const char* schluessel;
    bool pflicht;  // a book without it does not load
    const char* feld;
    float buchkopf_typ::*wert;
};
// Block, keyword and the pflicht flag come from row i of Buchformat::KOPFZAHLEN; only the member's
// name and pointer are given here. The index must therefore be the row of that very number, or its
// value lands in another member.
constexpr Kopfzahl kopfzahl(std::size_t i, const char* feld, float buchkopf_typ::*wert) {
    const Buchformat::Kopfzahl& k = Buchformat::KOPFZAHLEN[i];
    return {k.block, k.schluessel, k.pflicht, feld, wert};
}
const Kopfzahl KOPFZAHLEN[] = {
    kopfzahl(0, "kaliber", &buchkopf_typ::kaliber),
    kopfzahl(1, "masse", &buchkopf_typ::masse),
    kopfzahl(2, "v_0", &buchkopf_typ::v_0),
    kopfzahl(3, "delta_v0", &buchkopf_typ::delta_v0),
    kopfzahl(4, "lufttemp", &buchkopf_typ::lufttemp),
    kopfzahl(5, "luftdruck", &buchkopf_typ::luftdruck),
    kopfzahl(6, "laengswind", &buchkopf_typ::laengswind),
    kopfzahl(7, "querwind", &buchkopf_typ::querwind),
    kopfzahl(8, "pulvertemp", &buchkopf_typ::pulvertemp),
    kopfzahl(9, "min", &buchkopf_typ::min),
    kopfzahl(10, "max", &buchkopf_typ::max),
    kopfzahl(11, "delta", &buchkopf_typ::delta),
    kopfzahl(12, "scheitel", &buchkopf_typ::scheitel),
};
// Compares the number of rows only. Whether each index is paired with its own member has to be
// checked by eye when a row is added or moved.
static_assert(std::size(KOPFZAHLEN) == std::size(Buchformat::KOPFZAHLEN), "a member for every number of the header");
using Buchformat::KOPFBLOECKE;

// A text of the header. Unlike the numbers it belongs to no block: its key stands at the top level
// of the manifest, and it may be missing.
struct Kopftext {
    const char* schluessel;
    const char* feld;
    std::string buchkopf_typ::*text;
};
const Kopftext KOPFTEXTE[] = {
    {Buchformat::MUNITION, "munition", &buchkopf_typ::munition},
    {Buchformat::VERSION, "version", &buchkopf_typ::version},
    {Buchformat::BALLISTIK, "ballistik", &buchkopf_typ::ballistik},
};

// The limits of the format, so that a manifest that asks for more is
// refused at the entry beyond them.
constexpr std::size_t kAbschnitte = Buchformat::ABSCHNITTE;
// Counted for each table set, that is for each section, while kKorrekturen below counts for the
// whole book.
constexpr std::size_t kNichtStdTafeln = Buchformat::NICHT_STD_TAFELN;
constexpr std::size_t kKorrekturen = Buchformat::KORREKTUREN;
// An inclusive bound: column numbers and ZEILENLAENGE are both accepted from 0 up to and including
// this value.
constexpr int kSpalten = Buchformat::SPALTEN;

// Joins names for a message: one name stands alone, two become "min and max", three become "min,
// max and delta". An empty list gives an empty text.
std::string aufzaehlung(const std::vector<std::string>& namen) {
    std::string text;
    for (std::size_t i = 0; i < namen.size(); ++i)
        text += (i == 0 ? "" : i + 1 == namen.size() ? " and " : ", ") + namen[i];
    return text;
}

// ---- Reading -------------------------------------------------------------------

// toml++ 3.3 asks whether a character is whitespace through a table that
// declares a part of it unreachable: the characters U+00A1 to U+0499,
// U+2C5E to U+3057 (but U+3000) and U+FB26 to U+FEFE, umlauts among them,
// make that question undefined behaviour. It asks it outside texts in
// quotes (a key, a number or a word with an umlaut, a character behind a
// value) and behind a backslash in a multi-line text. So the manifest is
// handed to toml++ with each of these characters replaced by one of the
// private use area from U+E000 on, which toml++ takes as any other
// character (and counts as one, so every line and column stays), and each
// text read from it gets them back. A manifest that holds a character of
// that stretch of the private use area itself is refused.
class Umschrift {
public:
    // The text as toml++ is given it; throws Eingabefehler at a character
    // of the private use area that stands for another.
    static std::string hin(std::string_view text, const std::string& datei) {
        // None of the characters to replace is ASCII, so a plain ASCII manifest is handed on as it
        // is.
        if (ascii(text)) return std::string(text);
        std::string aus;
        // A two-byte character grows to three bytes when it is replaced, hence the room beyond the
        // input's size. More umlauts than that only cost a reallocation.
        aus.reserve(text.size() + text.size() / 8);
        Stelle stelle{1, 1};
        for (std::size_t i = 0; i < text.size();) {
            std::size_t laenge = 1;
            const char32_t c = zeichen(text, i, &laenge);
            // The size of the list serves as "no replacement". It stands for ASCII, for the 0 that
            // zeichen returns for bytes it does not decode, and for characters that nummer does
            // not find; all of these are copied unchanged.
            const std::size_t n = c > 0x7F ? nummer(c) : unsicher().size();
            if (c >= kErsatz && c < kErsatz + unsicher().size())
                throw Eingabefehler(
                    datei, stelle, "the character U+" + hex(c) + " of the private use area cannot stand in a manifest");
            // Example: 'ä' is U+00E4, number 67 (0x43) in the list, so its bytes C3 A4 go out as
            // U+E043, which is EE 81 83.
            if (n < unsicher().size()) aus += utf8(kErsatz + static_cast<char32_t>(n));
            else aus.append(text.substr(i, laenge));
            stelle = c == U'\n' ? Stelle{stelle.zeile + 1, 1} : Stelle{stelle.zeile, stelle.spalte + 1};
            i += laenge;
        }
        return aus;
    }

    // A text read from what toml++ was given, with its characters back.
    static std::string zurueck(std::string_view text) {
        if (ascii(text)) return std::string(text);
        std::string aus;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t laenge = 1;
            const char32_t c = zeichen(text, i, &laenge);
            // The distance from kErsatz is the index into the list that hin used: U+E043 gives
            // 0x43, and entry 67 is 'ä' again.
            if (c >= kErsatz && c < kErsatz + unsicher().size()) aus += utf8(unsicher()[c - kErsatz]);
            else aus.append(text.substr(i, laenge));
            i += laenge;
        }
        return aus;
    }

private:
    static constexpr char32_t kErsatz = 0xE000;

    // A text of ASCII characters only, which stays as it is either way.
    static bool ascii(std::string_view text) {
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass as smaller than 0x80.
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    // The characters for which toml++ reaches its unreachable branch, in
    // ascending order.
    static const std::vector<char32_t>& unsicher() {
        // Built once, on the first call. The ascending order is relied on twice: nummer searches
        // the list by halves, and the index of a character fixes its substitute, so hin and
        // zurueck must see the same list.
        static const std::vector<char32_t> zeichen = [] {
            std::vector<char32_t> z;
            for (char32_t c = 0xA1; c < 0xFEFF; ++c) {
                // The characters fall into groups of 0x3FA, counted from U+00A0. U+00E4 gives 0x44
                // / 0x3FA = 0, and U+2C5E gives 0x2BBE / 0x3FA = 11, the first character of that
                // group.
                const auto gruppe = (c - 0xA0) / 0x3FA;
                // This yields 1017 + 1017 + 985 = 3019 characters, so the substitutes run from
                // U+E000 to U+EBCA. These lie in groups 56 to 59 and thus in none of the three
                // groups that have to be avoided.
                if ((gruppe == 0 || gruppe == 11 || gruppe == 63) && c != 0x3000) z.push_back(c);
            }
            return z;
        }();
        return zeichen;
    }
    // The index of the character in unsicher(), or the size of that list when it is not in it. The
    // equality test is needed because lower_bound also stops at the next larger entry.
    static std::size_t nummer(char32_t c) {
        const auto& z = unsicher();
        const auto p = std::lower_bound(z.begin(), z.end(), c);
        return p != z.end() && *p == c ? static_cast<std::size_t>(p - z.begin()) : z.size();
    }

    // The character of a well-formed UTF-8 sequence of two or three bytes
    // at text[i] and its length; 0 (one byte) for anything else, which is
    // passed on unchanged for toml++ to judge.
    static char32_t zeichen(std::string_view text, std::size_t i, std::size_t* laenge) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            *laenge = 1;
            return static_cast<char32_t>(text[i]);
        }
        // A position behind the end of the text reads as 0, which is no continuation byte, so a
        // sequence cut off at the end fails the tests below without any access out of bounds.
        auto byte = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
        auto folge = [&](std::size_t k, unsigned von = 0x80, unsigned bis = 0xBF) {
            return byte(k) >= von && byte(k) <= bis;
        };
        const unsigned a = byte(0);
        // Lead bytes C0 and C1 are left out because they could only encode ASCII in an overlong
        // form. C3 A4 gives (3 << 6) | 0x24 = 0xE4.
        if (a >= 0xC2 && a <= 0xDF && folge(1)) {
            *laenge = 2;
            return static_cast<char32_t>(((a & 0x1F) << 6) | (byte(1) & 0x3F));
        }
        // The second byte has narrower bounds behind two lead bytes: after E0 it starts at A0,
        // which excludes overlong forms, and after ED it ends at 9F, which excludes the surrogates
        // U+D800 to U+DFFF.
        const bool drei =
            (a == 0xE0 && folge(1, 0xA0) && folge(2)) || (a >= 0xE1 && a <= 0xEC && folge(1) && folge(2)) ||
            (a == 0xED && folge(1, 0x80, 0x9F) && folge(2)) || (a >= 0xEE && a <= 0xEF && folge(1) && folge(2));
        if (drei) {
            *laenge = 3;
            return static_cast<char32_t>(((a & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
        }
        *laenge = 1;
        return a < 0x80 ? static_cast<char32_t>(a) : 0;
    }

    // Encodes in two or three bytes only. That is enough for its callers, which pass substitutes
    // or entries of unsicher(), all between U+00A1 and U+FEFE; an ASCII character or one above
    // U+FFFF would come out wrong.
    static std::string utf8(char32_t c) {
        if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    }

    static std::string hex(char32_t c) {
        char puffer[16];
        std::snprintf(puffer, sizeof puffer, "%04X", static_cast<unsigned>(c));
        return puffer;
    }
};

Stelle stelle_von(const toml::source_region& r) {
    return {static_cast<int>(r.begin.line), static_cast<int>(r.begin.column)};
}
Stelle stelle_von(const toml::node& n) { return stelle_von(n.source()); }

// Words the kind of a node so that it completes a message of the form "... must be a table, not
// ...". The last branch takes the date and time types of TOML.
std::string art(const toml::node& n) {
    switch (n.type()) {
        case toml::node_type::string:
            return "a text";
        case toml::node_type::integer:
        case toml::node_type::floating_point:
            return "a number";
        case toml::node_type::boolean:
            return "true or false";
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        default:
            return "a date or time";
    }
}

// Where a text first departs from UTF-8, with the byte there ("0xE4");
// nullopt for text that is UTF-8 throughout.
std::optional<std::pair<Stelle, std::string>> erstes_nicht_utf8(std::string_view text) {
    Stelle stelle{1, 1};
    for (std::size_t i = 0; i < text.size();) {
        const unsigned a = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes the lead byte asks for. 4 marks a byte that can begin
        // no character: a stray continuation byte, C0, C1, or F5 and above.
        std::size_t folge = a < 0x80                 ? 0
                            : a >= 0xC2 && a <= 0xDF ? 1
                            : a >= 0xE0 && a <= 0xEF ? 2
                            : a >= 0xF0 && a <= 0xF4 ? 3
                                                     : 4;
        // The last byte of the sequence must still lie inside the text. This is decided before the
        // loop reads ahead, and the loop does not run when it fails.
        bool gut = folge < 4 && i + folge < text.size();
        for (std::size_t k = 1; gut && k <= folge; ++k) gut = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!gut) {
            char byte[8];
            // The byte named is the one the sequence begins with, not the one that broke it. An
            // 'ä' saved as Latin-1 before a plain letter is E4, asks for two continuation bytes,
            // finds none and is reported as 0xE4.
            std::snprintf(byte, sizeof byte, "0x%02X", a);
            return std::make_pair(stelle, std::string(byte));
        }
        // Moves on by one column for a whole character, however many bytes it has, so the column
        // matches what an editor shows as characters and not a byte offset.
        stelle = a == '\n' ? Stelle{stelle.zeile + 1, 1} : Stelle{stelle.zeile, stelle.spalte + 1};
        i += folge + 1;
    }
    return std::nullopt;
}

// What the TOML reader's description of a syntax error means, in plain
// words and with what to write instead; its own words follow.
std::string syntaxfehler(const std::string& worte) {
    // The kind of error is recognised by fragments of toml++'s own wording, and the first match
    // wins, so the order of the branches counts: a message with both "end-of-file" and "string" is
    // explained as something left open, not as a badly written text. Broad fragments such as
    // "digit" and "string" therefore stand late. A message that matches nothing gets the general
    // advice at the end, and toml++'s words are appended in every case.
    auto hat = [&worte](const char* teil) { return worte.find(teil) != std::string::npos; };
    std::string was;
    if (hat("redefine") || hat("cannot insert"))
        was =
            "a key or a [TABLE] is given twice. Give each key once in its table and each [TABLE] once; "
            "several tables of one kind are each headed [[NAME]]";
    else if (hat("end-of-file") || hat("EOF"))
        was =
            "the manifest ends inside something opened before it. Close each text with a double quote, each '[' "
            "with ']' and each '{' with '}'";
    else if (hat("expected '='"))
        was = "a key must be followed by '=' and its value. Write KEY = value, as KALIBER = 155";
    else if (hat("expected value,") || hat("as a value") || hat("value type"))
        was =
            "no value the manifest takes stands here. A value is a number (155, -15, 1013.25), a text in double "
            "quotes (\"Sprenggranate\"), true or false, a list in [ ] or a table in { }; put a word in double quotes";
    else if (hat("expected bare key"))
        was =
            "a line must begin with a key (letters, digits, '_' and '-'), a [TABLE] or [[LIST]] heading, or '#' "
            "for a comment";
    else if (hat("expected keys, tables") || hat("value-terminator") || hat("comment or whitespace"))
        was = "only a comment ('#' ...) may follow a value on its line. Put each KEY = value on a line of its own";
    else if (hat("expected comma or closing") || hat("closing '}'") || hat("closing ']'"))
        was =
            "the items of a list [ ] or a table { } are separated by commas, and the list or table is closed "
            "after its last item";
    else if (hat("digit") || hat("exponent") || hat("leading zero") || hat("underscore") || hat("numeric"))
        was =
            "this number is not written as the manifest takes one. Write digits with a point, as 1013.25 or -15: "
            "no decimal comma, no leading zeros, nothing behind the number but a comment";
    else if (hat("control character") || hat("escape") || hat("string"))
        was =
            "a text stands in double quotes on one line. Write a backslash in it as \\\\ and a double quote as "
            "\\\"";
    else was = "write each line as KEY = value, [TABLE], [[LIST]] or a comment, as docs/manifest.md shows";
    return "the manifest is not valid TOML here: " + was + " (the TOML reader says: " + worte + ")";
}

// Walks the parsed tree and fills a Manifest. It keeps no state but the file's name for messages;
// the result is passed along by reference. Every refusal ends in fehler, which throws, so a caller
// gets either a complete Manifest or none.
class Leser {
public:
    explicit Leser(const std::string& datei) : datei_(datei) {}

    Manifest lies(std::string_view text) {
        // Asked before the byte check, so that the user is told the name of the encoding and not
        // merely the first byte that does not fit.
        const std::string kodierung = wurfbuch::text::breite_kodierung(text);
        if (!kodierung.empty())
            throw Eingabefehler(datei_, {1, 1},
                                "the manifest is saved as " + kodierung +
                                    ", but a manifest is read as UTF-8 text. Save the file as UTF-8 in your editor");
        // Done before Umschrift::hin, which copies malformed bytes without complaint; this way the
        // message can name the byte and suggest the likely cause.
        if (const auto fehler = erstes_nicht_utf8(text))
            throw Eingabefehler(datei_, fehler->first,
                                "the manifest is not UTF-8 text: the byte " + fehler->second +
                                    " here is no UTF-8 character (perhaps a letter such as 'ä' saved as Latin-1 or "
                                    "Windows-1252). Save the file as UTF-8 in your editor");
        toml::table wurzel;
        try {
            wurzel = toml::parse(Umschrift::hin(text, datei_), std::string_view(datei_));
        } catch (const toml::parse_error& e) {
            // toml++ may quote characters of the text it was given in its description, so these
            // are turned back before the user sees them.
            throw Eingabefehler(datei_, stelle_von(e.source()),
                                syntaxfehler(Umschrift::zurueck(std::string(e.description()))));
        }
        // Comes before any block is looked up, so that a misspelt heading is reported as what it
        // is: [muni_parameter] leads to "did you mean MUNI_PARAMETER?" and not to a complaint that
        // the table is missing.
        nur(wurzel, "the manifest",
            {"MUNITION", "VERSION", "BALLISTIK", "MUNI_PARAMETER", "STD_PARAMETER", "ENTFERNUNG_RANGE",
             "STANDARD_TAFEL", "NICHT_STD_TAFEL", "ABSCHNITT", "KORREKTUR_TAFEL"});
        Manifest m;
        lies_kopf(wurzel, m);
        lies_abschnitte(wurzel, m);
        if (const toml::node* k = wurzel.get("KORREKTUR_TAFEL")) {
            const toml::array& liste =
                tafelliste(*k, "KORREKTUR_TAFEL", "[[KORREKTUR_TAFEL]]", kKorrekturen, "correction tables");
            for (const toml::node& e : liste) m.korrekturen.push_back(korrektur(e));
        }
        return m;
    }

private:
    // The callers rely on this not returning: many test a pointer, call fehler when it is null,
    // and dereference it on the next line. It must throw on every path.
    [[noreturn]] void fehler(Stelle stelle, const std::string& text) const {
        throw Eingabefehler(datei_, stelle, text);
    }
    [[noreturn]] void fehler(const toml::node& n, const std::string& text) const { fehler(stelle_von(n), text); }

    // A table's keys are those named; any other is refused, with the
    // nearest as a suggestion.
    void nur(const toml::table& t, const std::string& wo, const std::vector<std::string>& namen) const {
        // toml++ keeps the keys of a table sorted. With several unknown keys the one reported is
        // therefore the first in that order, not the first in the file.
        for (auto&& [schluessel, wert] : t) {
            // Converted back first, so that the message shows the key as the user typed it.
            const std::string k = Umschrift::zurueck(schluessel.str());
            if (std::find(namen.begin(), namen.end(), k) != namen.end()) continue;
            std::string text = wo + " has no key " + k;
            // Keys are written as the format writes them: a key in the
            // wrong case is named as it should be.
            const auto gleich = std::find_if(namen.begin(), namen.end(), [&](const std::string& n) {
                return wurfbuch::text::grossbuchstaben(n) == wurfbuch::text::grossbuchstaben(k);
            });
            // A name that differs only in case wins over any nearest name. When neither search
            // yields a name, the message lists all the keys instead of suggesting one.
            const std::string naechster = gleich != namen.end() ? *gleich : wurfbuch::text::naechster_name(k, namen);
            if (!naechster.empty()) text += "; did you mean " + naechster + "?";
            else text += "; its keys are " + aufzaehlung(namen);
            fehler(stelle_von(schluessel.source()), text);
        }
    }

    // The reference returned, like those of tafelliste and pflicht, points into the tree that lies
    // holds, and is valid only while that call runs.
    const toml::table& tabelle(const toml::node& n, const std::string& was) const {
        if (!n.is_table()) fehler(n, was + " must be a table, not " + art(n));
        return *n.as_table();
    }

    // An array of tables of at most `hoechstens` entries.
    const toml::array& tafelliste(const toml::node& n, const std::string& schluessel, const std::string& form,
                                  std::size_t hoechstens, const std::string& was) const {
        // After this test each entry is known to be a table, which is why lies_abschnitte and
        // korrektur dereference as_table() without asking again.
        if (!n.is_array_of_tables())
            fehler(n, schluessel + " must be written as " + form + " tables, one for each, not as " + art(n));
        const toml::array& liste = *n.as_array();
        // The index hoechstens is the first entry too many: with a limit of 26 it is the 27th, and
        // the message points at that entry and not at the start of the list.
        if (liste.size() > hoechstens)
            fehler(liste[hoechstens], "a book holds at most " + std::to_string(hoechstens) + " " + was +
                                          "; this is number " + std::to_string(hoechstens + 1));
        return liste;
    }

    // Takes 155 and 155.0 alike. TOML writes inf and nan as floating-point values too, so they
    // also reach als_float, and anything it does not report as Zahllesung::zahl is refused.
    float zahl(const toml::node& n, const std::string& was) const {
        double wert = 0.0;
        if (const auto* g = n.as_integer()) wert = static_cast<double>(g->get());
        else if (const auto* f = n.as_floating_point()) wert = f->get();
        else fehler(n, was + " must be a number, not " + art(n));
        float ergebnis = 0.0f;
        if (als_float(wert, &ergebnis) != Zahllesung::zahl)
            fehler(n, was + " lies beyond the range of a single-precision float");
        return ergebnis;
    }

    int ganzzahl(const toml::node& n, const std::string& was, int von, int bis) const {
        // Strict about the type: 2.0 is a floating-point value in TOML and is refused even though
        // it is whole.
        const auto* g = n.as_integer();
        if (g == nullptr)
            fehler(n, was + " must be a whole number from " + std::to_string(von) + " to " + std::to_string(bis) +
                          ", not " + art(n));
        // Compared as a 64-bit value, before the cast to int. Narrowed first, 4294967298 could
        // turn into 2 and pass as a valid column.
        if (g->get() < von || g->get() > bis)
            fehler(n, was + " " + std::to_string(g->get()) + " lies outside " + std::to_string(von) + " to " +
                          std::to_string(bis));
        return static_cast<int>(g->get());
    }

    // An empty text is accepted here; where one makes no sense, as for DATENBLOCK, the caller
    // refuses it.
    std::string text(const toml::node& n, const std::string& was) const {
        const auto* s = n.as_string();
        if (s == nullptr) fehler(n, was + " must be a text in quotes, not " + art(n));
        return Umschrift::zurueck(s->get());
    }

    // A missing key has no place of its own, so the error points at the table that should hold it.
    const toml::node& pflicht(const toml::table& t, const char* schluessel, const std::string& wo) const {
        const toml::node* n = t.get(schluessel);
        if (n == nullptr) fehler(t, wo + " lacks " + schluessel);
        return *n;
    }

    void lies_kopf(const toml::table& wurzel, Manifest& m) const {
        for (const Kopftext& k : KOPFTEXTE) {
            if (const toml::node* n = wurzel.get(k.schluessel)) {
                m.kopf.*k.text = text(*n, k.schluessel);
                // Filed under the member's name and not under the manifest's keyword, so that an
                // error which names a member of the header can be traced back to its line.
                m.kopfstellen[k.feld] = stelle_von(*n);
            }
        }
        for (const char* block : KOPFBLOECKE) {
            std::vector<std::string> schluessel;
            // Compared as std::string because comparing the two const char* would compare
            // addresses, which may differ for equal texts. The keys gathered here serve both the
            // message about a missing block and the check for unknown keys.
            for (const Kopfzahl& z : KOPFZAHLEN)
                if (std::string(z.block) == block) schluessel.push_back(z.schluessel);
            const toml::node* n = wurzel.get(block);
            // Each block must be present, even one whose numbers could all be left out;
            // schreibe_manifest writes every heading for this reason.
            if (n == nullptr)
                fehler(Stelle{},
                       std::string("the manifest lacks the table [") + block + "] with " + aufzaehlung(schluessel));
            const toml::table& t = tabelle(*n, block);
            const std::string wo = std::string("[") + block + "]";
            nur(t, wo, schluessel);
            for (const Kopfzahl& z : KOPFZAHLEN) {
                if (std::string(z.block) != block) continue;
                const toml::node* w = t.get(z.schluessel);
                if (w == nullptr) {
                    // A missing optional number is no error: its member stays as the Manifest was
                    // created, and no position is recorded for it.
                    if (z.pflicht) fehler(t, wo + " lacks " + z.schluessel + "; a book needs it");
                    continue;
                }
                m.kopf.*z.wert = zahl(*w, z.schluessel);
                m.kopfstellen[z.feld] = stelle_von(*w);
            }
        }
    }

    void lies_abschnitte(const toml::table& wurzel, Manifest& m) const {
        const toml::node* abschnitte = wurzel.get("ABSCHNITT");
        // The standard table is looked for here, before lies_tafeln, because the message there
        // speaks of a section and would mislead in a book that has none.
        if (abschnitte == nullptr) {
            // A book without target elevation angles: its one table set
            // stands at the top of the manifest.
            if (wurzel.get("STANDARD_TAFEL") == nullptr)
                fehler(Stelle{},
                       "the manifest holds no table: a book without target elevation angles has a "
                       "[STANDARD_TAFEL], a book with angles one [[ABSCHNITT]] for each angle");
            Abschnittsangabe a;
            lies_tafeln(wurzel, "", a);
            m.abschnitte.push_back(std::move(a));
            return;
        }
        // Once there are sections, nothing reads tables at the top level. Without this check they
        // would be dropped silently from the book.
        for (const char* oben : {"STANDARD_TAFEL", "NICHT_STD_TAFEL"}) {
            if (const toml::node* n = wurzel.get(oben))
                fehler(*n,
                       std::string("a book with [[ABSCHNITT]] sections holds its tables in them: write [ABSCHNITT.") +
                           oben + "] under each [[ABSCHNITT]]");
        }
        m.mit_winkeln = true;
        const toml::array& liste = tafelliste(*abschnitte, "ABSCHNITT", "[[ABSCHNITT]]", kAbschnitte, "sections");
        if (liste.empty()) fehler(*abschnitte, "ABSCHNITT holds no section");
        for (const toml::node& e : liste) {
            const toml::table& t = *e.as_table();
            nur(t, "[[ABSCHNITT]]", {"ZIELHOEHENWINKEL", "STANDARD_TAFEL", "NICHT_STD_TAFEL"});
            Abschnittsangabe a;
            // Must be set before lies_tafeln is called, which reports a missing standard table at
            // this position.
            a.stelle = stelle_von(e);
            const toml::node& w = pflicht(t, "ZIELHOEHENWINKEL", "[[ABSCHNITT]]");
            a.winkel = zahl(w, "ZIELHOEHENWINKEL");
            a.winkel_stelle = stelle_von(w);
            lies_tafeln(t, "ABSCHNITT.", a);
            m.abschnitte.push_back(std::move(a));
        }
    }

    // The tables of a set, from the top of the manifest (vorsatz "") or
    // from a section (vorsatz "ABSCHNITT.").
    void lies_tafeln(const toml::table& t, const std::string& vorsatz, Abschnittsangabe& a) const {
        const toml::node* standard = t.get("STANDARD_TAFEL");
        if (standard == nullptr) fehler(a.stelle, "the section lacks its [ABSCHNITT.STANDARD_TAFEL]");
        a.standard = tafel(*standard, "[" + vorsatz + "STANDARD_TAFEL]", true);
        if (const toml::node* n = t.get("NICHT_STD_TAFEL")) {
            // The heading as the user writes it, used in messages only: "[[NICHT_STD_TAFEL]]" at
            // the top, "[[ABSCHNITT.NICHT_STD_TAFEL]]" in a section. The lookup itself uses the
            // bare key, since t is already the enclosing table.
            const std::string form = "[[" + vorsatz + "NICHT_STD_TAFEL]]";
            const toml::array& liste =
                tafelliste(*n, "NICHT_STD_TAFEL", form, kNichtStdTafeln, "non-standard tables in a section");
            for (const toml::node& e : liste) a.nicht_std.push_back(tafel(e, form, false));
        }
    }

    Tafelangabe tafel(const toml::node& n, const std::string& wo, bool standard) const {
        const toml::table& t = tabelle(n, wo);
        // A standard table takes neither PARAMETER nor ZIELHOEHENWINKEL. Both are refused here as
        // unknown keys, so the lookup of the angle further down can only succeed for a
        // non-standard table.
        if (standard) nur(t, wo, {"DATENBLOCK", "ZEILENLAENGE", "BELEGUNG"});
        else nur(t, wo, {"PARAMETER", "ZIELHOEHENWINKEL", "DATENBLOCK", "ZEILENLAENGE", "BELEGUNG"});
        Tafelangabe ta;
        ta.stelle = stelle_von(n);
        if (!standard) {
            const toml::node& p = pflicht(t, "PARAMETER", wo);
            ta.parameter = text(p, "PARAMETER");
            ta.parameter_stelle = stelle_von(p);
        }
        if (const toml::node* w = t.get("ZIELHOEHENWINKEL")) {
            ta.zielhoehenwinkel = zahl(*w, "ZIELHOEHENWINKEL");
            ta.winkel_stelle = stelle_von(*w);
        }
        // When the key is missing, the member stays unset, which is distinct from a given 0;
        // schreibe_tafel writes the key only when it is set.
        if (const toml::node* z = t.get("ZEILENLAENGE")) {
            ta.zeilenlaenge = ganzzahl(*z, "ZEILENLAENGE", 0, kSpalten);
            ta.zeilenlaenge_stelle = stelle_von(*z);
        }
        const toml::node& d = pflicht(t, "DATENBLOCK", wo);
        ta.datenblock = text(d, "DATENBLOCK");
        ta.datenblock_stelle = stelle_von(d);
        // Only an empty name is caught here. The file itself is not opened while the manifest is
        // read.
        if (ta.datenblock.empty()) fehler(d, "DATENBLOCK names no file; it names the CSV file of the table's rows");
        if (const toml::node* b = t.get("BELEGUNG")) {
            ta.belegung_stelle = stelle_von(*b);
            ta.belegung = belegung(*b);
        }
        return ta;
    }

    // Reads the entries in the order they are written and keeps that order. Only spalte is
    // required; name, einheit and stufe stay unset when missing, so an entry without a name
    // differs from one with name = "".
    std::vector<Eintrag> belegung(const toml::node& n) const {
        if (!n.is_array())
            fehler(n,
                   "BELEGUNG must be an array of entries such as { spalte = 2, name = \"AUFSATZ\", einheit = "
                   "\"mil\" }, not " +
                       art(n));
        std::vector<Eintrag> eintraege;
        for (const toml::node& e : *n.as_array()) {
            const toml::table& t = tabelle(e, "an entry of BELEGUNG");
            nur(t, "an entry of BELEGUNG", {"spalte", "name", "stufe", "einheit"});
            Eintrag x;
            x.stelle = stelle_von(e);
            x.spalte = ganzzahl(pflicht(t, "spalte", "the entry of BELEGUNG"), "spalte", 0, kSpalten);
            // Each column may have one entry. Searching all earlier entries stays cheap, because
            // columns are distinct and limited to 0 to kSpalten, so at most kSpalten + 1 entries
            // are ever kept.
            for (const Eintrag& frueher : eintraege) {
                if (frueher.spalte == x.spalte)
                    fehler(e, "column " + std::to_string(x.spalte) + " has an entry already, in line " +
                                  std::to_string(frueher.stelle.zeile));
            }
            if (const toml::node* w = t.get("name")) {
                x.name = text(*w, "name");
                x.name_stelle = stelle_von(*w);
            }
            if (const toml::node* w = t.get("einheit")) {
                x.einheit = text(*w, "einheit");
                x.einheit_stelle = stelle_von(*w);
            }
            if (const toml::node* w = t.get("stufe")) {
                x.stufe = zahl(*w, "stufe");
                x.stufe_stelle = stelle_von(*w);
            }
            eintraege.push_back(std::move(x));
        }
        return eintraege;
    }

    // Expects an entry of a list that tafelliste has checked. BELEGUNG is a single text here, not
    // the array of entries it is in the other tables, and all three keys are required.
    Korrekturangabe korrektur(const toml::node& n) const {
        const toml::table& t = *n.as_table();
        nur(t, "[[KORREKTUR_TAFEL]]", {"PARAMETER", "BELEGUNG", "DATENBLOCK"});
        Korrekturangabe k;
        k.stelle = stelle_von(n);
        const toml::node& p = pflicht(t, "PARAMETER", "[[KORREKTUR_TAFEL]]");
        k.parameter = text(p, "PARAMETER");
        k.parameter_stelle = stelle_von(p);
        const toml::node& b = pflicht(t, "BELEGUNG", "[[KORREKTUR_TAFEL]]");
        k.belegung = text(b, "BELEGUNG");
        k.belegung_stelle = stelle_von(b);
        const toml::node& d = pflicht(t, "DATENBLOCK", "[[KORREKTUR_TAFEL]]");
        k.datenblock = text(d, "DATENBLOCK");
        k.datenblock_stelle = stelle_von(d);
        if (k.datenblock.empty()) fehler(d, "DATENBLOCK names no file; it names the CSV file of the table's rows");
        return k;
    }

    // A reference, not a copy: the name must outlive the reader. lies_manifest keeps to this by
    // using a temporary reader within one call.
    const std::string& datei_;
};

// ---- Writing -------------------------------------------------------------------

// Texts in double quotes with their UTF-8 characters as they are; numbers
// as the shortest text that reads back as the same double.
constexpr toml::format_flags kFormat = toml::format_flags::allow_unicode_strings;

// Lets toml++ write a single value, so quoting, escapes and the form of numbers follow its rules.
// T must be one of its own value types, here std::string, double or std::int64_t.
template <class T>
std::string toml_wert(T wert) {
    std::ostringstream aus;
    aus << toml::toml_formatter{toml::value<T>(std::move(wert)), kFormat};
    return aus.str();
}

// The three overloads must be declared before the template zeile: for float and int the compiler
// considers only those visible at the template's definition.
std::string wert(const std::string& text) { return toml_wert(text); }
// A float merely widened to double shows its binary remainder: 0.1f would be written as
// 0.10000000149011612. The double to write is taken from zahl_als_double instead.
std::string wert(float zahl) { return toml_wert(zahl_als_double(zahl)); }
// Written as a TOML integer, without a point, because ganzzahl accepts nothing else when the
// manifest is read again.
std::string wert(int zahl) { return toml_wert(static_cast<std::int64_t>(zahl)); }

// The key is written without quotes, so it must be a bare TOML key: letters, digits, '_' and '-'.
template <class T>
void zeile(std::string& aus, const char* schluessel, const T& w) {
    aus += schluessel;
    aus += " = ";
    aus += wert(w);
    aus += '\n';
}

// Writes the keys beneath a heading that the caller has already written. For a standard table
// PARAMETER must be left out, since the reader refuses it there.
void schreibe_tafel(std::string& aus, const Tafelangabe& t, bool standard) {
    if (!standard) zeile(aus, "PARAMETER", t.parameter);
    if (t.zielhoehenwinkel) zeile(aus, "ZIELHOEHENWINKEL", *t.zielhoehenwinkel);
    zeile(aus, "DATENBLOCK", t.datenblock);
    if (t.zeilenlaenge) zeile(aus, "ZEILENLAENGE", *t.zeilenlaenge);
    // An empty assignment is written as no key at all. Because of this early return, keys added
    // later have to be written before this line.
    if (t.belegung.empty()) return;
    aus += "BELEGUNG = [\n";
    for (const Eintrag& e : t.belegung) {
        // Each entry stays on one line, as TOML 1.0 allows no line break within an inline table.
        // The comma behind the last entry is allowed, because it belongs to the array and not to
        // the inline table.
        aus += "  { spalte = " + wert(e.spalte);
        if (e.name) aus += ", name = " + wert(*e.name);
        if (e.stufe) aus += ", stufe = " + wert(*e.stufe);
        if (e.einheit) aus += ", einheit = " + wert(*e.einheit);
        aus += " },\n";
    }
    aus += "]\n";
}

}  // namespace

Manifest lies_manifest(const std::string& datei, std::string_view text) { return Leser(datei).lies(text); }

std::string schreibe_manifest(const Manifest& m, const std::string& vorspann) {
    std::string aus;
    std::istringstream zeilen(vorspann);
    // Each line of the preface becomes a comment, so no part of it can be read as a key. "a", an
    // empty line and "b" give "# a", "#" and "# b", with no trailing space on the empty one.
    for (std::string z; std::getline(zeilen, z);) aus += z.empty() ? "#\n" : "# " + z + "\n";
    aus += '\n';
    // These must come before the first heading: in TOML a key belongs to the table opened last, so
    // behind [MUNI_PARAMETER] they would be read as keys of that block. Empty texts are left out,
    // which the reader accepts.
    for (const Kopftext& k : KOPFTEXTE) {
        if (!(m.kopf.*k.text).empty()) zeile(aus, k.schluessel, m.kopf.*k.text);
    }
    for (const char* block : KOPFBLOECKE) {
        aus += std::string("\n[") + block + "]\n";
        for (const Kopfzahl& z : KOPFZAHLEN) {
            // A required number is written even when it is zero, because lies_kopf refuses a
            // manifest without it. An optional one is left out when gleiche_bits finds it equal to
            // 0.0f.
            if (std::string(z.block) == block && (z.pflicht || !gleiche_bits(m.kopf.*z.wert, 0.0f)))
                zeile(aus, z.schluessel, m.kopf.*z.wert);
        }
    }
    const std::string vorsatz = m.mit_winkeln ? "ABSCHNITT." : "";
    // Without angles the list should hold exactly one set. A second would repeat the heading
    // [STANDARD_TAFEL], which TOML forbids.
    for (const Abschnittsangabe& a : m.abschnitte) {
        if (m.mit_winkeln) {
            // TOML attaches [ABSCHNITT.STANDARD_TAFEL] to the latest [[ABSCHNITT]], so every
            // section's heading must directly precede its own tables. The angle has to follow the
            // heading at once, or it would become a key of one of those tables.
            aus += "\n[[ABSCHNITT]]\n";
            zeile(aus, "ZIELHOEHENWINKEL", a.winkel);
        }
        aus += "\n[" + vorsatz + "STANDARD_TAFEL]\n";
        schreibe_tafel(aus, a.standard, true);
        for (const Tafelangabe& t : a.nicht_std) {
            aus += "\n[[" + vorsatz + "NICHT_STD_TAFEL]]\n";
            schreibe_tafel(aus, t, false);
        }
    }
    // Correction tables belong to the book and not to a section, so their heading carries no
    // prefix. A heading in double brackets starts again from the top level, which lets them follow
    // the last section.
    for (const Korrekturangabe& k : m.korrekturen) {
        aus += "\n[[KORREKTUR_TAFEL]]\n";
        zeile(aus, "PARAMETER", k.parameter);
        zeile(aus, "BELEGUNG", k.belegung);
        zeile(aus, "DATENBLOCK", k.datenblock);
    }
    return aus;
}

}  // namespace tabellen
