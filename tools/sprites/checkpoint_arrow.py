# Writes the HUD's checkpoint arrow (assets/textures/checkpoint_arrow.png): a broad amber arrow
# pointing up, with a dark outline so it reads over sky and ground alike.
# Run after changing it: python3 tools/sprites/checkpoint_arrow.py
import os, struct, sys, zlib

SIZE = 128
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', '..', 'assets', 'textures', 'checkpoint_arrow.png')

FILL = (255, 176, 20)
EDGE = (40, 30, 10)
# The arrow's outline, x right and y up from the centre, in pixels: a head and a shaft.
ARROW = [(0, 58), (50, 6), (20, 6), (20, -56), (-20, -56), (-20, 6), (-50, 6)]


def inside(x, y, poly):
    hit = False
    for i, (ax, ay) in enumerate(poly):
        bx, by = poly[i - 1]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def shrunk(poly, d):
    # Near enough for a convex head on a straight shaft: every point pulled toward the middle.
    return [(x - d * (1 if x > 0 else -1 if x < 0 else 0), y - d * (1 if y > 0 else -1)) for x, y in poly]


INNER = shrunk(ARROW, 6)


def colour_at(x, y):
    if inside(x, y, INNER):
        return FILL
    if inside(x, y, ARROW):
        return EDGE
    return None


def pixel(px, py):
    # Four samples per pixel smooth the slanted edges.
    hits, colour = 0, (0, 0, 0)
    for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
        c = colour_at(px + sx - SIZE / 2, SIZE / 2 - (py + sy))
        if c:
            hits += 1
            colour = c
    return bytes(colour) + bytes([hits * 255 // 4])


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


rows = [b''.join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
with open(OUT, 'wb') as f:
    f.write(png(SIZE, SIZE, rows))
