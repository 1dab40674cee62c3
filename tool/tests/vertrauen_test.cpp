// The cases an application meets (tests/vertrauensfaelle.txt), through
// `wurfbuch firing`: the tool answers with the status the library gives,
// and refuses where it refuses.
#include "pruefhilfen.h"
#include "vertrauensfaelle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

std::string zahltext(double x) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", x);
    return text;
}

// The tool's options for the conditions, by keyword.
std::string option(const std::string& bedingung) {
    if (bedingung == "LUFTDRUCK") return "--pressure";
    if (bedingung == "LUFTTEMP") return "--air-temp";
    if (bedingung == "DELTA_V0") return "--dv0";
    if (bedingung == "QUERWIND") return "--crosswind";
    return "--powder-temp";
}

std::vector<std::string> argumente(const vertrauen::Fall& f) {
    const std::string frage = f.frage.substr(f.frage.rfind('_') + 1);
    // The tool takes an elevation in mils.
    const double wert = frage == "elevation" ? static_cast<double>(f.wert) / wurfbuch::MIL : f.wert;
    std::vector<std::string> a = {"firing", std::string(WURFBUCH_QUELLORDNER) + "/" + f.buch, "--" + frage,
                                  zahltext(wert), "--format", "json", "--extrapolate"};
    for (const auto& [name, w] : f.bedingungen) a.insert(a.end(), {option(name), zahltext(w)});
    if (f.mit_ziel) a.insert(a.end(), {"--target-angle", zahltext(f.ziel_strich)});
    if (f.annehmen) a.push_back("--ignore-errors");
    return a;
}

// The statuses whose answer the library refuses.
bool verweigert(const std::string& schluessel) {
    for (auto s : {wurfbuch::Antwortstatus::in_tafel, wurfbuch::Antwortstatus::extrapoliert,
                   wurfbuch::Antwortstatus::jenseits_scheitel, wurfbuch::Antwortstatus::nicht_beruecksichtigt})
        if (schluessel == wurfbuch::schluessel(s)) return false;
    return true;
}

}  // namespace

TEST(Vertrauen, DasWerkzeugZeigtDenStatusDerBibliothek) {
    for (const vertrauen::Fall& f :
         vertrauen::faelle(std::string(WURFBUCH_QUELLORDNER) + "/tests/vertrauensfaelle.txt")) {
        SCOPED_TRACE(f.name);
        const Lauf lauf = starte(argumente(f));
        if (verweigert(f.status)) {
            EXPECT_NE(lauf.status, 0) << lauf.aus;
            EXPECT_EQ(lauf.aus, "");
            continue;
        }
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_EQ(nlohmann::json::parse(lauf.aus)["status"], f.status) << lauf.fehler;
    }
}

// A time of flight in a column labelled in mils: the library keeps its
// values as they stand, and so does the tool, whatever the label says.
TEST(Vertrauen, EinheitenWieDieBibliothekSieAnwendet) {
    const Lauf lauf = starte({"firing", std::string(WURFBUCH_QUELLORDNER) + "/tests/vertrauen/flugzeit_strich.wub",
                              "--range", "3000", "--format", "json", "--ignore-errors"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const nlohmann::json j = nlohmann::json::parse(lauf.aus);
    EXPECT_FLOAT_EQ(j["result"]["FLUGZEIT"].get<float>(), 7.9f);
    EXPECT_FLOAT_EQ(j["result"]["AUFSATZ"].get<float>(), 91.5f);
}
