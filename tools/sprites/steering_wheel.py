# Writes the on-screen steering wheel's picture (assets/textures/steering_wheel.png): a rim
# with finger grips, three spokes, a hub and an orange mark at the top so the turn shows.
# Run after changing it: python3 tools/sprites/steering_wheel.py
import math, os, struct, sys, zlib

SIZE = 256
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', '..', 'assets', 'textures', 'steering_wheel.png')

RIM = (40, 42, 46)
GRIP = (58, 60, 66)
SPOKE = (150, 152, 158)
HUB = (30, 31, 34)
MARK = (245, 150, 20)


def colour_at(x, y):
    """The colour and coverage of a point, measured from the centre in pixels (y up)."""
    r = math.hypot(x, y)
    a = math.degrees(math.atan2(y, x))  # 90 is the top
    if 96 <= r <= 124:
        if abs(a - 90) < 7:
            return MARK
        # Finger grips round the rim's inner half.
        return GRIP if r < 104 and int((a + 180) / 9) % 2 == 0 else RIM
    if r <= 30:
        return MARK if r <= 10 else HUB
    if r < 98:
        # Spokes to the left, the right and down, each 26 pixels wide.
        for spoke in (0, 180, 270):
            t = math.radians(spoke)
            along = x * math.cos(t) + y * math.sin(t)
            across = -x * math.sin(t) + y * math.cos(t)
            if along > 0 and abs(across) <= 13:
                return SPOKE
    return None


def pixel(px, py):
    # Four samples per pixel smooth the round edges.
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
