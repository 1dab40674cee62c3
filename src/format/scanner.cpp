#include "format/scanner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "format/ladefehler.h"
#include "format/text.h"
#include "format/zahlen.h"

namespace wurfbuch_intern {

Scanner::Scanner(const char* text, long long laenge) : inhalt_(text), inhalt_laenge_(laenge) {}

namespace {

#if defined(__SSE2__)
// The line ends and the 0 characters among the 16 characters at p, as bits.
struct Zeichenmasken {
    unsigned enden;
    unsigned nullen;
};
Zeichenmasken masken(const char* p) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return {static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')))),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128())))};
}
#endif

// The line that starts at p, within its first n characters: the length up
// to and with its line end, or n when it has none; *text the length of its
// text, up to its first 0 character. One pass finds both, 16 characters at
// a time where the processor compares them so.
std::size_t zeilenlaenge(const char* p, std::size_t n, std::size_t* text) {
    std::size_t i = 0;
    std::size_t null = n;  // the first 0 character, n while none is found
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const Zeichenmasken m = masken(p + i);
        if (m.nullen != 0 && null == n) null = i + static_cast<std::size_t>(__builtin_ctz(m.nullen));
        if (m.enden != 0) {
            const std::size_t laenge = i + static_cast<std::size_t>(__builtin_ctz(m.enden)) + 1;
            *text = std::min(null, laenge);
            return laenge;
        }
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == '\0' && null == n) null = i;
        if (p[i] == '\n') {
            *text = std::min(null, i + 1);
            return i + 1;
        }
    }
    *text = null;
    return n;
}

// The whole lines at the start of n characters at p, as ZeileLesen reads
// them one after another from p: a line of more than 511 characters comes
// in pieces of 511. Neither what lies behind the last line end nor the
// line of the first 0 character and what follows it is counted: a piece
// may start with that character and so read as nothing.
struct Zeilenstrecke {
    long long stuecke = 0;   // pieces read
    long long ende = 0;      // one past the last line end; 0 without one
    long long letztes = -1;  // where the last piece starts
};

// Adds the line that ends with the line end at `bis`, after the one at `vor`.
void zaehleZeile(Zeilenstrecke& z, long long vor, long long bis) {
    const long long laenge = bis - vor;
    z.stuecke += (laenge + FENSTER - 1) / FENSTER;
    z.letztes = vor + 1 + (laenge - 1) / FENSTER * FENSTER;
    z.ende = bis + 1;
}

#if defined(__SSE2__)
// The line ends of the block of 16 at i, as bits. Only the first can end a
// line of several pieces: the lines that end later in the block are
// shorter than 16.
void zaehleBlock(Zeilenstrecke& z, long long& letzte, long long i, unsigned enden) {
    if (enden == 0) return;
    const long long erste = i + __builtin_ctz(enden);
    zaehleZeile(z, letzte, erste);
    letzte = erste;
    enden &= enden - 1;
    if (enden == 0) return;
    z.stuecke += __builtin_popcount(enden);
    const long long hoechste = i + 31 - __builtin_clz(enden);
    const unsigned davor = enden & ~(1u << (31 - __builtin_clz(enden)));
    z.letztes = (davor != 0 ? i + 31 - __builtin_clz(davor) : letzte) + 1;
    z.ende = hoechste + 1;
    letzte = hoechste;
}
#endif

Zeilenstrecke ganzeZeilen(const char* p, long long n) {
    Zeilenstrecke z;
    long long letzte = -1;  // the last line end counted; -1 before the first
    long long i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const Zeichenmasken m = masken(p + i);
        if (m.nullen == 0) {
            zaehleBlock(z, letzte, i, m.enden);
        } else {
            zaehleBlock(z, letzte, i, m.enden & ((1u << __builtin_ctz(m.nullen)) - 1));
            return z;
        }
    }
#endif
    for (; i < n && p[i] != '\0'; ++i) {
        if (p[i] != '\n') continue;
        zaehleZeile(z, letzte, i);
        letzte = i;
    }
    return z;
}

}  // namespace

int Scanner::liesZeichen() {
    if (lese_pos_ >= inhalt_laenge_) {
        lese_ende_ = true;
        return EOF;
    }
    return static_cast<unsigned char>(inhalt_[lese_pos_++]);
}

void Scanner::suche(long long position) {
    if (position < 0) return;  // a seek before the start fails and changes nothing
    lese_pos_ = position;
    lese_ende_ = false;
    fenster_anfang_ = -1;
}

int Scanner::leseZeichen(Lesemodus modus) {
    if (modus == Lesemodus::FUELLEN) {
        // The next 511 characters; when the text ends first, the rest of the
        // window is cleared and the end-of-file indicator set.
        std::size_t rest = static_cast<std::size_t>(std::clamp<long long>(inhalt_laenge_ - lese_pos_, 0, FENSTER));
        std::memcpy(zeile_, inhalt_ + std::min(lese_pos_, inhalt_laenge_), rest);
        fenster_anfang_ = lese_pos_;
        lese_pos_ += static_cast<long long>(rest);
        if (rest == static_cast<std::size_t>(FENSTER)) return 1;
        std::memset(zeile_ + rest, 0, sizeof zeile_ - rest);
        lese_ende_ = true;
        return 0;
    }
    long long vorher = lese_pos_;
    int c = liesZeichen();
    if (c == EOF) {
        std::memset(zeile_, 0, sizeof zeile_);
        fenster_anfang_ = -1;
        return 0;
    }
    std::memmove(zeile_, zeile_ + 1, FENSTER - 1);
    zeile_[FENSTER - 1] = static_cast<char>(c);
    zeile_[FENSTER] = '\0';
    if (fenster_anfang_ >= 0 && vorher - fenster_anfang_ == FENSTER) ++fenster_anfang_;
    return 1;
}

int Scanner::schiebeStueckweise(const char* schluessel) {
    // After n slides (n up to 511) the window is v[n, n+511) of the window
    // as it stands followed by the next 511 characters of the text. A window
    // shows its text up to its first 0 character, and none when it starts
    // with one. So the first slide to show a match at m (m >= 1) is the
    // latest of 1, m+len-511 and one past the last 0 character before m;
    // that slide only grows with m, so the first match decides.
    const int neu = static_cast<int>(std::clamp<long long>(inhalt_laenge_ - lese_pos_, 0, FENSTER));
    char v[2 * FENSTER];
    std::memcpy(v, zeile_, FENSTER);
    std::memcpy(v + FENSTER, inhalt_ + std::min(lese_pos_, inhalt_laenge_), static_cast<std::size_t>(neu));
    const long long laenge = static_cast<long long>(schluesselLaenge(schluessel));
    long long m = findeOhneFall(v + 1, FENSTER - 1 + neu, schluessel, static_cast<std::size_t>(laenge));
    if (m >= 0) {
        ++m;
        long long schritt = std::max(1LL, m + laenge - FENSTER);
        for (long long i = m - 1; i >= schritt; --i) {
            if (v[i] == '\0') {
                schritt = i + 1;
                break;
            }
        }
        // Only an empty keyword matches at a 0 character; its first window
        // to show text is the first that starts with another.
        while (schritt <= neu && v[schritt] == '\0') ++schritt;
        if (schritt <= neu) {
            std::memcpy(zeile_, v + schritt, FENSTER);
            zeile_[FENSTER] = '\0';
            lese_pos_ += schritt;
            fenster_anfang_ = -1;
            return 1;
        }
    }
    if (neu < FENSTER) {
        // The slide after the last character clears the window.
        std::memset(zeile_, 0, sizeof zeile_);
        lese_pos_ += neu;
        lese_ende_ = true;
        fenster_anfang_ = -1;
        return 0;
    }
    std::memcpy(zeile_, v + FENSTER, FENSTER);
    lese_pos_ += FENSTER;
    fenster_anfang_ = lese_pos_ - FENSTER;
    return -1;
}

int Scanner::schiebeBis(const char* schluessel) {
    // A window that is not a full stretch of the text ending at the read
    // position (after a line read, a seek, or at the start of a load) is
    // slid literally until it is one, which is worked out at once.
    if (!(fenster_anfang_ >= 0 && lese_pos_ - fenster_anfang_ == FENSTER)) {
        const int ergebnis = schiebeStueckweise(schluessel);
        if (ergebnis >= 0) return ergebnis;
    }
    // The window is inhalt[P, P+511). After n slides it is inhalt[P+n, P+n+511),
    // and its text ends at its first 0 character. The first window to show a
    // match at q starts at the latest of P+1, q+len-511 and one past the last
    // 0 character before q; that start only grows with q, so the first match
    // decides.
    std::size_t laenge = schluesselLaenge(schluessel);
    long long p = fenster_anfang_;
    long long q = naechsterTreffer(schluessel, p + 1);
    if (q >= 0) {
        long long anfang = std::max(p + 1, q + static_cast<long long>(laenge) - FENSTER);
        // Books seldom hold a 0 character: looked for at once, and only
        // where there is one, the last one before the match.
        if (q > anfang && std::memchr(inhalt_ + anfang, '\0', static_cast<std::size_t>(q - anfang)) != nullptr) {
            for (long long i = q - 1; i >= anfang; --i) {
                if (inhalt_[i] == '\0') {
                    anfang = i + 1;
                    break;
                }
            }
        }
        if (anfang + FENSTER <= inhalt_laenge_) {
            std::memcpy(zeile_, inhalt_ + anfang, FENSTER);
            zeile_[FENSTER] = '\0';
            lese_pos_ = anfang + FENSTER;
            fenster_anfang_ = anfang;
            return 1;
        }
    }
    std::memset(zeile_, 0, sizeof zeile_);
    lese_pos_ = std::max(lese_pos_, inhalt_laenge_);
    lese_ende_ = true;
    fenster_anfang_ = -1;
    return 0;
}

// Position of the first match of the keyword at or after `ab` in the text, or -1.
long long Scanner::naechsterTreffer(const char* schluessel, long long ab) {
    Treffer* const ende = treffer_ + sizeof treffer_ / sizeof *treffer_;
    Treffer* t = treffer_;
    while (t < ende && t->schluessel != nullptr && std::strcmp(t->schluessel, schluessel) != 0) ++t;
    if (t == ende) t = treffer_;  // every slot holds another keyword: reuse the first
    else if (t->schluessel != nullptr && t->ab <= ab && (t->position < 0 || ab <= t->position)) return t->position;
    long long q = findeOhneFall(inhalt_ + ab, inhalt_laenge_ - ab, schluessel, schluesselLaenge(schluessel));
    *t = Treffer{schluessel, ab, q < 0 ? -1 : q + ab};
    return t->position;
}

int Scanner::ZeileLesen() {
    ++zeilen_nr_;
    zeile_[0] = '\0';
    fenster_anfang_ = -1;
    if (lese_ende_) return 0;
    if (lese_pos_ >= abschnitt_ende_) return 0;
    // One line of at most 511 characters with its line end; reaching the end
    // of the text before either sets the end-of-file indicator.
    long long rest = inhalt_laenge_ - lese_pos_;
    if (rest <= 0) {
        lese_ende_ = true;
        return 0;
    }
    const char* anfang = inhalt_ + lese_pos_;
    zeilen_anfang_ = lese_pos_;
    std::size_t hoechstens = static_cast<std::size_t>(std::min<long long>(rest, FENSTER));
    std::size_t text = 0;
    const std::size_t n = zeilenlaenge(anfang, hoechstens, &text);
    if (n == hoechstens && anfang[n - 1] != '\n' && n < static_cast<std::size_t>(FENSTER)) lese_ende_ = true;
    std::memcpy(zeile_, anfang, n);
    zeile_[n] = '\0';
    lese_pos_ += static_cast<long long>(n);
    return static_cast<int>(text);
}

void Scanner::ueberspringeZeilenOhne(const char* schluessel, std::size_t laenge) {
    // A line that ZeileLesen reads starts before the section's end and so
    // ends within 511 characters behind it.
    const long long grenze =
        abschnitt_ende_ >= inhalt_laenge_ ? inhalt_laenge_ : std::min(inhalt_laenge_, abschnitt_ende_ + FENSTER);
    long long treffer = -1;  // the first match from the read position on; grenze for none before it
    while (!lese_ende_ && lese_pos_ < abschnitt_ende_ && lese_pos_ < inhalt_laenge_) {
        if (treffer < lese_pos_) {
            const long long q = findeOhneFall(inhalt_ + lese_pos_, grenze - lese_pos_, schluessel, laenge);
            treffer = q < 0 ? grenze : lese_pos_ + q;
        }
        // The whole lines before the match's line (or before the section's
        // or the text's end) hold no match: they are passed over at once.
        const long long bis = std::min({treffer, abschnitt_ende_, inhalt_laenge_});
        const Zeilenstrecke strecke = ganzeZeilen(inhalt_ + lese_pos_, bis - lese_pos_);
        if (strecke.stuecke > 0) {
            zeilen_nr_ += static_cast<int>(strecke.stuecke);
            zeilen_anfang_ = lese_pos_ + strecke.letztes;
            lese_pos_ += strecke.ende;
        }
        // Then piece by piece: the one that shows the match is left to
        // ZeileLesen, and so are those it reads no further than.
        if (lese_pos_ >= abschnitt_ende_ || lese_pos_ >= inhalt_laenge_) return;
        const std::size_t hoechstens = static_cast<std::size_t>(std::min<long long>(inhalt_laenge_ - lese_pos_, FENSTER));
        std::size_t text = 0;
        const std::size_t n = zeilenlaenge(inhalt_ + lese_pos_, hoechstens, &text);
        const bool letztes_stueck =
            n == hoechstens && inhalt_[lese_pos_ + static_cast<long long>(n) - 1] != '\n' && n < FENSTER;
        const bool zeigt = treffer < lese_pos_ + static_cast<long long>(n) &&
                           treffer + static_cast<long long>(laenge) <= lese_pos_ + static_cast<long long>(text);
        if (text == 0 || letztes_stueck || zeigt) return;
        ++zeilen_nr_;
        zeilen_anfang_ = lese_pos_;
        lese_pos_ += static_cast<long long>(n);
    }
}

int Scanner::leseZeilenBis(const char* schluessel) {
    const std::size_t laenge = schluesselLaenge(schluessel);
    for (;;) {
        ueberspringeZeilenOhne(schluessel, laenge);
        const int gelesen = ZeileLesen();
        if (gelesen == 0) return 0;
        if (findeOhneFall(zeile_, gelesen, schluessel, laenge) >= 0) return 1;
    }
}

int Scanner::leseDatenblock(daten_typ* ziel, int* laenge, std::size_t* lauf) {
    *laenge = ZeileLesen();
    return leseDatenzeile(zeile_, ziel, lauf) == Zeilenart::DATEN ? 1 : 0;
}

int Scanner::floatValue(const char* schluessel, int ab, float* ergebnis) {
    int pos = ab < 0 ? -1 : sucheString(zeile_ + std::min(ab, FENSTER), schluessel);
    if (pos < 0) {
        *ergebnis = 0.0f;
        const long long stelle = fenster_anfang_ < 0 ? -1 : fenster_anfang_ + std::clamp(ab, 0, FENSTER);
        throw Ladefehler(Ladefehlerart::SCHLUESSEL_FEHLT, stelle, std::string(schluessel) + " nicht gefunden!",
                         schluessel);
    }
    char* text = zeile_ + std::min(ab, FENSTER) + pos;
    char wert[NAMEN_LAENGE + 1];
    Wertart art = fetchValue(text, wert);
    if (art == Wertart::KEINER) {
        // A number written with a leading sign or point is still that number;
        // anything else unrecognised reads as 0, never as an earlier value.
        const char* p = wertAnfang(text);
        if (*p == '-' || *p == '+' || *p == '.') kopiereZahl(p, wert);
        else wert[0] = '\0';
    } else if (art == Wertart::KEIN_GLEICHHEITSZEICHEN) {
        wert[0] = '\0';
    }
    *ergebnis = static_cast<float>(dezimal(wert));
    return std::min(ab, FENSTER) + pos;
}

}  // namespace wurfbuch_intern
