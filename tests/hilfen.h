// Test helpers: writing book texts to files, loading them, and a look inside
// the object.
#ifndef WURFBUCH_TESTS_HILFEN_H
#define WURFBUCH_TESTS_HILFEN_H

#include <memory>
#include <string>

#include "Wurfbuch.h"
#include "buchtext.h"

// Writes the text to a new file in the test directory and returns its path.
std::string schreibeDatei(const std::string& text, const std::string& name = "buch.wub");
std::unique_ptr<Wurfbuch> lade(const std::string& text);
// Loads the book at a path, directory and file name given apart.
std::unique_ptr<Wurfbuch> ladeDatei(const std::string& pfad);
// Points the object at the book at a path, for WB_einlesen.
void setzePfad(Wurfbuch& w, const std::string& pfad);
// The message of the Fehler that loading the text throws ("" when it loads).
std::string ladeFehler(const std::string& text);

// A look inside the object, for what the public interface does not show.
struct WurfbuchInnen {
    static const tafel_typ& tafel(const Wurfbuch& w, int t) { return w.tafel[t]; }
    static const korr_typ& korrektur(const Wurfbuch& w, int c) { return w.korrektur[c]; }
    static const elev_typ& elev(const Wurfbuch& w, int i) { return w.elev[i]; }
    static const param_typ& para(const Wurfbuch& w) { return w.para; }
    static const param_typ& para_aktuell(const Wurfbuch& w) { return w.para_aktuell; }
    static int anzahl_elev(const Wurfbuch& w) { return w.anzahl_elev; }
    static const tafel_typ* satz(const Wurfbuch& w, int i) { return w.elev_saetze ? w.elev_saetze[i] : nullptr; }
    // Rows of a stored set from this one on are never read.
    static int belegte_zeilen(const Wurfbuch& w) { return w.belegte_zeilen; }
    static const char* datei(const Wurfbuch& w) { return w.datei; }
    static const char* pfad(const Wurfbuch& w) { return w.pfad; }
    static int spalte(const Wurfbuch& w, int welche) {
        return welche == 0 ? w.aufsatz_spalte : welche == 1 ? w.vorhalt_spalte : w.flugzeit_spalte;
    }
    static tafel_typ& tafelSchreiben(Wurfbuch& w, int t) { return w.tafel[t]; }
    static korr_typ& korrekturSchreiben(Wurfbuch& w, int c) { return w.korrektur[c]; }
    static param_typ& paraSchreiben(Wurfbuch& w) { return w.para; }

    // The scanner, set to read `text` from its start with an empty window,
    // as a load does.
    struct Scanner {
        std::unique_ptr<Wurfbuch> buch;
        std::string text;
        explicit Scanner(const std::string& inhalt);
        ~Scanner();
        Wurfbuch& w() { return *buch; }
        char* zeile() { return buch->zeile; }
        char* wert() { return buch->wert; }
        long long pos() const { return buch->lese_pos; }
        bool ende() const { return buch->lese_ende != 0; }
        void suche(long long p) { buch->suche(p); }
        void abschnittEnde(long long p) { buch->abschnitt_ende = p; }
        int& zaehler() { return buch->zaehler; }
        int zeilen_nr() const { return buch->zeilen_nr; }
        int fuellen() { return buch->leseZeichen(1); }
        int schieben() { return buch->leseZeichen(0); }
        int schiebeBis(const char* s) { return buch->schiebeBis(s); }
        int zeileLesen() { return buch->ZeileLesen(buch->zeile); }
        int sucheString(const char* text, const char* s) { return buch->sucheString(text, s); }
        int fetchValue(char* text, char* ziel) { return buch->fetchValue(text, ziel); }
        int floatValue(const char* s, float* f) { return buch->floatValue(s, f); }
        int splitValue(const char* text, char* ziel) { return buch->splitValue(text, ziel); }
        int DatenZeile(const char* text) { return buch->DatenZeile(text); }
        int leseDatenblock(daten_typ* d) { return buch->leseDatenblock(d, 0); }
    };

    static float interpolieren(Wurfbuch& w, float x, float y1, float y2, float x1, float x2) {
        return w.interpolieren(x, y1, y2, x1, x2);
    }
    static int sucheTafel(Wurfbuch& w, const char* p, const char* s) { return w.sucheTafel(p, s); }
    static void sucheSpalten(Wurfbuch& w, float v, const char* s, const beleg_typ& b, int* n1, int* n2) {
        w.sucheSpalten(v, s, b, n1, n2);
    }
    static float korrigieren(Wurfbuch& w, float v, const char* p, const char* b) { return w.korrigieren(v, p, b); }
    static int testDatenblock(Wurfbuch& w, const tafel_typ& t, daten_typ* aus) { return w.testDatenblock(t, aus); }
    static void ladeWurfbuch(Wurfbuch& w, int k) { w.ladeWurfbuch(k); }
};

#endif
