// A book's model as it is written: the reading of a person, the checker's
// evident structure, made into the model the writer lays out anew.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "Buchmodell.h"
#include "Buchpruefung.h"
#include "modell/buchmodell_intern.h"
#include "pruefung/gliederung.h"
#include "lesen/leser.h"
#include "pruefung/pruefung.h"
#include "format/text.h"

using namespace wurfbuch_intern;

namespace {

// Turns the Gliederung of one book text into a buchmodell_typ. Whatever is unclear becomes a
// finding in befunde_ and the work goes on with a default, so one run reports the whole book and
// still fills the model. An object serves for one call of baue: the findings and vorige_ gather up
// over the run and are not reset.
class Modellbau {
public:
    // The text is not copied. The positions in g_ are offsets into it, so the buffer must outlive
    // the object.
    Modellbau(std::string datei, const char* text, long long laenge)
        : datei_(std::move(datei)), text_(text), laenge_(laenge), g_(gliedere(text, laenge)) {}

    // The order of the steps matters: the sections need mit_winkeln, and the comments need the
    // finished sections and correction tables. The lists of m are appended to, so m must come in
    // empty.
    std::vector<Befund> baue(buchmodell_typ* m) {
        kopf(m->kopf);
        if (g_.abschnitte.empty()) hindernis(g_.wurf_buch, "The book has no standard table.", "Write a table section.");
        for (const GeschriebeneTafel& t : g_.tafeln_vorab)
            hindernis(t.kopf, "This table stands before the first standard table, so it belongs to no section.",
                      "Move it behind the standard table.");
        for (const GeschriebeneKorrektur& k : g_.korrekturen_vorab)
            hindernis(k.kopf, "This correction table stands before the first standard table, where it is not read.",
                      "Move it behind the standard table.");
        m->mit_winkeln = false;
        // One standard table with a ZIELHOEHENWINKEL key is enough to make this a book with
        // angles; abschnitt then reports each section that lacks one. tafeln[0] exists in every
        // section, because the Gliederer opens a section only at a STANDARD_TAFEL line and puts
        // that table in first.
        for (const auto& a : g_.abschnitte) m->mit_winkeln = m->mit_winkeln || a.tafeln[0].winkel.schluessel >= 0;
        if (!m->mit_winkeln && g_.abschnitte.size() > 1)
            hindernis(g_.abschnitte[1].tafeln[0].kopf,
                      "The book has several standard tables but names no target elevation angles: it is not clear "
                      "which one is meant (a load reads only the last).",
                      "Keep one standard table, or name each section's angle with ZIELHOEHENWINKEL.");
        // Must run in book order: vorige_ hands the descriptors of one section on to the next.
        for (const auto& a : g_.abschnitte) m->abschnitte.push_back(abschnitt(a, m->mit_winkeln));
        korrekturen(m->korrekturen);
        // The writer's notice only where the book has it: a book laid out
        // anew keeps what it had.
        m->schreiberhinweis = false;
        // Stores comments through pointers into m->abschnitte and m->korrekturen, so both must
        // have their final size by now. It also may set schreiberhinweis, hence the reset before
        // it.
        kommentare(*m);
        WB_ergaenzen(*m);
        return befunde_;
    }

private:
    void melde(Regel regel, long long position, const std::string& meldung, const std::string& abhilfe) {
        befunde_.push_back(befundBei(g_, datei_, regel, position, meldung, abhilfe));
    }
    void hindernis(long long position, const std::string& meldung, const std::string& abhilfe) {
        melde(Regel::UNCLEAR_STRUCTURE, position, meldung, abhilfe);
    }

    // The number of an entry, or 0 with a finding. A missing key has no position of its own and is
    // reported at wo; a key without a readable number is reported at the key. A decimal comma is
    // read too: "12,5" gives 12.5.
    float zahl(const Eintragung& e, const char* schluessel, long long wo) {
        if (e.schluessel < 0) {
            hindernis(wo, std::string(schluessel) + " is not written.",
                      std::string("Write ") + schluessel + " = number.");
            return 0.0f;
        }
        if (!e.zahl.lesbar) {
            hindernis(e.schluessel, std::string(schluessel) + " has no number.",
                      std::string("Write ") + schluessel + " = number.");
            return 0.0f;
        }
        return static_cast<float>(e.zahl.wert);
    }

    void kopf(buchkopf_typ& k) {
        // Stands in for a key the header lacks, so that the lambda can return a reference in
        // either case. Its negative schluessel makes zahl report the key as not written.
        static const Eintragung KEINE;
        auto eintrag = [&](const char* s) -> const Eintragung& {
            const Eintragung* e = g_.kopfeintrag(s);
            return e != nullptr ? *e : KEINE;
        };
        if (g_.wurf_buch < 0) hindernis(-1, "The book has no line that begins with WURF_BUCH.", "Write the header.");
        // The numbers every book has; SCHEITEL, which may be missing, below.
        for (const Kopfzahl& z : KOPFZAHLEN) {
            if (!z.pflicht) continue;
            // z.wert is a pointer to a member of buchkopf_typ, so the table KOPFZAHLEN alone
            // decides which field each key fills.
            k.*z.wert = zahl(eintrag(z.schluessel), z.schluessel, g_.wurf_buch);
            behalteSchrift(k, eintrag(z.schluessel), z.schluessel);
        }
        k.munition = eintrag(Buchformat::MUNITION).text;
        k.version = eintrag(Buchformat::VERSION).text;
        k.ballistik = gross(eintrag(Buchformat::BALLISTIK).text);
        const Eintragung& scheitel = eintrag(Buchformat::SCHEITEL);
        // Read only when the key is there: a missing SCHEITEL is no finding and leaves the field
        // at its default, while one written without a number is still reported.
        if (scheitel.schluessel >= 0) k.scheitel = zahl(scheitel, Buchformat::SCHEITEL, scheitel.schluessel);
        behalteSchrift(k, scheitel, Buchformat::SCHEITEL);
    }

    // A header number as written, with the note behind it on its line.
    void behalteSchrift(buchkopf_typ& k, const Eintragung& e, const char* schluessel) const {
        // Without a value behind '=' or without a readable number there is nothing worth keeping,
        // and the key gets no entry in schrift.
        if (e.wert < 0 || !e.zahl.lesbar) return;
        long long ende = e.wert;
        while (ende < laenge_ && text_[ende] != '\n' && text_[ende] != '\r') ++ende;
        while (ende > e.wert && (text_[ende - 1] == ' ' || text_[ende - 1] == '\t')) --ende;
        // Runs from the value to the end of the line, not just to the end of the number: "= 12.50
        // # note" is kept as "12.50 # note", with the trailing zero that the float loses.
        k.schrift[schluessel] = std::string(text_ + e.wert, text_ + ende);
    }

    // The values of a row as written, one text each.
    std::vector<std::string> zeilenschrift(const Datenzeile& d) const {
        std::vector<std::string> werte;
        long long p = d.position;
        while (p < d.ende) {
            while (p < d.ende && (text_[p] == ' ' || text_[p] == '\t')) ++p;
            long long q = p;
            while (q < d.ende && text_[q] != ' ' && text_[q] != '\t') ++q;
            // Blanks at the end of the row leave p at d.ende, so q equals p and no empty text is
            // added.
            if (q > p) werte.emplace_back(text_ + p, text_ + q);
            p = q;
        }
        return werte;
    }

    // Builds one section from its tables, of which the first is the standard table. Its angle is
    // read before the loop because every table gets it as a fallback.
    buchabschnitt_typ abschnitt(const GeschriebenerAbschnitt& a, bool mit_winkeln) {
        buchabschnitt_typ ab;
        const GeschriebeneTafel& s = a.tafeln[0];
        if (mit_winkeln) {
            if (s.winkel.schluessel < 0)
                hindernis(s.kopf, "The section names no ZIELHOEHENWINKEL, in a book whose other sections do.",
                          "Write ZIELHOEHENWINKEL = angle on the line after STANDARD_TAFEL.");
            else ab.winkel = zahl(s.winkel, Buchformat::ZIELHOEHENWINKEL, s.kopf);
        }
        for (std::size_t slot = 0; slot < a.tafeln.size(); ++slot) {
            ab.tafeln.push_back(tafel(a.tafeln[slot], ab.winkel, mit_winkeln));
            // Works on the table already stored in ab, after tafel has filled it, so that what the
            // book names itself takes precedence over what is carried over.
            uebernimmVorige(slot, a.tafeln[slot], ab.tafeln.back());
        }
        return ab;
    }

    // A load does not clear a table's slot between sections: descriptors 0
    // (the standard level) and 1 (the range) that no entry names keep what
    // the slot held in the section read before, as the reader named them.
    void uebernimmVorige(std::size_t slot, const GeschriebeneTafel& t, buchtafel_typ& m) {
        // Sections may differ in their number of tables. The list only grows, so a slot that one
        // section does not use keeps its content for a later one.
        if (vorige_.size() <= slot) vorige_.resize(slot + 1);
        for (std::size_t j = 0; j < vorige_[slot].size(); ++j) {
            // Looks at the entries as written, not at m.spalten: an entry that gives the column
            // number but was refused by tafel still counts as naming the column, and nothing is
            // carried over.
            const bool benannt = std::any_of(t.eintraege.begin(), t.eintraege.end(), [j](const Belegungseintrag& e) {
                return e.spalte == static_cast<int>(j);
            });
            if (!benannt) m.spalten[j] = vorige_[slot][j];
        }
        auto& spalten = vorige_[slot];
        // Taken after the gaps are filled, so a descriptor named once is passed on through any
        // number of sections that leave it out.
        spalten = {m.spalten[0], m.spalten[1]};
        // Changes only the stored copy, not m. If the tables in slot 1 of two sections both name
        // neither column, the first keeps an empty name for column 1 and the second receives
        // "ENTF".
        if (!t.standard && spalten[1].name.empty()) {
            spalten[0].name = "standard";
            spalten[1].name = "ENTF";
        }
    }

    buchtafel_typ tafel(const GeschriebeneTafel& t, float winkel, bool mit_winkeln) {
        buchtafel_typ m;
        if (t.standard) {
            m.parameter = Buchformat::STANDARD;
        } else if (t.parameter.text.empty()) {
            hindernis(t.kopf, "The table has no PARAMETER.", "Write PARAMETER = NAME after NICHT_STD_TAFEL.");
        } else {
            m.parameter = gross(t.parameter.text);
        }
        // Another table's own angle goes before that of the section. A standard table's angle was
        // already read in abschnitt; reading it again here would report a bad number twice.
        if (mit_winkeln)
            m.zielhoehenwinkel =
                t.winkel.schluessel >= 0 && !t.standard ? zahl(t.winkel, Buchformat::ZIELHOEHENWINKEL, t.kopf) : winkel;
        // Until a '}' is met, the Gliederer takes the following lines up to the next table head as
        // entries, so an open block can swallow the lines of the table behind it.
        if (t.belegung >= 0 && t.belegung_ende < 0)
            hindernis(t.belegung,
                      "The BELEGUNG block has no closing '}' within its table, so where it ends is not clear.",
                      "Close the block with '}' behind its last entry.");
        for (const Belegungseintrag& e : t.eintraege) {
            // Also keeps the index into m.spalten below in range; an entry without digits behind
            // its '=' has a negative column.
            if (e.spalte < 0 || e.spalte >= BESCHREIBER || e.name.empty()) {
                hindernis(e.position, "The entry \"" + e.zeile + "\" names no column from 0 to 16 clearly.",
                          "Write the entry as NAME (level) = (column) [unit].");
                continue;
            }
            // For example, "X (10) = (2) [m]" gives column 2 the name X, the level 10 with the
            // text "10", and the unit text "m". The written texts are kept beside the values so
            // that the notation is not lost.
            buchspalte_typ neu;
            neu.name = e.name;
            // A unit as the reader gives it where it reads one ([SEC] as s);
            // the standard level has none.
            if (e.spalte > 0) neu.einheit = gelieferteEinheit(gross(e.einheit));
            neu.wert = e.stufe.lesbar ? static_cast<float>(e.stufe.wert) : 0.0f;
            if (e.stufe.lesbar) neu.wert_schrift = e.stufe.text;
            if (e.spalte > 0 && e.einheit_geschrieben) neu.einheit_schrift = e.einheit;
            // The same entry written twice says nothing new; two different
            // ones for a column leave open which is meant.
            buchspalte_typ& s = m.spalten[static_cast<std::size_t>(e.spalte)];
            // Compares the values, not their notation: the levels "10" and "10.0" for the same
            // column agree and give no finding. In either case the entry written last stays.
            if (!s.name.empty() && (s.name != neu.name || s.einheit != neu.einheit || !gleicheBits(s.wert, neu.wert)))
                hindernis(e.position, "Column " + std::to_string(e.spalte) + " is named twice, differently.",
                          "Name each column once.");
            s = neu;
        }
        // The values of the rows, and how many a row holds.
        int breite = 0;
        for (const Datenzeile& d : t.zeilen) {
            // Skipped for both lists alike: zeilen and zeilen_schrift must stay parallel, the same
            // index meaning the same row.
            if (!d.zahlen) continue;
            if (d.anzahl > SPALTEN)
                hindernis(d.position, "The row holds " + std::to_string(d.anzahl) + " values; a row holds at most 16.",
                          "Write at most 16 values in a row.");
            const std::vector<float> werte = zeilenwerte(text_, d);
            // Starts at zero, so a row of 3 values has zeros from index 3 on. A row that is too
            // long is cut at the size of z, while its written texts are all kept.
            buchzeile_typ z{};
            for (std::size_t i = 0; i < werte.size() && i < z.size(); ++i) z[i] = werte[i];
            m.zeilen.push_back(z);
            m.zeilen_schrift.push_back(zeilenschrift(d));
            breite = std::max(breite, d.anzahl);
        }
        if (t.zeilenlaenge.schluessel >= 0 && t.zeilenlaenge.zahl.lesbar) {
            const double n = t.zeilenlaenge.zahl.wert;
            // The range is checked on the double, before the cast, because converting a value that
            // does not fit an int is undefined. A fraction is cut off: 8.5 becomes 8.
            if (n >= 0 && n <= SPALTEN) m.zeilenlaenge = static_cast<int>(n);
            else
                hindernis(t.zeilenlaenge.schluessel,
                          "ZEILENLAENGE = " + t.zeilenlaenge.text + " is not a number of values from 0 to 16.",
                          "Write ZEILENLAENGE = n with n from 1 to 16.");
        } else {
            // Not written: as many values as the rows hold.
            for (int j = 1; j < BESCHREIBER; ++j) {
                // The highest named column counts as well as the longest row; column 0 holds the
                // standard level and is no value of a row. Descriptors carried over from an
                // earlier section do not count, since uebernimmVorige runs later.
                if (!m.spalten[static_cast<std::size_t>(j)].name.empty()) breite = std::max(breite, j);
            }
            // Rows of 5 and 8 values with column 10 named give 10. The limit matters for a row of,
            // say, 18 values, which was reported above but still raised breite.
            m.zeilenlaenge = std::min(breite, SPALTEN);
        }
        return m;
    }

    // Reads the correction tables of every section, with their findings, and fills liste only if
    // all sections that have any agree. Otherwise liste is left as it came.
    void korrekturen(std::vector<buchkorrektur_typ>& liste) {
        // The correction tables of the sections: the same in each, or those
        // of a book with one section.
        std::vector<std::vector<buchkorrektur_typ>> je_abschnitt;
        for (const auto& a : g_.abschnitte) {
            std::vector<buchkorrektur_typ> tafeln;
            for (const GeschriebeneKorrektur& k : a.korrekturen) {
                buchkorrektur_typ m;
                // In upper case, so that the comparison of the sections below does not depend on
                // how the names are spelled.
                m.parameter = gross(k.parameter.text);
                m.belegung = gross(k.belegung.text);
                if (m.parameter.empty() || m.belegung.empty())
                    hindernis(k.kopf, "The correction table lacks its PARAMETER or BELEGUNG.",
                              "Write PARAMETER = NAME and BELEGUNG = NAME after KORREKTUR_TAFEL.");
                if (k.klammer_zu < 0)
                    hindernis(k.kopf,
                              "The correction table's DATENBLOCK has no closing '}', so where it ends is not clear.",
                              "Close the block with '}' behind its last row.");
                for (const Datenzeile& d : k.zeilen) {
                    if (!d.zahlen) {
                        hindernis(d.position, "A row of the correction table holds values that are no numbers.",
                                  "Write each value as a decimal number.");
                        continue;
                    }
                    const std::vector<float> werte = zeilenwerte(text_, d);
                    buchzeile_typ z{};
                    for (std::size_t i = 0; i < werte.size() && i < z.size(); ++i) z[i] = werte[i];
                    m.zeilen.push_back(z);
                    m.zeilen_schrift.push_back(zeilenschrift(d));
                }
                tafeln.push_back(std::move(m));
            }
            // A section without correction tables is left out of the comparison, so a book may
            // write them in one section only.
            if (!tafeln.empty()) je_abschnitt.push_back(std::move(tafeln));
        }
        if (je_abschnitt.empty()) return;
        for (const auto& tafeln : je_abschnitt) {
            // The sizes are compared first; this keeps the index c within the first section's
            // list.
            bool gleich = tafeln.size() == je_abschnitt.front().size();
            for (std::size_t c = 0; gleich && c < tafeln.size(); ++c) {
                const buchkorrektur_typ &a = tafeln[c], &b = je_abschnitt.front()[c];
                // The values count, not the written texts: "1.5" in one section and "1.50" in
                // another are the same.
                gleich = a.parameter == b.parameter && a.belegung == b.belegung && a.zeilen == b.zeilen;
            }
            if (!gleich) {
                hindernis(-1,
                          "The sections hold different correction tables, but a book has one set of correction "
                          "tables for all its sections: it is not clear which are meant.",
                          "Give every section the same correction tables, or write them in one section only.");
                return;
            }
        }
        // Where the sections agree in value but not in notation, the written texts of the first
        // one are taken.
        liste = je_abschnitt.front();
        for (std::size_t c = 0; c < liste.size(); ++c) liste[c].kommentare.clear();
    }

    // Each comment line outside the tables goes with the table or correction
    // table behind it (the leading ones before WURF_BUCH, the last ones to
    // the end), each inside a table in front of that table, where a book
    // written anew has room for it; lines the readers would misread and the
    // writer's own padding are left out.
    void kommentare(buchmodell_typ& m) {
        // The target is a pointer into the model, so no list of tables may grow while places are
        // in use.
        struct Platz {
            long long vor;  // the comment lines before this position go here
            std::vector<std::string>* ziel;
        };
        std::vector<Platz> plaetze;
        // In a book without WURF_BUCH this position is negative, and the search below passes over
        // the place.
        plaetze.push_back({g_.wurf_buch, &m.vorspann});
        for (std::size_t k = 0; k < g_.abschnitte.size() && k < m.abschnitte.size(); ++k) {
            for (std::size_t t = 0; t < g_.abschnitte[k].tafeln.size(); ++t)
                plaetze.push_back({g_.abschnitte[k].tafeln[t].kopfzeile, &m.abschnitte[k].tafeln[t].kommentare});
        }
        // The correction tables of the last section that has them.
        for (std::size_t k = g_.abschnitte.size(); k-- > 0;) {
            const auto& korrekturen = g_.abschnitte[k].korrekturen;
            if (korrekturen.empty()) continue;
            // The second bound is needed when the sections' correction tables differed:
            // m.korrekturen is then empty although the book has some.
            for (std::size_t c = 0; c < korrekturen.size() && c < m.korrekturen.size(); ++c)
                plaetze.push_back({korrekturen[c].kopf, &m.korrekturen[c].kommentare});
            break;
        }
        // The places were gathered by kind, but a correction table may stand between two tables.
        // The search below relies on ascending positions.
        std::sort(plaetze.begin(), plaetze.end(), [](const Platz& a, const Platz& b) { return a.vor < b.vor; });
        // Both kinds in the order of the book, so that each place keeps its
        // lines in that order.
        std::vector<std::pair<long long, bool>> zeilen;  // start, inside a table
        for (long long z : g_.kommentare) zeilen.push_back({z, false});
        for (long long z : g_.kommentare_in_tafeln) zeilen.push_back({z, true});
        std::sort(zeilen.begin(), zeilen.end());
        std::vector<long long> verschoben;
        for (const auto& [z, innen] : zeilen) {
            const std::string zeile = zeilentext(z);
            if (schreiberzeile(zeile)) {
                // The writer's own lines are dropped without a finding. Its notice is remembered
                // only if it stands before WURF_BUCH.
                if (schreiberhinweis(zeile) && z < g_.wurf_buch) m.schreiberhinweis = true;
                continue;
            }
            // A line outside the tables with no place behind it goes to the end. A line inside one
            // has no such fallback and stays without a target until a place before it is found.
            std::vector<std::string>* ziel = innen ? nullptr : &m.nachspann;
            for (const Platz& p : plaetze) {
                if (p.vor < 0) continue;
                // No break here, so the last place at or before the line wins. With places at 100,
                // 400 and 900, a line inside a table at 500 goes to 400, one outside at 500 goes
                // to 900, and one outside at 950 goes to nachspann.
                if (innen && p.vor <= z) ziel = p.ziel;
                if (!innen && z < p.vor) {
                    ziel = p.ziel;
                    break;
                }
            }
            // This local name hides the method hindernis within the loop, so findings here go
            // through melde, which also takes the rule.
            const std::string hindernis = kommentarHindernis(zeile);
            if (ziel == nullptr || !hindernis.empty()) {
                melde(
                    Regel::COMMENT_DROPPED, z,
                    "This comment line is left out: it " + (hindernis.empty() ? "stands in no table" : hindernis) + ".",
                    "Write the comment without the keyword, or keep it out of the book.");
                continue;
            }
            if (innen) verschoben.push_back(z);
            ziel->push_back(zeile);
        }
        // One finding stands for all moved lines. They were visited in book order, so front() is
        // the earliest.
        if (!verschoben.empty())
            melde(
                Regel::COMMENT_MOVED, verschoben.front(),
                std::to_string(verschoben.size()) +
                    (verschoben.size() == 1 ? " comment line inside a table is" : " comment lines inside tables are") +
                    " moved in front of the table, this one the first: a table laid out anew has no room for "
                    "comments among its lines.",
                "Nothing to do, unless a comment belongs elsewhere.");
    }

    // The comment line that begins at z, without the blanks around it.
    std::string zeilentext(long long z) const {
        long long e = z;
        while (e < laenge_ && text_[e] != '\n' && text_[e] != '\r') ++e;
        std::string zeile(text_ + z, text_ + e);
        // A line of blanks only gives npos here, and erase then empties the whole string.
        zeile.erase(0, zeile.find_first_not_of(" \t"));
        while (!zeile.empty() && (zeile.back() == ' ' || zeile.back() == '\t')) zeile.pop_back();
        return zeile;
    }

    std::string datei_;
    const char* text_;
    long long laenge_;
    // Holds offsets into text_, not pointers.
    Gliederung g_;
    std::vector<Befund> befunde_;
    // Per table slot: descriptors 0 and 1 as the section read last left them.
    std::vector<std::array<buchspalte_typ, 2>> vorige_;
};

}  // namespace

// Replaces *modell with the book read from datei and returns the findings. The model is filled
// even when there are findings, so a caller must look at them before relying on it.
std::vector<Befund> WB_geschriebenes_buchmodell(const std::string& datei, buchmodell_typ* modell) {
    Dateitext text;
    try {
        text = leseDatei(datei);
    } catch (const Wurfbuch::Fehler&) {
        // An unreadable file gives this single finding and leaves *modell as it was, since the
        // reset comes only after the reading.
        return {nichtZuOeffnen(datei)};
    }
    *modell = buchmodell_typ{};
    // The Modellbau is a temporary and text outlives it, so its pointer into the characters stays
    // valid throughout baue.
    return Modellbau(datei, text.zeichen.get(), text.laenge).baue(modell);
}
