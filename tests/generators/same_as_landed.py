# Runs every script and tool that writes assets or test scenes into a scratch folder and checks
# that it writes exactly what is landed. A writer that has fallen behind a hand edit throws that
# edit away on its next run, so the landed file is the truth: bring the writer up to it.
#   python3 tests/generators/same_as_landed.py [--modelgen EXE] [--texgen EXE] [--synth EXE]
# JSON is compared parsed (the first differing JSON pointer is named), models by their glTF JSON
# and binary chunk, pictures by their pixels, anything else byte for byte.
import argparse, glob, json, os, struct, subprocess, sys, tempfile, zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# (writer, where it writes in the repository, whether it is given a folder or a file).
SCRIPTS = [
    ("tools/prefabs/vehicles.py", "assets/prefabs", "dir"),
    ("tools/prefabs/mobile_crane.py", "assets/prefabs/mobile_crane.json", "file"),
    ("tools/prefabs/props.py", "assets/prefabs/props", "dir"),
    ("tools/sprites/checkpoint_arrow.py", "assets/textures/checkpoint_arrow.png", "file"),
    ("tools/sprites/crane_cursor.py", "assets/textures/crane_cursor.png", "file"),
    ("tools/sprites/reverse_button.py", "assets/textures", "dir"),
    ("tools/sprites/steering_wheel.py", "assets/textures/steering_wheel.png", "file"),
    ("tests/scenarios/cameras/make_scenes.py", "tests/scenarios/cameras", "dir"),
    ("tests/scenarios/missions/make_sensors.py", "tests/scenarios/missions", "dir"),
    ("tests/scenarios/vehicles/make_scenes.py", "tests/scenarios/vehicles", "dir"),
]
# The C++ tools, each writing one folder: (option naming the program, folder).
TOOLS = [("modelgen", "assets/models"), ("texgen", "assets/textures/ground"), ("synth", "assets/sounds")]
# Where writer scripts live; one there that the table above misses would go unchecked.
SCRIPT_PLACES = ["tools/prefabs/*.py", "tools/sprites/*.py", "tests/scenarios/**/make_*.py"]


def pointer_token(key):
    return str(key).replace("~", "~0").replace("/", "~1")


def show(value):
    text = json.dumps(value, ensure_ascii=False)
    return text if len(text) <= 120 else text[:117] + "..."


def first_json_difference(written, landed, at=""):
    """(pointer, written, landed) of the first place the two differ, or None."""
    number = (int, float)
    if isinstance(written, bool) or isinstance(landed, bool) or not (
            isinstance(written, number) and isinstance(landed, number)):
        if type(written) is not type(landed):
            return at or "/", written, landed
    if isinstance(written, dict):
        for key, value in written.items():
            if key not in landed:
                return at + "/" + pointer_token(key), value, "(absent)"
            found = first_json_difference(value, landed[key], at + "/" + pointer_token(key))
            if found:
                return found
        for key, value in landed.items():
            if key not in written:
                return at + "/" + pointer_token(key), "(absent)", value
        return None
    if isinstance(written, list):
        for i, (a, b) in enumerate(zip(written, landed)):
            found = first_json_difference(a, b, "%s/%d" % (at, i))
            if found:
                return found
        if len(written) != len(landed):
            i = min(len(written), len(landed))
            return ("%s/%d" % (at, i), written[i] if i < len(written) else "(absent)",
                    landed[i] if i < len(landed) else "(absent)")
        return None
    return None if written == landed else (at or "/", written, landed)


def json_difference(written, landed, what=""):
    found = first_json_difference(written, landed)
    if not found:
        return None
    at, a, b = found
    return "%sat %s: written %s, landed %s" % (what, at, show(a), show(b))


def first_byte_difference(a, b, what="bytes"):
    if a == b:
        return None
    i = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return "%s differ from offset %d (written %d bytes, landed %d)" % (what, i, len(a), len(b))


def glb_chunks(data):
    if len(data) < 12 or data[:4] != b"glTF":
        raise ValueError("not a binary glTF file")
    chunks, at = {}, 12
    while at + 8 <= len(data):
        length, kind = struct.unpack_from("<II", data, at)
        chunks[kind] = data[at + 8:at + 8 + length]
        at += 8 + length
    return chunks


def png_pixels(data):
    """The header and the inflated image rows, so that two encoders of one picture compare equal."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    header, idat, at = b"", b"", 8
    while at + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    return header, zlib.decompress(idat)


def difference(written_path, landed_path):
    """Why the written file is not the landed one, or None when it is."""
    with open(written_path, "rb") as f:
        written = f.read()
    with open(landed_path, "rb") as f:
        landed = f.read()
    if written == landed:
        return None
    ext = os.path.splitext(landed_path)[1].lower()
    try:
        if ext == ".json":
            return json_difference(json.loads(written), json.loads(landed))
        if ext == ".glb":
            a, b = glb_chunks(written), glb_chunks(landed)
            json_kind, bin_kind = 0x4E4F534A, 0x004E4942
            return (json_difference(json.loads(a.get(json_kind, b"{}")), json.loads(b.get(json_kind, b"{}")), "glTF JSON ")
                    or first_byte_difference(a.get(bin_kind, b""), b.get(bin_kind, b""), "binary chunk bytes"))
        if ext == ".png":
            (head_a, rows_a), (head_b, rows_b) = png_pixels(written), png_pixels(landed)
            if head_a != head_b:
                w_a, h_a, w_b, h_b = struct.unpack(">II", head_a[:8]) + struct.unpack(">II", head_b[:8])
                return "picture header differs: written %dx%d, landed %dx%d" % (w_a, h_a, w_b, h_b)
            if rows_a == rows_b:
                return None
            width, height, depth, colour = struct.unpack(">IIBB", head_a[:10])
            stride = 1 + (width * {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour, 4) * depth + 7) // 8
            row = next(i for i, (x, y) in enumerate(zip(rows_a + b"\0", rows_b + b"\1")) if x != y) // stride
            return "pixels differ from row %d of %d" % (row, height)
    except (ValueError, zlib.error) as e:
        return "cannot be read as %s: %s" % (ext, e)
    return first_byte_difference(written, landed)


def check(writer, command, scratch, target, kind):
    """Runs one writer into scratch and lists what it wrote that is not what is landed."""
    out = os.path.join(scratch, os.path.basename(target)) if kind == "file" else scratch
    run = subprocess.run(command + [out], cwd=scratch, capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        return ["%s failed (exit %d): %s" % (writer, run.returncode, (run.stderr or run.stdout).strip()[-400:])]
    written = []
    for folder, _, names in os.walk(scratch):
        written += [os.path.relpath(os.path.join(folder, n), scratch) for n in names]
    if not written:
        return ["%s wrote nothing" % writer]
    faults = []
    for rel in sorted(written):
        landed = os.path.join(ROOT, target) if kind == "file" else os.path.join(ROOT, target, rel)
        shown = os.path.relpath(landed, ROOT)
        if not os.path.isfile(landed):
            faults.append("%s: written by %s but not landed" % (shown, writer))
            continue
        why = difference(os.path.join(scratch, rel), landed)
        if why:
            faults.append("%s: not what %s writes, %s" % (shown, writer, why))
    return faults


def main():
    parser = argparse.ArgumentParser(description="Checks that every asset writer writes what is landed.")
    for name, _ in TOOLS:
        parser.add_argument("--" + name, help="the built %s program" % name)
    args = parser.parse_args()
    writers = [(script, [sys.executable, os.path.join(ROOT, script)], target, kind)
               for script, target, kind in SCRIPTS]
    for name, target in TOOLS:
        program = getattr(args, name)
        if program:
            writers.append((name, [os.path.abspath(program)], target, "dir"))
        else:
            print("%s not checked: no --%s given" % (target, name))
    listed = {script for script, _, _ in SCRIPTS}
    faults = ["%s writes files but is not checked: add it to this test's table" % script
              for place in SCRIPT_PLACES
              for script in sorted(os.path.relpath(p, ROOT) for p in glob.glob(os.path.join(ROOT, place), recursive=True))
              if script not in listed]
    for writer, command, target, kind in writers:
        with tempfile.TemporaryDirectory(prefix="same_as_landed_") as scratch:
            found = check(writer, command, scratch, target, kind)
        print("%s: %s" % (writer, "differs" if found else "same as landed"))
        faults += found
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
