#include "hilfen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

std::string schreibeDatei(const std::string& text, const std::string& name) {
    static int zaehler = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "ohne_test";
    for (auto& c : test) {
        if (c == '/') c = '_';
    }
    // The process id keeps two test runs at once (two build folders) from writing each other's files.
    std::string pfad =
        ::testing::TempDir() + test + "_" + std::to_string(getpid()) + "_" + std::to_string(zaehler++) + "_" + name;
    std::ofstream(pfad, std::ios::binary) << text;
    return pfad;
}

std::unique_ptr<Wurfbuch> lade(const std::string& text) { return ladeDatei(schreibeDatei(text)); }

std::unique_ptr<Wurfbuch> ladeDatei(const std::string& pfad) {
    std::size_t trenner = pfad.rfind('/');
    return std::make_unique<Wurfbuch>(pfad.substr(0, trenner + 1), pfad.substr(trenner + 1), "");
}

void setzePfad(Wurfbuch& w, const std::string& pfad) {
    std::size_t trenner = pfad.rfind('/');
    w.WB_setze_pfad(pfad.substr(0, trenner + 1), pfad.substr(trenner + 1), "");
}

std::string ladeFehler(const std::string& text) {
    try {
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
