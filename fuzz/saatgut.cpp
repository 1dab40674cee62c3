// Writes the seed inputs of the fuzz targets:
//   wurfbuch_saatgut <folder>
// puts books into <folder>/buch, call sequences into <folder>/aufrufe, and
// the tables of books (a manifest and its CSV files, joined by form feeds)
// into <folder>/tabellen. The committed seeds in fuzz/korpus were made with
// it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Buchmodell.h"
#include "Wurfbuch.h"
#include "buchtext.h"
#include "sammlung.h"
#include "tabellenbuch.h"
#include "treiber.h"

namespace {

void schreibe(const std::filesystem::path& datei, const std::string& inhalt) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus << inhalt;
    if (!aus) {
        std::fprintf(stderr, "cannot write %s\n", datei.c_str());
        std::exit(1);
    }
}

// A book with as many target-elevation sections as an object holds, or one
// more.
std::string abschnitte(int anzahl) {
    Buchtext b;
    schreibeKopf(b);
    for (int i = 0; i < anzahl; ++i) {
        Tafel t = standardTafel();
        t.winkel = std::to_string(i);
        schreibeTafel(b, t);
    }
    return b.str();
}

// A standard table that gives FLUGZEIT in the third column and no VORHALT.
std::string nurFlugzeit() {
    Buchtext b;
    schreibeKopf(b);
    Tafel t;
    t.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "FLUGZEIT = (3) [SEC]"};
    t.zeilenlaenge = 3;
    t.zeilen = {"1000 100 3.0", "2000 250 6.5", "3000 450 11.0"};
    schreibeTafel(b, t);
    return b.str();
}

// Numbers beyond the range of double where the readers convert whole texts:
// a target elevation angle and a correction table.
std::string ueberlauf() {
    Buchtext b;
    schreibeKopf(b);
    for (const char* winkel : {"0", "1e999", "-1e999"}) {
        Tafel t = standardTafel();
        t.winkel = winkel;
        schreibeTafel(b, t);
    }
    schreibeKorrektur(b, "PULVERTEMP", "DELTA_V0", {"-30 1e999", "21 0", "1" + std::string(400, '0') + " 8"});
    return b.str();
}

// A PARABEL book with two comment lines among its rows, each as long as a
// line the reader takes at once: two characters more make its tail a row.
std::string parabelMitLangenKommentaren() {
    std::string text = buecher::parabel();
    const std::string kommentar = "#" + std::string(510, '.') + "\n";
    const std::size_t zeile = text.find("\n", text.find("DATENBLOCK")) + 1;
    return text.insert(text.find("\n", zeile) + 1, kommentar + kommentar);
}

std::string kleinbuchstaben(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// The tables of a book as the tables target reads them: the manifest, then
// the CSV files in the order it names them; each CSV file rewritten by
// `csv` (as it is, by default).
std::string tabellenEingabe(const std::string& buch, std::string (*csv)(const std::string&) = nullptr) {
    buecher::Verzeichnis v;
    v.schreibe("buch", buch);
    const Wurfbuch w(v.pfad(), "buch", "");
    std::string eingabe;
    for (const tabellen::Tabellentext& d : tabellen::tabellentexte(WB_buchmodell(w.WB_ansicht()))) {
        if (!eingabe.empty()) eingabe += kTabellenTrenner;
        eingabe += eingabe.empty() || csv == nullptr ? d.inhalt : csv(d.inhalt);
    }
    return eingabe;
}

// A CSV file as a spreadsheet with a decimal comma writes it.
std::string mitSemikolon(const std::string& csv) {
    std::string t = csv;
    for (char& c : t) c = c == ',' ? ';' : c == '.' ? ',' : c;
    return t;
}

// A CSV file with a byte-order mark and CR-LF line ends.
std::string mitBomUndCrLf(const std::string& csv) { return "\xEF\xBB\xBF" + buecher::mitCrLf(csv); }

// A call sequence in the encoding the call target reads: the first byte picks
// the book, then one byte per operation followed by its arguments.
class Folge {
public:
    explicit Folge(int buch) { b_.push_back(static_cast<char>(buch)); }
    const std::string& str() const { return b_; }

    // Values by their place in the target's list of usual values.
    enum Wert : std::uint8_t {
        NULL_ = 0,
        NAN_ = 4,
        INF_ = 5,
        MINUS_INF = 6,
        GROESST = 7,
        E1000 = 10,
        E2000 = 11,
        E3000 = 12,
        E20000 = 13,
        W01 = 14,
        W5 = 15,
        W10 = 16,
        W2_5 = 17,
        LUFTDRUCK = 19,
        LUFTTEMP = 20,
        PULVERTEMP = 21,
        E6000 = 22
    };

    Folge& tafelwerte(int selektor, Wert wert, const Wert (&bedingung)[5]) {
        op(0).byte(selektor).byte(wert);
        for (Wert w : bedingung) byte(w);
        return *this;
    }
    Folge& tafelwerteRoh(std::uint32_t selektor, std::uint32_t wert_bits) {
        op(0).byte(0xF0).wort(selektor).byte(0xFF).wort(wert_bits);
        for (int i = 0; i < 5; ++i) byte(NAN_);
        return *this;
    }
    Folge& artillerie(int selektor, Wert wert) { return op(1).byte(selektor).byte(wert).byte(NULL_); }
    Folge& zielhoehenwinkel(Wert winkel) { return op(2).byte(winkel); }
    Folge& stdParameter(const std::string& parameter, const std::string& spalte) {
        return op(3).text(parameter).text(spalte);
    }
    Folge& abfragen() { return op(4); }
    // Folder of the process, one of the example books, default extension; loaded.
    Folge& ladeBuch(int name) { return op(5).byte(0).byte(name).byte(0).byte(0); }
    // A path longer than an object holds, loaded (refused).
    Folge& ladeLangenPfad() { return op(5).byte(5).byte(100).byte(5).byte(50).byte(0).byte(0); }
    Folge& laden() { return op(7); }
    Folge& kopieVon(int buch) { return op(8).byte(buch); }
    Folge& bewegeVon(int buch) { return op(9).byte(buch); }
    Folge& selbstzuweisung() { return op(10); }
    Folge& kopieUndBewegung() { return op(11); }

private:
    Folge& op(int nummer) { return byte(nummer); }
    Folge& byte(int b) {
        b_.push_back(static_cast<char>(b));
        return *this;
    }
    Folge& wort(std::uint32_t w) {
        for (int i = 3; i >= 0; --i) byte(static_cast<int>((w >> (8 * i)) & 0xFF));
        return *this;
    }
    Folge& text(const std::string& s) {
        byte(static_cast<int>(s.size()));
        b_ += s;
        return *this;
    }
    std::string b_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path ziel = argv[1];
    fs::create_directories(ziel / "buch");
    fs::create_directories(ziel / "aufrufe");
    fs::create_directories(ziel / "tabellen");

    const std::string voll = buecher::voll();
    const std::string einfach = buecher::einfach();
    const std::pair<const char*, std::string> buecher_[] = {
        {"einfach.wub", einfach},
        {"voll.wub", voll},
        {"elevation.wub", buecher::elevation()},
        {"parabel.wub", buecher::parabel()},
        {"zuviele_zeilen.wub", buecher::zuvieleZeilen()},
        {"ohne_muni_parameter.wub", buecher::ohneMuniParameter()},
        {"einfach_crlf.wub", buecher::mitCrLf(einfach)},
        {"elevation_crlf.wub", buecher::mitCrLf(buecher::elevation())},
        {"parabel_crlf.wub", buecher::mitCrLf(buecher::parabel())},
        {"parabel_lange_kommentare.wub", parabelMitLangenKommentaren()},
        {"voll_kleinbuchstaben.wub", kleinbuchstaben(voll)},
        {"voll_abgeschnitten.wub", voll.substr(0, voll.size() / 2)},
        {"nur_kopf.wub", einfach.substr(0, einfach.find("STANDARD_TAFEL"))},
        {"nur_flugzeit.wub", nurFlugzeit()},
        {"ueberlauf.wub", ueberlauf()},
        {"abschnitte_25.wub", abschnitte(25)},
        {"abschnitte_26.wub", abschnitte(26)},
    };
    for (const auto& b : buecher_) schreibe(ziel / "buch" / b.first, b.second);

    const std::pair<const char*, std::string> tafeln[] = {
        {"einfach", tabellenEingabe(einfach)},
        {"voll", tabellenEingabe(voll)},
        {"elevation", tabellenEingabe(buecher::elevation())},
        {"parabel", tabellenEingabe(buecher::parabel())},
        {"voll_semikolon", tabellenEingabe(voll, mitSemikolon)},
        {"einfach_bom_crlf", tabellenEingabe(einfach, mitBomUndCrLf)},
    };
    for (const auto& t : tafeln) schreibe(ziel / "tabellen" / t.first, t.second);

    using F = Folge;
    const F::Wert norm[5] = {F::LUFTDRUCK, F::LUFTTEMP, F::NULL_, F::NULL_, F::PULVERTEMP};
    const F::Wert odd[5] = {F::NAN_, F::INF_, F::MINUS_INF, F::GROESST, F::NULL_};
    for (int buch = 0; buch < 4; ++buch) {
        Folge f(buch);
        f.tafelwerte(0, F::E2000, norm)
            .tafelwerte(1, F::W01, norm)
            .tafelwerte(2, F::W10, odd)
            .artillerie(0, F::E3000)
            .artillerie(1, F::W01)
            .zielhoehenwinkel(F::W5)
            .zielhoehenwinkel(F::W2_5)
            .stdParameter("LUFTDRUCK", "AUFSATZ")
            .stdParameter("PULVERTEMP", "")
            .abfragen()
            .ladeBuch((buch + 1) % 4)
            .tafelwerte(0, F::E1000, norm)
            .kopieVon(2)
            .bewegeVon(3)
            .selbstzuweisung()
            .kopieUndBewegung()
            .laden()
            .ladeLangenPfad()
            .tafelwerte(3, F::E20000, odd)
            .artillerie(0, F::E6000);
        schreibe(ziel / "aufrufe" / ("folge_" + std::to_string(buch)), f.str());
    }
    Folge fremd(2);
    fremd.tafelwerteRoh(7, 0x7FC00000u).tafelwerteRoh(0x80000000u, 0x7F800000u).zielhoehenwinkel(F::NAN_);
    schreibe(ziel / "aufrufe" / "fremde_selektoren", fremd.str());
    return 0;
}
