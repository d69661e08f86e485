#!/usr/bin/env python3
"""Writes the flag pictures that the system table names (its flag column, "de.bmp") as 24-bit BMP
files into a folder, from the PNG flags of Debian's famfamfam-flag-png package.

    python3 tools/gen_crs_table_flags.py OUTPUT_DIR [PNG_DIR]

PNG_DIR defaults to /usr/share/flags/countries/16x11. The flags of Guernsey and Jersey, which the
package lacks, are drawn here at the size of the package's pictures; any other flag whose picture the
package lacks is reported and skipped (the program then shows no picture for it). Transparent pixels are laid on white.
Only the Python standard library is used.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Flag names of the table whose picture has another country code in the package.
SOURCE_NAMES = {"ec2": "ec", "gt2": "gt", "mon": "me", "ser": "rs", "sva": "sj"}


def read_png(path):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit PNG (grey, RGB, palette, with alpha)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, palette, trns = 8, b"", None, None
    width = height = depth = ctype = interlace = None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if width is None or depth != 8 or interlace != 0 or ctype not in (0, 2, 3, 4, 6):
        raise ValueError("unsupported PNG layout")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    stride = width * channels
    raw = zlib.decompress(idat)
    if len(raw) < height * (stride + 1):
        raise ValueError("truncated image data")
    rows, prev = [], bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
            elif ftype != 0:
                raise ValueError("bad filter")
        prev = line
        pixels = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if ctype == 3:
                index = px[0]
                if palette is None or index >= len(palette):
                    raise ValueError("bad palette index")
                rgb, alpha = palette[index], (trns[index] if trns and index < len(trns) else 255)
            elif ctype == 0:
                rgb, alpha = (px[0],) * 3, 255
            elif ctype == 4:
                rgb, alpha = (px[0],) * 3, px[1]
            elif ctype == 2:
                rgb, alpha = tuple(px), 255
            else:
                rgb, alpha = tuple(px[:3]), px[3]
            pixels.append(tuple((v * alpha + 255 * (255 - alpha)) // 255 for v in rgb))
        rows.append(pixels)
    return width, height, rows


WHITE = (255, 255, 255)


def draw_guernsey(width, height):
    """White with the red cross of St George, a gold cross within it."""
    red, gold = (232, 17, 45), (249, 221, 22)
    cx, cy = width // 2, height // 2
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            c = WHITE
            if cx - 2 <= x <= cx + 1 or cy - 1 <= y <= cy + 1:
                c = red
            if (cx - 1 <= x <= cx and 2 <= y <= height - 3) or (y == cy and 3 <= x <= width - 4):
                c = gold
            row.append(c)
        rows.append(row)
    return rows


def draw_jersey(width, height):
    """White with a red saltire, the red badge with its gold crown at the top."""
    red, gold = (223, 17, 43), (255, 204, 0)
    cx = width // 2
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            t = x * (height - 1) / (width - 1)
            c = red if abs(t - y) < 0.8 or abs((height - 1 - t) - y) < 0.8 else WHITE
            if y == 0 and cx - 1 <= x <= cx:
                c = gold
            elif 1 <= y <= 3 and cx - 2 <= x <= cx + 1 or y == 4 and cx - 1 <= x <= cx:
                c = gold if y == 2 and cx - 1 <= x <= cx else red
            row.append(c)
        rows.append(row)
    return rows


DRAWN = {"gg": draw_guernsey, "je": draw_jersey}


def write_bmp(path, width, height, rows):
    pad = (4 - (width * 3) % 4) % 4
    image = bytearray()
    for pixels in reversed(rows):  # bottom-up
        for r, g, b in pixels:
            image += bytes((b, g, r))
        image += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


def flag_names(table):
    names = set()
    with open(table, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            flag = line.rstrip("\r\n").split("\t")[-1]
            if flag:
                names.add(flag)
    return sorted(names)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    out_dir = sys.argv[1]
    png_dir = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/flags/countries/16x11"
    os.makedirs(out_dir, exist_ok=True)
    written, missing = 0, []
    size = None
    for flag in flag_names(os.path.join(ROOT, "data", "systems", "crs_table.txt")):
        stem = flag[:-4] if flag.endswith(".bmp") else flag
        src = os.path.join(png_dir, SOURCE_NAMES.get(stem, stem) + ".png")
        if not os.path.isfile(src) and stem in DRAWN:
            if size is None:
                size = read_png(os.path.join(png_dir, "gb.png"))[:2]
            write_bmp(os.path.join(out_dir, flag), size[0], size[1], DRAWN[stem](*size))
            written += 1
            continue
        if not os.path.isfile(src):
            missing.append(flag)
            continue
        try:
            width, height, rows = read_png(src)
        except (ValueError, zlib.error) as e:
            print("%s: %s" % (src, e), file=sys.stderr)
            missing.append(flag)
            continue
        write_bmp(os.path.join(out_dir, flag), width, height, rows)
        written += 1
    print("%d flag pictures written; without picture: %s" % (written, " ".join(missing) or "none"),
          file=sys.stderr)


if __name__ == "__main__":
    main()
