// The checker: the book loaded with a trace of its readers and read as a
// person reads it, the load's failure explained, and the header compared.
#include "pruefung/pruefung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "lesen/leser.h"
#include "objekt/objekt.h"
#include "format/text.h"

namespace wurfbuch_intern {

Pruefung::Pruefung(std::string datei_, const char* text_, long long laenge_)
    : datei(std::move(datei_)),
      text(text_),
      laenge(laenge_),
      g(gliedere(text_, laenge_)),
      buch(std::make_unique<Buchinhalt>()) {
    try {
        leseBuch(text, laenge, datei, *buch, &spur);
        geladen = true;
    } catch (const Ladefehler& f) {
        ladefehler = f.what();
        ladegrund = f;
    }
}

void Pruefung::melde(BEFUND_SCHWERE_ET schwere, const std::string& regel, long long position,
                     const std::string& meldung, const std::string& abhilfe) {
    befunde.push_back(befundBei(g, datei, schwere, regel, position, meldung, abhilfe));
}

std::string Pruefung::zeile(long long position) const { return "line " + std::to_string(g.zeileVon(position)); }

std::string Pruefung::ganzeZeile(long long position) const {
    long long a = g.zeilenanfang(position);
    long long e = a;
    while (e < laenge && text[e] != '\n' && text[e] != '\r') ++e;
    return stueck(a, e);
}

std::string Pruefung::zeilentext(long long position) const {
    std::string s = ganzeZeile(position);
    s.erase(0, s.find_first_not_of(" \t"));
    return s;
}

long long Pruefung::stelleInZeile(long long position, const char* wort) const {
    const std::string zeile = ganzeZeile(position);
    const int stelle = sucheString(zeile.c_str(), wort);
    const std::size_t versatz =
        stelle >= 0 ? static_cast<std::size_t>(stelle) : std::min(zeile.find_first_not_of(" \t"), zeile.size());
    return g.zeilenanfang(position) + static_cast<long long>(versatz);
}

const Tafelsatz& Pruefung::satz(int nummer) const {
    return buch->saetze.empty() ? buch->tafel : buch->saetze[static_cast<std::size_t>(nummer)];
}

bool Pruefung::abschnittFalsch(int nummer) const {
    return std::find(falsche_abschnitte.begin(), falsche_abschnitte.end(), nummer) != falsche_abschnitte.end();
}

bool Pruefung::tafelFalsch(int nummer, int t) const {
    return abschnittFalsch(nummer) ||
           std::find(falsche_tafeln.begin(), falsche_tafeln.end(), std::make_pair(nummer, t)) != falsche_tafeln.end();
}

Befund nichtZuOeffnen(const std::string& datei, const std::string& meldung, const std::string& abhilfe) {
    Befund b;
    b.datei = datei;
    b.regel = "cannot-open";
    b.meldung = meldung;
    b.abhilfe = abhilfe;
    return b;
}

Befund befundBei(const Gliederung& g, const std::string& datei, BEFUND_SCHWERE_ET schwere, const std::string& regel,
                 long long position, const std::string& meldung, const std::string& abhilfe) {
    Befund b;
    b.datei = datei;
    if (position >= 0) {
        b.zeile = g.zeileVon(position);
        b.spalte = g.spalteVon(position);
    }
    b.schwere = schwere;
    b.regel = regel;
    b.meldung = meldung;
    b.abhilfe = abhilfe;
    return b;
}

std::string zahltext(double wert) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.9g", wert);
    return puffer;
}

std::string zitat(const std::string& text) { return "\"" + text + "\""; }

namespace {

// --- the load's failure ---------------------------------------------------------

// The header items that a block keyword opens, with their keys in order.
struct Block {
    const char* schluessel;
    const char* meldung;  // the load's message when it is missing
    std::vector<const char*> eintraege;
};
const Block BLOECKE[] = {
    {"MUNI_PARAMETER", "\"MUNI_PARAMETER\" nicht gefunden!", {"KALIBER", "MASSE", "V0"}},
    {"STD_PARAMETER",
     "\"STD_PARAMETER\" nicht gefunden!",
     {"DELTA_V0", "LUFTTEMP", "LUFTDRUCK", "LAENGSWIND", "QUERWIND", "PULVERTEMP"}},
    {"ENTFERNUNG_RANGE", "\"Entfernung_Range\" nicht gefunden!", {"MIN", "MAX", "DELTA"}},
};

const char* const KOPFBLOCK_REGEL =
    "The header is read only from the 511 characters that follow the point where WURF_BUCH is recognised: directly "
    "behind the keyword when it ends at position 511 or later, from position 512 on when it ends earlier.";

// Where the library read its header block from, and why a missing key is not
// in it; false when the block holds the key as written.
bool erklaereKopfblock(Pruefung& p, const std::string& schluessel, long long geschrieben) {
    const long long wb = p.g.wurf_buch;
    if (p.laenge <= FENSTER) {
        p.fehler("load-failed", -1,
                 "The book has " + std::to_string(p.laenge) +
                     " characters: a book of 511 characters or fewer is never read, so no header is found.",
                 "Put comment lines before WURF_BUCH so that WURF_BUCH ends at position 511 or later.");
        return true;
    }
    const long long block = p.spur.kopf.block;
    const long long erwartet = wb < 1 ? -1 : (wb + 8 < FENSTER ? FENSTER + 1 : wb + 9);
    if (wb >= 1 && block >= 0 && block < p.laenge && block != erwartet) {
        p.fehler("load-failed", block,
                 "The reader recognises WURF_BUCH elsewhere (the header is read from " + p.zeile(block) +
                     " on, not from " + p.zeile(wb) + "), and " + schluessel +
                     " is not in those 511 characters: every WURF_BUCH in the text "
                     "counts, also in comments. " +
                     KOPFBLOCK_REGEL,
                 "Keep the word WURF_BUCH out of the text before the header.");
        return true;
    }
    if (wb < 0) {
        p.fehler("load-failed", -1, "The book has no line that begins with WURF_BUCH, so no header is found.",
                 "Write WURF_BUCH on a line of its own in front of the header, ending at position 511 or later.");
        return true;
    }
    const long long ende = wb + 8;  // the keyword's last character
    if (wb == 0) {
        p.fehler("load-failed", wb,
                 "WURF_BUCH stands at the very start of the book, where it is never recognised, so no header is "
                 "found.",
                 "Put at least 503 characters before WURF_BUCH, for example comment lines, so that it ends at position "
                 "511 or later.");
        return true;
    }
    if (ende < FENSTER) {
        p.fehler("load-failed", wb,
                 "WURF_BUCH ends at position " + std::to_string(ende) +
                     ", before position 511, so the header is read from positions 512 to 1022 of the book, not from "
                     "behind the keyword; " +
                     schluessel + " is not there. " + KOPFBLOCK_REGEL,
                 "Put at least " + std::to_string(FENSTER - ende) + " more characters before " + p.zeile(wb) +
                     ", for example comment lines.");
        return true;
    }
    const long long block_ende = ende + 1 + FENSTER;
    if (geschrieben >= block_ende) {
        const long long zuviel = geschrieben + static_cast<long long>(schluessel.size()) - block_ende;
        p.fehler("load-failed", geschrieben,
                 schluessel + " stands " + std::to_string(zuviel) +
                     " characters beyond the end of the header block, so it is not found. " + KOPFBLOCK_REGEL,
                 "Shorten the header between " + p.zeile(wb) + " and " + p.zeile(geschrieben) + " by at least " +
                     std::to_string(zuviel) + " characters, for example by removing comment lines or blanks.");
        return true;
    }
    for (long long i = ende + 1; i < geschrieben; ++i) {
        if (p.text[i] == '\0') {
            p.fehler("load-failed", i,
                     "A NUL character ends the text the reader searches for the header, so " + schluessel +
                         " behind it is not found.",
                     "Remove the NUL character.");
            return true;
        }
    }
    return false;
}

}  // namespace

void pruefeLadefehler(Pruefung& p) {
    const std::string& m = p.ladefehler;
    const std::string deutsch = " (the load says: " + m + ")";
    // A block keyword or a number of the header not found.
    for (const Block& b : BLOECKE) {
        const Eintragung* block = p.g.kopfeintrag(b.schluessel);
        if (m == b.meldung) {
            if (erklaereKopfblock(p, b.schluessel, block != nullptr ? block->schluessel : -1)) return;
            if (block == nullptr) {
                p.fehler(
                    "load-failed", p.g.wurf_buch,
                    std::string("The header has no ") + b.schluessel + " block, so the book is refused" + deutsch + ".",
                    std::string("Write the ") + b.schluessel + " block into the header.");
            } else {
                p.fehler("load-failed", block->schluessel,
                         std::string(b.schluessel) + " is not found in the header block" + deutsch + ".",
                         "Keep the header items within the 511 characters behind WURF_BUCH.");
            }
            return;
        }
        for (const char* e : b.eintraege) {
            if (m != std::string(e) + " nicht gefunden!") continue;
            const Eintragung* eintrag = p.g.kopfeintrag(e);
            if (eintrag == nullptr && erklaereKopfblock(p, e, -1)) return;
            if (eintrag == nullptr) {
                p.fehler("load-failed", block != nullptr ? block->schluessel : p.g.wurf_buch,
                         std::string("The ") + b.schluessel + " block has no " + e + deutsch + ".",
                         std::string("Write ") + e + " = number into the " + b.schluessel + " block.");
            } else if (block != nullptr && eintrag->schluessel < block->schluessel) {
                p.fehler("load-failed", eintrag->schluessel,
                         std::string(e) + " stands before " + b.schluessel + " (" + p.zeile(block->schluessel) +
                             "); each item is looked for only behind its block keyword" + deutsch + ".",
                         std::string("Move ") + e + " into the " + b.schluessel + " block.");
            } else if (!erklaereKopfblock(p, e, eintrag->schluessel)) {
                p.fehler("load-failed", eintrag->schluessel,
                         std::string(e) + " is not found in the header block" + deutsch + ".",
                         "Keep the header items within the 511 characters behind WURF_BUCH.");
            }
            return;
        }
    }
    if (m == "SCHEITEL nicht gefunden!") {
        const Eintragung* s = p.g.kopfeintrag("SCHEITEL");
        p.fehler(
            "load-failed", s != nullptr ? s->schluessel : -1,
            "SCHEITEL stands in the 511 characters before the end of the first STANDARD_TAFEL keyword, but no "
            "ENTFERNUNG_RANGE keyword stands before it in those characters, so its value is not found" +
                deutsch + ".",
            "Write SCHEITEL as the last item of the ENTFERNUNG_RANGE block and let the first STANDARD_TAFEL follow "
            "within 511 characters of ENTFERNUNG_RANGE (or remove SCHEITEL from a book without parabolic "
            "ballistics).");
        return;
    }
    if (m.rfind("zuviele Daten-Zeilen in \"STANDARD-Tafel\"", 0) == 0) {
        long long wo = -1;
        for (const auto& a : p.g.abschnitte) {
            if (!a.tafeln.empty() && a.tafeln[0].zeilen.size() > static_cast<std::size_t>(ZEILEN)) {
                wo = a.tafeln[0].zeilen[ZEILEN].position;
                break;
            }
        }
        p.fehler("load-failed", wo,
                 "A standard table has more than 600 data lines, so the book is refused" + deutsch + ".",
                 "Give the standard table at most 600 rows (a coarser range grid).");
        return;
    }
    if (m.rfind("zuviele Zielhoehenwinkel-Tafeln", 0) == 0) {
        long long wo = -1;
        int n = 0;
        for (const auto& a : p.g.abschnitte) {
            if (!a.tafeln.empty() && a.tafeln[0].winkel.schluessel >= 0 && ++n == ABSCHNITTE + 1) wo = a.tafeln[0].kopf;
        }
        p.fehler(
            "load-failed", wo,
            "The book has more than 25 sections that name a target elevation angle, so it is refused" + deutsch + ".",
            "Keep at most 25 sections.");
        return;
    }
    p.fehler("load-failed", -1, "The book is refused: " + m, "Mend what the message names.");
}

// --- the header -------------------------------------------------------------------

namespace {

struct Kopfzahl {
    const char* schluessel;
    float param_typ::*feld;
};
const Kopfzahl KOPFZAHLEN[] = {
    {"KALIBER", &param_typ::kaliber},
    {"MASSE", &param_typ::masse},
    {"V0", &param_typ::v_0},
    {"DELTA_V0", &param_typ::delta_v0},
    {"LUFTTEMP", &param_typ::lufttemp},
    {"LUFTDRUCK", &param_typ::luftdruck},
    {"LAENGSWIND", &param_typ::laengswind},
    {"QUERWIND", &param_typ::querwind},
    {"PULVERTEMP", &param_typ::pulvertemp},
    {"MIN", &param_typ::min},
    {"MAX", &param_typ::max},
    {"DELTA", &param_typ::delta},
};

// The word of the text that holds the position.
std::string wortBei(const Pruefung& p, long long position, long long laenge) {
    long long a = position, e = position + laenge;
    while (a > 0 && istWortzeichen(p.text[a - 1])) --a;
    while (e < p.laenge && istWortzeichen(p.text[e])) ++e;
    return std::string(p.text + a, p.text + e);
}

long long gelesenBei(const Pruefung& p, const std::string& schluessel) {
    for (const auto& s : p.spur.kopf.schluessel) {
        if (s.name == schluessel) return s.position;
    }
    return -1;
}

// Why a person's number and the reader's differ.
std::string zahlAbhilfe(const Zahlentext& z) {
    if (z.komma) return "Write the decimal point instead of the comma.";
    if (z.exponent) return "Write the number without an exponent.";
    return "Write the number with a leading digit and the point as the decimal separator.";
}

void pruefeKopfzahl(Pruefung& p, const Kopfzahl& k) {
    const float gelesen = p.buch->para.*k.feld;
    const long long bei = gelesenBei(p, k.schluessel);
    const Eintragung* e = p.g.kopfeintrag(k.schluessel);
    const std::string s = k.schluessel;
    if (e == nullptr) {
        p.fehler("header-value", bei,
                 s + " is not written in the header; the reader takes the value " + zahltext(gelesen) + " from " +
                     zitat(wortBei(p, bei, static_cast<long long>(s.size()))) + " in " + p.zeile(bei) + " instead.",
                 "Write " + s + " = number into its block, before any longer word that contains " + s + ".");
        return;
    }
    if (bei != e->schluessel) {
        const std::string wort = wortBei(p, bei, static_cast<long long>(s.size()));
        const bool im_wort = wort.size() != s.size();
        p.fehler(im_wort ? "key-in-word" : "header-value", e->schluessel,
                 s + " is written here, but the reader takes it from " +
                     (im_wort ? "inside the word " + zitat(wort) + " " : std::string()) + "in " + p.zeile(bei) +
                     ", the first " + s + " behind its block keyword, and reads " + zahltext(gelesen) + ".",
                 im_wort ? "Remove the letters " + s + " from " + zitat(wort) + ", or write " + s +
                               " before it in its block."
                         : "Write each header item once, in its own block.");
        return;
    }
    if (!e->zahl.lesbar) {
        p.fehler("header-value", e->wert >= 0 ? e->wert : e->schluessel,
                 s + " has no number behind its '='; the reader takes " + zahltext(gelesen) + ".",
                 "Write " + s + " = number.");
        return;
    }
    const float geschrieben = static_cast<float>(e->zahl.wert);
    if (!gleich(geschrieben, gelesen)) {
        p.fehler("header-value", e->wert,
                 s + " is written as " + zitat(e->zahl.text) + " but read as " + zahltext(gelesen) +
                     ": the reader takes the digits up to the first blank, letter or comma.",
                 zahlAbhilfe(e->zahl));
    }
}

void pruefeKopftext(Pruefung& p, const char* schluessel, const char* gelesen) {
    const Eintragung* e = p.g.kopfeintrag(schluessel);
    const std::string s = schluessel;
    if (e == nullptr || e->wert < 0) {
        // Not written as an item, and yet read.
        const long long bei = gelesenBei(p, schluessel);
        if (*gelesen != '\0' && bei >= 0)
            p.fehler(
                "header-value", bei,
                "The reader takes " + s + " = " + zitat(gelesen) + " from here, the first " + s +
                    " in the header block and the first quoted text behind an '=' after it, though no " + s +
                    " = \"text\" item is written" +
                    (wortBei(p, bei, static_cast<long long>(s.size())).size() != s.size()
                         ? " (the letters stand inside the word " +
                               zitat(wortBei(p, bei, static_cast<long long>(s.size()))) + ")"
                         : std::string()) +
                    ".",
                "Write " + s + " = \"text\" as an item of its own, or keep the letters " + s + " out of the header.");
        return;
    }
    if (!e->zitiert) {
        p.fehler("header-value", e->wert,
                 s + " is written without double quotes, so the reader ignores it" +
                     (*gelesen != '\0' ? " (it keeps " + zitat(gelesen) + ")" : std::string()) + ".",
                 "Write " + s + " = \"" + e->text + "\".");
        return;
    }
    if (e->text != gelesen) {
        const bool zu_lang = e->text.size() > NAMEN_LAENGE;
        p.fehler("header-value", e->wert,
                 s + " is written as " + zitat(e->text) + " but read as " + zitat(gelesen) +
                     (zu_lang ? ": a text holds at most 47 characters." : "."),
                 zu_lang ? "Shorten the text to 47 characters." : "Write " + s + " once, within the header block.");
    }
}

}  // namespace

void pruefeKopf(Pruefung& p) {
    if (p.g.wurf_buch < 0 && p.spur.kopf.block >= 0) {
        // A header is read, yet no line begins with WURF_BUCH: the reader
        // found the keyword inside other text.
        const char* wort = "WURF_BUCH";
        const char* bei = std::search(p.text + 1, p.text + p.laenge, wort, wort + 9);
        const long long stelle = bei < p.text + p.laenge ? bei - p.text : p.spur.kopf.block;
        p.fehler("key-in-word", stelle,
                 "No line begins with WURF_BUCH; the reader recognises it here, inside " +
                     zitat(wortBei(p, stelle, 9)) + ", and reads the header from behind it.",
                 "Write WURF_BUCH on a line of its own in front of the header.");
    }
    for (const Kopfzahl& k : KOPFZAHLEN) pruefeKopfzahl(p, k);
    pruefeKopftext(p, "MUNITION", p.buch->para.munition);
    pruefeKopftext(p, "VERSION", p.buch->para.version);

    const param_typ& para = p.buch->para;
    const Eintragung* scheitel = p.g.kopfeintrag("SCHEITEL");
    if (scheitel != nullptr && p.spur.kopf.scheitel < 0) {
        p.fehler("header-value", scheitel->schluessel,
                 "SCHEITEL is not read: it is looked for only in the 511 characters that end with the first "
                 "STANDARD_TAFEL keyword.",
                 "Write SCHEITEL as the last item of the ENTFERNUNG_RANGE block and keep the first STANDARD_TAFEL "
                 "close behind the header.");
    } else if (scheitel != nullptr && scheitel->zahl.lesbar &&
               !gleich(static_cast<float>(scheitel->zahl.wert), para.scheitel)) {
        p.fehler(
            "header-value", scheitel->wert,
            "SCHEITEL is written as " + zitat(scheitel->zahl.text) + " but read as " + zahltext(para.scheitel) + ".",
            zahlAbhilfe(scheitel->zahl));
    } else if (scheitel == nullptr && p.spur.kopf.scheitel >= 0) {
        p.fehler("header-value", p.spur.kopf.scheitel,
                 "The reader takes SCHEITEL = " + zahltext(para.scheitel) + " from here, which is not a header item.",
                 "Keep the word SCHEITEL out of the text before the first table.");
    }

    const Eintragung* ballistik = p.g.kopfeintrag("BALLISTIK");
    std::string geschrieben;
    if (ballistik != nullptr && ballistik->zitiert) {
        geschrieben = gross(ballistik->text);
    }
    if (ballistik != nullptr && p.spur.kopf.ballistik != ballistik->schluessel) {
        p.fehler("header-value", ballistik->schluessel,
                 "BALLISTIK is not read from here: it is looked for only in the 511 characters that end with the "
                 "first STANDARD_TAFEL keyword" +
                     std::string(p.spur.kopf.ballistik >= 0
                                     ? ", and the reader takes it from " + p.zeile(p.spur.kopf.ballistik)
                                     : "") +
                     ".",
                 "Write BALLISTIK shortly before the first STANDARD_TAFEL, after the header.");
    } else if (ballistik != nullptr && geschrieben != para.ballistik) {
        p.fehler("header-value", ballistik->wert,
                 "BALLISTIK is written as " + zitat(ballistik->text) + " but read as " + zitat(para.ballistik) + ".",
                 "Write BALLISTIK = \"name\" with both double quotes on one line.");
    } else if (ballistik == nullptr && p.spur.kopf.ballistik >= 0) {
        p.fehler("header-value", p.spur.kopf.ballistik,
                 "The reader takes BALLISTIK " + zitat(para.ballistik) + " from here, which is not a header item.",
                 "Keep the word BALLISTIK out of the text before the first table.");
    }
}

Pruefergebnis pruefeText(const std::string& datei, const char* text, long long laenge) {
    Pruefung p(datei, text, laenge);
    if (!p.geladen) {
        pruefeLadefehler(p);
    } else {
        pruefeKopf(p);
        pruefeAbschnitte(p);
        pruefeKorrekturen(p);
        pruefeInhalt(p);
    }
    std::stable_sort(p.befunde.begin(), p.befunde.end(), [](const Befund& a, const Befund& b) {
        return a.zeile != b.zeile ? a.zeile < b.zeile : a.spalte < b.spalte;
    });
    return {std::move(p.befunde), std::move(p.buch), std::move(p.ladegrund)};
}

}  // namespace wurfbuch_intern

using namespace wurfbuch_intern;

std::vector<Befund> WB_pruefe_datei(const std::string& datei) {
    Dateitext text;
    try {
        text = leseDatei(datei);
    } catch (const Wurfbuch::Fehler&) {
        return {nichtZuOeffnen(datei)};
    }
    return pruefeText(datei, text.zeichen.get(), text.laenge).befunde;
}

std::vector<Befund> WB_pruefe_text(const std::string& datei, const std::string& text) {
    return pruefeText(datei, text.data(), static_cast<long long>(text.size())).befunde;
}

std::vector<Befund> WB_pruefe_buch(std::string pfad, std::string name, std::string extension) {
    std::string datei;
    if (!setzePfad(pfad, name, extension, &datei))
        return {nichtZuOeffnen(datei, "The location is longer than 255 characters, so the library does not open it.",
                               "Use a shorter path.")};
    return WB_pruefe_datei(datei);
}
