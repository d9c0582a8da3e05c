# Writes sensors.json, the stage sensors' test scene: python3 tests/scenarios/missions/make_sensors.py
# Each sensor stands alone on the ground with the objects it switches, every one starting in the
# state opposite to the one the sensor leaves it in, so that each switch is seen.
import json, os, sys

O, CC, RB, AN, EX, SN = "object", "car", "body", "animator", "excavator", "sensor"
# sensor: (tag, [(field, kind, state after firing)])
SENSORS = {
    "kapisensor": ("Player", [("kapi2", O, False), ("kapi", O, True)]),
    "sensorgecit": ("cekici", [("kapi2", O, False), ("kapi", O, True), ("tren", O, True)]),
    "sensortren": ("tren", [("kapi2", O, False), ("tren", O, True)]),
    "sensorrigid": ("cisimkasa", [("yoketkasa", O, False), ("getirkasa", O, True), ("butonaktif", O, True),
                                  ("dort", CC, True)]),
    "sensor": ("eksavator", [("kendisi", O, False), ("kapak", AN, True), ("cansiz", O, True), ("trailer", RB, False),
                             ("kamyon", RB, False), ("eksavators", EX, None), ("bir", O, True), ("iki", O, False),
                             ("dort", CC, True), ("bes", O, False), ("alti", O, False), ("yedi", O, True),
                             ("sekiz", O, False), ("dokuz", O, True), ("on", O, False), ("normalkapak", O, True),
                             ("arkakapak", O, False), ("ACARKAKAPAK", O, False)]),
    "sensorkayarkasa": ("eksavator", [("kendisi", O, False), ("kapak", AN, True), ("cansiz", O, True),
                                      ("onceki", RB, False), ("sonraki", RB, True), ("bir", O, True), ("iki", O, False),
                                      ("dort", CC, True), ("bes", O, True), ("alti", O, False), ("yedi", O, True),
                                      ("sekiz", O, False), ("dokuz", O, True), ("on", O, False), ("onbir", CC, False),
                                      ("navi1", O, False), ("navi2", O, True)]),
    "aracsensoriki": ("Player", [("sensora", O, False), ("truckkamyon", CC, False), ("trailer", RB, True),
                                 ("truck", RB, True), ("kapakac", O, False), ("kapakkapat", O, True),
                                 ("butoneksavator", O, True), ("load", O, True), ("sistem", EX, None), ("bir", O, False),
                                 ("iki", O, False), ("uc", O, False), ("dort", CC, False), ("bes", O, True),
                                 ("alti", O, True), ("yedi", O, False), ("sekiz", O, False), ("dokuz", O, False),
                                 ("on", O, True),
                                 # the delayed step's
                                 ("dozer", O, False), ("eskidozer", O, True), ("camyon", O, False),
                                 ("romork", O, False), ("sensorkendi", O, False)]),
    "finish": ("paletli", [("finishmenu", O, True)]),
}
# The vehicles that drive in, one a tag, and one that no sensor waits for.
MOVERS = {"Player": "Car", "cekici": "Tow", "tren": "Train", "cisimkasa": "Crate", "eksavator": "Digger",
          "paletli": "Tracks", "Untagged": "Stranger"}

def mover(tag, i):
    o = {"name": MOVERS[tag], "position": [-20 + 4 * i, 0.5, -20],
         "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "mass": 100}]}
    if tag != "Untagged":
        o["tag"] = tag
    return o

def target(sensor, field, kind, after):
    name = "%s %s" % (sensor, field)
    if kind == O:
        return {"name": name, "active": not after}, {"ref": name}
    if kind == CC:
        return ({"name": name, "components": [{"type": "RigidBody", "isKinematic": True},
                                              {"type": "CarController", "enabled": not after}]},
                {"ref": name, "component": "CarController"})
    if kind == RB:
        return ({"name": name, "components": [{"type": "RigidBody", "isKinematic": not after, "useGravity": False}]},
                {"ref": name, "component": "RigidBody"})
    if kind == AN:
        return {"name": name, "components": [{"type": "Animator", "enabled": False}]}, {"ref": name, "component": "Animator"}
    # an excavator driving forward and turning: resetle lets go of all four drive controls
    return ({"name": name, "components": [{"type": "ExcavatorScript", "ileri": True, "geri": True, "solileri": True,
                                          "sagileri": True}]},
            {"ref": name, "component": "ExcavatorScript"})

objects = [{"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [300, 1, 300]}]}]
objects += [mover(tag, i) for i, tag in enumerate(MOVERS)]

def add_sensor(name, kind_of, fields, x, extra=None):
    comp = {"type": kind_of}
    if kind_of != "finish" and kind_of != "aracsensoriki":
        comp["cube"] = {"ref": name, "component": "BoxCollider"}
    for field, kind, after in fields:
        obj, ref = target(name, field, kind, after)
        objects.append(obj)
        comp[field] = ref
    comp.update(extra or {})
    objects.append({"name": name, "position": [x, 1, 0],
                    "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3]}, comp]})

for i, (name, (tag, fields)) in enumerate(SENSORS.items()):
    extra = None
    if name == "aracsensoriki":
        extra = {"dozertra": {"ref": "aracsensoriki dozertra"}, "eskidozertra": {"ref": "aracsensoriki eskidozertra"},
                 "aracsensorikis": {"ref": "Handover 2", "component": "aracsensoriki"}}
        objects.append({"name": "aracsensoriki dozertra", "position": [0, 0, 40]})
        objects.append({"name": "aracsensoriki eskidozertra", "position": [7, 2, 45]})
    add_sensor(name, name, fields, 12 * i, extra)

# A second hand-over sensor whose own object goes at once: its delayed step never runs.
objects.append({"name": "Handover 2", "position": [0, 1, 30],
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 3]},
                               {"type": "aracsensoriki", "sensora": {"ref": "Handover 2"},
                                "dozer": {"ref": "Handover 2 dozer"}}]})
objects.append({"name": "Handover 2 dozer"})

# Spawners: one point always gives that point; an empty list places nothing.
objects += [
    {"name": "Spawn 1", "position": [40, 0.5, 40], "rotation": [0, 90, 0]},
    {"name": "Spawned", "position": [60, 0, 60]}, {"name": "Beside", "position": [62, 0, 60]},
    {"name": "Spawner", "components": [{"type": "gecikme", "Spawnyerler": [{"ref": "Spawn 1"}],
                                        "Vehicle": {"ref": "Spawned"}, "araba": {"ref": "Beside"}}]},
    {"name": "Unspawned", "position": [70, 0, 70]},
    {"name": "Empty Spawner", "components": [{"type": "gecikme", "Vehicle": {"ref": "Unspawned"}}]},
]

scene = {"name": "sensors", "settings": {"fixedStep": 0.02}, "objects": objects}
here = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "sensors.json")
with open(out, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")

# The scenario: each row of the sensors' table, run by its vehicle driving in.
def away(i):
    return [-20 + 4 * i, 0.5, -20]

def after_states(name, fields, skip=()):
    e = {}
    for field, kind, after in fields:
        if field in skip:
            continue
        path = "%s %s" % (name, field)
        if kind == O:
            e[path + ".activeSelf"] = after
        elif kind in (CC, AN):
            e["%s#%s.enabled" % (path, {CC: "CarController", AN: "Animator"}[kind])] = after
        elif kind == RB:
            e[path + "#RigidBody.isKinematic"] = after
        else:
            for flag in ("ileri", "geri", "solileri", "sagileri"):
                e["%s#ExcavatorScript.%s" % (path, flag)] = False
    return e

steps = [
    {"frames": 2},
    {"comment": "A spawner with one point places its two objects there two seconds after the start",
     "seconds": 1.9},
    {"expect": {"Spawned.position": [60, 0, 60], "Beside.position": [62, 0, 60]}},
    {"seconds": 0.2},
    {"expect": {"Spawned.position": [40, 0.5, 40], "Spawned.eulerAngles": [0, 90, 0],
                "Beside.position": [35, 0.5, 40], "Beside.eulerAngles": [0, 90, 0],
                "Unspawned.position": [70, 0, 70]}, "tolerance": 0.001},
    {"comment": "An object of another tag leaves a sensor armed", "set": "Stranger.position", "value": [0, 2, 0]},
    {"seconds": 1},
    {"expect": {"kapisensor#BoxCollider.enabled": True, "kapisensor kapi2.activeSelf": True,
                "kapisensor kapi.activeSelf": False}},
    {"set": "Stranger.position", "value": away(list(MOVERS).index("Untagged"))},
]
movers = list(MOVERS)
for i, (name, (tag, fields)) in enumerate(SENSORS.items()):
    if name == "aracsensoriki":
        continue
    who = MOVERS[tag]
    steps.append({"comment": "%s: the %s drives in" % (name, who), "set": who + ".position", "value": [12 * i, 2, 0]})
    steps.append({"seconds": 1})
    e = after_states(name, fields)
    if name != "finish":
        e[name + "#BoxCollider.enabled"] = False
    steps.append({"expect": e})
    if any(k == EX for _, k, _ in fields):
        steps.insert(len(steps) - 1, {"expectLog": ["asdasdad"]})
    steps.append({"set": who + ".position", "value": away(movers.index(tag))})
    steps.append({"seconds": 0.5})

steps += [
    {"comment": "A spent sensor fires no more", "set": "kapisensor kapi.activeSelf", "value": False},
    {"set": "Car.position", "value": [0, 2, 0]},
    {"seconds": 1},
    {"expect": {"kapisensor kapi.activeSelf": False}},
    {"set": "Car.position", "value": away(0)},
    {"comment": "finish fires on every entry of the tracked vehicle", "set": "finish finishmenu.activeSelf", "value": False},
    {"set": "Tracks.position", "value": [12 * list(SENSORS).index("finish"), 2, 0]},
    {"seconds": 1},
    {"expect": {"finish finishmenu.activeSelf": True, "finish#BoxCollider.enabled": True}},
    {"set": "Tracks.position", "value": away(movers.index("paletli"))},
    {"seconds": 0.5},

    {"comment": "A hand-over sensor whose own object goes at once: its delayed step never runs",
     "set": "Car.position", "value": [0, 0.5, 30]},
    {"seconds": 2},
    {"expect": {"Handover 2.activeSelf": False, "Handover 2 dozer.activeSelf": True}},
    {"set": "Car.position", "value": away(0)},
    {"seconds": 0.5},
]
x = 12 * list(SENSORS).index("aracsensoriki")
tag, fields = SENSORS["aracsensoriki"]
delayed = ("dozer", "eskidozer", "camyon", "romork", "sensorkendi")
immediate = after_states("aracsensoriki", fields, skip=delayed)
steps += [
    {"comment": "aracsensoriki: the car stops inside; it is found there in the next frame's physics step",
     "set": "Car.position", "value": [x, 0.5, 0]},
    {"frames": 1},
    {"expectLog": ["asdasdad"]},
    {"expect": dict(immediate, **{"aracsensoriki dozertra.position": [7, 2, 45],
                                  "aracsensoriki dozer.activeSelf": True, "aracsensoriki eskidozer.activeSelf": False,
                                  "aracsensoriki sensorkendi.activeSelf": True,
                                  "Handover 2#aracsensoriki.enabled": True})},
    {"comment": "During that second the load is shown", "frames": 49},
    {"expect": {"aracsensoriki load.activeSelf": True, "aracsensoriki dozer.activeSelf": True,
                "aracsensoriki#BoxCollider.enabled": True}},
    {"comment": "Exactly a second after the entry: the dozer swap and the rest of the delayed step", "frames": 1},
    {"expect": dict(after_states("aracsensoriki", [f for f in fields if f[0] in delayed]),
                    **{"aracsensoriki load.activeSelf": False, "Handover 2#aracsensoriki.enabled": False})},
    {"comment": "A disabled sensor does nothing", "set": "Handover 2.activeSelf", "value": True},
    {"set": "Car.position", "value": [0, 0.5, 30]},
    {"seconds": 1},
    {"expect": {"Handover 2.activeSelf": True}},
]
scenario = {"description": "Each stage sensor, run by the vehicle it waits for, switches its objects, controllers and "
                           "bodies as its row says; one-shot sensors fire once, finish on every entry, and the "
                           "hand-over's delayed step comes a second later. Written by make_sensors.py.",
            "scene": "sensors.json", "steps": steps}
with open(os.path.join(here, "stage_sensors.scenario.json"), "w") as f:
    json.dump(scenario, f, indent=1, ensure_ascii=False)
    f.write("\n")
