// Replays every seed and every saved fuzz finding through the fuzz targets'
// drivers: each must run without a crash (a refused book is fine).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "treiber.h"
#if WURFBUCH_MIT_WERKZEUG
#include "werkzeug_treiber.h"
#endif

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> dateienIn(const fs::path& ordner) {
    std::vector<fs::path> dateien;
    if (!fs::is_directory(ordner)) return dateien;
    for (const auto& eintrag : fs::directory_iterator(ordner)) {
        if (eintrag.is_regular_file()) dateien.push_back(eintrag.path());
    }
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

std::vector<std::uint8_t> lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// Runs the driver on every file of korpus/<art> and regression/<art>, and of
// <folder>/<art> when WURFBUCH_FUZZ_NOCHMAL names a folder (a corpus grown by
// a longer run, replayed under valgrind, say); returns how many seeds there
// were in korpus/<art>.
std::size_t spieleAb(const std::string& art, void (*treiber)(const std::uint8_t*, std::size_t)) {
    const fs::path wurzel = WURFBUCH_FUZZ_ORDNER;
    std::vector<fs::path> ordner = {wurzel / "korpus" / art, wurzel / "regression" / art};
    if (const char* nochmal = std::getenv("WURFBUCH_FUZZ_NOCHMAL")) ordner.push_back(fs::path(nochmal) / art);
    std::size_t saaten = 0;
    for (const auto& o : ordner) {
        for (const auto& datei : dateienIn(o)) {
            SCOPED_TRACE(datei.string());
            std::vector<std::uint8_t> daten = lies(datei);
            treiber(daten.data(), daten.size());
            if (o == ordner[0]) ++saaten;
        }
    }
    return saaten;
}

TEST(Regression, BuecherLadenOhneAbsturz) { EXPECT_GT(spieleAb("buch", pruefeBuch), 0u); }

TEST(Regression, PruefungOhneAbsturz) { EXPECT_GT(spieleAb("buch", pruefePruefung), 0u); }

TEST(Regression, AufrufeOhneAbsturz) { EXPECT_GT(spieleAb("aufrufe", pruefeAufrufe), 0u); }

TEST(Regression, TabellenOhneAbsturz) { EXPECT_GT(spieleAb("tabellen", pruefeTabellen), 0u); }

#if WURFBUCH_MIT_WERKZEUG
// The tool's target starts from the books; its own findings are kept in
// regression/werkzeug.
TEST(Regression, WerkzeugOhneAbsturz) {
    EXPECT_GT(spieleAb("buch", pruefeWerkzeug), 0u);
    spieleAb("werkzeug", pruefeWerkzeug);
}
#endif

}  // namespace
