#include "hilfen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

std::string schreibeDatei(const std::string& text, const std::string& name) {
    static int zaehler = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "ohne_test";
    for (auto& c : test) {
        if (c == '/') c = '_';
    }
    std::string pfad = ::testing::TempDir() + test + "_" + std::to_string(zaehler++) + "_" + name;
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

WurfbuchInnen::Scanner::Scanner(const std::string& inhalt) : text(inhalt) {
    Buchtext b;
    schreibeKopf(b);
    schreibeTafel(b, standardTafel());
    buch = lade(b.str());
    std::memset(buch->zeile, 0, sizeof buch->zeile);
    buch->inhalt = text.data();
    buch->inhalt_laenge = static_cast<long long>(text.size());
    buch->lese_pos = 0;
    buch->lese_ende = 0;
    buch->fenster_anfang = -1;
    std::memset(buch->treffer, 0, sizeof buch->treffer);
    buch->abschnitt_ende = 1LL << 40;
    buch->zeilen_nr = 0;
}

WurfbuchInnen::Scanner::~Scanner() { buch->inhalt = nullptr; }
