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

// The line that starts at p, within its first n characters: the length up
// to and with its line end, or n when it has none; *text the length of its
// text, up to its first 0 character. One pass finds both, 16 characters at
// a time where the processor compares them so.
std::size_t zeilenlaenge(const char* p, std::size_t n, std::size_t* text) {
    std::size_t i = 0;
    std::size_t null = n;  // the first 0 character, n while none is found
#if defined(__SSE2__)
    const __m128i zeilenende = _mm_set1_epi8('\n');
    const __m128i nullzeichen = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned ende = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zeilenende)));
        const unsigned nullen = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, nullzeichen)));
        if (nullen != 0 && null == n) null = i + static_cast<std::size_t>(__builtin_ctz(nullen));
        if (ende != 0) {
            const std::size_t laenge = i + static_cast<std::size_t>(__builtin_ctz(ende)) + 1;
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

int Scanner::schiebeBis(const char* schluessel) {
    // A window that is not a full stretch of the text ending at the read
    // position (after a line read, a seek, or at the start of a load) is
    // slid literally until it is one.
    int geschoben = 0;
    while (!(fenster_anfang_ >= 0 && lese_pos_ - fenster_anfang_ == FENSTER)) {
        if (!leseZeichen(Lesemodus::SCHIEBEN)) return 0;
        if (zeile_[0] != '\0' && sucheString(zeile_, schluessel) >= 0) return 1;
        if (++geschoben == FENSTER) fenster_anfang_ = lese_pos_ - FENSTER;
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
        for (long long i = q - 1; i >= anfang; --i) {
            if (inhalt_[i] == '\0') {
                anfang = i + 1;
                break;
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

int Scanner::leseZeilenBis(const char* schluessel) {
    while (ZeileLesen()) {
        if (sucheString(zeile_, schluessel) >= 0) return 1;
    }
    return 0;
}

int Scanner::leseDatenblock(daten_typ* ziel, int* laenge, std::size_t* lauf) {
    *laenge = ZeileLesen();
    if (DatenZeile(zeile_, lauf) != Zeilenart::DATEN) return 0;
    zerlegeDatenzeile(zeile_, ziel);
    return 1;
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
