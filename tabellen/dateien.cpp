#include "dateien.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace tabellen {

std::string fehlergrund(int nummer) {
    switch (nummer) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EROFS:
            return "the file system is read-only";
        default:
            return std::strerror(nummer);
    }
}

namespace {

// Closes a descriptor when it goes out of scope.
struct Deskriptor {
    int fd = -1;
    explicit Deskriptor(int f) : fd(f) {}
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor() {
        if (fd >= 0) close(fd);
    }
};

bool gescheitert(std::string* grund, int nummer) {
    *grund = fehlergrund(nummer);
    return false;
}

}  // namespace

bool datei_lesen(const std::string& pfad, std::string* inhalt, std::string* grund) {
    return datei_lesen_bis(pfad, inhalt, grund, kGroessteDatei);
}

bool datei_lesen_bis(const std::string& pfad, std::string* inhalt, std::string* grund, std::size_t grenze) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    Deskriptor d(open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (d.fd < 0) return gescheitert(grund, errno);
    struct stat info {};
    if (fstat(d.fd, &info) != 0) return gescheitert(grund, errno);
    if (S_ISDIR(info.st_mode)) {
        *grund = "a directory, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *grund = "not a regular file (a device, a FIFO or a socket)";
        return false;
    }
    const std::string zu_gross = "larger than " + std::to_string(grenze >> 20) +
                                 " MB, far more than " + (grenze == kGroessteDatei ? "a manifest or a table of a book" : "a book") + " holds";
    if (static_cast<unsigned long long>(info.st_size) > grenze) {
        *grund = zu_gross;
        return false;
    }
    // The size is read as it was; a file that grows meanwhile is read to
    // the bound and no further.
    inhalt->assign(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t gelesen = 0;
    for (;;) {
        if (gelesen == inhalt->size()) {
            if (inhalt->size() > grenze) {
                *grund = zu_gross;
                return false;
            }
            inhalt->resize(std::min(inhalt->size() * 2, grenze + 1));
        }
        const ssize_t n = read(d.fd, &(*inhalt)[gelesen], inhalt->size() - gelesen);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return gescheitert(grund, errno);
        if (n == 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    inhalt->resize(gelesen);
    return true;
}

std::string aufgeloester_pfad(const std::string& pfad) {
    namespace fs = std::filesystem;
    fs::path p = pfad;
    // As many links as the system follows, so that a loop ends.
    for (int schritt = 0; schritt < 40; ++schritt) {
        std::error_code fehler;
        if (!fs::is_symlink(fs::symlink_status(p, fehler))) break;
        const fs::path ziel = fs::read_symlink(p, fehler);
        if (fehler) break;
        p = ziel.is_absolute() ? ziel : p.parent_path() / ziel;
    }
    return p.string();
}

bool gleiche_datei(const std::string& a, const std::string& b) {
    struct stat x {}, y {};
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

namespace {

// Temporary files are named so in the target's folder: short, so that a
// target whose name is as long as the system allows still gets one.
constexpr const char* kTemporaerAnfang = ".wurfbuch-";
constexpr const char* kTemporaerEnde = ".tmp";

// The test hook of the writers: WURFBUCH_SCHREIBTEST=STEP or STEP:N kills
// the process at the Nth time (the first when not given) that it reaches
// STEP ("schreiben": half the content written; "umbenennen": before the
// rename), so that the tests can show what a kill leaves behind.
void testhalt(const char* schritt) {
    static const char* wunsch = std::getenv("WURFBUCH_SCHREIBTEST");
    if (wunsch == nullptr) return;
    static int erreicht = 0;
    const std::size_t n = std::strlen(schritt);
    if (std::strncmp(wunsch, schritt, n) != 0 || (wunsch[n] != '\0' && wunsch[n] != ':')) return;
    const int mal = wunsch[n] == ':' ? std::atoi(wunsch + n + 1) : 1;
    if (++erreicht == mal) std::raise(SIGKILL);
}

// The permissions a new file gets from the process's umask.
mode_t neue_rechte() {
    // umask can be read only by setting it, so the second call puts it back. A mask of 022 gives
    // 0644.
    const mode_t maske = umask(0);
    umask(maske);
    return 0666 & ~maske;
}

bool teil_schreiben(int fd, const char* p, std::size_t rest) {
    while (rest > 0) {
        const ssize_t n = write(fd, p, rest);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
    return true;
}

// In two halves, with the test hook between them.
bool alles_schreiben(int fd, const std::string& inhalt) {
    const std::size_t haelfte = inhalt.size() / 2;
    if (!teil_schreiben(fd, inhalt.data(), haelfte)) return false;
    testhalt("schreiben");
    return teil_schreiben(fd, inhalt.data() + haelfte, inhalt.size() - haelfte);
}

std::string ordner_von(const std::string& pfad) {
    const std::string ordner = std::filesystem::path(pfad).parent_path().string();
    return ordner.empty() ? "." : ordner;
}

std::string temporaerer_name(const std::string& ordner) {
    static std::mt19937_64 zufall{std::random_device{}() ^ static_cast<unsigned long long>(getpid())};
    static const char ZEICHEN[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ordner + "/" + kTemporaerAnfang;
    for (int i = 0; i < 8; ++i) name += ZEICHEN[zufall() % (sizeof ZEICHEN - 1)];
    return name + kTemporaerEnde;
}

// Removes the temporary files of writers that were killed before their
// rename. A living writer holds a lock on its file from before the file has
// a name until it is renamed; a file whose lock can be had has none.
void reste_entfernen(const std::string& ordner) {
    DIR* d = opendir(ordner.c_str());
    if (d == nullptr) return;
    const std::size_t anfang = std::strlen(kTemporaerAnfang), ende = std::strlen(kTemporaerEnde);
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() <= anfang + ende || name.compare(0, anfang, kTemporaerAnfang) != 0 ||
            name.compare(name.size() - ende, ende, kTemporaerEnde) != 0)
            continue;
        const std::string pfad = ordner + "/" + name;
        Deskriptor rest(open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (rest.fd >= 0 && fstat(rest.fd, &info) == 0 && S_ISREG(info.st_mode) &&
            flock(rest.fd, LOCK_EX | LOCK_NB) == 0)
            unlink(pfad.c_str());
    }
    closedir(d);
}

bool ordner_synchronisieren(const std::string& ordner) {
    Deskriptor d(open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return d.fd >= 0 && fsync(d.fd) == 0;
}

// A temporary file of the folder, written, synced and locked, with a name:
// on a file system that can, the file is written without a name and named
// only once it is whole, so that a kill while writing leaves nothing.
class Temporaerdatei {
public:
    Temporaerdatei(const std::string& ordner, mode_t rechte, bool unbenannt) : ordner_(ordner), fd_(-1) {
        if (unbenannt) fd_.fd = open(ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
        if (fd_.fd >= 0) {
            ohne_namen_ = true;
        } else {
            // No unnamed files here: a named one, locked at once.
            for (int versuch = 0; versuch < 100 && fd_.fd < 0; ++versuch) {
                name_ = temporaerer_name(ordner);
                fd_.fd = open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, rechte);
                if (fd_.fd < 0 && errno != EEXIST) break;
            }
            if (fd_.fd < 0) name_.clear();
        }
        if (fd_.fd >= 0) flock(fd_.fd, LOCK_EX);
        else fehler_ = errno;
    }
    Temporaerdatei(const Temporaerdatei&) = delete;
    Temporaerdatei& operator=(const Temporaerdatei&) = delete;
    ~Temporaerdatei() {
        if (!name_.empty()) unlink(name_.c_str());
    }

    int fehler() const { return fehler_; }
    // Whether the file was written without a name and could not be given
    // one (no /proc to link it from).
    bool nicht_benannt() const { return nicht_benannt_; }

    // Writes and syncs the content; false with fehler() set.
    bool schreiben(const std::string& inhalt, mode_t rechte) {
        if (fd_.fd < 0) return false;
        if (!alles_schreiben(fd_.fd, inhalt) || fchmod(fd_.fd, rechte) != 0 || fsync(fd_.fd) != 0) {
            fehler_ = errno;
            return false;
        }
        return true;
    }

    // The whole file under its final name: renamed over what is there
    // (ersetzen), or linked where nothing is yet. The folder is synced so
    // that the name survives a crash.
    bool ans_ziel(const std::string& ziel, bool ersetzen) {
        if (ohne_namen_ && !name_geben()) return false;
        testhalt("umbenennen");
        const int r = ersetzen ? std::rename(name_.c_str(), ziel.c_str()) : link(name_.c_str(), ziel.c_str());
        if (r != 0) {
            fehler_ = errno;
            return false;
        }
        if (ersetzen) name_.clear();
        if (!ordner_synchronisieren(ordner_)) {
            fehler_ = errno;
            return false;
        }
        return true;
    }

private:
    bool name_geben() {
        const std::string quelle = "/proc/self/fd/" + std::to_string(fd_.fd);
        for (int versuch = 0; versuch < 100; ++versuch) {
            const std::string name = temporaerer_name(ordner_);
            if (linkat(AT_FDCWD, quelle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return true;
            }
            if (errno != EEXIST) break;
        }
        fehler_ = errno;
        nicht_benannt_ = true;
        return false;
    }

    std::string ordner_;
    Deskriptor fd_;
    std::string name_;  // the name it has, removed with it unless renamed
    bool ohne_namen_ = false;
    bool nicht_benannt_ = false;
    int fehler_ = 0;
};

// The permissions of the file, or those a new file gets.
mode_t rechte_von(const std::string& pfad) {
    struct stat info {};
    return stat(pfad.c_str(), &info) == 0 ? (info.st_mode & 07777) : neue_rechte();
}

bool schreiben(const std::string& pfad, const std::string& inhalt, bool ersetzen, mode_t rechte, std::string* grund) {
    const std::string ziel = aufgeloester_pfad(pfad);
    std::error_code fehler;
    if (std::filesystem::is_directory(ziel, fehler)) {
        *grund = "a directory, not a file";
        return false;
    }
    const std::string ordner = ordner_von(ziel);
    reste_entfernen(ordner);
    for (const bool unbenannt : {true, false}) {
        Temporaerdatei t(ordner, rechte, unbenannt);
        if (t.schreiben(inhalt, rechte) && t.ans_ziel(ziel, ersetzen)) return true;
        // Once more with a file named from the start where an unnamed one
        // could not be named.
        if (!t.nicht_benannt()) return gescheitert(grund, t.fehler() != 0 ? t.fehler() : EIO);
    }
    return gescheitert(grund, EIO);
}

}  // namespace

bool datei_ersetzen(const std::string& pfad, const std::string& inhalt, std::string* grund) {
    return schreiben(pfad, inhalt, true, rechte_von(aufgeloester_pfad(pfad)), grund);
}

bool datei_neu_anlegen(const std::string& pfad, const std::string& inhalt, const std::string& rechte_wie,
                       std::string* grund, bool* vorhanden) {
    *vorhanden = false;
    if (schreiben(pfad, inhalt, false, rechte_von(rechte_wie), grund)) return true;
    struct stat info {};
    *vorhanden = lstat(pfad.c_str(), &info) == 0;
    if (*vorhanden) *grund = "it exists";
    return false;
}

bool datei_entfernen(const std::string& pfad, std::string* grund) {
    if (unlink(pfad.c_str()) != 0 && errno != ENOENT) return gescheitert(grund, errno);
    if (!ordner_synchronisieren(ordner_von(pfad))) return gescheitert(grund, errno);
    return true;
}

bool ordner_anlegen(const std::string& pfad, std::string* grund) {
    std::error_code fehler;
    std::filesystem::create_directories(pfad, fehler);
    std::error_code pruefung;
    if (std::filesystem::is_directory(pfad, pruefung)) return true;
    *grund = std::filesystem::exists(pfad, pruefung) ? "it exists and is not a directory" : fehlergrund(fehler.value());
    return false;
}

}  // namespace tabellen
