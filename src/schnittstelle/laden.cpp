// Loading a wurfbuch::Buch: the book's text read once, loaded and checked in
// the same pass, and a failed load explained with a code, its place, and an
// English message beside the library's own.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "lesen/leser.h"
#include "pruefung/pruefung.h"
#include "schnittstelle/buchstand.h"
#include "wurfbuch/Buch.h"

using namespace wurfbuch_intern;

namespace wurfbuch {

namespace {

// The line that holds a position of the text, from 1.
int zeileBei(const char* text, long long laenge, long long position) {
    if (position < 0) return 0;
    const char* ende = text + std::min(position, laenge);
    return 1 + static_cast<int>(std::count(text, ende, '\n'));
}

// Why a text is no book at all, in English; empty when it may be one.
std::string keinBuch(const char* text, long long laenge) {
    if (laenge == 0) return "the file is empty";
    if (std::find(text, text + laenge, '\0') != text + laenge) return "it holds binary data";
    if (!hatBuchkennung(text, laenge)) return "it has no WURF_BUCH header";
    return {};
}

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
Ladeergebnis gescheitert(const std::string& datei, const char* text, long long laenge, const Ladefehler& f,
                         const std::vector<Befund>& befunde) {
    Ladeergebnis e;
    e.code = codeVon(f.art);
    e.position = f.position;
    e.zeile = zeileBei(text, laenge, f.position);
    e.schluessel = f.schluessel;
    e.original = f.what();
    const std::string warum = e.code == Ladecode::kopf_unvollstaendig ? keinBuch(text, laenge) : std::string();
    if (!warum.empty()) {
        e.code = Ladecode::kein_buch;
        e.meldung = datei + " is not a firing-table book: " + warum + ". Give the path of a book (.wub).";
        return e;
    }
    auto erklaerung =
        std::find_if(befunde.begin(), befunde.end(), [](const Befund& b) { return b.regel == "load-failed"; });
    if (erklaerung != befunde.end()) {
        if (e.zeile == 0) e.zeile = erklaerung->zeile;
        e.meldung = datei + (e.zeile > 0 ? ":" + std::to_string(e.zeile) : std::string()) + ": " + erklaerung->meldung +
                    " " + erklaerung->abhilfe;
    } else {
        e.meldung = datei + ": the book cannot be loaded (" + e.beschreibung() + "): " + e.original +
                    ". Run the check (wurfbuch check) on it for the place and the fix.";
    }
    return e;
}

Ladung ladeText(const std::string& datei, const char* text, long long laenge) {
    Pruefergebnis p = pruefeText(datei, text, laenge);
    Ladung l;
    if (p.ladefehler) {
        l.ergebnis = gescheitert(datei, text, laenge, *p.ladefehler, p.befunde);
    } else {
        auto stand = std::make_shared<Buchstand>();
        stand->datei = datei;
        l.ergebnis.status = p.buch->stand.status;
        l.ergebnis.statusmeldung = p.buch->stand.meldung;
        beginneRechnung(*p.buch, stand->rechnung);
        stand->plan = planFuerAbfragen(*p.buch, stand->rechnung);
        stand->buch = std::move(p.buch);
        l.buch = Buchzugang::buch(std::move(stand));
    }
    l.befunde = std::move(p.befunde);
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

bool Ladung::fehlerfrei() const noexcept {
    return buch.has_value() &&
           std::none_of(befunde.begin(), befunde.end(), [](const Befund& b) { return b.schwere == SCHWERE_FEHLER; });
}

Ladung Buch::lade_datei(const std::string& pfad) {
    Dateitext text;
    try {
        text = leseDatei(pfad);
    } catch (const Wurfbuch::Fehler& f) {
        std::error_code fehler;
        const bool da = std::filesystem::exists(pfad, fehler);
        Ladung l;
        l.ergebnis.code = da ? Ladecode::datei_nicht_lesbar : Ladecode::datei_fehlt;
        l.ergebnis.original = f.what();
        l.ergebnis.meldung = da ? pfad +
                                      " cannot be read (a directory, or no permission). Give the path of a book file "
                                      "you may read."
                                : pfad + " does not exist. Check the path.";
        l.befunde.push_back(nichtZuOeffnen(pfad));
        return l;
    }
    return ladeText(pfad, text.zeichen.get(), text.laenge);
}

Ladung Buch::lade_text(std::string_view text, const std::string& name) {
    return ladeText(name, text.data(), static_cast<long long>(text.size()));
}

}  // namespace wurfbuch
