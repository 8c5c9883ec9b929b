#!/usr/bin/env python3
"""Tiles PNG pictures (8-bit RGB or RGBA, as the game's screenshots are) into one contact sheet,
five to a row in the given order, on a dark ground:

    python3 scripts/contact_sheet.py [--shrink K] [--columns N] OUT.png A.png B.png ...

--shrink K draws each picture K times smaller (each cell the mean of a few of its pixels).
scripts/screenshots calls make() directly.
"""
import concurrent.futures
import struct
import sys
import zlib

COLUMNS = 5
GAP = 8
GROUND = (24, 24, 28)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(path + ": not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(path + ": only 8-bit RGB or RGBA pictures without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        n = channels
        if kind == 1:
            for x in range(n, stride):
                line[x] = (line[x] + line[x - n]) & 255
        elif kind == 2:
            line = bytearray((u + v) & 255 for u, v in zip(line, prev))
        elif kind == 3:
            for x in range(stride):
                line[x] = (line[x] + ((line[x - n] if x >= n else 0) + prev[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - n] if x >= n else 0
                b = prev[x]
                c = prev[x - n] if x >= n else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if channels == 4:
            rgb = bytearray(width * 3)
            for c in range(3):
                rgb[c::3] = line[c::4]
        else:
            rgb = line
        rows.append(rgb)
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def shrink_picture(picture, k):
    """The picture k times smaller: each pixel the mean of four samples of its k x k block."""
    w, h, rows = picture
    if k <= 1:
        return picture
    sw, sh = w // k, h // k
    lo, hi = k // 4, (3 * k) // 4
    out = []
    for y in range(sh):
        a, b = rows[y * k + lo], rows[y * k + hi]
        line = bytearray(sw * 3)
        for x in range(sw):
            i, j = (x * k + lo) * 3, (x * k + hi) * 3
            for c in range(3):
                line[x * 3 + c] = (a[i + c] + a[j + c] + b[i + c] + b[j + c]) >> 2
        out.append(line)
    return sw, sh, out


def load(args):
    path, k = args
    return shrink_picture(read_png(path), k)


def make(out, paths, shrink=1, columns=COLUMNS, jobs=1):
    """Writes the sheet of the pictures at paths to out."""
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, jobs)) as pool:
        pictures = list(pool.map(load, [(p, shrink) for p in paths]))
    cell_w = max(p[0] for p in pictures)
    cell_h = max(p[1] for p in pictures)
    columns = min(columns, len(pictures))
    lines = (len(pictures) + columns - 1) // columns
    width = columns * cell_w + (columns + 1) * GAP
    height = lines * cell_h + (lines + 1) * GAP
    sheet = [bytearray(bytes(GROUND) * width) for _ in range(height)]
    for n, (w, h, rows) in enumerate(pictures):
        x0 = GAP + (n % columns) * (cell_w + GAP)
        y0 = GAP + (n // columns) * (cell_h + GAP)
        for y, row in enumerate(rows):
            sheet[y0 + y][x0 * 3:(x0 + w) * 3] = row
    write_png(out, width, height, sheet)


def main(argv):
    shrink, columns = 1, COLUMNS
    while argv and argv[0].startswith("--"):
        if argv[0] == "--shrink":
            shrink = int(argv[1])
        elif argv[0] == "--columns":
            columns = int(argv[1])
        else:
            raise SystemExit(__doc__)
        argv = argv[2:]
    if len(argv) < 2:
        raise SystemExit(__doc__)
    make(argv[0], argv[1:], shrink, columns)


if __name__ == "__main__":
    main(sys.argv[1:])
