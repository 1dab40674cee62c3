// What the query commands share.
#include "abfrage.h"

#include "optionen.h"

#include <cmath>

namespace werkzeug {

// Prepares a query on a book, decides whether its answer may be given, and writes the header above
// it. The options registered here feed abfrage_vorbereiten, which loads the book, sets the target
// angle on it and checks the conditions. The Abfrage it returns is what kopf draws on for the text
// and JSON headers, and what the later checks of status, rows and columns take. A refusal is
// thrown as Abbruch, with kAufrufFehler where the command line asks for something that cannot
// exist and kBuchFehler where the book does not support the answer; doubtful cases that are still
// answered go through warnen.
void Abfrageoptionen::anmelden(CLI::App& befehl) {
    buch_option(befehl, buch);
    const char* gruppe = "Conditions (an option not given keeps the book's standard value)";
    bedingungen.anmelden(befehl, gruppe);
    // The pointer is kept because the number alone cannot tell an angle given as 0 from no angle
    // given; ziel() asks the option for its count.
    ziel_option = befehl
                      .add_option("--target-angle,--zielhoehenwinkel", zielhoehenwinkel,
                                  "target elevation angle ZIELHOEHENWINKEL, in the unit of the book's sections "
                                  "(mils in the example books), rounded to a whole number; selects the tables of "
                                  "that section, or interpolates between the two around it")
                      ->check(zahl_pruefung())
                      ->type_name("ANGLE")
                      ->group(gruppe);
    extrapolations_option(befehl, extrapolieren);
    befehl.add_flag("--ignore-errors", fehler_uebergehen,
                    "answer from a book that 'wurfbuch check' finds errors in, with a warning; such a book is read "
                    "differently from how it is written, so its answers may not be what it says");
}

// Without a registered option, or with one not used on the command line, the angle counts as not
// given and the book's own state is left alone.
std::optional<double> Abfrageoptionen::ziel() const {
    if (ziel_option == nullptr || ziel_option->count() == 0) return std::nullopt;
    return zielhoehenwinkel;
}

namespace {

// A book with check errors gives answers other than those written in it.
void pruefungsfehler_ablehnen(const Buch& buch, bool uebergehen) {
    if (buch.pruefungsfehler() == 0) return;
    const std::string was = buch.pfad() + " has " + buch.pruefungsfehler_text() +
                            ": it is read differently from how it is written, so its answers would not be the "
                            "book's";
    // Without the override the command ends here. With it the same sentence becomes a warning, so
    // the user still learns that the answers may differ from the written book.
    if (!uebergehen)
        throw Abbruch{kBuchFehler, was + ". Run 'wurfbuch check " + buch.pfad() +
                                       "' to see them and mend the book; --ignore-errors answers all the same"};
    warnen(was + "; answered all the same (--ignore-errors)");
}

// The library takes a book with sections but none at the angle 0 with empty
// working tables, and cannot switch to any section then.
void leere_arbeitstafeln_ablehnen(const Buch& buch) {
    const std::vector<float> abschnitte = buch.buch().abschnittswinkel_strich();
    // An empty parameter name in the first table is the sign that no working table was filled. A
    // book without sections passes, since it has nothing to switch to.
    if (abschnitte.empty() || !buch.tafeln().front().parameter.empty()) return;
    throw Abbruch{kBuchFehler, "the book has target elevation sections (" + zahlenliste(abschnitte) +
                                   ") but none at the angle 0; the library then keeps no working tables and "
                                   "cannot switch to a section, so it answers nothing for this book"};
}

// Sets the angle on the book itself and gives back which sections its tables come from, for the
// header. The result is empty if no angle was given or the book has no sections; in the second
// case the angle is still passed on to the book.
std::optional<Zielwahl> ziel_waehlen(Buch& buch, const std::optional<double>& gegeben, bool extrapolieren) {
    if (!gegeben) return std::nullopt;
    const std::vector<float> abschnitte = buch.buch().abschnittswinkel_strich();
    if (abschnitte.empty()) {
        // The library marks the answers of another angle: not taken into account.
        buch.zielhoehe(static_cast<float>(*gegeben));
        // An angle of 0 is let through without a word; any other gets the warning that it has no
        // effect.
        if (*gegeben != 0.0)
            warnen("--target-angle " + zahl_voll(*gegeben) +
                   ": the book has no target elevation sections (no ZIELHOEHENWINKEL), so it holds tables for "
                   "one target angle only, and the angle changes nothing");
        return std::nullopt;
    }
    Zielwahl z;
    z.gegeben = static_cast<float>(*gegeben);
    // Halves go away from zero, so 12.5 becomes 13. This rounded copy serves the messages and the
    // search for the sections, while the book is handed the number as given and rounds it itself.
    z.winkel = std::round(z.gegeben);
    if (z.winkel != z.gegeben)
        warnen("the target angle " + zahl_voll(z.gegeben) + " is taken as " + zahl_voll(z.winkel) +
               ": the library rounds it to a whole number");
    // The angle has to be set before the marks are fetched, because the tests below rely on what
    // they say about this very angle.
    buch.zielhoehe(z.gegeben);
    // What the library made of the angle.
    const wurfbuch::Merkmale m = buch.buch().bedingungsmerkmale();
    const std::string sektionen = "the book's sections (" + zahlenliste(abschnitte) + ")";
    // Tested before the position among the sections, since an impossible angle is an error of the
    // call whatever sections the book has.
    if (m.zielhoehe_unmoeglich)
        throw Abbruch{kAufrufFehler, "--target-angle " + zahl_voll(z.gegeben) +
                                         ": a target elevation beyond a quarter circle (1600 mil) does not exist"};
    if (m.zielhoehe_ausserhalb) {
        z.art = Zielwahl::jenseits;
        // Both ends name the nearest outer section. With sections at 0, 50 and 100, an angle of
        // 120 gives 100 for unten and oben.
        z.unten = z.oben = z.winkel < abschnitte.front() ? abschnitte.front() : abschnitte.back();
        const std::string was = "the target angle " + zahl_voll(z.winkel) + " lies beyond " + sektionen;
        // The limit comes before the flag, so --extrapolate cannot lift it. With sections at 0, 50
        // and 100 the last step is 50: 120 can be answered with the flag, 160 is refused either
        // way.
        if (m.zielhoehenueberstand > wurfbuch::GRENZE_UEBERSTAND)
            throw Abbruch{kBuchFehler, was + ", farther than the step between the two outermost sections: the "
                                             "tables of the section at " +
                                             zahl_voll(z.unten) +
                                             " are not taken that far, so no answer is given, not even with "
                                             "--extrapolate"};
        if (!extrapolieren)
            throw Abbruch{kBuchFehler,
                          was + "; --extrapolate takes the tables of the section at " + zahl_voll(z.unten) + " for it"};
        warnen(was + ": the tables of the section at " + zahl_voll(z.unten) + " are taken unchanged");
        return z;
    }
    // Which sections the tables come from, for the header of the answer.
    z.unten = z.oben = z.winkel;
    // Both comparisons are strict. With sections at 0 and 50, an angle of 20 is marked as zwischen
    // with 0 and 50, while 50 itself matches no pair and keeps unten and oben at the angle. The
    // search relies on the sections being in ascending order.
    for (std::size_t i = 0; i + 1 < abschnitte.size(); ++i) {
        if (abschnitte[i] < z.winkel && z.winkel < abschnitte[i + 1]) {
            z.art = Zielwahl::zwischen;
            z.unten = abschnitte[i];
            z.oben = abschnitte[i + 1];
        }
    }
    return z;
}

// What the library said of the conditions, as the tool takes it: conditions
// no atmosphere or gun has are a wrong command line; beyond the library's
// limit, no answer; extrapolated, only with --extrapolate.
void bedingungen_annehmen(const Abfrage& a) {
    // The first condition that fails ends the command, in the order of the index. For each one the
    // gravest mark is tested first, so a value that is both impossible and far beyond the levels
    // is reported as impossible.
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingungsstand& s = a.staende[i];
        const std::string gegeben = gegeben_text(i, s.wert);
        if (s.unmoeglich)
            throw Abbruch{kAufrufFehler, gegeben + ": " + BEDINGUNGEN[i].unmoeglich + " does not exist, so no answer is given"};
        if (s.zu_weit)
            throw Abbruch{kBuchFehler,
                          gegeben + " lies beyond the levels the book gives for " + BEDINGUNGEN[i].name +
                              " by " + zahl_fest(s.ueberstand, 1) +
                              " times their span; the library extrapolates a condition by one span at most, so no "
                              "answer is given, not even with --extrapolate"};
        // Reached only by values within the limit, so here the flag does decide. With it the
        // condition passes, and the header shows it as extrapolated.
        if (s.extrapoliert && !a.extrapolieren)
            throw Abbruch{kBuchFehler, gegeben + " lies beyond the levels the book gives for " + BEDINGUNGEN[i].name +
                                           "; --extrapolate answers with the deviations extrapolated"};
    }
}

}  // namespace

// The order matters: the book is refused or accepted first, then the target angle is set on
// a.buch, and only then are the conditions filled in and checked against that same book. bogenmass
// affects nothing but the units of the output.
Abfrage abfrage_vorbereiten(const Abfrageoptionen& optionen, bool bogenmass) {
    Abfrage a(Buch(optionen.buch, optionen.fehler_uebergehen));
    a.extrapolieren = optionen.extrapolieren;
    const std::string& meldung = a.buch.statusmeldung();
    if (!meldung.empty()) warnen("the book loaded with the message: " + als_utf8(meldung));
    // A book without working tables answers nothing at all, errors or not.
    leere_arbeitstafeln_ablehnen(a.buch);
    pruefungsfehler_ablehnen(a.buch, optionen.fehler_uebergehen);
    a.ziel = ziel_waehlen(a.buch, optionen.ziel(), optionen.extrapolieren);

    // vorgaben holds only what the command line gave, bedingungen the values that result from it
    // and the book. Both are kept, because the header has to tell a given value from a standard
    // one.
    a.vorgaben = optionen.bedingungen.vorgaben();
    a.bedingungen = bedingungen(a.buch, a.vorgaben);
    // For PARABEL neither bedingungen_pruefen nor bedingungen_annehmen runs, so even an impossible
    // condition is ignored with a warning instead of refused. The states are filled by hand and
    // marked as without effect.
    if (a.buch.parabel()) {
        if (a.vorgaben.irgendeine())
            warnen(
                "the book's ballistics is PARABEL, whose firing data do not depend on the conditions: "
                "condition options ignored");
        for (int i = 0; i < kBedingungen; ++i) {
            a.staende[i].wert = a.bedingungen[i];
            a.staende[i].gegeben = a.vorgaben.werte[i].has_value();
            a.staende[i].wirkt = false;
        }
    } else {
        a.staende = bedingungen_pruefen(a.buch, a.vorgaben, a.bedingungen, a.extrapolieren);
        bedingungen_annehmen(a);
    }
    // The input units are fetched with false whatever bogenmass says, so asking for radians in the
    // output does not change how the values on the command line are read.
    a.eingabe = einheiten(a.buch, false);
    a.ausgabe = einheiten(a.buch, bogenmass);
    return a;
}

// The values are matched to the fields of Kopf by position, so their order has to follow its
// declaration.
Kopf kopf(const Abfrage& a) { return {a.buch.pfad(), a.buch.pruefungsfehler(), a.buch.parabel(), a.staende, a.ziel}; }

namespace {

// The tests run from the least to the most specific: a value not given gets no remark, and one
// without a table is called ineffective before its extrapolation is looked at.
std::string zustand(const Bedingungsstand& s) {
    if (!s.gegeben) return "";
    if (!s.wirkt) return " (given; no table for it, changes nothing)";
    if (s.extrapoliert) return " (given; beyond the book's levels, extrapolated)";
    return " (given)";
}

// An angle of 12.5 between sections at 0 and 50 reads "13 (12.5 given, rounded; tables
// interpolated between the sections at 0 and 50)". The remark on rounding is left out when the
// number was whole.
std::string zieltext(const Zielwahl& z) {
    std::string text = zahl_voll(z.winkel) + " (";
    if (z.winkel != z.gegeben) text += zahl_voll(z.gegeben) + " given, rounded; ";
    switch (z.art) {
        case Zielwahl::abschnitt:
            return text + "the tables of the section at " + zahl_voll(z.unten) + ")";
        case Zielwahl::zwischen:
            return text + "tables interpolated between the sections at " + zahl_voll(z.unten) + " and " +
                   zahl_voll(z.oben) + ")";
        // This case leaves the switch for the return below it, so the function ends with a value
        // on every path. With no default label, a compiler can warn when a new Art is not handled.
        case Zielwahl::jenseits:
            break;
    }
    return text + "beyond the sections: the tables of the section at " + zahl_voll(z.unten) + ")";
}

// The word goes into the JSON header under "tables", so programs that read the output may depend
// on its spelling.
const char* tafelart(Zielwahl::Art art) {
    switch (art) {
        case Zielwahl::abschnitt:
            return "section";
        case Zielwahl::zwischen:
            return "interpolated";
        case Zielwahl::jenseits:
            break;
    }
    return "end section";
}

}  // namespace

void kopf_text(std::ostream& aus, const Kopf& k) {
    std::vector<std::pair<std::string, std::string>> z = {{"Book", k.buch}};
    // The row appears only if there are errors. Its text can name --ignore-errors as the reason,
    // because pruefungsfehler_ablehnen stops such a book without that option.
    if (k.pruefungsfehler > 0)
        z.push_back({"Check errors", std::to_string(k.pruefungsfehler) +
                                         " (answered with --ignore-errors; run 'wurfbuch check " + k.buch + "')"});
    if (k.parabel) {
        z.push_back({"Ballistics", "PARABEL (the conditions do not apply)"});
    } else {
        std::vector<std::string> teile;
        for (int i = 0; i < kBedingungen; ++i)
            teile.push_back(std::string(BEDINGUNGEN[i].name) + " " + zahl_voll(k.bedingungen[i].wert) +
                            zustand(k.bedingungen[i]));
        z.push_back({"Conditions", verbunden(teile)});
    }
    if (k.ziel) z.push_back({"Target angle", zieltext(*k.ziel)});
    // The values stand in one column whether a target angle is shown or not.
    angaben_ausgeben(aus, z, std::string("Target angle:").size());
    aus << '\n';
}

// "target_angle" is written in either case, as null when no angle was chosen, whereas
// "target_tables" appears only with an angle and "conditions" only for a book that is not PARABEL.
void kopf_json(Json& j, const Kopf& k) {
    // JSON text has to be UTF-8, but a path may hold other bytes, so it is converted first.
    j["book"] = als_utf8(k.buch);
    j["check_errors"] = k.pruefungsfehler;
    j["ballistics"] = k.parabel ? "PARABEL" : "standard";
    if (k.ziel) {
        j["target_angle"] = k.ziel->winkel;
        // The list has one section, or two when the tables are interpolated: an angle of 20
        // between 0 and 50 gives 0 and 50, one beyond the end gives the end section alone.
        Json abschnitte = Json::array({k.ziel->unten});
        if (k.ziel->art == Zielwahl::zwischen) abschnitte.push_back(k.ziel->oben);
        j["target_tables"] = {{"given", k.ziel->gegeben}, {"tables", tafelart(k.ziel->art)}, {"sections", abschnitte}};
    } else {
        j["target_angle"] = nullptr;
    }
    if (k.parabel) return;
    Json b = Json::object();
    for (int i = 0; i < kBedingungen; ++i) {
        const Bedingungsstand& s = k.bedingungen[i];
        b[BEDINGUNGEN[i].name] = {
            {"value", s.wert}, {"given", s.gegeben}, {"acts", s.wirkt}, {"extrapolated", s.extrapoliert}};
    }
    j["conditions"] = b;
}

// Returns if the answer may be shown and throws if not. was names the value asked for and bereich
// the span of the table; both are put into the messages as they come.
void antwort_annehmen(const Abfrage& a, wurfbuch::Antwortstatus status, const wurfbuch::Merkmale& m,
                      const std::string& was, const std::string& bereich) {
    using wurfbuch::Antwortstatus;
    const std::string kein = ", so no answer is given, not even with --extrapolate";
    switch (status) {
        case Antwortstatus::in_tafel:
        case Antwortstatus::nicht_beruecksichtigt:
            return;
        case Antwortstatus::unmoeglich:
            // The mark separates two causes of one status: the value asked for is itself
            // impossible, which is an error of the call, or a possible value led to an impossible
            // result, which is put down to the book.
            if (m.eingabe_unmoeglich)
                throw Abbruch{kAufrufFehler, was + " does not exist: a range and a time of flight lie above 0, an "
                                                   "elevation setting within a quarter circle (1600 mil)"};
            throw Abbruch{kBuchFehler, "extrapolated from the book's table, " + was +
                                           " gives a range or time of flight below 0, an elevation setting beyond a "
                                           "quarter circle (1600 mil), or values from where the table no longer "
                                           "rises: no such trajectory exists" +
                                           kein};
        // The excess is counted in steps of the outermost rows, so 0.5 means half a step past the
        // end. Past the limit the flag is not consulted.
        case Antwortstatus::zu_weit:
            throw Abbruch{kBuchFehler, was + " lies outside the book's table, which covers " + bereich + ", by " +
                                           zahl_fest(m.ueberstand, 1) +
                                           " times the step of its outermost rows; the library extrapolates by one "
                                           "step at most" +
                                           kein};
        case Antwortstatus::extrapoliert:
        case Antwortstatus::jenseits_scheitel:
            if (!m.ausserhalb_der_tafel) return;  // a condition or the target angle, accepted before
            break;
        // Refuses each status not named above, so one added to the library later gives no answer
        // until it is handled here.
        default:
            throw Abbruch{kBuchFehler, "the library gives no answer for " + was + ": " + wurfbuch::statustext(status)};
    }
    const std::string text = was + " lies outside the book's table, which covers " + bereich;
    // Only values outside the table but within the limit get this far. The flag turns the refusal
    // into a warning.
    if (!a.extrapolieren) throw Abbruch{kBuchFehler, text + "; --extrapolate answers it all the same"};
    warnen(text + ": the firing data are extrapolated");
}

// Interpolation needs two rows, so 0 or 1 ends the command. The rows are counted for the
// conditions of this query, and the message names the cause by kind of book: the table's own rows
// for PARABEL, otherwise the range grid together with the standard table.
void zeilen_pruefen(const Abfrage& a) {
    const int n = a.buch.aktuelle_tafel(a.bedingungen).abfragezeilen;
    if (n >= 2) return;
    const wurfbuch::Kopf& k = a.buch.kopf();
    const std::string grund = a.buch.parabel()
                                  ? "its table has " + std::to_string(n) + (n == 1 ? " row" : " rows")
                                  : "its range grid (MIN " + zahl_voll(k.min) + ", MAX " + zahl_voll(k.max) +
                                        ", DELTA " + zahl_voll(k.delta) + ") and its standard table give " +
                                        std::to_string(n) + (n == 1 ? " row" : " rows");
    throw Abbruch{kBuchFehler, "the book gives no firing data: " + grund +
                                   ", and the library interpolates "
                                   "between two rows at least"};
}

// Meant for PARABEL books only, as the message speaks of their table; the caller has to make that
// distinction, since nothing here asks for the kind of book.
void parabelspalten_pruefen(const Abfrage& a) {
    if (!parabelspalten_vollstaendig(a.buch.aktuelle_tafel(a.bedingungen)))
        throw Abbruch{kBuchFehler,
                      "the book's PARABEL table lacks one of the columns ENTF, AUFSATZ, FLUGZEIT "
                      "and DRIFT, without which the library gives no solution"};
}

// Both limits go through e.zeigen, so they stand in the unit named after them. The wording fits
// behind "which covers" in the messages of antwort_annehmen.
std::string bereichstext(const Bereich& b, const Einheit& e) {
    return zahl_voll(e.zeigen(b.von)) + " to " + zahl_voll(e.zeigen(b.bis)) + " " + e.name;
}

}  // namespace werkzeug
