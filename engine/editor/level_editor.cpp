/*
 * Makes each edit in the running scene and in the scene file's JSON, and records both sides as one
 * history step. An editing call first makes sure the document belongs to the loaded scene, then
 * asks placeOf which entry holds the object, changes the live object and hands record a function
 * that alters a copy of that entry. Parts of a prefab or model instance have no entry of their
 * own, so their changes become overrides in the instance's entry. The undo and redo functions hold
 * objects through Ref and do nothing when it yields null.
 */
#include "engine/editor/level_editor.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/engine_refs.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_builder.h"

namespace ws {

namespace {

Json vec3Json(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Turned from a quaternion, 45 degrees comes back as 45.000004: a thousandth of a degree is
// finer than anyone lays out by.
Json anglesJson(const Quat& q) {
  const Vec3 e = toEuler(q);
  const auto r = [](float a) {
    // 45.000004 becomes 45000 after scaling and rounding, then 45.0.
    const double v = std::round(double(a) * 1000) / 1000;
    // Negative zero also equals 0, so it is written as plain zero.
    return v == 0 ? 0.0 : v;
  };
  return Json::array({r(e.x), r(e.y), r(e.z)});
}

// Exact comparison, with no tolerance: any difference at all counts as a change to write.
bool sameVec(const Vec3& a, const Vec3& b) { return glm::all(glm::equal(a, b)); }

// The scene file's key for each field of a GameObject or Transform.
const char* objectKeyOf(const std::string& field) {
  if (field == "name") return "name";
  if (field == "tag") return "tag";
  if (field == "layer") return "layer";
  if (field == "activeSelf") return "active";
  // Null tells writeField that the field has no key in the scene format.
  return nullptr;
}

}  // namespace

// The resolver is shared because the undo and redo functions made by setField keep their own hold
// on it.
LevelEditor::LevelEditor(Engine& engine, std::string assetsDir)
    : engine_(engine),
      assetsDir_(std::move(assetsDir)),
      refs_(std::make_shared<EngineRefs>(engine)) {}

LevelEditor::~LevelEditor() = default;

bool LevelEditor::open(std::string& error) {
  Scene& scene = engine_.scene();
  if (isOpen()) return true;
  if (scene.file.empty()) {
    error = "the scene '" + scene.name + "' was not read from a file";
    return false;
  }
  if (!document_.open(scene.file, error)) return false;
  // Old edits point into the previous document, so they cannot be undone in the new one.
  history_.clear();
  // Set only after the document was read, so a failed open is tried again by the next edit.
  openedFile_ = scene.file;
  openedScene_ = &scene;
  return true;
}

bool LevelEditor::isOpen() const {
  // Both are compared, since the same Scene object can come to hold another file. The stored scene
  // address is only compared, never followed.
  return openedScene_ == &engine_.scene() && openedFile_ == engine_.scene().file;
}

Json* LevelEditor::entry(const std::string& pointer) {
  Json::json_pointer at(pointer);
  Json& doc = document_.working();
  // Checked first, because operator[] would create the missing place. The pointer leads into the
  // working document and must not be kept across changes to it.
  return doc.contains(at) ? &doc[at] : nullptr;
}

// Climbs from the object to the nearest ancestor that has an entry, gathering names on the way.
// For a Wheel under Body in an instance called Car, inside grows from "Wheel" to "Body/Wheel" and
// ends as "Car/Body/Wheel"; for an object with its own entry it stays empty.
bool LevelEditor::placeOf(GameObject& object, Place& place, std::string& error) const {
  const auto& pointers = engine_.scene().entryPointers;
  std::string inside;
  for (GameObject* o = &object; o; o = o->parent()) {
    auto found = pointers.find(o->instanceId());
    if (found != pointers.end()) {
      place.entryObject = o;
      place.pointer = found->second;
      place.inside = inside.empty() ? "" : o->name + "/" + inside;
      return true;
    }
    inside = inside.empty() ? o->name : o->name + "/" + inside;
  }
  error = "'" + object.path() + "' is not written in " + engine_.scene().file +
          " (it was made while the game ran)";
  return false;
}

GameObject* LevelEditor::selectionFor(GameObject& hit) const {
  Place place;
  std::string error;
  // An object made while the game ran has no entry to start from, so it is selected itself.
  if (!placeOf(hit, place, error)) return &hit;
  // Collected from the hit upwards and read in reverse below, so the outermost object with a body,
  // collider or renderer wins; if none has one, the entry's object is taken.
  std::vector<GameObject*> path;
  for (GameObject* o = &hit; o && o != place.entryObject; o = o->parent()) path.push_back(o);
  path.push_back(place.entryObject);
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    for (const auto& c : (*it)->components())
      if (dynamic_cast<const RigidBody*>(c.get()) || dynamic_cast<const Collider*>(c.get()) ||
          dynamic_cast<const Renderer*>(c.get()))
        return *it;
  return place.entryObject;
}

// Expects the caller to have changed the live scene already. The change is applied to a copy of
// the entry, giving a before and an after, and the document is passed to the history together with
// the finished edit.
bool LevelEditor::record(const std::string& label, const std::string& pointer,
                         const std::string& gesture, const std::function<void(Json&)>& change,
                         std::function<void()> undoWorld, std::function<void()> redoWorld) {
  Json* current = entry(pointer);
  Edit edit;
  edit.label = label;
  edit.pointer = pointer;
  // A place that does not exist yet, as when adding, starts from the removed marker, so undoing
  // the edit leads back to having no entry.
  edit.before = current ? *current : SceneDocument::removed();
  edit.after = edit.before;
  change(edit.after);
  edit.gesture = gesture;
  edit.undoWorld = std::move(undoWorld);
  edit.redoWorld = std::move(redoWorld);
  history_.done(std::move(edit), document_.working());
  return true;
}

bool LevelEditor::setTransform(GameObject& object, const Vec3& position, const Quat& rotation,
                               const Vec3& scale, const std::string& gesture, std::string& error) {
  Place place;
  if (!open(error) || !placeOf(object, place, error)) return false;
  Transform& t = object.transform();
  // Read before the new pose is applied, as undo needs them and the comparisons below decide by
  // them which keys to write.
  const Vec3 oldPosition = t.localPosition(), oldScale = t.localScale();
  const Quat oldRotation = t.localRotation();
  Ref<GameObject> target(&object);
  // Builds a function that holds a whole pose by value; the same helper makes the edit now and
  // serves undo and redo later.
  const auto pose = [target](Vec3 p, Quat r, Vec3 s) {
    return [target, p, r, s] {
      if (GameObject* o = target.get()) {
        o->transform().setLocalPosition(p);
        o->transform().setLocalRotation(r);
        o->transform().setLocalScale(s);
      }
    };
  };
  pose(position, rotation, scale)();
  // Only the keys that changed are written, so a prefab instance keeps the rest from its prefab.
  const bool moved = !sameVec(position, oldPosition);
  // An unturned object keeps the angles in its file as written, rather than having them replaced
  // by rounded ones from the quaternion.
  const bool turned = rotation != oldRotation;
  const bool scaled = !sameVec(scale, oldScale);
  const std::string inside = place.inside;
  return record(
      "Move " + object.name, place.pointer, gesture,
      [&](Json& e) {
        // Overrides for a part are keyed by its path from the instance's name; indexing creates
        // "nodes" and the part's object when they are absent.
        Json& keys = inside.empty() ? e : e["nodes"][inside];
        if (moved) keys["position"] = vec3Json(position);
        if (turned) keys["rotation"] = anglesJson(rotation);
        if (scaled) keys["scale"] = vec3Json(scale);
      },
      pose(oldPosition, oldRotation, oldScale), pose(position, rotation, scale));
}

// Writes to one of three places: a key of the object itself, a "set" override for a component of
// an instance, or the component's own object in the entry's "components" array. It changes only
// the JSON passed in, which setField makes a copy.
bool LevelEditor::writeField(const Place& place, GameObject& object, Component* component,
                             const FieldInfo& field, const Json& value, Json& e,
                             std::string& error) {
  const bool instance = e.contains("prefab") || e.contains("model") || !place.inside.empty();
  if (!component) {
    const char* key = objectKeyOf(field.name);
    if (!key) {
      error = "'" + field.name + "' is not written in a scene file";
      return false;
    }
    (place.inside.empty() ? e : e["nodes"][place.inside])[key] = value;
    return true;
  }
  const TypeInfo* type = component->reflectedType();
  // Counts the components of the same type standing before this one, which tells apart several of
  // a kind on one object.
  int index = 0;
  for (const auto& c : object.components()) {
    if (c.get() == component) break;
    if (c->reflectedType() == type) ++index;
  }
  if (instance) {
    // The first of a type gets the key path#Type.field and the second path#Type[1].field.
    const std::string path = place.inside.empty() ? place.entryObject->name : place.inside;
    e["set"][path + "#" + type->name + (index ? "[" + std::to_string(index) + "]" : "") + "." +
             field.name] = value;
    return true;
  }
  // seen advances only on entries of the right type, because the type test comes first. For index
  // 1, the first match compares 0 and is passed over, and the second compares 1 and is written.
  int seen = 0;
  if (e.contains("components") && e["components"].is_array())
    for (Json& c : e["components"])
      if (c.is_object() && c.value("type", "") == type->name && seen++ == index) {
        c[field.name] = value;
        return true;
      }
  error = "the " + type->name + " of '" + object.path() + "' is not written in the scene file";
  return false;
}

bool LevelEditor::setField(GameObject& object, void* self, const FieldInfo& field,
                           const Json& value, RefResolver* refs, std::string& error) {
  Place place;
  if (!open(error) || !placeOf(object, place, error)) return false;
  Transform& t = object.transform();
  // The field is set for a moment so that its own code turns the value into a pose, which is then
  // read back.
  if (self == &t) {
    // Through the transform's own edit, so only the changed key is written.
    const Json before = field.get(self);
    field.set(self, value, refs ? refs : refs_.get());
    const Vec3 p = t.localPosition(), s = t.localScale();
    const Quat r = t.localRotation();
    // Put back so that setTransform finds the old pose: otherwise it would see no difference to
    // write, and undo would return to the new pose.
    field.set(self, before, nullptr);
    return setTransform(object, p, r, s, "field " + field.name, error);
  }
  // Stays null when self is none of the components, which from here on means the GameObject
  // itself. The addresses are compared as Object pointers, since a cast between base and derived
  // may shift them.
  Component* component = nullptr;
  for (const auto& c : object.components())
    if (static_cast<void*>(static_cast<Object*>(c.get())) == self) component = c.get();
  Json* current = entry(place.pointer);
  if (!current) {
    error = "'" + object.path() + "' was removed";
    return false;
  }
  // Worked on as a copy, so the document stays as it was if the field refuses the value or has no
  // place in the file.
  Json changed = *current;
  const Json before = field.get(self);
  field.set(self, value,
            refs ? refs : refs_.get());  // refused values throw here, before anything is recorded
  // Read back from the field instead of using the given value, so the file and redo hold what the
  // field really kept.
  const Json after = field.get(self);
  if (!writeField(place, object, component, field, after, changed, error)) return true;
  Ref<Object> owner(component ? static_cast<Object*>(component) : &object);
  // Kept by address in the undo and redo functions, so the FieldInfo must live as long as the
  // history.
  const FieldInfo* f = &field;
  // Uses the editor's own resolver, as the one passed by the caller may not last until an undo.
  // The gesture below joins the instance id and field name, so edits of different fields or
  // objects stay separate.
  const auto assign = [owner, f, refs = refs_](Json v) {
    return [owner, f, v, refs] {
      if (Object* o = owner.get()) f->set(o, v, refs.get());
    };
  };
  // A value dragged over many frames is one edit.
  return record(
      "Set " + field.name, place.pointer,
      "field " + std::to_string(owner->instanceId()) + "." + field.name,
      [&](Json& e) { e = changed; }, assign(before), assign(after));
}

// With "Cone" taken it tries "Cone 2", then "Cone 3", until one is free among the parent's
// children, or among the scene's roots when there is no parent.
std::string LevelEditor::freeName(const std::string& base, GameObject* parent) const {
  const auto taken = [&](const std::string& name) {
    if (parent) return parent->findChild(name) != nullptr;
    for (GameObject* o : engine_.scene().rootObjects())
      if (o->name == name) return true;
    return false;
  };
  if (!taken(base)) return base;
  for (int i = 2;; ++i)
    if (!taken(base + " " + std::to_string(i))) return base + " " + std::to_string(i);
}

GameObject* LevelEditor::add(Json e, std::string& error) {
  if (!open(error)) return nullptr;
  Json& doc = document_.working();
  if (!doc.contains("objects")) doc["objects"] = Json::array();
  // The index one past the last entry: the slot appears only when the edit is recorded, after the
  // object was built successfully.
  const std::string pointer = "/objects/" + std::to_string(doc["objects"].size());
  GameObject* object = buildSceneEntry(engine_, e, pointer, nullptr, assetsDir_, error);
  if (!object) return nullptr;
  // Numbered when the scene has its name already, so a path finds each of them.
  const std::string base = object->name;
  // Cleared first, or freeName could find the new object itself and number a name nobody else has.
  object->name.clear();
  object->name = freeName(base, nullptr);
  // A name is written only if it was changed or the entry already had one; otherwise the entry
  // stays without it.
  if (object->name != base || e.contains("name")) e["name"] = object->name;
  Ref<GameObject> target(object);
  // Undo switches the object off instead of destroying it, so redo and other edits holding a Ref
  // to it still reach the same object.
  record(
      "Add " + object->name, pointer, "", [&](Json& slot) { slot = e; },
      [target] {
        if (GameObject* o = target.get()) o->setActive(false);
      },
      [target] {
        if (GameObject* o = target.get()) o->setActive(true);
      });
  return object;
}

GameObject* LevelEditor::addPrefab(const std::string& prefab, const Vec3& position,
                                   std::string& error) {
  return add({{"prefab", prefab}, {"position", vec3Json(position)}}, error);
}

GameObject* LevelEditor::duplicate(GameObject& object, const Vec3& offset, std::string& error) {
  Place place;
  if (!open(error) || !placeOf(object, place, error)) return nullptr;
  if (!place.inside.empty() || place.entryObject->parent()) {
    error = "only objects at the top of the scene are duplicated";
    return nullptr;
  }
  const Json* original = entry(place.pointer);
  if (!original) {
    error = "'" + object.path() + "' was removed";
    return nullptr;
  }
  // Copied from the document rather than rebuilt from the live object, so the entry's overrides
  // come along. A copy is also needed because add extends the array that original points into.
  Json copy = *original;
  copy["name"] = object.name;
  copy["position"] = vec3Json(object.transform().localPosition() + offset);
  return add(copy, error);
}

bool LevelEditor::remove(GameObject& object, std::string& error) {
  Place place;
  if (!open(error) || !placeOf(object, place, error)) return false;
  // Kept in the scene but inactive, so undo brings back the same object. A part of a prefab
  // cannot leave the prefab's file: the instance switches it off instead.
  Ref<GameObject> target(&object);
  // Undo restores this state, so an object that was already inactive does not come back switched
  // on.
  const bool wasActive = object.activeSelf();
  object.setActive(false);
  const std::string inside = place.inside;
  return record(
      "Remove " + object.name, place.pointer, "",
      [&](Json& e) {
        if (inside.empty())
          e = SceneDocument::removed();
        else
          e["nodes"][inside]["active"] = false;
      },
      [target, wasActive] {
        if (GameObject* o = target.get()) o->setActive(wasActive);
      },
      [target] {
        if (GameObject* o = target.get()) o->setActive(false);
      });
}

}  // namespace ws
