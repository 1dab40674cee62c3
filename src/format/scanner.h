// The text scanner of one load: the book's text in memory, read as a file is
// read, through a sliding window of 511 characters or line by line.
#ifndef WURFBUCH_SCANNER_H
#define WURFBUCH_SCANNER_H

#include <cstddef>

#include "Wurfbuch.h"
#include "format/grenzen.h"

namespace wurfbuch_intern {

// How leseZeichen moves the window.
enum class Lesemodus {
    SCHIEBEN,  // one more character in, the oldest one out
    FUELLEN,   // the next 511 characters
};

// Built over the text when a load starts and gone when it ends. The window
// and the line just read share one buffer, zeile(); both ways of reading
// share the read position, and reaching the end of the text sets an
// end-of-file indicator that only a seek clears.
class Scanner {
public:
    // The text must outlive the scanner; it may hold 0 characters.
    Scanner(const char* text, long long laenge);

    // The window or the line last read, ended by a 0 character; position
    // FENSTER always holds 0.
    char* zeile() { return zeile_; }
    const char* zeile() const { return zeile_; }

    long long position() const { return lese_pos_; }
    bool dateiende() const { return lese_ende_; }
    // Text position of the window's first character while the window is one
    // stretch of the text, -1 when it is not; of the line last read.
    long long fensterAnfang() const { return fenster_anfang_; }
    long long zeilenAnfang() const { return zeilen_anfang_; }
    // Moves the read position (a position before the start changes nothing)
    // and clears the end-of-file indicator.
    void suche(long long position);

    // Fills the window or slides it by one character. Result 1, or 0 at the
    // end of the text: a fill that runs out clears the rest of the window, a
    // slide at the end clears all of it.
    int leseZeichen(Lesemodus modus);
    // Slides one character at a time, searching after every slide, until the
    // keyword lies wholly in the window (1) or the text ends (0, window
    // cleared). Jumps straight to the window that loop would reach.
    int schiebeBis(const char* schluessel);

    // Line reading stops at this position: a line that starts at or beyond
    // it is not read.
    void setzeAbschnittsende(long long ende) { abschnitt_ende_ = ende; }
    // Counts the calls of ZeileLesen, for the line numbers of messages.
    int zeilenNummer() const { return zeilen_nr_; }
    void setzeZeilenNummer(int nummer) { zeilen_nr_ = nummer; }

    // Reads one line of at most 511 characters, with its line end, into
    // zeile(). Returns its length; 0 when nothing was read (end of the text,
    // end of the section, or the end-of-file indicator set).
    int ZeileLesen();
    // Reads lines until one holds the keyword (1) or nothing is read (0).
    // The lines before it are passed over without being copied, so zeile()
    // then holds the last line read and, behind its 0 character, not what
    // the lines before it left there.
    int leseZeilenBis(const char* schluessel);
    // Reads one line; when it is a data line, its values go to ziel and the
    // result is 1, else 0 and ziel is untouched. *laenge receives what
    // ZeileLesen returned, *lauf (where given) what DatenZeile found.
    int leseDatenblock(daten_typ* ziel, int* laenge, std::size_t* lauf = nullptr);

    // The number behind the first '=' after the key, searched in the window
    // from position ab on (ab < 0: the key is not there), into *ergebnis; 0
    // when no number follows the '='. Returns the key's position in the
    // window. When the key is missing, *ergebnis becomes 0 and Fehler "KEY
    // nicht gefunden!" is thrown.
    int floatValue(const char* schluessel, int ab, float* ergebnis);

private:
    int liesZeichen();
    // schiebeBis's slides of a window that is not one stretch of the text,
    // at most 511 of them: 1 when one shows the keyword, 0 at the end of the
    // text, -1 when the window has become one stretch without it.
    int schiebeStueckweise(const char* schluessel);
    // Passes over the lines that ZeileLesen would read, count and find
    // without the keyword (laenge characters), up to the first that may
    // hold it, the end of the section and the last piece of the text.
    void ueberspringeZeilenOhne(const char* schluessel, std::size_t laenge);
    long long naechsterTreffer(const char* schluessel, long long ab);

    const char* inhalt_;
    long long inhalt_laenge_;
    long long lese_pos_ = 0;
    bool lese_ende_ = false;
    long long abschnitt_ende_ = 0;
    int zeilen_nr_ = 0;
    // Text position of the window's first character while the window is one
    // stretch of the text; -1 when it is not (after a line read or a seek).
    long long fenster_anfang_ = -1;
    long long zeilen_anfang_ = -1;
    char zeile_[FENSTER + 1] = {};

    // The last match found for each keyword the window slides to: a later
    // search that starts between the two positions finds the same match, so
    // the readers' repeated searches through the rest of the book (for a
    // correction table that is not there, say) cost nothing.
    struct Treffer {
        const char* schluessel;
        long long ab;
        long long position;  // -1: none from ab to the end
    };
    Treffer treffer_[6] = {};
};

}  // namespace wurfbuch_intern

#endif
