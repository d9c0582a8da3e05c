# Writes the crane camera's cursor (assets/textures/crane_cursor.png): an amber ring with a
# cross through it and a dark outline; its hot spot is the centre, (16, 16).
# Run after changing it: python3 tools/sprites/crane_cursor.py
import math, os, struct, sys, zlib

SIZE = 32
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', '..', 'assets', 'textures', 'crane_cursor.png')

FILL = (255, 176, 20)
EDGE = (30, 24, 10)


def colour_at(x, y):
    # x right and y down from the hot spot, in pixels.
    r = math.hypot(x, y)
    ring = abs(r - 10)
    bar = min(abs(x), abs(y)) if max(abs(x), abs(y)) < 15 and r > 3 else 99
    d = min(ring, bar)
    if d < 1.2:
        return FILL
    if d < 2.4:
        return EDGE
    return None


def pixel(px, py):
    hits, colour = 0, (0, 0, 0)
    for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
        c = colour_at(px + sx - SIZE / 2, py + sy - SIZE / 2)
        if c:
            hits += 1
            colour = c
    return bytes(colour) + bytes([hits * 255 // 4])


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    raw = b''.join(b'\x00' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


rows = [b''.join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
with open(OUT, 'wb') as f:
    f.write(png(SIZE, SIZE, rows))
