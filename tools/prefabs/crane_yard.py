# Writes the crane yard of the "wrecker" set's first level into assets/scenes/wrecker.json: the
# mobile crane, the tow truck with its trailer, a load to lift onto the trailer, the mode switch
# and the crane camera. Run after changing the yard: python3 tools/prefabs/crane_yard.py
import json, os, re
p = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "wrecker.json")
text = open(p).read()
d = json.loads(text)
mats = d["assets"]["materials"]
mats.update({"Boom": {"color": [0.85, 0.2, 0.1, 1]}, "Chassis": {"color": [0.12, 0.12, 0.13, 1]},
             "Glass": {"color": [0.2, 0.3, 0.4, 1]}, "Tyre": {"color": [0.06, 0.06, 0.06, 1]},
             "Rim": {"color": [0.7, 0.7, 0.72, 1]},
             "HeadLamp": {"color": [0.9, 0.9, 0.85, 1], "emissionColor": [1, 0.95, 0.8, 1]},
             "TailLamp": {"color": [0.6, 0.05, 0.05, 1]}, "ReverseLamp": {"color": [0.85, 0.85, 0.85, 1]},
             "Indicator": {"color": [0.9, 0.5, 0.05, 1]}, "Marker": {"color": [0.95, 0.15, 0.1, 0.8]},
             "Rope": {"color": [0.1, 0.1, 0.1, 1]}})
clips = d["assets"]["clips"]
for c in ["engine_loop", "engine_start", "engine_stop", "lift_motion", "lift_stop", "click", "indicator"]:
    clips.setdefault(c, {"file": "sounds/%s.wav" % c})
L = "Level 0"
lvl = [o for o in d["objects"] if o["name"] == L][0]
keep = [c for c in lvl["children"] if c["name"] in ("Manager", "Finish Zone", "Canvas")]
R = lambda p, c=None: {"ref": p, **({"component": c} if c else {})}
def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchoredPosition": list(pos), "size": list(size), "anchorMin": list(anchor), "anchorMax": list(anchor)}
def txt(name, pos, size, text, font=16):
    return {"name": name, "components": [rect(pos, size), {"type": "Text", "text": text, "fontSize": font, "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}]}
def button(name, pos, label, method, color):
    return {"name": name, "components": [rect(pos, (120, 54), (0.5, 1)), {"type": "Image", "color": color},
            {"type": "Button", "onClick": [{"target": L + "/Mode Switch", "component": "MenuSceneSym", "method": method}]}],
            "children": [txt("Label", (0, 0), (120, 54), label, 16)]}
crane = L + "/Mobile Crane"
truck = L + "/Towtruck"
trailer = L + "/Trailer"
load = L + "/Load"
mode = L + "/Mode Switch"
objects = [
    {"name": "Yard Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
    {"prefab": "mobile_crane", "name": "Mobile Crane", "position": [0, 0, 0],
     "set": {"Mobile Crane/Hook#OrvikCompactHook.g1": R(mode, "MenuSceneSym"),
             "Mobile Crane/Crane HUD/Attach#Button.onClick": [{"target": load, "component": "Cargo", "method": "bagla"}],
             "Mobile Crane/Crane HUD/Release#Button.onClick": [{"target": load, "component": "Cargo", "method": "cikar"}]}},
    {"prefab": "towtruck", "name": "Towtruck", "tag": "cekici", "position": [11, 0, 6.2],
     "set": {"Towtruck#OrvikTruckController.trailerScript": [R(trailer, "TruckTrailer")],
             "Towtruck#CouplingIcon.trailers": [R(trailer, "TruckTrailer")]}},
    {"prefab": "trailer", "name": "Trailer", "position": [11, 0, -1.6],
     "set": {"Trailer#TruckTrailer.truckBody": R(truck, "RigidBody"),
             "Trailer#TruckTrailer.connectedIcon": R(truck + "/HUD/Connected", "Image")}},
    # Unscaled, so that the hitch's hang length reads in metres.
    {"name": "Load", "tag": "Cargo", "layer": 12, "position": [0, 0.6, 9.0],
     "components": [{"type": "BoxCollider", "size": [1.2, 1.2, 1.2]}, {"type": "RigidBody", "mass": 50, "drag": 1.5},
                    {"type": "Cargo", "scriptM2": R(crane + "/Hook", "OrvikCompactHook"), "scriptM3": R(mode, "MenuSceneSym"),
                     "connectedKey": "C", "matLine": {"asset": "Rope"}, "m_StartWidth": 0.03, "m_EndWidth": 0.03,
                     "pointLine1": R(load + "/Lug 1"), "pointLine2": R(load + "/Lug 2"),
                     "pointLine3": R(load + "/Lug 3"), "pointLine4": R(load + "/Lug 4")}],
     "children": [{"name": "Crate", "scale": [1.2, 1.2, 1.2], "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"asset": "Crate"}]}]}] +
                 [{"name": "Lug %d" % (i + 1), "position": [x, 0.6, z]} for i, (x, z) in enumerate([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)])]},
    {"name": "Mode Switch", "components": [
        {"type": "MenuSceneSym", "onMenu": "M", "onMouse": "Tab", "menuCanvas": R(L + "/Mode Switch/Menu", "Canvas"),
         "scriptC1": R(crane, "CraneCarrierBody"), "scriptC2": R(crane, "OrvikCompactCrane"),
         "scriptC4": R(crane, "OrvikCompactSupport"), "scriptC5": R(crane + "/Hook", "OrvikCompactHook"),
         "canvasCompact": R(crane + "/Crane HUD", "Canvas"), "scriptT1": R(truck, "OrvikTruckController"),
         "canvasTruck": R(truck + "/HUD", "Canvas"), "startEngine": {"asset": "engine_start"},
         "stopEngine": {"asset": "engine_stop"}, "engine": {"asset": "engine_loop"}, "infoKey": "I",
         "ifStart_Bool_Compact": False, "ifStart_Bool_Truck": False,
         "infoCraneCompact": R(L + "/Mode Switch/Menu/Crane Info", "Image"), "infoTruck": R(L + "/Mode Switch/Menu/Truck Info", "Image"),
         "window": R(L + "/Mode Switch/Modes/Window", "Image"), "craneCompact": R(L + "/Mode Switch/Modes/Crane", "Image"),
         "truck": R(L + "/Mode Switch/Modes/Truck", "Image")}],
     "children": [
        {"name": "Modes", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
            {"name": "Window", "components": [rect((0, -40), (280, 70), (0.5, 1)), {"type": "Image", "color": [0.05, 0.05, 0.06, 0.7]}]},
            button("Crane", (-65, -40), "CRANE", "OnClick_Crane_Compact", [0.93, 0.56, 0.06, 1]),
            button("Truck", (65, -40), "TRUCK", "OnClick_Truck", [0.2, 0.45, 0.8, 1])]},
        {"name": "Menu", "components": [{"type": "Canvas", "enabled": False, "sortingOrder": 4}], "children": [
            {"name": "Crane Info", "components": [rect((-220, 0), (400, 300)), {"type": "Image", "enabled": False, "color": [0.1, 0.1, 0.12, 0.9]}],
             "children": [txt("Text", (0, 0), (380, 280), "CRANE  P power  Shift+arrows slew/boom  Shift+W/S telescope  Shift+R/F cabin lift  Shift+T/G cabin slide  H hook  Shift+Z/X cable  C hook/release load  Shift+Q/E turn load  O/K+Ctrl beams  O/K+Alt legs  B pads  Tab free pointer", 14)]},
            {"name": "Truck Info", "components": [rect((220, 0), (400, 300)), {"type": "Image", "enabled": False, "color": [0.1, 0.1, 0.12, 0.9]}],
             "children": [txt("Text", (0, 0), (380, 280), "TRUCK  W/S drive  A/D steer  Space brake  T couple trailer  L lights", 14)]}]}]},
    {"name": "Crane Camera", "position": [0, 8, -12], "components": [
        {"type": "Camera", "depth": 1, "fieldOfView": 55, "farClipPlane": 500},
        {"type": "CameraOrvik", "orvikCraneCompact": R(crane), "OrvikTruck": R(truck), "startPositionCam": R(crane),
         "distance": 22, "x": 35, "y": 25, "menuScript": R(mode, "MenuSceneSym")}]},
]
lvl["children"] = keep[:1] + objects + keep[1:]


# The rest of the file is other levels' work: only the level and the two asset tables are
# rewritten in place, in the file's own compact layout.
def compact(v, indent):
    one = json.dumps(v)
    if len(one) + indent <= 150 or not isinstance(v, (dict, list)) or all(not isinstance(x, (dict, list)) for x in (v.values() if isinstance(v, dict) else v)):
        return one
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        rows = ["%s%s: %s" % (pad, json.dumps(k), compact(x, indent + 2)) for k, x in v.items()]
        return "{\n" + ",\n".join(rows) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + compact(x, indent + 2) for x in v) + "\n" + " " * indent + "]"

def splice(text, marker, value, indent):
    start = re.search(marker, text).start()
    _, end = json.JSONDecoder().raw_decode(text, start)
    return text[:start] + compact(value, indent) + text[end:]

text = splice(text, r'\{\s*"name": "Level 0"', lvl, 4)
text = splice(text, r'(?<="materials": )\{', mats, 4)
text = splice(text, r'(?<="clips": )\{', clips, 4)
json.loads(text)
open(p, "w").write(text)
