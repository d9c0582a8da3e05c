/*
 * Reads and writes reflected values named by a parsed path, with JSON as the common form. The
 * evaluator looks the object up with find_, then either handles an object property directly or
 * gets a field table from startFields() and follows the steps with walkFields(). Fields are
 * reached through a FieldSlot, which refuses writes to read-only ones and converts references
 * given as text. The helpers report failure by throwing, and the evaluator's public methods turn
 * the exception into the error text and an empty or false result.
 */
#include "engine/core/value_evaluator.h"

#include <stdexcept>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace ws {

namespace {

struct NotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A reflected value holder: a component, a GameObject, a Transform.
struct Fields {
  const TypeInfo* type;
  // Untyped, so it must be exactly the address the table expects: GameObjects and components are
  // cast to Object* before they are stored here, while a Transform, which is no Object, goes in as
  // itself.
  void* self;
};

// References given as text (a PATH, PATH#TYPE or an asset's NAME) become the form the field
// codecs read; any other value is already in it.
Json loadForm(const FieldInfo& field, const Json& v) {
  if (!v.is_string()) return v;
  switch (field.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: {
      std::string error;
      auto form = referenceValue(field, v.get<std::string>(), error);
      if (!form) throw ReflectError(error);
      return *form;
    }
    // Strings for other kinds pass through untouched, so ordinary text is never parsed as a path.
    default:
      return v;
  }
}

// An object property lives in the Transform's table or the GameObject's.
FieldSlot objectField(GameObject& o, const PathStep& step) {
  if (step.indexed()) throw NotFound("an object property has no elements");
  // The Transform's table is asked first, so it wins if both tables have the name.
  if (const FieldInfo* f = Transform::staticType().findField(step.name)) return {f, &o.transform()};
  if (const FieldInfo* f = GameObject::staticType().findField(step.name))
    return {f, static_cast<Object*>(&o)};
  throw NotFound("unknown object property '" + step.name + "'");
}

Json objectProperty(GameObject& o, const PathStep& step) {
  // True without a lookup, because a caller already holds the object; read() answers for a missing
  // one.
  if (step.name == "exists" && !step.indexed()) return true;
  return objectField(o, step).read();
}

void setObjectProperty(GameObject& o, const PathStep& step, const Json& v, RefResolver* refs) {
  if (step.name == "exists") throw ReflectError("'exists' is read-only");
  objectField(o, step).write(v, refs);
}

// The element [i][j]... of `node`, or `node` itself without indexes.
Json* element(Json* node, const PathStep& step) {
  // The result points into the caller's JSON, so assigning through it changes that value in place.
  for (const int index : step.indices) {
    if (!node->is_array() || index >= static_cast<int>(node->size()))
      throw NotFound("'" + step.name + "' has no element " + std::to_string(index));
    node = &(*node)[index];
  }
  return node;
}

const FieldInfo& fieldOf(const Fields& at, const PathStep& step) {
  const FieldInfo* field = at.type->findField(step.name);
  if (!field) throw NotFound("unknown field '" + step.name + "' of " + at.type->name);
  return *field;
}

// Walks FIELD[i][j].SUB... from reflected fields. With `value` it writes, else it reads.
Json walkFields(Fields at, const std::vector<PathStep>& steps, std::size_t i, const Json* value,
                RefResolver* refs) {
  const PathStep& step = steps[i];
  const FieldInfo& field = fieldOf(at, step);
  const FieldSlot slot{&field, at.self};
  const bool last = i + 1 == steps.size();
  // A slot handles whole fields only, so a write to a part reads everything, changes the part in
  // this copy and writes the copy back. Setting size.x to 2 where size is {x:1, y:5} writes {x:2,
  // y:5}.
  Json whole = slot.read();
  Json* node = element(&whole, step);
  if (last) {
    if (!value) return *node;
    *node = *value;
    slot.write(whole, refs);
    return Json();
  }
  // Through a reference: go on in the object it points at (a list of references takes one
  // index).
  const int first = step.indexed() ? step.indices[0] : -1;
  if (Object* target = step.indices.size() > 1 ? nullptr : field.referent(at.self, first)) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      // Exactly one step may follow a GameObject, since its properties are read and written whole.
      if (i + 2 != steps.size()) throw NotFound("an object has no sub-values");
      if (!value) return objectProperty(*object, steps[i + 1]);
      setObjectProperty(*object, steps[i + 1], *value, refs);
      return Json();
    }
    const TypeInfo* type = target->reflectedType();
    if (!type) throw NotFound("'" + step.name + "' refers to a value without fields");
    // The walk restarts in the target's own table, so a write lands in the referenced object and
    // the copy read above is dropped.
    return walkFields({type, target}, steps, i + 1, value, refs);
  }
  // An empty reference has to stop here, or its JSON form would be searched by key like a struct.
  if (field.kind == FieldKind::ObjectRef || field.kind == FieldKind::ComponentRef ||
      field.kind == FieldKind::AssetRef)
    throw NotFound("'" + step.name + "' refers to nothing");
  // Structs, maps and list elements: by key, inside the JSON value.
  for (std::size_t k = i + 1; k < steps.size(); ++k) {
    const std::string& key = steps[k].name;
    // Writes need the key to exist too, so they can change a map entry but not add one; operator[]
    // alone would insert it.
    if (!node->is_object() || !node->contains(key))
      throw NotFound("'" + steps[k - 1].name + "' has no '" + key + "'");
    node = element(&(*node)[key], steps[k]);
  }
  if (!value) return *node;
  *node = *value;
  slot.write(whole, refs);
  return Json();
}

bool ownTable(const std::string& type) { return type == "GameObject" || type == "Transform"; }

std::string componentName(const ValuePath& p) {
  // Index 0 is left out, so messages say "Lamp" for the first and "Lamp[1]" for the second.
  return p.typeIndex > 0 ? p.type + "[" + std::to_string(p.typeIndex) + "]" : p.type;
}

// The fields a PATH#TYPE[n] path starts from: a component (also put in `component`), or the
// object's own tables. Nullopt when the object has no such component.
std::optional<Fields> startFields(GameObject& o, const ValuePath& p, Component** component) {
  // These tables leave `component` untouched. The callers start it at null and so can tell them
  // from a real component.
  if (ownTable(p.type)) {
    if (p.typeIndex != 0) throw NotFound("an object has one " + p.type);
    if (p.type == "Transform") return Fields{&Transform::staticType(), &o.transform()};
    return Fields{&GameObject::staticType(), static_cast<Object*>(&o)};
  }
  const TypeInfo* type = TypeRegistry::instance().find(p.type);
  if (!type) throw NotFound("unknown type '" + p.type + "'");
  Component* c = o.getComponent(*type, p.typeIndex);
  *component = c;
  // A missing component is not an error yet, because "exists" needs it as the answer false; an
  // unknown type has already thrown.
  if (!c) return std::nullopt;
  return Fields{c->reflectedType(), static_cast<Object*>(c)};
}

bool names(const ValuePath& p, const char* property) {
  return p.steps.size() == 1 && p.steps[0].name == property && !p.steps[0].indexed();
}

}  // namespace

Json FieldSlot::read() const { return field->get(self); }

void FieldSlot::write(const Json& value, RefResolver* refs) const {
  if (field->readOnly) throw ReflectError("'" + field->name + "' is read-only");
  field->set(self, loadForm(*field, value), refs);
}

std::optional<Json> referenceValue(const FieldInfo& field, std::string_view text,
                                   std::string& error) {
  // Any text is accepted as an asset name here, without parsing or a check that such an asset
  // exists.
  if (field.kind == FieldKind::AssetRef) return Json{{"asset", std::string(text)}};
  const auto path = parseValuePath(text, error, PathShape::Component);
  if (!path) return std::nullopt;
  if (path->onComponent() && field.kind == FieldKind::ObjectRef) {
    error = "an object reference is a PATH, without '#'";
    return std::nullopt;
  }
  if (path->typeIndex > 0) {
    error = "a reference names a component by its type alone, without [n]";
    return std::nullopt;
  }
  Json form = {{"ref", path->object}};
  // A bare PATH takes the component type from the field: "Arm" for a field whose typeName() is
  // Lamp becomes {"ref":"Arm","component":"Lamp"}.
  if (field.kind == FieldKind::ComponentRef)
    form["component"] = path->onComponent() ? path->type : field.typeName();
  return form;
}

std::optional<Json> ValueEvaluator::read(const ValuePath& p, std::string& error) const {
  try {
    GameObject* o = find_(p.object);
    const bool asksExists = names(p, "exists");
    if (!p.onComponent()) {
      if (!o) {
        if (asksExists) return false;
        throw NotFound("no object '" + p.object + "'");
      }
      return objectProperty(*o, p.steps[0]);
    }
    // Checked before the object matters, so a misspelt type is an error even when the object is
    // missing, instead of "exists" quietly giving false.
    if (!ownTable(p.type) && !TypeRegistry::instance().find(p.type))
      throw NotFound("unknown type '" + p.type + "'");
    Component* c = nullptr;
    const std::optional<Fields> fields = o ? startFields(*o, p, &c) : std::nullopt;
    // Must come before the two throws below, which would turn a plain false into an error.
    if (asksExists) return fields.has_value();
    if (!o) throw NotFound("no object '" + p.object + "'");
    if (!fields) throw NotFound("'" + p.object + "' has no " + componentName(p));
    // Answered by the component itself, ahead of its field table. For GameObject and Transform
    // paths `c` is null, and the name is looked up like any other field.
    if (c && names(p, "enabled")) return c->enabled();
    return walkFields(*fields, p.steps, 0, nullptr, refs_);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

bool ValueEvaluator::write(const ValuePath& p, const Json& value, std::string& error) const {
  try {
    GameObject* o = find_(p.object);
    if (!o) throw NotFound("no object '" + p.object + "'");
    if (!p.onComponent()) {
      setObjectProperty(*o, p.steps[0], value, refs_);
      return true;
    }
    Component* c = nullptr;
    const std::optional<Fields> fields = startFields(*o, p, &c);
    if (!fields) throw NotFound("'" + p.object + "' has no " + componentName(p));
    if (names(p, "exists")) throw ReflectError("'exists' is read-only");
    if (c && names(p, "enabled")) {
      // Goes through setEnabled() and not a field slot, matching the special case in read().
      c->setEnabled(codec::boolean(value));
      return true;
    }
    walkFields(*fields, p.steps, 0, &value, refs_);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

std::optional<FieldSlot> ValueEvaluator::componentField(const ValuePath& p,
                                                        std::string& error) const {
  try {
    if (!p.onComponent() || p.steps.size() != 1)
      throw NotFound("not a component field (PATH#TYPE.FIELD)");
    GameObject* o = find_(p.object);
    if (!o) throw NotFound("no object '" + p.object + "'");
    Component* c = nullptr;
    const std::optional<Fields> fields = startFields(*o, p, &c);
    // A null `c` with fields present means a GameObject or Transform path, which is refused
    // because only component fields are handed out.
    if (!fields || !c) throw NotFound("'" + o->path() + "' has no " + componentName(p));
    const FieldInfo& field = fieldOf(*fields, p.steps[0]);
    if (field.readOnly)
      throw NotFound("field '" + field.name + "' of " + fields->type->name + " is read-only");
    // The slot holds raw pointers to the field's description and the component, so it must not be
    // used after the component is gone.
    return FieldSlot{&field, fields->self};
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace ws
