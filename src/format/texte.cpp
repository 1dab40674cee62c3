// The texts of the library's public Texte.h.
#include "wurfbuch/Texte.h"

#include "format/text.h"

#include <algorithm>
#include <charconv>

namespace wurfbuch::text {

std::string kuerzeste_zahl(float x) {
    char puffer[64];
    const std::to_chars_result r = std::to_chars(puffer, puffer + sizeof puffer, x);
    return std::string(puffer, r.ptr);
}

std::string grossbuchstaben(std::string text) {
    for (char& c : text) c = wurfbuch_intern::gross(c);
    return text;
}

namespace {

// The length of the UTF-8 character at the start of the text; 0 when the
// text does not start with one.
std::size_t zeichenlaenge(std::string_view text) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    std::size_t folge = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) folge = 1;
    else if (c >= 0xE0 && c <= 0xEF) folge = 2;
    else if (c >= 0xF0 && c <= 0xF4) folge = 3;
    else return 0;
    if (text.size() <= folge) return 0;
    for (std::size_t k = 1; k <= folge; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 0;
    // Neither overlong forms nor surrogates nor beyond U+10FFFF.
    const unsigned char d = static_cast<unsigned char>(text[1]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
        return 0;
    return folge + 1;
}

}  // namespace

bool ist_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = zeichenlaenge(text.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string als_utf8(std::string_view text) {
    if (ist_utf8(text)) return std::string(text);
    // A text with characters of several bytes is UTF-8 with bytes that are
    // not, such as a character cut by a limit in bytes: each of those is
    // shown as the replacement character U+FFFD. Else it is Latin-1.
    bool mehrbytig = false;
    for (std::size_t i = 0; i < text.size() && !mehrbytig;) {
        const std::size_t n = zeichenlaenge(text.substr(i));
        mehrbytig = n > 1;
        i += std::max<std::size_t>(n, 1);
    }
    std::string aus;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = zeichenlaenge(text.substr(i));
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n > 0) {
            aus.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (mehrbytig) {
            aus += "\xEF\xBF\xBD";
            // The continuation bytes of the broken character go with it.
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        aus += static_cast<char>(0xC0 | (c >> 6));
        aus += static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
    return aus;
}

std::string breite_kodierung(std::string_view text) {
    auto beginnt = [&text](std::string_view marke) { return text.substr(0, marke.size()) == marke; };
    using namespace std::string_view_literals;
    if (beginnt("\xFF\xFE\0\0"sv)) return "UTF-32, little-endian";
    if (beginnt("\0\0\xFE\xFF"sv)) return "UTF-32, big-endian";
    if (beginnt("\xFF\xFE"sv)) return "UTF-16, little-endian";
    if (beginnt("\xFE\xFF"sv)) return "UTF-16, big-endian";
    // Without a mark: ASCII text in UTF-16 has a zero byte beside each
    // character, which no text of a book or a table holds.
    const std::string_view anfang = text.substr(0, 64);
    std::size_t gerade = 0, ungerade = 0;
    for (std::size_t i = 0; i < anfang.size(); ++i)
        if (anfang[i] == '\0') ++(i % 2 == 0 ? gerade : ungerade);
    const std::size_t haelfte = anfang.size() / 2;
    if (haelfte >= 2 && ungerade * 4 >= haelfte * 3 && gerade == 0) return "UTF-16, little-endian";
    if (haelfte >= 2 && gerade * 4 >= haelfte * 3 && ungerade == 0) return "UTF-16, big-endian";
    return "";
}

std::size_t zeichenzahl(std::string_view text) {
    std::size_t zahl = 0;
    for (std::size_t i = 0; i < text.size(); ++zahl) i += std::max<std::size_t>(1, zeichenlaenge(text.substr(i)));
    return zahl;
}

std::string_view bis_zu_bytes(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t ende = 0;
    while (ende < bytes) {
        const std::size_t n = std::max<std::size_t>(1, zeichenlaenge(text.substr(ende)));
        if (ende + n > bytes) break;
        ende += n;
    }
    return text.substr(0, ende);
}

namespace {

bool nur_ascii(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

}  // namespace

std::string laenge_in_bytes(std::string_view text) {
    return std::to_string(text.size()) + (nur_ascii(text) ? " characters" : " bytes");
}

std::string grenze_in_bytes(std::string_view text, std::size_t grenze) {
    return std::to_string(grenze) +
           (nur_ascii(text) ? " characters" : " bytes; \xC3\xA4, \xC3\xB6, \xC3\xBC and \xC3\x9F take two each in UTF-8");
}

std::string zitiert(std::string_view text) { return "\"" + auszug(text) + "\""; }

std::string auszug(std::string_view text, std::size_t zeichen) {
    const std::size_t zeilenende = text.find_first_of("\r\n");
    const std::string zeile = als_utf8(text.substr(0, zeilenende));
    std::size_t ende = 0, gezaehlt = 0;
    while (ende < zeile.size() && gezaehlt < zeichen) {
        ende += std::max<std::size_t>(1, zeichenlaenge(std::string_view(zeile).substr(ende)));
        ++gezaehlt;
    }
    const bool mehr = ende < zeile.size() || zeilenende != std::string_view::npos;
    return zeile.substr(0, ende) + (mehr ? "..." : "");
}

std::size_t abstand(std::string_view a, std::string_view b, Abstandsart art) {
    auto gleich = [&art](char x, char y) {
        return x == y || (art.null_wie_o && (x == '0' || x == 'O') && (y == '0' || y == 'O'));
    };
    // Three rows of the table of edits: two back for a swap.
    std::vector<std::size_t> vorvorher(b.size() + 1), vorher(b.size() + 1), jetzt(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) vorher[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        jetzt[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            jetzt[j] = std::min({vorher[j] + 1, jetzt[j - 1] + 1, vorher[j - 1] + (gleich(a[i - 1], b[j - 1]) ? 0 : 1)});
            if (art.vertauschung && i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                jetzt[j] = std::min(jetzt[j], vorvorher[j - 2] + 1);
        }
        std::swap(vorvorher, vorher);
        std::swap(vorher, jetzt);
    }
    return vorher[b.size()];
}

std::string naechster_name(std::string_view vertippt, const std::vector<std::string>& namen) {
    const std::string* bester = nullptr;
    std::size_t kleinster = 0;
    for (const std::string& n : namen) {
        const std::size_t d = abstand(vertippt, n);
        if (bester == nullptr || d < kleinster) {
            bester = &n;
            kleinster = d;
        }
    }
    // Near enough: a third of the letters at most, and two for short names.
    const std::size_t grenze = std::max<std::size_t>(2, vertippt.size() / 3);
    return bester != nullptr && kleinster <= grenze ? *bester : std::string();
}

}  // namespace wurfbuch::text
