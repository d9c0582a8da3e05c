# Writes the road vehicles' prefabs (assets/prefabs/*.json): each machine's model with its
# physics, lamps, sounds and HUD. Run after changing a vehicle: python3 tools/prefabs/vehicles.py
import json, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'prefabs', '')

def rect(pos, size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchoredPosition": list(pos), "size": list(size),
            "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5]}

def fill():
    return {"type": "RectTransform", "anchoredPosition": [0, 0], "size": [0, 0], "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5]}

def label(text, size=20, color=(0.1, 0.1, 0.1, 1)):
    return {"name": "Label", "components": [fill(), {"type": "Text", "text": text, "fontSize": size, "color": list(color), "alignment": "MiddleCenter"}]}

def ui(name, pos, size, comps, children=None, active=True, anchor=(0.5, 0.5)):
    o = {"name": name, "components": [rect(pos, size, anchor)] + comps}
    if children: o["children"] = children
    if not active: o["active"] = False
    return o

def icon(name, x, text, color=(1, 1, 1, 245/255), enabled=True, y=-300):
    return ui(name, (x, y), (110, 56), [{"type": "Image", "color": list(color), "enabled": enabled}], [label(text, 18)])

def call(target, comp, method, args=None):
    c = {"target": target, "component": comp, "method": method}
    if args is not None: c["args"] = args
    return c

def button(name, pos, size, text, color, down=None, up=None, click=None, extra=None, text_color=(1, 1, 1, 1), sprite=None):
    b = {"type": "Button"}
    image = {"type": "Image", "color": list(color)}
    if sprite: image["sprite"] = {"asset": sprite}
    if down: b["onPointerDown"] = down
    if up: b["onPointerUp"] = up
    if click: b["onClick"] = click
    return ui(name, pos, size, [image, b] + (extra or []), [label(text, 22, text_color)])

# An on-screen button that stands for a key and / or an axis of a machine that reads the
# keyboard (`path` is the button's own object).
def screen_button(path, pos, size, text, color, key=None, axis=None, value=1, text_color=(1, 1, 1, 1)):
    sc = {"type": "ScreenControl", "value": value}
    if key: sc["key"] = key
    if axis: sc["axis"] = axis
    name = path.rsplit("/", 1)[1]
    return button(name, pos, size, text, color, down=[call(path, "ScreenControl", "press")],
                  up=[call(path, "ScreenControl", "release")], extra=[sc], text_color=text_color)

# A desktop key for the on-screen button it sits on (held, it presses the button).
def key(name, modifier=None):
    k = {"type": "ButtonKey", "key": name}
    if modifier: k["modifier"] = modifier
    return k

def ref(path, comp=None):
    r = {"ref": path}
    if comp: r["component"] = comp
    return r

# rolling: the tyre's rolling resistance, a torque in newton metres against its spin.
# On a screen wider than 16:9 the canvas is wider than its reference: the controls either
# side go to that side's edge, under the thumbs, and what is in the middle stays there.
def to_edges(hud, half_width=640, side=300):
    for child in hud["children"]:
        r = child["components"][0]
        if r.get("type") != "RectTransform" or r["anchorMin"] != [0.5, 0.5] or r["anchorMax"] != [0.5, 0.5]:
            continue
        x = r["anchoredPosition"][0]
        if r["size"] == [0, 0] and x == 0 and "children" in child:
            r["anchorMin"], r["anchorMax"] = [0, 0], [1, 1]  # a plain group: fill, then its own
            to_edges(child, half_width, side)
        elif abs(x) >= side:
            edge = 0 if x < 0 else 1
            r["anchorMin"] = r["anchorMax"] = [edge, 0.5]
            r["anchoredPosition"] = [x + half_width if x < 0 else x - half_width, r["anchoredPosition"][1]]
    return hud

def wheelcol(name, pos, radius, spring, damper, susp=0.3, mass=40, grip=None, rolling=None):
    w = {"type": "WheelCollider", "radius": radius, "mass": mass,
         "suspensionDistance": susp, "suspensionSpring": {"spring": spring, "damper": damper, "targetPosition": 0.5}}
    if grip: w["forwardFriction"] = {"stiffness": grip}
    if rolling: w["wheelDampingRate"] = rolling
    return {"name": name, "position": list(pos), "components": [w]}

def light(kind, color, rng, intensity, on=False):
    return {"type": "Light", "enabled": on, "lightType": kind, "color": color, "intensity": intensity, "range": rng, "spotAngle": 55}

def source(name, clip, loop=False, play=False, volume=1.0, blend=0.0):
    return {"name": name, "components": [{"type": "AudioSource", "clip": {"asset": clip}, "loop": loop, "playOnAwake": play, "volume": volume, "spatialBlend": blend}]}

def speed_panel():
    return ui("Speed", (-540, 300), (180, 70), [{"type": "Image", "color": [0.05, 0.07, 0.1, 0.75]}], [
        ui("Value", (-30, 0), (100, 60), [{"type": "Text", "text": "0", "fontSize": 40, "color": [1, 1, 1, 1], "alignment": "MiddleRight"}]),
        ui("Unit", (50, -8), (60, 30), [{"type": "Text", "text": "km/h", "fontSize": 18, "color": [0.8, 0.8, 0.8, 1], "alignment": "MiddleLeft"}])])

# ---------------------------------------------------------------- tow truck
def towtruck():
    R = "Towtruck"
    keys = ["FL", "FR", "BL1", "BL2", "BR1", "BR2"]
    pos = {"FL": (-1.05, 2.4), "FR": (1.05, 2.4), "BL1": (-1.05, -1.5), "BL2": (-1.05, -2.8), "BR1": (1.05, -1.5), "BR2": (1.05, -2.8)}
    # Firm grip along the rolling line: service braking against reverse torque keeps the
    # rear wheels turning.
    cols = [wheelcol(k, (x, 0.55, z), 0.5, 90000, 9000, grip=1.5, rolling=60) for k, (x, z) in pos.items()]
    nodes = {}
    def lamp(node, l, glow=True):
        comps = [l] + ([{"type": "LampGlow", "lamp": ref(R + "/" + node, "Light")}] if glow else [])
        nodes[R + "/" + node] = {"components": comps}
    for s in ("L", "R"):
        lamp("Head Lamp " + s, light("Spot", [1, 0.95, 0.8, 1], 35, 2.2), glow=False)
        lamp("Brake Lamp " + s, light("Point", [1, 0.1, 0.05, 1], 4, 1.5))
        lamp("Reverse Lamp " + s, light("Point", [1, 1, 1, 1], 5, 1.2))
    for s in ("FL", "FR", "BL", "BR"):
        lamp("Indicator " + s, light("Point", [1, 0.55, 0.05, 1], 3, 1.5))
    hud = {"name": "HUD", "components": [{"type": "Canvas", "sortingOrder": 1, "referenceResolution": [1280, 720]}], "children": [
        speed_panel(),
        icon("LightIcon", -560, "LIGHT"), icon("TurnIcon", -440, "BLINK"), icon("BrakeIcon", -320, "BRAKE"),
        icon("Connected", -200, "HITCH", (72/255, 1, 76/255, 245/255), enabled=False),
        dict(icon("Coupled", -80, "TOWING", (72/255, 1, 76/255, 245/255)), active=False),
        ui("Lift", (-565, 170), (100, 180), [{"type": "Image", "color": [0.05, 0.07, 0.1, 0.75]}], [
            # Filled from its left edge, turned to fill from the bottom up.
            ui("Bar", (0, -5), (140, 40), [{"type": "Image", "color": [0.3, 0.6, 1, 0.95], "fillAmount": 0, "rotation": 90}]),
            ui("Label", (0, 80), (100, 20), [{"type": "Text", "text": "LIFT", "fontSize": 16, "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}])]),
        ui("Help", (0, -345), (1200, 30), [{"type": "Text", "text": "Up/Down throttle, brake, reverse  Left/Right steer  Space hand brake  Shift sport  L lights  K blink  PgUp/PgDn lift  T trailer",
                                          "fontSize": 16, "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}]),
        # Touch: each key and axis the truck reads has a held button.
        screen_button(R + "/HUD/Gas", (560, -150), (120, 150), "GAS", [0.15, 0.6, 0.2, 0.9], axis="Vertical", value=1),
        screen_button(R + "/HUD/Brake", (420, -175), (120, 100), "BRAKE", [0.75, 0.15, 0.12, 0.9], axis="Vertical", value=-1),
        screen_button(R + "/HUD/Left", (-560, -170), (110, 100), "<", [1, 1, 1, 0.85], axis="Horizontal", value=-1, text_color=(0.1, 0.1, 0.1, 1)),
        screen_button(R + "/HUD/Right", (-430, -170), (110, 100), ">", [1, 1, 1, 0.85], axis="Horizontal", value=1, text_color=(0.1, 0.1, 0.1, 1)),
        screen_button(R + "/HUD/Hand Brake", (420, -80), (120, 76), "HAND", [0.75, 0.15, 0.12, 0.9], key="Space"),
        screen_button(R + "/HUD/Sport", (560, -30), (120, 76), "SPORT", [0.95, 0.75, 0.1, 0.9], key="LeftShift", text_color=(0.1, 0.1, 0.1, 1)),
        screen_button(R + "/HUD/Lights", (560, 52), (120, 76), "LIGHTS", [0.9, 0.9, 0.9, 0.9], key="L", text_color=(0.1, 0.1, 0.1, 1)),
        screen_button(R + "/HUD/Blink", (420, 2), (120, 76), "BLINK", [0.95, 0.55, 0.05, 0.9], key="K"),
        screen_button(R + "/HUD/Lift Up", (560, 134), (120, 76), "LIFT UP", [0.1, 0.45, 0.75, 0.9], key="PageUp"),
        screen_button(R + "/HUD/Lift Down", (420, 84), (120, 76), "LIFT DN", [0.1, 0.45, 0.75, 0.9], key="PageDown"),
        screen_button(R + "/HUD/Couple", (420, 166), (120, 76), "TRAILER", [0.2, 0.7, 0.3, 0.9], key="T")]}
    ctrl = {"type": "OrvikTruckController",
        "trucRig": ref(R, "RigidBody"), "centerOfMass": ref(R + "/CenterOfMass"),
        **{"wheelCol" + k: ref(R + "/WheelColliders/" + k, "WheelCollider") for k in keys},
        **{"wheel" + k: ref(R + "/Wheel " + k) for k in keys},
        "motor": 1500, "spotrMotor": 2600, "maxMotor": 16, "steer": 32, "brace": 3000, "maxBrace": 6000, "T": 2500, "M": 800,
        "sportMotor": "LeftShift", "braceKeye": "Space", "headlightsKey": "L", "trunSignalKey": "K",
        "wheelUpKey": "PageUp", "wheelDownKey": "PageDown",
        "speedWheelUp": 0.25, "maxminWheelUp": 0, "minWheelUp": -0.45, "maxWheelUp": 0,
        "wheelUpSound": ref(R + "/Sounds/Lift", "AudioSource"), "clip1": {"asset": "lift_motion"}, "clip2": {"asset": "lift_stop"},
        "reversBL": ref(R + "/Reverse Lamp L", "Light"), "reversBR": ref(R + "/Reverse Lamp R", "Light"),
        "braceBL": ref(R + "/Brake Lamp L", "Light"), "braceBR": ref(R + "/Brake Lamp R", "Light"),
        "headlights": [ref(R + "/Head Lamp L", "Light"), ref(R + "/Head Lamp R", "Light")],
        "trunSignal": [ref(R + "/Indicator " + s, "Light") for s in ("FL", "FR", "BL", "BR")],
        "matLight": {"asset": "towtruck.glb/Head Lamp"},
        "headlightsSound": ref(R + "/Sounds/Click", "AudioSource"), "trunSignalSound": ref(R + "/Sounds/Ticker", "AudioSource"),
        "motorSound": ref(R + "/Sounds/Engine", "AudioSource"),
        "turnSignalIm": ref(R + "/HUD/TurnIcon", "Image"), "lightIm": ref(R + "/HUD/LightIcon", "Image"),
        "brakeIm": ref(R + "/HUD/BrakeIcon", "Image"), "connectedImGreen": ref(R + "/HUD/Connected", "Image"),
        "speedTruck": ref(R + "/HUD/Speed/Value", "Text"), "rayTruck": ref(R + "/RayPoint"), "trailerScript": []}
    # The cab's side mirrors: glass on the back of each housing, reflecting what is behind.
    mirrors = [{"name": "Mirror " + side, "position": [x, 2.2, 2.965], "rotation": [-90, 0, 0], "scale": [0.022, 1, 0.03],
                "components": [{"type": "MeshRenderer", "mesh": "plane", "castShadows": False,
                                "materials": [{"asset": "Mirror Glass"}]},
                               {"type": "MirrorReflection"}]} for side, x in (("L", -1.36), ("R", 1.36))]
    return {"model": "models/towtruck.glb", "name": R, "tag": "cekici",
        "assets": {"materials": {"Mirror Glass": {"shader": "Mirror", "color": [0.85, 0.88, 0.92, 1]}}}, "components": [
        # Framed with its trailer behind it; the level's own camera orbits it.
        {"type": "CameraFocus", "distance": 16, "height": 10, "aimHeight": 0.5, "aimAhead": -5, "orbit": False},
        {"type": "RigidBody", "mass": 4000, "angularDrag": 0.1},
        {"type": "BoxCollider", "center": [0, 1.25, 0.3], "size": [2.4, 1.3, 6.4]},
        {"type": "BoxCollider", "center": [0, 2.4, 2.35], "size": [2.4, 1.1, 1.9]},
        ctrl,
        {"type": "WheelLiftGauge", "truck": ref(R, "OrvikTruckController"), "bar": ref(R + "/HUD/Lift/Bar", "Image")},
        # The scene that places the truck lists its trailers here as in trailerScript.
        {"type": "CouplingIcon", "trailers": [], "icon": ref(R + "/HUD/Coupled")}],
        "nodes": nodes,
        "children": [
            {"name": "CenterOfMass", "position": [0, 0.9, 0.3]},
            {"name": "RayPoint", "position": [0, 1.06, -3.45]},
            {"name": "WheelColliders", "children": cols},
            {"name": "Sounds", "children": [
                source("Engine", "engine_loop", loop=True, play=True, volume=0.6),
                source("Lift", "lift_motion", loop=True), source("Click", "click"),
                source("Ticker", "indicator", loop=True)]},
            to_edges(hud)] + mirrors}

# ---------------------------------------------------------------- trailer
def trailer():
    R = "Trailer"
    pos = {"FL": (-1.05, 1.6), "FR": (1.05, 1.6), "BL": (-1.05, -1.6), "BR": (1.05, -1.6)}
    cols = [wheelcol(k, (x, 0.55, z), 0.45, 40000, 4000) for k, (x, z) in pos.items()]
    nodes = {R + "/Wheel " + k: {"components": [{"type": "WheelVisual", "wheel": ref(R + "/WheelColliders/" + k, "WheelCollider")}]} for k in pos}
    nodes[R + "/Hitch"] = {"layer": 10, "components": [{"type": "BoxCollider", "size": [0.4, 0.2, 0.4]}]}
    return {"model": "models/trailer.glb", "name": R, "components": [
        {"type": "RigidBody", "mass": 900, "angularDrag": 0.1, "centerOfMass": [0, 0.7, 0]},
        {"type": "BoxCollider", "center": [0, 1.15, 0], "size": [2.5, 0.4, 6.0]},
        {"type": "ConfigurableJoint"},
        {"type": "TruckTrailer", "hitch": ref(R + "/Hitch"), "wheels": [ref(R + "/WheelColliders/" + k, "WheelCollider") for k in pos]}],
        "nodes": nodes,
        "children": [
            {"name": "Deck", "tag": "OnCargoTrailer", "layer": 11, "position": [0, 1.36, 0], "components": [{"type": "BoxCollider", "size": [2.4, 0.08, 5.8]}]},
            {"name": "WheelColliders", "children": cols}]}

# ---------------------------------------------------------------- parking kit's car
def parking_car():
    R = "Car"
    pos = {"FL": (-0.78, 1.28), "FR": (0.78, 1.28), "BL": (-0.78, -1.3), "BR": (0.78, -1.3)}
    cols = [wheelcol(k, (x, 0.48, z), 0.33, 30000, 3000, susp=0.22, mass=20) for k, (x, z) in pos.items()]
    nodes = {R + "/Wheel " + k: {"components": [{"type": "WheelVisual", "wheel": ref(R + "/WheelColliders/" + k, "WheelCollider")}]} for k in pos}
    IS = R + "/Controls"
    steer_buttons = [
        button("Left", (-560, -250), (110, 110), "<", [1, 1, 1, 0.85],
               down=[call(IS + "/HUD/Arrows/Left", "HeldButtonRepeat", "press")],
               up=[call(IS + "/HUD/Arrows/Left", "HeldButtonRepeat", "release"), call(IS, "InputSystem", "SteerRelease")],
               extra=[{"type": "HeldButtonRepeat", "whileHeld": [call(IS, "InputSystem", "Steer", [False])]}, key("LeftArrow")], text_color=(0.1, 0.1, 0.1, 1)),
        button("Right", (-420, -250), (110, 110), ">", [1, 1, 1, 0.85],
               down=[call(IS + "/HUD/Arrows/Right", "HeldButtonRepeat", "press")],
               up=[call(IS + "/HUD/Arrows/Right", "HeldButtonRepeat", "release"), call(IS, "InputSystem", "SteerRelease")],
               extra=[{"type": "HeldButtonRepeat", "whileHeld": [call(IS, "InputSystem", "Steer", [True])]}, key("RightArrow")], text_color=(0.1, 0.1, 0.1, 1))]
    hud = {"name": "HUD", "components": [{"type": "Canvas", "sortingOrder": 1, "referenceResolution": [1280, 720]}], "children": [
        speed_panel(),
        ui("Wheel", (-480, -220), (220, 220), [
            {"type": "ParkSteeringWheel", "wheelImage": ref(IS + "/HUD/Wheel/Rim", "Image"), "keyLeft": "LeftArrow", "keyRight": "RightArrow", "axis": "Horizontal"}],
           [ui("Rim", (0, 0), (220, 220), [{"type": "Image", "sprite": {"asset": "Steering Wheel"}}])]),
        ui("Arrows", (0, 0), (0, 0), [], steer_buttons, active=False),
        button("Gas", (560, -120), (120, 170), "GAS", [0.15, 0.6, 0.2, 0.9],
               down=[call(IS, "InputSystem", "Throttle")], up=[call(IS, "InputSystem", "ThrottleRelease")], extra=[key("UpArrow"), key("W")]),
        button("Brake", (410, -145), (120, 120), "BRAKE", [0.75, 0.15, 0.12, 0.9],
               down=[call(IS, "InputSystem", "Brake", [True])], up=[call(IS, "InputSystem", "Brake", [False])], extra=[key("Space"), key("S")]),
        button("Reverse", (410, -40), (120, 76), "R", [1, 1, 1, 1], click=[call(IS, "InputSystem", "ToggleReversing")],
               extra=[key("R")], sprite="Reverse Off"),
        button("Horn", (560, 30), (120, 76), "HORN", [0.95, 0.75, 0.1, 0.9],
               down=[call(IS, "ParkHorn", "HornOn")], up=[call(IS, "ParkHorn", "HornOff")], text_color=(0.1, 0.1, 0.1, 1), extra=[key("H")]),
        button("Camera", (560, 115), (120, 76), "CAM", [0.9, 0.9, 0.9, 0.9], click=[call(IS, "ParkCameraManager", "NextCamera")], text_color=(0.1, 0.1, 0.1, 1),
               extra=[key("C")]),
        ui("Help", (0, -345), (1200, 30), [{"type": "Text", "text": "Up/W gas (backwards in reverse)  Space/S brake  R reverse on/off  Left/Right or A/D steer  H horn (held)  C next camera",
                                          "fontSize": 16, "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}])]}
    controls = {"name": "Controls", "components": [
        {"type": "AudioSource", "clip": {"asset": "horn"}, "loop": True, "playOnAwake": False},
        {"type": "ParkHorn", "hornClip": {"asset": "horn"}},
        {"type": "ParkCameraManager", "cameras": [ref(R + "/Eye/Driver View")]},
        {"type": "InputSystem", "controllType": "Keyboard", "reverseImage": ref(IS + "/HUD/Reverse", "Image"),
         "reverseOffSprite": {"asset": "Reverse Off"}, "reverseOnSprite": {"asset": "Reverse On"},
         "steeringWheel": ref(IS + "/HUD/Wheel", "ParkSteeringWheel"), "sWheel": ref(IS + "/HUD/Wheel"), "arrowKeys": ref(IS + "/HUD/Arrows")}],
        "children": [
            to_edges(hud)]}
    return {"model": "models/parking_car.glb", "name": R,
        "assets": {"sprites": {"Steering Wheel": {"file": "textures/steering_wheel.png"},
                               "Reverse Off": {"file": "textures/reverse_off.png"}, "Reverse On": {"file": "textures/reverse_on.png"}}}, "components": [
        {"type": "CameraFocus", "distance": 6.5, "height": 2.8, "aimHeight": 0.7},
        {"type": "RigidBody", "mass": 1200, "angularDrag": 0.1, "centerOfMass": [0, 0.3, 0.1]},
        {"type": "BoxCollider", "center": [0, 0.72, 0], "size": [1.74, 0.62, 4.0]},
        {"type": "BoxCollider", "center": [0, 1.22, -0.4], "size": [1.5, 0.5, 2.4]},
        {"type": "ParkVehicleController", "coastBrake": 800, "wheels": [ref(R + "/WheelColliders/" + k, "WheelCollider") for k in pos]},
        {"type": "SpeedDisplay", "body": ref(R, "RigidBody"), "text": ref(IS + "/HUD/Speed/Value", "Text")}],
        "nodes": nodes,
        "children": [
            {"name": "WheelColliders", "children": cols},
            {"name": "Eye", "position": [-0.35, 1.3, -0.1], "children": [
                {"name": "Driver View", "active": False, "components": [{"type": "Camera", "clearFlags": "Skybox", "fieldOfView": 65, "depth": 1}]}]},
            {"name": "Engine", "components": [{"type": "AudioSource", "clip": {"asset": "engine_loop"}, "loop": True, "playOnAwake": True, "volume": 0.4}]},
            controls]}


def skid_templates(R):
    return [
        {"name": "Skid Mark", "active": False, "components": [
            {"type": "LineRenderer", "startWidth": 0.4, "endWidth": 0.4, "startColor": [0.05, 0.05, 0.05, 0.8], "endColor": [0.05, 0.05, 0.05, 0.8]},
            {"type": "SkidTrail"}]},
        {"name": "Road Smoke", "active": False, "components": [
            {"type": "ParticleSystem", "startSize": 0.6, "startLifetime": 1.2, "startSpeed": 1.0, "emissionRate": 25, "coneAngle": 40, "gravityModifier": -0.05}]}]

def dump_truck():
    R = "Dump Truck"
    pos = {"FL": (-1.0, 2.0), "FR": (1.0, 2.0), "BL": (-1.0, -2.0), "BR": (1.0, -2.0)}
    cols = []
    for k, (x, z) in pos.items():
        c = wheelcol(k, (x, 0.62, z), 0.55, 110000, 11000)
        c["components"].append({"type": "SkidMarks", "CorrespondingCollider": ref(R + "/WheelColliders/" + k, "WheelCollider"),
                                "skidMarkPrefab": ref(R + "/Templates/Skid Mark"), "roadFX": ref(R + "/Templates/Road Smoke")})
        cols.append(c)
    nodes = {R + "/Wheel " + k: {"components": [{"type": "WheelVisual", "wheel": ref(R + "/WheelColliders/" + k, "WheelCollider")}]} for k in pos}
    # The bed carries the tailgate on a hinge at its top edge; locked it is held shut, unlocked
    # it swings open as the bed tips.
    nodes[R + "/Bed"] = {"components": [{"type": "RotatingMechanicalPart", "lowestRotation": [0, 0, 0], "highestRotation": [-50, 0, 0]},
                                        {"type": "RigidBody", "isKinematic": True, "centerOfMass": [0, 0, 0]},  # turns about its hinge
                                        # floor, sides and front wall hold the load; they start
                                        # clear of the tailgate and stop short of the cab
                                        {"type": "BoxCollider", "center": [0, 0, 2.15], "size": [2.4, 0.15, 4.1]},
                                        {"type": "BoxCollider", "center": [-1.17, 0.55, 2.15], "size": [0.08, 1.0, 4.1]},
                                        {"type": "BoxCollider", "center": [1.17, 0.55, 2.15], "size": [0.08, 1.0, 4.1]},
                                        {"type": "BoxCollider", "center": [0, 0.7, 4.2], "size": [2.4, 1.3, 0.1]}]}
    nodes[R + "/Bed/Tailgate"] = {"components": [
        {"type": "RigidBody", "mass": 80, "angularDrag": 1.5, "centerOfMass": [0, -0.5, 0]},
        # Shut, it holds the load in the bed.
        {"type": "BoxCollider", "center": [0, -0.52, 0], "size": [2.2, 1.0, 0.1]},
        {"type": "HingeJoint", "connectedBody": ref(R + "/Bed", "RigidBody"), "axis": [1, 0, 0], "useLimits": True, "limits": {"min": 0, "max": 0}}]}
    for s in ("L", "R"):
        nodes[R + "/Head Lamp " + s] = {"components": [light("Spot", [1, 0.95, 0.8, 1], 30, 2.0, on=True)]}
    D = R + "#truckdamper"
    hud = {"name": "HUD", "components": [{"type": "Canvas", "sortingOrder": 1, "referenceResolution": [1280, 720]}], "children": [
        speed_panel(),
        button("Raise", (540, -60), (150, 80), "BED UP", [0.95, 0.7, 0.1, 0.9],
               down=[call(R, "truckdamper", "kaldirsistem"), call(R + "/Hydraulics", "AudioSource", "play")],
               up=[call(R, "truckdamper", "kaldirdur"), call(R + "/Hydraulics", "AudioSource", "stop")], text_color=(0.1, 0.1, 0.1, 1),
               extra=[key("PageUp")]),
        button("Lower", (540, -160), (150, 80), "BED DOWN", [0.9, 0.9, 0.9, 0.9],
               down=[call(R, "truckdamper", "indirsistem"), call(R + "/Hydraulics", "AudioSource", "play")],
               up=[call(R, "truckdamper", "indirdur"), call(R + "/Hydraulics", "AudioSource", "stop")], text_color=(0.1, 0.1, 0.1, 1),
               extra=[key("PageDown")]),
        # The cab lever's own pair tips the bed only with the engine running.
        button("Lever Up", (220, -60), (150, 80), "LEVER UP", [0.8, 0.55, 0.1, 0.9],
               down=[call(R, "truckdamper", "MoveDumpBedUp"), call(R + "/Hydraulics", "AudioSource", "play")],
               up=[call(R, "truckdamper", "MoveDumpBedUpEnd"), call(R + "/Hydraulics", "AudioSource", "stop")], text_color=(0.1, 0.1, 0.1, 1),
               extra=[key("Home")]),
        button("Lever Down", (220, -160), (150, 80), "LEVER DOWN", [0.75, 0.75, 0.75, 0.9],
               down=[call(R, "truckdamper", "MoveDumpBedDown"), call(R + "/Hydraulics", "AudioSource", "play")],
               up=[call(R, "truckdamper", "MoveDumpBedDownEnd"), call(R + "/Hydraulics", "AudioSource", "stop")], text_color=(0.1, 0.1, 0.1, 1),
               extra=[key("End")]),
        button("Gate Open", (380, -60), (150, 80), "GATE OPEN", [0.2, 0.5, 0.8, 0.9], click=[call(R, "truckdamper", "UnlockTailgate")],
               extra=[key("G")]),
        button("Gate Lock", (380, -160), (150, 80), "GATE LOCK", [0.2, 0.5, 0.8, 0.9], click=[call(R, "truckdamper", "LockTailgate")],
               extra=[key("F")]),
        button("Engine On", (540, 40), (150, 80), "ENGINE ON", [0.15, 0.6, 0.2, 0.9], click=[call(R, "truckdamper", "StartEngine")],
               extra=[key("E")]),
        button("Engine Off", (380, 40), (150, 80), "ENGINE OFF", [0.6, 0.15, 0.1, 0.9], click=[call(R, "truckdamper", "StopEngine")],
               extra=[key("Q")]),
        # Driving by touch: the pedals and the steering stand for the arrow keys' axes.
        screen_button(R + "/HUD/Gas", (540, -260), (150, 80), "GAS", [0.15, 0.6, 0.2, 0.9], axis="Vertical", value=1),
        screen_button(R + "/HUD/Brake", (380, -260), (150, 80), "BRAKE", [0.75, 0.15, 0.12, 0.9], axis="Vertical", value=-1),
        screen_button(R + "/HUD/Left", (-560, -200), (110, 100), "<", [1, 1, 1, 0.85], axis="Horizontal", value=-1, text_color=(0.1, 0.1, 0.1, 1)),
        screen_button(R + "/HUD/Right", (-430, -200), (110, 100), ">", [1, 1, 1, 0.85], axis="Horizontal", value=1, text_color=(0.1, 0.1, 0.1, 1)),
        ui("Help", (0, -345), (1200, 30), [{"type": "Text", "text": "Arrows drive  -  PgUp / PgDn tip the bed  -  Home / End lever, engine on  -  G opens the gate, F locks it  -  E engine on, Q off",
                                          "fontSize": 18, "color": [1, 1, 1, 1], "alignment": "MiddleCenter"}])]}
    return {"model": "models/dump_truck.glb", "name": R, "components": [
        # Framed while its controls show, the orbit the player turns starting from its rear quarter.
        {"type": "CameraFocus", "distance": 12, "height": 5.5, "aimHeight": 1.5, "yaw": 30, "shownWith": ref(R + "/HUD")},
        {"type": "RigidBody", "mass": 6000, "angularDrag": 0.1, "centerOfMass": [0, 0.8, 0.3]},
        # the chassis stays under the bed floor, so the tipping bed never meets its own truck
        {"type": "BoxCollider", "center": [0, 0.75, 0.0], "size": [2.4, 0.7, 6.0]},
        {"type": "BoxCollider", "center": [0, 2.0, 2.0], "size": [2.4, 1.7, 1.6]},
        {"type": "CarController", "wheelColliders": [ref(R + "/WheelColliders/" + k, "WheelCollider") for k in pos],
         "motorTorque": 9000, "brakeTorque": 24000, "coastBrake": 5000, "maxSteerAngle": 30, "topSpeed": 60},
        {"type": "truckdamper", "dumpBed": ref(R + "/Bed", "RotatingMechanicalPart"), "dumpBedLever": ref(R + "/Body/Cab/Lever"),
         "tailgateJoint": ref(R + "/Bed/Tailgate", "HingeJoint")},
        {"type": "AudioSource", "clip": {"asset": "roll_soil"}, "loop": True, "playOnAwake": False},
        {"type": "TamsiSesKontrol", "aracKontrol": ref(R, "CarController"), "toprakSesi": {"asset": "roll_soil"},
         "cakilSesi": {"asset": "roll_gravel"}, "tozEfekti": ref(R + "/Dust", "ParticleSystem")},
        {"type": "SpeedDisplay", "body": ref(R, "RigidBody"), "text": ref(R + "/HUD/Speed/Value", "Text")}],
        "nodes": nodes,
        "children": [
            {"name": "WheelColliders", "children": cols},
            {"name": "Dust", "position": [0, 0.3, -3.2], "rotation": [-60, 0, 0], "components": [
                {"type": "ParticleSystem", "playOnAwake": False, "startSize": 1.2, "startLifetime": 1.5, "startSpeed": 2.5, "emissionRate": 30, "coneAngle": 35}]},
            {"name": "Engine", "components": [{"type": "AudioSource", "clip": {"asset": "engine_loop"}, "loop": True, "playOnAwake": True, "volume": 0.5, "pitch": 0.8}]},
            {"name": "Hydraulics", "components": [{"type": "AudioSource", "clip": {"asset": "hydraulic"}, "loop": True, "playOnAwake": False}]},
            {"name": "Templates", "children": skid_templates(R)},
            to_edges(hud)]}

def vehicle_lift():
    R = "Vehicle Lift"
    hud = {"name": "HUD", "components": [{"type": "Canvas", "sortingOrder": 2, "referenceResolution": [1280, 720]}], "children": [
        button("Up", (-540, 200), (150, 80), "LIFT UP", [0.1, 0.45, 0.75, 0.9],
               down=[call(R, "Moveliftcar", "kaldirbuton"), call(R, "AudioSource", "play")],
               up=[call(R, "Moveliftcar", "kaldirbutondur"), call(R, "AudioSource", "stop")]),
        button("Down", (-540, 100), (150, 80), "LIFT DOWN", [0.9, 0.9, 0.9, 0.9],
               down=[call(R, "Moveliftcar", "indirbuton"), call(R, "AudioSource", "play")],
               up=[call(R, "Moveliftcar", "indirbutondur"), call(R, "AudioSource", "stop")], text_color=(0.1, 0.1, 0.1, 1))]}
    return {"model": "models/vehicle_lift.glb", "name": R, "components": [
        {"type": "AudioSource", "clip": {"asset": "hydraulic"}, "loop": True, "playOnAwake": False},
        {"type": "Moveliftcar", "target": ref(R + "/Platform"), "speed": 0.5, "Key1": "Minus", "Key2": "Equals",
         "forwardPos": [0, 0.12, 0], "rearPos": [0, 1.9, 0]}],
        "nodes": {
            R + "/Base": {"components": [
                {"type": "BoxCollider", "center": [-2.1, 1.86, 0], "size": [0.4, 3.6, 0.4]},
                {"type": "BoxCollider", "center": [2.1, 1.86, 0], "size": [0.4, 3.6, 0.4]}]},
            R + "/Platform": {"components": [
                {"type": "RigidBody", "mass": 500, "isKinematic": True},
                {"type": "BoxCollider", "center": [-1.05, 0.05, 0], "size": [0.7, 0.1, 5.6]},
                {"type": "BoxCollider", "center": [1.05, 0.05, 0], "size": [0.7, 0.1, 5.6]}]}},
        "children": [to_edges(hud)]}

PREFABS = (("towtruck", towtruck), ("trailer", trailer), ("parking_car", parking_car), ("dump_truck", dump_truck), ("vehicle_lift", vehicle_lift))
if __name__ == "__main__":
    for name, fn in PREFABS:
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(fn(), f, indent=1); f.write("\n")
