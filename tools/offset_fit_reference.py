#!/usr/bin/env python3
"""Writes the expected protocols of the height-offset fit for one small case, with every number
computed independently of the program: the weighted mean and the weighted least-squares surfaces are
solved in exact rational arithmetic (fractions) on the normalised coordinates x = E / mean E,
y = N / mean N of the control points, square roots in 40-digit decimals, and only the printed
figures are rounded. The inputs are taken as the program holds them: each number of the file as its
nearest double, the offset as the double difference ellipsoidal height - NN_soll - zeta, and the
means as the double sum divided by the count; from there on every step is exact. (The normalised
parameters of the surface magnify a change of the offsets by about 1e6, so that the decimal inputs
themselves would already move their sixth decimal.)

    python3 tools/offset_fit_reference.py OUTPUT_DIR

writes OUTPUT_DIR/offset_fit_points.txt (the input file of the case) and
OUTPUT_DIR/offset_fit_<kind>.txt for the kinds constant, plane, surface and paraboloid (Windows-1252,
LF line ends), with the protocol time "Thu Jan  1 00:00:00 1970" (time 0, UTC). A figure whose exact
value lies within 1e-9 of a rounding boundary of its print format is reported, since a program
working in doubles may then print the other neighbour. Only the Python standard library is used.
"""
import os
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 40

INPUT_NAME = "punkte.txt"
OUTPUT_NAME = "lagerung.txt"
CONTROL_COUNT = 5  # the control file's count: the sixth point is only carried along
TIME_TEXT = "Thu Jan  1 00:00:00 1970\n"

# name, easting, northing, ellipsoidal height, zeta, NN_soll, weight
POINTS = [
    ("P1", "3512345.120", "5612345.340", "312.4567", "47.1234", "265.0123", "1.0"),
    ("P2", "3514567.890", "5613456.780", "298.7654", "47.1500", "251.2866", "2.0"),
    ("P3", "3513210.450", "5615678.900", "305.1111", "47.1345", "257.6432", "1.0"),
    ("P4", "3515432.100", "5614321.010", "320.2222", "47.1678", "272.7010", "0.5"),
    ("P5", "3511987.650", "5616789.120", "310.3333", "47.1199", "262.8790", "1.5"),
    ("Neu6", "3514000.000", "5615000.000", "300.0000", "47.1400", "252.5000", "1.0"),
]

near_boundaries = []


def fmt(spec, value, what=""):
    """printf-style fixed format of an exact value; notes values near a rounding boundary."""
    decimals = int(spec.split(".")[1].rstrip("lf"))
    scaled = Fraction(value) * 10 ** decimals
    frac = scaled - (scaled.numerator // scaled.denominator)
    if abs(frac - Fraction(1, 2)) * Fraction(1, 10 ** decimals) < Fraction(1, 10 ** 9):
        near_boundaries.append((what, float(value)))
    return ("%" + spec.replace("lf", "f")) % float(value)


def sqrt(value):
    """Square root of a non-negative fraction to 40 digits."""
    value = Fraction(value)
    return Fraction((Decimal(value.numerator) / Decimal(value.denominator)).sqrt())


def solve(matrix, rhs):
    """Exact solution of a small linear system (Gauss-Jordan in fractions) and the inverse."""
    n = len(matrix)
    m = [list(row) + [Fraction(int(i == j)) for j in range(n)] + [rhs[i]] for i, row in enumerate(matrix)]
    for k in range(n):
        p = next(i for i in range(k, n) if m[i][k] != 0)
        m[k], m[p] = m[p], m[k]
        pivot = m[k][k]
        m[k] = [v / pivot for v in m[k]]
        for i in range(n):
            if i != k and m[i][k] != 0:
                f = m[i][k]
                m[i] = [a - f * b for a, b in zip(m[i], m[k])]
    inverse = [row[n:2 * n] for row in m]
    return [row[2 * n] for row in m], inverse


def points():
    out = []
    for name, e, n, h, zeta, nn, w in POINTS:
        e, n, h, zeta, nn, w = (float(v) for v in (e, n, h, zeta, nn, w))
        ablage = h - nn - zeta  # in doubles, as the program forms it
        out.append({key: Fraction(value) for key, value in
                    dict(e=e, n=n, h=h, zeta=zeta, nn=nn, w=w, v=ablage).items()} | {"name": name})
    return out


def head():
    s = "Höhenbestimmung mit GPS: Parameterberechnung zur Geoidlagerung\n"
    s += "-" * 62 + "\n"
    s += "Eingabedatei:\t%13s\n" % INPUT_NAME
    s += "Ausgabedatei:  \t%13s\n\n" % OUTPUT_NAME
    s += "Anzahl der Stützpunkte:\t%d\n" % CONTROL_COUNT
    s += "Datum und Uhrzeit der Berechnung:\t%s\n" % TIME_TEXT
    return s


def point_table(pts):
    s = "Werte der Stützpunkte:\n"
    s += "PNR    Rechtswert    Hochwert     ell. H.   Zeta    NN_soll   Ablage\n"
    for i, p in enumerate(pts):
        s += "%s  %s  %s %s %s %s %s  %s\n" % (
            p["name"], fmt("12.3lf", p["e"]), fmt("12.3lf", p["n"]), fmt("8.4lf", p["h"]), fmt("8.4lf", p["zeta"]),
            fmt("8.4lf", p["nn"]), fmt("8.4lf", p["v"], p["name"] + " Ablage"),
            "(Stützpunkt)" if i < CONTROL_COUNT else "")
    s += "\n" + "-" * 80 + "\n\n"
    return s


def final_values(pts, offset_at, what):
    s = "\nBerechnete Endwerte:\n"
    s += "PNR              NN_neu        d_NN\n"
    for p in pts:
        nn_neu = p["h"] - p["zeta"] - offset_at(p)
        s += "%s  %s  %s\n" % (p["name"], fmt("12.4lf", nn_neu, what + " NN_neu " + p["name"]),
                               fmt("10.4lf", p["nn"] - nn_neu, what + " d_NN " + p["name"]))
    return s + "\n"


def constant(pts):
    ctl = pts[:CONTROL_COUNT]
    n = len(ctl)
    sw = sum(p["w"] for p in ctl)
    a = sum(p["w"] * p["v"] for p in ctl) / sw
    spread = sum(p["w"] * p["v"] ** 2 for p in ctl) - sum(p["w"] * p["v"] for p in ctl) ** 2 / sw
    s0 = sqrt(spread / (n - 1))
    s = "Berechnung der Ablage durch gewichtetes arithmetisches Mittel durch %d %s:\n" % (n, "Punkte")
    s += "Anzahl der Beobachtungen:      %d\n" % n
    s += "Anzahl der Parameter:          %d\n" % 1
    s += "Anzahl der Überbestimmungen:   %d\n" % (n - 1)
    s += "s0 = %s\n" % fmt(".4lf", s0, "constant s0")
    s += "\nErgebnis: Ablage = %s\n\n" % fmt(".4lf", a, "constant a")
    s += final_values(pts, lambda p: a, "constant")
    return s


def surface(pts, kind):
    ctl = pts[:CONTROL_COUNT]
    n = len(ctl)
    me = Fraction(sum(float(p["e"]) for p in ctl) / n)  # double sum and division, as the program
    mn = Fraction(sum(float(p["n"]) for p in ctl) / n)

    def row(p):
        x, y = p["e"] / me, p["n"] / mn
        if kind == "plane":
            return [x, y, Fraction(1)]
        if kind == "surface":
            return [x, y, x * y, Fraction(1)]
        return [x * x, y * y, Fraction(1)]

    u = len(row(ctl[0]))
    N = [[sum(row(p)[r] * p["w"] * row(p)[c] for p in ctl) for c in range(u)] for r in range(u)]
    b = [sum(row(p)[r] * p["w"] * p["v"] for p in ctl) for r in range(u)]
    x, Q = solve(N, b)
    model = lambda p: sum(r * c for r, c in zip(row(p), x))
    v = [model(p) - p["v"] for p in ctl]
    red = n - u
    titles = {
        "plane": ("Berechnung der Parameter einer vermittelnden Ebene durch %d %s:\n",
                  "\nEbene mit z=ax+by+c durch %d Punkte:\n"),
        "surface": ("Berechnung der Parameter einer Fläche z=a*x+b*y+c*xy+d durch %d %s:\n",
                    "\nFläche mit z=a*x+b*y+c*xy+d durch %d Punkte:\n"),
        "paraboloid": ("Berechnung der Parameter eines hyperbolischen Paraboloids durch %d %s:\n",
                       "\nHyperbolisches Paraboloid mit z=a*x^2+b*y^2+c durch %d Punkte:\n"),
    }[kind]
    s = titles[0] % (n, "Punkte")
    s += titles[1] % n
    s += "Normierung: x = Rechtswert / %s, y = Hochwert / %s\n" % (fmt(".3lf", me, "mean E"), fmt(".3lf", mn, "mean N"))
    s0 = sqrt(sum(vi * p["w"] * vi for vi, p in zip(v, ctl)) / red) if red > 0 else None
    for j in range(u):
        if s0 is not None:
            s += "%s = %s   +/- %s\n" % ("abcd"[j], fmt("16.6lf", x[j], kind + " " + "abcd"[j]),
                                          fmt("14.6lf", s0 * sqrt(Q[j][j]), kind + " sigma " + "abcd"[j]))
        else:
            s += "%s = %s\n" % ("abcd"[j], fmt("16.6lf", x[j], kind + " " + "abcd"[j]))
    if s0 is not None:
        s += "s0 = %s\n" % fmt(".4lf", s0, kind + " s0")
    s += "\nVerbesserungen der Beobachtungen:\n"
    for i, vi in enumerate(v):
        s += "v[%2d]: %s\n" % (i + 1, fmt("7.4lf", vi, kind + " v%d" % (i + 1)))
    s += final_values(pts, model, kind)
    return s


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "offset_fit_points.txt"), "w", encoding="cp1252", newline="\n") as f:
        for p in POINTS:
            f.write(" ".join(p) + "\n")
    pts = points()
    common = head() + point_table(pts)
    bodies = {"constant": constant(pts)}
    for kind in ("plane", "surface", "paraboloid"):
        bodies[kind] = surface(pts, kind)
    for kind, body in bodies.items():
        with open(os.path.join(out_dir, "offset_fit_%s.txt" % kind), "w", encoding="cp1252", newline="\n") as f:
            f.write(common + body)
    for what, value in near_boundaries:
        print("near a rounding boundary: %s = %.12f" % (what, value), file=sys.stderr)
    return 1 if near_boundaries else 0


if __name__ == "__main__":
    sys.exit(main())
