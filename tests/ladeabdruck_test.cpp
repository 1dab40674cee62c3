// The load, bit for bit: everything it fills (the record, the trace the
// checker reads, the failure with its kind, position and message) over
// composed books, the example books, the fuzz seeds and findings, generated
// books of 600 rows and thousands of damaged copies of them, folded into one
// fingerprint per group of books. The fingerprints were taken from the
// reader as it was before its faster paths; a change of the reader that
// changes one changes what a load gives.
//
// A change that is meant to change what a load gives must say so: the test
// prints the new fingerprint of each group, to be written in below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "hilfen.h"
#include "lesen/leser.h"
#include "lesen/lesespur.h"
#include "sammlung.h"

namespace {

// FNV-1a over the bytes of every value, field by field (never padding).
class Abdruck {
public:
    void bytes(const void* p, std::size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) wert_ = (wert_ ^ b[i]) * 1099511628211ULL;
    }
    template <class T>
    void operator()(const T& x) {
        static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value, "a plain value");
        bytes(&x, sizeof x);
    }
    void operator()(const std::string& s) {
        (*this)(s.size());
        bytes(s.data(), s.size());
    }
    template <std::size_t N>
    void operator()(const char (&s)[N]) {
        bytes(s, N);
    }
    std::uint64_t wert() const { return wert_; }

private:
    std::uint64_t wert_ = 14695981039346656037ULL;
};

void zeilen(Abdruck& a, const Tafelzeilen& z) {
    a(z.platz());
    for (int i = 0; i < z.platz(); ++i) a.bytes(z[i].werte, sizeof z[i].werte);
}

void satz(Abdruck& a, const Tafelsatz& s) {
    a(s.platz());
    a(s.belegt());
    for (const Satztafel& t : s) {
        a(t.anzahl_elev_tafeln);
        a(t.zeilen);
        for (int i : t.spalten_index) a(i);
        a(t.belegung.zeilenlaenge);
        a(t.belegung.zielhoehenwinkel);
        a(t.belegung.parameter);
        for (int j = 0; j < BESCHREIBER; ++j) {
            a(t.belegung.spalte[j].name);
            a(t.belegung.spalte[j].einheit);
            a(t.belegung.spalte[j].wert);
        }
        zeilen(a, t.daten);
    }
}

void buch(Abdruck& a, const Buchinhalt& b) {
    const param_typ& p = b.para;
    a(p.munition);
    a(p.version);
    a(p.ballistik);
    a(p.parabel);
    for (float x : {p.zielhoehenwinkel, p.kaliber, p.masse, p.v_0, p.luftdruck, p.lufttemp, p.delta_v0, p.querwind,
                    p.pulvertemp, p.laengswind, p.min, p.max, p.delta, p.scheitel})
        a(x);
    for (const elev_typ& e : b.elev) {
        a(e.zielhoehenwinkel);
        a(e.datei_pos);
    }
    a(b.anzahl_elev);
    satz(a, b.tafel);
    a(b.saetze.size());
    for (std::size_t i = 0; i < b.saetze.size(); ++i) satz(a, b.saetze[i]);
    a(b.korrektur.platz());
    a(b.korrektur.belegt());
    for (const Korrekturtafel& k : b.korrektur) {
        a(k.parameter);
        a(k.belegung);
        a(k.zeilen);
        zeilen(a, k.daten);
    }
    a(b.spalten.aufsatz);
    a(b.spalten.vorhalt);
    a(b.spalten.flugzeit);
    a(b.stand.status);
    a(b.stand.meldung);
    a(b.stand.position);
    a(b.belegte_zeilen);
}

void spur(Abdruck& a, const Lesespur& s) {
    a(s.vorkommen.size());
    for (const Vorkommen& v : s.vorkommen) {
        a(v.position);
        a(v.endzeile);
        a(v.winkel);
    }
    a(s.kopf.block);
    a(s.kopf.schluessel.size());
    for (const Kopfspur::Schluessel& k : s.kopf.schluessel) {
        a(k.name);
        a(k.position);
    }
    a(s.kopf.fenster);
    a(s.kopf.scheitel);
    a(s.kopf.ballistik);
    a(s.abschnitte.size());
    for (const Abschnittspur& ab : s.abschnitte) {
        a(ab.nummer);
        a(ab.anfang);
        a(ab.ende);
        for (const Tafelspur& t : ab.tafel) {
            for (long long x : {t.kopfzeile, t.parameterzeile, t.fenster, t.belegung, t.weiter, t.zeilenkopf,
                                t.zeilenlaenge, t.datenblock, t.ende})
                a(x);
            a(t.gelesen);
            a(t.zeilen.size());
            for (long long z : t.zeilen) a(z);
        }
        for (const Korrekturspur& k : ab.korrektur) {
            a(k.schluessel);
            a(k.gelesen);
            a(k.klammer);
        }
    }
}

// One load of the text into the record, with a trace or without, into the
// fingerprint: what it filled and how it failed.
void lade(Abdruck& a, const std::string& text, Buchinhalt& b, bool mit_spur) {
    Lesespur s;
    try {
        leseBuch(text.data(), static_cast<long long>(text.size()), "buch.wub", b, mit_spur ? &s : nullptr);
        a(std::string("geladen"));
    } catch (const Ladefehler& f) {
        a(f.art);
        a(f.position);
        a(std::string(f.what()));
        a(f.schluessel);
    }
    buch(a, b);
    if (mit_spur) spur(a, s);
}

// Every book loaded into a new record with and without a trace, and into the
// record that held the book before it.
std::uint64_t abdruck(const std::vector<std::string>& texte) {
    Abdruck a;
    Buchinhalt weiter;
    for (const std::string& text : texte) {
        Buchinhalt neu;
        lade(a, text, neu, true);
        Buchinhalt ohne_spur;
        lade(a, text, ohne_spur, false);
        lade(a, text, weiter, false);
    }
    return a.wert();
}

std::string lies(const std::filesystem::path& datei) {
    std::ifstream f(datei, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The files of a folder of the sources, by name; only those that end in
// `endung` where one is given.
std::vector<std::string> dateien(const char* ordner, const char* endung = nullptr) {
    std::vector<std::filesystem::path> pfade;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(WURFBUCH_QUELLORDNER) / ordner))
        if (e.is_regular_file() && (endung == nullptr || e.path().extension() == endung)) pfade.push_back(e.path());
    std::sort(pfade.begin(), pfade.end());
    std::vector<std::string> texte;
    for (const auto& p : pfade) texte.push_back(lies(p));
    return texte;
}

std::vector<std::string> zusammengesetzte() {
    using namespace buecher;
    std::vector<std::string> texte = {einfach(), voll(), elevation(), parabel(), zuvieleZeilen(), ohneMuniParameter()};
    for (std::size_t i = 0, n = texte.size(); i < n; ++i) texte.push_back(mitCrLf(texte[i]));
    texte.push_back(rohrBuch({3, 4, 40}));
    return texte;
}

// Damaged copies, the same on every machine (the generator's raw numbers
// only): bytes replaced by those the readers treat apart, keywords and
// numbers of every form put in, stretches cut out or doubled, long lines,
// the text cut short.
std::vector<std::string> beschaedigte(const std::vector<std::string>& vorlagen, int je_vorlage) {
    static const char ZEICHEN[] = "\0\n\r \t-.+09eExX#{}()[]=\"aZ_\xff\x80";
    static const char* const EINSAETZE[] = {
        "ENDE",         "STANDARD_TAFEL", "NICHT_STD-Tafel", "ENDE STANDARD_TAFEL", "ENDE NICHT_STD-Tafel",
        "DATENBLOCK",   "ZEILENLAENGE",   "BELEGUNG",        "KORREKTUR_TAFEL",     "ENDE KORREKTUR_TAFEL",
        "PARAMETER",    "ZIELHOEHENWINKEL = 7.5", "WURF_BUCH", "SCHEITEL = 12",     "BALLISTIK \"PARABEL\"",
        "123456789012345", "1234567890123456", "-0", "-.5", ".", "-", "1-2", "1.2.3", "0.1000000000000000055511",
        "99999999999999999999999999999999999999999", "0.00000000000000000000000000000000000000000000001",
        "  12 -3.5 7\n", "\n#\n", "\r\n", "{", "}", "= (3) [MIL]"};
    std::mt19937 zufall(29);
    auto bis = [&zufall](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(zufall()) % n; };
    std::vector<std::string> texte;
    for (const std::string& vorlage : vorlagen) {
        for (int k = 0; k < je_vorlage; ++k) {
            std::string t = vorlage;
            const int eingriffe = 1 + static_cast<int>(bis(4));
            for (int e = 0; e < eingriffe; ++e) {
                const std::size_t stelle = bis(t.size() + 1);
                switch (bis(7)) {
                    case 0:
                        if (stelle < t.size()) t[stelle] = ZEICHEN[bis(sizeof ZEICHEN - 1)];
                        break;
                    case 1:
                        t.insert(stelle, EINSAETZE[bis(std::size(EINSAETZE))]);
                        break;
                    case 2:
                        t.erase(stelle, bis(200));
                        break;
                    case 3: {
                        const std::size_t von = bis(t.size() + 1);
                        t.insert(stelle, t.substr(von, bis(300)));
                        break;
                    }
                    case 4:
                        t.insert(stelle, std::string(500 + bis(40), bis(2) == 0 ? 'a' : '7'));
                        break;
                    case 5:
                        t.resize(stelle);
                        break;
                    default:
                        t.insert(stelle, 1, ZEICHEN[bis(sizeof ZEICHEN - 1)]);
                        break;
                }
            }
            texte.push_back(std::move(t));
        }
    }
    return texte;
}

struct Gruppe {
    const char* name;
    std::vector<std::string> (*texte)();
    std::uint64_t erwartet;
};

const Gruppe GRUPPEN[] = {
    {"composed books", zusammengesetzte, 0x43e1f797b8e919a0ULL},
    {"example books", [] { return dateien("examples", ".wub"); }, 0x38ac0c655eded24dULL},
    {"fuzz seeds", [] { return dateien("fuzz/korpus/buch"); }, 0xc0d1b7ce61dd0f11ULL},
    {"fuzz findings", [] { return dateien("fuzz/regression/buch"); }, 0xe06457f396cf8bf5ULL},
    {"generated 600-row books",
     [] {
         return std::vector<std::string>{buecher::rohrBuch({1, 12, 600}), buecher::rohrBuch({3, 2, 600}),
                                         buecher::parabelBuch(600)};
     },
     0xf7a86a2914a879b5ULL},
    {"damaged composed books", [] { return beschaedigte(zusammengesetzte(), 150); }, 0x90251f6f003e9602ULL},
    {"damaged example books and seeds",
     [] {
         std::vector<std::string> vorlagen = dateien("examples", ".wub");
         for (std::string& t : dateien("fuzz/korpus/buch")) vorlagen.push_back(std::move(t));
         return beschaedigte(vorlagen, 40);
     },
     0x16da23e282cf0eeeULL},
};

TEST(Ladeabdruck, JedeLadungGibtWasSieGab) {
    for (const Gruppe& g : GRUPPEN) {
        const std::uint64_t wert = abdruck(g.texte());
        EXPECT_EQ(wert, g.erwartet) << g.name << ": the load now gives 0x" << std::hex << wert;
    }
}

}  // namespace
