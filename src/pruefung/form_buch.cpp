// The shape rules on a book: on the tables a check reads from a book's text,
// each finding at the value's line and column; and on a model, each finding
// at the value's place in it, for `build`, which names the CSV cell. `build`
// checks the text it writes from a model, so the tables the check judged
// with the model's values are not judged again.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "format/zahlschrift.h"
#include "modell/buchmodell_intern.h"

#include "pruefung/form.h"
#include "pruefung/pruefung.h"

namespace wurfbuch_intern {

bool liesFormwert(const char*& weiter, const char* ende, Formwert& w) {
    static constexpr double ZEHNER[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Half the unit of the last decimal, 0.5 / 10^stellen: the quotients as
    // the division gives them (IEEE division rounds alike at compile time).
    static constexpr double HALBE[] = {0.5 / 1e0,  0.5 / 1e1,  0.5 / 1e2,  0.5 / 1e3,  0.5 / 1e4,  0.5 / 1e5,
                                       0.5 / 1e6,  0.5 / 1e7,  0.5 / 1e8,  0.5 / 1e9,  0.5 / 1e10, 0.5 / 1e11,
                                       0.5 / 1e12, 0.5 / 1e13, 0.5 / 1e14, 0.5 / 1e15, 0.5 / 1e16, 0.5 / 1e17,
                                       0.5 / 1e18, 0.5 / 1e19, 0.5 / 1e20, 0.5 / 1e21, 0.5 / 1e22};
    // A cursor of its own, which stays in a register; the caller's moves on
    // at the end.
    const char* i = weiter;
    const char* const von = i;
    const bool minus = i < ende && *i == '-';
    i += minus;
    const char* punkt = nullptr;
    long long mantisse = 0;
    int ziffern = 0;
    // Digits first: they are most of a table's characters.
    for (; i < ende; ++i) {
        const unsigned z = static_cast<unsigned char>(*i) - static_cast<unsigned>('0');
        if (z < 10) {
            if (ziffern < 18) mantisse = mantisse * 10 + z;
            ++ziffern;
        } else if (*i == '.' && punkt == nullptr) {
            punkt = i;
        } else if (*i == ' ' || *i == '\t' || *i == '\n' || *i == '\r') {
            break;
        } else {
            return false;
        }
    }
    weiter = i;
    const std::size_t laenge = static_cast<std::size_t>(i - von);
    if (ziffern == 0 || laenge > 47) return false;
    // Behind the point there are only digits.
    const int stellen = punkt == nullptr ? 0 : static_cast<int>(i - punkt - 1);
    w.text = std::string_view(von, laenge);
    // Up to 15 digits the quotient is the nearest double; beyond, the
    // library's conversion of a longer text.
    if (ziffern > 15 || stellen > 22) {
        w.wert = std::strtod(std::string(w.text).c_str(), nullptr);
        w.rundung = 0.5 * std::pow(10.0, -stellen);
        return true;
    }
    const double betrag = static_cast<double>(mantisse) / ZEHNER[stellen];
    w.wert = minus ? -betrag : betrag;
    w.rundung = HALBE[stellen];
    return true;
}

std::optional<Formwert> formwertVon(std::string_view text) {
    const char* i = text.data();
    Formwert w;
    if (!liesFormwert(i, text.data() + text.size(), w) || i != text.data() + text.size()) return std::nullopt;
    return w;
}

namespace {

Formkopf formkopf(const buchkopf_typ& k) { return {k.ballistik == "PARABEL", k.v_0, k.pulvertemp}; }

// The values of a line as written, each with its text in the book, which
// says where it stands; false when one is no plain number or the line
// holds fewer than the table's columns. The values of columns no rule
// looks at (`gelesen` false) are only passed over.
bool leseZeile(const Pruefung& p, long long anfang, const char* gelesen, int spalten, Formtafel& x) {
    const char* i = p.text + anfang;
    const char* const ende = p.text + p.laenge;
    for (int c = 0; c < spalten; ++c) {
        const char lesen = gelesen[c];
        while (i < ende && (*i == ' ' || *i == '\t')) ++i;
        // Read into its place: a value put together aside and then copied
        // stalls on the store of its parts.
        Formwert& w = x.werte.emplace_back();
        if (lesen) {
            if (!liesFormwert(i, ende, w)) return false;
        } else {
            const char* von = i;
            while (i < ende && *i != ' ' && *i != '\t' && *i != '\n' && *i != '\r') ++i;
            if (i == von) return false;
            w.text = std::string_view(von, static_cast<std::size_t>(i - von));
        }
    }
    ++x.zeilen;
    return true;
}

std::optional<Formtafel> texttafel(const Pruefung& p, const Abschnittspur& a, int t) {
    const Satztafel& tafel = p.satz(a.nummer)[t];
    const std::vector<long long>& zeilen = a.tafel[t].zeilen;
    const int spalten = tafel.belegung.zeilenlaenge;
    if (spalten < 1 || spalten > Buchformat::SPALTEN || tafel.zeilen != static_cast<int>(zeilen.size()))
        return std::nullopt;
    Formtafel x;
    x.art = t == 0 ? Formtafel::Art::STANDARD : Formtafel::Art::NICHT_STD;
    x.parameter = tafel.belegung.parameter;
    x.norm = tafel.belegung.spalte[0].wert;
    char gelesen[Buchformat::SPALTEN];
    x.spalten.reserve(static_cast<std::size_t>(spalten));
    for (int c = 0; c < spalten; ++c) {
        const spalte_typ& s = tafel.belegung.spalte[c + 1];
        x.spalten.push_back({s.name, s.wert});
        // A non-standard table's ranges enter no rule.
        gelesen[c] = s.name[0] != '\0' && (t == 0 || c > 0) ? 1 : 0;
    }
    x.werte.reserve(zeilen.size() * static_cast<std::size_t>(spalten));
    for (long long anfang : zeilen)
        if (!leseZeile(p, anfang, gelesen, spalten, x)) return std::nullopt;
    return x;
}

Formtafel ohneWerte(const Formtafel& x) {
    Formtafel kopf;
    kopf.art = x.art;
    kopf.parameter = x.parameter;
    kopf.belegung = x.belegung;
    kopf.norm = x.norm;
    kopf.spalten = x.spalten;
    kopf.zeilen = x.zeilen;
    return kopf;
}

// Where a finding about a column as a whole stands: its BELEGUNG entry.
long long eintragOrt(const Pruefung& p, const Abschnittspur& a, int t, int spalte) {
    const long long kopf = p.g.zeilenanfang(a.tafel[t].kopfzeile);
    for (const auto& ab : p.g.abschnitte)
        for (const GeschriebeneTafel& w : ab.tafeln) {
            if (w.kopfzeile != kopf) continue;
            for (const Belegungseintrag& e : w.eintraege)
                if (e.spalte == spalte + 1) return e.position;
            return w.kopf;
        }
    return a.tafel[t].kopfzeile;
}

// spaltenort(spalte): where a finding about a column as a whole stands.
template <typename Spaltenort>
void melde(Pruefung& p, const std::vector<Formbefund>& befunde, const Formtafel& x, const Spaltenort& spaltenort) {
    for (const Formbefund& b : befunde) {
        const long long ort = b.zeile >= 0 ? x.wert(b.zeile, b.spalte).text.data() - p.text : spaltenort(b.spalte);
        p.melde(b.regel, ort, b.meldung, b.abhilfe);
    }
}

// Whether an error is reported between two lines: the shape of a table whose
// rows another rule finds wrong is not judged as well.
bool fehlerZwischen(const Pruefung& p, int von, int bis) {
    return std::any_of(p.befunde.begin(), p.befunde.end(), [&](const Befund& b) {
        return b.schwere == SCHWERE_FEHLER && b.zeile >= von && b.zeile <= bis;
    });
}

}  // namespace

void pruefeFormen(Pruefung& p) {
    const param_typ& para = p.buch->para;
    // A book whose BALLISTIK is a slip of PARABEL has a PARABEL book's rows.
    const Formkopf kopf{para.parabel == 1 || ballistikVertippt(p), para.v_0, para.pulvertemp};
    if (p.formurteile != nullptr) p.formurteile->kopf = kopf;
    std::vector<int> gesehen;
    for (const Abschnittspur& a : p.spur.abschnitte) {
        // The load reads a section more than once; it is looked at once.
        if (p.abschnittFalsch(a.nummer) ||
            std::find(gesehen.begin(), gesehen.end(), a.nummer) != gesehen.end())
            continue;
        gesehen.push_back(a.nummer);
        for (int t = 0; t <= NICHT_STD_TAFELN; ++t) {
            if (!a.tafel[t].gelesen || p.tafelFalsch(a.nummer, t) || (t > 0 && p.satz(a.nummer)[t].belegung.parameter[0] == '\0'))
                continue;
            const std::optional<Formtafel> x = texttafel(p, a, t);
            if (!x || x->werte.empty() ||
                fehlerZwischen(p, p.g.zeileVon(a.tafel[t].kopfzeile), p.g.zeileVon(x->werte.back().text.data() - p.text)))
                continue;
            std::vector<Formbefund> befunde;
            pruefeForm(*x, kopf, befunde);
            melde(p, befunde, *x, [&](int spalte) { return eintragOrt(p, a, t, spalte); });
            if (p.formurteile != nullptr)
                p.formurteile->tafeln.push_back({&a.tafel[t].zeilen, ohneWerte(*x), std::move(befunde)});
        }
    }
    for (const Paarung::Korrektur& k : p.paarung.korrekturen) {
        if (!k.gelesen) continue;
        const GeschriebeneKorrektur& g = *k.geschrieben;
        Formtafel x;
        x.art = Formtafel::Art::KORREKTUR;
        x.parameter = gross(g.parameter.text);
        x.belegung = gross(g.belegung.text);
        x.spalten = {{x.parameter, 0.0f}, {x.belegung, 0.0f}};
        static constexpr char BEIDE[] = {1, 1};
        x.werte.reserve(2 * g.zeilen.size());
        bool lesbar = true;
        for (const Datenzeile& d : g.zeilen)
            lesbar = lesbar && d.anzahl >= 2 && leseZeile(p, d.position, BEIDE, 2, x);
        if (!lesbar || fehlerZwischen(p, p.g.zeileVon(g.kopf), p.g.zeileVon(g.ende >= 0 ? g.ende : g.kopf))) continue;
        std::vector<Formbefund> befunde;
        pruefeForm(x, kopf, befunde);
        melde(p, befunde, x, [&](int) { return g.kopf; });
    }
}

// ---- On a model ----------------------------------------------------------

namespace {

// The values of a model's rows as their author wrote them, or as the
// shortest decimals of their floats, kept in `texte` while the table is
// judged; false for a value that is no number.
bool formzeilen(Formtafel& f, const std::vector<buchzeile_typ>& zeilen,
                const std::vector<std::vector<std::string>>& schrift, std::size_t spalten, std::string& texte) {
    // Room for every text at once, so that the values' views of them stay.
    texte.clear();
    texte.reserve(zeilen.size() * spalten * ZAHL_PUFFER);
    f.werte.reserve(zeilen.size() * spalten);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        for (std::size_t c = 0; c < spalten; ++c) {
            std::optional<Formwert> w;
            if (i < schrift.size() && c < schrift[i].size()) w = formwertVon(schrift[i][c]);
            if (!w) {
                const std::size_t anfang = texte.size();
                texte.resize(anfang + ZAHL_PUFFER);
                texte.resize(anfang + schreibeZahl(zeilen[i][c], &texte[anfang]));
                w = formwertVon(std::string_view(texte).substr(anfang));
            }
            if (!w) return false;
            f.werte.push_back(*w);
        }
        ++f.zeilen;
    }
    return true;
}

void sammle(std::vector<Modellbefund>& aus, const std::vector<Formbefund>& befunde, Schreibfehler::Ort ort) {
    for (const Formbefund& b : befunde) {
        Modellbefund m;
        m.befund.schwere = beschreibung(b.regel).schwere;
        m.befund.regel = beschreibung(b.regel).id;
        m.befund.meldung = b.meldung;
        m.befund.abhilfe = b.abhilfe;
        m.ort = ort;
        m.ort.zeile = b.zeile;
        m.ort.spalte = b.spalte + 1;
        aus.push_back(std::move(m));
    }
}

bool gleicherKopf(const Formkopf& a, const Formkopf& b) {
    return a.parabel == b.parabel && gleicheBits(a.v0, b.v0) && gleicheBits(a.pulvertemp, b.pulvertemp);
}

// Whether the rules see the same table, but for its values.
bool gleicheTafel(const Formtafel& a, const Formtafel& b) {
    if (a.art != b.art || a.parameter != b.parameter || a.belegung != b.belegung || !gleicheBits(a.norm, b.norm) ||
        a.zeilen != b.zeilen || a.spalten.size() != b.spalten.size())
        return false;
    for (std::size_t c = 0; c < a.spalten.size(); ++c)
        if (a.spalten[c].name != b.spalten[c].name || !gleicheBits(a.spalten[c].stufe, b.spalten[c].stufe))
            return false;
    return true;
}

bool ohneSchrift(const std::vector<std::vector<std::string>>& schrift) {
    for (const auto& zeile : schrift)
        for (const std::string& s : zeile)
            if (!s.empty()) return false;
    return true;
}

// The tables a check of the written text judged, by the start of their
// first row, when they are the model's tables: under the same header.
class Urteile {
public:
    Urteile(const Formkopf& kopf, const Zeilenorte* orte, const Formurteile* urteile) : orte_(orte) {
        if (orte == nullptr || urteile == nullptr || !gleicherKopf(urteile->kopf, kopf)) return;
        for (const Tafelurteil& u : urteile->tafeln) nach_anfang_.emplace(u.zeilen->front(), &u);
    }

    // The findings of the check in table t of section a, which the rules
    // see as f but for its values; nullptr when the check did not judge it
    // with the same values. The writer writes a value that has no text of
    // its author as schreibeZahl writes it, and so formzeilen takes it: a
    // table of such values whose rows the check read from the lines the
    // writer put them on holds the same values.
    const std::vector<Formbefund>* von(const Formtafel& f, const buchtafel_typ& x, std::size_t a, std::size_t t) const {
        if (nach_anfang_.empty() || a >= orte_->size() || t >= (*orte_)[a].size() || !ohneSchrift(x.zeilen_schrift))
            return nullptr;
        const std::vector<long long>& zeilen = (*orte_)[a][t];
        if (zeilen.empty()) return nullptr;
        const auto u = nach_anfang_.find(zeilen.front());
        if (u == nach_anfang_.end() || *u->second->zeilen != zeilen || !gleicheTafel(u->second->tafel, f))
            return nullptr;
        return &u->second->befunde;
    }

private:
    const Zeilenorte* orte_;
    std::unordered_map<long long, const Tafelurteil*> nach_anfang_;
};

}  // namespace

std::vector<Modellbefund> formbefundeDesModells(const buchmodell_typ& modell, const Zeilenorte* orte,
                                               const Formurteile* urteile) {
    std::vector<Modellbefund> aus;
    const Formkopf kopf = formkopf(modell.kopf);
    const Urteile geurteilt(kopf, orte, urteile);
    std::string texte;  // the texts of values written without one
    for (std::size_t a = 0; a < modell.abschnitte.size(); ++a) {
        const auto& tafeln = modell.abschnitte[a].tafeln;
        for (std::size_t t = 0; t < tafeln.size(); ++t) {
            const buchtafel_typ& x = tafeln[t];
            const std::size_t spalten = static_cast<std::size_t>(std::clamp(x.zeilenlaenge, 0, 16));
            if (spalten == 0) continue;
            Formtafel f;
            f.art = t == 0 ? Formtafel::Art::STANDARD : Formtafel::Art::NICHT_STD;
            f.parameter = x.parameter;
            f.norm = x.spalten[0].wert;
            for (std::size_t c = 0; c < spalten; ++c) f.spalten.push_back({x.spalten[c + 1].name, x.spalten[c + 1].wert});
            f.zeilen = static_cast<int>(x.zeilen.size());
            Schreibfehler::Ort ort;
            ort.abschnitt = static_cast<int>(a);
            ort.tafel = static_cast<int>(t);
            if (const std::vector<Formbefund>* befunde = geurteilt.von(f, x, a, t)) {
                sammle(aus, *befunde, ort);
                continue;
            }
            f.zeilen = 0;
            if (!formzeilen(f, x.zeilen, x.zeilen_schrift, spalten, texte)) continue;
            std::vector<Formbefund> befunde;
            pruefeForm(f, kopf, befunde);
            sammle(aus, befunde, ort);
        }
    }
    for (std::size_t k = 0; k < modell.korrekturen.size(); ++k) {
        const buchkorrektur_typ& x = modell.korrekturen[k];
        Formtafel f;
        f.art = Formtafel::Art::KORREKTUR;
        f.parameter = x.parameter;
        f.belegung = x.belegung;
        f.spalten = {{x.parameter, 0.0f}, {x.belegung, 0.0f}};
        if (!formzeilen(f, x.zeilen, x.zeilen_schrift, 2, texte)) continue;
        std::vector<Formbefund> befunde;
        pruefeForm(f, kopf, befunde);
        Schreibfehler::Ort ort;
        ort.korrektur = static_cast<int>(k);
        sammle(aus, befunde, ort);
    }
    return aus;
}

}  // namespace wurfbuch_intern

std::vector<Modellbefund> WB_pruefe_formen(const buchmodell_typ& modell) {
    return wurfbuch_intern::formbefundeDesModells(modell, nullptr, nullptr);
}
