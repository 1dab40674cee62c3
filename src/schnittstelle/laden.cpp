// Loading a wurfbuch::Buch: the book's text read once, loaded and checked in
// the same pass, and a failed load explained with a code, its place, and an
// English message beside the library's own.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "lesen/leser.h"
#include "pruefung/pruefung.h"
#include "schnittstelle/buchstand.h"
#include "wurfbuch/Buch.h"
#include "wurfbuch/Buchformat.h"

using namespace wurfbuch_intern;

namespace wurfbuch {

namespace {

// The line that holds a position of the text, from 1.
int zeileBei(const char* text, long long laenge, long long position) {
    // A negative position means the place is unknown; the 0 it gives is read by gescheitert as no
    // line.
    if (position < 0) return 0;
    const char* ende = text + std::min(position, laenge);
    return 1 + static_cast<int>(std::count(text, ende, '\n'));
}

// Why a text is no book at all, in English; empty when it may be one.
std::string keinBuch(const char* text, long long laenge, bool datei) {
    // The order decides which reason is named: an empty text would also lack the header, and a
    // binary one may, so the more telling reasons come first.
    if (laenge == 0) return datei ? "the file is empty" : "the text is empty";
    if (std::find(text, text + laenge, '\0') != text + laenge) return "it holds binary data";
    if (!hatBuchkennung(text, laenge)) return "it has no WURF_BUCH header";
    return {};
}

// Folds the loader's kinds of failure into the fewer public codes. Which kind maps to
// kopf_unvollstaendig matters beyond the name, since gescheitert asks only for that code whether
// the text is a book at all.
Ladecode codeVon(Ladefehlerart art) {
    switch (art) {
        case Ladefehlerart::DATEI_NICHT_LESBAR:
            return Ladecode::datei_nicht_lesbar;
        case Ladefehlerart::BLOCK_FEHLT:
        case Ladefehlerart::SCHLUESSEL_FEHLT:
            return Ladecode::kopf_unvollstaendig;
        case Ladefehlerart::ZU_VIELE_ABSCHNITTE:
            return Ladecode::zu_viele_abschnitte;
        case Ladefehlerart::ZU_VIELE_ZEILEN:
        case Ladefehlerart::FRUEHERER_DATENFEHLER:
            return Ladecode::datenfehler;
    }
    return Ladecode::datenfehler;
}

// A failed load: the code, the place, and the English message, taken from
// the check's explanation of the failure where it gives one.
Ladeergebnis gescheitert(const std::string& datei, bool ist_datei, const char* text, long long laenge,
                         const Ladefehler& f, const std::vector<Befund>& befunde) {
    Ladeergebnis e;
    e.code = codeVon(f.art);
    e.position = f.position;
    e.zeile = zeileBei(text, laenge, f.position);
    e.schluessel = f.schluessel;
    e.original = f.what();
    // Only a failure in the header raises the question whether this is a book; a data error keeps
    // its code even when the text holds a null byte.
    const std::string warum =
        e.code == Ladecode::kopf_unvollstaendig ? keinBuch(text, laenge, ist_datei) : std::string();
    // The code is replaced, but position, line, key and the library's own message stay as the
    // failure gave them.
    if (!warum.empty()) {
        e.code = Ladecode::kein_buch;
        e.meldung = datei + " is not a firing-table book: " + warum + "." +
                    (ist_datei ? " Give the path of a book (.wub)." : " Give the text of a book.");
        return e;
    }
    auto erklaerung =
        std::find_if(befunde.begin(), befunde.end(), [](const Befund& b) { return b.regel == "load-failed"; });
    if (erklaerung != befunde.end()) {
        // The line worked out from the position has precedence; the finding's line only fills in
        // where the failure had no position.
        if (e.zeile == 0) e.zeile = erklaerung->zeile;
        e.meldung = datei + (e.zeile > 0 ? ":" + std::to_string(e.zeile) : std::string()) + ": " + erklaerung->meldung +
                    " " + erklaerung->abhilfe;
    } else {
        // beschreibung() reads e.code, so the code must be set before this message is put
        // together.
        e.meldung = datei + ": the book cannot be loaded (" + e.beschreibung() + "): " + e.original +
                    ". Run the check (wurfbuch check) on it for the place and the fix.";
    }
    return e;
}

// The status message of a load that went through, in English: a
// non-standard table of more than 600 data lines, whose lines beyond were
// left unread. The load leaves it without counting it, so it is counted here.
void statusVon(const Ladestatus& zustand, const std::string& datei, Ladeergebnis& e) {
    e.status = zustand.status;
    e.statusoriginal = zustand.meldung;
    // Without a message the status stays as the load set it, and no English text is made.
    if (e.statusoriginal.empty()) return;
    // A message with status 0 becomes status 1, so that a caller who looks only at the number also
    // learns of it.
    if (e.status == 0) e.status = 1;
    int tafel = 0, zeile = 0;
    // The pattern has to follow the loader's wording exactly. Both numbers must be read, which is
    // the result 2; any other message takes the general branch below.
    if (std::sscanf(zustand.meldung, "zuviele Daten-Zeilen in \"NICHT_STD-Tafel %d\"  Zeile: %d", &tafel, &zeile) ==
        2) {
        e.statusmeldung = datei + ":" + std::to_string(zeile) + ": non-standard table " + std::to_string(tafel) +
                          " has more than " + std::to_string(ZEILEN) +
                          " data lines; the load read the first ones and left the rest, so the table is cut short. "
                          "Shorten the table to " +
                          std::to_string(ZEILEN) + " lines.";
    } else {
        e.statusmeldung = datei + ": the load reported a data error: " + e.statusoriginal +
                          ". Run the check (wurfbuch check) on it for the place and the fix.";
    }
}

// The common path of lade_datei and lade_text. The outcome is either a failure explained in
// ergebnis or a finished state wrapped as a Buch, and the findings are handed over in both cases.
Ladung ladeText(const std::string& datei, bool ist_datei, const char* text, long long laenge,
                const Ladeoptionen& optionen) {
    Pruefergebnis p = pruefeText(datei, text, laenge);
    Ladung l;
    if (p.ladefehler) {
        l.ergebnis = gescheitert(datei, ist_datei, text, laenge, *p.ladefehler, p.befunde);
    } else {
        auto pruefung = std::make_shared<Pruefstand>();
        // Copied, not moved: the same findings go to the caller at the end.
        pruefung->befunde = p.befunde;
        pruefung->fehlerhaft = std::any_of(p.befunde.begin(), p.befunde.end(),
                                           [](const Befund& b) { return b.schwere == SCHWERE_FEHLER; });
        // Accepting errors does not clear fehlerhaft; status() holds back answers with
        // buch_fehlerhaft only when the book is faulty and not accepted.
        pruefung->angenommen = optionen.fehler_annehmen;
        auto stand = std::make_shared<Buchstand>();
        stand->datei = datei;
        stand->pruefung = std::move(pruefung);
        // The steps from here on read *p.buch, so they must all come before the record is moved
        // into the state.
        statusVon(p.buch->stand, datei, l.ergebnis);
        auto rechnung = std::make_shared<Rechenstand>();
        beginneRechnung(*p.buch, *rechnung);
        // The plan is made from the record and the working state that beginneRechnung has just set
        // up, so it comes after that call and before rechnung is moved away.
        stand->plan = std::make_shared<const Nachschlagplan>(planFuerAbfragen(*p.buch, *rechnung));
        stand->rechnung = std::move(rechnung);
        // The table holds the angle in mils; the state keeps it in radians.
        stand->zielhoehe.winkel = p.buch->tafel[STANDARD_TAFEL].belegung.zielhoehenwinkel * MIL;
        stand->buch = std::move(p.buch);
        l.buch = Buchzugang::buch(std::move(stand));
    }
    // Moved last, because gescheitert and the check state above still read the findings.
    l.befunde = std::move(p.befunde);
    return l;
}

// A path that names no file a book can be read from.
Ladung nichtGelesen(const std::string& pfad, Ladecode code, const std::string& original, const std::string& meldung) {
    // buch stays empty, so fehlerfrei() is false for such a load whatever the findings say.
    Ladung l;
    l.ergebnis.code = code;
    l.ergebnis.original = original;
    l.ergebnis.meldung = meldung;
    l.befunde.push_back(nichtZuOeffnen(pfad));
    return l;
}

}  // namespace

const char* Ladeergebnis::beschreibung() const noexcept {
    switch (code) {
        case Ladecode::ok:
            return "loaded";
        case Ladecode::datei_fehlt:
            return "file not found";
        case Ladecode::datei_nicht_lesbar:
            return "file cannot be read";
        case Ladecode::datei_zu_gross:
            return "file too large";
        case Ladecode::kein_buch:
            return "not a firing-table book";
        case Ladecode::kopf_unvollstaendig:
            return "header incomplete";
        case Ladecode::zu_viele_abschnitte:
            return "too many target-elevation sections";
        case Ladecode::datenfehler:
            return "data error";
    }
    return "unknown";
}

// False for a failed load even if it has no findings. A book that loaded with errors is also not
// fehlerfrei, while findings of other severities do not count.
bool Ladung::fehlerfrei() const noexcept {
    return buch.has_value() &&
           std::none_of(befunde.begin(), befunde.end(), [](const Befund& b) { return b.schwere == SCHWERE_FEHLER; });
}

Ladung Buch::lade_datei(const std::string& pfad, const Ladeoptionen& optionen) {
    Dateitext text;
    Dateiart art;
    try {
        art = leseBuchdatei(pfad, Buchformat::GROESSTES_BUCH, text);
    } catch (const Wurfbuch::Fehler& f) {
        std::error_code fehler;
        // Asked only after reading has failed, to choose between the two codes; the overload with
        // an error_code reports its own failure without throwing.
        const bool da = std::filesystem::exists(pfad, fehler);
        return da ? nichtGelesen(pfad, Ladecode::datei_nicht_lesbar, f.what(),
                                 pfad + " cannot be read (a directory, or no permission). Give the path of a book "
                                        "file you may read.")
                  : nichtGelesen(pfad, Ladecode::datei_fehlt, f.what(), pfad + " does not exist. Check the path.");
    }
    // Each case but lesbar returns, so the text is handed on only when it was read whole.
    switch (art) {
        case Dateiart::lesbar:
            break;
        case Dateiart::keine_datei:
            return nichtGelesen(pfad, Ladecode::datei_nicht_lesbar, "can't open " + pfad,
                                pfad + " is not a regular file (a directory, device or pipe). Give the path of a "
                                       "book file.");
        case Dateiart::zu_gross:
            return nichtGelesen(pfad, Ladecode::datei_zu_gross, "can't open " + pfad,
                                pfad + " is larger than the largest book the format holds (" +
                                    std::to_string(Buchformat::GROESSTES_BUCH / (1024 * 1024)) +
                                    " MiB), so it is no firing-table book. Give the path of a book (.wub).");
        case Dateiart::gewachsen:
            return nichtGelesen(pfad, Ladecode::datei_nicht_lesbar, "can't open " + pfad,
                                pfad + " grew while it was read. Load it again once it is written.");
    }
    return ladeText(pfad, true, text.zeichen.get(), text.laenge, optionen);
}

Ladung Buch::lade_text(std::string_view text, const std::string& name, const Ladeoptionen& optionen) {
    // The length goes along because a string_view need not end in a null byte. The name serves in
    // messages and is kept as the state's datei, though no file is opened.
    return ladeText(name, false, text.data(), static_cast<long long>(text.size()), optionen);
}

}  // namespace wurfbuch
