# Writes the mobile crane's prefab (assets/prefabs/mobile_crane.json): its model with the carrier's
# body and wheels, the crane controller, supports and hook, the cable, lamps, sound and HUD.
# Run after changing the crane: python3 tools/prefabs/mobile_crane.py
import json, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "prefabs", "mobile_crane.json")
N = "Mobile Crane"
def R(p, c=None):
    r = {"ref": p if p.startswith(N) or p.startswith("Level") else N + "/" + p}
    if c: r["component"] = c
    return r
def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchoredPosition": list(pos), "size": list(size),
            "anchorMin": list(anchor), "anchorMax": list(anchor)}
def img(name, pos, size, color, children=None, extra=None, anchor=(0.5, 0.5), active=True, enabled=True):
    o = {"name": name, "components": [rect(pos, size, anchor), {"type": "Image", "color": color, **({} if enabled else {"enabled": False})}] + (extra or [])}
    if children: o["children"] = children
    if not active: o["active"] = False
    return o
def txt(name, pos, size, text, font=16, color=(1, 1, 1, 1), align="MiddleCenter", anchor=(0.5, 0.5), enabled=True):
    return {"name": name, "components": [rect(pos, size, anchor), {"type": "Text", "text": text, "fontSize": font, "color": list(color), "alignment": align, **({} if enabled else {"enabled": False})}]}
ORANGE = [1, 185 / 255, 0, 1]
# Buttons are big enough to hit with a thumb on a phone; their labels keep the old, tighter box.
BUTTON, LABEL = (90, 78), (86, 56)
def cell(col, row):
    # The buttons' grid, counted in columns leftward and rows upward from the bottom right corner.
    return (-50 - 96 * col, 50 + 84 * row)
def hold_button(name, pos, label, target, comp, press, size=BUTTON, color=(0.15, 0.16, 0.18, 0.85)):
    return img(name, pos, size, list(color), children=[txt("Label", (0, 0), LABEL, label, 14)],
               extra=[{"type": "Button", "onPointerDown": [{"target": target, "component": comp, "method": press}],
                       "onPointerUp": [{"target": target, "component": comp, "method": press + "dur"}]}], anchor=(1, 0))
# The sticks write the crane's and the hook's flags at the end of every frame, so a held button
# presses again each frame to keep its motion going for as long as it is held.
def repeat_button(name, pos, label, target, comp, press, size=BUTTON, color=(0.15, 0.16, 0.18, 0.85)):
    b = hold_button(name, pos, label, target, comp, press, size, color)
    me = C + "/Crane HUD/" + name
    button = [c for c in b["components"] if c["type"] == "Button"][0]
    button["onPointerDown"].append({"target": me, "component": "HeldButtonRepeat", "method": "press"})
    button["onPointerUp"].append({"target": me, "component": "HeldButtonRepeat", "method": "release"})
    b["components"].append({"type": "HeldButtonRepeat", "whileHeld": [{"target": target, "component": comp, "method": press}]})
    return b
def click_button(name, pos, label, target, comp, method, size=BUTTON, color=(0.15, 0.16, 0.18, 0.85), active=True):
    return img(name, pos, size, list(color), children=[txt("Label", (0, 0), LABEL, label, 14)],
               extra=[{"type": "Button", "onClick": [{"target": target, "component": comp, "method": method}]}], anchor=(1, 0), active=active)

legs = ["FL", "FR", "BL", "BR"]
# ---- HUD ----
# The panel's backgrounds and texts show only while the crane is powered.
# Below the level's goal bar and title, which span the top of the screen.
panel = img("Panel", (180, -330), (330, 200), [0.08, 0.09, 0.1, 0.8], anchor=(0, 1), enabled=False, children=[
    img("Slew Face", (-85, 15), (96, 96), [0.25, 0.27, 0.3, 1], enabled=False),
    img("Slew Dial", (-85, 15), (8, 84), [1, 1, 1, 1]),
    txt("Slew Label", (-85, 78), (110, 20), "SLEW", 13),
    # The side the upper faces, and beside it its slew angle in degrees.
    txt("Rotation", (-114, -50), (64, 24), "CENTER", 14, enabled=False),
    txt("Slew Angle Label", (-54, -42), (52, 14), "ANGLE", 11),
    txt("Slew Angle", (-54, -58), (52, 18), "0\u00b0", 15, enabled=False),
    img("Boom Face", (40, 15), (96, 96), [0.25, 0.27, 0.3, 1], enabled=False),
    img("Boom Dial", (40, 15), (8, 84), [1, 1, 1, 1]),
    txt("Boom Label", (40, 78), (110, 20), "BOOM", 13),
    txt("Extension Label", (125, 40), (70, 20), "EXT", 13),
    txt("Extension", (125, 12), (70, 30), "0", 22, enabled=False),
    img("Slew Icon", (-120, -82), (22, 22), ORANGE), txt("Slew Icon Label", (-82, -82), (50, 20), "SLEW", 11),
    img("Telescope Icon", (-30, -82), (22, 22), ORANGE), txt("Telescope Icon Label", (8, -82), (50, 20), "TELE", 11),
    img("Boom Icon", (60, -82), (22, 22), ORANGE), txt("Boom Icon Label", (98, -82), (50, 20), "BOOM", 11),
    # The power lamp shows with the panel, so nothing unlabelled stands on screen while off.
    img("Power Icon", (135, -40), (30, 30), [1, 1, 1, 1], enabled=False),
    txt("Power Label", (135, -66), (60, 16), "POWER", 11),
    # Dark socket under the lamp, so an unlit lamp still reads as one.
    img("Load Socket", (105, 78), (22, 22), [0.2, 0.2, 0.22, 1]),
    img("Connected", (105, 78), (22, 22), [0.1, 0.9, 0.2, 1], enabled=False),
    txt("Load Label", (140, 78), (50, 20), "LOAD", 11),
])
# Hangs from the top edge, so on any screen it slides down into view from above it.
warning = img("Warning", (135.786, 60), (640, 64), [0.85, 0.2, 0.1, 0.92], anchor=(0.5, 1), children=[
    txt("Message", (0, 0), (620, 56), "", 20, enabled=False)])
C = N
buttons = [
    click_button("Power", cell(0, 4), "POWER", C, "OrvikCompactCrane", "sistemgel", color=(0.55, 0.1, 0.1, 0.9)),
    click_button("Hook Button", cell(0, 3), "HOOK", C + "/Hook", "OrvikCompactHook", "sistemac"),
    # The level wires these to its load.
    img("Attach", cell(1, 3), BUTTON, [0.1, 0.5, 0.15, 0.9], anchor=(1, 0), active=False,
        children=[txt("Label", (0, 0), LABEL, "ATTACH", 14)], extra=[{"type": "Button"}]),
    img("Release", cell(1, 2), BUTTON, [0.15, 0.16, 0.18, 0.85], anchor=(1, 0),
        children=[txt("Label", (0, 0), LABEL, "RELEASE", 14)], extra=[{"type": "Button"}]),
    repeat_button("Slew Left", cell(3, 1), "SLEW L", C, "OrvikCompactCrane", "butongovdesol"),
    repeat_button("Slew Right", cell(2, 1), "SLEW R", C, "OrvikCompactCrane", "butongovdesag"),
    repeat_button("Boom Up", cell(3, 0), "BOOM UP", C, "OrvikCompactCrane", "butonanakolkaldir"),
    repeat_button("Boom Down", cell(2, 0), "BOOM DN", C, "OrvikCompactCrane", "butonanakolindir"),
    repeat_button("Extend", cell(1, 1), "EXTEND", C, "OrvikCompactCrane", "butonkolkisalt"),
    repeat_button("Retract", cell(1, 0), "RETRACT", C, "OrvikCompactCrane", "butonkoluzat"),
    repeat_button("Pay Out", cell(0, 1), "CABLE DN", C + "/Hook", "OrvikCompactHook", "butonipuzat"),
    repeat_button("Haul In", cell(0, 0), "CABLE UP", C + "/Hook", "OrvikCompactHook", "butonipksalt"),
    hold_button("Supports Open", cell(3, 2), "SUP OPEN", C, "OrvikCompactSupport", "butonac"),
    hold_button("Supports Close", cell(2, 2), "SUP CLOSE", C, "OrvikCompactSupport", "butonkapat"),
    click_button("Pads", cell(4, 2), "PADS", C, "OrvikCompactSupport", "butonstand"),
]
leg_buttons = {"name": "Legs", "components": [rect((-570, 134), (168, 168), (1, 0))], "children": [
    img(n, ((i % 2) * 84 - 42, 42 - (i // 2) * 84), (78, 78), [0.9, 0.9, 0.9, 1],
        children=[txt("Label", (0, 0), (52, 52), n, 14, (0, 0, 0, 1))],
        extra=[{"type": "Button", "onClick": [{"target": C, "component": "OrvikCompactSupport", "method": "Button" + n}]}])
    for i, n in enumerate(legs)]}
# The joystick package draws its own knob; the label says what each stick moves.
joysticks = [img("Joystick " + n, (x, 120), (170, 170), [0.2, 0.2, 0.22, 0.5], anchor=(a, 0),
                 extra=[{"type": "Joystick", "joystickName": n}],
                 children=[txt("Label", (0, -97), (200, 20), label, 12)])
             for n, x, a, label in [("vincana", 130, 0, "SLEW  /  BOOM"), ("vincyan", 340, 0, "CABLE  /  TELESCOPE")]]
hud = {"name": "Crane HUD", "components": [{"type": "Canvas", "enabled": False, "sortingOrder": 2}],
       "children": [panel, warning, leg_buttons] + buttons + joysticks}

# ---- components ----
crane = {"type": "OrvikCompactCrane",
 "startCrane": "P", "boomStand": R("Boom Rest"), "rotCrane": R("Upper"),
 "leftRotKey": "LeftArrow", "rightRotKey": "RightArrow", "aBRot": "LeftShift", "speedRot": 12,
 "forArrowKey": "S", "backArrowKey": "W", "aBKeyArrowFor": "LeftShift", "speedArrowFor": 1.6,
 "checkDis1": R("Upper/Boom/Retracted Tip"), "checkDis2": R("Upper/Boom/Boom Section 1/Boom Section 2/Boom Section 3/Boom Section 4/Boom Tip"),
 "rotCable1": R("Upper/Drum 1"), "rotCable2": R("Upper/Drum 2"), "speedRotCable": 120,
 **{k: v for i in range(1, 5) for k, v in [("arrow%d" % i, R("Upper/Boom/" + "/".join("Boom Section %d" % j for j in range(1, i + 1)))),
                                             ("minArrow%d" % i, [0, 0, 0]), ("maxArrow%d" % i, [0, 0, 5.0])]},
 "upArrow": "UpArrow", "downArrow": "DownArrow", "AB_UpEndDown": "LeftShift", "arrowUp": R("Upper/Boom"),
 "minValuearrowUp": 0, "maxValuearrowUp": 60, "speedArrowUp": 6, "speedArrowDislpay": 11,
 "upArrowCabin": "R", "downArrowCabin": "F", "AB_UpEndDownCabin": "LeftShift", "arrowCabin": R("Upper/Cabin Slide/Cabin Arm"),
 "maxValuearrowCabin": 24, "speedArrowCabin": 8,
 "arrowCabinForKey": "T", "arrowCabinBackKey": "G", "AB_CabinFor": "LeftShift", "arrowCabinFor": R("Upper/Cabin Slide"),
 "AF_min": [-0.98, 0.45, 3.0], "AF_max": [-0.98, 0.45, 2.2], "speedArrowCabinFor": 0.5,
 "cabin": R("Upper/Cabin Slide/Cabin Arm/Cabin"),
 "pisA1": R("Upper/Boom Ram Barrel"), "pisA2": R("Upper/Boom/Boom Ram Rod"),
 "pisB1": R("Upper/Cabin Slide/Cabin Ram Barrel"), "pisB2": R("Upper/Cabin Slide/Cabin Arm/Cabin Ram Rod"),
 "hookC1": R("Hook"),
 "panelCrane": [R("Crane HUD/Panel", "Image"), R("Crane HUD/Panel/Slew Face", "Image"), R("Crane HUD/Panel/Boom Face", "Image"),
                R("Crane HUD/Panel/Power Icon", "Image")],
 "panelRot": R("Crane HUD/Panel/Slew Dial", "Image"),
 "aR": R("Crane HUD/Panel/Slew Icon", "Image"), "aF": R("Crane HUD/Panel/Telescope Icon", "Image"), "aU": R("Crane HUD/Panel/Boom Icon", "Image"),
 "displayRot": R("Crane HUD/Panel/Rotation", "Text"),
 "displayRotAngle": R("Crane HUD/Panel/Slew Angle", "Text"), "distanceArrow": R("Crane HUD/Panel/Extension", "Text"),
 "powerCrane": R("Crane HUD/Panel/Power Icon", "Image"), "powerButton": R("Crane HUD/Power", "Image"), "arrowUpIm": R("Crane HUD/Panel/Boom Dial", "Image"),
 "panelInfo": R("Crane HUD/Warning", "Image"), "panelInfoText": R("Crane HUD/Warning/Message", "Text"),
 "minPanelInfo": 60, "maxPanelInfo": -140, "speedOpenPanel": 400,
 "lightCrane": [R("Upper/Beacon L", "Light"), R("Upper/Beacon R", "Light")], "speedLight": 0.4,
 "scriptC": R(N, "OrvikCompactSupport")}
sides = {"FL": -1, "FR": 1, "BL": -1, "BR": 1}
sup = {"type": "OrvikCompactSupport", "stand": "B", "forKey": "O", "backKey": "K", "supportForward": "LeftControl",
       "supportLift": "LeftAlt", "speedSupport": 0.6}
for n in legs:
    s = sides[n]
    sup.update({"light" + n: R("Crane HUD/Legs/" + n, "Image"), n: R("Crane HUD/Legs/" + n, "Button"),
                "support" + n: R("Beam " + n), "minSupport" + n: s * 2.6, "maxSupport" + n: s * 1.28,
                "lift" + n: R("Beam " + n + "/Leg " + n), "minLift" + n: -0.333, "maxLift" + n: 0,
                "supportDet" + n: R("Pad Stow " + n + "/Pad " + n), "pointCrane" + n: R("Pad Stow " + n),
                "pointLift" + n: R("Beam " + n + "/Leg " + n + "/Pad Point " + n), "disSupport_" + n: R("Support Ref " + n)})
wheel_names = ["FL", "FR", "ML", "MR", "BL", "BR"]
axles = [2.6, -1.5, -2.9]
wheel_colliders = {"name": "Wheel Colliders", "children": [
    {"name": w, "position": [(-1.05 if i % 2 == 0 else 1.05), 0.7, axles[i // 2]],
     "components": [{"type": "WheelCollider", "radius": 0.55, "suspensionDistance": 0.3, "mass": 60,
                     "suspensionSpring": {"spring": 160000, "damper": 16000, "targetPosition": 0.5}}]}
    for i, w in enumerate(wheel_names)]}
body = {"type": "CraneCarrierBody", "body": R(N, "RigidBody"),
        "steeredWheels": [R("Wheel Colliders/FL", "WheelCollider"), R("Wheel Colliders/FR", "WheelCollider")],
        "drivenWheels": [R("Wheel Colliders/" + w, "WheelCollider") for w in wheel_names[2:]],
        "steeredWheelModels": [R("Wheel FL"), R("Wheel FR")],
        "drivenWheelModels": [R("Wheel " + w) for w in wheel_names[2:]],
        "motorTorque": 2500, "brakeTorque": 9000, "maxSteerAngle": 28, "topSpeed": 30, "lightsKey": "L",
        "lights": [R("Lamps/Head L", "Light"), R("Lamps/Head R", "Light")],
        "engineSound": R("Sounds/Engine", "AudioSource"), "basePitch": 0.9}
hook = {"type": "OrvikCompactHook", "rigArrow": R("Upper/Boom/Boom Section 1/Boom Section 2/Boom Section 3/Boom Section 4/Boom Tip", "RigidBody"),
        "onHook": "H", "upHookKey": "X", "downHookKey": "Z", "abHookKey": "LeftShift", "speedHook": 1.2,
        "startPointHook": R("Chassis/Hook Stow"), "pointLineHook": R("Hook/Rope Point"),
        "rotLeft": "Q", "rotRight": "E", "abKey": "LeftShift", "speedRot": 400, "rotCable2": R("Upper/Drum 2"), "speedRotCable": 120,
        "decalPoint": R("Hook Marker"), "connectedIm": R("Crane HUD/Panel/Connected", "Image"), "butonbahla": R("Crane HUD/Attach")}
prefab = {
 "model": "models/mobile_crane.glb", "name": N, "tag": "Player",
 "components": [
    {"type": "RigidBody", "mass": 9000, "angularDrag": 0.2},
    {"type": "BoxCollider", "center": [0, 1.0, -0.3], "size": [2.5, 0.55, 8.5]},
    {"type": "BoxCollider", "center": [0, 1.65, 3.6], "size": [2.4, 1.0, 1.0]},
    {"type": "BoxCollider", "center": [0, 2.0, -2.1], "size": [2.2, 1.0, 2.9]},
    {**body, "enabled": False}, {**crane, "enabled": False}, {**sup, "enabled": False}],
 "nodes": {
    N + "/Upper/Boom/Boom Section 1/Boom Section 2/Boom Section 3/Boom Section 4/Boom Tip": {"components": [{"type": "RigidBody", "isKinematic": True}]},
    N + "/Hook": {"components": [{"type": "BoxCollider", "center": [0, 0.7, 0], "size": [0.5, 1.1, 0.34]}, hook]},
    N + "/Upper/Beacon L": {"components": [{"type": "Light", "enabled": False, "color": [1, 0.55, 0.05, 1], "intensity": 2, "range": 6}]},
    N + "/Upper/Beacon R": {"components": [{"type": "Light", "enabled": False, "color": [1, 0.55, 0.05, 1], "intensity": 2, "range": 6}]},
    N + "/Chassis": {"children": [{"name": "Hook Stow", "position": [0, 1.05, 5.35]}]},
 },
 "children": [
    wheel_colliders,
    {"name": "Lamps", "children": [
        {"name": "Head L", "position": [-0.9, 1.0, 4.2], "components": [{"type": "Light", "enabled": False, "lightType": "Spot", "color": [1, 0.95, 0.8, 1], "intensity": 2, "range": 30, "spotAngle": 50}]},
        {"name": "Head R", "position": [0.9, 1.0, 4.2], "components": [{"type": "Light", "enabled": False, "lightType": "Spot", "color": [1, 0.95, 0.8, 1], "intensity": 2, "range": 30, "spotAngle": 50}]}]},
    {"name": "Sounds", "children": [
        {"name": "Engine", "components": [{"type": "AudioSource", "clip": {"asset": "engine_loop"}, "loop": True, "playOnAwake": False, "volume": 0.6}]}]},
    {"name": "Hook Marker", "active": False, "scale": [0.8, 1, 0.8], "components": [{"type": "MeshRenderer", "mesh": "quad", "materials": [{"asset": "Marker"}]}]},
    {"name": "Cable", "components": [{"type": "LineRenderer", "startWidth": 0.04, "endWidth": 0.04, "startColor": [0.1, 0.1, 0.1, 1], "endColor": [0.1, 0.1, 0.1, 1]},
                                     {"type": "CraneCable", "boomTip": R("Upper/Boom/Boom Section 1/Boom Section 2/Boom Section 3/Boom Section 4/Boom Tip"), "hookTop": R("Hook/Cable End")}]},
    hud,
 ]}
prefab["nodes"][N + "/Hook"]["children"] = [{"name": "Cable End", "position": [0, 1.2, 0]}]
with open(OUT, "w", encoding="utf-8") as f:
    json.dump(prefab, f, indent=1, ensure_ascii=False)
    f.write("\n")
