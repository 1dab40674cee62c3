#include "lesen/buchinhalt.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>

namespace wurfbuch_intern {

// The records are plain data, so clearing them is filling their bytes with 0.
static_assert(std::is_trivially_copyable<daten_typ>::value, "a row is plain data");
static_assert(sizeof(Korrekturtafel::parameter) == sizeof(korr_typ::parameter) &&
                  sizeof(Korrekturtafel::belegung) == sizeof(korr_typ::belegung),
              "a correction table's texts as in the public table");
static_assert(sizeof(Satztafel::spalten_index) <= sizeof(tafel_typ::spalten_index), "column index");

const daten_typ Tafelzeilen::LEERE_ZEILE{};

void Tafelzeilen::uebernimm(const Tafelzeilen& andere) {
    if (zeilen_ == andere.zeilen_) return;
    const int n = std::min(platz_, andere.platz_);
    std::copy_n(andere.zeilen_, n, zeilen_);
    std::fill(zeilen_ + n, zeilen_ + platz_, daten_typ{});
}

const spalte_typ Beschreiber::LEER{};

spalte_typ& Beschreiber::schreibe(int j) {
    const std::size_t n = static_cast<std::size_t>(j) + 1;
    if (spalten_.size() < n) spalten_.resize(n, LEER);
    return spalten_[n - 1];
}

void kopiereBelegung(const Belegung& quelle, beleg_typ& ziel) {
    ziel.zeilenlaenge = quelle.zeilenlaenge;
    ziel.zielhoehenwinkel = quelle.zielhoehenwinkel;
    std::copy(std::begin(quelle.parameter), std::end(quelle.parameter), ziel.parameter);
    for (int j = 0; j < BESCHREIBER; ++j) ziel.spalte[j] = quelle.spalte[j];
}

void Satztafel::zahlenVon(const Satztafel& andere) {
    anzahl_elev_tafeln = andere.anzahl_elev_tafeln;
    zeilen = andere.zeilen;
    std::copy(std::begin(andere.spalten_index), std::end(andere.spalten_index), spalten_index);
}

void Satztafel::kopfVon(const Satztafel& andere) {
    zahlenVon(andere);
    belegung = andere.belegung;
}

void Satztafel::kopfVon(Satztafel&& andere) noexcept {
    zahlenVon(andere);
    belegung = std::move(andere.belegung);
}

Satztafel& Satztafel::operator=(const Satztafel& andere) {
    kopfVon(andere);
    daten.uebernimm(andere.daten);
    return *this;
}

void Korrekturtafel::kopfVon(const Korrekturtafel& andere) {
    std::copy(std::begin(andere.parameter), std::end(andere.parameter), parameter);
    std::copy(std::begin(andere.belegung), std::end(andere.belegung), belegung);
    zeilen = andere.zeilen;
}

Korrekturtafel& Korrekturtafel::operator=(const Korrekturtafel& andere) {
    kopfVon(andere);
    daten.uebernimm(andere.daten);
    return *this;
}

namespace {

constexpr std::align_val_t CACHEZEILE{64};

// A block of `zeilen` rows of zeros; null when the memory cannot be had.
daten_typ* neuerBlock(std::size_t zeilen) {
    if (zeilen == 0) return nullptr;
    void* speicher = ::operator new[](zeilen * sizeof(daten_typ), CACHEZEILE, std::nothrow);
    if (speicher == nullptr) return nullptr;
    daten_typ* block = static_cast<daten_typ*>(speicher);
    std::uninitialized_fill_n(block, zeilen, daten_typ{});
    return block;
}

}  // namespace

template <class Tafel, int N>
void Tafelblock<Tafel, N>::Freigabe::operator()(daten_typ* block) const {
    ::operator delete[](block, CACHEZEILE);
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::verweise() {
    for (int t = 0; t < N; ++t) {
        tafel_[t].daten.zeilen_ = block_ ? block_.get() + static_cast<std::ptrdiff_t>(t) * platz_ : nullptr;
        tafel_[t].daten.platz_ = block_ ? platz_ : 0;
    }
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::uebernimmBlock(std::unique_ptr<daten_typ[], Freigabe> block, int platz) {
    block_ = std::move(block);
    platz_ = block_ ? platz : 0;
    verweise();
}

template <class Tafel, int N>
Tafelblock<Tafel, N>::Tafelblock(const Tafelblock& andere) {
    *this = andere;
}

template <class Tafel, int N>
Tafelblock<Tafel, N>& Tafelblock<Tafel, N>::operator=(const Tafelblock& andere) {
    if (this == &andere) return *this;
    const std::size_t zeilen = static_cast<std::size_t>(andere.platz_) * N;
    std::unique_ptr<daten_typ[], Freigabe> block(neuerBlock(zeilen));
    if (zeilen != 0 && !block) throw std::bad_alloc();
    if (zeilen != 0) std::copy_n(andere.block_.get(), zeilen, block.get());
    uebernimmBlock(std::move(block), andere.platz_);
    for (int t = 0; t < N; ++t) tafel_[t].kopfVon(andere.tafel_[t]);
    return *this;
}

template <class Tafel, int N>
Tafelblock<Tafel, N>::Tafelblock(Tafelblock&& andere) noexcept {
    *this = std::move(andere);
}

template <class Tafel, int N>
Tafelblock<Tafel, N>& Tafelblock<Tafel, N>::operator=(Tafelblock&& andere) noexcept {
    if (this == &andere) return *this;
    uebernimmBlock(std::move(andere.block_), andere.platz_);
    andere.uebernimmBlock(nullptr, 0);
    for (int t = 0; t < N; ++t) tafel_[t].kopfVon(std::move(andere.tafel_[t]));
    return *this;
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::setzePlatz(int zeilen) {
    zeilen = std::clamp(zeilen, 0, ZEILEN);
    if (zeilen == platz_) return;
    std::unique_ptr<daten_typ[], Freigabe> block(neuerBlock(static_cast<std::size_t>(zeilen) * N));
    if (zeilen != 0 && !block) keinSpeicher();
    const int behalten = std::min(zeilen, platz_);
    for (int t = 0; t < N; ++t) std::copy_n(tafel_[t].daten.zeilen_, behalten, block.get() + t * zeilen);
    uebernimmBlock(std::move(block), zeilen);
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::platzFuer(int zeilen) {
    if (zeilen > platz_) setzePlatz(std::max(zeilen, 2 * platz_));
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::leereZeilen(int ab, int bis) {
    bis = std::min(bis, platz_);
    if (ab >= bis) return;
    for (int t = 0; t < N; ++t) std::fill(tafel_[t].daten.zeilen_ + ab, tafel_[t].daten.zeilen_ + bis, daten_typ{});
}

template class Tafelblock<Satztafel, TAFELN_IM_SATZ>;
template class Tafelblock<Korrekturtafel, KORREKTUREN>;

void GespeicherteSaetze::setze(std::vector<Tafelsatz> saetze) {
    saetze_ = std::make_shared<const std::vector<Tafelsatz>>(std::move(saetze));
}

void kopiereSatz(Tafelsatz& ziel, const Tafelsatz& quelle, int zeilen) {
    ziel.platzFuer(zeilen);
    for (int t = 0; t < TAFELN_IM_SATZ; ++t) {
        Satztafel& z = ziel[t];
        const Satztafel& q = quelle[t];
        z.kopfVon(q);
        for (int i = 0; i < zeilen; ++i) z.daten[i] = q.daten[i];
    }
}

void leereSatz(Tafelsatz& satz, int ab, int zeilen) {
    if (ab == 0) {
        static const Satztafel LEER;
        for (Satztafel& t : satz) t.kopfVon(LEER);
    }
    satz.leereZeilen(ab, zeilen);
}

void keinSpeicher() {
    std::fprintf(stderr, "kein Speicher: %s\n", std::strerror(ENOMEM));
    std::exit(1);
}

}  // namespace wurfbuch_intern
