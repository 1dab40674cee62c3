// The flat include of before and the headers in wurfbuch/ side by side,
// the namespaced interface among them.
#include <Wurfbuch.h>
#include <wurfbuch/Buchformat.h>
#include <wurfbuch/Buchmodell.h>
#include <wurfbuch/Buch.h>
#include <wurfbuch/Modell.h>
#include <wurfbuch/Buchpruefung.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // A book that is not there is one finding, never an exception.
    if (WB_pruefe_datei(argv[1]).size() != 1) return 3;
    // The namespaced interface says why, with a code and no exception.
    const wurfbuch::Ladung ladung = wurfbuch::Buch::lade_datei(argv[1]);
    if (ladung.ergebnis || ladung.ergebnis.code != wurfbuch::Ladecode::datei_fehlt || ladung.befunde.size() != 1 ||
        ladung.fehlerfrei() || ladung.ergebnis.beschreibung()[0] == '\0')
        return 4;
    // The namespaced interface stands alone and says what its statuses mean.
    if (std::string(wurfbuch::version()) != WURFBUCH_VERSION ||
        std::string(wurfbuch::schluessel(wurfbuch::Antwortstatus::zu_weit)) != "too_far")
        return 5;
    // So does the model of a Buch, exported from the library.
    wurfbuch::buchmodell_typ (*modell)(const wurfbuch::Buch&) = &wurfbuch::modell;
    if (modell == nullptr) return 6;
    // The format's limits stand in an installed header.
    static_assert(Buchformat::ZEILEN == 600, "rows of a table");
    try {
        Wurfbuch buch("", argv[1], "");
        float min, max, delta;
        buch.WB_entfernung_range(&min, &max, &delta);
        std::printf("%g %g %g\n", min, max, delta);
        std::printf("%zu characters written\n", WB_buchtext(WB_buchmodell(buch.WB_ansicht())).size());
        return 0;
    } catch (const Wurfbuch::Fehler& f) {
        std::printf("%s\n", f.what());
        return 1;
    } catch (const Schreibfehler& f) {
        std::printf("%s\n", f.what());
        return 1;
    }
}
