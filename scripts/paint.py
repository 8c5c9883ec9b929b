"""Pictures by signed distance, for the generators of content pictures: shapes are functions
giving the distance in pixels from a point to their edge (negative inside), painted in layers
with smooth edges, fast enough for screen-sized pictures with the standard library only.

    from paint import painted, sd_circle, write_png
    write_png(path, 64, 64, painted([(sd_circle(32, 32, 30), (255, 0, 0, 255))]))
"""
import math
import struct
import zlib


def clamp8(v):
    return max(0, min(255, int(round(v))))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def write_png(path, width, height, pixel):
    """An RGBA PNG of pixel(x, y) -> (r, g, b, a), x from the left and y from the top."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def sd_segment(ax, ay, bx, by, half_width):
    return lambda x, y: segment_distance(x, y, ax, ay, bx, by) - half_width


def sd_polygon(points):
    def d(x, y):
        best, inside, n = 1e9, False, len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            best = min(best, segment_distance(x, y, xa, ya, xb, yb))
            if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                inside = not inside
        return -best if inside else best
    return d


def sd_round_rect(x0, y0, x1, y1, r):
    """A rectangle from (x0, y0) to (x1, y1) with corners rounded by r."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def intersect(*sds):
    return lambda x, y: max(f(x, y) for f in sds)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(sd, by):
    return lambda x, y: sd(x, y) - by


def union(*sds):
    return lambda x, y: min(f(x, y) for f in sds)


def vertical(top, bottom, y0, y1):
    """A colour from top (at y0) to bottom (at y1), for a layer."""
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1e-6, y1 - y0)))
        return tuple(top[k] + (bottom[k] - top[k]) * t for k in range(4))
    return colour


def painted(layers):
    """A pixel function painting layers in order over a clear ground. A layer is (shape, colour)
    or (shape, colour, (x0, y0, x1, y1)): the box bounds the shape, so pixels outside it skip it.
    A colour is (r, g, b, a) or a function of the point giving one."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        out = (0.0, 0.0, 0.0, 0.0)
        for layer in layers:
            sd, colour = layer[0], layer[1]
            if len(layer) > 2:
                bx0, by0, bx1, by1 = layer[2]
                if px < bx0 - 1 or px > bx1 + 1 or py < by0 - 1 or py > by1 + 1:
                    continue
            cover = max(0.0, min(1.0, 0.5 - sd(px, py)))
            if cover <= 0:
                continue
            if callable(colour):
                colour = colour(px, py)
            a = colour[3] / 255.0 * cover
            oa = out[3]
            na = a + oa * (1 - a)
            mix = [(colour[k] * a + out[k] * oa * (1 - a)) / na for k in range(3)]
            out = (mix[0], mix[1], mix[2], na)
        return (clamp8(out[0]), clamp8(out[1]), clamp8(out[2]), clamp8(out[3] * 255))
    return pixel




def write_png_stretched(path, width, height, base_width, pixel):
    """Like write_png, for a picture whose columns between its rounded ends are all alike: pixel
    draws it base_width wide, and its middle column is repeated out to width."""
    if width <= base_width:
        write_png(path, width, height, pixel)
        return
    mid = base_width // 2
    extra = width - base_width
    rows = []
    for y in range(height):
        line = [bytes(pixel(x, y)) for x in range(base_width)]
        rows.append(b"\x00" + b"".join(line[:mid]) + line[mid] * extra + b"".join(line[mid:]))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
