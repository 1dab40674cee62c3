// The shared texts: a float's shortest text, upper case as the readers
// compare, UTF-8 checked, converted, counted and cut, an excerpt for a
// message, and the nearest name.
#include "wurfbuch/Texte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace text = wurfbuch::text;

namespace {

TEST(Texte, KuerzesteZahlLiestSichZurueck) {
    EXPECT_EQ(text::kuerzeste_zahl(-0.0f), "-0");
    EXPECT_EQ(text::kuerzeste_zahl(13.2f), "13.2");
    EXPECT_EQ(text::kuerzeste_zahl(1e-7f), "1e-07");
    EXPECT_EQ(text::kuerzeste_zahl(std::numeric_limits<float>::infinity()), "inf");
    for (float x : {0.1f, 1013.25f, 3.4028235e38f, 1.4e-45f, -7.038531e-26f})
        EXPECT_EQ(std::strtof(text::kuerzeste_zahl(x).c_str(), nullptr), x) << x;
}

TEST(Texte, GrossbuchstabenNurAbisZ) {
    // Bytes beyond ASCII stay: "ä" in Latin-1 (0xE4) and in UTF-8.
    EXPECT_EQ(text::grossbuchstaben("luftTemp_1 \xE4 \xC3\xA4"), "LUFTTEMP_1 \xE4 \xC3\xA4");
}

TEST(Texte, Utf8) {
    struct Fall {
        std::string text;
        bool utf8;
        std::size_t zeichen;
    };
    for (const Fall& f : std::vector<Fall>{{"Z\xC3\xBCnder", true, 6},
                                           {"Z\xFCnder", false, 6},        // Latin-1
                                           {"\xC3", false, 1},             // cut inside a character
                                           {"\xC0\xAF", false, 2},         // overlong
                                           {"\xED\xA0\x80", false, 3},     // a surrogate
                                           {"\xF0\x9F\x8E\xAF", true, 1}}) {
        EXPECT_EQ(text::ist_utf8(f.text), f.utf8) << f.text;
        EXPECT_EQ(text::zeichenzahl(f.text), f.zeichen) << f.text;
        EXPECT_TRUE(text::ist_utf8(text::als_utf8(f.text))) << f.text;
    }
    EXPECT_EQ(text::als_utf8("Z\xFCnder"), "Z\xC3\xBCnder");
    // UTF-8 with a character cut (also in the middle of a message): the
    // rest stays, the cut one is U+FFFD; a Latin-1 text stays Latin-1.
    EXPECT_EQ(text::als_utf8("Z\xC3\xBCnder \xC3"), "Z\xC3\xBCnder \xEF\xBF\xBD");
    EXPECT_EQ(text::als_utf8("\"\xE2\x82\xAC \xE2\x82\" or \"\xC3\xBC\""), "\"\xE2\x82\xAC \xEF\xBF\xBD\" or \"\xC3\xBC\"");
    EXPECT_EQ(text::als_utf8("ABC\xC3"), "ABC\xC3\x83");
    // Cut between characters only.
    EXPECT_EQ(text::bis_zu_bytes("Z\xC3\xBCnder", 2), "Z");
    EXPECT_EQ(text::bis_zu_bytes("Z\xC3\xBCnder", 3), "Z\xC3\xBC");
    EXPECT_EQ(text::bis_zu_bytes("kurz", 47), "kurz");
}

TEST(Texte, AuszugHoechstensEineZeile) {
    EXPECT_EQ(text::auszug("kurz"), "kurz");
    EXPECT_EQ(text::auszug("erste\nzweite"), "erste...");
    EXPECT_EQ(text::auszug(std::string(1 << 20, 'x'), 10), "xxxxxxxxxx...");
    EXPECT_EQ(text::auszug("\xFC\xFC\xFC", 2), "\xC3\xBC\xC3\xBC...");
    EXPECT_EQ(text::auszug("\xC3\xBC\xC3\xBC\xC3\xBC", 2), "\xC3\xBC\xC3\xBC...");
}

TEST(Texte, AbstandUndNaechsterName) {
    EXPECT_EQ(text::abstand("AUFSATZ", "AUFSATZ"), 0u);
    EXPECT_EQ(text::abstand("AUFSTAZ", "AUFSATZ"), 1u);
    EXPECT_EQ(text::abstand("AUFSTAZ", "AUFSATZ", {false, false}), 2u);
    EXPECT_EQ(text::abstand("DELTA_V0", "DELTA_VO", {false, true}), 0u);
    EXPECT_EQ(text::abstand("", "abc"), 3u);
    const std::vector<std::string> namen = {"--range", "--elevation", "--time"};
    EXPECT_EQ(text::naechster_name("--rnage", namen), "--range");
    EXPECT_EQ(text::naechster_name("--colour", namen), "");
    EXPECT_EQ(text::naechster_name("x", {}), "");
}

}  // namespace

namespace {

TEST(Texte, BreiteKodierungen) {
    using namespace std::string_literals;
    for (const auto& [text, kodierung] : std::vector<std::pair<std::string, std::string>>{
             {"\xFF\xFEM\0U\0"s, "UTF-16, little-endian"},
             {"\xFE\xFF\0M\0U"s, "UTF-16, big-endian"},
             {"\xFF\xFE\0\0M\0\0\0"s, "UTF-32, little-endian"},
             {"M\0U\0N\0I\0T\0I\0O\0N\0"s, "UTF-16, little-endian"},
             {"\0M\0U\0N\0I\0T\0I\0O\0N"s, "UTF-16, big-endian"},
             {"MUNITION = \"Z\xC3\xBCnder\"", ""},
             {"MUNITION = \"Z\xFCnder\"", ""},
             {"", ""}})
        EXPECT_EQ(text::breite_kodierung(text), kodierung);
}

}  // namespace
