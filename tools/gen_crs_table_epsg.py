#!/usr/bin/env python3
"""Builds the text table data/systems/crs_table.txt of the built-in coordinate reference systems from
the EPSG dataset in PROJ's proj.db (Debian proj-data, /usr/share/proj/proj.db).

    python3 tools/gen_crs_table_epsg.py [path/to/proj.db]
    python3 tools/gen_crs_table.py          # then: the compiled-in form of the table

One row per projected system and area:
- every projected EPSG system that is not deprecated, whose axes are in metres (east and north), whose
  conversion method has a projection type of the program and whose datum is WGS84-compatible or has a
  published seven-parameter (or three-parameter) shift to WGS 84;
- the area is a country of the program's area list, a state of the United States ("United States -
  Alabama") or a continent / "World"; an EPSG extent that covers several countries gives one row per
  country it names;
- the datum text is the geodetic CRS's name followed by the ellipsoid name in parentheses (except the
  few texts of DATUM_TEXT_OVERRIDES, such as "CH1903, Granit87(Bessel 1841)"); the ellipsoids that the
  program knows by name carry that name and its axes;
- the shift to WGS 84 is in coordinate-frame convention (position-vector rotations negated), metres,
  arc seconds and ppm; one shift per datum and area: among the published shifts of the datum the one
  whose extent fits the area best (covers most of it and lies most inside it), then the most accurate,
  then the lowest code;
- projection parameters are in degrees and metres, prime meridians other than Greenwich folded into the
  longitudes.
- beyond these, the systems of tools/gen_crs_table_extras.py: a few deprecated EPSG systems, ESRI's
  continental systems, the Arden-Close world map and the UTM zones of datums and territories that have
  no projected EPSG system of their own;
- the Dutch RD grid (oblique stereographic of Amersfoort) is written as the RD polynomials, the
  rectified skew orthomorphic grids (oblique Mercator variant B with their own skew angle) as the
  oblique Mercator with the variant switch.
Rows are ordered by the area list; within an area the country's own classical datum comes first (see
own_datums), its Gauss-Krueger zones ahead of its other systems, then the other datums by datum text;
within a datum by EPSG code.
The statistics of the result are printed to stderr.
"""
import math
import os
import re
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from gen_crs_table_areas import AREAS, ALIASES, CONTINENTS, FLAGS, US_STATES  # noqa: E402
import gen_crs_table_extras as extras  # noqa: E402

WGS84_DATUM = 6326
# Datums realised in the international terrestrial reference frame for which EPSG publishes no shift:
# equal to WGS 84 for the table (China Geodetic Coordinate System 2000).
WGS84_COMPATIBLE = {WGS84_DATUM, 1043}
# The "not specified" datums of the authalic spheres and the Hughes ellipsoid carry WGS 84 latitudes
# and longitudes (the NSIDC grids): no shift.
WGS84_COMPATIBLE |= {6052, 6053, 6054}

# EPSG ellipsoid code -> name and axes the program uses for it.
ELLIPSOIDS = {
    7022: ("International 1924", 6378388.0, 6356911.94613),
    7030: ("WGS84", 6378137.0, 6356752.31425),
    7019: ("GRS 80", 6378137.0, 6356752.31414),
    7024: ("Krassovski 1940", 6378245.0, 6356863.01877),
    7012: ("Clarke 1880 (RGS)", 6378249.145, 6356514.86955),
    7011: ("Clarke 1880 (IGN)", 6378249.2, 6356515.0),
    7008: ("Clarke 1866", 6378206.4, 6356583.8),
    7050: ("South American 1969", 6378160.0, 6356774.7192),
    7003: ("Australian National", 6378160.0, 6356774.7192),
    7004: ("Bessel 1841", 6377397.15508, 6356078.9629),
    7015: ("Everest 1830 (1937 Adjustment)", 6377276.345, 6356075.41314),
    7042: ("Everest 1830 (Definition)", 6377299.366, 6356098.359),
    7043: ("WGS72", 6378135.0, 6356750.52002),
    7013: ("Clarke 1880 (Arc)", 6378249.145, 6356514.96657),
    7016: ("Everest 1830 (1967 Definition)", 6377298.556, 6356097.5503),
    7041: ("ATS77", 6378135.0, 6356750.305),
    1024: ("CGCS2000", 6378137.0, 6356752.31414),
    7020: ("Helmert 1906", 6378200.0, 6356818.16963),
    7029: ("War Office 1924 (McCaw)", 6378300.0, 6356751.68919),
    7036: ("GRS 1967", 6378160.0, 6356774.516),
    7051: ("Danish 1876", 6377019.27, 6355762.5391),
    7045: ("Everest 1830 (1975 Definition)", 6377299.151, 6356098.1451),
    7021: ("Indonesian National 1974", 6378160.0, 6356774.50409),
    7002: ("Modified Airy", 6377340.189, 6356034.44793),
    7010: ("(Clarke 1880 (Benoit))", 6378300.789, 6356566.412),
    7018: ("Everest 1948 (W. Malaysia & Singapore)", 6377304.063, 6356103.039),
    7053: ("Hough 1960", 6378270.0, 6356794.34343),
    7046: ("Bessel 1841 Namibia", 6377483.865, 6356165.38297),
    7044: ("Everest 1830 (1962 Definition)", 6377301.243, 6356100.23017),
    7005: ("Modified Bessel", 6377492.0176, 6356173.5076),
    7007: ("Clarke 1858/II sol.", 6378293.637, 6356617.979),
    7001: ("Airy 1830", 6377563.396, 6356256.90923),
    7009: ("Clarke 1866 Michigan", 6378450.048, 6356826.621),
    7052: ("Clarke 1866 Authalic Sphere", 6370997.0, 6370997.0),
    7058: ("Hughes 1980", 6378273.0, 6356889.44899),
    7057: ("International 1924 Authalic Sphere", 6371228.0, 6371228.0),
}

# EPSG parameter codes.
LAT_NAT, LON_NAT, K_NAT, FE, FN = 8801, 8802, 8805, 8806, 8807
LAT_C, LON_C, AZ_C, GAMMA_C, K_C, E_C, N_C = 8811, 8812, 8813, 8814, 8815, 8816, 8817
LAT_F, LON_F, LAT_1, LAT_2, E_F, N_F = 8821, 8822, 8823, 8824, 8826, 8827
LAT_SP, LON_ORIG = 8832, 8833
LONGITUDES = {LON_NAT, LON_C, LON_F, LON_ORIG}

# EPSG conversion method -> projection type and the parameter codes for p0, p1, ...
METHODS = {
    9807: (1, [LON_NAT, LAT_NAT, K_NAT, FE, FN]),
    9804: (2, [LON_NAT, K_NAT, FE, FN]),
    9805: (3, [LON_NAT, LAT_1, FE, FN]),
    9806: (4, [LON_NAT, LAT_NAT, FE, FN]),
    9801: (5, [LON_NAT, LAT_NAT, K_NAT, FE, FN]),
    9802: (6, [LON_F, LAT_F, LAT_1, LAT_2, E_F, N_F]),
    9815: (8, [LON_C, LAT_C, K_C, AZ_C, GAMMA_C, E_C, N_C]),
    9812: (9, [LON_C, LAT_C, K_C, AZ_C, GAMMA_C, FE, FN]),
    9809: (15, [LON_NAT, LAT_NAT, K_NAT, FE, FN]),
    9818: (17, [LON_NAT, LAT_NAT, FE, FN]),
    9822: (18, [LON_F, LAT_F, LAT_1, LAT_2, E_F, N_F]),
    9827: (20, [LON_NAT, LAT_NAT, FE, FN]),
    9835: (21, [LON_NAT, LAT_1, FE, FN]),
    9811: (30, []),
    9820: (36, [LON_NAT, LAT_NAT, FE, FN]),
    9810: (37, [LON_NAT, K_NAT, FE, FN, LAT_NAT]),
    9829: (38, [LON_ORIG, LAT_SP, FE, FN]),
    9830: (39, [LON_ORIG, LAT_SP, E_F, N_F]),
    9813: (40, [LON_C, LAT_C, K_C, AZ_C, FE, FN]),
    9817: (43, [LON_NAT, LAT_NAT, K_NAT, FE, FN]),
    9826: (44, [LON_NAT, LAT_NAT, K_NAT, FE, FN]),
    9831: (45, [LON_NAT, LAT_NAT, FE, FN]),
    9832: (46, [LON_NAT, LAT_NAT, FE, FN]),
    1027: (1000, [LON_NAT, LAT_NAT, FE, FN]),
    9834: (1001, [LON_NAT, LAT_1, FE, FN]),
    # national grids whose constants are fixed in their formulas: checked below
    9803: (7, None),
    9814: (11, None),
    9819: (13, None),
    9816: (16, None),
}

# Projection names of a few systems whose EPSG name says less than the usual short name.
NAME_OVERRIDES = {3034: "ETRS89-LCC", 3035: "ETRS89-LAEA"}

# Datum texts (by EPSG geographic CRS) that the program knows in a fuller form than "<name> (<ellipsoid>)".
# The Swiss grid CHENYX06 is directed by the datum texts, which tell CH1903 ("CH1903,", comma) from
# CH1903+ ("CH1903+") on their shared Bessel ellipsoid: the old datum carries its fundamental point.
DATUM_TEXT_OVERRIDES = {4149: "CH1903, Granit87(Bessel 1841)",
                        # EPSG's unnamed datums of the spheres and the Hughes ellipsoid
                        4052: "Unspecified (Clarke 1866 Authalic Sphere)",
                        4053: "Unspecified (International 1924 Authalic Sphere)",
                        4054: "Unspecified (Hughes 1980)"}
RD_DATUM = 6289  # Amersfoort


def dms_to_deg(v):
    """EPSG sexagesimal DMS (DDD.MMSSsss) to degrees."""
    sign = -1.0 if v < 0 else 1.0
    v = abs(v)
    text = "%.10f" % v
    deg, frac = text.split(".")
    mm = int(frac[0:2])
    ss = float(frac[2:4] + "." + frac[4:])
    return sign * (int(deg) + mm / 60.0 + ss / 3600.0)


class Db:
    def __init__(self, path):
        self.c = sqlite3.connect(path)
        q = self.q
        meta = dict(q("select key, value from metadata"))
        self.version = meta.get("EPSG.VERSION", "?")
        self.date = meta.get("EPSG.DATE", "?")
        self.units = {(a, str(c)): (n, t, f) for a, c, n, t, f in
                      q("select auth_name, code, name, type, conv_factor from unit_of_measure")}
        self.ellipsoids = {int(c): (n, a, rf, b, ua, uc) for c, n, a, rf, b, ua, uc in
                           q("select code, name, semi_major_axis, inv_flattening, semi_minor_axis, "
                             "uom_auth_name, uom_code from ellipsoid where auth_name='EPSG'")}
        self.pms = {int(c): (lon, ua, uc) for c, lon, ua, uc in
                    q("select code, longitude, uom_auth_name, uom_code from prime_meridian "
                      "where auth_name='EPSG'")}
        self.datums = {int(c): (n, int(e), int(p)) for c, n, e, p in
                       q("select code, name, ellipsoid_code, prime_meridian_code from geodetic_datum "
                         "where auth_name='EPSG'")}
        self.geodetic = {int(c): (n, t, int(d), dep) for c, n, t, d, dep in
                         q("select code, name, type, datum_code, deprecated from geodetic_crs "
                           "where auth_name='EPSG'")}
        self.extents = {int(c): (n, d or "", s, nn, w, e) for c, n, d, s, nn, w, e in
                        q("select code, name, description, south_lat, north_lat, west_lon, east_lon "
                          "from extent where auth_name='EPSG'")}
        self.usages = {}
        for table, code, ext in q("select object_table_name, object_code, extent_code from usage "
                                  "where object_auth_name='EPSG' and extent_auth_name='EPSG'"):
            self.usages.setdefault((table, int(code)), []).append(int(ext))
        self.axes = {}
        for cs, orient, ua, uc in q("select coordinate_system_code, orientation, uom_auth_name, uom_code "
                                    "from axis where coordinate_system_auth_name='EPSG' "
                                    "order by coordinate_system_order"):
            self.axes.setdefault(int(cs), []).append((orient, (ua, str(uc))))

    def q(self, sql, args=()):
        return self.c.execute(sql, args).fetchall()

    def angle_deg(self, value, unit):
        if unit == ("EPSG", "9110"):
            return dms_to_deg(value)
        name, kind, factor = self.units[unit]
        if kind != "angle" or factor is None:
            raise ValueError("angle unit %s" % name)
        return value * factor * 180.0 / math.pi

    def to_si(self, value, unit):
        name, kind, factor = self.units[unit]
        if factor is None:
            raise ValueError("unit %s" % name)
        return value * factor


def bbox_area(b):
    s, n, w, e = b
    width = e - w if e >= w else e + 360.0 - w
    return max(n - s, 0.0) * max(width, 0.0)


def bbox_overlap(a, b):
    """Area of the intersection of two latitude/longitude boxes (longitudes may wrap)."""
    s = max(a[0], b[0])
    n = min(a[1], b[1])
    if n <= s:
        return 0.0

    def spans(x):
        w, e = x[2], x[3]
        return [(w, e)] if e >= w else [(w, 180.0), (-180.0, e)]

    width = 0.0
    for w1, e1 in spans(a):
        for w2, e2 in spans(b):
            width += max(0.0, min(e1, e2) - max(w1, w2))
    return (n - s) * width


# ---- shifts to WGS 84 --------------------------------------------------------------------------------

TRANSLATION_METHODS = {9603, 1031, 9604, 9605, 1035}  # geocentric translations, Molodensky
CF_METHODS = {9607, 1032}
PV_METHODS = {9606, 1033}
MB_CF_METHODS = {9636, 1039}
MB_PV_METHODS = {1034, 1061}


def load_shifts(db):
    """datum code -> list of (shift7, accuracy, code, bbox list)."""
    pairs = {}
    rows = db.q("select code, method_code, source_crs_code, target_crs_code, accuracy, tx, ty, tz, "
                "translation_uom_auth_name, translation_uom_code, rx, ry, rz, rotation_uom_auth_name, "
                "rotation_uom_code, scale_difference, scale_difference_uom_auth_name, "
                "scale_difference_uom_code, px, py, pz, rate_tx, rate_rx, rate_scale_difference "
                "from helmert_transformation where auth_name='EPSG' and deprecated=0 "
                "and source_crs_auth_name='EPSG' and target_crs_auth_name='EPSG'")
    for (code, method, src, dst, acc, tx, ty, tz, tua, tuc, rx, ry, rz, rua, ruc, ds, sua, suc,
         px, py, pz, rate_t, rate_r, rate_s) in rows:
        code, method, src, dst = int(code), int(method), int(src), int(dst)
        if any(v not in (None, 0.0) for v in (rate_t, rate_r, rate_s)):
            continue  # time-dependent
        if src not in db.geodetic or dst not in db.geodetic:
            continue
        sd, dd = db.geodetic[src][2], db.geodetic[dst][2]
        if sd == dd:
            continue
        t = [db.to_si(v, (tua, str(tuc))) for v in (tx, ty, tz)]
        if method in TRANSLATION_METHODS:
            r, s = [0.0, 0.0, 0.0], 0.0
        elif method in CF_METHODS | PV_METHODS | MB_CF_METHODS | MB_PV_METHODS:
            r = [db.to_si(v, (rua, str(ruc))) / (math.pi / 180.0 / 3600.0) for v in (rx, ry, rz)]
            s = db.to_si(ds, (sua, str(suc))) * 1e6
            if method in PV_METHODS | MB_PV_METHODS:
                r = [-v for v in r]
            if method in MB_CF_METHODS | MB_PV_METHODS:
                # X' = T + P + m R (X - P)  ==  T' + m R X  with  T' = T + P - m R P (coordinate frame)
                m = 1.0 + s * 1e-6
                ex, ey, ez = (v * math.pi / 180.0 / 3600.0 for v in r)
                P = [px, py, pz]
                RP = [P[0] + ez * P[1] - ey * P[2],
                      -ez * P[0] + P[1] + ex * P[2],
                      ey * P[0] - ex * P[1] + P[2]]
                t = [t[i] + P[i] - m * RP[i] for i in range(3)]
                t = [round(v, 4) for v in t]
        else:
            continue
        shift = t + r + [s]
        boxes = [db.extents[e][2:6] for e in db.usages.get(("helmert_transformation", code), [])
                 if e in db.extents]
        acc = acc if acc is not None else 9999.0
        pairs.setdefault((sd, dd), []).append((shift, acc, code, boxes))
        pairs.setdefault((dd, sd), []).append(([-v for v in shift], acc, code, boxes))
    return datum_shifts(db, pairs)


def datum_shifts(db, pairs):
    """datum code -> candidate shifts to WGS 84 (shift7, accuracy, code, boxes).

    A published shift to WGS 84 counts, and so does a published shift to a datum whose own published
    shift to WGS 84 is zero (ETRS89, NAD83, GDA94, ...). A datum with a prime meridian other than
    Greenwich takes the shifts of its Greenwich twin (the same name without the meridian): the shift
    acts on cartesian coordinates, which the meridian does not change."""
    zero = set(WGS84_COMPATIBLE)
    for (sd, dd), cands in pairs.items():
        if dd == WGS84_DATUM and any(not any(c[0]) for c in cands):
            zero.add(sd)
    shifts = {}
    for (sd, dd), cands in pairs.items():
        if sd in zero and sd != WGS84_DATUM and dd == WGS84_DATUM:
            cands = [c for c in cands if not any(c[0])]
        if dd in zero and sd not in zero:
            shifts.setdefault(sd, []).extend(cands if dd == WGS84_DATUM else
                                             [(c[0], c[1] + 1.0, c[2], c[3]) for c in cands])
    for d in zero:
        shifts[d] = [([0.0] * 7, 0.0, 0, [(-90.0, 90.0, -180.0, 180.0)])]
    by_name = {}
    for code, (name, gtype, dcode, dep) in db.geodetic.items():
        if gtype == "geographic 2D" and not dep:
            by_name.setdefault(name, dcode)
    for code, (name, gtype, dcode, dep) in db.geodetic.items():
        m = re.fullmatch(r"(.*) \((Paris|Ferro|Oslo|Lisbon|Jakarta|Madrid|Rome|Bern|Athens|Brussels|"
                         r"Stockholm|Bogota|Greenwich)\)", name)
        if m and dcode not in shifts and m.group(1) in by_name and by_name[m.group(1)] in shifts:
            shifts[dcode] = shifts[by_name[m.group(1)]]
    return shifts


def choose_shift(candidates, box):
    best = None
    area = bbox_area(box) or 1e-12
    for shift, acc, code, boxes in candidates:
        # How much of the area the shift covers, times how much of the shift's extent lies in the
        # area: a national shift beats a continental mean, a shift for a small part loses.
        fit = 0.0
        for b in boxes:
            overlap = bbox_overlap(box, b)
            if overlap > 0.0:
                fit = max(fit, min(overlap / area, 1.0) * min(overlap / (bbox_area(b) or 1e-12), 1.0))
        if fit <= 0.0:
            continue
        key = (-round(fit, 2), acc, code)
        if best is None or key < best[0]:
            best = (key, shift, code)
    return best




def hull(boxes):
    """Smallest box around boxes that do not wrap; the first box when one of them wraps."""
    if any(b[3] < b[2] for b in boxes):
        return boxes[0]
    return (min(b[0] for b in boxes), max(b[1] for b in boxes), min(b[2] for b in boxes),
            max(b[3] for b in boxes))


def clip(a, b):
    if a[3] < a[2] or b[3] < b[2]:
        return None
    s, n, w, e = max(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), min(a[3], b[3])
    return (s, n, w, e) if n > s and e > w else None


def area_boxes(db):
    """Box of each area from the EPSG extent of the country itself, where there is one."""
    names = {}
    for area in AREAS:
        names.setdefault(area, []).append(area)
    for alias, area in ALIASES.items():
        names.setdefault(area, []).append(alias)
    by_name = {}
    for code, (name, desc, s, n, w, e) in sorted(db.extents.items()):
        by_name.setdefault(name, (s, n, w, e))
    boxes = {}
    for area, spellings in names.items():
        for sp in spellings:
            for cand in (sp, sp + " - onshore and offshore", sp + " - onshore"):
                if cand in by_name and area not in boxes:
                    boxes[area] = by_name[cand]
    for st in US_STATES:
        for cand in ("USA - " + st, "USA - " + st + " - onshore"):
            if cand in by_name and "United States - " + st not in boxes:
                boxes["United States - " + st] = by_name[cand]
    return boxes


# ---- areas -------------------------------------------------------------------------------------------

def _pattern(name):
    return re.compile(r"(?<![A-Za-z])" + re.escape(name) + r"(?![A-Za-z])")


NAME_PATTERNS = sorted(
    [(area, area) for area in AREAS if area not in CONTINENTS and not area.startswith("United States -")]
    + [(alias, area) for alias, area in ALIASES.items()],
    key=lambda x: -len(x[0]))
EXACT_NAMES = NAME_PATTERNS
NAME_PATTERNS = [(_pattern(n), a) for n, a in NAME_PATTERNS]


def countries_in(text):
    found = []
    for pat, area in NAME_PATTERNS:
        if pat.search(text):
            text = pat.sub(" ", text)
            if area not in found:
                found.append(area)
    return found


def areas_of_extent(name, desc):
    """The areas of the table that an EPSG extent stands for."""
    head = name.split(" - ")[0].strip()
    parts = [p.strip() for p in name.split(" - ")]
    if head == "USA":
        states = [s for s in US_STATES if len(parts) > 1 and parts[1] == s]
        if states:
            return ["United States - " + states[0]]
        listed = [s for s in US_STATES if _pattern(s).search(desc)]
        if len(parts) > 1 and parts[1] in ("CONUS", "CONUS and Alaska", "all states") or not listed:
            return ["United States"]
        if len(listed) <= 3 and "CONUS" not in name:
            return ["United States - " + s for s in listed]
        return ["United States"]
    if head in CONTINENTS or head.startswith("World"):
        found = countries_in(desc)
        cont = "World" if head.startswith("World") else head
        return found + [cont]
    for part in parts[1:2]:
        exact = [a for n, a in EXACT_NAMES if n == part]
        if exact:
            return exact[:1]
    own = countries_in(head)
    if len(own) == 1 and head in (own[0],) + tuple(k for k, v in ALIASES.items() if v == own[0]):
        return own
    found = countries_in(head + ". " + desc)
    if found:
        return found
    return []


# ---- projections -------------------------------------------------------------------------------------

def short_projection_name(crs_name, code, p0):
    if code in NAME_OVERRIDES:
        return NAME_OVERRIDES[code]
    name = crs_name.split(" / ", 1)[1] if " / " in crs_name else crs_name
    name = re.sub(r" \((E-N|N-E|E,N|N,E)\)$", "", name)
    m = re.fullmatch(r"UTM zone (\d+)([NS])(.*)", name)
    if m:
        return "UTM Zone %s%s%s" % m.groups()
    cm = "CM %d%s" % (abs(round(p0)), "E" if p0 >= 0 else "W")
    m = re.fullmatch(r"(?:3-degree |6-degree )?Gauss-Kruger zone (\d+)", name)
    if m:
        return "GK Zone %s (%s)" % (m.group(1), cm)
    m = re.fullmatch(r"(3-degree |6-degree )?Gauss-Kruger CM (\d+)([EW])", name)
    if m:
        return "GK %s" % cm + (" (3 deg)" if m.group(1) == "3-degree " else "")
    return name


def conversion_params(db, conv_code, auth="EPSG"):
    row = db.q("select method_code, " + ", ".join(
        "param%d_code, param%d_value, param%d_uom_auth_name, param%d_uom_code" % (i, i, i, i)
        for i in range(1, 8)) + " from conversion where auth_name=? and code=?", (auth, conv_code))
    if not row:
        return None, {}
    row = row[0]
    params = {}
    for i in range(7):
        pc, val, ua, uc = row[1 + 4 * i:5 + 4 * i]
        if pc is None or val is None:
            continue
        params[int(pc)] = (float(val), (ua, str(uc)) if uc is not None else None)
    return int(row[0]), params


def projection_of(db, code, name, method, params, pm_deg, datum_code, sphere=False):
    """(type, p[8]) or None when the system has no projection type of the program."""
    if method not in METHODS:
        return None
    ptype, order = METHODS[method]

    def val(pc):
        v, unit = params[pc]
        kind = db.units[unit][1] if unit else "scale"
        if unit == ("EPSG", "9110") or kind == "angle":
            d = db.angle_deg(v, unit)
            return d + pm_deg if pc in LONGITUDES else d
        if kind == "length":
            return db.to_si(v, unit)
        return db.to_si(v, unit) if unit else v

    p = [0.0] * 8
    try:
        if order is not None:
            for i, pc in enumerate(order):
                p[i] = val(pc)
            if method == 9804 and abs(val(LAT_NAT)) > 1e-12:
                return None
            if method in (9829, 9830):
                p[4] = 90.0 if val(LAT_SP) > 0 else -90.0
            if method == 9810:
                if abs(abs(p[4]) - 90.0) > 1e-9:
                    return None
            if method == 9815 and abs(val(LAT_C) - 46.95240555556) < 1e-8 and \
                    abs(val(LON_C) - 7.43958333333) < 1e-8 and abs(val(AZ_C) - 90.0) < 1e-9 and \
                    abs(val(K_C) - 1.0) < 1e-12 and abs(val(GAMMA_C) - 90.0) < 1e-9:
                # the Swiss grid: its own formula with the constants of CH1903 on Bessel 1841
                return 11, [val(E_C), val(N_C), 0, 0, 0, 0, 0, 0]
            if method == 9815 and abs(val(LAT_C) - 47.14439372222) < 1e-8 and \
                    abs(val(LON_C) - 19.04857177778) < 1e-8 and abs(val(AZ_C) - 90.0) < 1e-9:
                # the Hungarian EOV: its own formula with the sphere constants of HD72
                return 10, [val(LON_C), val(K_C), val(E_C), val(N_C), 0, 0, 0, 0]
            if method == 9809 and datum_code == RD_DATUM and abs(p[0] - 5.38763888889) < 1e-8 and \
                    abs(p[1] - 52.15616055556) < 1e-8 and abs(p[2] - 0.9999079) < 1e-12:
                # the Dutch RD grid: its own polynomials with the constants of Amersfoort on Bessel 1841
                return 12, [p[3], p[4], 0, 0, 0, 0, 0, 0]
            if method == 9815 and abs(p[3] - p[4]) > 1e-9:
                # a rectified skew orthomorphic grid (variant B whose skew grid is turned by its own
                # angle, not by the azimuth): the oblique Mercator with the variant switch, here B
                return 41, p
            if method in (1027, 9834):
                # radius choice: on a sphere its radius (0: the semi-major axis); on an ellipsoid the
                # spherical formulas take the authalic sphere (2), as these systems were defined on it
                p[4] = 0.0 if sphere else 2.0
            return ptype, p
        if method == 9803:
            n = 0.7716421928
            lam = val(LON_F) + (29.2985 / 3600.0) / n
            if abs(val(LAT_F) - 90.0) > 1e-9:
                return None
            return 7, [lam, val(E_F), val(N_F), 0, 0, 0, 0, 0]
        if method == 9814:
            if abs(val(LAT_C) - 46.95240555556) > 1e-8 or abs(val(LON_C) - 7.43958333333) > 1e-8:
                return None
            return 11, [val(FE), val(FN), 0, 0, 0, 0, 0, 0]
        if method == 9819:
            # fixed: centre 49.5 N, 42.5 E of Ferro, pseudo standard parallel 78.5, k 0.9999, no offsets
            if abs(val(LAT_C) - 49.5) > 1e-9 or abs(val(8819) - 0.9999) > 1e-12 or \
                    abs(val(FE)) > 1e-9 or abs(val(FN)) > 1e-9:
                return None
            if abs(val(8833) - 24.83333333333) > 1e-6:
                return None
            return 13, [0.0] * 8
        if method == 9816:
            return 16, [0.0] * 8
    except (KeyError, ValueError):
        return None
    return None


POLAR_METHODS = {9810, 9829, 9830, 9820, 1027}


def _along(orientation):
    """("south", 90.0) from "South along 90°E"; None for a plain direction."""
    m = re.fullmatch(r"(North|South) along (\d+(?:\.\d+)?)°([EW])", orientation)
    if not m:
        return None
    lon = float(m.group(2)) * (1 if m.group(3) == "E" else -1)
    return m.group(1).lower(), lon % 360.0


def axes_ok(db, cs_code, method, p):
    """True when the system's coordinates are the easting and northing that the formula of its
    projection type gives (in either axis order)."""
    axes = db.axes.get(cs_code, [])
    if len(axes) != 2 or any(u != ("EPSG", "9001") for _, u in axes):
        return method == 9816  # the Tunisia Mining Grid's formula gives metres itself
    orient = sorted(o.lower() for o, _ in axes)
    if orient == ["east", "north"]:
        return True
    if method == 9819:
        return orient == ["south", "west"]  # Krovak: southing and westing, as its formula gives them
    if method == 9826:
        return orient == ["north", "west"]  # west orientated Lambert: its formula gives the westing
    if method in POLAR_METHODS:
        # Polar grids name their axes by meridians: easting along the meridian 90° east of the
        # central one, northing along the central meridian (south pole) or the opposite one (north).
        along = [_along(o) for o, _ in axes]
        if None in along:
            return False
        lon0 = p[0] % 360.0
        e_dir = (lon0 + 90.0) % 360.0
        n_dirs = {lon0, (lon0 + 180.0) % 360.0}
        near = lambda a, b: min(abs(a - b), 360.0 - abs(a - b)) < 1e-6
        ok_e = [near(lon, e_dir) for _, lon in along]
        ok_n = [any(near(lon, d) for d in n_dirs) for _, lon in along]
        return (ok_e[0] and ok_n[1]) or (ok_e[1] and ok_n[0])
    return False


def fmt(v):
    if isinstance(v, int):
        return str(v)
    if v == 0:
        return "0"
    text = repr(float(v))
    if "e" in text or "E" in text:
        text = "%.12f" % v
        text = text.rstrip("0").rstrip(".") if "." in text else text
    return text


def system_rows(db, shifts, auth, code, name, cs_code, gcode, conv_auth, conv_code, dropped, areas=None,
                box=None):
    """The rows of one projected system: one per area of the table its extent names (or per area of
    areas), without their shifts; [] when the program cannot carry it (counted in dropped)."""
    if gcode not in db.geodetic:
        dropped["geodetic"] += 1
        return []
    gname, gtype, dcode, gdep = db.geodetic[gcode]
    if gtype != "geographic 2D" or dcode not in db.datums:
        dropped["geodetic"] += 1
        return []
    method, params = conversion_params(db, conv_code, conv_auth)
    dname, ecode, pmcode = db.datums[dcode]
    pm_lon, pua, puc = db.pms[pmcode]
    pm_deg = db.angle_deg(pm_lon, (pua, str(puc)))
    en0, ea0, erf0, eb0, _, _ = db.ellipsoids[ecode]
    sphere = (eb0 is not None and abs(ea0 - eb0) < 1e-9) or (eb0 is None and not erf0)
    proj = projection_of(db, code, name, method, params, pm_deg, dcode, sphere)
    if proj is None:
        dropped["method"] += 1
        return []
    ptype, p = proj
    if not axes_ok(db, int(cs_code), method, p):
        dropped["unit"] += 1
        return []
    ename, a, b = ellipsoid_of(db, ecode)
    if areas is None:
        boxes = [db.extents[e] for e in db.usages.get(("projected_crs", code), []) if e in db.extents]
        if not boxes:
            dropped["area"] += 1
            return []
        areas = []
        for ext in boxes:
            for ar in areas_of_extent(ext[0], ext[1]):
                if ar not in areas:
                    areas.append(ar)
        box = boxes[0][2:6]
    if not areas:
        dropped["area"] += 1
        return []
    if dcode != WGS84_DATUM and not shifts.get(dcode):
        dropped["shift"] += 1
        return []
    pname = short_projection_name(name, code, p[0])
    if auth == "ESRI":
        pname = name.replace("_", " ")
    return [{
        "epsg": code if auth == "EPSG" or code >= 100000 else 0, "area": ar,
        "datum": datum_text_of(db, gcode, ename), "ellipsoid": ename, "a": a, "b": b,
        "projection": pname, "type": ptype,
        "p": [round(v, 12) for v in p], "i0": 0, "i1": 0, "flag": FLAGS.get(ar, ""),
        "dcode": dcode, "box": box,
        "axis_variant": bool(re.search(r"\((E-N|N-E|N-zE|N,E)\)$", name)),
    } for ar in areas]


def ellipsoid_of(db, ecode):
    """(name, a, b) of an EPSG ellipsoid as the table writes it: the program's name, and its rounded
    axes unless they stray from EPSG's by more than half a millimetre."""
    en, ea, erf, eb, eua, euc = db.ellipsoids[ecode]
    a = db.to_si(ea, (eua, str(euc)))
    b = db.to_si(eb, (eua, str(euc))) if eb else (a * (1.0 - 1.0 / erf) if erf else a)
    ename, a, b = en, round(a, 5), round(b, 5)
    if ecode in ELLIPSOIDS:
        ename, pa, pb = ELLIPSOIDS[ecode]
        if abs(pa - a) <= 5e-4 and abs(pb - b) <= 5e-4:
            a, b = pa, pb
    return ename, a, b


def datum_text_of(db, gcode, ename):
    gname = db.geodetic[gcode][0]
    ell_in_datum = ename[1:-1] if ename.startswith("(") and ename.endswith(")") else ename
    return DATUM_TEXT_OVERRIDES.get(gcode, "%s (%s)" % (gname, ell_in_datum))


def build(db):
    shifts = load_shifts(db)
    rows = []
    dropped = {"unit": 0, "method": 0, "shift": 0, "area": 0, "geodetic": 0}
    wanted = ",".join(str(c) for c in extras.DEPRECATED_SYSTEMS)
    for code, name, cs_code, gcode, conv_code in db.q(
            "select code, name, coordinate_system_code, geodetic_crs_code, conversion_code "
            "from projected_crs where auth_name='EPSG' and (deprecated=0 or code in (%s)) "
            "and geodetic_crs_auth_name='EPSG' and conversion_auth_name='EPSG' order by code" % wanted):
        rows += system_rows(db, shifts, "EPSG", int(code), name, cs_code, int(gcode), "EPSG", conv_code,
                            dropped)
    rows += extras.extra_rows(db, shifts, dropped, {
        "system_rows": system_rows, "ellipsoid_of": ellipsoid_of, "datum_text_of": datum_text_of,
        "area_boxes": area_boxes(db), "flags": FLAGS})
    # One shift per datum and area: the published shift that covers the area's systems best.
    country_boxes = area_boxes(db)
    groups = {}
    for r in rows:
        groups.setdefault((r["dcode"], r["area"]), []).append(r)
    kept = []
    for (dcode, area), members in groups.items():
        if dcode == WGS84_DATUM:
            shift = [0.0] * 7
        else:
            box = hull([m["box"] for m in members])
            if area in country_boxes:
                box = clip(box, country_boxes[area]) or country_boxes[area]
            best = choose_shift(shifts[dcode], box)
            if best is None and dcode in extras.OWN_SHIFT_ANYWHERE:
                best = min(((c[1], c[2]), c[0], c[2]) for c in shifts[dcode])
            if best is None:
                dropped["shift"] += len(members)
                continue
            shift = best[1]
        for m in members:
            m["shift"] = [round(v, 6) for v in shift]
            kept.append(m)
    rows = kept
    # Systems that differ from another only in their axis order are the same system here.
    def same_key(r):
        return (r["area"], r["datum"], r["type"], tuple(r["p"]), r["a"], r["b"], tuple(r["shift"]))

    first = {}
    for r in rows:
        k = same_key(r)
        if k not in first or (first[k]["axis_variant"] and not r["axis_variant"]):
            first[k] = r
    rows = [r for r in rows if first[same_key(r)] is r or not r["axis_variant"]]
    order = {a: i for i, a in enumerate(AREAS)}
    own = own_datums(rows, country_boxes)
    rows.sort(key=lambda r: row_order(r, order, own))
    # One row per area, datum and projection name: a later system of the same name keeps its code.
    seen = {}
    out = []
    for r in rows:
        key = (r["area"], r["datum"], r["projection"])
        if key in seen:
            if seen[key] == r["epsg"]:
                continue
            r["projection"] = ("%s (EPSG %d)" % (r["projection"], r["epsg"]))[:63]
            key = (r["area"], r["datum"], r["projection"])
            if key in seen:
                continue
        seen[key] = r["epsg"]
        out.append(r)
    return out, dropped


# ---- order within an area ----------------------------------------------------------------------------

# Share of the area's extent (onshore and offshore) that the systems of its own datum must cover
# together: a quarter keeps Great Britain's datum for the United Kingdom and leaves out the datums of
# islands and provinces (the Canary Islands for Spain, Thuringia for Germany).
OWN_DATUM_MIN_COVER = 0.25


def own_datums(rows, country_boxes):
    """area -> the datum text of the area's own classical datum, where it has one.

    A country's own datum is the national datum of its classical survey: a datum with a published
    shift to WGS 84 that is not zero (not a realisation of the WGS 84 / ITRS frame), used by the systems
    of no other country of the table (rows under continents and "World" do not count), whose systems
    together cover at least OWN_DATUM_MIN_COVER of the country's extent. Among several, the one with the most systems in the
    country; ties go to the first datum text. Continents, "World" and the states of the United States
    have none; nor has a country whose classical datums are shared with a neighbour or cover only a
    part of it (islands, a province)."""
    countries_of = {}
    for r in rows:
        if r["area"] not in CONTINENTS:
            countries_of.setdefault(r["datum"], set()).add(r["area"])
    groups = {}
    for r in rows:
        groups.setdefault((r["area"], r["datum"]), []).append(r)
    best = {}
    for (area, datum), members in groups.items():
        if area in CONTINENTS or area.startswith("United States") or area not in country_boxes:
            continue
        if countries_of.get(datum) != {area} or not any(members[0]["shift"]):
            continue
        country = country_boxes[area]
        covered = clip(hull([m["box"] for m in members]), country)
        if covered is None or bbox_area(covered) < OWN_DATUM_MIN_COVER * bbox_area(country):
            continue
        key = (-len(members), datum)
        if area not in best or key < best[area]:
            best[area] = key
    return {area: key[1] for area, key in best.items()}


GK_ZONE = re.compile(r"GK Zone (\d+) ")


def row_order(r, area_order, own):
    """Sort key of a row: area list order; the area's own datum first, its Gauss-Krueger zones by zone
    number ahead of its other systems, so that choosing a country starts at its classical grid; then
    the other datums alphabetically; within a datum by EPSG code."""
    is_own = own.get(r["area"]) == r["datum"]
    zone = (1, 0)
    if is_own:
        m = GK_ZONE.match(r["projection"])
        if m:
            zone = (0, int(m.group(1)))
    return (area_order[r["area"]], 0 if is_own else 1, r["datum"], zone, r["epsg"])


def write_table(db, rows, path):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Built-in coordinate reference systems of the program, one row per line, tab-separated.\n")
        f.write("# Columns: epsg area datum ellipsoid a b dx dy dz rx ry rz ds projection type "
                "p0 p1 p2 p3 p4 p5 p6 p7 i0 i1 flag\n")
        f.write("# Shifts to WGS 84: metres, arc seconds (coordinate frame rotation), ppm. Angles in degrees"
                " (Greenwich), lengths in metres.\n")
        f.write("# Source: EPSG Geodetic Parameter Dataset (EPSG Dataset), version %s (%s), as distributed in "
                "PROJ's proj.db; generated by tools/gen_crs_table_epsg.py.\n" % (db.version, db.date))
        f.write("# Contains data from the EPSG Dataset, copyright International Association of Oil & Gas "
                "Producers (IOGP), used under the EPSG Dataset terms of use (https://epsg.org/terms-of-use.html).\n")
        f.write("# The values are derived: areas split by country, names shortened, units converted, prime "
                "meridians folded into longitudes, rotations in coordinate frame convention, one published "
                "shift chosen per datum and area. The EPSG Dataset at https://epsg.org holds the original "
                "records under the EPSG codes of the first column.\n")
        for r in rows:
            cells = [str(r["epsg"]), r["area"], r["datum"], r["ellipsoid"], fmt(r["a"]), fmt(r["b"])]
            cells += [fmt(v) for v in r["shift"]]
            cells += [r["projection"], str(r["type"])] + [fmt(v) for v in r["p"]]
            cells += [str(r["i0"]), str(r["i1"]), r["flag"]]
            for cell in cells:
                if "\t" in cell or "\n" in cell:
                    raise SystemExit("bad text %r" % cell)
            f.write("\t".join(cells) + "\n")


def statistics(rows, dropped):
    from collections import Counter
    say = lambda *a: print(*a, file=sys.stderr)
    say("rows:", len(rows), "dropped:", dropped)
    say("areas:", len({r["area"] for r in rows}), "datums:", len({r["datum"] for r in rows}),
        "area+datum:", len({(r["area"], r["datum"]) for r in rows}),
        "ellipsoids:", len({r["ellipsoid"] for r in rows}),
        "projection names:", len({r["projection"] for r in rows}))
    per_area = Counter()
    for a, d in {(r["area"], r["datum"]) for r in rows}:
        per_area[a] += 1
    say("most datums per area:", per_area.most_common(3))
    say("most projections per area and datum:",
        Counter((r["area"], r["datum"]) for r in rows).most_common(3))
    say("flags:", len({r["flag"] for r in rows if r["flag"]}), "rows without flag:",
        sum(1 for r in rows if not r["flag"]))
    say("rows with zero shift:", sum(1 for r in rows if not any(r["shift"])),
        "with rotations or scale:", sum(1 for r in rows if any(r["shift"][3:])))
    say("types:", sorted(Counter(r["type"] for r in rows).items(), key=lambda x: -x[1]))
    say("ellipsoids:", sorted(Counter(r["ellipsoid"] for r in rows).items(), key=lambda x: -x[1]))
    present = {r["area"] for r in rows}
    say("areas missing:", [a for a in AREAS if a not in present])


def main():
    dbpath = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/proj/proj.db"
    db = Db(dbpath)
    rows, dropped = build(db)
    write_table(db, rows, os.path.join(ROOT, "data", "systems", "crs_table.txt"))
    statistics(rows, dropped)


if __name__ == "__main__":
    main()
