// SHA-256 through nettle.
#include "pruefsumme.h"

#include "werkzeug.h"

#include <nettle/sha2.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace werkzeug {

// Hashes a file in blocks of 65536 bytes, so its size does not matter for memory, and spells the
// digest in hex.
std::string sha256_datei(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) throw Abbruch{kBuchFehler, "can't read " + pfad + " to compute its SHA-256"};
    sha256_ctx ctx;
    sha256_init(&ctx);
    std::vector<char> puffer(1 << 16);
    while (datei) {
        datei.read(puffer.data(), static_cast<std::streamsize>(puffer.size()));
        // The last block is usually short; gcount keeps stale buffer bytes out of the sum.
        sha256_update(&ctx, static_cast<std::size_t>(datei.gcount()), reinterpret_cast<const uint8_t*>(puffer.data()));
    }
    // The loop also ends on a read error; only end of file means everything was hashed.
    if (!datei.eof()) throw Abbruch{kBuchFehler, "can't read " + pfad + " to compute its SHA-256"};
    uint8_t summe[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, SHA256_DIGEST_SIZE, summe);
    std::string hex;
    // Two digits and the terminating null.
    char ziffern[3];
    for (uint8_t b : summe) {
        std::snprintf(ziffern, sizeof ziffern, "%02x", b);
        hex += ziffern;
    }
    return hex;
}

}  // namespace werkzeug
