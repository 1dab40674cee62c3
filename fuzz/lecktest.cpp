// Every way an object gets or gives up its memory, for a leak checker to
// watch: loads, refused loads (also after the table sets were allocated),
// reloads, copies and moves. Run it under valgrind or a LeakSanitizer build;
// it exits non-zero when a load does not succeed or fail as expected.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "Wurfbuch.h"
#include "buchtext.h"
#include "sammlung.h"

namespace {

std::string ordner;
std::vector<std::string> dateien;
int faelle = 0;
int fehlschlaege = 0;

void buch(const std::string& name, const std::string& text) {
    std::string pfad = ordner + name + ".wub";
    std::ofstream(pfad, std::ios::binary) << text;
    dateien.push_back(pfad);
}

void pruefe(bool ok, const std::string& was) {
    ++faelle;
    if (!ok) {
        ++fehlschlaege;
        std::fprintf(stderr, "lecktest: FAILED: %s\n", was.c_str());
    }
}

// A new object from a book; null when it is refused.
std::unique_ptr<Wurfbuch> neu(const std::string& name, bool soll_laden) {
    std::unique_ptr<Wurfbuch> w;
    try {
        w = std::make_unique<Wurfbuch>(ordner, name, "");
    } catch (const Wurfbuch::Fehler&) {
    }
    pruefe((w != nullptr) == soll_laden, name + (soll_laden ? " loads" : " is refused"));
    return w;
}

void lade(Wurfbuch& w, const std::string& name, bool soll_laden) {
    bool geladen = true;
    w.WB_setze_pfad(ordner, name, "");
    try {
        w.WB_einlesen();
    } catch (const Wurfbuch::Fehler&) {
        geladen = false;
    }
    pruefe(geladen == soll_laden, "reload of " + name + (soll_laden ? " loads" : " is refused"));
}

// Touches the working set and the stored sets, so that a block freed too
// early would be read.
void benutze(Wurfbuch& w) {
    float e, a, v, f;
    w.WB_tafelwerte(NAME_ENTF, 2000, 1000, 10, 1, 2, 15, &e, &a, &v, &f);
    w.WB_zielhoehenwinkel(5);
    w.WB_zielhoehenwinkel(2.5f);
    w.WB_zielhoehenwinkel(0);
}

}  // namespace

int main() {
    const char* tmp = std::getenv("TMPDIR");
    std::string muster = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/wurfbuch_leck_XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (mkdtemp(puffer.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    ordner = std::string(puffer.data()) + "/";
    buch("einfach", buecher::einfach());
    buch("voll", buecher::voll());
    buch("elevation", buecher::elevation());
    buch("parabel", buecher::parabel());
    buch("zuviele_zeilen", buecher::zuvieleZeilen());
    buch("ohne_muni", buecher::ohneMuniParameter());
    buch("gross", buecher::voll() + fueller(100000));  // more than 100 000 characters

    // Loads and refused loads of new objects.
    for (const char* name : {"einfach", "voll", "elevation", "parabel", "gross"}) {
        auto w = neu(name, true);
        if (w) benutze(*w);
    }
    neu("fehlt", false);
    neu("ohne_muni", false);
    neu("zuviele_zeilen", false);  // refused with the table sets allocated
    try {
        auto w = std::make_unique<Wurfbuch>(std::string(300, 'x'), "einfach", "");
        pruefe(false, "an over-long path is refused");
    } catch (const Wurfbuch::Fehler&) {
        pruefe(true, "an over-long path is refused");
    }

    // Reloads into one object: block replaced, freed, allocated again, and
    // allocated by a load that is then refused.
    {
        auto w = neu("elevation", true);
        lade(*w, "elevation", true);
        benutze(*w);
        lade(*w, "einfach", true);
        lade(*w, "elevation", true);
        lade(*w, "fehlt", false);
        benutze(*w);
        lade(*w, "ohne_muni", false);
        lade(*w, "elevation", true);
        lade(*w, "zuviele_zeilen", false);
        benutze(*w);
        lade(*w, "elevation", false);  // a load after a data error is refused
        benutze(*w);
    }

    // Copies and moves, with and without stored table sets on either side.
    // The objects live on the heap: each is larger than a stack should hold.
    {
        auto mit = neu("elevation", true);
        auto ohne = neu("einfach", true);
        if (mit && ohne) {
            auto kopie = std::make_unique<Wurfbuch>(*mit);
            benutze(*kopie);
            *kopie = *mit;
            *kopie = *ohne;
            *kopie = *mit;
            Wurfbuch& selbst = *kopie;
            *kopie = selbst;
            *kopie = std::move(selbst);
            benutze(*kopie);

            auto bewegt = std::make_unique<Wurfbuch>(std::move(*kopie));
            benutze(*bewegt);
            benutze(*kopie);
            lade(*kopie, "elevation", true);  // the moved-from object loads anew
            *bewegt = std::move(*kopie);
            *bewegt = std::move(*std::make_unique<Wurfbuch>(*ohne));
            *bewegt = std::move(*std::make_unique<Wurfbuch>(*mit));
            benutze(*bewegt);

            auto ziel = std::make_unique<Wurfbuch>(*ohne);
            *ziel = std::move(*bewegt);
            benutze(*ziel);
        }
    }

    for (const auto& d : dateien) std::remove(d.c_str());
    rmdir(ordner.c_str());
    std::printf("lecktest: %d Faelle, %d abweichend\n", faelle, fehlschlaege);
    return fehlschlaege == 0 ? 0 : 1;
}
