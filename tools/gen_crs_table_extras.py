"""Systems of the built-in table beyond the current projected EPSG systems. Used by
tools/gen_crs_table_epsg.py, which gives them the shifts, order and names of all other rows.

- A few deprecated EPSG systems: the only systems of their projection method or ellipsoid (the
  EASE-Grid and NSIDC grids on the authalic spheres and the Hughes ellipsoid, the National Atlas
  equal-area grid on the Clarke 1866 authalic sphere).
- ESRI systems of the continents and the world whose methods the program computes (Albers, Lambert,
  sinusoidal); a world system whose ESRI code lies below 100000 is written with code 0, so
  that it is never taken for an EPSG code.
- The Arden-Close projection of the world, which has no code.
- UTM zones of datums that EPSG publishes with a shift but without a projected system of their own
  (code 0), and the WGS 84 UTM zones of the small territories that EPSG's zone extents leave out.
"""
import re

# Deprecated EPSG systems taken all the same (see above).
DEPRECATED_SYSTEMS = [2163, 3408, 3409, 3410, 3411, 3412]

# Datums whose only published shift is that of their home island: their systems elsewhere (Guam 1963
# on the Yap Islands) take it all the same rather than go without a shift.
OWN_SHIFT_ANYWHERE = {6675}

# ESRI code -> area of the table. The projection name is ESRI's with blanks for underscores.
ESRI_SYSTEMS = {
    102001: "Canada", 102002: "Canada", 102215: "Canada",
    102003: "United States", 102004: "United States", 102039: "United States",
    102008: "North America", 102009: "North America",
    102011: "Africa", 102022: "Africa", 102024: "Africa",
    102012: "Asia", 102025: "Asia", 102027: "Asia", 102028: "Asia", 102030: "Asia",
    102013: "Europe", 102014: "Europe",
    102015: "South America", 102033: "South America",
    54008: "World",
}

# Areas whose UTM zones are written for datums EPSG knows there (geographic EPSG CRS codes; 4326 is
# WGS 84, whose zones carry their EPSG codes). The zones are those that cover the area (for WGS 84) or
# the datum's extent (for the others).
UTM_AREAS = {
    "Bouvet Island": [4326],
    "Br. Ind. Ocean Terr. (UK)": [4724, 4326],       # Diego Garcia 1969
    "Heard and McDonald Islands": [4326],
    "Liberia": [4251, 4326],                         # Liberia 1964
    # the United Kingdom's outlying islands of the South Atlantic beyond Saint Helena itself
    "UK Minor Outlying Islands": [4712, 4734, 4326],  # Ascension Island 1958, Tristan 1968
    "Marshall Islands": [4732],                      # Marshall Islands 1960 (Hough 1960)
    "Trinidad and Tobago": [4302],                   # Trinidad 1903 (Clarke 1858)
}
# Extents of the islands that make up an area without an EPSG extent of its own.
AREA_EXTENTS = {"UK Minor Outlying Islands": [3182, 3184]}

WGS84_GEOGRAPHIC = 4326


def utm_zones(box):
    """(zone, "N"/"S") of the UTM zones that a latitude/longitude box (s, n, w, e) touches."""
    s, n, w, e = box
    spans = [(w, e)] if e >= w else [(w, 180.0), (-180.0, e)]
    zones = []
    for lo, hi in spans:
        first = int((lo + 180.0) // 6.0) + 1
        last = min(int((hi + 180.0 - 1e-9) // 6.0) + 1, 60)
        zones += list(range(first, last + 1))
    hemispheres = (["N"] if n > 0 else []) + (["S"] if s < 0 else [])
    return [(z, h) for h in hemispheres for z in zones]


def _esri_rows(db, shifts, dropped, api):
    rows = []
    for code, area in ESRI_SYSTEMS.items():
        found = db.q("select name, coordinate_system_code, geodetic_crs_code, conversion_auth_name, "
                     "conversion_code, text_definition from projected_crs where auth_name='ESRI' "
                     "and code=?", (str(code),))
        if not found:
            raise SystemExit("ESRI:%d not in the database" % code)
        name, cs_code, gcode, conv_auth, conv_code, wkt = found[0]
        box = _extent_box(db, "projected_crs", "ESRI", code)
        if conv_code is not None:
            got = api["system_rows"](db, shifts, "ESRI", code, name, cs_code, int(gcode), conv_auth,
                                     conv_code, dropped, areas=[area], box=box)
        else:
            got = _sinusoidal_row(db, api, code, name, int(gcode), wkt, area, box)
        if not got:
            raise SystemExit("ESRI:%d could not be written" % code)
        rows += got
    return rows


def _extent_box(db, table, auth, code):
    found = db.q("select e.south_lat, e.north_lat, e.west_lon, e.east_lon from usage u join extent e "
                 "on e.auth_name=u.extent_auth_name and e.code=u.extent_code where u.object_table_name=? "
                 "and u.object_auth_name=? and u.object_code=?", (table, auth, str(code)))
    return tuple(found[0]) if found else (-90.0, 90.0, -180.0, 180.0)


def _wkt_parameters(wkt):
    return {k: float(v) for k, v in re.findall(r'PARAMETER\["([A-Za-z_]+)",(-?[0-9.eE+-]+)\]', wkt)}


def _sinusoidal_row(db, api, code, name, gcode, wkt, area, box):
    if 'PROJECTION["Sinusoidal"]' not in wkt or 'UNIT["Meter",1.0]]' not in wkt or gcode != WGS84_GEOGRAPHIC:
        return []
    p = _wkt_parameters(wkt)
    return [_row(db, api, code if code >= 100000 else 0, area, gcode, name.replace("_", " "), 33,
                 [p["Central_Meridian"], p["False_Easting"], p["False_Northing"]], box)]


def _row(db, api, epsg, area, gcode, projection, ptype, params, box):
    dcode = db.geodetic[gcode][2]
    ename, a, b = api["ellipsoid_of"](db, db.datums[dcode][1])
    p = (list(params) + [0.0] * 8)[:8]
    return {"epsg": epsg, "area": area, "datum": api["datum_text_of"](db, gcode, ename), "ellipsoid": ename,
            "a": a, "b": b, "projection": projection, "type": ptype, "p": [round(v, 12) for v in p],
            "i0": 0, "i1": 0, "flag": api["flags"].get(area, ""), "dcode": dcode, "box": box,
            "axis_variant": False}


def _utm_rows(db, shifts, dropped, api):
    area_boxes = api["area_boxes"]
    rows = []
    for area, gcodes in UTM_AREAS.items():
        if area in AREA_EXTENTS:
            area_extents = [db.extents[c][2:6] for c in AREA_EXTENTS[area]]
        else:
            area_extents = [area_boxes[area]]
        for gcode in gcodes:
            if gcode == WGS84_GEOGRAPHIC:
                extents = area_extents
            else:
                extents = [db.extents[e][2:6] for e in db.usages.get(("geodetic_crs", gcode), [])
                           if e in db.extents]
            zones = []
            for box in extents:
                zones += [z for z in utm_zones(box) if z not in zones]
            for zone, hemi in sorted(zones, key=lambda z: (z[1], z[0])):
                box = extents[0]
                if gcode == WGS84_GEOGRAPHIC:
                    code = (32600 if hemi == "N" else 32700) + zone
                    found = db.q("select name, coordinate_system_code, geodetic_crs_code, conversion_code "
                                 "from projected_crs where auth_name='EPSG' and code=?", (code,))
                    name, cs_code, g, conv_code = found[0]
                    rows += api["system_rows"](db, shifts, "EPSG", code, name, cs_code, int(g), "EPSG",
                                               conv_code, dropped, areas=[area], box=box)
                    continue
                if db.geodetic[gcode][2] not in shifts:
                    raise SystemExit("no shift for the datum of EPSG:%d" % gcode)
                rows.append(_row(db, api, 0, area, gcode, "UTM Zone %d%s" % (zone, hemi), 1,
                                 [zone * 6.0 - 183.0, 0.0, 0.9996, 500000.0,
                                  0.0 if hemi == "N" else 10000000.0], box))
    return rows


def extra_rows(db, shifts, dropped, api):
    """The rows above, without their shifts. api: the generator's system_rows, ellipsoid_of,
    datum_text_of, area_boxes (area -> box) and flags (area -> flag)."""
    rows = _esri_rows(db, shifts, dropped, api)
    rows += _utm_rows(db, shifts, dropped, api)
    # Arden-Close of the world on WGS 84's authalic sphere (radius choice 2); no code.
    rows.append(_row(db, api, 0, "World", WGS84_GEOGRAPHIC, "Arden-Close", 1003, [0.0, 0.0, 0.0, 2.0],
                     (-90.0, 90.0, -180.0, 180.0)))
    return rows
