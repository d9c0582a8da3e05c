# Writes the small test scenes of this folder: python3 tests/scenarios/cameras/make_scenes.py
import json, os, sys

MATS = {"Ground": {"color": [0.42, 0.4, 0.34, 1]}, "Paint": {"color": [0.8, 0.2, 0.1, 1]},
        "Wall": {"color": [0.6, 0.6, 0.62, 1]}}


def box(name, pos, size, mat, body=False, tag=None, layer=None, rot=(0, 0, 0)):
    c = [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "materials": [{"asset": mat}]}]
    if body:
        c.append({"type": "RigidBody", "isKinematic": True})
    o = {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(size), "components": c}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    return o


def ground(size=200):
    return {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [size, 1, size]}],
            "children": [{"name": "Surface", "position": [0, 0.5, 0], "scale": [size / 10, 1, size / 10],
                          "components": [{"type": "MeshRenderer", "mesh": "plane", "materials": [{"asset": "Ground"}]}]}]}


sun = {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.1}]}


def scene(name, objects):
    return {"name": name, "settings": {"fixedStep": 0.02, "skybox": "Day"}, "assets": {"materials": MATS}, "objects": objects}


# A car on open ground; the touch orbit camera starts turned 30 and tilted 20; a wall 10 units
# to the east of the car stands in the way of the mouse orbit camera.
orbit = scene("orbit", [
    sun, ground(),
    box("Car", (0, 0.5, 0), (1.8, 1, 4), "Paint", body=True, tag="Player"),
    box("Wall", (10, 2, 0), (1, 4, 20), "Wall"),
    {"name": "Camera-4-Orbit", "position": [0, 3, -5], "rotation": [20, 30, 0],
     "components": [{"type": "Camera"}, {"type": "CameraMove", "yOffset": 0.5, "pinchSpeed": 1}]},
    {"name": "Orbit Camera", "position": [0, 3, -8],
     "components": [{"type": "Camera", "depth": 1}, {"type": "CameraOrbitEx", "xSpeed": 100, "ySpeed": 40}]},
    {"name": "Drag", "components": [{"type": "DragCamera"}]},
])

# A walker on open ground, a wall 4 units ahead of it; an introductory camera that gives way
# to the vehicle camera after half a second, and a pair that switches on the first frame.
def cameraPair(prefix, seconds):
    return [{"name": prefix + " Intro", "components": [{"type": "Camera"}]},
            {"name": prefix + " Vehicle", "active": False, "components": [{"type": "Camera"}]},
            {"name": prefix + " Switch", "components": [{"type": "Kameragecisi", "gecisSuresi": seconds,
                                                         "aracKamerasi": {"ref": prefix + " Vehicle"},
                                                         "araSahneKamerasi": {"ref": prefix + " Intro"}}]}]


walker = scene("walker", [
    sun, ground(),
    box("Wall", (0, 2, 5), (20, 4, 1), "Wall"),
    {"name": "Walker", "position": [-6, 1.1, -6],
     "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8}, {"type": "CharacterControl"}],
     "children": [{"name": "Camera", "position": [0, 0.7, 0], "components": [{"type": "Camera"}]}]},
] + cameraPair("Late", 0.5) + cameraPair("Early", 0))

# A car followed by the chase camera; each preset and slider adjuster switched off until the
# scenario switches it on; a hidden panel that the truck panel shows at start.
def preset(name, kind, vinc=True):
    c = {"type": kind, "enabled": False}
    if vinc:
        c["vinc"] = {"ref": "Chase", "component": "ChaseCamera"}
    return {"name": name, "components": [c]}


presets = scene("presets", [
    sun, ground(),
    box("Car", (0, 0.5, 0), (1.8, 1, 4), "Paint", body=True, tag="Player"),
    {"name": "Chase", "position": [0, 4, -10], "components": [{"type": "Camera"}, {"type": "ChaseCamera"}]},
    preset("Dozer", "dozerkamera"), preset("Crane", "kameravinc", vinc=False), preset("Palet", "paletcamera"),
    preset("Height", "kamerayuksek", vinc=False), preset("Distance", "kameraacisi", vinc=False),
    preset("Vtec", "kameraacisivtec", vinc=False),
    {"name": "Panel", "active": False},
    {"name": "Panel Host", "components": [{"type": "truckpanel", "panel": {"ref": "Panel"}}]},
])

here = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
for s in [orbit, walker, presets]:
    with open(os.path.join(here, s["name"] + ".json"), "w") as f:
        json.dump(s, f, indent=1)
        f.write("\n")
