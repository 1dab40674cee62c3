// The text scanner: window, line reader, keyword search, value extraction
// and data lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <system_error>

#include "hilfen.h"
#include "format/text.h"
#include "format/zahlen.h"

// The window is 512 bytes: up to 511 characters and a terminating 0. A text shorter than that
// makes the fill return 0 although its 100 characters are all there, and the slide after it
// returns 0 again and leaves the window empty. With 601 characters the fill stops at position 511;
// one slide drops the first character and takes in the next, so the position is 512 and the length
// still 511.
TEST(Fenster, FuellenUndSchiebenAmDateiende) {
    TextScanner t(std::string(100, 'x'));
    Scanner& s = t.s;
    EXPECT_EQ(s.leseZeichen(Lesemodus::FUELLEN), 0);
    EXPECT_EQ(std::string(s.zeile()), std::string(100, 'x'));
    // The rest of the window has to be 0 as well, not just the byte behind the text, because other
    // tests here compare windows over the full 512 bytes.
    for (int i = 100; i < 512; ++i) ASSERT_EQ(s.zeile()[i], 0);
    EXPECT_EQ(s.leseZeichen(Lesemodus::SCHIEBEN), 0);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(s.zeile()[i], 0);

    TextScanner v(std::string(600, 'a') + "b");
    Scanner& voll = v.s;
    EXPECT_EQ(voll.leseZeichen(Lesemodus::FUELLEN), 1);
    EXPECT_EQ(voll.position(), 511);
    EXPECT_EQ(voll.leseZeichen(Lesemodus::SCHIEBEN), 1);
    EXPECT_EQ(std::strlen(voll.zeile()), 511u);
    EXPECT_EQ(voll.position(), 512);
}

// ENDE stands at offset 100, well inside the 511 characters of the window, but behind the 0 at
// offset 50. Searches on the window treat it as a terminated string, so they end at 50 and must
// not report the keyword.
TEST(Fenster, EinNullZeichenBeendetDenText) {
    std::string text = std::string(600, '.');
    text.replace(100, 5, "ENDE!");
    text[50] = '\0';
    TextScanner t(text);
    t.s.leseZeichen(Lesemodus::FUELLEN);
    EXPECT_EQ(std::strlen(t.s.zeile()), 50u);
    EXPECT_EQ(sucheString(t.s.zeile(), "ENDE"), -1);
}

// Sliding until a keyword jumps to the window that the character-by-character
// loop reaches: same window, same read position, same result.
TEST(Fenster, SchiebenBisGleichtDemSchrittweisenSchieben) {
    // The seed is fixed, so a case number from a failure leads back to the same text. The
    // distributions used here are left to the standard library, however, so another library can
    // produce other texts for the same number.
    std::mt19937 zufall(7);
    const char* woerter[] = {"KEY", "key", "KeY", "STANDARD_TAFEL", "x", "\n", " "};
    for (int fall = 0; fall < 2000; ++fall) {
        std::string text;
        int laenge = std::uniform_int_distribution<int>(0, 2500)(zufall);
        while (static_cast<int>(text.size()) < laenge) {
            // Of the 41 values, 0 to 6 choose a word, 7 a 0 character and the rest a letter from
            // 'a' to 't'. No 'y' is among those letters, so the keyword gets into the text only
            // through its three spellings in the list.
            int w = std::uniform_int_distribution<int>(0, 40)(zufall);
            if (w < 7) text += woerter[w];
            else if (w == 7) text += '\0';
            else text += static_cast<char>('a' + w % 20);
        }
        // The start may lie up to 10 characters behind the end of the text, so seeking past the
        // end is covered too.
        long long start = std::uniform_int_distribution<long long>(0, text.size() + 10)(zufall);
        // The window as a load starts, after a fill, after a line read (the
        // rest of longer lines before it still behind its end), after a seek.
        const int vorher = fall % 4;

        TextScanner t1(text), t2(text);
        Scanner& schnell = t1.s;
        Scanner& schritt = t2.s;
        for (Scanner* s : {&schnell, &schritt}) {
            if (vorher == 1) {
                // The seek comes first here, so the fill takes its characters from the start
                // position; the last branch has the opposite order and leaves a filled window that
                // does not belong to the position.
                s->suche(start);
                s->leseZeichen(Lesemodus::FUELLEN);
            } else if (vorher == 2) {
                // The position can only pass the start if the start lies inside the text;
                // otherwise the loop ends because ZeileLesen returns 0 at the end.
                while (s->ZeileLesen() && s->position() < start) {
                }
            } else if (vorher == 3) {
                s->leseZeichen(Lesemodus::FUELLEN);
                s->suche(start);
            }
        }
        int gefunden = schnell.schiebeBis("key");
        int erwartet = 0;
        // The stepwise loop slides first and searches afterwards. A keyword at the very beginning
        // of a filled window is therefore not found: after one slide "key = 1" has become "ey =
        // 1". schiebeBis has to keep that order, and also give 0 when the slide itself returns 0.
        while (schritt.leseZeichen(Lesemodus::SCHIEBEN)) {
            if (sucheString(schritt.zeile(), "key") >= 0) {
                erwartet = 1;
                break;
            }
        }
        ASSERT_EQ(gefunden, erwartet) << "case " << fall;
        ASSERT_EQ(schnell.position(), schritt.position()) << "case " << fall;
        ASSERT_EQ(schnell.dateiende(), schritt.dateiende()) << "case " << fall;
        // All 512 bytes are compared, because a 0 character inside the window would end a string
        // comparison early and hide differences behind it.
        ASSERT_EQ(std::memcmp(schnell.zeile(), schritt.zeile(), 512), 0) << "case " << fall;
    }
}

// The 601 characters of the first line come in two pieces, 511 and 90. The counter goes up with
// each call, not with each line of the text: the four pieces and the final call that returns 0
// make 5. In the second part, the line at offset 0 starts before the section end 3 and is read
// whole; the next would start at 5, so the call returns 0 and empties the window.
TEST(Zeilen, StueckeZu511ZeichenAbschnittsendeUndZaehler) {
    TextScanner t(std::string(600, 'a') + "\nzwei\ndrei");
    Scanner& s = t.s;
    EXPECT_EQ(s.ZeileLesen(), 511);
    EXPECT_EQ(s.ZeileLesen(), 90);  // the rest of the long line with its line end
    EXPECT_EQ(s.ZeileLesen(), 5);
    EXPECT_STREQ(s.zeile(), "zwei\n");
    EXPECT_FALSE(s.dateiende());
    EXPECT_EQ(s.ZeileLesen(), 4);  // last line without line end sets the end indicator
    EXPECT_TRUE(s.dateiende());
    EXPECT_EQ(s.ZeileLesen(), 0);
    EXPECT_EQ(s.zeilenNummer(), 5);

    TextScanner a("eins\nzwei\n");
    Scanner& abschnitt = a.s;
    abschnitt.setzeAbschnittsende(3);
    EXPECT_EQ(abschnitt.ZeileLesen(), 5);  // starts before the end: read whole
    EXPECT_EQ(abschnitt.ZeileLesen(), 0);
    EXPECT_EQ(abschnitt.zeile()[0], 0);
    EXPECT_EQ(abschnitt.zeilenNummer(), 2);
}

// Reading lines up to one with a keyword passes over the others without
// reading them one by one: the same line found, at the same place, with the
// same count, as reading every line and searching it. Lines long and short,
// 0 characters, keywords split across the pieces of a long line, section
// ends anywhere.
TEST(Zeilen, BisZumSchluesselWieZeileFuerZeile) {
    std::mt19937 zufall(29);
    // Gives 0 to n - 1, so n must not be 0; callers that pass a text length add 2, which also
    // makes positions at the end and one behind it possible.
    auto bis = [&zufall](unsigned n) { return static_cast<int>(zufall() % n); };
    static const char* const STUECKE[] = {"key", "KEY", "ke", "y", "\n", "\n", "\n", "\n\n", "x\n", " ", "12.5 ", "\r\n", "#"};
    for (int fall = 0; fall < 3000; ++fall) {
        std::string text;
        const int laenge = bis(fall % 10 == 0 ? 6000 : 1500);
        while (static_cast<int>(text.size()) < laenge) {
            // 0 to 12 choose one of the 13 pieces, 20 a 0 character, 21 a run of 400 to 1099 equal
            // letters that can push a keyword across the cut at 511 characters, and the remaining
            // values a single letter. "ke" and "y" can also meet and form the keyword.
            const int w = bis(60);
            if (w < static_cast<int>(std::size(STUECKE))) text += STUECKE[w];
            else if (w == 20) text += '\0';
            else if (w == 21) text += std::string(static_cast<std::size_t>(400 + bis(700)), 'a' + bis(3));
            else text += static_cast<char>('a' + w % 26);
        }
        if (bis(3) == 0) text += '\n';
        // The section ends anywhere, or where a line starts, or not at all.
        long long ende = bis(static_cast<unsigned>(text.size()) + 2);
        if (bis(2) == 0) {
            // Moves the end to just behind the next line feed, so that a line starts exactly
            // there, the tightest case for the rule that a line is read if it starts before the
            // end. In "ab\ncd" an end drawn as 1 becomes 3, and "cd", starting at 3, is no longer
            // read. Without a further line feed the end is the text length.
            const std::size_t zeilenende = text.find('\n', static_cast<std::size_t>(ende));
            ende = zeilenende == std::string::npos ? static_cast<long long>(text.size()) : zeilenende + 1;
        } else if (bis(3) == 0) {
            ende = 1LL << 40;
        }
        TextScanner t1(text), t2(text);
        const long long start = bis(static_cast<unsigned>(text.size()) + 2);
        for (Scanner* s : {&t1.s, &t2.s}) {
            s->setzeAbschnittsende(ende);
            s->suche(start);
        }
        // The scanners are kept between rounds, so each round goes on where the one before
        // stopped, and calls made after the end has been reached are compared as well.
        for (int runde = 0; runde < 4; ++runde) {
            const int gefunden = t1.s.leseZeilenBis("key");
            int erwartet = 0;
            while (t2.s.ZeileLesen()) {
                if (sucheString(t2.s.zeile(), "key") >= 0) {
                    erwartet = 1;
                    break;
                }
            }
            ASSERT_EQ(gefunden, erwartet) << "case " << fall;
            ASSERT_EQ(t1.s.position(), t2.s.position()) << "case " << fall;
            ASSERT_EQ(t1.s.dateiende(), t2.s.dateiende()) << "case " << fall;
            // Lines that leseZeilenBis passes over must still be counted, or a line number taken
            // after the search would be too small.
            ASSERT_EQ(t1.s.zeilenNummer(), t2.s.zeilenNummer()) << "case " << fall;
            ASSERT_EQ(t1.s.zeilenAnfang(), t2.s.zeilenAnfang()) << "case " << fall;
            ASSERT_STREQ(t1.s.zeile(), t2.s.zeile()) << "case " << fall;
        }
    }
}

// A match needs no word boundary: PARAMETER is found inside "muni_parameter" at 7, behind two
// blanks and the five characters "muni_". -1 means not found, also for an empty text.
TEST(Suche, OhneRuecksichtAufGrossUndKleinschreibung) {
    struct Fall {
        const char* text;
        const char* schluessel;
        int position;
    } faelle[] = {
        {"ENDE STANDARD_TAFEL", "ende", 0},
        {"ENDE STANDARD_TAFEL", "STANDARD_TAFEL", 5},
        {"  muni_parameter", "PARAMETER", 7},
        {"Standard_Tafel", "STANDARD_TAFEL", 0},
        {"nichts", "ENDE", -1},
        {"", "ENDE", -1},
    };
    for (const auto& f : faelle) EXPECT_EQ(sucheString(f.text, f.schluessel), f.position) << f.text;
}

// The search against comparing at every start: texts and keywords of
// letters in both cases, '_', blanks, 0 characters and bytes above 127, of
// every length, the match anywhere, also in the last characters.
TEST(Suche, WieAnJederStelleVerglichen) {
    std::mt19937 zufall(29);
    auto bis = [&zufall](unsigned n) { return static_cast<int>(zufall() % n); };
    // Some of these characters differ only in the bit that separates upper from lower case: \xc4
    // and \xe4, '_' and \x7f, and the blank and the 0 character. A search that ignored that bit
    // for everything would find false matches; only A to Z may be folded.
    static const char ZEICHEN[] = "aAbBeE_ \n\xe4\xc4\xff\x7f";
    auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (int fall = 0; fall < 20000; ++fall) {
        std::string text(static_cast<std::size_t>(bis(fall % 100 == 0 ? 3000 : 80)), ' ');
        // sizeof counts the terminating 0 of the list, so 1 is taken off; 0 characters come from
        // the separate draw, about one in 30.
        for (char& c : text) c = bis(30) == 0 ? '\0' : ZEICHEN[bis(sizeof ZEICHEN - 1)];
        std::string schluessel(static_cast<std::size_t>(1 + bis(6)), ' ');
        // The remainder by 10 limits keywords to the first ten characters, so \xc4, \xff and \x7f
        // occur in the text alone and must not match anything.
        for (char& c : schluessel) c = ZEICHEN[bis(sizeof ZEICHEN - 1) % 10];
        // In about half the cases the keyword is put into the text with some capitals lowered, at
        // any place where it fits, including the last. The others match by chance or not at all.
        if (bis(2) == 0 && schluessel.size() <= text.size()) {
            std::string drin = schluessel;
            for (char& c : drin) c = bis(2) == 0 ? klein(c) : c;
            text.replace(static_cast<std::size_t>(bis(static_cast<unsigned>(text.size() - drin.size() + 1))),
                         drin.size(), drin);
        }
        long long erwartet = -1;
        // The first match counts, and the length alone ends the search: findeOhneFall is given
        // both lengths and has to look beyond 0 characters, unlike sucheString on the window.
        for (std::size_t i = 0; erwartet < 0 && i + schluessel.size() <= text.size(); ++i) {
            std::size_t j = 0;
            while (j < schluessel.size() && klein(text[i + j]) == klein(schluessel[j])) ++j;
            if (j == schluessel.size()) erwartet = static_cast<long long>(i);
        }
        ASSERT_EQ(findeOhneFall(text.data(), static_cast<long long>(text.size()), schluessel.data(), schluessel.size()),
                  erwartet)
            << "case " << fall;
    }
}

// The first character behind '=' decides. A digit gives 2, a letter or '[' a word in capitals (3),
// a quote the text in its own case (1). A sign, a point or nothing gives 0 and a missing '=' -1,
// both leaving the destination alone. Closing matters for quoted text: without the second quote
// the carriage return is dropped, with it the carriage return belongs to the value.
TEST(Werte, FetchValueNachArtDesErstenZeichens) {
    struct Fall {
        const char* text;
        int art;
        const char* wert;  // nullptr: destination left as it was
    } faelle[] = {
        {"KEY = ( 7 )", 2, "7"},
        {"KEY = {12.5}", 2, "12.5"},
        {"KEY=100m", 2, "100"},
        {"KEY = 1e5", 2, "1"},
        {"KEY = 3\t4,5\r\n", 2, "3\t4,5\r"},
        {"PARAMETER = luftdruck", 3, "LUFTDRUCK"},
        {"PARAMETER = luftdruck\r\n", 3, "LUFTDRUCK"},
        {"PARAMETER = [x]_y\tz", 3, "[X]_Y"},
        {"VERSION = \"a b\"", 1, "a b"},
        {"VERSION = \"a b\r\n", 1, "a b"},
        {"VERSION = \"a b\r\"", 1, "a b\r"},
        {"KEY = -5", 0, nullptr},
        {"KEY = .5", 0, nullptr},
        {"KEY =", 0, nullptr},
        {"KEY 5", -1, nullptr},
    };
    for (const auto& f : faelle) {
        char text[512];
        std::strcpy(text, f.text);
        // The marker shows whether the destination was written; for kinds 0 and -1 it must still
        // be there.
        char ziel[48] = "vorher";
        EXPECT_EQ(static_cast<int>(fetchValue(text, ziel)), f.art) << f.text;
        EXPECT_STREQ(ziel, f.wert ? f.wert : "vorher") << f.text;
    }
    char lang[512] = "KEY = ";
    std::strcat(lang, std::string(100, 'w').c_str());
    char ziel[48];
    EXPECT_EQ(fetchValue(lang, ziel), Wertart::WORT);
    // The destination has 48 bytes, so a word of 100 characters is cut to 47 and the terminating
    // 0.
    EXPECT_EQ(std::string(ziel), std::string(47, 'W'));
}

// The value of A stands before each B, so a search for B that fell back on an earlier number would
// return 12. Where B has no usable number the result is 0, written over the -1 put in before.
// Conversion stops at the first character that does not fit: 2e3 gives 2 and 0x1A gives 0.
TEST(Werte, FloatValueNimmtNieEinenFruherenWert) {
    struct Fall {
        const char* text;
        float wert;
    } faelle[] = {
        {"A = 12 B = -5 C", -5.0f},   {"A = 12 B = .5", 0.5f},      {"A = 12 B = +2.5x", 2.5f},
        {"A = 12 B = wort", 0.0f},    {"A = 12 B = \"7\"", 7.0f},   {"A = 12 B = 0x1A", 0.0f},
        {"A = 12 B = \"inf\"", 0.0f}, {"A = 12 B = \"nan\"", 0.0f}, {"A = 12 B = 2e3", 2.0f},
        {"A = 12 B", 0.0f},           {"A = 12 B = 1.5\n", 1.5f},
    };
    for (const auto& f : faelle) {
        TextScanner t(f.text);
        t.s.leseZeichen(Lesemodus::FUELLEN);
        float a = -1, b = -1;
        t.s.floatValue("A", 0, &a);
        t.s.floatValue("B", 0, &b);
        EXPECT_EQ(a, 12.0f);
        EXPECT_EQ(b, f.wert) << f.text;
    }
    TextScanner t("KALIBER = 155");
    Scanner& s = t.s;
    s.leseZeichen(Lesemodus::FUELLEN);
    float x = 3;
    try {
        s.floatValue("MIN", 0, &x);
        FAIL();
    } catch (const Wurfbuch::Fehler& f) {
        EXPECT_STREQ(f.what(), "MIN nicht gefunden!");
    }
    // The destination is set to 0 even when the call throws, so the 3 from before does not
    // survive.
    EXPECT_EQ(x, 0.0f);
    EXPECT_THROW(s.floatValue("KALIBER", -1, &x), Wurfbuch::Fehler);
}

// 1 is a line of values, -1 an empty line or one with '#' as its first character, and 0 anything
// else, such as a '#' behind blanks or an exponent. A run such as "1-2" counts as one value and is
// read as 1; a lone '-' gives 0. Values beyond the sixteenth are dropped.
TEST(Datenzeilen, ArtUndWerte) {
    struct Fall {
        const char* zeile;
        int art;
        std::vector<float> werte;  // the leading values; the rest must be 0
    } faelle[] = {
        {"12 -3.5 7\n", 1, {12, -3.5f, 7}},
        {"\t1\t2  3\r\n", 1, {1, 2, 3}},
        {"1-2 .5 -\n", 1, {1, 0.5f, 0}},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n",
         1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"\rjunk\n", 1, {}},
        {"\n", -1, {}},
        {"# 1 2\n", -1, {}},
        {"  \t \n", -1, {}},
        {"\r\n", -1, {}},
        {"  \r\n", -1, {}},
        {"  ", -1, {}},
        {"  # wort\n", 0, {}},
        {"1.5e3 2\n", 0, {}},
        {"+1 2\n", 0, {}},
    };
    for (const auto& f : faelle) {
        TextScanner t(f.zeile);
        EXPECT_EQ(static_cast<int>(DatenZeile(f.zeile)), f.art) << f.zeile;
        // 99 appears in none of the lines, so it shows both that a data line sets its unused
        // values to 0 and that another line leaves the destination untouched.
        daten_typ d;
        std::fill(std::begin(d.werte), std::end(d.werte), 99.0f);
        int laenge = 0;
        EXPECT_EQ(t.s.leseDatenblock(&d, &laenge), f.art == 1 ? 1 : 0) << f.zeile;
        if (f.art != 1) {
            EXPECT_EQ(d.werte[0], 99.0f);
            continue;
        }
        for (int i = 0; i < 16; ++i) {
            float erwartet = i < static_cast<int>(f.werte.size()) ? f.werte[i] : 0.0f;
            EXPECT_EQ(d.werte[i], erwartet) << f.zeile << " value " << i;
        }
    }
}

// Data values are converted as the correctly rounded double, then narrowed
// to float: short numbers, long ones, leading zeros, a point at either end.
TEST(Datenzeilen, WerteGenauWieDieAllgemeineUmwandlung) {
    // The list has numbers on both sides of 15 digits. 9007199254740993 is 2^53 + 1, which no
    // double holds, so it must round to the even neighbour 9007199254740992; 16777217 is exact as
    // a double and rounds to 16777216 only when narrowed to float.
    std::vector<std::string> zahlen = {"0",
                                       "-0",
                                       "0.1",
                                       "-0.30000000000000004441",
                                       "123456789012345",
                                       "1234567890123456",
                                       "9007199254740993",
                                       "0.000000000000001",
                                       "0.0000000000000001",
                                       "999999999999999.",
                                       ".999999999999999",
                                       "16777217",
                                       "00000000000000000000000000000000000000000001.5"};
    std::mt19937 zufall(7);
    auto ziffern = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + zufall() % 10);
        return s;
    };
    while (zahlen.size() < 3000) {
        std::string z = zufall() % 3 == 0 ? "-" : "";
        // Up to 11 digits on either side of the point, so up to 22 together. If both counts are 0
        // one digit is put in, since a sign or point alone would be no number.
        int vor = static_cast<int>(zufall() % 12), nach = static_cast<int>(zufall() % 12);
        if (vor + nach == 0) vor = 1;
        z += ziffern(vor);
        if (nach > 0 || zufall() % 4 == 0) z += "." + ziffern(nach);
        zahlen.push_back(z);
    }
    std::string text;
    // Sixteen numbers go on a line, as many as a data line can hold. The random ones take at most
    // 24 characters and a separator, 400 for a line, so a line fits into one piece of 511.
    for (std::size_t i = 0; i < zahlen.size(); ++i) text += zahlen[i] + (i % 16 == 15 ? "\n" : " ");
    TextScanner t(text + "\n");
    for (std::size_t i = 0; i < zahlen.size(); i += 16) {
        daten_typ d;
        int laenge = 0;
        ASSERT_EQ(t.s.leseDatenblock(&d, &laenge), 1);
        for (std::size_t j = 0; j < 16 && i + j < zahlen.size(); ++j) {
            float erwartet = static_cast<float>(std::strtod(zahlen[i + j].c_str(), nullptr));
            // The bytes are compared because == would take -0 and 0 for equal.
            EXPECT_EQ(std::memcmp(&d.werte[j], &erwartet, sizeof erwartet), 0) << zahlen[i + j];
        }
    }
}

// The return value counts the skipped blanks with the number: two blanks and "12" make 4. Adding
// it to the pointer leads from value to value, and at the line feed it is 0 with an empty value,
// so a caller cannot run past the line.
TEST(Datenzeilen, SplitValueBleibtAmZeilenende) {
    char wert[48];
    const char* zeile = "  12 -3\n";
    EXPECT_EQ(splitValue(zeile, wert), 4);
    EXPECT_STREQ(wert, "12");
    EXPECT_EQ(splitValue(zeile + 4, wert), 3);
    EXPECT_STREQ(wert, "-3");
    EXPECT_EQ(splitValue(zeile + 7, wert), 0);
    EXPECT_STREQ(wert, "");
}

namespace {

// One to four lines of up to `teile` random pieces: values of every length
// and form (signs, points, leading zeros, more than 15 digits), junk,
// carriage returns and 0 characters; most lines end with a line feed.
std::string zufaelligeZeilen(std::mt19937& zufall, int teile) {
    auto bis = [&zufall](unsigned n) { return static_cast<int>(zufall() % n); };
    static const char* const STUECKE[] = {"-", ".", "-.", "--", "..", " ", "\t", "  ", "\r", "#", "e", "E", "+",
                                          "x", "\xff", "0000", "1-2", "1.2.3", "ENDE"};
    std::string text;
    const int zeilen = 1 + bis(4);
    for (int z = 0; z < zeilen; ++z) {
        // No piece at all is possible and gives an empty line.
        const int stuecke = bis(static_cast<unsigned>(teile));
        for (int t = 0; t < stuecke; ++t) {
            const int art = bis(10);
            if (art < 6) {
                if (bis(3) == 0) text += '-';
                // Kind 0 can have up to 24 digits before the point and kind 1 up to 24 behind it,
                // the others up to 8. Both counts can be 0, which leaves a lone sign or point.
                const int vor = bis(art == 0 ? 25 : 9), nach = bis(art == 1 ? 25 : 9);
                for (int i = 0; i < vor; ++i) text += static_cast<char>('0' + bis(10));
                if (nach > 0 || bis(4) == 0) text += '.';
                for (int i = 0; i < nach; ++i) text += static_cast<char>('0' + bis(10));
                text += bis(5) == 0 ? "\t" : " ";
            } else if (art < 9) {
                text += STUECKE[bis(std::size(STUECKE))];
            } else {
                text += bis(8) == 0 ? '\0' : ' ';
            }
        }
        // About one line in six gets no line feed and runs on into the next, or leaves the text
        // without a line end.
        if (bis(6) != 0) text += '\n';
    }
    return text;
}

}  // namespace

// The line reader and the data lines' values, each against the plain way of
// getting them: the line end and the first 0 character found apart, the
// line's kind from its runs of characters, every value's run cut out and
// converted by the general conversion (from_chars to double, then float).
// Lines of random values of every length and form, with signs, points,
// leading zeros, more than 15 digits, junk, carriage returns, 0 characters
// and pieces longer than 511 characters.
TEST(Datenzeilen, GleichDemEinfachenWeg) {
    auto allgemein = [](const char* p, const char* ende) {
        bool negativ = false;
        // from_chars accepts no '+', so the sign is taken off by hand. The next test then keeps
        // out a second sign and words such as "inf", which from_chars would read. A lone "-"
        // returns 0 there, while "-." gets as far as the conversion, fails, and gives -0.
        if (p < ende && (*p == '+' || *p == '-')) negativ = (*p++ == '-');
        if (p == ende || !((*p >= '0' && *p <= '9') || *p == '.')) return 0.0;
        double wert = 0.0;
        if (std::from_chars(p, ende, wert).ec != std::errc()) wert = 0.0;
        return negativ ? -wert : wert;
    };
    auto istWert = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; };
    std::mt19937 zufall(29);
    for (int fall = 0; fall < 4000; ++fall) {
        const std::string text = zufaelligeZeilen(zufall, fall % 50 == 0 ? 120 : 24);
        TextScanner t(text);
        // The test keeps its own account of where the next piece starts, so that the scanner's
        // position is checked against something independent.
        std::size_t pos = 0;
        for (;;) {
            daten_typ d;
            std::fill(std::begin(d.werte), std::end(d.werte), 99.0f);
            int laenge = -1;
            std::size_t lauf = 0;
            const int gelesen = t.s.leseDatenblock(&d, &laenge, &lauf);
            // A text that ends in a line feed does not set the end indicator with its last line;
            // it takes one more call, which must report length 0.
            if (pos >= text.size()) {
                ASSERT_EQ(laenge, 0);
                break;
            }
            // The piece ZeileLesen cuts: up to the line end, at most 511.
            const std::size_t hoechstens = std::min<std::size_t>(text.size() - pos, 511);
            // memchr goes past 0 characters, so the cut is at the line feed even if a 0 stands
            // before it. For "12", a 0, " 3" and a line feed the reported length is 2, but the
            // position moves on by all 6 characters.
            const void* nl = std::memchr(text.data() + pos, '\n', hoechstens);
            const std::size_t n = nl ? static_cast<const char*>(nl) - (text.data() + pos) + 1 : hoechstens;
            const std::string zeile = text.substr(pos, n);
            ASSERT_EQ(laenge, static_cast<int>(strnlen(zeile.c_str(), n))) << "case " << fall;
            ASSERT_EQ(std::memcmp(t.s.zeile(), zeile.c_str(), n + 1), 0) << "case " << fall;
            ASSERT_EQ(t.s.position(), static_cast<long long>(pos + n));
            // The indicator is set only when a piece ends for lack of text; one of exactly 511
            // characters leaves it unset even if nothing follows.
            ASSERT_EQ(t.s.dateiende(), nl == nullptr && n < 511);
            const char* c = zeile.c_str();
            ASSERT_EQ(lauf, std::strspn(c, "0123456789-.\t "));
            const char danach = c[lauf];
            const char* leer = c + std::strspn(c, " \t\r");
            // The run of value characters and blanks must reach a line end, carriage return or 0,
            // and the line must hold more than blanks and carriage returns. "\rjunk" therefore
            // counts as data, with sixteen zeros, while "12 x" does not.
            const bool daten = c[0] != '#' && c[0] != '\n' && c[0] != '\0' &&
                               (danach == '\n' || danach == '\r' || danach == '\0') && *leer != '\n' && *leer != '\0';
            ASSERT_EQ(gelesen, daten ? 1 : 0) << "case " << fall;
            if (daten) {
                const char* p = c;
                for (int i = 0; i < 16; ++i) {
                    if (*p != '\n' && *p != '\r') p += std::strspn(p, " \t");
                    const char* ende = p;
                    while (istWert(*ende)) ++ende;
                    // Only the first 47 characters of a run are converted, but the whole run is
                    // passed over afterwards, so the rest of a longer number does not turn up as
                    // the next value.
                    const double genau = allgemein(p, std::min(ende, p + 47));
                    const double umgewandelt = dezimalBis(p, std::min(ende, p + 47));
                    // Compared as doubles first, because narrowing to float could hide a
                    // difference in the last digits.
                    ASSERT_EQ(std::memcmp(&genau, &umgewandelt, sizeof genau), 0) << std::string(p, ende);
                    const float erwartet = ende == p ? 0.0f : static_cast<float>(genau);
                    ASSERT_EQ(std::memcmp(&d.werte[i], &erwartet, sizeof erwartet), 0)
                        << "case " << fall << " value " << i << " of " << zeile;
                    p = ende;
                }
            } else {
                ASSERT_EQ(d.werte[0], 99.0f);
            }
            if (t.s.dateiende()) break;
            pos += n;
        }
    }
}
