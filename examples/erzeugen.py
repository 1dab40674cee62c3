#!/usr/bin/env python3
"""Computes the tables of the example firing-table books of this folder and
writes them as tables: for each book a folder with a manifest and one CSV
file per table, from which `wurfbuch build` writes the book.

    python3 examples/erzeugen.py            # writes the tables and builds the books
    python3 examples/erzeugen.py --pruefen  # only checks that tables and books on disk are current

Options: --werkzeug PATH names the wurfbuch tool (default: build/tool/wurfbuch
of the repository, or $WURFBUCH_WERKZEUG).

The reading book einfuehrung.wub is also copied into the example section of
docs/buchformat.md, and --pruefen checks that copy too.

The tables come from a small point-mass trajectory model with air drag
(standard atmosphere with a temperature lapse, a drag coefficient over Mach
number, fourth-order Runge-Kutta). The model is plausible, not a real
projectile: the books are examples and test data, not firing data for use.

How a book is laid out so that the library reads it as the tables say is
the business of `wurfbuch build`; this script only computes the numbers and
writes them down (docs/manifest.md describes the manifest).

Python 3 standard library only; the output is the same on every run.
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile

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
# Writing the tables
# --------------------------------------------------------------------------

def zahl(wert, stellen):
    """A number with a fixed count of decimals, no exponent, no sign on zero."""
    if abs(wert) < 0.5 * 10.0 ** (-stellen):
        wert = 0.0
    return "%.*f" % (stellen, wert)


def toml_text(text):
    assert text.isascii() and "\n" not in text
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def kommentar(text):
    """Comment lines of a manifest, or nothing for an empty text."""
    zeilen = text.strip("\n").split("\n") if text.strip() else []
    return "".join(("# " + z if z else "#") + "\n" for z in zeilen)


def spalte(name, stufe=None, einheit=None):
    """One column of a table: its name, the level at which it holds (in a
    non-standard table), its unit."""
    return (name, stufe, einheit)


class Tafelwerk:
    """The tables of one book: the manifest and the CSV files it names.
    Numbers are kept as the text they are written with."""

    def __init__(self, vorspann, munition, version, geschoss, std, bereich,
                 scheitel=None, ballistik=None):
        self.manifest = kommentar(vorspann) + "\n"
        self.manifest += "MUNITION = %s\nVERSION = %s\n" % (toml_text(munition), toml_text(version))
        if ballistik is not None:
            self.manifest += "BALLISTIK = %s\n" % toml_text(ballistik)
        self.manifest += "\n[MUNI_PARAMETER]\n"
        self.manifest += "KALIBER = %s\n" % zahl(geschoss.kaliber * 1000.0, 0)
        self.manifest += "MASSE = %s\n" % zahl(geschoss.masse, 1)
        self.manifest += "V0 = %s\n" % zahl(geschoss.v0, 0)
        self.manifest += "\n[STD_PARAMETER]\n"
        for name in ("DELTA_V0", "LUFTTEMP", "LUFTDRUCK", "LAENGSWIND", "QUERWIND", "PULVERTEMP"):
            self.manifest += "%s = %s\n" % (name, std[name])
        self.manifest += "\n[ENTFERNUNG_RANGE]\nMIN = %d\nMAX = %d\nDELTA = %d\n" % bereich
        if scheitel is not None:
            self.manifest += "SCHEITEL = %d\n" % scheitel
        self.dateien = {}
        self.abschnitte = 0
        self.tafeln = 0
        self.korrekturen = 0

    def text(self, text):
        self.manifest += "\n" + kommentar(text)

    def abschnitt(self, winkel, erklaerung=""):
        """Begins the tables of a target elevation angle."""
        self.abschnitte += 1
        self.tafeln = 0
        self.manifest += "\n" + kommentar(erklaerung) + "[[ABSCHNITT]]\nZIELHOEHENWINKEL = %d\n" % winkel

    def _ordner(self):
        return "abschnitt%02d/" % self.abschnitte if self.abschnitte else ""

    def _tafel(self, kopf, datei, spalten, zeilen, erklaerung, parameter=None, norm=None):
        self.manifest += "\n" + kommentar(erklaerung) + kopf + "\n"
        if parameter is not None:
            self.manifest += "PARAMETER = %s\n" % toml_text(parameter)
        self.manifest += "DATENBLOCK = %s\nZEILENLAENGE = %d\nBELEGUNG = [\n" % (toml_text(datei), len(spalten))
        if norm is not None:
            self.manifest += "  { spalte = 0, name = %s, stufe = %s },\n" % (toml_text(parameter), norm)
        kopfzeile = []
        for nummer, (name, stufe, einheit) in enumerate(spalten, start=1):
            eintrag = "spalte = %d, name = %s" % (nummer, toml_text(name))
            zelle = name
            if stufe is not None:
                eintrag += ", stufe = %s" % stufe
                zelle += " (%s)" % stufe
            if einheit is not None:
                eintrag += ", einheit = %s" % toml_text(einheit)
                zelle += " [%s]" % einheit
            self.manifest += "  { %s },\n" % eintrag
            kopfzeile.append(zelle)
        self.manifest += "]\n"
        assert all(len(z) == len(spalten) for z in zeilen)
        self.dateien[datei] = "".join(",".join(z) + "\n" for z in [kopfzeile] + zeilen)

    def standard_tafel(self, spalten, zeilen, erklaerung=""):
        vorsatz = "ABSCHNITT." if self.abschnitte else ""
        self._tafel("[%sSTANDARD_TAFEL]" % vorsatz, self._ordner() + "standard.csv", spalten, zeilen,
                    erklaerung)

    def nicht_std_tafel(self, parameter, norm, spalten, zeilen, erklaerung=""):
        """A table of the deviations that one condition causes; norm is its
        standard level, at which they are 0."""
        self.tafeln += 1
        vorsatz = "ABSCHNITT." if self.abschnitte else ""
        datei = self._ordner() + "tafel%02d_%s.csv" % (self.tafeln, parameter)
        self._tafel("[[%sNICHT_STD_TAFEL]]" % vorsatz, datei, spalten, zeilen, erklaerung, parameter, norm)

    def korrektur_tafel(self, parameter, belegung, zeilen, erklaerung=""):
        self.korrekturen += 1
        datei = "korrektur%d_%s.csv" % (self.korrekturen, parameter)
        self.manifest += "\n" + kommentar(erklaerung) + "[[KORREKTUR_TAFEL]]\n"
        self.manifest += "PARAMETER = %s\nBELEGUNG = %s\nDATENBLOCK = %s\n" % (
            toml_text(parameter), toml_text(belegung), toml_text(datei))
        self.dateien[datei] = "".join(",".join(z) + "\n" for z in [[parameter, belegung]] + zeilen)

    def texte(self):
        """The files of the book's folder: the manifest and the CSV files."""
        return dict(self.dateien, **{"manifest.toml": self.manifest})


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


# The units of the quantities of the tables: angles in mils, times in s.
EINHEIT = {"AUFSATZ": "mil", "VORHALT": "mil", "FLUGZEIT": "s"}


def abweichungs_spalten(stufen):
    """The columns of a non-standard table: the range, then AUFSATZ,
    VORHALT and FLUGZEIT at each level, as (quantity, level) and as columns."""
    paare = [(groesse, stufe) for groesse in ("AUFSATZ", "VORHALT", "FLUGZEIT") for stufe in stufen]
    return paare, [spalte("ENTF", einheit="m")] + [spalte(g, s, EINHEIT[g]) for g, s in paare]


def feldhaubitze():
    g = Geschoss(155, 43.5, 684, 1.0, 0.0105, 1.83)
    bereich = (2000, 14000, 250)
    weiten = list(range(bereich[0], bereich[1] + 1, bereich[2]))
    werk = Tafelwerk("""
Tafeln des Wurfbuchs einer Feldhaubitze 155 mm, Sprenggranate, Ladung 7.
Beispiel und Testdaten, berechnet mit einem einfachen Flugbahnmodell
mit Luftwiderstand; keine Schiesswerte fuer den Gebrauch.
Geschrieben von examples/erzeugen.py; wurfbuch build macht daraus
examples/feldhaubitze.wub.

Aufbau: Kopf mit Geschoss, Normalbedingungen und Schussweitenraster;
danach vier Abschnitte, je einer fuer einen Hoehenwinkel zum Ziel
von -50, 0, 50 und 100 Strich. Jeder Abschnitt haelt die Normaltafel
und die Tafeln der Abweichungen fuer Druck und Temperatur der Luft,
fuer die Abweichung der Muendungsgeschwindigkeit und fuer Seitenwind.
Zuletzt die Tafel, die aus der Temperatur des Pulvers eine Abweichung
der Muendungsgeschwindigkeit macht.

Einheiten: Schussweiten in m, Winkel in Strich, 6400 Strich auf den
Vollkreis, Zeiten in s, Geschwindigkeiten in m/s, Druck in hPa,
Temperaturen in Grad Celsius. Seitenwind positiv von links.
Die Rohrerhoehung der Tafeln zaehlt von der Visierlinie zum Ziel;
die Erhoehung ueber der Waagerechten ist sie plus der Hoehenwinkel.
Der Seitenvorhalt ist positiv nach links und gleicht die Rechtsdrift
des Geschosses aus.
""", "Sprenggranate 155 mm, Ladung 7", "Beispiel 1.0, 2024", g, STD, bereich)
    std = Bedingungen()
    for eps_mil in (-50, 0, 50, 100):
        eps = eps_mil * STRICH
        werk.abschnitt(eps_mil, "Abschnitt fuer %d Strich Hoehenwinkel zum Ziel." % eps_mil)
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
        werk.standard_tafel([
            spalte("ENTF", einheit="m"),
            spalte("AUFSATZ", einheit="mil"),
            spalte("VORHALT", einheit="mil"),
            spalte("FLUGZEIT", einheit="s"),
            spalte("FALLW", einheit="mil"),
            spalte("V_END", einheit="m/s"),
            spalte("GIPFELHOEHE", einheit="M"),
        ], zeilen, erklaerung="""
Spalten: Schussweite, Rohrerhoehung, Seitenvorhalt, Flugdauer,
Fallwinkel, Auftreffgeschwindigkeit, Gipfelhoehe ueber der Muendung.""")

        def abweichungen(name, stufen, bedingung):
            """Non-standard table of one condition at several levels, with the
            deviations of elevation, lead and time of flight."""
            paare, spalten = abweichungs_spalten(stufen)
            tafeln = {s: tafel(bedingung(s), (name, s)) for s in stufen}
            werk.nicht_std_tafel(name, STD[name], spalten, abweichungs_zeilen(g, weiten, paare, tafeln, normal))

        abweichungen("LUFTDRUCK", ["963.25", "1063.25"],
                     lambda s: Bedingungen(druck=float(s)))
        abweichungen("LUFTTEMP", ["-15", "45"],
                     lambda s: Bedingungen(temp=float(s)))
        abweichungen("DELTA_V0", ["-20", "-10", "10", "20"],
                     lambda s: Bedingungen(dv0=float(s)))
        zeilen = []
        for x, b in zip(weiten, normal):
            zeilen.append([zahl(x, 0)] + [zahl(querwind_strich(g, x, b, w), 2) for w in (5, 10)])
        werk.nicht_std_tafel("QUERWIND", "0", [
            spalte("ENTF", einheit="m"), spalte("VORHALT", "5", "mil"), spalte("VORHALT", "10", "mil"),
        ], zeilen, erklaerung="Seitenvorhalt bei 5 und 10 m/s Seitenwind von links.")
    werk.korrektur_tafel("PULVERTEMP", "DELTA_V0",
                         pulver_zeilen(g.v0, (-40, -30, -20, -10, 0, 10, 21, 30, 40, 50, 60)), """
Temperatur des Pulvers in Grad Celsius und die Abweichung der
Muendungsgeschwindigkeit in m/s, die sie bewirkt.""")
    return werk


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

    werk = Tafelwerk("""
Tafeln des Wurfbuchs eines gezogenen Moersers 120 mm, Wurfgranate, Ladung 4.
Beispiel und Testdaten, berechnet mit einem einfachen Flugbahnmodell
mit Luftwiderstand; keine Schiesswerte fuer den Gebrauch.
Geschrieben von examples/erzeugen.py; wurfbuch build macht daraus
examples/moerser.wub.

Das Buch rechnet mit der Wurfparabel: zu jeder Schussweite gibt es
eine Loesung in der unteren und eine in der oberen Winkelgruppe.
Die Tafel ist nach der Rohrerhoehung geordnet. Ihre Schussweiten
wachsen bis zur groessten Schussweite, der Zeile des Gipfels der
Weitenkurve, und fallen danach wieder.

Einheiten: Schussweiten in m, Winkel in Strich, 6400 Strich auf den
Vollkreis, Zeiten in s, Geschwindigkeiten in m/s. Die Drift ist
positiv nach rechts.
""", "Wurfgranate 120 mm, Ladung 4", "Beispiel 1.0, 2024", g, STD,
        (bereich_min, int(scheitel), delta), scheitel=int(scheitel), ballistik="PARABEL")
    werk.standard_tafel([
        spalte("ENTF", einheit="m"),
        spalte("AUFSATZ", einheit="mil"),
        spalte("FLUGZEIT", einheit="s"),
        spalte("DRIFT", einheit="mil"),
        spalte("FALLW", einheit="mil"),
        spalte("V_END", einheit="m/s"),
    ], zeilen, erklaerung="""
Spalten: Schussweite, Rohrerhoehung, Flugdauer, Drift, Fallwinkel,
Auftreffgeschwindigkeit. Zuerst die untere Winkelgruppe, dann die
Zeile der groessten Schussweite, dann die obere Winkelgruppe.""")
    return werk


def einfuehrung():
    g = Geschoss(105, 15.0, 470, 1.0, 0.012, 1.8)
    bereich = (1000, 6000, 1000)
    weiten = list(range(bereich[0], bereich[1] + 1, bereich[2]))
    std = Bedingungen()
    normal = loese_ast(g, std, 0.0, weiten, th_ende=900 * STRICH)
    werk = Tafelwerk("""
Die Tafeln eines kleinen Wurfbuchs zum Lesen: eine leichte Haubitze
105 mm. Beispiel, berechnet mit einem Flugbahnmodell; keine
Schiesswerte. Geschrieben von examples/erzeugen.py;
  wurfbuch build examples/einfuehrung -o examples/einfuehrung.wub
macht daraus das Buch, docs/manifest.md beschreibt diese Datei.

Zeilen, die mit # beginnen, sind Kommentare. Jeder Schluessel heisst
wie das Schluesselwort des Buchs. Zuerst der Kopf: Name und Ausgabe,
dann das Geschoss mit Rohrweite, Geschossgewicht und
Muendungsgeschwindigkeit; die sechs Normalbedingungen; das Raster der
Schussweiten mit erster und letzter Schussweite und der Schrittweite.
""", "Sprenggranate 105 mm, Ladung 5", "Lesebeispiel 1.0", g, STD, bereich)
    zeilen = []
    for x, b in zip(weiten, normal):
        zeilen.append([zahl(x, 0), zahl(mil(b["theta"]), 1), zahl(g.drift(b["t"]), 1),
                       zahl(b["t"], 1)])
    werk.standard_tafel([
        spalte("ENTF", einheit="m"),
        spalte("AUFSATZ", einheit="mil"),
        spalte("VORHALT", einheit="mil"),
        spalte("FLUGZEIT", einheit="s"),
    ], zeilen, erklaerung="""
Die Normaltafel. Ihre Zeilen stehen in der Datei, die DATENBLOCK nennt:
eine Kopfzeile mit den Spalten, dann eine Zeile je Schussweite, genau
ueber das Raster des Kopfes. BELEGUNG nennt zu jeder Spalte, ab 1
gezaehlt, den Namen und die Einheit; Winkel in Strich (mil) gibt die
Bibliothek in Bogenmass aus. ZEILENLAENGE ist die Zahl der Werte je
Zeile.

Spalten: Schussweite m, Rohrerhoehung Strich, Seitenvorhalt Strich,
Flugdauer s.""")

    def abweichung_tafel(name, stufen, bedingung, erklaerung):
        paare, spalten = abweichungs_spalten(stufen)
        tafeln = {s: loese_ast(g, bedingung(s), 0.0, weiten, th_ende=900 * STRICH) for s in stufen}
        werk.nicht_std_tafel(name, STD[name], spalten, abweichungs_zeilen(g, weiten, paare, tafeln, normal),
                             erklaerung=erklaerung)

    werk.text("""
Es folgen die Tafeln der Abweichungen. Jede gehoert zu der Bedingung,
die PARAMETER nennt. In der Zuordnung traegt die Spalte 0 den
Normalwert der Bedingung, bei dem alle Abweichungen null sind; jede
weitere Spalte nennt die Groesse, deren Abweichung sie haelt, und mit
stufe die Stufe der Bedingung, fuer die sie gilt. Zwischen den Stufen
und dem Normalwert wird geradlinig interpoliert, darueber hinaus
extrapoliert. Die Zeilen gehoeren Zeile fuer Zeile zu den Zeilen der
Normaltafel.""")
    abweichung_tafel("LUFTTEMP", ["-15", "45"], lambda s: Bedingungen(temp=float(s)), """
Temperatur der Luft -15 und 45 Grad C.""")
    abweichung_tafel("DELTA_V0", ["-10", "10"], lambda s: Bedingungen(dv0=float(s)), """
Muendungsgeschwindigkeit 10 m/s zu langsam und 10 m/s zu schnell.""")
    zeilen = []
    for x, b in zip(weiten, normal):
        zeilen.append([zahl(x, 0), zahl(querwind_strich(g, x, b, 10), 2)])
    werk.nicht_std_tafel("QUERWIND", "0", [spalte("ENTF", einheit="m"), spalte("VORHALT", "10", "mil")], zeilen,
                         erklaerung="""
Seitenwind 10 m/s von links. Der Wind verschiebt nur den Vorhalt,
und nur eine Stufe steht hier: zwischen ihr und dem Normalwert null
wird interpoliert, fuer Wind von rechts mit negativem Vorzeichen.""")
    werk.korrektur_tafel("PULVERTEMP", "DELTA_V0", pulver_zeilen(g.v0, (-40, -20, 0, 21, 40, 60)), """
Zuletzt eine Korrekturtafel: sie macht aus der Temperatur des Pulvers
in Grad C eine Abweichung der Muendungsgeschwindigkeit in m/s. Jede
Zeile ihrer Datei haelt Argument und Ergebnis.""")
    return werk


BUECHER = [("feldhaubitze", feldhaubitze), ("moerser", moerser), ("einfuehrung", einfuehrung)]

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


def dateien_in(ordner):
    """The files under a folder, by their paths relative to it, with their text."""
    texte = {}
    for wurzel, _, namen in os.walk(ordner):
        for n in namen:
            pfad = os.path.join(wurzel, n)
            with open(pfad, encoding="utf-8", newline="") as f:
                texte[os.path.relpath(pfad, ordner).replace(os.sep, "/")] = f.read()
    return texte


def schreibe_dateien(ordner, texte):
    """Writes the tables of a book into its folder and removes files of
    earlier runs that are no longer among them."""
    for pfad in dateien_in(ordner) if os.path.isdir(ordner) else {}:
        if pfad not in texte:
            os.remove(os.path.join(ordner, pfad))
    for pfad, text in texte.items():
        ziel = os.path.join(ordner, pfad)
        os.makedirs(os.path.dirname(ziel), exist_ok=True)
        with open(ziel, "w", encoding="ascii", newline="\n") as f:
            f.write(text)


def bauen(werkzeug, ordner, buch):
    """Builds the book from the tables in the folder with wurfbuch build."""
    lauf = subprocess.run([werkzeug, "build", ordner, "-o", buch], capture_output=True, text=True)
    if lauf.returncode != 0:
        sys.stderr.write(lauf.stderr)
        raise SystemExit("wurfbuch build %s failed" % ordner)


def main():
    argumente = argparse.ArgumentParser(description="Writes the tables of the example books and builds them.")
    argumente.add_argument("--pruefen", action="store_true",
                           help="only check that the tables and books on disk are what this script makes")
    argumente.add_argument("--werkzeug", default=os.environ.get(
        "WURFBUCH_WERKZEUG", os.path.join(HIER, os.pardir, "build", "tool", "wurfbuch")),
        help="the wurfbuch tool that builds the books")
    a = argumente.parse_args()
    if not os.access(a.werkzeug, os.X_OK):
        raise SystemExit("%s: no wurfbuch tool there; build it first (scripts/build.sh main) or name it with "
                         "--werkzeug" % a.werkzeug)
    veraltet = []
    with tempfile.TemporaryDirectory() as arbeit:
        for name, erzeuger in BUECHER:
            texte = erzeuger().texte()
            ordner = os.path.join(HIER, name)
            buch = os.path.join(HIER, name + ".wub")
            if a.pruefen:
                if not os.path.isdir(ordner) or dateien_in(ordner) != texte:
                    veraltet.append("examples/%s/" % name)
                # The committed book is what wurfbuch build makes of the committed tables.
                gebaut = os.path.join(arbeit, name + ".wub")
                bauen(a.werkzeug, ordner, gebaut)
                with open(gebaut, encoding="latin-1", newline="") as f:
                    text = f.read()
                with open(buch, encoding="latin-1", newline="") as f:
                    if f.read() != text:
                        veraltet.append("examples/%s.wub" % name)
            else:
                schreibe_dateien(ordner, texte)
                bauen(a.werkzeug, ordner, buch)
                print("wrote", os.path.normpath(ordner), "and", os.path.normpath(buch))
                with open(buch, encoding="latin-1", newline="") as f:
                    text = f.read()
            if name == "einfuehrung":
                anleitung = anleitung_mit(text)
                if anleitung is not None:
                    alt, neu = anleitung
                    if a.pruefen:
                        if alt != neu:
                            veraltet.append("docs/buchformat.md")
                    elif alt != neu:
                        with open(ANLEITUNG, "w", encoding="utf-8", newline="\n") as f:
                            f.write(neu)
                        print("wrote", os.path.normpath(ANLEITUNG))
    if veraltet:
        print("not current:", ", ".join(veraltet), file=sys.stderr)
        return 1
    if a.pruefen:
        print("the tables and books of examples/ are current")
    return 0


if __name__ == "__main__":
    sys.exit(main())
