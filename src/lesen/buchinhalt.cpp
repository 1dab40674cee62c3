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
#include <utility>

namespace wurfbuch_intern {

// The records are plain data, so clearing them is filling their bytes with 0.
static_assert(std::is_trivially_copyable<daten_typ>::value, "a row is plain data");
static_assert(sizeof(Korrekturtafel::parameter) == sizeof(korr_typ::parameter) &&
                  sizeof(Korrekturtafel::belegung) == sizeof(korr_typ::belegung),
              "a correction table's texts as in the public table");
static_assert(sizeof(Satztafel::spalten_index) <= sizeof(tafel_typ::spalten_index), "column index");

const daten_typ Tafelzeilen::LEERE_ZEILE{};
const daten_typ Tafelzeilen::LEERE_ZEILEN[ZEILEN]{};

const spalte_typ Beschreiber::LEER{};

spalte_typ& Beschreiber::schreibe(int j) {
    const std::size_t n = static_cast<std::size_t>(j) + 1;
    // A reader writes the descriptors one after another: room for all at
    // the first, rather than a new block for each. Copies take only those
    // written.
    if (spalten_.capacity() == 0) spalten_.reserve(BESCHREIBER);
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

void Korrekturtafel::kopfVon(const Korrekturtafel& andere) {
    std::copy(std::begin(andere.parameter), std::end(andere.parameter), parameter);
    std::copy(std::begin(andere.belegung), std::end(andere.belegung), belegung);
    zeilen = andere.zeilen;
}

namespace {

constexpr std::align_val_t CACHEZEILE{64};

// The room a block that gets its first rows through schreibe takes.
constexpr int ERSTE_ZEILEN = 8;
constexpr int ERSTE_TAFELN = 4;

// A block of `zeilen` rows of zeros; null when the memory cannot be had.
daten_typ* neuerBlock(std::size_t zeilen) {
    // Null also stands for zero rows, so callers test the row count before they take null for a
    // failure.
    if (zeilen == 0) return nullptr;
    void* speicher = ::operator new[](zeilen * sizeof(daten_typ), CACHEZEILE, std::nothrow);
    if (speicher == nullptr) return nullptr;
    daten_typ* block = static_cast<daten_typ*>(speicher);
    std::uninitialized_fill_n(block, zeilen, daten_typ{});
    return block;
}

}  // namespace

// The aligned delete must match the aligned new in neuerBlock. No destructors need to run, as rows
// are trivially copyable.
template <class Tafel, int N>
void Tafelblock<Tafel, N>::Freigabe::operator()(daten_typ* block) const {
    ::operator delete[](block, CACHEZEILE);
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::verweise() {
    for (int t = 0; t < N; ++t) {
        const bool eigene = fach_[t] != 0 && platz_ != 0;
        tafel_[t].daten.zeilen_ = eigene ? fach(fach_[t] - 1) : Tafelzeilen::LEERE_ZEILEN;
        tafel_[t].daten.platz_ = eigene ? platz_ : 0;
    }
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::baueUm(int zeilen, int faecher) {
    const std::size_t groesse = static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(faecher);
    std::unique_ptr<daten_typ[], Freigabe> block(neuerBlock(groesse));
    if (groesse != 0 && !block) keinSpeicher();
    const int behalten = std::min(zeilen, platz_);
    for (int f = 0; f < belegt_ && behalten > 0; ++f)
        std::copy_n(fach(f), behalten, block.get() + static_cast<std::ptrdiff_t>(f) * zeilen);
    block_ = std::move(block);
    platz_ = zeilen;
    faecher_ = faecher;
    verweise();
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::wachse(int zeilen, int tafeln) {
    zeilen = std::min(zeilen, ZEILEN);
    const int neuer_platz = zeilen > platz_ ? std::min(std::max(zeilen, 2 * platz_), ZEILEN) : platz_;
    const int neue_faecher = tafeln > faecher_ ? std::min(std::max(tafeln, 2 * faecher_), N) : faecher_;
    if (neuer_platz != platz_ || neue_faecher != faecher_) baueUm(neuer_platz, neue_faecher);
}

template <class Tafel, int N>
Tafelblock<Tafel, N>::Tafelblock(const Tafelblock& andere) {
    *this = andere;
}

template <class Tafel, int N>
Tafelblock<Tafel, N>& Tafelblock<Tafel, N>::operator=(const Tafelblock& andere) {
    if (this == &andere) return *this;
    const std::size_t zeilen = static_cast<std::size_t>(andere.platz_) * static_cast<std::size_t>(andere.belegt_);
    std::unique_ptr<daten_typ[], Freigabe> block(neuerBlock(zeilen));
    if (zeilen != 0 && !block) throw std::bad_alloc();
    if (zeilen != 0) std::copy_n(andere.block_.get(), zeilen, block.get());
    block_ = std::move(block);
    platz_ = andere.platz_;
    faecher_ = belegt_ = andere.belegt_;
    std::copy(std::begin(andere.fach_), std::end(andere.fach_), fach_);
    verweise();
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
    block_ = std::move(andere.block_);
    platz_ = std::exchange(andere.platz_, 0);
    faecher_ = std::exchange(andere.faecher_, 0);
    belegt_ = std::exchange(andere.belegt_, 0);
    std::copy(std::begin(andere.fach_), std::end(andere.fach_), fach_);
    std::fill(std::begin(andere.fach_), std::end(andere.fach_), 0);
    verweise();
    andere.verweise();
    for (int t = 0; t < N; ++t) tafel_[t].kopfVon(std::move(andere.tafel_[t]));
    return *this;
}

template <class Tafel, int N>
daten_typ* Tafelblock<Tafel, N>::schreibe(int t, int zeilen) {
    const bool neu = fach_[t] == 0;
    // A reader writes row after row, table after table: a block that gets
    // its first rows takes room for a small book's tables at once.
    if (faecher_ == 0) wachse(std::max(zeilen, ERSTE_ZEILEN), std::min(ERSTE_TAFELN, N));
    wachse(zeilen, belegt_ + (neu ? 1 : 0));
    if (neu) {
        // The slot may hold rows of a table the block had before it was emptied.
        fach_[t] = ++belegt_;
        if (platz_ != 0) std::fill_n(fach(belegt_ - 1), platz_, daten_typ{});
        verweise();
    }
    return fach(fach_[t] - 1);
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::kopiereZeilen(int t, const Tafelzeilen& quelle, int zeilen) {
    zeilen = std::min(zeilen, ZEILEN);
    if (quelle.platz_ == 0) {
        // Zero rows; a table without rows of its own has them already.
        if (fach_[t] != 0) std::fill_n(fach(fach_[t] - 1), std::min(zeilen, platz_), daten_typ{});
        return;
    }
    // Giving room may move the rows of `quelle` when it is a table of this block.
    daten_typ* ziel = schreibe(t, zeilen);
    const int n = std::min(zeilen, quelle.platz_);
    std::copy_n(quelle.zeilen_, n, ziel);
    std::fill(ziel + n, ziel + zeilen, daten_typ{});
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::kopiereTafel(int ziel, int quelle) {
    if (ziel == quelle) return;
    tafel_[ziel].kopfVon(tafel_[quelle]);
    kopiereZeilen(ziel, tafel_[quelle].daten, platz_);
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::uebernimmZeilen(const Tafelblock& quelle, int zeilen) {
    // The room for all new tables at once, so that the block grows once at most.
    int neue = 0;
    for (int t = 0; t < N; ++t) neue += quelle.tafel_[t].daten.platz_ != 0 && fach_[t] == 0;
    wachse(zeilen, belegt_ + neue);
    for (int t = 0; t < N; ++t) kopiereZeilen(t, quelle.tafel_[t].daten, zeilen);
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::setzePlatz(int zeilen) {
    zeilen = std::clamp(zeilen, 0, ZEILEN);
    if (zeilen != platz_ || faecher_ != belegt_) baueUm(zeilen, belegt_);
}

template <class Tafel, int N>
void Tafelblock<Tafel, N>::leere() {
    // Copied from an empty table, so that the headers keep their memory too.
    static const Tafel LEER;
    for (Tafel& t : tafel_) t.kopfVon(LEER);
    std::fill(std::begin(fach_), std::end(fach_), 0);
    belegt_ = 0;
    verweise();
}

template class Tafelblock<Satztafel, TAFELN_IM_SATZ>;
template class Tafelblock<Korrekturtafel, KORREKTUREN>;

void GespeicherteSaetze::setze(std::vector<Tafelsatz> saetze) {
    saetze_ = std::make_shared<const std::vector<Tafelsatz>>(std::move(saetze));
}

void kopiereSatz(Tafelsatz& ziel, const Tafelsatz& quelle, int zeilen) {
    for (int t = 0; t < TAFELN_IM_SATZ; ++t) ziel[t].kopfVon(quelle[t]);
    ziel.uebernimmZeilen(quelle, zeilen);
}

void keinSpeicher() {
    // Uses the constant ENOMEM because a failed operator new need not set errno.
    std::fprintf(stderr, "kein Speicher: %s\n", std::strerror(ENOMEM));
    std::exit(1);
}

}  // namespace wurfbuch_intern
