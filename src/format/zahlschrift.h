// Numbers written the way the book format reads them back: decimal notation
// with a point and no exponent, at most as long as the reader keeps a value,
// and turned back by the library's own conversion into exactly the float
// they were written from.
#ifndef WURFBUCH_ZAHLSCHRIFT_H
#define WURFBUCH_ZAHLSCHRIFT_H

#include <cstddef>

namespace wurfbuch_intern {

// Room for any number text schreibeZahl tries.
constexpr std::size_t ZAHL_PUFFER = 64;

// Writes into puffer (ZAHL_PUFFER bytes, not terminated) the shortest
// decimal of at most 47 characters that the reader converts back into x,
// bit for bit (a sign only for negative numbers and -0), and returns its
// length. 0 when x is not finite or no such text exists (tiny magnitudes).
std::size_t schreibeZahl(float x, char* puffer);

// Whether the reader's conversion turns the text back into x, bit for bit.
bool liestSichAls(const char* text, std::size_t laenge, float x);

}  // namespace wurfbuch_intern

#endif
