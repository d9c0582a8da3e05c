# Writes the worksite props' prefabs (assets/prefabs/props/*.json): each prop's model with the
# colliders a vehicle can hit. Light things (cones, barriers, signs, pallets) are bodies a
# vehicle pushes over; fences, huts, containers, pipes, lamps and heaps stand fast.
# Run after changing a prop: python3 tools/prefabs/props.py
import json, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), '..', '..', 'assets', 'prefabs', 'props')


def box(center, size, trigger=False):
    c = {"type": "BoxCollider", "center": list(center), "size": list(size)}
    if trigger: c["isTrigger"] = True
    return c


def body(mass, com=None):
    b = {"type": "RigidBody", "mass": mass, "angularDrag": 0.2}
    if com: b["centerOfMass"] = list(com)
    return b


def prefab(name, root, components, nodes=None, tag=None, children=None):
    p = {"model": "models/props/%s.glb" % name, "name": root, "components": components}
    if tag: p["tag"] = tag
    if nodes: p["nodes"] = nodes
    if children: p["children"] = children
    return name, p


PROPS = [
    prefab("cone", "Traffic Cone", [body(4, (0, 0.15, 0)), box((0, 0.3, 0), (0.32, 0.6, 0.32))]),
    prefab("barrier", "Road Barrier", [body(60, (0, 0.3, 0)), box((0, 0.4, 0), (1.8, 0.8, 0.5))]),
    prefab("fence_panel", "Fence Panel", [box((0, 1.0, 0), (3.5, 2.0, 0.1)),
                                          box((0, 0.07, 0), (3.7, 0.14, 0.66))]),
    prefab("fence_gate", "Fence Gate",
           [box((-2, 1.15, 0), (0.12, 2.3, 0.12)), box((2, 1.15, 0), (0.12, 2.3, 0.12))],
           nodes={"Fence Gate/Gate": {"components": [box((1.93, 1.05, 0), (3.86, 1.9, 0.1))]}}),
    prefab("site_hut", "Site Hut", [box((0, 1.5, 0), (6.1, 2.9, 2.6)),
                                    box((0, 0.15, 1.6), (1.1, 0.3, 0.7))]),
    prefab("container", "Container", [box((0, 1.295, 0), (2.44, 2.59, 6.06))]),
    prefab("container_blue", "Container", [box((0, 1.295, 0), (2.44, 2.59, 6.06))]),
    prefab("pipe_stack", "Pipe Stack", [box((0, 0.62, 0), (2.4, 1.0, 2.8)),
                                        box((0, 1.4, 0), (2.4, 0.8, 1.8)),
                                        box((0, 2.1, 0), (2.4, 0.7, 0.9))]),
    prefab("pallet_bricks", "Pallet Bricks", [body(900, (0, 0.4, 0)), box((0, 0.43, 0), (1.2, 0.86, 1.0))]),
    prefab("pallet_bags", "Pallet Bags", [body(1100, (0, 0.4, 0)), box((0, 0.42, 0), (1.2, 0.84, 1.0))]),
    prefab("lamp_post", "Lamp Post", [box((0, 0.25, 0), (0.6, 0.5, 0.6)), box((0, 3.2, 0), (0.16, 5.6, 0.16))],
           # The light hangs under the lens, pointing down; the night sky switches on every light tagged "Lamp".
           children=[{"name": "Lamp Light", "tag": "Lamp", "position": [0, 5.72, 1.2], "rotation": [90, 0, 0],
                      "components": [{"type": "Light", "enabled": False, "lightType": "Spot",
                                      "color": [1, 0.9, 0.7, 1], "intensity": 3.0, "range": 16,
                                      "spotAngle": 110}]}]),
    prefab("spoil_heap", "Spoil Heap", [{"type": "MeshCollider"}], tag="Toprak"),
    prefab("road_sign_works", "Road Sign Works", [body(18, (0, 0.15, 0)), box((0, 0.04, 0), (0.7, 0.08, 0.5)),
                                                  box((0, 1.2, -0.02), (0.9, 1.1, 0.08))]),
    prefab("road_sign_keep_right", "Road Sign Keep Right", [body(18, (0, 0.15, 0)), box((0, 0.04, 0), (0.7, 0.08, 0.5)),
                                                            box((0, 1.2, -0.02), (0.66, 1.1, 0.08))]),
]

os.makedirs(OUT, exist_ok=True)
for name, p in PROPS:
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(p, f, indent=1)
        f.write("\n")
