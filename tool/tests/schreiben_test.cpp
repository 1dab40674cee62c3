// The tool's writes under faults and misuse, run as a user runs the tool: an
// output named as one of the inputs, "-o -", format in place again and
// again, a kill at each write and rename, a full or read-only disk, several
// writers at once, and inputs that are no regular files. After each, the
// user's files are as they were and no temporary file is left.
#include "pruefhilfen.h"

#include "sammlung.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <future>
#include <iterator>
#include <set>

namespace {

namespace fs = std::filesystem;

const std::string kBeispiele = WURFBUCH_BEISPIELE;

std::string inhalt(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

void schreibe(const std::string& pfad, const std::string& text) { std::ofstream(pfad, std::ios::binary) << text; }

// The book the tests write from, and a copy of it that format lays out anew
// (a header number padded).
const std::string& buchtext() {
    static const std::string text = inhalt(kBeispiele + "/einfuehrung.wub");
    return text;
}
std::string ungeordnet(const std::string& text = buchtext()) {
    std::string t = text;
    const std::string zeile = "  KALIBER = 105\n";
    const std::size_t stelle = t.find(zeile);
    if (stelle != std::string::npos) t.replace(stelle, zeile.size(), "  KALIBER =    105\n");
    return t;
}

// The temporary files the writers leave in the folder and below it.
std::vector<std::string> reste(const std::string& ordner) {
    std::vector<std::string> gefunden;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(".wurfbuch-", 0) == 0 || name.find(".tmp") != std::string::npos)
            gefunden.push_back(e.path().string());
    }
    return gefunden;
}

// An environment variable for the runs of the tool within a scope.
class Umgebung {
public:
    Umgebung(const char* name, const std::string& wert) : name_(name) { setenv(name, wert.c_str(), 1); }
    ~Umgebung() { unsetenv(name_); }

private:
    const char* name_;
};

// A folder with the book (buch.wub), its tables (tabellen/) and the files a
// test names in it.
class Ordner {
public:
    Ordner() {
        buch = v.pfad() + "buch.wub";
        schreibe(buch, ungeordnet());
        const Lauf e = starte({"export", buch, "-o", v.pfad() + "tabellen"});
        if (e.status != 0) throw std::runtime_error(e.fehler);
        manifest = v.pfad() + "tabellen/manifest.toml";
    }
    std::string pfad(const std::string& name) const { return v.pfad() + name; }

    buecher::Verzeichnis v;
    std::string buch, manifest;
};

// ---- An output that is one of the inputs ------------------------------------

// Each spelling of a path to the same file: absolute, relative, with ./ and
// ../, through a symbolic and a hard link.
std::vector<std::string> schreibweisen(const std::string& datei) {
    const fs::path p = fs::absolute(datei);
    const std::string relativ = fs::relative(p, fs::current_path()).string();
    const fs::path ordner = p.parent_path();
    fs::create_directories(ordner / "unten");
    const std::string symbolisch = (ordner / ("verweis_" + p.filename().string())).string();
    const std::string hart = (ordner / ("hart_" + p.filename().string())).string();
    std::error_code f;
    fs::create_symlink(p.filename(), symbolisch, f);
    fs::create_hard_link(p, hart, f);
    return {p.string(), relativ, "./" + relativ, (ordner / "unten" / ".." / p.filename()).string(), symbolisch, hart};
}

TEST(AusgabeIstEingabe, JederSchreibendeBefehlLehntSieAbInJederSchreibweise) {
    Ordner o;
    const std::string csv = o.pfad("tabellen/standard.csv");
    struct Fall {
        std::vector<std::string> befehl;  // the output is added behind -o
        std::string eingabe;
    };
    const std::vector<Fall> faelle = {
        {{"card", o.buch}, o.buch},         {{"chart", o.buch}, o.buch},
        {{"format", o.buch}, o.buch},       {{"build", o.manifest}, o.manifest},
        {{"build", o.manifest}, csv},
    };
    for (const Fall& fall : faelle) {
        const std::string vorher = inhalt(fall.eingabe);
        for (const std::string& ausgabe : schreibweisen(fall.eingabe)) {
            std::vector<std::string> argumente = fall.befehl;
            argumente.insert(argumente.end(), {"-o", ausgabe});
            const Lauf lauf = starte(argumente);
            EXPECT_EQ(lauf.status, 2) << fall.befehl[0] << " -o " << ausgabe << ": " << lauf.aus;
            EXPECT_NE(lauf.fehler.find("one of the files the"), std::string::npos) << lauf.fehler;
            EXPECT_EQ(inhalt(fall.eingabe), vorher) << fall.befehl[0] << " -o " << ausgabe;
        }
    }
    EXPECT_EQ(reste(o.v.pfad()), std::vector<std::string>{});
}

// ---- "-o -" -------------------------------------------------------------------

TEST(Standardausgabe, MinusIstDieStandardausgabeOderWirdAbgelehnt) {
    Ordner o;
    for (const std::vector<std::string>& befehl : std::vector<std::vector<std::string>>{
             {"card", o.buch}, {"chart", o.buch}, {"format", o.buch}, {"build", o.manifest}}) {
        std::vector<std::string> in_datei = befehl, nach_aussen = befehl;
        in_datei.insert(in_datei.end(), {"-o", o.pfad("ausgabe")});
        nach_aussen.insert(nach_aussen.end(), {"-o", "-"});
        ASSERT_EQ(starte(in_datei).status, 0) << befehl[0];
        const Lauf lauf = starte(nach_aussen);
        EXPECT_EQ(lauf.status, 0) << befehl[0] << lauf.fehler;
        EXPECT_EQ(lauf.aus, inhalt(o.pfad("ausgabe"))) << befehl[0];
        EXPECT_FALSE(fs::exists("-")) << befehl[0];
    }
    EXPECT_EQ(inhalt(o.buch), ungeordnet());
    const Lauf export_ = starte({"export", o.buch, "-o", "-"});
    EXPECT_EQ(export_.status, 2);
    EXPECT_NE(export_.fehler.find("standard output cannot hold"), std::string::npos) << export_.fehler;
    EXPECT_FALSE(fs::exists("-"));
}

// An answer that does not reach standard output (a full disk) is a failed
// write, not a success.
TEST(Standardausgabe, EineVolleAusgabeIstEinSchreibfehler) {
    Ordner o;
    for (const std::string& befehl : {"summary " + o.buch, "table " + o.buch, "firing " + o.buch + " --range 3000",
                                      "check " + o.buch, "card " + o.buch, "chart " + o.buch + " -o -"}) {
        const std::string fehler = o.pfad("fehler.txt");
        const int status = std::system((std::string(WURFBUCH_WERKZEUG) + " " + befehl + " > /dev/full 2> " + fehler).c_str());
        ASSERT_TRUE(WIFEXITED(status)) << befehl;
        EXPECT_EQ(WEXITSTATUS(status), 3) << befehl;
        EXPECT_NE(inhalt(fehler).find("to standard output (the disk is full)"), std::string::npos) << inhalt(fehler);
    }
}

// ---- format in place -----------------------------------------------------------

TEST(FormatAnOrt, BehaeltDasErsteOriginalUndUeberschreibtKeines) {
    Ordner o;
    const std::string orig = o.buch + ".orig";
    // A file of the user's own at BOOK.orig stays; the original goes beside it.
    schreibe(orig, "meine Notizen\n");
    Lauf lauf = starte({"format", o.buch});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, o.buch + " laid out anew; the original is kept as " + orig + ".2\n");
    EXPECT_EQ(inhalt(orig), "meine Notizen\n");
    EXPECT_EQ(inhalt(orig + ".2"), ungeordnet());
    const std::string geordnet = inhalt(o.buch);
    EXPECT_NE(geordnet, ungeordnet());

    // Once more: nothing to do, nothing written.
    lauf = starte({"format", o.buch});
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, o.buch + " is laid out already; nothing changed\n");
    EXPECT_FALSE(fs::exists(orig + ".3"));

    // A further original gets the next name; the earlier ones stay.
    const std::string zweites = ungeordnet(geordnet) + "# zweite Fassung\n";
    schreibe(o.buch, zweites);
    lauf = starte({"format", o.buch});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(inhalt(orig + ".2"), ungeordnet());
    EXPECT_EQ(inhalt(orig + ".3"), zweites);
    EXPECT_NE(lauf.aus.find(orig + ".3"), std::string::npos) << lauf.aus;
    EXPECT_EQ(reste(o.v.pfad()), std::vector<std::string>{});
}

TEST(FormatAnOrt, DurchEinenVerweisWirdSeinZielGeschrieben) {
    Ordner o;
    const std::string verweis = o.pfad("verweis.wub");
    fs::create_symlink("buch.wub", verweis);
    const Lauf lauf = starte({"format", verweis});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_TRUE(fs::is_symlink(verweis));
    EXPECT_NE(inhalt(o.buch), ungeordnet());
    EXPECT_EQ(inhalt(verweis + ".orig"), ungeordnet());
    EXPECT_EQ(starte({"format", "--check", o.buch}).status, 0);
}

TEST(FormatPruefen, CheckUndDiffSchreibenNichts) {
    Ordner o;
    struct Fall {
        std::vector<std::string> optionen;
        int status;
        bool diff;
    };
    for (const Fall& fall : std::vector<Fall>{{{"--check"}, 1, false},
                                              {{"--diff"}, 0, true},
                                              {{"--check", "--diff"}, 1, true}}) {
        std::vector<std::string> argumente = {"format", o.buch};
        argumente.insert(argumente.end(), fall.optionen.begin(), fall.optionen.end());
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, fall.status) << fall.optionen[0] << lauf.fehler;
        if (fall.diff) {
            EXPECT_EQ(lauf.aus.rfind("--- " + o.buch + "\n+++ ", 0), 0u) << lauf.aus;
            EXPECT_NE(lauf.aus.find("\n-  KALIBER =    105\n+  KALIBER = 105\n"), std::string::npos) << lauf.aus;
        } else {
            EXPECT_EQ(lauf.aus, "");
        }
        EXPECT_EQ(inhalt(o.buch), ungeordnet());
        EXPECT_FALSE(fs::exists(o.buch + ".orig"));
    }
    ASSERT_EQ(starte({"format", o.buch}).status, 0);
    const Lauf danach = starte({"format", o.buch, "--check", "--diff"});
    EXPECT_EQ(danach.status, 0);
    EXPECT_EQ(danach.aus, "");
    EXPECT_EQ(starte({"format", o.buch, "--check", "-o", o.pfad("x.wub")}).status, 2);
}

// A book the writer wrote is laid out already: format keeps it whole, its
// leading notice included.
TEST(FormatPruefen, EinGeschriebenesBuchBleibtWieEsIst) {
    for (const char* name : {"einfuehrung.wub", "feldhaubitze.wub", "moerser.wub"}) {
        SCOPED_TRACE(name);
        const Lauf lauf = starte({"format", kBeispiele + "/" + name, "--check", "--diff"});
        EXPECT_EQ(lauf.status, 0) << lauf.aus << lauf.fehler;
        EXPECT_EQ(lauf.aus, "");
    }
}

// ---- Kills, a full disk, a read-only disk, writers at once --------------------

// Each writing command, with its target already there.
struct Schreiber {
    std::string name;
    std::vector<std::string> argumente;
    std::string ziel;
};

std::vector<Schreiber> schreiber(const Ordner& o) {
    return {{"card", {"card", o.buch, "-o", o.pfad("karte.html")}, o.pfad("karte.html")},
            {"chart", {"chart", o.buch, "-o", o.pfad("bild.svg")}, o.pfad("bild.svg")},
            {"format", {"format", o.buch}, o.buch},
            {"build", {"build", o.manifest, "-o", o.pfad("neu.wub")}, o.pfad("neu.wub")}};
}

TEST(Abbruch, EinKillBeimSchreibenOderUmbenennenLaesstDieZieleGanz) {
    for (const char* schritt : {"schreiben", "umbenennen", "umbenennen:2"}) {
        Ordner o;
        for (const Schreiber& s : schreiber(o)) {
            if (s.ziel != o.buch) schreibe(s.ziel, "die alte Fassung\n");
            const std::string vorher = inhalt(s.ziel);
            Lauf lauf;
            {
                Umgebung hook("WURFBUCH_SCHREIBTEST", schritt);
                lauf = starte(s.argumente);
            }
            // Only format writes twice (the original, then the book).
            if (std::string(schritt) == "umbenennen:2" && s.name != "format") {
                EXPECT_EQ(lauf.status, 0) << s.name;
                continue;
            }
            EXPECT_EQ(lauf.status, -1) << s.name << " " << schritt << ": not killed";
            EXPECT_EQ(inhalt(s.ziel), vorher) << s.name << " " << schritt;
            if (s.name == "format" && fs::exists(o.buch + ".orig")) {
                EXPECT_EQ(inhalt(o.buch + ".orig"), vorher);
            }
            // The next write into the folder clears what the kill left.
            const Lauf wieder = starte(s.argumente);
            EXPECT_EQ(wieder.status, 0) << s.name << wieder.fehler;
            EXPECT_EQ(reste(o.v.pfad()), std::vector<std::string>{}) << s.name << " " << schritt;
            if (s.name == "format") {
                EXPECT_EQ(inhalt(o.buch + ".orig"), vorher);
            }
        }
    }
}

TEST(Abbruch, EinUnfertigerExportWirdNichtGebaut) {
    Ordner o;
    const std::string ordner = o.pfad("tabellen");
    // Killed at the third file of an export that replaces the folder's.
    {
        Umgebung hook("WURFBUCH_SCHREIBTEST", "umbenennen:3");
        EXPECT_EQ(starte({"export", kBeispiele + "/moerser.wub", "-o", ordner, "--force"}).status, -1);
    }
    const Lauf bau = starte({"build", ordner, "-o", o.pfad("mix.wub")});
    EXPECT_EQ(bau.status, 1);
    EXPECT_NE(bau.fehler.find("an export into the folder did not finish"), std::string::npos) << bau.fehler;
    EXPECT_FALSE(fs::exists(o.pfad("mix.wub")));
    // Exported again, whole, it builds.
    ASSERT_EQ(starte({"export", kBeispiele + "/moerser.wub", "-o", ordner, "--force"}).status, 0);
    EXPECT_EQ(starte({"build", ordner, "-o", o.pfad("mix.wub")}).status, 0);
    EXPECT_EQ(reste(o.v.pfad()), std::vector<std::string>{});
}

// A small file system of its own, mounted over a folder for the test; it
// needs root, and the test is skipped with the reason where it cannot be had.
class Kleinplatte {
public:
    explicit Kleinplatte(const std::string& ordner) : ordner_(ordner) {
        fs::create_directories(ordner);
        eingehaengt_ = mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!eingehaengt_) grund_ = std::string("cannot mount a tmpfs (") + std::strerror(errno) + "): needs root";
    }
    ~Kleinplatte() {
        if (eingehaengt_) umount2(ordner_.c_str(), MNT_DETACH);
    }
    bool eingehaengt() const { return eingehaengt_; }
    const std::string& grund() const { return grund_; }
    // Fills the file system to the last byte.
    void fuellen() const {
        std::ofstream f(ordner_ + "/fuellung", std::ios::binary);
        const std::string block(4096, 'x');
        while (f.write(block.data(), block.size())) f.flush();
        std::ofstream g(ordner_ + "/rest", std::ios::binary);
        while (g.put('x')) g.flush();
    }
    bool nur_lesen() const {
        return mount("tmpfs", ordner_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    }

private:
    std::string ordner_, grund_;
    bool eingehaengt_ = false;
};

TEST(Platte, VollOderNurLesbarBleibtAllesWieEsWar) {
    for (const bool voll : {true, false}) {
        buecher::Verzeichnis v;
        Kleinplatte platte(v.pfad() + "platte");
        if (!platte.eingehaengt()) GTEST_SKIP() << platte.grund();
        const std::string ordner = v.pfad() + "platte/";
        const std::string buch = ordner + "buch.wub", karte = ordner + "karte.html";
        schreibe(buch, ungeordnet());
        schreibe(karte, "die alte Karte\n");
        if (voll) platte.fuellen();
        else ASSERT_TRUE(platte.nur_lesen()) << std::strerror(errno);
        const std::string grund = voll ? "(the disk is full)" : "(the file system is read-only)";
        for (const std::vector<std::string>& befehl : std::vector<std::vector<std::string>>{
                 {"card", buch, "-o", karte}, {"format", buch}, {"export", buch, "-o", ordner + "tabellen"}}) {
            const Lauf lauf = starte(befehl);
            EXPECT_EQ(lauf.status, 3) << befehl[0] << lauf.fehler;
            EXPECT_NE(lauf.fehler.find(grund), std::string::npos) << lauf.fehler;
        }
        EXPECT_EQ(inhalt(buch), ungeordnet());
        EXPECT_EQ(inhalt(karte), "die alte Karte\n");
        EXPECT_FALSE(fs::exists(buch + ".orig"));
        EXPECT_EQ(reste(ordner), std::vector<std::string>{});
    }
}

TEST(Gleichzeitig, VierSchreiberHinterlassenGanzeDateien) {
    Ordner o;
    const std::string original = inhalt(o.buch);
    // The cards from a book of their own: a card names its book's checksum.
    const std::string kartenbuch = o.pfad("karten.wub");
    schreibe(kartenbuch, original);
    std::vector<std::future<Lauf>> laeufe;
    for (int i = 0; i < 4; ++i) {
        laeufe.push_back(std::async(std::launch::async, [&o] { return starte({"format", o.buch}); }));
        laeufe.push_back(std::async(std::launch::async, [&o, &kartenbuch, i] {
            return starte({"card", kartenbuch, "--step", std::to_string(500 * (i + 1)), "-o", o.pfad("karte.html")});
        }));
    }
    for (auto& l : laeufe) EXPECT_EQ(l.get().status, 0);
    EXPECT_EQ(inhalt(o.buch + ".orig"), original);
    EXPECT_FALSE(fs::exists(o.buch + ".orig.2"));
    EXPECT_EQ(starte({"format", "--check", o.buch}).status, 0);
    // The card is one of the four, whole.
    std::set<std::string> karten;
    for (int i = 0; i < 4; ++i) karten.insert(starte({"card", kartenbuch, "--step", std::to_string(500 * (i + 1))}).aus);
    EXPECT_EQ(karten.count(inhalt(o.pfad("karte.html"))), 1u);
    EXPECT_EQ(reste(o.v.pfad()), std::vector<std::string>{});
}

// ---- Names and what is read -----------------------------------------------------

TEST(Namen, EinLangerNameUndEinVerweisAlsZiel) {
    Ordner o;
    const std::string lang = o.pfad(std::string(250, 'k') + ".svg");  // 254 characters, as long as allowed
    const Lauf lauf = starte({"chart", o.buch, "-o", lang});
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(inhalt(lang).rfind("<?xml", 0), 0u);
    // Through a link the target is written, and the link stays.
    fs::create_symlink("ziel.html", o.pfad("verweis.html"));
    ASSERT_EQ(starte({"card", o.buch, "-o", o.pfad("verweis.html")}).status, 0);
    EXPECT_TRUE(fs::is_symlink(o.pfad("verweis.html")));
    EXPECT_NE(inhalt(o.pfad("ziel.html")).find("<html"), std::string::npos);
}

TEST(Lesen, NurGewoehnlicheDateienUndKeineUebergrossen) {
    Ordner o;
    const std::string fifo = o.pfad("tabellen/fifo.csv"), gross = o.pfad("tabellen/gross.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    { std::ofstream(gross).put('1'); }
    fs::resize_file(gross, std::uintmax_t{1} << 30);  // sparse: a gigabyte of zeros
    const std::string manifest = inhalt(o.manifest);
    for (const auto& [datei, grund] : std::vector<std::pair<std::string, std::string>>{
             {"/dev/zero", "not a regular file"}, {"fifo.csv", "not a regular file"}, {"gross.csv", "larger than"}}) {
        std::string m = manifest;
        m.replace(m.find("\"standard.csv\""), 14, "\"" + datei + "\"");
        schreibe(o.manifest, m);
        const Lauf lauf = starte({"build", o.manifest, "-o", o.pfad("neu.wub")});
        EXPECT_EQ(lauf.status, 1) << datei;
        EXPECT_NE(lauf.fehler.find(grund), std::string::npos) << datei << ": " << lauf.fehler;
    }
    EXPECT_FALSE(fs::exists(o.pfad("neu.wub")));
}

// A book, too, is read only from a regular file: a FIFO would block the
// load, a device never end it.
TEST(Lesen, EinBuchNurAusEinerGewoehnlichenDatei) {
    buecher::Verzeichnis v;
    const std::string fifo = v.pfad() + "fifo.wub";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& buch : {fifo, std::string("/dev/zero")})
        for (const std::vector<std::string>& befehl : std::vector<std::vector<std::string>>{
                 {"summary", buch}, {"check", buch}, {"format", buch}, {"firing", buch, "--range", "3000"}}) {
            const Lauf lauf = starte(befehl);
            EXPECT_NE(lauf.status, 0) << befehl[0] << " " << buch;
            EXPECT_NE(lauf.fehler.find("is not a regular file"), std::string::npos) << lauf.fehler;
        }
}

}  // namespace

namespace {

std::size_t zeilen(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    for (std::size_t p = text.find(alt); p != std::string::npos; p = text.find(alt, p + neu.size()))
        text.replace(p, alt.size(), neu);
    return text;
}

// format changes only the layout: the author's padding lines and written
// units stay, and a book whose errors a layout cannot mend is not written.
TEST(FormatNurLayout, PolsterzeilenUndEinheitenBleiben) {
    buecher::Verzeichnis v;
    std::string buch = inhalt(kBeispiele + "/feldhaubitze.wub");
    buch = ersetzt(buch, "# -------------------------------------------------------------\n",
                   "# =============================================================\n");
    buch = ersetzt(buch, "  FALLW = (5)\n", "  FALLW = (5) [STRICH]\n");
    buch = ersetzt(buch, "  V_END = (6)\n", "  V_END = (6) [M/S]\n");
    v.schreibe("autor", buch);
    const Lauf lauf = starte({"format", v.pfad() + "autor.wub", "-o", v.pfad() + "neu.wub"});
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const std::string neu = inhalt(v.pfad() + "neu.wub");
    EXPECT_NE(neu.find("  FALLW = (5) [STRICH]\n  V_END = (6) [M/S]\n"), std::string::npos);
    // The author's padding stands as before; the writer adds a line per
    // section at most, where the reader needs one before a table.
    const std::string polster = "# =============================================================\n";
    EXPECT_EQ(std::count(neu.begin(), neu.end(), '='), std::count(buch.begin(), buch.end(), '='));
    EXPECT_LE(zeilen(neu), zeilen(buch) + 5) << neu;
    EXPECT_NE(neu.find(polster), std::string::npos);
    EXPECT_EQ(starte({"check", v.pfad() + "neu.wub"}).status, 0);
}

TEST(FormatNurLayout, EineGeteilteZeileWirdNichtGeschrieben) {
    buecher::Verzeichnis v;
    const std::string buch = ersetzt(buchtext(), " 3000  91.5 0.5  7.9\n", " 3000  91.5\n 0.5  7.9\n");
    v.schreibe("geteilt", buch);
    const std::string datei = v.pfad() + "geteilt.wub";
    for (const std::vector<std::string>& argumente : std::vector<std::vector<std::string>>{
             {"format", datei}, {"format", datei, "-o", v.pfad() + "neu.wub"}, {"format", datei, "--check"}}) {
        const Lauf lauf = starte(argumente);
        EXPECT_EQ(lauf.status, 1);
        EXPECT_NE(lauf.fehler.find("[row-length]"), std::string::npos) << lauf.fehler;
        EXPECT_NE(lauf.fehler.find("nothing written"), std::string::npos) << lauf.fehler;
    }
    EXPECT_EQ(inhalt(datei), buch);
    EXPECT_FALSE(fs::exists(datei + ".orig"));
    EXPECT_FALSE(fs::exists(v.pfad() + "neu.wub"));
}

}  // namespace

namespace {

// UTF-16 for UTF-8 (little-endian ASCII: each character followed by a 0).
std::string utf16(const std::string& text, bool mit_marke) {
    std::string aus = mit_marke ? "\xFF\xFE" : "";
    for (char c : text) aus += std::string{c, '\0'};
    return aus;
}

// A manifest or CSV file in UTF-16 is named so, and a message quotes at most
// a line of what it reads.
TEST(Lesen, FremdeKodierungUndLangeTexteInMeldungen) {
    Ordner o;
    const std::string manifest = inhalt(o.manifest), csv = inhalt(o.pfad("tabellen/standard.csv"));
    struct Fall {
        std::string datei, text, meldung;
    };
    std::string lang = manifest;
    lang.replace(lang.find("MUNITION = \""), 12, "MUNITION = \"" + std::string(1 << 20, 'x'));
    for (const Fall& f : std::vector<Fall>{
             {o.manifest, utf16(manifest, true), "the manifest is saved as UTF-16, little-endian"},
             {o.manifest, utf16(manifest, false), "the manifest is saved as UTF-16, little-endian"},
             {o.pfad("tabellen/standard.csv"), utf16(csv, true), "standard.csv, line 1, column 1: the file is saved "
                                                                "as UTF-16, little-endian"},
             {o.manifest, lang, "xxx...\" has 1048"}}) {
        schreibe(f.datei, f.text);
        const Lauf lauf = starte({"build", o.manifest, "-o", o.pfad("neu.wub")});
        EXPECT_EQ(lauf.status, 1);
        EXPECT_NE(lauf.fehler.find(f.meldung), std::string::npos) << lauf.fehler.substr(0, 400);
        EXPECT_LT(lauf.fehler.size(), 1000u);
        schreibe(o.manifest, manifest);
        schreibe(o.pfad("tabellen/standard.csv"), csv);
    }
    EXPECT_FALSE(fs::exists(o.pfad("neu.wub")));
}

}  // namespace
