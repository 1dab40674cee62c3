#!/usr/bin/env python3
"""Writes the example firing-table books of this folder.

    python3 examples/erzeugen.py            # writes the books next to this script
    python3 examples/erzeugen.py --pruefen  # only checks that the books on disk are current

The reading book einfuehrung.wub is also copied into the example section of
docs/buchformat.md, and --pruefen checks that copy too.

The tables come from a small point-mass trajectory model with air drag
(standard atmosphere with a temperature lapse, a drag coefficient over Mach
number, fourth-order Runge-Kutta). The model is plausible, not a real
projectile: the books are examples and test data, not firing data for use.

The readers of the book format search keywords in a sliding window of 511
characters and line by line, so a book is correct only if certain keywords
keep certain distances from each other (see docs/buchformat.md). The script
pads short tables with comment lines and afterwards checks every distance
rule on the finished text, so an edit that breaks a book fails here instead
of producing a book that loads with shifted column assignments.

Python 3 standard library only; the output is the same on every run.
"""

import math
import os
import sys

HIER = os.path.dirname(os.path.abspath(__file__))

# One mil of the 6400-mil circle, in radians.
STRICH = 2.0 * math.pi / 6400.0

# --------------------------------------------------------------------------
# Trajectory model
# --------------------------------------------------------------------------

G = 9.80665          # m/s^2
R_LUFT = 287.05      # J/(kg K), dry air
KAPPA_R = 1.4 * R_LUFT

# Drag coefficient over Mach number of a typical spin-stabilised shell.
CD_TABELLE = [
    (0.00, 0.145), (0.70, 0.145), (0.85, 0.160), (0.95, 0.250), (1.00, 0.330),
    (1.05, 0.385), (1.20, 0.400), (1.50, 0.370), (2.00, 0.320), (2.50, 0.290),
    (3.00, 0.270), (5.00, 0.250),
]


def cd(mach):
    for (m1, c1), (m2, c2) in zip(CD_TABELLE, CD_TABELLE[1:]):
        if mach <= m2:
            return c1 + (c2 - c1) * (mach - m1) / (m2 - m1)
    return CD_TABELLE[-1][1]


class Geschoss:
    def __init__(self, kaliber_mm, masse_kg, v0, formfaktor, drift_k, drift_n):
        self.kaliber = kaliber_mm / 1000.0
        self.masse = masse_kg
        self.v0 = v0
        self.formfaktor = formfaktor
        # Drift (spin drift to the right) in mils as drift_k * t^drift_n.
        self.drift_k = drift_k
        self.drift_n = drift_n

    def drift(self, flugzeit):
        return self.drift_k * flugzeit ** self.drift_n


def flugbahn(geschoss, v0, theta, eps, druck_hpa, temp_c, dt=0.05):
    """Flies one trajectory with elevation theta (rad) until it comes down
    through the line of sight, which rises at the angle eps (rad). Returns
    the horizontal distance, the time of flight, the angle of fall against
    the horizontal (rad), the striking velocity and the vertex height."""
    k = geschoss.formfaktor * math.pi * geschoss.kaliber ** 2 / 4.0 / (2.0 * geschoss.masse)
    t0 = temp_c + 273.15
    p0 = druck_hpa * 100.0
    tan_e = math.tan(eps)

    def beschl(y, vx, vy):
        t = max(t0 - 0.0065 * y, 150.0)
        rho = p0 * (t / t0) ** 5.2559 / (R_LUFT * t)
        v = math.sqrt(vx * vx + vy * vy)
        f = k * rho * v * cd(v / math.sqrt(KAPPA_R * t))
        return -f * vx, -f * vy - G

    x = y = t = 0.0
    vx = v0 * math.cos(theta)
    vy = v0 * math.sin(theta)
    gipfel = 0.0
    while True:
        a1x, a1y = beschl(y, vx, vy)
        a2x, a2y = beschl(y + 0.5 * dt * vy, vx + 0.5 * dt * a1x, vy + 0.5 * dt * a1y)
        a3x, a3y = beschl(y + 0.5 * dt * (vy + 0.5 * dt * a1y), vx + 0.5 * dt * a2x, vy + 0.5 * dt * a2y)
        a4x, a4y = beschl(y + dt * (vy + 0.5 * dt * a2y), vx + dt * a3x, vy + dt * a3y)
        nx = x + dt * (vx + dt * (a1x + a2x + a3x) / 6.0)
        ny = y + dt * (vy + dt * (a1y + a2y + a3y) / 6.0)
        nvx = vx + dt * (a1x + 2 * a2x + 2 * a3x + a4x) / 6.0
        nvy = vy + dt * (a1y + 2 * a2y + 2 * a3y + a4y) / 6.0
        g0 = y - x * tan_e
        g1 = ny - nx * tan_e
        if g1 <= 0.0 < g0:
            s = g0 / (g0 - g1)
            vxe = vx + s * (nvx - vx)
            vye = vy + s * (nvy - vy)
            return {
                "x": x + s * (nx - x),
                "t": t + s * dt,
                "fallw": math.atan2(-vye, vxe),
                "v_end": math.hypot(vxe, vye),
                "gipfel": gipfel,
            }
        x, y, vx, vy = nx, ny, nvx, nvy
        t += dt
        gipfel = max(gipfel, y)
        if t > 600.0:
            raise RuntimeError("trajectory does not come down")


class Bedingungen:
    def __init__(self, druck=1013.25, temp=15.0, dv0=0.0):
        self.druck = druck
        self.temp = temp
        self.dv0 = dv0


def loese_ast(geschoss, bed, eps, weiten, steil=False, th_anfang=None, th_ende=None):
    """Elevations for the given horizontal distances on one branch of the
    range curve: the low-angle branch (range grows with elevation) or, with
    steil, the high-angle branch (range falls with elevation). Returns one
    trajectory record per distance, with its elevation under "theta"."""
    v0 = geschoss.v0 + bed.dv0

    def bahn(th):
        return flugbahn(geschoss, v0, th, eps, bed.druck, bed.temp)

    if th_anfang is None:
        th_anfang = eps + 5.0 * STRICH
    if th_ende is None:
        th_ende = 1590.0 * STRICH
    # Coarse sweep that brackets every distance.
    schritt = 20.0 * STRICH
    stuetz = []
    th = th_anfang
    while th <= th_ende + 1e-12:
        stuetz.append((th, bahn(th)["x"]))
        th += schritt
    if stuetz[-1][0] < th_ende:
        stuetz.append((th_ende, bahn(th_ende)["x"]))
    ergebnis = []
    for weite in weiten:
        klammer = None
        for (ta, xa), (tb, xb) in zip(stuetz, stuetz[1:]):
            if (xa - weite) * (xb - weite) <= 0.0:
                klammer = (ta, xa - weite, tb, xb - weite)
                break
        if klammer is None:
            raise RuntimeError("distance %g m out of reach" % weite)
        # Illinois variant of the regula falsi.
        ta, fa, tb, fb = klammer
        seite = 0
        for _ in range(60):
            tc = tb - fb * (tb - ta) / (fb - fa)
            r = bahn(tc)
            fc = r["x"] - weite
            if abs(fc) < 0.002:
                break
            if fc * fb < 0.0:
                ta, fa = tb, fb
                seite = 0
            else:
                fa *= 0.5 if seite == 1 else 1.0
                seite = 1
            tb, fb = tc, fc
        r["theta"] = tc
        ergebnis.append(r)
    return ergebnis


def querwind_strich(geschoss, weite, bahn, wind):
    """Deflection by a crosswind, in mils, by the classical lag rule:
    deflection = wind * (time of flight - distance / horizontal muzzle speed)."""
    vx0 = geschoss.v0 * math.cos(bahn["theta"])
    seitlich = wind * (bahn["t"] - weite / vx0)
    return math.atan2(seitlich, weite) / STRICH


# --------------------------------------------------------------------------
# Writing a book
# --------------------------------------------------------------------------

# Keywords that the readers search as plain substrings without regard to
# case. A comment line must hold none of them, nor a character that a reader
# treats as a delimiter. (Column names matter only inside a column
# assignment, where no comment stands.)
SCHLUESSEL = [
    "WURF_BUCH", "MUNITION", "VERSION", "MUNI_PARAMETER", "KALIBER", "MASSE",
    "V0", "STD_PARAMETER", "DELTA", "LUFTTEMP", "LUFTDRUCK", "LAENGSWIND",
    "QUERWIND", "PULVERTEMP", "ENTFERNUNG_RANGE", "MIN", "MAX", "SCHEITEL",
    "BALLISTIK", "STANDARD_TAFEL", "NICHT_STD_TAFEL", "KORREKTUR_TAFEL",
    "ZIELHOEHENWINKEL", "PARAMETER", "BELEGUNG", "ZEILENLAENGE", "DATENBLOCK",
    "ENDE",
]
KOMMENTAR_VERBOTEN = "={}\"()[]"

FUELLZEILE = "# " + "-" * 70


def kommentar_pruefen(text):
    gross = text.upper()
    for s in SCHLUESSEL:
        assert s not in gross, "comment holds the keyword %s: %r" % (s, text)
    for c in KOMMENTAR_VERBOTEN:
        assert c not in text, "comment holds %r: %r" % (c, text)


class Buch:
    """A book under construction: lines with their file positions."""

    def __init__(self):
        self.teile = []
        self.pos = 0

    def zeile(self, text):
        assert "\n" not in text and len(text) < 511
        if text.startswith("#"):
            kommentar_pruefen(text)
        self.teile.append(text + "\n")
        self.pos += len(text) + 1

    def kommentare(self, text):
        for z in text.strip("\n").split("\n"):
            self.zeile(("# " + z) if z else "#")

    def auffuellen(self, ziel):
        """Comment lines until the next line starts at or after ziel."""
        while self.pos < ziel:
            self.zeile(FUELLZEILE)

    def text(self):
        return "".join(self.teile)


def zahl(wert, stellen):
    """A number as the data lines want it: no exponent, no sign on zero."""
    if abs(wert) < 0.5 * 10.0 ** (-stellen):
        wert = 0.0
    return "%.*f" % (stellen, wert)


def datenzeile(werte, breiten):
    return " ".join(w.rjust(b) for w, b in zip(werte, breiten))


def kopf_schreiben(buch, vorspann, munition, version, geschoss, std, bereich,
                   scheitel=None, ballistik=None, nachspann=""):
    """Leading comments, the header block and the items before the first
    standard table. Returns the position where the header block begins."""
    buch.kommentare(vorspann)
    # The header keyword must end at position 511 or later: then the header
    # block is the 511 characters right behind it.
    buch.auffuellen(511 - len("WURF_BUCH") + 1)
    buch.zeile("WURF_BUCH")
    kopf = buch.pos - 1
    buch.zeile('  MUNITION = "%s"' % munition)
    buch.zeile('  VERSION = "%s"' % version)
    buch.zeile("  MUNI_PARAMETER {")
    buch.zeile("    KALIBER = %s mm" % zahl(geschoss.kaliber * 1000.0, 0))
    buch.zeile("    MASSE = %s kg" % zahl(geschoss.masse, 1))
    buch.zeile("    V0 = %s m/s" % zahl(geschoss.v0, 0))
    buch.zeile("  }")
    buch.zeile("  STD_PARAMETER {")
    buch.zeile("    DELTA_V0 = %s m/s" % std["DELTA_V0"])
    buch.zeile("    LUFTTEMP = %s Grad C" % std["LUFTTEMP"])
    buch.zeile("    LUFTDRUCK = %s hPa" % std["LUFTDRUCK"])
    buch.zeile("    LAENGSWIND = %s m/s" % std["LAENGSWIND"])
    buch.zeile("    QUERWIND = %s m/s" % std["QUERWIND"])
    buch.zeile("    PULVERTEMP = %s Grad C" % std["PULVERTEMP"])
    buch.zeile("  }")
    buch.zeile("  ENTFERNUNG_RANGE {")
    buch.zeile("    MIN = %d m" % bereich[0])
    buch.zeile("    MAX = %d m" % bereich[1])
    buch.zeile("    DELTA = %d m" % bereich[2])
    if scheitel is not None:
        buch.zeile("    SCHEITEL = %d m" % scheitel)
    buch.zeile("  }")
    if ballistik is not None:
        buch.zeile('BALLISTIK = "%s"' % ballistik)
    if nachspann:
        buch.kommentare(nachspann)
    # The first standard table must lie behind the header block, so that its
    # keyword is recognised as its last character comes in.
    buch.auffuellen(kopf + 1 + 512 - len("STANDARD_TAFEL"))
    return kopf + 1


def belegung_schreiben(buch, eintraege, zeilenlaenge):
    buch.zeile("BELEGUNG = { " + eintraege[0])
    for e in eintraege[1:]:
        buch.zeile("  " + e)
    buch.zeile("}")
    buch.zeile("ZEILENLAENGE = %d" % zeilenlaenge)
    buch.zeile("DATENBLOCK")


def standard_tafel_schreiben(buch, zhw, eintraege, zeilen, breiten, erklaerung=""):
    anfang = buch.pos
    buch.zeile("STANDARD_TAFEL")
    if zhw is not None:
        buch.zeile("ZIELHOEHENWINKEL = %d" % zhw)
    belegung_schreiben(buch, eintraege, len(breiten))
    if erklaerung:
        buch.kommentare(erklaerung)
    for z in zeilen:
        buch.zeile(datenzeile(z, breiten))
    # The end line is itself an occurrence of the standard-table keyword and
    # must keep 1003 characters from the header line's keyword.
    buch.auffuellen(anfang + 1003 - len("  ENDE "))
    buch.zeile("  ENDE STANDARD_TAFEL")


def nicht_std_tafel_schreiben(buch, parameter, zhw, eintraege, zeilen, breiten, erklaerung=""):
    buch.zeile("NICHT_STD_TAFEL")
    buch.zeile("PARAMETER = %s" % parameter)
    s = buch.pos
    if zhw is not None:
        buch.zeile("ZIELHOEHENWINKEL = %d" % zhw)
    belegung_schreiben(buch, eintraege, len(breiten))
    if erklaerung:
        buch.kommentare(erklaerung)
    for z in zeilen:
        buch.zeile(datenzeile(z, breiten))
    # The column assignment is read through a 512-character window from s on,
    # and line reading resumes behind that window: keep the end line (and so
    # the next table's header) out of it.
    buch.auffuellen(s + 512)
    buch.zeile("  ENDE NICHT_STD_TAFEL")


def korrektur_tafel_schreiben(buch, parameter, belegung, zeilen):
    buch.zeile("KORREKTUR_TAFEL")
    buch.zeile("  PARAMETER = %s" % parameter)
    buch.zeile("  BELEGUNG = %s" % belegung)
    buch.zeile("  DATENBLOCK = { " + " ".join(zeilen[0]))
    for z in zeilen[1:]:
        buch.zeile("    " + " ".join(z))
    buch.zeile("  }")
    buch.zeile("ENDE KORREKTUR_TAFEL")


# --------------------------------------------------------------------------
# Checks of the finished text
# --------------------------------------------------------------------------

def alle(text, schluessel):
    """Start positions of every occurrence, case-insensitive."""
    t = text.upper()
    s = schluessel.upper()
    pos = []
    i = t.find(s)
    while i >= 0:
        pos.append(i)
        i = t.find(s, i + 1)
    return pos


def zeilenanfang(text, p):
    return text.rfind("\n", 0, p) + 1


def naechste_zeile(text, p):
    """Start of the line after the one that holds position p."""
    return text.index("\n", p) + 1


def zahl_hinter(text, p):
    """The value behind the first '=' at or after p, read as the header
    reader reads it: blanks, tabs, '{' and '(' skipped, a leading digit, up to
    a blank, a line end or a letter."""
    i = text.index("=", p) + 1
    while text[i] in " \t{(":
        i += 1
    assert text[i].isdigit(), "value at %d does not start with a digit" % i
    j = i
    while j < len(text) and text[j] not in " \n" and text[j] <= "9":
        j += 1
    return float(text[i:j]), j


def pruefen(name, text, parabel=False, elevation=False, korrektur=True):
    T = text.upper()
    assert len(text) > 1100
    for z in text.split("\n"):
        assert len(z) < 511, "line longer than 510 characters"
        if z.startswith("#"):
            kommentar_pruefen(z)

    # Header keyword and header block.
    wb = alle(text, "WURF_BUCH")
    assert len(wb) == 1
    wb_ende = wb[0] + len("WURF_BUCH") - 1
    assert wb_ende >= 511, "WURF_BUCH must end at position 511 or later"
    kopf = wb_ende + 1
    block = T[kopf:kopf + 511]
    for s in ["MUNITION", "VERSION", "MUNI_PARAMETER", "STD_PARAMETER", "ENTFERNUNG_RANGE"]:
        assert s in block, "%s outside the header block" % s
    werte = {}
    reihenfolge = [
        ("MUNI_PARAMETER", ["KALIBER", "MASSE", "V0"]),
        ("STD_PARAMETER", ["DELTA_V0", "LUFTTEMP", "LUFTDRUCK", "LAENGSWIND", "QUERWIND", "PULVERTEMP"]),
        ("ENTFERNUNG_RANGE", ["MIN", "MAX", "DELTA"]),
    ]
    for blockwort, items in reihenfolge:
        b = block.find(blockwort)
        for item in items:
            i = block.find(item, b)
            assert i >= 0, item
            w, ende = zahl_hinter(block, i)
            assert ende <= 511
            werte[item] = w
    # Quoted texts: at most 47 characters, inside the block.
    for s in ["MUNITION", "VERSION"]:
        i = block.find(s)
        q1 = block.index('"', i)
        q2 = block.index('"', q1 + 1)
        assert q2 - q1 - 1 <= 47
    n = (werte["MAX"] - werte["MIN"]) / werte["DELTA"] + 1
    assert n == int(n) and 2 <= n <= 600, "range grid"
    n = int(n)

    # The standard-table keyword: first occurrence behind the header block,
    # every occurrence 1003 characters after the one before, end lines
    # recognised as end lines and section starts as starts.
    st = alle(text, "STANDARD_TAFEL")
    assert st[0] + 13 >= kopf + 511, "first standard table inside the header block"
    for a, b in zip(st, st[1:]):
        assert b - a >= 1003, "standard-table keywords %d and %d too close" % (a, b)
    starts = []
    for p in st:
        kopie = T[p - 6:p - 6 + 80].split("\n")[0]
        if "ENDE" in kopie:
            assert T[zeilenanfang(T, p):p].strip() == "ENDE", "end line %d" % p
        else:
            starts.append(p)
    ends = [p for p in st if p not in starts]
    assert len(starts) == len(ends)

    # Items before the first table: the 511 characters ending with the first
    # standard-table keyword.
    fenster = T[st[0] + 14 - 511:st[0] + 14]
    if parabel:
        e = fenster.find("ENTFERNUNG_RANGE")
        assert e >= 0, "range block not in the window of the first table"
        assert fenster.find("SCHEITEL", e) > e
        assert '"PARABEL"' in fenster[fenster.find("BALLISTIK"):]
        werte["SCHEITEL"], _ = zahl_hinter(fenster, fenster.find("SCHEITEL", e))
    else:
        assert "SCHEITEL" not in fenster and "BALLISTIK" not in fenster

    # Sections and their target elevation angles.
    zhw = alle(text, "ZIELHOEHENWINKEL")
    if elevation:
        winkel = []
        for p in starts:
            w = [z for z in zhw if p <= z and z + 16 <= p + 505]
            assert w, "section at %d names no angle within 505 characters" % p
            winkel.append(float(T[T.index("=", w[0]) + 1:T.index("\n", w[0])]))
        assert winkel == sorted(winkel) and 0.0 in winkel
    else:
        assert not zhw and len(starts) == 1

    # Tables of every section.
    grenzen = starts + [len(text)]
    for k in range(len(starts)):
        a, e = grenzen[k], grenzen[k + 1]
        abschnitt = T[a:e]
        kopfzeilen = [a] + [a + i for i in alle(abschnitt, "NICHT_STD_TAFEL")
                            if "ENDE" not in T[zeilenanfang(T, a + i):naechste_zeile(T, a + i)]]
        assert len(kopfzeilen) - 1 <= 12
        fenster_s = []
        for j, h in enumerate(kopfzeilen):
            if j == 0:
                s = naechste_zeile(T, h)
            else:
                par = T.index("PARAMETER", h)
                assert T[naechste_zeile(T, h):].startswith("PARAMETER")
                s = naechste_zeile(T, par)
            fenster_s.append(s)
            bel = T.find("BELEGUNG", s)
            zl = T.find("ZEILENLAENGE", s)
            assert 0 <= bel and (bel == s or bel >= s + 1)
            assert zl + len("ZEILENLAENGE") - 1 <= s + 511, "ZEILENLAENGE out of the window"
            klammer = T.index("}", bel)
            assert klammer < zl
            eintraege = T[bel + 8:klammer].replace("=", " ", 1).replace("{", " ", 1).strip().split("\n")
            assert len(eintraege) <= 17 and all(len(x.strip()) < 80 for x in eintraege)
            # The next header must not lie in the window reading of this one,
            # and line reading resuming at s + 512 must not start inside an
            # end line (a partial end line would pose as a header).
            weiter = s + 512
            if j + 1 < len(kopfzeilen):
                assert kopfzeilen[j + 1] >= weiter, "table %d too short" % j
            rest = T[weiter:naechste_zeile(T, weiter)]
            assert "NICHT_STD_TAFEL" not in rest or "ENDE" in rest or zeilenanfang(T, weiter) == weiter
            # Data lines: the grid in the range column, same row count.
            db = T.index("DATENBLOCK", zl)
            ende = T.index("ENDE", db)
            zeilen = [z for z in T[naechste_zeile(T, db):zeilenanfang(T, ende)].split("\n")
                      if z and not z.startswith("#")]
            breite, _ = zahl_hinter(T, zl)
            assert all(set(z) <= set("0123456789-. ") for z in zeilen)
            assert all(len(z.split()) == breite for z in zeilen)
            if not parabel:
                assert len(zeilen) == n
                assert [float(z.split()[0]) for z in zeilen] == \
                    [werte["MIN"] + i * werte["DELTA"] for i in range(n)]
            elif j == 0:
                weiten = [float(z.split()[0]) for z in zeilen]
                aufsatz = [float(z.split()[1]) for z in zeilen]
                assert aufsatz == sorted(aufsatz) and len(set(aufsatz)) == len(aufsatz)
                scheitel = weiten.index(max(weiten))
                assert weiten[scheitel] == werte["SCHEITEL"] and weiten.count(max(weiten)) == 1
                assert aufsatz[scheitel] * STRICH < math.pi / 4
                assert weiten[:scheitel + 1] == sorted(weiten[:scheitel + 1])
                assert weiten[scheitel:] == sorted(weiten[scheitel:], reverse=True)
        # Correction tables: one per section, behind everything else.
        kt = [a + i for i in alle(abschnitt, "KORREKTUR_TAFEL")
              if "ENDE" not in T[zeilenanfang(T, a + i):naechste_zeile(T, a + i)]]
        if korrektur:
            assert len(kt) == 1
        for p in kt:
            ende_kw = p + len("KORREKTUR_TAFEL") - 1
            assert ende_kw >= a + 511
            assert len(text) - ende_kw - 1 >= 511
            hinter = T[ende_kw + 1:ende_kw + 512]
            db = hinter.index("DATENBLOCK")
            assert hinter.index("PARAMETER") < db and hinter.index("BELEGUNG") < db
            assert "}" in hinter[db:]
            reihen = hinter[hinter.index("{", db) + 1:hinter.index("}", db)].split("\n")
            assert reihen[-1].strip() == "" and all(r.rstrip() == r for r in reihen[:-1])
            assert len(reihen) - 1 >= 2
    print("%s: %d characters, %d section(s), checked" % (name, len(text), len(starts)))


# --------------------------------------------------------------------------
# The books
# --------------------------------------------------------------------------

STD = {"DELTA_V0": "0", "LUFTTEMP": "15", "LUFTDRUCK": "1013.25",
       "LAENGSWIND": "0", "QUERWIND": "0", "PULVERTEMP": "21"}


def mil(rad):
    return rad / STRICH


def pulver_zeilen(v0, temperaturen):
    """Powder temperature to muzzle-velocity deviation, m/s: a charge grows
    faster with warm powder, slightly more than linearly. The standard powder
    temperature must be one of the rows, so that it gives exactly 0."""
    assert 21 in temperaturen
    zeilen = []
    for t in temperaturen:
        d = t - 21.0
        dv = v0 * (0.00105 * d + 0.0000045 * d * abs(d))
        zeilen.append([zahl(t, 0), zahl(dv, 1)])
    return zeilen


def abweichungs_zeilen(g, weiten, spalten, tafeln, normal):
    """Rows of a non-standard table: the range, then for each (quantity,
    level) column the deviation of the trajectory at that level from the
    standard one, in the standard table's units."""
    zeilen = []
    for i, x in enumerate(weiten):
        z = [zahl(x, 0)]
        for groesse, stufe in spalten:
            b, b0 = tafeln[stufe][i], normal[i]
            if groesse == "AUFSATZ":
                d = mil(b["theta"]) - mil(b0["theta"])
            elif groesse == "VORHALT":
                d = g.drift(b["t"]) - g.drift(b0["t"])
            else:
                d = b["t"] - b0["t"]
            z.append(zahl(d, 2))
        zeilen.append(z)
    return zeilen


def feldhaubitze():
    g = Geschoss(155, 43.5, 684, 1.0, 0.0105, 1.83)
    bereich = (2000, 14000, 250)
    weiten = list(range(bereich[0], bereich[1] + 1, bereich[2]))
    buch = Buch()
    kopf_schreiben(buch, """
Wurfbuch einer Feldhaubitze 155 mm, Sprenggranate, Ladung 7.
Beispiel und Testdaten, berechnet mit einem einfachen Flugbahnmodell
mit Luftwiderstand; keine Schiesswerte fuer den Gebrauch.

Aufbau: Kopf mit Geschoss, Normalbedingungen und Schussweitenraster;
danach vier Abschnitte, je einer fuer einen Hoehenwinkel zum Ziel
von -50, 0, 50 und 100 Strich. Jeder Abschnitt haelt die Normaltafel,
die Tafeln der Abweichungen fuer Druck und Temperatur der Luft, fuer
die Abweichung der Muendungsgeschwindigkeit und fuer Seitenwind, und
die Tafel, die aus der Temperatur des Pulvers eine Abweichung der
Muendungsgeschwindigkeit macht.

Einheiten: Schussweiten in m, Winkel in Strich, 6400 Strich auf den
Vollkreis, Zeiten in s, Geschwindigkeiten in m/s, Druck in hPa,
Temperaturen in Grad Celsius. Seitenwind positiv von links.
Die Rohrerhoehung der Tafeln zaehlt von der Visierlinie zum Ziel;
die Erhoehung ueber der Waagerechten ist sie plus der Hoehenwinkel.
Der Seitenvorhalt ist positiv nach links und gleicht die Rechtsdrift
des Geschosses aus.
""", "Sprenggranate 155 mm, Ladung 7", "Beispiel 1.0, 2024", g, STD, bereich,
        nachspann="Die Abschnitte folgen, nach dem Hoehenwinkel zum Ziel aufsteigend.")
    std = Bedingungen()
    for eps_mil in (-50, 0, 50, 100):
        eps = eps_mil * STRICH
        buch.kommentare("Abschnitt fuer %d Strich Hoehenwinkel zum Ziel." % eps_mil)
        loesungen = {}

        def tafel(bed, schluessel):
            if schluessel not in loesungen:
                loesungen[schluessel] = loese_ast(g, bed, eps, weiten, th_ende=1000 * STRICH)
            return loesungen[schluessel]

        normal = tafel(std, "std")
        zeilen = []
        for x, b in zip(weiten, normal):
            # The elevation setting counts from the line of sight to the
            # target: the barrel's elevation is it plus the target angle.
            zeilen.append([zahl(x, 0), zahl(mil(b["theta"] - eps), 1), zahl(g.drift(b["t"]), 1),
                           zahl(b["t"], 1), zahl(mil(b["fallw"]), 1), zahl(b["v_end"], 0),
                           zahl(b["gipfel"], 0)])
        standard_tafel_schreiben(buch, eps_mil, [
            "ENTF = (1)",
            "AUFSATZ = (2) [STRICH]",
            "VORHALT = (3) [STRICH]",
            "FLUGZEIT = (4) [SEC]",
            "FALLW = (5) [STRICH]",
            "V_END = (6)",
            "GIPFELHOEHE = (7) [M]",
        ], zeilen, [6, 7, 6, 6, 7, 5, 6], erklaerung="""
Spalten: Schussweite, Rohrerhoehung, Seitenvorhalt, Flugdauer,
Fallwinkel, Auftreffgeschwindigkeit, Gipfelhoehe ueber der Muendung.""")

        def abweichungen(name, stufen, bedingung):
            """Non-standard table of one condition at several levels, with the
            deviations of elevation, lead and time of flight."""
            eintraege = ["%s (%s) = (0)" % (name, STD[name]), "ENTF = (1)"]
            spalten = []
            for groesse in ("AUFSATZ", "VORHALT", "FLUGZEIT"):
                for stufe in stufen:
                    eintraege.append("%s (%s) = (%d)" % (groesse, stufe, len(eintraege)))
                    spalten.append((groesse, stufe))
            tafeln = {s: tafel(bedingung(s), (name, s)) for s in stufen}
            zeilen = abweichungs_zeilen(g, weiten, spalten, tafeln, normal)
            nicht_std_tafel_schreiben(buch, name, eps_mil, eintraege, zeilen,
                                      [6] + [7] * len(spalten))

        abweichungen("LUFTDRUCK", ["963.25", "1063.25"],
                     lambda s: Bedingungen(druck=float(s)))
        abweichungen("LUFTTEMP", ["-15", "45"],
                     lambda s: Bedingungen(temp=float(s)))
        abweichungen("DELTA_V0", ["-20", "-10", "10", "20"],
                     lambda s: Bedingungen(dv0=float(s)))
        zeilen = []
        for x, b in zip(weiten, normal):
            zeilen.append([zahl(x, 0)] + [zahl(querwind_strich(g, x, b, w), 2) for w in (5, 10)])
        nicht_std_tafel_schreiben(buch, "QUERWIND", eps_mil, [
            "QUERWIND (0) = (0)", "ENTF = (1)", "VORHALT (5) = (2)", "VORHALT (10) = (3)",
        ], zeilen, [6, 7, 7], erklaerung="Seitenvorhalt bei 5 und 10 m/s Seitenwind von links.")
        buch.kommentare("Temperatur des Pulvers in Grad Celsius und die Abweichung der\n"
                        "Muendungsgeschwindigkeit in m/s, die sie bewirkt.")
        korrektur_tafel_schreiben(buch, "PULVERTEMP", "DELTA_V0",
                                  pulver_zeilen(g.v0, (-40, -30, -20, -10, 0, 10, 21, 30, 40, 50, 60)))
    buch.auffuellen(buch.pos + 300)
    text = buch.text()
    pruefen("feldhaubitze.wub", text, elevation=True)
    return text


def moerser():
    bereich_min, delta = 1000, 100
    # Tune the form factor so that the greatest range lies exactly on the
    # grid: the apex row of the book then is a grid range.
    scheitel = 6200.0

    def weitester(formfaktor):
        g = Geschoss(120, 13.2, 300, formfaktor, 0.042, 1.5)
        a, b = 600 * STRICH, 900 * STRICH
        phi = (math.sqrt(5.0) - 1.0) / 2.0
        for _ in range(40):
            c, d = b - phi * (b - a), a + phi * (b - a)
            if flugbahn(g, g.v0, c, 0.0, 1013.25, 15.0)["x"] > flugbahn(g, g.v0, d, 0.0, 1013.25, 15.0)["x"]:
                b = d
            else:
                a = c
        th = 0.5 * (a + b)
        return g, th, flugbahn(g, g.v0, th, 0.0, 1013.25, 15.0)

    lo, hi = 1.0, 1.2
    for _ in range(40):
        mitte = 0.5 * (lo + hi)
        if weitester(mitte)[2]["x"] > scheitel:
            lo = mitte
        else:
            hi = mitte
    g, th_scheitel, bahn_scheitel = weitester(0.5 * (lo + hi))
    assert abs(bahn_scheitel["x"] - scheitel) < 0.05
    weiten = list(range(bereich_min, int(scheitel), delta))
    std = Bedingungen()
    flach = loese_ast(g, std, 0.0, weiten, th_anfang=2 * STRICH, th_ende=th_scheitel)
    steil = loese_ast(g, std, 0.0, list(reversed(weiten)), th_anfang=th_scheitel, th_ende=1560 * STRICH)
    bahn_scheitel["theta"] = th_scheitel

    def zeile(x, b):
        return [zahl(x, 0), zahl(mil(b["theta"]), 1), zahl(b["t"], 1), zahl(g.drift(b["t"]), 1),
                zahl(mil(b["fallw"]), 1), zahl(b["v_end"], 0)]

    zeilen = [zeile(x, b) for x, b in zip(weiten, flach)]
    zeilen.append(zeile(scheitel, bahn_scheitel))
    zeilen += [zeile(x, b) for x, b in zip(reversed(weiten), steil)]

    buch = Buch()
    kopf_schreiben(buch, """
Wurfbuch eines gezogenen Moersers 120 mm, Wurfgranate, Ladung 4.
Beispiel und Testdaten, berechnet mit einem einfachen Flugbahnmodell
mit Luftwiderstand; keine Schiesswerte fuer den Gebrauch.

Das Buch rechnet mit der Wurfparabel: zu jeder Schussweite gibt es
eine Loesung in der unteren und eine in der oberen Winkelgruppe.
Die Tafel ist nach der Rohrerhoehung geordnet. Ihre Schussweiten
wachsen bis zur groessten Schussweite, der Zeile des Gipfels der
Weitenkurve, und fallen danach wieder.

Einheiten: Schussweiten in m, Winkel in Strich, 6400 Strich auf den
Vollkreis, Zeiten in s, Geschwindigkeiten in m/s. Die Drift ist
positiv nach rechts.
""", "Wurfgranate 120 mm, Ladung 4", "Beispiel 1.0, 2024", g, STD,
        (bereich_min, int(scheitel), delta), scheitel=int(scheitel), ballistik="PARABEL",
        nachspann="Die Normaltafel folgt.")
    standard_tafel_schreiben(buch, None, [
        "ENTF = (1)",
        "AUFSATZ = (2) [STRICH]",
        "FLUGZEIT = (3) [SEC]",
        "DRIFT = (4) [STRICH]",
        "FALLW = (5) [STRICH]",
        "V_END = (6)",
    ], zeilen, [6, 7, 6, 6, 7, 5], erklaerung="""
Spalten: Schussweite, Rohrerhoehung, Flugdauer, Drift, Fallwinkel,
Auftreffgeschwindigkeit. Zuerst die untere Winkelgruppe, dann die
Zeile der groessten Schussweite, dann die obere Winkelgruppe.""")
    buch.auffuellen(buch.pos + 100)
    text = buch.text()
    pruefen("moerser.wub", text, parabel=True, korrektur=False)
    return text


def einfuehrung():
    g = Geschoss(105, 15.0, 470, 1.0, 0.012, 1.8)
    bereich = (1000, 6000, 1000)
    weiten = list(range(bereich[0], bereich[1] + 1, bereich[2]))
    std = Bedingungen()
    normal = loese_ast(g, std, 0.0, weiten, th_ende=900 * STRICH)
    buch = Buch()
    kopf_schreiben(buch, """
Ein kleines Wurfbuch zum Lesen: eine leichte Haubitze 105 mm.
Beispiel, berechnet mit einem Flugbahnmodell; keine Schiesswerte.

Zeilen, die mit dem Zeichen # beginnen, sind Kommentare. Die Leser
des Formats suchen ihre Schluesselwoerter aber ueberall im Text, auch
in Kommentaren, ohne Ruecksicht auf Gross- und Kleinschreibung.
Darum nennt kein Kommentar in diesem Buch eines davon; die Anleitung
docs/buchformat.md nennt sie alle.

Viele Regeln des Formats betreffen Distanzen: das Kopfwort muss bei oder
hinter dem Zeichen 511 der Datei schliessen, und die Bloecke dahinter muessen in
den 511 Zeichen nach ihm stehen. Diese Kommentare fuellen den Platz
davor. Kurze Tafeln werden ebenso mit Kommentarzeilen aufgefuellt.
""", "Sprenggranate 105 mm, Ladung 5", "Lesebeispiel 1.0", g, STD, bereich,
        nachspann="""
Oben: der Kopf. Zuerst Name und Ausgabe in Anfuehrungszeichen, dann
drei Bloecke in fester Reihenfolge: das Geschoss mit Rohrweite,
Geschossgewicht und Muendungsgeschwindigkeit; die sechs
Normalbedingungen; das Raster der Schussweiten mit erster und
letzter Schussweite und der Schrittweite. Zahlen beginnen mit einer
Ziffer; was nach einem Leerzeichen folgt, hier die Einheit, liest
niemand.""")
    zeilen = []
    for x, b in zip(weiten, normal):
        zeilen.append([zahl(x, 0), zahl(mil(b["theta"]), 1), zahl(g.drift(b["t"]), 1),
                       zahl(b["t"], 1)])
    standard_tafel_schreiben(buch, None, [
        "ENTF = (1)",
        "AUFSATZ = (2) [STRICH]",
        "VORHALT = (3) [STRICH]",
        "FLUGZEIT = (4) [SEC]",
    ], zeilen, [5, 6, 5, 5], erklaerung="""
Die Normaltafel. Die Zuordnung oben nennt zu jeder Spalte einen
Namen, in Klammern ihre Nummer ab 1 und in eckigen Klammern die
Einheit; Strich wird beim Lesen in Bogenmass umgerechnet. Danach
folgen die Zahl der Werte je Zeile und das Wort, nach dem die
Datenzeilen beginnen. Eine Datenzeile hat nur Ziffern, Vorzeichen,
Punkte und Leerzeichen. Ihre erste Zahl ist die Schussweite; die
Zeilen laufen genau ueber das Raster des Kopfes.

Spalten: Schussweite m, Rohrerhoehung Strich, Seitenvorhalt Strich,
Flugdauer s.""")

    def abweichung_tafel(name, stufen, bedingung, erklaerung):
        eintraege = ["%s (%s) = (0)" % (name, STD[name]), "ENTF = (1)"]
        spalten = []
        for groesse in ("AUFSATZ", "VORHALT", "FLUGZEIT"):
            for stufe in stufen:
                eintraege.append("%s (%s) = (%d)" % (groesse, stufe, len(eintraege)))
                spalten.append((groesse, stufe))
        tafeln = {s: loese_ast(g, bedingung(s), 0.0, weiten, th_ende=900 * STRICH) for s in stufen}
        zeilen = abweichungs_zeilen(g, weiten, spalten, tafeln, normal)
        nicht_std_tafel_schreiben(buch, name, None, eintraege, zeilen,
                                  [5] + [6] * len(spalten), erklaerung=erklaerung)

    buch.kommentare("""
Es folgen die Tafeln der Abweichungen. Jede gehoert zu einer
Bedingung, die nach dem Gleichheitszeichen ihrer zweiten Zeile
steht. In der Zuordnung traegt die Nummer 0 den Normalwert der
Bedingung, bei dem alle Abweichungen null sind; jede weitere Spalte
nennt die Groesse, deren Abweichung sie haelt, und in Klammern die
Stufe der Bedingung, fuer die sie gilt. Zwischen den Stufen und dem
Normalwert wird geradlinig interpoliert, darueber hinaus
extrapoliert.""")
    abweichung_tafel("LUFTTEMP", ["-15", "45"], lambda s: Bedingungen(temp=float(s)), """
Temperatur der Luft -15 und 45 Grad C. Die Zeilen gehoeren Zeile fuer
Zeile zu den Zeilen der Normaltafel.""")
    abweichung_tafel("DELTA_V0", ["-10", "10"], lambda s: Bedingungen(dv0=float(s)), """
Muendungsgeschwindigkeit 10 m/s zu langsam und 10 m/s zu schnell.""")
    zeilen = []
    for x, b in zip(weiten, normal):
        zeilen.append([zahl(x, 0), zahl(querwind_strich(g, x, b, 10), 2)])
    nicht_std_tafel_schreiben(buch, "QUERWIND", None, [
        "QUERWIND (0) = (0)", "ENTF = (1)", "VORHALT (10) = (2)",
    ], zeilen, [5, 6], erklaerung="""
Seitenwind 10 m/s von links. Der Wind verschiebt nur den Vorhalt,
und nur eine Stufe steht hier: zwischen ihr und dem Normalwert null
wird interpoliert, fuer Wind von rechts mit negativem Vorzeichen.""")
    buch.kommentare("""
Zuletzt eine Korrekturtafel: sie macht aus der Temperatur des
Pulvers in Grad C eine Abweichung der Muendungsgeschwindigkeit in m/s. Jede
Reihe haelt Argument und Ergebnis und hoert direkt nach der letzten
Zahl auf; die erste Reihe steht auf der Zeile der Klammer.""")
    korrektur_tafel_schreiben(buch, "PULVERTEMP", "DELTA_V0",
                              pulver_zeilen(g.v0, (-40, -20, 0, 21, 40, 60)))
    buch.kommentare("""
Hinter dem Anfang der Korrekturtafel muessen noch wenigstens 511
Zeichen stehen, sonst liest man sie nicht. Diese Zeilen sind der
Platz dafuer.""")
    buch.auffuellen(buch.pos + 400)
    text = buch.text()
    pruefen("einfuehrung.wub", text)
    return text


BUECHER = [("feldhaubitze.wub", feldhaubitze), ("moerser.wub", moerser),
           ("einfuehrung.wub", einfuehrung)]

# The guide to the format shows the reading book in full, after this marker.
ANLEITUNG = os.path.join(HIER, os.pardir, "docs", "buchformat.md")
MARKE = "<!-- The book below is inserted by examples/erzeugen.py; edit the script, not this copy. -->\n"


def anleitung_mit(buch):
    """The guide's text with the book in the fenced block behind the marker,
    or None when there is no guide."""
    if not os.path.exists(ANLEITUNG):
        return None
    with open(ANLEITUNG, encoding="utf-8") as f:
        alt = f.read()
    i = alt.index(MARKE) + len(MARKE)
    assert alt.startswith("```\n", i)
    ende = alt.index("```\n", i + 4) + 4
    return alt, alt[:i] + "```\n" + buch + "```\n" + alt[ende:]


def main():
    nur_pruefen = "--pruefen" in sys.argv[1:]
    veraltet = []
    for name, erzeuger in BUECHER:
        text = erzeuger()
        pfad = os.path.join(HIER, name)
        if nur_pruefen:
            with open(pfad, encoding="ascii") as f:
                if f.read() != text:
                    veraltet.append(name)
        else:
            with open(pfad, "w", encoding="ascii", newline="\n") as f:
                f.write(text)
            print("wrote", pfad)
        if name == "einfuehrung.wub":
            anleitung = anleitung_mit(text)
            if anleitung is not None:
                alt, neu = anleitung
                if nur_pruefen:
                    if alt != neu:
                        veraltet.append("docs/buchformat.md")
                elif alt != neu:
                    with open(ANLEITUNG, "w", encoding="utf-8", newline="\n") as f:
                        f.write(neu)
                    print("wrote", os.path.normpath(ANLEITUNG))
    if veraltet:
        print("not current:", ", ".join(veraltet), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
