/*
 * Builds the text of a book piece by piece while keeping stated distances between its keywords.
 * Text is only appended: the writers set named marks in the Buchtext, and later writers pad with
 * filler until they stand far enough behind those marks. The header is written first, then the
 * tables; a standard table opens a section, and correction tables measure their place from that
 * section's start. The marks live in the Buchtext itself, so separate writer calls on one object
 * share them without passing positions around.
 */
#include "buchtext.h"

#include <stdexcept>
#include <string>

// Splits n into lines of at most 64 characters, line feed included: n = 520 gives eight lines of
// 64 and one of 8, and n = 0 gives an empty string.
std::string fueller(std::size_t n) {
    std::string s;
    while (n > 0) {
        if (n == 1) {
            s += '\n';
            break;
        }
        std::size_t zeile = std::min<std::size_t>(n, 64);
        // A rest of one character has no room for '#' and a line feed, so this line gives one up:
        // 65 becomes 63 + 2, not 64 + 1. Since zeile is at least 2 here, zeile - 2 cannot wrap.
        if (n - zeile == 1) --zeile;
        s += '#' + std::string(zeile - 2, '.') + '\n';
        n -= zeile;
    }
    return s;
}

Buchtext& Buchtext::text(const std::string& teil) {
    inhalt_ += teil;
    return *this;
}

Buchtext& Buchtext::bis(std::size_t ziel) {
    // The check also keeps the unsigned subtraction below from wrapping. A target equal to the
    // current length appends nothing.
    if (ziel < inhalt_.size()) throw std::logic_error("Buchtext: position already passed");
    inhalt_ += fueller(ziel - inhalt_.size());
    return *this;
}

Buchtext& Buchtext::nach(const std::string& name, std::size_t abstand) { return bis(position(name) + abstand); }

// Setting a name again moves its mark, so a name stands in the list once and position() returns
// its latest place.
Buchtext& Buchtext::marke(const std::string& name) {
    for (auto& m : marken_) {
        if (m.first == name) {
            m.second = inhalt_.size();
            return *this;
        }
    }
    marken_.emplace_back(name, inhalt_.size());
    return *this;
}

std::size_t Buchtext::position(const std::string& name) const {
    for (const auto& m : marken_) {
        if (m.first == name) return m.second;
    }
    throw std::logic_error("Buchtext: no mark " + name);
}

namespace {

// position() reports an unknown name by throwing; turned into false here, it lets mindestens()
// skip distances to parts that have not been written yet.
bool hatMarke(const Buchtext& b, const std::string& name) {
    try {
        b.position(name);
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

// Pads only when the text has not yet reached mark + abstand.
void mindestens(Buchtext& b, const std::string& name, std::size_t abstand) {
    if (hatMarke(b, name) && b.laenge() < b.position(name) + abstand) b.nach(name, abstand);
}

}  // namespace

void schreibeKopf(Buchtext& b, const Kopf& k) {
    // The mark is set behind the WURF_BUCH line, so the 520 characters asked for at the end do not
    // include the leading filler.
    b.text(fueller(520)).text("WURF_BUCH\n").marke("kopf");
    b.text("MUNITION = " + k.munition + "\nVERSION = " + k.version + "\n");
    b.text("MUNI_PARAMETER {\n KALIBER = " + k.kaliber + "\n MASSE = " + k.masse + "\n V0 = " + k.v0 + "\n}\n");
    b.text("STD_PARAMETER {\n DELTA_V0 = " + k.delta_v0 + "\n LUFTTEMP = " + k.lufttemp +
           "\n LUFTDRUCK = " + k.luftdruck + "\n LAENGSWIND = " + k.laengswind + "\n QUERWIND = " + k.querwind +
           "\n PULVERTEMP = " + k.pulvertemp + "\n}\n");
    b.text("ENTFERNUNG_RANGE {\n MIN = " + k.min + "\n MAX = " + k.max + "\n DELTA = " + k.delta + "\n}\n");
    b.text(k.vor_tafel);
    // The first STANDARD_TAFEL must lie behind the header block.
    mindestens(b, "kopf", 520);
}

void schreibeTafel(Buchtext& b, const Tafel& t) {
    bool standard = t.parameter.empty();
    if (standard) {
        // Sections stand at least 1003 characters apart to be indexed where they are.
        mindestens(b, "standard_tafel", 1003);
        b.marke("abschnitt").marke("standard_tafel").text("STANDARD_TAFEL\n");
    } else {
        mindestens(b, "S", 512);
        b.text("NICHT_STD_TAFEL\nPARAMETER = " + t.parameter + "\n");
    }
    // S stands behind the table's opening lines. The limit on the block below and the distance to
    // the next table both count from here.
    b.marke("S");
    if (!t.winkel.empty()) b.text("ZIELHOEHENWINKEL = " + t.winkel + "\n");
    for (std::size_t i = 0; i < t.belegung.size(); ++i)
        b.text((i == 0 ? "BELEGUNG = { " : "  ") + t.belegung[i] + "\n");
    b.text("}\nZEILENLAENGE = " + std::to_string(t.zeilenlaenge) + "\n");
    // Padding cannot shorten a block, so an entry list that is too long ends in an exception;
    // exactly 512 characters still pass.
    if (b.laenge() > b.position("S") + 512) throw std::logic_error("Buchtext: BELEGUNG block too long");
    b.text("DATENBLOCK\n");
    for (const auto& z : t.zeilen) b.text("  " + z + "\n");
    if (standard) {
        // An end line seen 506 to 1002 characters behind the header would
        // be indexed at a shifted position; one seen at all counts as the
        // last occurrence for the distance to the next section.
        std::size_t kopf = b.position("standard_tafel");
        // 7 is the length of "  ENDE ", so abstand runs from the header keyword to the end
        // keyword. With rows ending 600 behind the header it is 607: filler runs to 996, the
        // keyword lands on 1003, and the next standard table starts at 2006 or later.
        std::size_t abstand = b.laenge() + 7 - kopf;
        if (abstand >= 506 && abstand < 1003) b.bis(kopf + 1003 - 7);
        b.text("  ENDE ");
        if (abstand >= 506) b.marke("standard_tafel");
        b.text("STANDARD_TAFEL\n");
    } else {
        b.text("  ENDE NICHT_STD_TAFEL\n");
    }
    mindestens(b, "S", 512);
}

void schreibeKorrektur(Buchtext& b, const std::string& parameter, const std::string& belegung,
                       const std::vector<std::string>& zeilen) {
    // The keyword ends at least 512 characters behind the section start, 1024
    // behind the previous keyword and 512 behind the previous end line.
    mindestens(b, "abschnitt", 512 - 15);
    // 15 is the length of KORREKTUR_TAFEL, because the mark sits behind the keyword. Each call
    // only pads forward, so the farthest limit wins whatever the order; for the first correction
    // table the two correction marks are missing and ask for nothing.
    mindestens(b, "korrektur", 1024 - 15);
    mindestens(b, "korrektur_ende", 512 - 15);
    b.text("KORREKTUR_TAFEL").marke("korrektur");
    b.text("\nPARAMETER = " + parameter + "\nBELEGUNG = " + belegung + "\nDATENBLOCK = {");
    for (const auto& z : zeilen) b.text(z + "\n");
    b.text("}\nENDE KORREKTUR_TAFEL").marke("korrektur_ende").text("\n");
    mindestens(b, "korrektur", 512);
}

Tafel standardTafel() {
    Tafel t;
    t.belegung = {"ENTF = (1)", "AUFSATZ = (2) [STRICH]", "VORHALT = (3) [STRICH]", "FLUGZEIT = (4) [SEC]"};
    t.zeilen = {"1000 100 2 3.0", "2000 250 5 6.5", "3000 450 9 11.0"};
    return t;
}

std::string einfachesBuch(const std::vector<Tafel>& tafeln, const Kopf& k) {
    Buchtext b;
    schreibeKopf(b, k);
    for (const auto& t : tafeln) schreibeTafel(b, t);
    return b.str();
}

Tafel lufttempTafel() {
    Tafel t;
    t.parameter = "LUFTTEMP";
    t.belegung = {"STD (15) = (0)", "ENTF = (1)", "AUFSATZ (25) = (2)", "FLUGZEIT (25) = (3)"};
    // Rows hold columns 1 to 3; entry (0) carries the standard level and has no number in a row.
    t.zeilenlaenge = 3;
    t.zeilen = {"1000 -2 -0.1", "2000 -4 -0.2", "3000 -8 -0.4"};
    return t;
}

std::string elevationsBuch(const std::vector<std::string>& winkel) {
    Buchtext b;
    schreibeKopf(b);
    for (const auto& w : winkel) {
        // The number is used only for the values below; the table receives the angle's text as
        // given. Text that std::stod cannot read throws.
        double plus = std::stod(w);
        Tafel s = standardTafel();
        Tafel l = lufttempTafel();
        s.winkel = l.winkel = w;
        // For the angle "5" the first row gets AUFSATZ 105 and, in the LUFTTEMP table, the
        // deviation -7. Both tables must have three rows for the indexing to hold.
        for (int i = 0; i < 3; ++i) {
            double e = 1000.0 * (i + 1);
            s.zeilen[i] = std::to_string(e) + " " + std::to_string(100 * (i + 1) + plus) + " " +
                          std::to_string(2 * (i + 1)) + " " + std::to_string(3.0 * (i + 1));
            l.zeilen[i] = std::to_string(e) + " " + std::to_string(-2.0 * (i + 1) - plus) + " -0.1";
        }
        schreibeTafel(b, s);
        schreibeTafel(b, l);
    }
    return b.str();
}
