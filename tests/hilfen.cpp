/*
 * Carries a book text along one of three routes into a test. lade and ladeFehler write it to a new
 * file and construct a Wurfbuch from that path, ladeInnen writes the file too but fills a bare
 * Zustand, and geladen hands the text over in memory without a file. The file counter in
 * schreibeDatei is the only state kept between calls.
 */
#include "hilfen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>

std::string schreibeDatei(const std::string& text, const std::string& name) {
    static int zaehler = 0;
    // Null while no test is running, hence the fallback name.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "ohne_test";
    // Names of parameterized tests contain slashes, which would otherwise point into directories
    // that do not exist.
    for (auto& c : test) {
        if (c == '/') c = '_';
    }
    // The process id keeps two test runs at once (two build folders) from writing each other's files.
    std::string pfad =
        ::testing::TempDir() + test + "_" + std::to_string(getpid()) + "_" + std::to_string(zaehler++) + "_" + name;
    // Binary mode keeps CR LF and lone line feeds as given. The temporary stream closes at the end
    // of this statement, so the text is on disk before the path is returned.
    std::ofstream(pfad, std::ios::binary) << text;
    return pfad;
}

std::unique_ptr<Wurfbuch> lade(const std::string& text) { return ladeDatei(schreibeDatei(text)); }

std::unique_ptr<Wurfbuch> ladeDatei(const std::string& pfad) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: the directory is empty and the
    // whole path is the file name. "/tmp/a.wub" splits into "/tmp/" and "a.wub".
    std::size_t trenner = pfad.rfind('/');
    return std::make_unique<Wurfbuch>(pfad.substr(0, trenner + 1), pfad.substr(trenner + 1), "");
}

void setzePfad(Wurfbuch& w, const std::string& pfad) {
    std::size_t trenner = pfad.rfind('/');
    w.WB_setze_pfad(pfad.substr(0, trenner + 1), pfad.substr(trenner + 1), "");
}

std::string ladeFehler(const std::string& text) {
    try {
        // The loaded object is dropped at once; exceptions other than Fehler pass through to the
        // test.
        lade(text);
    } catch (const Wurfbuch::Fehler& f) {
        return f.what();
    }
    return "";
}

std::unique_ptr<Zustand> ladeInnen(const std::string& text) {
    auto z = std::make_unique<Zustand>();
    z->datei = schreibeDatei(text);
    ladeZustand(*z);
    return z;
}

wurfbuch::Buch geladen(const std::string& text) {
    wurfbuch::Ladeoptionen annehmen;
    annehmen.fehler_annehmen = true;
    wurfbuch::Ladung l = wurfbuch::Buch::lade_text(text, "test.wub", annehmen);
    EXPECT_TRUE(l.ergebnis) << l.ergebnis.meldung;
    return *l.buch;
}

void gleicheAntworten(const wurfbuch::Schusswerte& a, const wurfbuch::Schusswerte& b) {
    using wurfbuch::Schusswerte;
    // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, which == would not.
    auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    for (float Schusswerte::*feld : std::initializer_list<float Schusswerte::*>{&Schusswerte::entfernung, &Schusswerte::aufsatz, &Schusswerte::vorhalt, &Schusswerte::flugzeit,
          &Schusswerte::ueberstand, &Schusswerte::zielhoehenueberstand})
        EXPECT_EQ(bits(a.*feld), bits(b.*feld)) << a.*feld << " against " << b.*feld;
    for (int k = 0; k < wurfbuch::BEDINGUNGSZAHL; ++k)
        EXPECT_EQ(bits(a.bedingungsueberstand[k]), bits(b.bedingungsueberstand[k]));
    for (bool Schusswerte::*feld : std::initializer_list<bool Schusswerte::*>{&Schusswerte::ausserhalb_der_tafel, &Schusswerte::bedingung_extrapoliert, &Schusswerte::zielhoehe_ausserhalb,
          &Schusswerte::zielhoehe_ohne_abschnitte, &Schusswerte::buch_fehlerhaft, &Schusswerte::eingabe_unmoeglich,
          &Schusswerte::zielhoehe_unmoeglich, &Schusswerte::antwort_unmoeglich})
        EXPECT_EQ(a.*feld, b.*feld);
    for (unsigned Schusswerte::*feld : std::initializer_list<unsigned Schusswerte::*>{&Schusswerte::bedingungen_ohne_tafel, &Schusswerte::bedingungen_extrapoliert,
                                        &Schusswerte::bedingungen_unmoeglich, &Schusswerte::bedingungen_zu_weit})
        EXPECT_EQ(a.*feld, b.*feld);
    EXPECT_EQ(a.status, b.status);
}
