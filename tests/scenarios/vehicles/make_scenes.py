# Writes the small test scenes of this folder: python3 tests/scenarios/vehicles/make_scenes.py
import json, os, sys
MATS = {"Ground": {"color": [0.42, 0.4, 0.34, 1]}, "Soil": {"color": [0.45, 0.32, 0.2, 1]},
        "Gravel": {"color": [0.55, 0.55, 0.52, 1]}, "Road": {"color": [0.22, 0.22, 0.24, 1]}}
CLIPS = {n: {"file": "sounds/%s.wav" % n} for n in ["engine_loop", "lift_motion", "lift_stop", "click", "indicator", "horn", "hydraulic", "roll_soil", "roll_gravel"]}

def slab(name, pos, size, mat, tag=None, rot=(0, 0, 0)):
    o = {"name": name, "position": [pos[0], pos[1] - 0.5, pos[2]], "rotation": list(rot), "components": [
        {"type": "BoxCollider", "size": [size[0], 1, size[1]]}],
        "children": [{"name": "Surface", "position": [0, 0.5, 0], "scale": [size[0] / 10, 1, size[1] / 10],
                      "components": [{"type": "MeshRenderer", "mesh": "plane", "materials": [{"asset": mat}]}]}]}
    if tag: o["tag"] = tag
    return o

def camera(pos, rot, chase=False):
    c = [{"type": "Camera", "clearFlags": "Skybox", "fieldOfView": 60}]
    if chase: c.append({"type": "ChaseCamera", "distance": 11, "height": 4.5, "pitch": 14})
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(pos), "rotation": list(rot), "components": c}

sun = {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.1}]}

def scene(name, objects):
    return {"name": name, "settings": {"fixedStep": 0.02, "skybox": "Day"}, "assets": {"materials": MATS, "clips": CLIPS}, "objects": objects}

towing = scene("towing", [camera((9, 7, -14), (22, -35, 0)), sun, slab("Ground", (0, 0, 0), (400, 400), "Ground"),
    {"prefab": "towtruck", "name": "Truck", "tag": "Player", "position": [0, 0, 0],
     "set": {"Truck#OrvikTruckController.trailerScript": [{"ref": "Trailer", "component": "TruckTrailer"}],
             "Truck#CouplingIcon.trailers": [{"ref": "Trailer", "component": "TruckTrailer"}]}},
    {"prefab": "trailer", "name": "Trailer", "position": [0, 0, -7.8],
     "set": {"Trailer#TruckTrailer.truckBody": {"ref": "Truck", "component": "RigidBody"},
             "Trailer#TruckTrailer.connectedIcon": {"ref": "Truck/HUD/Connected", "component": "Image"}}}])

slope = scene("slope", [camera((14, 6, 0), (15, -90, 0)), sun, slab("Ground", (0, 0, 0), (400, 400), "Ground", rot=(-10, 0, 0)),
    {"prefab": "towtruck", "name": "Truck", "tag": "Player", "position": [0, 0.05, 0], "rotation": [-10, 0, 0]}])

# Strips across the way: gravel, then soil, then plain ground, then road; the dump truck starts on the first.
yard = scene("yard", [camera((10, 6, -10), (20, -40, 0), chase=True), sun,
    slab("Gravel", (0, 0, 20), (60, 60), "Gravel", tag="Cakil"),
    slab("Soil", (0, 0, 80), (60, 60), "Soil", tag="Toprak"),
    slab("Plain", (0, 0, 140), (60, 60), "Ground"),
    slab("Road", (0, 0, 200), (60, 60), "Road", tag="Road"),
    {"prefab": "dump_truck", "name": "Dumper", "tag": "Player", "position": [0, 0, 0]},
    # A lid on a level hinge, standing in for a tailgate: gravity opens it as far as its limits let.
    {"name": "Gate", "position": [30, 2, 0], "components": [
        {"type": "RigidBody", "mass": 50},
        {"type": "BoxCollider", "center": [0, 0, 0.6], "size": [1.5, 0.05, 1.2]},
        {"type": "HingeJoint", "axis": [1, 0, 0], "useLimits": True, "limits": {"min": 0, "max": 0}}],
     "children": [{"name": "Panel", "position": [0, 0, 0.6], "scale": [1.5, 0.05, 1.2],
                   "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [{"asset": "Gravel"}]}]}]}])

lift = scene("lift", [camera((8, 4, -9), (15, -40, 0)), sun, slab("Ground", (0, 0, 0), (200, 200), "Ground"),
    {"prefab": "vehicle_lift", "name": "Lift", "position": [0, 0, 0]},
    {"prefab": "parking_car", "name": "Car", "tag": "Player", "position": [0, 0.25, 0],
     "set": {"Car/Controls#ParkCameraManager.cameras": [{"ref": "Main Camera"}]}}])

parking = scene("parking", [camera((0, 5, -10), (15, 0, 0), chase=True), sun, slab("Ground", (0, 0, 0), (400, 400), "Ground"),
    {"prefab": "parking_car", "name": "Car", "tag": "Player", "position": [0, 0, 0],
     "set": {"Car/Controls#ParkCameraManager.cameras": [{"ref": "Main Camera"}, {"ref": "Car/Eye/Driver View"}]}}])

# Every road machine side by side, 20 m apart, for pictures of each and of its moving parts.
showroom = scene("showroom", [camera((8, 4, -2), (15, -60, 0)), sun, slab("Ground", (0, 0, 0), (400, 400), "Ground"),
    {"prefab": "towtruck", "name": "Truck", "tag": "Player", "position": [0, 0, 0],
     "set": {"Truck#OrvikTruckController.trailerScript": [{"ref": "Trailer", "component": "TruckTrailer"}]}},
    {"prefab": "trailer", "name": "Trailer", "position": [0, 0, -8.8],
     "set": {"Trailer#TruckTrailer.truckBody": {"ref": "Truck", "component": "RigidBody"}}},
    {"prefab": "parking_car", "name": "Car", "position": [20, 0, 0],
     "set": {"Car/Controls#ParkCameraManager.cameras": [{"ref": "Main Camera"}]}},
    {"prefab": "dump_truck", "name": "Dumper", "position": [40, 0, 0]},
    {"prefab": "vehicle_lift", "name": "Lift", "position": [60, 0, 0]}])

# Two trailers on one truck's list: one behind its coupling, one parked to the side out of reach.
two_trailers = scene("two_trailers", [camera((14, 8, -16), (22, -40, 0)), sun, slab("Ground", (0, 0, 0), (400, 400), "Ground"),
    {"prefab": "towtruck", "name": "Truck", "tag": "Player", "position": [0, 0, 0],
     "set": {"Truck#OrvikTruckController.trailerScript": [{"ref": "Trailer", "component": "TruckTrailer"}, {"ref": "Side Trailer", "component": "TruckTrailer"}],
             "Truck#CouplingIcon.trailers": [{"ref": "Trailer", "component": "TruckTrailer"}, {"ref": "Side Trailer", "component": "TruckTrailer"}]}},
    {"prefab": "trailer", "name": "Trailer", "position": [0, 0, -7.8],
     "set": {"Trailer#TruckTrailer.truckBody": {"ref": "Truck", "component": "RigidBody"},
             "Trailer#TruckTrailer.connectedIcon": {"ref": "Truck/HUD/Connected", "component": "Image"}}},
    {"prefab": "trailer", "name": "Side Trailer", "position": [8, 0, -7.8],
     "set": {"Side Trailer#TruckTrailer.truckBody": {"ref": "Truck", "component": "RigidBody"},
             "Side Trailer#TruckTrailer.connectedIcon": {"ref": "Truck/HUD/Connected", "component": "Image"}}}])

if __name__ == "__main__":
    here = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(__file__)
    for s in (towing, slope, yard, lift, parking, showroom, two_trailers):
        with open(os.path.join(here, s["name"] + ".json"), "w") as f:
            json.dump(s, f, indent=1); f.write("\n")
