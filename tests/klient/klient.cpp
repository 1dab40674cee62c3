#include <Buchmodell.h>
#include <Wurfbuch.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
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
