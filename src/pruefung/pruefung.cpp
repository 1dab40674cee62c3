// The checker: the book loaded with a trace of its readers and read as a
// person reads it, the two paired, and the rules run on them.
#include "pruefung/pruefung.h"
#include "pruefung/form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "lesen/leser.h"
#include "modell/buchmodell_intern.h"
#include "objekt/objekt.h"
#include "format/text.h"

namespace wurfbuch_intern {

// Keeps only the pointer to the text, so the caller's buffer must outlive the object. g is built
// before the load and is there even when the load fails, which lets the findings about a failed
// load still point at lines.
Pruefung::Pruefung(std::string datei_, const char* text_, long long laenge_)
    : datei(std::move(datei_)),
      text(text_),
      laenge(laenge_),
      g(gliedere(text_, laenge_)),
      buch(std::make_unique<Buchinhalt>()) {
    // A failure that is not a Ladefehler leaves the constructor; WB_buchtext_pruefen has its own
    // catch for that.
    try {
        leseBuch(text, laenge, datei, *buch, &spur);
        geladen = true;
        // The pairing holds pointers into g and spur, so neither may change once it is built.
        paarung = paare(g, *buch, spur);
        // Matched by address, as paarung.spur points into spur.abschnitte: a reading that no
        // written section is paired with enters its number here, and abschnittFalsch then answers
        // true for it.
        for (const Abschnittspur& a : spur.abschnitte) {
            if (std::find(paarung.spur.begin(), paarung.spur.end(), &a) == paarung.spur.end())
                falsche_abschnitte.push_back(a.nummer);
        }
    } catch (const Ladefehler& f) {
        ladefehler = f.what();
        ladegrund = f;
    }
}

void Pruefung::melde(Regel regel, long long position, const std::string& meldung, const std::string& abhilfe) {
    befunde.push_back(befundBei(g, datei, regel, position, meldung, abhilfe));
}

std::string Pruefung::zeile(long long position) const { return "line " + std::to_string(g.zeileVon(position)); }

// Stops at CR as well as LF, so a line "A = 1" ending in CR LF comes back without the CR.
std::string Pruefung::ganzeZeile(long long position) const {
    long long a = g.zeilenanfang(position);
    long long e = a;
    while (e < laenge && text[e] != '\n' && text[e] != '\r') ++e;
    return stueck(a, e);
}

std::string Pruefung::zeilentext(long long position) const {
    std::string s = ganzeZeile(position);
    // On a blank line the search gives npos, and erase(0, npos) empties the string.
    s.erase(0, s.find_first_not_of(" \t"));
    return s;
}

long long Pruefung::stelleInZeile(long long position, const char* wort) const {
    const std::string zeile = ganzeZeile(position);
    const int stelle = sucheString(zeile.c_str(), wort);
    // The min catches npos on a blank line, which then gives the line's end. A word found at
    // offset 2 of a line starting at 100 gives 102.
    const std::size_t versatz =
        stelle >= 0 ? static_cast<std::size_t>(stelle) : std::min(zeile.find_first_not_of(" \t"), zeile.size());
    return g.zeilenanfang(position) + static_cast<long long>(versatz);
}

// Without stored sets the number is ignored; otherwise it must be a valid index into saetze, as it
// is not checked.
const Tafelsatz& Pruefung::satz(int nummer) const {
    return buch->saetze.empty() ? buch->tafel : buch->saetze[static_cast<std::size_t>(nummer)];
}

bool Pruefung::abschnittFalsch(int nummer) const {
    return std::find(falsche_abschnitte.begin(), falsche_abschnitte.end(), nummer) != falsche_abschnitte.end();
}

// A misread section makes each of its tables count as misread, whatever the table number.
bool Pruefung::tafelFalsch(int nummer, int t) const {
    return abschnittFalsch(nummer) ||
           std::find(falsche_tafeln.begin(), falsche_tafeln.end(), std::make_pair(nummer, t)) != falsche_tafeln.end();
}

Befund nichtZuOeffnen(const std::string& datei, const std::string& meldung, const std::string& abhilfe) {
    Befund b;
    b.datei = datei;
    b.regel = beschreibung(Regel::CANNOT_OPEN).id;
    b.meldung = meldung;
    b.abhilfe = abhilfe;
    return b;
}

Befund befundBei(const Gliederung& g, const std::string& datei, Regel regel, long long position,
                 const std::string& meldung, const std::string& abhilfe) {
    Befund b;
    b.datei = datei;
    // A finding on the book as a whole keeps the line and column a new Befund has, and pruefe
    // sorts it by those.
    if (position >= 0) {
        b.zeile = g.zeileVon(position);
        b.spalte = g.spalteVon(position);
    }
    b.schwere = beschreibung(regel).schwere;
    b.regel = beschreibung(regel).id;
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

// The rules run on a book the Pruefung has loaded, or on its load's failure.
Pruefergebnis pruefe(Pruefung& p) {
    if (!p.geladen) {
        pruefeLadefehler(p);
    } else {
        pruefeKopf(p);
        pruefeSchluesselwoerter(p);
        // Has to run before pruefeInhalt, which asks abschnittFalsch and tafelFalsch what to pass
        // over.
        pruefeAbschnitte(p);
        pruefeZeichen(p);
        pruefeEinheitsarten(p);
        pruefeKorrekturen(p);
        pruefeInhalt(p);
        pruefeFormen(p);
    }
    // Stable, so findings at the same place stay in the order the rules ran: (12,5), (3,1), (12,2)
    // become (3,1), (12,2), (12,5).
    std::stable_sort(p.befunde.begin(), p.befunde.end(), [](const Befund& a, const Befund& b) {
        return a.zeile != b.zeile ? a.zeile < b.zeile : a.spalte < b.spalte;
    });
    // Moves the book out: p.buch is null afterwards, so whoever needs the book from p must use it
    // before this call.
    return {std::move(p.befunde), std::move(p.buch), std::move(p.ladegrund)};
}

}  // namespace

Pruefergebnis pruefeText(const std::string& datei, const char* text, long long laenge) {
    Pruefung p(datei, text, laenge);
    return pruefe(p);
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
    // A path that cannot be set comes back as a finding, not as an exception.
    if (!setzePfad(pfad, name, extension, &datei))
        return {nichtZuOeffnen(datei, "The location is longer than 255 characters, so the library does not open it.",
                               "Use a shorter path.")};
    return WB_pruefe_datei(datei);
}

std::string WB_buchtext_pruefen(const buchmodell_typ& modell, const std::string& datei, std::vector<Befund>* befunde,
                                std::vector<Modellbefund>* formen) {
    Zeilenorte orte;
    std::string text = schreibeBuchtext(modell, formen != nullptr ? &orte : nullptr);
    // The check's load is the writer's read-back: the same reader on the same
    // text, whose name only goes into messages. Where it fails, the writer's
    // own read-back loads the text again and says why as WB_buchtext does.
    std::optional<Pruefung> p;
    try {
        p.emplace(datei, text.data(), static_cast<long long>(text.size()));
    } catch (const Wurfbuch::Fehler&) {
    }
    // Must come before pruefe, which takes the book out of p.
    if (p && p->geladen)
        pruefeRuecklesung(modell, *p->buch);
    else
        pruefeRuecklesung(modell, text);
    // Reached without a p only when the constructor threw and the read-back did not; with no try
    // here, a second failure goes to the caller.
    if (!p) p.emplace(datei, text.data(), static_cast<long long>(text.size()));
    // The shape rules judge the model's tables once, in the check of the text.
    Formurteile urteile;
    if (formen != nullptr) p->formurteile = &urteile;
    std::vector<Befund> gefunden = pruefe(*p).befunde;
    // Reads the verdicts that the rules left in urteile, so it has to follow pruefe.
    if (formen != nullptr) *formen = formbefundeDesModells(modell, &orte, &urteile);
    if (befunde != nullptr) *befunde = std::move(gefunden);
    return text;
}

bool WB_pruefregel(const std::string& regel, BEFUND_SCHWERE_ET* schwere) {
    const Regelbeschreibung* r = regelMitId(regel);
    // An unknown id leaves *schwere untouched; a null schwere just asks whether the rule exists.
    if (r != nullptr && schwere != nullptr) *schwere = r->schwere;
    return r != nullptr;
}
