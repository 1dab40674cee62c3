// The checker's rules on the header: a failed load explained from its code
// and the place where the reading stopped, and the header's values as
// written against as read.
#include <algorithm>
#include <optional>

#include "wurfbuch/Texte.h"
#include "modell/buchmodell_intern.h"
#include "pruefung/namensnaehe.h"
#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

namespace {

// --- the load's failure ---------------------------------------------------------

const char* const KOPFBLOCK_REGEL =
    "The header is read only from the 511 characters that follow the point where WURF_BUCH is recognised: directly "
    "behind the keyword when it ends at position 511 or later, from position 512 on when it ends earlier.";

// Why an item of the header, written at `geschrieben` (-1: not written),
// lies outside the header block when WURF_BUCH stands where the header
// block is read from elsewhere: WURF_BUCH ends before position 511, or the
// item stands beyond the block's end. Nothing when it lies in the block.
struct Blocklage {
    // Written without a closing full stop, because callers go on with the sentence:
    // erklaereKopfblock adds ", so it is not found. ", while pruefeKopftext puts it behind a colon
    // and adds ". ".
    std::string grund;
    // A complete sentence, handed to melde unchanged as the remedy.
    std::string abhilfe;
    bool vorne;  // the block begins behind the item
};
std::optional<Blocklage> ausserhalbDesKopfblocks(const Pruefung& p, const std::string& schluessel,
                                                 long long geschrieben) {
    const long long wb = p.g.wurf_buch;
    // Neither a missing keyword (-1) nor one at position 0 gives a block to measure against;
    // erklaereKopfblock reports these two cases itself before it asks here.
    if (wb < 1) return std::nullopt;
    const long long ende = wb + 8;  // the keyword's last character
    if (ende < FENSTER) {
        // The block begins at position 512 here, so an item written from there on does not stand
        // before it. A value of -1 passes this test too and gets the wording "is not there".
        if (geschrieben >= FENSTER + 1) return std::nullopt;
        // With WURF_BUCH at 100 the keyword ends at 108, and the remedy asks for 511 - 108 = 403
        // more characters. That moves the keyword to 503 and its end to exactly 511, the first end
        // position from which the header is read directly behind it.
        return Blocklage{"WURF_BUCH ends at position " + std::to_string(ende) +
                             ", before position 511, so the header is read from positions 512 to 1022 of the book "
                             "(from column " +
                             std::to_string(p.g.spalteVon(FENSTER + 1)) + " of " + p.zeile(FENSTER + 1) +
                             " on), not from behind the keyword, and " + schluessel +
                             (geschrieben >= 0 ? " stands before that" : " is not there"),
                         "Put at least " + std::to_string(FENSTER - ende) + " more characters before " + p.zeile(wb) +
                             ", for example comment lines, so that WURF_BUCH ends at position 511 or later.",
                         true};
    }
    // One past the block's last character. With WURF_BUCH at 600 the keyword ends at 608, the
    // block covers 609 to 1119 and block_ende is 1120.
    const long long block_ende = ende + 1 + FENSTER;
    // The whole key has to fit, not just its first letter. With block_ende at 1120, an
    // eight-letter key at 1115 would end before 1123, so it is 3 characters too far and the header
    // must shrink by at least 3. The figure means nothing for an item that is not written, which
    // is why the next line tests geschrieben as well.
    const long long zuviel = geschrieben + static_cast<long long>(schluessel.size()) - block_ende;
    if (geschrieben < 0 || zuviel <= 0) return std::nullopt;
    return Blocklage{schluessel + " stands " + std::to_string(zuviel) +
                         " characters beyond the end of the header block",
                     "Shorten the header between " + p.zeile(wb) + " and " + p.zeile(geschrieben) + " by at least " +
                         std::to_string(zuviel) + " characters, for example by removing comment lines or blanks.",
                     false};
}

// Where the library read its header block from, and why a missing key is not
// in it; false when the block holds the key as written.
bool erklaereKopfblock(Pruefung& p, const std::string& schluessel, long long geschrieben) {
    // The causes are tried in a fixed order and the first that fits is reported, so one failed
    // load gives one finding. True means that a finding has been made; callers then stop and add
    // nothing of their own.
    const long long wb = p.g.wurf_buch;
    // Tested first because in so short a book the place of the keyword or the key does not matter.
    // The finding concerns the whole book and so carries no position.
    if (p.laenge <= FENSTER) {
        p.melde(Regel::LOAD_FAILED, -1,
                "The book has " + std::to_string(p.laenge) +
                    " characters: a book of 511 characters or fewer is never read, so no header is found.",
                "Put comment lines before WURF_BUCH so that WURF_BUCH ends at position 511 or later.");
        return true;
    }
    const long long block = p.spur.kopf.block;
    // The place where the block should begin, judged by the line that starts with WURF_BUCH: 512
    // for a keyword at 100, 609 for one at 600. The two rules meet at 503, where the keyword ends
    // at 511 and both give 512.
    const long long erwartet = wb < 1 ? -1 : (wb + 8 < FENSTER ? FENSTER + 1 : wb + 9);
    // This has to come before ausserhalbDesKopfblocks, which reckons from wb alone and would
    // describe a block the reader did not use. A recorded start outside the text is not compared,
    // since it could not be shown as a line.
    if (wb >= 1 && block >= 0 && block < p.laenge && block != erwartet) {
        p.melde(Regel::LOAD_FAILED, block,
                "The reader recognises WURF_BUCH elsewhere (the header is read from " + p.zeile(block) +
                    " on, not from " + p.zeile(wb) + "), and " + schluessel +
                    " is not in those 511 characters: every WURF_BUCH in the text "
                    "counts, also in comments. " +
                    KOPFBLOCK_REGEL,
                "Keep the word WURF_BUCH out of the text before the header.");
        return true;
    }
    if (wb < 0) {
        p.melde(Regel::LOAD_FAILED, -1, "The book has no line that begins with WURF_BUCH, so no header is found.",
                "Write WURF_BUCH on a line of its own in front of the header, ending at position 511 or later.");
        return true;
    }
    if (wb == 0) {
        // Moving the keyword to position 503 lets it end at 503 + 8 = 511, so the one remedy also
        // meets the rule for a header directly behind the keyword.
        p.melde(Regel::LOAD_FAILED, wb,
                "WURF_BUCH stands at the very start of the book, where it is never recognised, so no header is "
                "found.",
                "Put at least 503 characters before WURF_BUCH, for example comment lines, so that it ends at position "
                "511 or later.");
        return true;
    }
    if (const auto lage = ausserhalbDesKopfblocks(p, schluessel, geschrieben)) {
        // When the block begins behind the item, the item may not be written at all and
        // geschrieben may be -1, so the finding is placed on WURF_BUCH. In the other case
        // geschrieben is known to be a real position.
        p.melde(Regel::LOAD_FAILED, lage->vorne ? wb : geschrieben, lage->grund + ", so it is not found. " + KOPFBLOCK_REGEL,
                lage->abhilfe);
        return true;
    }
    const long long ende = wb + 8;  // the keyword's last character
    // The search stops short of the key, because only a NUL in front of it can hide it. For a key
    // that is not written, geschrieben is -1 and the loop does not run.
    for (long long i = ende + 1; i < geschrieben; ++i) {
        if (p.text[i] == '\0') {
            p.melde(Regel::LOAD_FAILED, i,
                    "A NUL character ends the text the reader searches for the header, so " + schluessel +
                        " behind it is not found.",
                    "Remove the NUL character.");
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// The load's message, quoted behind an explanation.
std::string deutsch(const Pruefung& p) { return " (the load says: " + p.ladefehler + ")"; }

// A word that begins a line of the header and is a slip of the key: where
// it stands; -1 when there is none.
long long vertippterSchluessel(const Pruefung& p, const std::string& schluessel) {
    // Without a WURF_BUCH line there is no point from which header lines could be told from other
    // text.
    if (p.g.wurf_buch < 0) return -1;
    // naechsterName picks from a list of names; a list of one turns it into the question whether
    // the word is close to this key.
    const char* const gesucht[] = {schluessel.c_str()};
    for (std::size_t i = static_cast<std::size_t>(p.g.zeileVon(p.g.wurf_buch)); i < p.g.zeilen.size(); ++i) {
        long long wo = p.g.zeilen[i];
        while (wo < p.laenge && (p.text[wo] == ' ' || p.text[wo] == '\t')) ++wo;
        long long bis = wo;
        while (bis < p.laenge && istWortzeichen(p.text[bis])) ++bis;
        const std::string wort = gross(p.stueck(wo, bis));
        // The first table keyword ends the header. Going on would offer words from the tables as
        // slips of a header key.
        if (wort == Buchformat::STANDARD_TAFEL || wort == Buchformat::NICHT_STD_TAFEL ||
            wort == Buchformat::KORREKTUR_TAFEL)
            break;
        // A word that is itself an entry of the header is passed over even if it resembles the
        // key, so a correct item is not called a slip of its neighbour.
        if (!wort.empty() && p.g.kopfeintrag(wort) == nullptr && !naechsterName(wort, gesucht).empty()) return wo;
    }
    return -1;
}

// The finding of a missing key that a line of the header holds with a slip.
bool meldeVertippt(Pruefung& p, const std::string& schluessel, const std::string& was) {
    const long long wo = vertippterSchluessel(p, schluessel);
    if (wo < 0) return false;
    // The word is measured again because vertippterSchluessel gives back only its start. It is
    // quoted from the text as it was typed, not in the form that gross made for the comparison.
    long long bis = wo;
    while (bis < p.laenge && istWortzeichen(p.text[bis])) ++bis;
    p.melde(Regel::LOAD_FAILED, wo,
            was + ", so the book is refused" + deutsch(p) + "; did you mean " + schluessel + " for " +
                zitat(p.stueck(wo, bis)) + "?",
            "Write " + schluessel + ".");
    return true;
}

// Goes from the general cause to the particular one: first the place the header was read from,
// then a slip of the key, then a block that is simply absent. Asking for a slip first would blame
// the spelling where the whole header was out of the reader's reach.
void erklaereFehlendenBlock(Pruefung& p, const std::string& name) {
    const Eintragung* block = p.g.kopfeintrag(name);
    if (erklaereKopfblock(p, name, block != nullptr ? block->schluessel : -1)) return;
    if (block == nullptr && meldeVertippt(p, name, "The header has no " + name + " block")) return;
    if (block == nullptr) {
        p.melde(Regel::LOAD_FAILED, p.g.wurf_buch,
                "The header has no " + name + " block, so the book is refused" + deutsch(p) + ".",
                "Write the " + name + " block into the header.");
    } else {
        // Reached when the block keyword is written but erklaereKopfblock found nothing wrong with
        // its place, so the finding can only point at it and quote the load's message.
        p.melde(Regel::LOAD_FAILED, block->schluessel, name + " is not found in the header block" + deutsch(p) + ".",
                "Keep the header items within the 511 characters behind WURF_BUCH.");
    }
}

// Works like erklaereFehlendenBlock, with one more cause: a number can be written and still be
// missed because it stands in front of its block keyword.
void erklaereFehlendeZahl(Pruefung& p, const Buchformat::Kopfzahl& k) {
    const std::string e = k.schluessel, name = k.block;
    const Eintragung* block = p.g.kopfeintrag(name);
    const Eintragung* eintrag = p.g.kopfeintrag(e);
    if (eintrag == nullptr && erklaereKopfblock(p, e, -1)) return;
    if (eintrag == nullptr && meldeVertippt(p, e, "The " + name + " block has no " + e)) return;
    if (eintrag == nullptr) {
        // The block keyword is the best place to show for an item that does not exist; if the
        // block has no entry either, the finding falls back to WURF_BUCH.
        p.melde(Regel::LOAD_FAILED, block != nullptr ? block->schluessel : p.g.wurf_buch,
                "The " + name + " block has no " + e + deutsch(p) + ".",
                "Write " + e + " = number into the " + name + " block.");
    } else if (block != nullptr && eintrag->schluessel < block->schluessel) {
        // The order within the header matters. With the block keyword at 700 and the item at 650,
        // the search from 700 onwards does not meet the item, even if both lie within the header
        // block.
        p.melde(Regel::LOAD_FAILED, eintrag->schluessel,
                e + " stands before " + name + " (" + p.zeile(block->schluessel) +
                    "); each item is looked for only behind its block keyword" + deutsch(p) + ".",
                "Move " + e + " into the " + name + " block.");
    } else if (!erklaereKopfblock(p, e, eintrag->schluessel)) {
        p.melde(Regel::LOAD_FAILED, eintrag->schluessel, e + " is not found in the header block" + deutsch(p) + ".",
                "Keep the header items within the 511 characters behind WURF_BUCH.");
    }
}

// Needs no call of erklaereKopfblock, because SCHEITEL is looked for in another window: the 511
// characters that end with the first STANDARD_TAFEL keyword. If the header has no SCHEITEL entry,
// the finding has no position.
void erklaereScheitel(Pruefung& p) {
    const Eintragung* s = p.g.kopfeintrag(Buchformat::SCHEITEL);
    p.melde(Regel::LOAD_FAILED, s != nullptr ? s->schluessel : -1,
            "SCHEITEL stands in the 511 characters before the end of the first STANDARD_TAFEL keyword, but no "
            "ENTFERNUNG_RANGE keyword stands before it in those characters, so its value is not found" +
                deutsch(p) + ".",
            "Write SCHEITEL as the last item of the ENTFERNUNG_RANGE block and let the first STANDARD_TAFEL follow "
            "within 511 characters of ENTFERNUNG_RANGE (or remove SCHEITEL from a book without parabolic "
            "ballistics).");
}

// A key the header reader did not find: a number of a block, or SCHEITEL.
void erklaereFehlendenSchluessel(Pruefung& p, const std::string& schluessel) {
    // The table decides which explanation applies: keys marked pflicht belong to a block and go to
    // erklaereFehlendeZahl, the others to erklaereScheitel. A further optional key in KOPFZAHLEN
    // would therefore get the SCHEITEL text and needs a branch of its own.
    for (const Buchformat::Kopfzahl& k : Buchformat::KOPFZAHLEN) {
        if (schluessel != k.schluessel) continue;
        if (k.pflicht) erklaereFehlendeZahl(p, k);
        else erklaereScheitel(p);
        return;
    }
    // A key that the table does not hold still gives a finding, with the load's own message as its
    // text.
    p.melde(Regel::LOAD_FAILED, -1, "The book is refused: " + p.ladefehler, "Mend what the message names.");
}

// The load's reason does not say which table was too long, so the sections are searched again. The
// first table of a section is taken as its standard table, and the finding points at the first row
// too many: index 600, the 601st row.
void erklaereZuVieleZeilen(Pruefung& p) {
    long long wo = -1;
    for (const auto& a : p.g.abschnitte) {
        if (!a.tafeln.empty() && a.tafeln[0].zeilen.size() > static_cast<std::size_t>(ZEILEN)) {
            wo = a.tafeln[0].zeilen[ZEILEN].position;
            break;
        }
    }
    p.melde(Regel::LOAD_FAILED, wo,
            "A standard table has more than 600 data lines, so the book is refused" + deutsch(p) + ".",
            "Give the standard table at most 600 rows (a coarser range grid).");
}

// The limit counts sections by their elevation angle, so a section without tables, or whose first
// table has no angle key, does not use up a place.
void erklaereZuVieleAbschnitte(Pruefung& p) {
    long long wo = -1;
    int n = 0;
    for (const auto& a : p.g.abschnitte) {
        // The increment stands last so that it runs only for a section that counts. The comparison
        // is true once, at the 26th, so later sections raise n but leave wo on the first one too
        // many.
        if (!a.tafeln.empty() && a.tafeln[0].winkel.schluessel >= 0 && ++n == ABSCHNITTE + 1) wo = a.tafeln[0].kopf;
    }
    p.melde(
        Regel::LOAD_FAILED, wo,
        "The book has more than 25 sections that name a target elevation angle, so it is refused" + deutsch(p) + ".",
        "Keep at most 25 sections.");
}

}  // namespace

// To be called only after a failed load, since ladegrund is read without a test. Causes that have
// no place in the text leave the switch and get the general finding below, as would a new
// Ladefehlerart without a case of its own.
void pruefeLadefehler(Pruefung& p) {
    switch (p.ladegrund->art) {
        case Ladefehlerart::BLOCK_FEHLT:
            erklaereFehlendenBlock(p, p.ladegrund->schluessel);
            return;
        case Ladefehlerart::SCHLUESSEL_FEHLT:
            erklaereFehlendenSchluessel(p, p.ladegrund->schluessel);
            return;
        case Ladefehlerart::ZU_VIELE_ZEILEN:
            erklaereZuVieleZeilen(p);
            return;
        case Ladefehlerart::ZU_VIELE_ABSCHNITTE:
            erklaereZuVieleAbschnitte(p);
            return;
        case Ladefehlerart::DATEI_NICHT_LESBAR:
        case Ladefehlerart::FRUEHERER_DATENFEHLER:
            break;
    }
    p.melde(Regel::LOAD_FAILED, -1, "The book is refused: " + p.ladefehler, "Mend what the message names.");
}

// --- the header -------------------------------------------------------------------

namespace {

// The word of the text that holds the position.
std::string wortBei(const Pruefung& p, long long position, long long laenge) {
    // Widens the span in both directions while word characters follow. For VERSION found at 103
    // inside SUBVERSION, a goes back to 100 and e stays at 110, which gives the whole word of 10
    // characters. Callers compare that length with the key's 7 to see that the key was only part
    // of a word. The position must lie in the text.
    long long a = position, e = position + laenge;
    while (a > 0 && istWortzeichen(p.text[a - 1])) --a;
    while (e < p.laenge && istWortzeichen(p.text[e])) ++e;
    return std::string(p.text + a, p.text + e);
}

// Gives the place where the reader really found the key, taken from its trace; kopfeintrag gives
// the place where the header has it as an item. Comparing the two shows a value taken from the
// wrong spot.
long long gelesenBei(const Pruefung& p, const std::string& schluessel) {
    for (const auto& s : p.spur.kopf.schluessel) {
        if (s.name == schluessel) return s.position;
    }
    return -1;
}

// Why a person's number and the reader's differ.
std::string zahlAbhilfe(const Zahlentext& z) {
    // The comma comes first, so a number with both a comma and an exponent gets the advice on the
    // comma.
    if (z.komma) return "Write the decimal point instead of the comma.";
    if (z.exponent) return "Write the number without an exponent.";
    return "Write the number with a leading digit and the point as the decimal separator.";
}

// Four checks, each of which ends the function when it reports: the item is not written, it is
// read from another place, it has no number, its number differs. The order matters, because
// comparing values makes sense only once both sides are known to speak of the same place.
void pruefeKopfzahl(Pruefung& p, const Kopfzahl& k) {
    const float gelesen = p.buch->para.*k.feld_im_satz;
    const long long bei = gelesenBei(p, k.schluessel);
    const Eintragung* e = p.g.kopfeintrag(k.schluessel);
    const std::string s = k.schluessel;
    if (e == nullptr) {
        p.melde(Regel::HEADER_VALUE, bei,
                s + " is not written in the header; the reader takes the value " + zahltext(gelesen) + " from " +
                    zitat(wortBei(p, bei, static_cast<long long>(s.size()))) + " in " + p.zeile(bei) + " instead.",
                "Write " + s + " = number into its block, before any longer word that contains " + s + ".");
        return;
    }
    // Reported even if both places happen to hold the same number, since the header's own item
    // then has no effect and a later change to it would be lost.
    if (bei != e->schluessel) {
        const std::string wort = wortBei(p, bei, static_cast<long long>(s.size()));
        // A word longer than the key means that the reader matched letters inside another word;
        // equal length means a second, proper occurrence of the key. The rule, the wording and the
        // remedy all depend on this.
        const bool im_wort = wort.size() != s.size();
        p.melde(im_wort ? Regel::KEY_IN_WORD : Regel::HEADER_VALUE, e->schluessel,
                s + " is written here, but the reader takes it from " +
                    (im_wort ? "inside the word " + zitat(wort) + " " : std::string()) + "in " + p.zeile(bei) +
                    ", the first " + s + " behind its block keyword, and reads " + zahltext(gelesen) + ".",
                im_wort ? "Remove the letters " + s + " from " + zitat(wort) + ", or write " + s +
                              " before it in its block."
                        : "Write each header item once, in its own block.");
        return;
    }
    if (!e->zahl.lesbar) {
        // Without a value position the finding falls back to the key itself.
        p.melde(Regel::HEADER_VALUE, e->wert >= 0 ? e->wert : e->schluessel,
                s + " has no number behind its '='; the reader takes " + zahltext(gelesen) + ".",
                "Write " + s + " = number.");
        return;
    }
    // The written number is narrowed to float before the comparison because the reader's field is
    // a float; 0.1 as a double would differ from 0.1 as a float. For "12,5" the reader stops at
    // the comma and has 12, which is a real difference and is reported.
    const float geschrieben = static_cast<float>(e->zahl.wert);
    if (!gleich(geschrieben, gelesen)) {
        p.melde(Regel::HEADER_VALUE, e->wert,
                s + " is written as " + zitat(e->zahl.text) + " but read as " + zahltext(gelesen) +
                    ": the reader takes the digits up to the first blank, letter or comma.",
                zahlAbhilfe(e->zahl));
    }
}

// Compares a quoted text of the header with the one the reader stored, with at most one finding
// per key. A key without a value counts as not written.
void pruefeKopftext(Pruefung& p, const char* schluessel, const char* gelesen) {
    const Eintragung* e = p.g.kopfeintrag(schluessel);
    const std::string s = schluessel;
    if (e == nullptr || e->wert < 0) {
        // Not written as an item, and yet read.
        const long long bei = gelesenBei(p, schluessel);
        // An empty text, or a key the reader did not record, means that nothing was picked up by
        // mistake, so a text that is simply absent gives no finding here.
        if (*gelesen != '\0' && bei >= 0)
            p.melde(
                Regel::HEADER_VALUE, bei,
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
        p.melde(Regel::HEADER_VALUE, e->wert,
                s + " is written without double quotes, so the reader ignores it" +
                    (*gelesen != '\0' ? " (it keeps " + zitat(gelesen) + ")" : std::string()) + ".",
                "Write " + s + " = \"" + e->text + "\".");
        return;
    }
    if (e->text != gelesen) {
        // The place is examined before the length: for an item outside the header block the advice
        // to shorten its text would not help.
        if (const auto lage = ausserhalbDesKopfblocks(p, s, e->schluessel)) {
            p.melde(Regel::HEADER_VALUE, e->schluessel,
                    s + " is written as " + zitat(e->text) + " but read as " + zitat(gelesen) + ": " + lage->grund +
                        ". " + KOPFBLOCK_REGEL,
                    lage->abhilfe);
            return;
        }
        // size() counts bytes, not letters, so a text with umlauts in UTF-8 reaches the limit with
        // fewer letters than NAMEN_LAENGE.
        const bool zu_lang = e->text.size() > NAMEN_LAENGE;
        const std::string grenze = wurfbuch::text::grenze_in_bytes(e->text, NAMEN_LAENGE);
        // The message gives the whole wording of the limit, the remedy only the part before the
        // first semicolon. If there is no semicolon, find returns npos and substr keeps the full
        // wording.
        p.melde(Regel::HEADER_VALUE, e->wert,
                s + " is written as " + zitat(e->text) + " but read as " + zitat(gelesen) +
                    (zu_lang ? ": a text holds at most " + grenze + "." : std::string(".")),
                zu_lang ? "Shorten the text to " + grenze.substr(0, grenze.find(';')) + "."
                        : "Write " + s + " once, within the header block.");
    }
}

}  // namespace

// The counterpart of pruefeLadefehler for a book that did load: buch is read without a test and
// must be set. The checks do not depend on one another, so one header can give several findings.
void pruefeKopf(Pruefung& p) {
    if (p.g.wurf_buch < 0 && p.spur.kopf.block >= 0) {
        // A header is read, yet no line begins with WURF_BUCH: the reader
        // found the keyword inside other text.
        const char* wort = Buchformat::WURF_BUCH;
        const int laenge = Buchformat::laenge(wort);
        // The search begins at the second character because WURF_BUCH at the very start of the
        // book is not recognised. If nothing is found, std::search returns the end of the text,
        // and the start of the header block serves as the place instead.
        const char* bei = std::search(p.text + 1, p.text + p.laenge, wort, wort + laenge);
        const long long stelle = bei < p.text + p.laenge ? bei - p.text : p.spur.kopf.block;
        p.melde(Regel::KEY_IN_WORD, stelle,
                "No line begins with WURF_BUCH; the reader recognises it here, inside " +
                    zitat(wortBei(p, stelle, laenge)) + ", and reads the header from behind it.",
                "Write WURF_BUCH on a line of its own in front of the header.");
    }
    // SCHEITEL is read elsewhere, and compared below.
    for (const Kopfzahl& k : KOPFZAHLEN) {
        if (k.pflicht) pruefeKopfzahl(p, k);
    }
    pruefeKopftext(p, Buchformat::MUNITION, p.buch->para.munition);
    pruefeKopftext(p, Buchformat::VERSION, p.buch->para.version);

    const param_typ& para = p.buch->para;
    const Eintragung* scheitel = p.g.kopfeintrag(Buchformat::SCHEITEL);
    // A negative trace position means that the reader did not find the key in its window. This is
    // tested before the values, since para.scheitel then did not come from the written item.
    if (scheitel != nullptr && p.spur.kopf.scheitel < 0) {
        p.melde(Regel::HEADER_VALUE, scheitel->schluessel,
                "SCHEITEL is not read: it is looked for only in the 511 characters that end with the first "
                "STANDARD_TAFEL keyword.",
                "Write SCHEITEL as the last item of the ENTFERNUNG_RANGE block and keep the first STANDARD_TAFEL "
                "close behind the header.");
    } else if (scheitel != nullptr && scheitel->zahl.lesbar &&
               !gleich(static_cast<float>(scheitel->zahl.wert), para.scheitel)) {
        p.melde(
            Regel::HEADER_VALUE, scheitel->wert,
            "SCHEITEL is written as " + zitat(scheitel->zahl.text) + " but read as " + zahltext(para.scheitel) + ".",
            zahlAbhilfe(scheitel->zahl));
    } else if (scheitel == nullptr && p.spur.kopf.scheitel >= 0) {
        // The opposite case: the header has no such item, yet the reader met the word in its
        // window and took a value from there.
        p.melde(Regel::HEADER_VALUE, p.spur.kopf.scheitel,
                "The reader takes SCHEITEL = " + zahltext(para.scheitel) + " from here, which is not a header item.",
                "Keep the word SCHEITEL out of the text before the first table.");
    }

    // Follows the same pattern as SCHEITEL: first the place, then the value, then a value read
    // without an item.
    const Eintragung* ballistik = p.g.kopfeintrag(Buchformat::BALLISTIK);
    std::string geschrieben;
    if (ballistik != nullptr && ballistik->zitiert) {
        // Only the written side goes through gross, so the two match when para.ballistik holds the
        // name in that same form. Without quotes geschrieben stays empty, and a name that was read
        // all the same shows up as a difference.
        geschrieben = gross(ballistik->text);
    }
    // Also true when the reader found no BALLISTIK at all, as -1 differs from a written position;
    // the message then leaves out the other place. The value check below thus runs only when both
    // sides mean the same occurrence.
    if (ballistik != nullptr && p.spur.kopf.ballistik != ballistik->schluessel) {
        p.melde(Regel::HEADER_VALUE, ballistik->schluessel,
                "BALLISTIK is not read from here: it is looked for only in the 511 characters that end with the "
                "first STANDARD_TAFEL keyword" +
                    std::string(p.spur.kopf.ballistik >= 0
                                    ? ", and the reader takes it from " + p.zeile(p.spur.kopf.ballistik)
                                    : "") +
                    ".",
                "Write BALLISTIK shortly before the first STANDARD_TAFEL, after the header.");
    } else if (ballistik != nullptr && geschrieben != para.ballistik) {
        p.melde(Regel::HEADER_VALUE, ballistik->wert,
                "BALLISTIK is written as " + zitat(ballistik->text) + " but read as " + zitat(para.ballistik) + ".",
                "Write BALLISTIK = \"name\" with both double quotes on one line.");
    } else if (ballistik == nullptr && p.spur.kopf.ballistik >= 0) {
        p.melde(Regel::HEADER_VALUE, p.spur.kopf.ballistik,
                "The reader takes BALLISTIK " + zitat(para.ballistik) + " from here, which is not a header item.",
                "Keep the word BALLISTIK out of the text before the first table.");
    }
}

}  // namespace wurfbuch_intern
