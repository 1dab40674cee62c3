// The checker's rule on keywords typed with a slip: a line of a table's
// head that begins with a word close to a keyword the readers look for
// there, a line that begins with a word close to a table's keyword, and a
// BALLISTIK close to PARABEL. The readers see neither, and
// what they do instead (take the next table's line, compute standard
// ballistics) leads the other findings astray: this one names the word meant.
#include <algorithm>
#include <iterator>

#include "pruefung/namensnaehe.h"
#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

namespace {

const char* const PARABEL_NAMEN[] = {Buchformat::PARABEL};

// The lines of a table's head, from the line behind its header line to the
// DATENBLOCK line: what a line that is no entry of the BELEGUNG block and
// no row begins with, when it is close to a keyword of the head.
void pruefeTafelkopf(Pruefung& p, const GeschriebeneTafel& t) {
    const long long ende = t.datenblock >= 0 ? p.g.zeilenanfang(t.datenblock) : (t.letzte >= 0 ? t.letzte : -1);
    const std::size_t von = static_cast<std::size_t>(p.g.zeileVon(t.kopfzeile));
    for (std::size_t i = von; i < p.g.zeilen.size() && p.g.zeilen[i] < ende; ++i) {
        const long long anfang = p.g.zeilen[i];
        long long wo = anfang;
        while (wo < p.laenge && (p.text[wo] == ' ' || p.text[wo] == '\t')) ++wo;
        long long bis = wo;
        while (bis < p.laenge && istWortzeichen(p.text[bis])) ++bis;
        if (bis == wo || (p.text[wo] >= '0' && p.text[wo] <= '9')) continue;
        // An entry stands in this line when its position lies before the next line's start.
        const long long naechste = i + 1 < p.g.zeilen.size() ? p.g.zeilen[i + 1] : p.laenge + 1;
        const bool eintrag = std::any_of(t.eintraege.begin(), t.eintraege.end(), [&](const Belegungseintrag& e) {
            return e.position >= anfang && e.position < naechste;
        });
        if (eintrag) continue;
        const Grosswort wort(p.text + wo, static_cast<std::size_t>(bis - wo));
        const std::string gemeint = naechsterName(wort.ansicht(), Buchformat::TAFELKOPF);
        // A mistyped DATENBLOCK has its finding where the rows are taken from.
        if (gemeint.empty() || gemeint == Buchformat::DATENBLOCK) continue;
        p.melde(Regel::MISSPELLED_KEYWORD, wo,
                std::string(wort.ansicht()) + " is no keyword of a table, and the reader does not see the line; did you mean " + gemeint +
                    "? Without it the reader looks for " + gemeint + " further on and takes the next table's.",
                "Write " + gemeint + ".");
    }
}

const char* const TAFELWOERTER[] = {Buchformat::STANDARD_TAFEL, Buchformat::NICHT_STD_TAFEL,
                                    Buchformat::KORREKTUR_TAFEL};

// A line anywhere behind WURF_BUCH that begins with a slip of a table's
// keyword: the reader does not see a table begin there. A row of numbers
// begins with no such word: the word of a number is digits and an E at
// most, far from every table keyword, so only the other lines are looked at.
void pruefeTafelwoerter(Pruefung& p) {
    if (p.g.wurf_buch < 0) return;
    const std::size_t hinter = static_cast<std::size_t>(p.g.zeileVon(p.g.wurf_buch));
    if (hinter >= p.g.zeilen.size()) return;
    const std::vector<long long>& zeilen = p.g.textzeilen;
    for (auto z = std::lower_bound(zeilen.begin(), zeilen.end(), p.g.zeilen[hinter]); z != zeilen.end(); ++z) {
        long long wo = *z;
        while (wo < p.laenge && (p.text[wo] == ' ' || p.text[wo] == '\t')) ++wo;
        long long bis = wo;
        while (bis < p.laenge && istWortzeichen(p.text[bis])) ++bis;
        if (bis - wo < 10) continue;
        const Grosswort wort(p.text + wo, static_cast<std::size_t>(bis - wo));
        const std::string gemeint = naechsterName(wort.ansicht(), TAFELWOERTER);
        // The reader finds a keyword inside a longer word: that is no slip.
        if (gemeint.empty() || wort.ansicht().find(gemeint) != std::string_view::npos) continue;
        p.melde(
            Regel::MISSPELLED_KEYWORD, wo,
            std::string(wort.ansicht()) + " is no keyword of the book, so no table begins here for the reader; did you mean " + gemeint + "?",
            "Write " + gemeint + ".");
    }
}

}  // namespace

bool ballistikVertippt(const Pruefung& p) {
    const Eintragung* e = p.g.kopfeintrag(Buchformat::BALLISTIK);
    return e != nullptr && e->zitiert && p.buch->para.parabel != 1 &&
           !naechsterName(gross(e->text), PARABEL_NAMEN).empty();
}

void pruefeSchluesselwoerter(Pruefung& p) {
    if (ballistikVertippt(p)) {
        const Eintragung* e = p.g.kopfeintrag(Buchformat::BALLISTIK);
        p.melde(Regel::MISSPELLED_KEYWORD, e->wert,
                "BALLISTIK is " + zitat(e->text) +
                    ", which the library does not know, so it computes the book with standard ballistics and reads "
                    "its rows as a table by range; did you mean \"PARABEL\"?",
                "Write BALLISTIK = \"PARABEL\".");
    }
    for (const auto& a : p.g.abschnitte) {
        for (const GeschriebeneTafel& t : a.tafeln) pruefeTafelkopf(p, t);
    }
    for (const GeschriebeneTafel& t : p.g.tafeln_vorab) pruefeTafelkopf(p, t);
    pruefeTafelwoerter(p);
}

}  // namespace wurfbuch_intern
