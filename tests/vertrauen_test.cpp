// The cases an application meets (vertrauensfaelle.txt), on wurfbuch::Buch:
// each with its status, refused answers NaN, usable ones finite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "vertrauensfaelle.h"
#include "wurfbuch/Buch.h"
#include "wurfbuch/Buchformat.h"

// Buch.h stands alone: the compatibility interface does not come with it.
#ifdef WURFBUCH_H
#error "wurfbuch/Buch.h brings Wurfbuch.h with it"
#endif

using wurfbuch::Antwortstatus;
using wurfbuch::Bedingung;
using wurfbuch::Buch;

namespace {

std::string quelle(const std::string& pfad) { return std::string(WURFBUCH_QUELLORDNER) + "/" + pfad; }

wurfbuch::Bedingungen bedingungen(const vertrauen::Fall& f) {
    wurfbuch::Bedingungen b;
    for (const auto& [name, wert] : f.bedingungen) {
        std::optional<float>* feld = name == "LUFTDRUCK" ? &b.luftdruck
                                     : name == "LUFTTEMP" ? &b.lufttemp
                                     : name == "DELTA_V0" ? &b.delta_v0
                                     : name == "QUERWIND" ? &b.querwind
                                     : name == "PULVERTEMP" ? &b.pulvertemp
                                                            : nullptr;
        if (feld == nullptr) throw std::runtime_error("no condition " + name);
        *feld = wert;
    }
    return b;
}

// The status of the case's answer, and whether its values are what the
// status says: NaN where it refuses, finite where it answers.
struct Antwort {
    Antwortstatus status;
    bool werte_passen;
};

Antwort antwort(const Buch& buch, const vertrauen::Fall& f) {
    const auto passen = [](Antwortstatus s, std::initializer_list<float> werte) {
        for (float w : werte)
            if (std::isfinite(w) == wurfbuch::verweigert(s)) return false;
        return true;
    };
    if (f.frage.rfind("parabel_", 0) == 0) {
        const wurfbuch::Parabelwerte p = f.frage == "parabel_range"       ? buch.parabel_nach_entfernung(f.wert)
                                         : f.frage == "parabel_elevation" ? buch.parabel_nach_aufsatz(f.wert)
                                                                          : buch.parabel_nach_flugzeit(f.wert);
        return {p.status, passen(p.status, {p.flach.drift})};
    }
    const wurfbuch::Bedingungen b = bedingungen(f);
    const wurfbuch::Schusswerte s = f.frage == "range"       ? buch.nach_entfernung(f.wert, b)
                                    : f.frage == "elevation" ? buch.nach_aufsatz(f.wert, b)
                                                             : buch.nach_flugzeit(f.wert, b);
    return {s.status, passen(s.status, {s.vorhalt})};
}

}  // namespace

TEST(Vertrauen, JederFallMitSeinemStatus) {
    const std::vector<vertrauen::Fall> faelle = vertrauen::faelle(quelle("tests/vertrauensfaelle.txt"));
    ASSERT_GE(faelle.size(), 48u);
    for (const vertrauen::Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        wurfbuch::Ladeoptionen optionen;
        optionen.fehler_annehmen = f.annehmen;
        const wurfbuch::Ladung l = Buch::lade_datei(quelle(f.buch), optionen);
        ASSERT_TRUE(l.buch) << l.ergebnis.meldung;
        Buch buch = *l.buch;
        if (f.mit_ziel) buch = buch.fuer_zielhoehe(f.ziel_strich * wurfbuch::MIL);
        const Antwort a = antwort(buch, f);
        EXPECT_EQ(wurfbuch::schluessel(a.status), f.status);
        EXPECT_TRUE(a.werte_passen) << wurfbuch::statustext(a.status);
    }
}

// What the table cannot spell: the calls' own guarantees.
TEST(Vertrauen, WasDieTabelleNichtSchreibt) {
    const Buch buch = *Buch::lade_datei(quelle("examples/feldhaubitze.wub")).buch;
    // A target angle that is no number: NaN, and every answer refused.
    const Buch ohne = buch.fuer_zielhoehe(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(ohne.zielhoehe()));
    EXPECT_EQ(ohne.nach_entfernung(8000.0f).status, Antwortstatus::nicht_endlich);
    // One unit for every angle: 50 mil in radians is the section at 50.
    const Buch fuenfzig = buch.fuer_zielhoehe(50 * wurfbuch::MIL);
    EXPECT_FLOAT_EQ(fuenfzig.zielhoehe() / wurfbuch::MIL, 50.0f);
    EXPECT_NE(fuenfzig.nach_entfernung(8000.0f).aufsatz, buch.nach_entfernung(8000.0f).aufsatz);
    // A Buch moved from stays a copy and answers.
    Buch quelle_buch = buch;
    const Buch ziel = std::move(quelle_buch);
    EXPECT_EQ(quelle_buch.nach_entfernung(8000.0f).status, Antwortstatus::in_tafel);  // NOLINT: moved from
    EXPECT_EQ(quelle_buch.kopf().v0, ziel.kopf().v0);                              // NOLINT
    // The conditions named in the marks.
    wurfbuch::Bedingungen b;
    b.luftdruck = 0.0f, b.querwind = 500.0f;
    const wurfbuch::Schusswerte s = buch.nach_entfernung(8000.0f, b);
    EXPECT_EQ(s.bedingungen_unmoeglich, wurfbuch::bit(Bedingung::luftdruck));
    EXPECT_NE(s.bedingungen_zu_weit & wurfbuch::bit(Bedingung::querwind), 0u);
    EXPECT_EQ(s.status, Antwortstatus::unmoeglich);
    EXPECT_GT(s.bedingungsueberstand[static_cast<int>(Bedingung::querwind)], 1.0f);
    // How far an answer extrapolates, for a tighter limit of the caller's own.
    EXPECT_FLOAT_EQ(buch.nach_entfernung(14125.0f).ueberstand, 0.5f);
    EXPECT_EQ(buch.nach_entfernung(8000.0f).ueberstand, 0.0f);
    // An inverse PARABEL answer names its branch.
    const Buch moerser = *Buch::lade_datei(quelle("examples/moerser.wub")).buch;
    EXPECT_EQ(moerser.parabel_nach_aufsatz(1000 * wurfbuch::MIL).ast, wurfbuch::Ast::steil);
    EXPECT_EQ(moerser.parabel_nach_aufsatz(300 * wurfbuch::MIL).ast, wurfbuch::Ast::flach);
}

// A file longer than the largest book is not read at all; a sparse one
// shows it without taking the disk.
TEST(Vertrauen, EineZuGrosseDateiWirdNichtGelesen) {
    const std::string pfad = ::testing::TempDir() + std::to_string(getpid()) + "_zu_gross.wub";
    {
        std::ofstream f(pfad, std::ios::binary);
    }
    std::filesystem::resize_file(pfad, static_cast<std::uintmax_t>(Buchformat::GROESSTES_BUCH) + 1);
    const wurfbuch::Ladung l = Buch::lade_datei(pfad);
    EXPECT_EQ(l.ergebnis.code, wurfbuch::Ladecode::datei_zu_gross);
    EXPECT_NE(l.ergebnis.meldung.find("larger than the largest book"), std::string::npos) << l.ergebnis.meldung;
    std::filesystem::remove(pfad);
    // An empty text is called a text.
    EXPECT_NE(Buch::lade_text("").ergebnis.meldung.find("the text is empty"), std::string::npos);
}

// The header's version is the library's, and the project's.
TEST(Vertrauen, EineVersion) {
    EXPECT_STREQ(wurfbuch::version(), WURFBUCH_VERSION);
    EXPECT_STREQ(wurfbuch::version(), WURFBUCH_PROJEKTVERSION);
}

// A book with check errors keeps its findings in every copy.
TEST(Vertrauen, EinFehlerhaftesBuchBehaeltSeineBefunde) {
    const wurfbuch::Ladung l = Buch::lade_datei(quelle("tests/vertrauen/falscher_parameter.wub"));
    ASSERT_TRUE(l.buch);
    EXPECT_FALSE(l.fehlerfrei());
    const Buch kopie = l.buch->fuer_zielhoehe(0.0f);
    EXPECT_FALSE(kopie.fehlerfrei());
    EXPECT_FALSE(kopie.fehler_angenommen());
    EXPECT_EQ(kopie.befunde().size(), l.befunde.size());
    EXPECT_TRUE(kopie.nach_entfernung(3000.0f).buch_fehlerhaft);
}
