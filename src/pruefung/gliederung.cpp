#include "pruefung/gliederung.h"

#include "format/grenzen.h"
#include "format/text.h"
#include "wurfbuch/Texte.h"

#include <algorithm>
#include <iterator>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wurfbuch_intern {

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }
bool istLeerzeichen(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line of the book: [anfang, ende) without its line feed and a carriage
// return before it.
struct Zeile {
    long long anfang;
    long long ende;
};

class Leser {
public:
    Leser(const char* text, long long laenge) : text_(text), laenge_(laenge) {}

    std::string_view ansicht(long long von, long long bis) const {
        return {text_ + von, static_cast<std::size_t>(std::max(von, bis) - von)};
    }
    std::string stueck(long long von, long long bis) const { return std::string(ansicht(von, bis)); }
    char an(long long p) const { return p < laenge_ ? text_[p] : '\0'; }

    long long ersterNichtLeer(const Zeile& z) const {
        long long p = z.anfang;
        while (p < z.ende && istLeerzeichen(text_[p])) ++p;
        return p;
    }
    bool leer(const Zeile& z) const { return ersterNichtLeer(z) >= z.ende; }
    bool kommentar(const Zeile& z) const {
        long long p = ersterNichtLeer(z);
        return p < z.ende && text_[p] == '#';
    }
    // The word that starts at p (upper case), and where it ends.
    Grosswort wort(long long p, long long ende, long long* bis) const {
        long long q = p;
        while (q < ende && istWortzeichen(text_[q])) ++q;
        *bis = q;
        return Grosswort(text_ + p, static_cast<std::size_t>(q - p));
    }
    // The first word of the line, and where it starts; empty when the line
    // begins with something else.
    Grosswort erstesWort(const Zeile& z, long long* wo) const {
        long long p = ersterNichtLeer(z);
        *wo = p;
        long long bis;
        return wort(p, z.ende, &bis);
    }
    long long ueberspringe(long long p, long long ende, const char* zeichen) const {
        while (p < ende && std::strchr(zeichen, text_[p]) != nullptr && text_[p] != '\0') ++p;
        return p;
    }

    // "KEY = value" with the key at p: the value behind the '=' (blanks, tabs,
    // '{' and '(' stepped over), a quoted text or one word.
    Eintragung eintragung(long long p, long long wortende, long long ende) const {
        // The result fills up in stages: without '=' only schluessel is set, and with nothing
        // behind the '=' wert keeps its initial value too. Callers can thus tell a bare key from
        // one with a value.
        Eintragung e;
        e.schluessel = p;
        long long q = ueberspringe(wortende, ende, " \t");
        if (q >= ende || text_[q] != '=') return e;
        q = ueberspringe(q + 1, ende, " \t{(");
        if (q >= ende) return e;
        e.wert = q;
        if (text_[q] == '"') {
            // A missing closing quote lets the text run to the end of the line. Quoted text is not
            // parsed as a number, so zahl stays as initialised.
            long long zu = q + 1;
            while (zu < ende && text_[zu] != '"') ++zu;
            e.text = stueck(q + 1, zu);
            e.zitiert = true;
            return e;
        }
        // A closing bracket ends the word, so "= {12.5}" gives the text "12.5" and the number
        // 12.5.
        long long bis = q;
        while (bis < ende && !istLeerzeichen(text_[bis]) && text_[bis] != '}' && text_[bis] != ')') ++bis;
        e.text = stueck(q, bis);
        e.zahl = leseZahl(e.text);
        return e;
    }

    const char* text_;
    long long laenge_;
};

// A key of the header: a text, a block keyword or a number. Every word of
// the header is looked up, so the keys are sorted once.
bool istKopfschluessel(std::string_view wort) {
    static const std::vector<std::string_view> schluessel = [] {
        std::vector<std::string_view> s(std::begin(Buchformat::KOPFTEXTE), std::end(Buchformat::KOPFTEXTE));
        s.insert(s.end(), std::begin(Buchformat::KOPFBLOECKE), std::end(Buchformat::KOPFBLOECKE));
        for (const Buchformat::Kopfzahl& k : Buchformat::KOPFZAHLEN) s.emplace_back(k.schluessel);
        std::sort(s.begin(), s.end());
        return s;
    }();
    return std::binary_search(schluessel.begin(), schluessel.end(), wort);
}

bool istTafelkopf(std::string_view wort) {
    return wort == Buchformat::STANDARD_TAFEL || wort == Buchformat::NICHT_STD_TAFEL ||
           wort == Buchformat::KORREKTUR_TAFEL;
}

// How many characters from p a number takes to a person (0: none), and
// what in it the library's data lines would not take.
struct Zahlform {
    std::size_t laenge = 0;
    bool exponent = false;
    bool komma = false;
    bool plus = false;
};

// Takes the longest number at p: a sign, digits, one '.' or ',' with optional digits, and an
// exponent. "-1,5e3" gives length 6 with komma and exponent set; "5." and ".5" are numbers, a lone
// "." or "-" is not.
Zahlform zahlform(const char* p, const char* ende) {
    Zahlform f;
    const char* q = p;
    // The comparison sees the sign before the step past it, so a minus is consumed but leaves plus
    // false.
    if (q < ende && (*q == '+' || *q == '-')) f.plus = *q++ == '+';
    const char* vor = q;
    while (q < ende && istZiffer(*q)) ++q;
    bool mit_ziffern = q > vor;
    // Without digits in front, the separator counts only if a digit follows.
    if (q < ende && (*q == '.' || *q == ',') && (mit_ziffern || (q + 1 < ende && istZiffer(q[1])))) {
        f.komma = *q == ',';
        const char* nach = ++q;
        while (q < ende && istZiffer(*q)) ++q;
        mit_ziffern = mit_ziffern || q > nach;
    }
    if (!mit_ziffern) return Zahlform{};
    if (q + 1 < ende && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        // e may reach ende here, hence the bounds test before the digit is read. An exponent
        // without digits is left out of the number: "1e+" has length 1.
        if (*e == '+' || *e == '-') ++e;
        if (e < ende && istZiffer(*e)) {
            f.exponent = true;
            q = e;
            while (q < ende && istZiffer(*q)) ++q;
        }
    }
    f.laenge = static_cast<std::size_t>(q - p);
    return f;
}

// The value of the number zahlform found at p. std::from_chars takes neither
// a plus sign nor a decimal comma: such a number goes through a copy in its
// notation; every other is converted where it stands.
double zahlwert(const char* p, const Zahlform& f) {
    double wert = 0.0;
    if (!f.plus && !f.komma) {
        std::from_chars(p, p + f.laenge, wert);
        return wert;
    }
    std::string ziffern(p + (f.plus ? 1 : 0), p + f.laenge);
    std::replace(ziffern.begin(), ziffern.end(), ',', '.');
    std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), wert);
    return wert;
}

// Where a plain number that starts at p ends: an optional '-', then digits
// with a point among or behind them, or a point and digits, up to a blank,
// a tab or the end. nullptr for every other value, which zahlform judges.
// What it takes, zahlform takes whole, as a number of no other notation.
const char* schlichteZahl(const char* p, const char* ende) {
    const char* q = p;
    if (q < ende && *q == '-') ++q;
    const char* vor = q;
    while (q < ende && istZiffer(*q)) ++q;
    bool mit_ziffern = q > vor;
    if (q < ende && *q == '.') {
        const char* nach = ++q;
        while (q < ende && istZiffer(*q)) ++q;
        mit_ziffern = mit_ziffern || q > nach;
    }
    return mit_ziffern && (q == ende || istLeerzeichen(*q)) ? q : nullptr;
}

#if defined(__SSE2__)
// The characters of a line of at most 64, a bit for each: which are digits,
// points, minus signs, and blanks or tabs. From a copy where the line stands
// near the end of the text, so that no read goes past it.
struct Zeichenmasken {
    std::uint64_t ziffern = 0, punkte = 0, minus = 0, leer = 0;
};

Zeichenmasken zeichenmasken(const char* p, std::size_t n, const char* textende) {
    alignas(16) char kopie[64];
    if (textende - p < 64) {
        std::memset(kopie, 0, sizeof kopie);
        std::memcpy(kopie, p, n);
        p = kopie;
    }
    Zeichenmasken m;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i ab_null = _mm_sub_epi8(v, _mm_set1_epi8('0'));
        const __m128i ziffer = _mm_cmpeq_epi8(_mm_min_epu8(ab_null, _mm_set1_epi8(9)), ab_null);
        const __m128i leer =
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
        auto bits = [k](__m128i x) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x))) << (16 * k);
        };
        m.ziffern |= bits(ziffer);
        m.punkte |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
        m.minus |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
        m.leer |= bits(leer);
    }
    return m;
}

// The bits set in x, counted in parallel: the machine's baseline has no
// instruction for it.
int bitzahl(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// Whether the n characters from p (at most 64) are plain numbers with blanks
// and tabs between them, none longer than 47 characters, as schlichteZahl
// takes them: the line judged at once, a bit for each character, and how many
// values it holds. False for every other line, which is read value by value.
bool schlichteZeile(const char* p, std::size_t n, const char* textende, int* anzahl) {
    if (n == 0 || n > 64) return false;
    const std::uint64_t alle = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    const Zeichenmasken m = zeichenmasken(p, n, textende);
    const std::uint64_t ziffern = m.ziffern & alle, punkte = m.punkte & alle, minus = m.minus & alle,
                        leer = m.leer & alle;
    if ((ziffern | punkte | minus | leer) != alle) return false;  // another character
    const std::uint64_t wert = alle & ~leer;
    const std::uint64_t anfaenge = wert & ((leer << 1) | 1);  // the first character of each value
    // A sign only in front, and a digit in every value: at its start, behind
    // its sign or point, or behind "-.".
    if ((minus & ~anfaenge) != 0) return false;
    const std::uint64_t mit_ziffer = ziffern | (ziffern >> 1) | (minus & (punkte >> 1) & (ziffern >> 2));
    if ((anfaenge & ~mit_ziffer) != 0) return false;
    // One point in a value at most: a blank between any two points.
    for (std::uint64_t rest = punkte; rest != 0;) {
        const int a = __builtin_ctzll(rest);
        rest &= rest - 1;
        if (rest == 0) break;
        const int b = __builtin_ctzll(rest);
        const std::uint64_t zwischen = ((std::uint64_t{1} << b) - 1) & ~((std::uint64_t{2} << a) - 1);
        if ((leer & zwischen) == 0) return false;
    }
    // No run of 48 characters without a blank.
    std::uint64_t lauf = wert;
    for (int schritt = 1; schritt <= 16; schritt *= 2) lauf &= lauf >> schritt;  // runs of 32
    if ((lauf & (lauf >> 16)) != 0) return false;
    *anzahl = bitzahl(anfaenge);
    return true;
}
#else
// Without 16 characters at once every line is read value by value.
bool schlichteZeile(const char*, std::size_t, const char*, int*) { return false; }
#endif

// The values of a data line, separated by blanks and tabs.
Datenzeile datenzeile(const Leser& l, long long zeile, long long von, long long bis) {
    Datenzeile d;
    d.zeile = zeile;
    d.position = von;
    d.ende = bis;
    d.zahlen = true;
    d.schlicht = true;
    const char* text = l.text_;
    long long p = von;
    // A line of plain numbers is judged at once; it is then all read.
    if (schlichteZeile(text + von, static_cast<std::size_t>(std::max(bis - von, 0LL)), text + l.laenge_, &d.anzahl))
        p = bis;
    while (p < bis) {
        while (p < bis && istLeerzeichen(text[p])) {
            d.schlicht = d.schlicht && text[p] != '\r';
            ++p;
        }
        if (p >= bis) break;
        long long q;
        if (const char* schlicht = schlichteZahl(text + p, text + bis)) {
            q = schlicht - text;
        } else {
            q = p;
            while (q < bis && !istLeerzeichen(text[q])) ++q;
            const Zahlform f = zahlform(text + p, text + q);
            if (f.laenge != static_cast<std::size_t>(q - p)) {
                d.zahlen = false;
            } else if ((f.exponent || f.komma || f.plus) && d.abweichung < 0) {
                d.abweichung = p;
                d.abweichung_laenge = static_cast<int>(q - p);
            }
        }
        d.schlicht = d.schlicht && q - p <= static_cast<long long>(NAMEN_LAENGE);
        ++d.anzahl;
        p = q;
    }
    if (d.anzahl == 0) d.zahlen = false;
    d.schlicht = d.schlicht && d.zahlen && d.abweichung < 0 && d.anzahl <= SPALTEN;
    // A plain line's values and the blanks and tabs between them are no
    // control characters; what stands before them may be.
    const long long laenge = l.laenge_;
    const bool zeilenvorschub =
        bis < laenge && (text[bis] == '\n' || (text[bis] == '\r' && bis + 1 < laenge && text[bis + 1] == '\n'));
    d.ohne_steuerzeichen = d.schlicht && zeilenvorschub && std::none_of(text + zeile, text + von, steuerzeichen);
    return d;
}

// One BELEGUNG entry line as a person reads it. The pieces are looked at in
// the text itself; only what the entry keeps is copied.
Belegungseintrag belegungseintrag(std::string_view zeile, long long position) {
    Belegungseintrag e;
    e.position = position;
    std::size_t p = 0;
    while (p < zeile.size() && (zeile[p] == ' ' || zeile[p] == '\t' || zeile[p] == '{' || zeile[p] == '=')) ++p;
    std::string_view rest = zeile.substr(p);
    while (!rest.empty() && istLeerzeichen(rest.back())) rest.remove_suffix(1);
    e.zeile = rest;
    std::size_t n = 0;
    while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t' && rest[n] != '(' && rest[n] != '=') ++n;
    e.name = gross(std::string(rest.substr(0, n)));
    std::size_t gleich = rest.find('=', n);
    if (gleich == std::string_view::npos) return e;
    // A level before the '=', in parentheses or not.
    std::string vorher(rest.substr(n, gleich - n));
    vorher.erase(std::remove_if(vorher.begin(), vorher.end(), [](char c) { return c == '(' || c == ')'; }),
                 vorher.end());
    const std::size_t anfang = vorher.find_first_not_of(" \t\r");
    e.stufe_geschrieben =
        anfang == std::string::npos ? "" : vorher.substr(anfang, vorher.find_last_not_of(" \t\r") - anfang + 1);
    vorher.erase(std::remove_if(vorher.begin(), vorher.end(), istLeerzeichen), vorher.end());
    if (!vorher.empty()) e.stufe = leseZahl(vorher);
    std::size_t q = gleich + 1;
    while (q < rest.size() && (rest[q] == ' ' || rest[q] == '\t' || rest[q] == '(')) ++q;
    std::size_t ziffern = q;
    while (ziffern < rest.size() && istZiffer(rest[ziffern])) ++ziffern;
    if (ziffern > q) e.spalte = std::stoi(std::string(rest.substr(q, std::min<std::size_t>(ziffern - q, 6))));
    std::size_t auf = rest.find('[', gleich);
    if (auf != std::string_view::npos) {
        std::size_t zu = rest.find(']', auf);
        e.einheit = rest.substr(auf + 1, zu == std::string_view::npos ? std::string_view::npos : zu - auf - 1);
        e.einheit_geschrieben = true;
    }
    return e;
}

}  // namespace

std::string gross(std::string s) { return wurfbuch::text::grossbuchstaben(std::move(s)); }

Grosswort::Grosswort(const char* p, std::size_t n) {
    if (n <= sizeof kurz_) {
        for (std::size_t k = 0; k < n; ++k) kurz_[k] = gross(p[k]);
        ansicht_ = std::string_view(kurz_, n);
    } else {
        lang_ = gross(std::string(p, n));
        ansicht_ = lang_;
    }
}

Zahlentext leseZahl(const char* p, const char* ende, std::size_t* laenge) {
    Zahlentext z;
    const Zahlform f = zahlform(p, ende);
    *laenge = f.laenge;
    if (f.laenge == 0) return z;
    z.text.assign(p, f.laenge);
    z.lesbar = true;
    z.exponent = f.exponent;
    z.komma = f.komma;
    z.plus = f.plus;
    z.wert = zahlwert(p, f);
    return z;
}

// An unreadable text is returned whole in z.text, whereas "12abc" is readable with z.text "12".
Zahlentext leseZahl(const std::string& text) {
    std::size_t laenge;
    Zahlentext z = leseZahl(text.data(), text.data() + text.size(), &laenge);
    if (!z.lesbar) z.text = text;
    return z;
}

int zeilenwerte(const char* text, const Datenzeile& d, float* werte, int hoechstens) {
    int n = 0;
    long long p = d.position;
    while (p < d.ende && n < hoechstens) {
        while (p < d.ende && istLeerzeichen(text[p])) ++p;
        if (p >= d.ende) break;
        long long q = p;
        while (q < d.ende && !istLeerzeichen(text[q])) ++q;
        werte[n++] = static_cast<float>(zahlwert(text + p, zahlform(text + p, text + q)));
        p = q;
    }
    return n;
}

std::vector<float> zeilenwerte(const char* text, const Datenzeile& d) {
    std::vector<float> werte(static_cast<std::size_t>(d.anzahl));
    werte.resize(static_cast<std::size_t>(zeilenwerte(text, d, werte.data(), d.anzahl)));
    return werte;
}

const Eintragung* Gliederung::kopfeintrag(std::string_view schluessel) const {
    for (const auto& k : kopf) {
        if (k.first == schluessel) return &k.second;
    }
    return nullptr;
}

// Needs zeilen in ascending order. upper_bound finds the first line start behind position, so a
// position exactly on a start belongs to that line: with starts 0, 10 and 25, position 12 gives
// 10.
long long Gliederung::zeilenanfang(long long position) const {
    auto it = std::upper_bound(zeilen.begin(), zeilen.end(), position);
    return it == zeilen.begin() ? 0 : *(it - 1);
}

int Gliederung::zeileVon(long long position) const {
    auto it = std::upper_bound(zeilen.begin(), zeilen.end(), position);
    return static_cast<int>(it - zeilen.begin());
}

// Counts bytes from 1, not displayed characters: position 12 in a line starting at 10 is column 3.
int Gliederung::spalteVon(long long position) const { return static_cast<int>(position - zeilenanfang(position)) + 1; }

bool istWortzeichen(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

namespace {

// Looks at one character only, so "-x" passes too; datenzeile later finds out whether the words
// are numbers.
bool beginntZahl(char c) { return istZiffer(c) || c == '-' || c == '.' || c == '+'; }

// Reads a book line by line as a person does: the header, then each line
// by its kind; the table or correction table open and where in it the line
// stands carry over from line to line.
class Gliederer {
public:
    Gliederer(const char* text, long long laenge) : text_(text), laenge_(laenge), l_(text, laenge) {}

    Gliederung gliedere() {
        teileZeilen();
        const std::size_t rumpf = leseKopf();
        g_.textzeilen.assign(g_.zeilen.begin(), g_.zeilen.begin() + static_cast<std::ptrdiff_t>(rumpf));
        for (std::size_t i = rumpf; i < g_.zeilen.size(); ++i) {
            zahlenzeile_ = false;
            leseZeile(i);
            if (!zahlenzeile_) g_.textzeilen.push_back(g_.zeilen[i]);
        }
        schliesseTafel(g_.zeilen.back());
        return std::move(g_);
    }

private:
    // A table starts in KOPF, goes to BELEGUNG while that block is open and back to KOPF at its
    // '}', and stays in DATEN from DATENBLOCK on. The value means something only while tafel_ is
    // set.
    enum class Teil { KOPF, BELEGUNG, DATEN };

    // A line begins at the start and behind every line feed but a final one.
    void teileZeilen() {
        g_.zeilen.push_back(0);
        auto zeilenvorschub = [this](long long p) {
            if (p + 1 < laenge_) g_.zeilen.push_back(p + 1);
        };
        long long p = 0;
#if defined(__SSE2__)
        // The line feeds of 64 characters at once, a bit for each.
        for (; p + 64 <= laenge_; p += 64) {
            std::uint64_t maske = 0;
            for (int k = 0; k < 4; ++k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_ + p + 16 * k));
                const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
                maske |= static_cast<std::uint64_t>(bits) << (16 * k);
            }
            for (; maske != 0; maske &= maske - 1) zeilenvorschub(p + __builtin_ctzll(maske));
        }
#endif
        while (p < laenge_) {
            const void* lf = std::memchr(text_ + p, '\n', static_cast<std::size_t>(laenge_ - p));
            if (lf == nullptr) break;
            p = static_cast<const char*>(lf) - text_;
            zeilenvorschub(p);
            ++p;
        }
        g_.letztes_ende = laenge_ > 0 && text_[laenge_ - 1] == '\n' ? laenge_ - 1 : laenge_;
    }

    // Line i without its line end: a carriage return before the line feed
    // belongs to it.
    Zeile zeile(std::size_t i) const {
        const long long anfang = g_.zeilen[i];
        long long ende = g_.zeilenende(i);
        if (ende > anfang && text_[ende - 1] == '\r') --ende;
        return {anfang, ende};
    }

    // The header: from WURF_BUCH (or the start) to the first table. Returns
    // the line of the first table.
    std::size_t leseKopf() {
        std::size_t erste = 0;
        for (std::size_t i = 0; i < g_.zeilen.size(); ++i) {
            long long wo;
            if (!l_.kommentar(zeile(i)) && l_.erstesWort(zeile(i), &wo).ansicht() == Buchformat::WURF_BUCH) {
                g_.wurf_buch = wo;
                g_.wurf_buch_ende = wo + 8;
                erste = i;
                break;
            }
        }
        std::size_t rumpf = g_.zeilen.size();
        for (std::size_t i = 0; i < erste; ++i) {
            if (l_.kommentar(zeile(i))) g_.kommentare.push_back(g_.zeilen[i]);
        }
        for (std::size_t i = erste; i < g_.zeilen.size(); ++i) {
            long long wo;
            if (!l_.kommentar(zeile(i)) && istTafelkopf(l_.erstesWort(zeile(i), &wo).ansicht())) {
                rumpf = i;
                break;
            }
        }
        for (std::size_t i = erste; i < rumpf; ++i) leseKopfzeile(zeile(i));
        return rumpf;
    }

    // Every header key in the line, the first of each kept.
    void leseKopfzeile(const Zeile& z) {
        if (l_.kommentar(z)) {
            g_.kommentare.push_back(z.anfang);
            return;
        }
        for (long long p = z.anfang; p < z.ende;) {
            if (!istWortzeichen(text_[p])) {
                ++p;
                continue;
            }
            long long bis;
            const Grosswort wort = l_.wort(p, z.ende, &bis);
            const std::string_view w = wort.ansicht();
            if (istKopfschluessel(w) && g_.kopfeintrag(w) == nullptr)
                g_.kopf.emplace_back(std::string(w), l_.eintragung(p, bis, z.ende));
            p = bis;
        }
    }

    void leseZeile(std::size_t i) {
        const Zeile z = zeile(i);
        const long long vorige = i > 0 ? g_.zeilen[i - 1] : 0;
        long long wo = l_.ersterNichtLeer(z);
        if (wo >= z.ende || text_[wo] == '#') {
            leseLeerOderKommentar(z);
            return;
        }
        const char erstes = text_[wo];
        if (tafel_ != nullptr && korrektur_ == nullptr && teil_ == Teil::DATEN && beginntZahl(erstes)) {
            nimmZeile(datenzeile(l_, z.anfang, wo, z.ende));
            return;
        }
        const Grosswort wort = l_.erstesWort(z, &wo);
        const std::string_view w = wort.ansicht();
        if (w == Buchformat::ENDE && leseEndzeile(z, wo)) return;
        // Among the rows, a line that begins like an end line ends the table
        // to a person, whether or not the reader takes it for one.
        if (tafel_ != nullptr && korrektur_ == nullptr && teil_ == Teil::DATEN &&
            (w == "END" || w.compare(0, 4, Buchformat::ENDE) == 0)) {
            schliesseMitEndzeile(z, wo);
            return;
        }
        if (istTafelkopf(w)) leseTafelkopf(z, w, wo, vorige);
        else if (korrektur_ != nullptr) leseKorrekturzeile(z, w, wo);
        else if (tafel_ == nullptr) leseStreuzeile(w, wo, beginntZahl(erstes));
        else if (teil_ == Teil::BELEGUNG) leseBelegungszeile(z);
        else if (teil_ == Teil::DATEN)
            nimmZeile(datenzeile(l_, z.anfang, l_.ersterNichtLeer(z), z.ende));
        else leseTafelzeile(z, w, wo);
    }

    // A row of the table open.
    void nimmZeile(const Datenzeile& d) {
        zahlenzeile_ = d.zahlen;
        tafel_->zeilen.push_back(d);
    }

    void leseLeerOderKommentar(const Zeile& z) {
        // Blank lines are recorded only inside an open BELEGUNG block.
        if (tafel_ != nullptr && teil_ == Teil::BELEGUNG && l_.leer(z)) tafel_->leere_zeilen.push_back(z.anfang);
        if (l_.kommentar(z))
            (tafel_ == nullptr && korrektur_ == nullptr ? g_.kommentare : g_.kommentare_in_tafeln).push_back(z.anfang);
    }

    // The end line of the table open; false when the line ends none.
    bool leseEndzeile(const Zeile& z, long long wo) {
        long long zweites = l_.ueberspringe(wo + 4, z.ende, " \t");
        long long bis;
        const Grosswort wort = l_.wort(zweites, z.ende, &bis);
        const std::string_view was = wort.ansicht();
        if (was == Buchformat::KORREKTUR_TAFEL && korrektur_ != nullptr) {
            korrektur_->ende = wo;
            korrektur_->ende_schluss = bis;
            korrektur_ = nullptr;
            return true;
        }
        if ((was == Buchformat::STANDARD_TAFEL || was == Buchformat::NICHT_STD_TAFEL) && tafel_ != nullptr &&
            tafel_->standard == (was == Buchformat::STANDARD_TAFEL)) {
            schliesseMitEndzeile(z, wo);
            return true;
        }
        return false;
    }

    void schliesseMitEndzeile(const Zeile& z, long long wo) {
        tafel_->ende = z.anfang;
        tafel_->ende_position = wo;
        tafel_->letzte = z.anfang;
        schliesseTafel(z.anfang);
    }

    void leseTafelkopf(const Zeile& z, std::string_view w, long long wo, long long vorige) {
        streuung_ = false;
        schliesseTafel(vorige);
        korrektur_ = nullptr;
        if (w == Buchformat::KORREKTUR_TAFEL) {
            auto& liste = g_.abschnitte.empty() ? g_.korrekturen_vorab : g_.abschnitte.back().korrekturen;
            liste.emplace_back();
            korrektur_ = &liste.back();
            korrektur_->kopf = wo;
            korrektur_daten_ = false;
            return;
        }
        if (w == Buchformat::STANDARD_TAFEL) g_.abschnitte.emplace_back();
        auto& liste = g_.abschnitte.empty() ? g_.tafeln_vorab : g_.abschnitte.back().tafeln;
        liste.emplace_back();
        tafel_ = &liste.back();
        // The tables of a book mostly have as many rows and entries as the
        // one before.
        tafel_->zeilen.reserve(zeilen_der_letzten_);
        tafel_->eintraege.reserve(eintraege_der_letzten_);
        tafel_->standard = w == Buchformat::STANDARD_TAFEL;
        tafel_->kopf = wo;
        tafel_->kopfzeile = z.anfang;
        teil_ = Teil::KOPF;
    }

    void leseKorrekturzeile(const Zeile& z, std::string_view w, long long wo) {
        if (korrektur_daten_) {
            korrekturdaten(z.anfang, z.ende);
        } else if (w == Buchformat::PARAMETER || w == Buchformat::BELEGUNG) {
            (w == Buchformat::PARAMETER ? korrektur_->parameter : korrektur_->belegung) =
                l_.eintragung(wo, wo + static_cast<long long>(w.size()), z.ende);
        } else if (w == Buchformat::DATENBLOCK) {
            korrektur_->datenblock = wo;
            long long auf = wo;
            while (auf < z.ende && text_[auf] != '{') ++auf;
            if (auf < z.ende) {
                korrektur_->klammer_auf = auf;
                korrektur_daten_ = true;
                korrekturdaten(auf + 1, z.ende);
            }
        }
    }

    // The rows of a correction table's block from von to bis, up to its '}'.
    void korrekturdaten(long long von, long long bis) {
        long long zu = von;
        while (zu < bis && text_[zu] != '}') ++zu;
        Datenzeile d = datenzeile(l_, g_.zeilenanfang(von), von, zu);
        if (d.anzahl > 0) korrektur_->zeilen.push_back(d);
        if (zu < bis) {
            korrektur_->klammer_zu = zu;
            korrektur_daten_ = false;
        }
    }

    // Outside every table: a line that looks like part of one begins a
    // stretch of stray text, which lasts until the next table.
    void leseStreuzeile(std::string_view w, long long wo, bool zahl) {
        static const char* const TAFELWOERTER[] = {Buchformat::PARAMETER,    Buchformat::BELEGUNG,
                                                   Buchformat::ZEILENLAENGE, "DATENBLOCK",
                                                   "ZIELHOEHENWINKEL",       "ENDE"};
        if (!streuung_ &&
            (zahl || std::find(std::begin(TAFELWOERTER), std::end(TAFELWOERTER), w) != std::end(TAFELWOERTER))) {
            g_.streuzeilen.push_back(wo);
            streuung_ = true;
        }
    }

    void leseBelegungszeile(const Zeile& z) {
        long long zu = z.anfang;
        while (zu < z.ende && text_[zu] != '}') ++zu;
        const std::string_view eintrag = l_.ansicht(z.anfang, zu);
        if (eintrag.find_first_not_of(" \t\r{") != std::string_view::npos)
            tafel_->eintraege.push_back(belegungseintrag(eintrag, l_.ersterNichtLeer(z)));
        if (zu < z.ende) {
            tafel_->belegung_ende = zu;
            teil_ = Teil::KOPF;
        }
    }

    // A line of a table's head: PARAMETER, ZIELHOEHENWINKEL, ZEILENLAENGE,
    // DATENBLOCK or the line that opens the BELEGUNG block.
    void leseTafelzeile(const Zeile& z, std::string_view w, long long wo) {
        const long long wortende = wo + static_cast<long long>(w.size());
        if (w == Buchformat::PARAMETER) {
            tafel_->parameter = l_.eintragung(wo, wortende, z.ende);
        } else if (w == Buchformat::ZIELHOEHENWINKEL) {
            tafel_->winkel = l_.eintragung(wo, wortende, z.ende);
        } else if (w == Buchformat::ZEILENLAENGE) {
            tafel_->zeilenlaenge = l_.eintragung(wo, wortende, z.ende);
        } else if (w == Buchformat::DATENBLOCK) {
            tafel_->datenblock = wo;
            teil_ = Teil::DATEN;
        } else if (w == Buchformat::BELEGUNG) {
            leseBelegungskopf(z, wo, wortende);
        } else if (beginntZahl(text_[wo])) {
            tafel_->vor_datenblock.push_back(datenzeile(l_, z.anfang, wo, z.ende));
        }
    }

    void leseBelegungskopf(const Zeile& z, long long wo, long long wortende) {
        tafel_->belegung = wo;
        tafel_->belegung_zeile = z.anfang;
        long long auf = wortende;
        while (auf < z.ende && text_[auf] != '{') ++auf;
        if (auf < z.ende && l_.ueberspringe(wortende, auf, " \t=") == auf) tafel_->belegung_auf = auf;
        long long zu = auf;
        while (zu < z.ende && text_[zu] != '}') ++zu;
        const std::string_view erster = l_.ansicht(std::min(auf + 1, z.ende), zu);
        if (erster.find_first_not_of(" \t\r") != std::string_view::npos)
            tafel_->eintraege.push_back(belegungseintrag(erster, auf + 1));
        else tafel_->eintraege_ab_folgezeile = zu >= z.ende;
        if (zu < z.ende) tafel_->belegung_ende = zu;
        else teil_ = Teil::BELEGUNG;
    }

    void schliesseTafel(long long letzte) {
        if (tafel_ != nullptr) {
            if (tafel_->letzte < 0) tafel_->letzte = letzte;
            zeilen_der_letzten_ = tafel_->zeilen.size();
            eintraege_der_letzten_ = tafel_->eintraege.size();
        }
        tafel_ = nullptr;
    }

    const char* text_;
    long long laenge_;
    Leser l_;
    Gliederung g_;
    GeschriebeneTafel* tafel_ = nullptr;
    GeschriebeneKorrektur* korrektur_ = nullptr;
    Teil teil_ = Teil::KOPF;
    bool korrektur_daten_ = false;
    bool streuung_ = false;  // inside a stretch of stray lines, already noted
    std::size_t zeilen_der_letzten_ = 0;  // the rows of the table closed last
    std::size_t eintraege_der_letzten_ = 0;  // and its BELEGUNG entries
    bool zahlenzeile_ = false;            // the line read last is a table's row of numbers
};

}  // namespace

Gliederung gliedere(const char* text, long long laenge) { return Gliederer(text, laenge).gliedere(); }

}  // namespace wurfbuch_intern
