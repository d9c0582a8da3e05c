# Writes the reverse button's two pictures (assets/textures/reverse_off.png and reverse_on.png):
# a rounded plate, grey while driving forwards, lit orange with a backward arrow while the
# reverse gear is in. The button's own "R" label sits on top.
# Run after changing it: python3 tools/sprites/reverse_button.py
import os, struct, sys, zlib

SIZE = 128
DIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'textures')
OFF = ((70, 72, 78), (150, 152, 158))
ON = ((245, 150, 20), (255, 240, 200))


def colour_at(x, y, plate, mark, lit):
    """The colour of a point measured from the centre in pixels (y up), or None outside."""
    half, corner = 60, 18
    dx, dy = max(abs(x) - (half - corner), 0), max(abs(y) - (half - corner), 0)
    if dx * dx + dy * dy > corner * corner:
        return None
    if dx * dx + dy * dy > (corner - 5) ** 2 and (abs(x) > half - corner or abs(y) > half - corner):
        return mark  # the rim
    if lit and -50 <= y <= -34 and abs(x) <= 30 - (y + 50) * 0:
        # A backward arrow along the bottom: a shaft and a head pointing down-screen.
        return mark if abs(x) <= 6 or (y <= -34 and abs(x) <= (y + 50) * 1.5) else plate
    return plate


def picture(plate, mark, lit):
    rows = []
    for py in range(SIZE):
        row = b''
        for px in range(SIZE):
            c = colour_at(px + 0.5 - SIZE / 2, SIZE / 2 - (py + 0.5), plate, mark, lit)
            row += bytes(c) + b'\xff' if c else b'\0\0\0\0'
        rows.append(row)
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


for name, (plate, mark), lit in (("reverse_off.png", OFF, False), ("reverse_on.png", ON, True)):
    with open(os.path.join(DIR, name), 'wb') as f:
        f.write(png(SIZE, SIZE, picture(plate, mark, lit)))
