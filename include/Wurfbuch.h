// Wurfbuch: firing tables of one ammunition, read from a keyword-structured
// text file (a "Wurfbuch", firing-table book) and queried for firing data.
//
// One object stands for one book. The constructor reads the whole book; the
// queries then interpolate elevation setting (AUFSATZ), lead (VORHALT) and
// time of flight (FLUGZEIT) for a range under standard or non-standard
// conditions. All values are single-precision floats; angles given in mils in
// the book are handed out in radians.
//
// An object is used by one thread at a time: the queries keep a cache of the
// current table inside the object.
#ifndef WURFBUCH_H
#define WURFBUCH_H

#include <cstdio>
#include <exception>
#include <string>

#if defined(_WIN32)
#define WURFBUCH_EXPORT
#else
#define WURFBUCH_EXPORT __attribute__((visibility("default")))
#endif

// One data line: werte[c] is data column c. Column 0 is the range (ENTF), in a
// correction table the argument.
struct daten_typ {
    float werte[16];
};

// One column descriptor; descriptor c+1 describes data column c.
struct spalte_typ {
    char name[48];
    char einheit[60];
    float wert;  // level of a non-standard column, unit factor in the standard table
};

// The column assignment (BELEGUNG) of one table.
struct beleg_typ {
    int zeilenlaenge;
    float zielhoehenwinkel;
    char parameter[48];
    spalte_typ spalte[17];
};

// One table: standard, non-standard or current table.
struct tafel_typ {
    int anzahl_elev_tafeln;    // table 0 of the working set: number of elevation sections
    int zeilen;
    int spalten_index[600];    // current table: columns of ENTF, AUFSATZ, VORHALT, FLUGZEIT, DRIFT
    beleg_typ belegung;
    daten_typ daten[600];
};

// One correction table (KORREKTUR_TAFEL).
struct korr_typ {
    char parameter[48];
    char belegung[48];
    int zeilen;
    daten_typ daten[600];
};

// One entry of the index of target-elevation sections.
struct elev_typ {
    float zielhoehenwinkel;
    long long datei_pos;
};

// The header parameters of a book.
struct param_typ {
    char munition[48];
    char version[48];
    char ballistik[48];
    int parabel;
    float zielhoehenwinkel;
    float kaliber;
    float masse;
    float v_0;
    float luftdruck;
    float lufttemp;
    float delta_v0;
    float querwind;
    float pulvertemp;
    float laengswind;
    float min;
    float max;
    float delta;
    float scheitel;
};

// The quantity given to a table query.
enum TAFEL_NAMEN_ET { NAME_ENTF = 0, NAME_AUFSATZ = 1, NAME_FLUGZEIT = 2 };

class WURFBUCH_EXPORT Wurfbuch {
public:
    // The one exception type: every failure of a load arrives as Fehler.
    class WURFBUCH_EXPORT Fehler : public std::exception {
    public:
        std::string text;
        explicit Fehler(const std::string& text);
        ~Fehler() override;
        const char* what() const noexcept override;
    };

    // Loads the book pfad/name[extension]; throws Fehler when it cannot.
    Wurfbuch(std::string pfad, std::string name, std::string extension);
    ~Wurfbuch();
    // Copies are deep: each object owns its own table sets.
    Wurfbuch(const Wurfbuch& andere);
    Wurfbuch& operator=(const Wurfbuch& andere);
    Wurfbuch(Wurfbuch&& andere) noexcept;
    Wurfbuch& operator=(Wurfbuch&& andere) noexcept;

    void WB_setze_pfad(std::string pfad, std::string name, std::string extension);
    int WB_einlesen();
    int WB_status(std::string* meldung);
    const char* WB_version();
    void WB_muni_parameter(float* kaliber, float* masse, float* v_0);
    void WB_entfernung_range(float* min, float* max, float* delta);
    int WB_std_parameter(std::string parameter, std::string spalte, float* wert);
    void WB_tafelwerte(TAFEL_NAMEN_ET name, float wert,
                       float luftdruck, float lufttemp, float delta_v0,
                       float querwind, float pulvertemp,
                       float* entf, float* aufsatz, float* vorhalt, float* flugzeit);
    void WB_artillerie(TAFEL_NAMEN_ET name, float wert, float unbenutzt,
                       float* entf_1, float* aufsatz_1, float* flugzeit_1, float* drift_1,
                       float* entf_2, float* aufsatz_2, float* flugzeit_2, float* drift_2);
    int WB_zielhoehenwinkel(float winkel);

private:
    // Tests look at the scanner and the tables through this friend.
    friend struct WurfbuchInnen;

    typedef tafel_typ tafel_satz[14];

    // One of the ten deviation lookups of the current table, resolved for
    // the conditions of one computation: which non-standard table, which two
    // of its levels, and the condition value.
    struct Abweichung {
        int tafel_nr;
        int spalte_1;
        int spalte_2;
        float stufe_1;
        float stufe_2;
        float bedingung;
    };

    daten_typ datenblock{};
    // The tables and correction tables are cleared by every load, the
    // constructor's included, before anything reads them.
    tafel_typ tafel[14];
    tafel_satz* elev_saetze = nullptr;  // anzahl_elev + 1 sets, or null
    korr_typ korrektur[3];
    elev_typ elev[27]{};
    param_typ para{};
    param_typ para_aktuell{};
    char datei[256]{};
    char pfad[256]{};
    char name[256]{};
    char extension[256]{};
    char zeile[512]{};
    char meldung[512]{};
    char wert[48]{};
    int korr_index[14]{};
    float korr_summe[3]{};
    long long abschnitt_anfang = 0;
    long long abschnitt_ende = 0;
    int aufsatz_spalte = 0;
    int vorhalt_spalte = 0;
    int flugzeit_spalte = 0;
    int anzahl_elev = 0;
    int status = 0;
    int korr_nr = 0;
    int zeilen_nr = 0;
    int zaehler = 0;
    int zeilen_laenge = 0;
    std::FILE* datei_fp = nullptr;

    // Rows from this one on are zero in every table of the working set and
    // of the correction tables, and never read in the stored sets, so that
    // loads, copies and switches clear and copy only the rows below it. 600
    // until a load has succeeded.
    int belegte_zeilen = 600;
    // Set when the location given did not fit the path buffers: the load then
    // refuses to open a shortened path, which could name another file.
    int pfad_zu_lang = 0;
    // While a load runs, the book's text is held in memory and the scanner
    // reads it like the file: a read position and an end-of-file indicator.
    // fenster_anfang is the text offset at which the sliding window in zeile
    // starts, or -1 when zeile holds no contiguous stretch of the text.
    const char* inhalt = nullptr;
    long long inhalt_laenge = 0;
    long long lese_pos = 0;
    int lese_ende = 0;
    long long fenster_anfang = -1;
    // The last match found for each keyword the window slides to: a later
    // search that starts between the two positions finds the same match, so
    // the readers' repeated searches through the rest of the book (for a
    // correction table that is not there, say) cost nothing.
    struct Treffer {
        const char* schluessel;
        long long ab;
        long long position;  // -1: none from ab to the end
    };
    Treffer treffer[6]{};

    static tafel_satz* neueSaetze(int anzahl);
    void gibSaetzeFrei();

    // Text scanner
    int leseZeichen(int modus);
    int ZeileLesen(char* puffer);
    int sucheString(const char* text, const char* schluessel);
    int fetchValue(char* text, char* ziel);
    int floatValue(const char* schluessel, float* ergebnis);
    int splitValue(const char* text, char* ziel);
    int DatenZeile(const char* text);
    int leseDatenblock(daten_typ* ziel, int tafel_nr);
    void upperCase(char* text, int laenge);
    void cArray(const std::string& text, char* ziel, std::size_t groesse);
    int schiebeBis(const char* schluessel);
    long long naechsterTreffer(const char* schluessel, long long ab);
    int liesZeichen();
    void suche(long long position);
    int leseZeilenBis(const char* schluessel);

    // Readers
    int Elevation_Tafel(std::FILE* datei_strom, elev_typ* index);
    void Basis_Parameter();
    void Tafel_einlesen(int abschnitt);
    void Standard_Tafel();
    int Nicht_Std_Tafel(int t);
    void leseZielhoehenwinkel(beleg_typ* belegung);
    void leseZeilenlaenge(beleg_typ* belegung);
    void leseTafelzeilen(int t, const char* ende);
    void setzeEinheit(beleg_typ* belegung);
    void sucheEinheit(const char* text, beleg_typ* belegung);
    void copyDatenblock(daten_typ* ziel, const daten_typ* quelle, const beleg_typ* belegung);
    void Tafel_Belegung(int t);
    void Korrektur_Tafel(int c);

    // Computation
    float interpolieren(float x, float y1, float y2, float x1, float x2);
    int sucheTafel(const char* parameter, const char* spalte);
    void sucheSpalten(float wert, const char* spalte, const beleg_typ& belegung, int* naechste, int* zweite);
    Abweichung loeseAbweichung(int slot, const char* parameter, const char* spalte, float bedingung);
    float abweichung(const Abweichung& a, float entf, int r);
    float korrigieren(float wert, const char* parameter, const char* belegung);
    int gitterZeilen(int vorhanden);
    void aktuelle_Tafel(float luftdruck, float lufttemp, float delta_v0, float querwind, float pulvertemp);
    void neue_tafelwerte(float entf, const Abweichung* abw, float* aufsatz, float* vorhalt, float* flugzeit);
    void ladeWurfbuch(int k);
    void neuerDatenblock(float winkel, daten_typ* aus, const beleg_typ& unten, const daten_typ* unten_daten,
                         const beleg_typ& oben, const daten_typ* oben_daten);
    int testDatenblock(const tafel_typ& tafel_t, daten_typ* aus);
};

#endif
