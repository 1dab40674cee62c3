#include "dateien.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tabellen {

bool datei_lesen(const std::string& pfad, std::string* inhalt, std::string* grund) {
    std::error_code fehler;
    if (std::filesystem::is_directory(pfad, fehler)) {
        *grund = "a directory, not a file";
        return false;
    }
    std::FILE* datei = std::fopen(pfad.c_str(), "rb");
    if (datei == nullptr) {
        *grund = std::strerror(errno);
        return false;
    }
    // Read in one piece where the size is known, then in blocks to the end.
    struct stat groesse {};
    std::size_t gelesen = 0;
    inhalt->resize(
        fstat(fileno(datei), &groesse) == 0 && groesse.st_size > 0 ? static_cast<std::size_t>(groesse.st_size) : 0);
    for (;;) {
        if (gelesen == inhalt->size()) inhalt->resize(gelesen + (1 << 16));
        const std::size_t n = std::fread(&(*inhalt)[gelesen], 1, inhalt->size() - gelesen, datei);
        gelesen += n;
        if (n == 0) break;
    }
    inhalt->resize(gelesen);
    const bool gut = std::ferror(datei) == 0;
    if (!gut) *grund = std::strerror(errno);
    std::fclose(datei);
    return gut;
}

namespace {

// The permissions a new file gets from the process's umask.
mode_t neue_rechte() {
    const mode_t maske = umask(0);
    umask(maske);
    return 0666 & ~maske;
}

bool alles_schreiben(int fd, const std::string& inhalt) {
    const char* p = inhalt.data();
    std::size_t rest = inhalt.size();
    while (rest > 0) {
        const ssize_t n = write(fd, p, rest);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool datei_ersetzen(const std::string& pfad, const std::string& inhalt, std::string* grund) {
    std::error_code fehler;
    if (std::filesystem::is_directory(pfad, fehler)) {
        *grund = "a directory, not a file";
        return false;
    }
    struct stat alt {};
    const mode_t rechte = stat(pfad.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : neue_rechte();

    std::vector<char> vorlage(pfad.begin(), pfad.end());
    const char endung[] = ".tmp-XXXXXX";
    vorlage.insert(vorlage.end(), endung, endung + sizeof endung);
    const int fd = mkstemp(vorlage.data());
    if (fd < 0) {
        *grund = std::strerror(errno);
        return false;
    }
    const std::string temporaer = vorlage.data();
    bool gut = alles_schreiben(fd, inhalt) && fchmod(fd, rechte) == 0;
    int nummer = gut ? 0 : errno;
    if (close(fd) != 0 && gut) {
        gut = false;
        nummer = errno;
    }
    if (gut && std::rename(temporaer.c_str(), pfad.c_str()) != 0) {
        gut = false;
        nummer = errno;
    }
    if (!gut) {
        std::remove(temporaer.c_str());
        *grund = std::strerror(nummer != 0 ? nummer : EIO);
    }
    return gut;
}

bool ordner_anlegen(const std::string& pfad, std::string* grund) {
    std::error_code fehler;
    std::filesystem::create_directories(pfad, fehler);
    std::error_code pruefung;
    if (std::filesystem::is_directory(pfad, pruefung)) return true;
    *grund = fehler ? fehler.message() : "it exists and is not a directory";
    return false;
}

}  // namespace tabellen
