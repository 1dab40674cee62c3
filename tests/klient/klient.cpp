#include <Wurfbuch.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    try {
        Wurfbuch buch("", argv[1], "");
        float min, max, delta;
        buch.WB_entfernung_range(&min, &max, &delta);
        std::printf("%g %g %g\n", min, max, delta);
        return 0;
    } catch (const Wurfbuch::Fehler& f) {
        std::printf("%s\n", f.what());
        return 1;
    }
}
