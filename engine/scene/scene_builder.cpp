/*
 * Turns a parsed scene document, or one object entry, into assets and objects of the engine's
 * scene. The work runs in two passes: the first creates the tree and sets names, poses and other
 * plain object keys, while asset and component fields go into queues; the second indexes the paths
 * of the finished tree and then sets the queued fields, assets before components. Prefabs and
 * models go through the same recursive object builder, with a scope chain that tells how paths
 * written inside a prefab are read. Problems are collected with their file and JSON pointer and
 * reported together at the end.
 */
#include "engine/scene/scene_builder.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/value_evaluator.h"
#include "engine/core/value_path.h"
#include "engine/scene/asset_sections.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_errors.h"
#include "engine/scene/scene_file_policy.h"
#include "engine/scene/scene_models.h"
#include "engine/scene/scene_path_index.h"
#include "engine/scene/scene_prefabs.h"

namespace ws {

namespace fs = std::filesystem;

namespace {

// A prefab instance: inside the prefab's file a path that begins with the prefab root's own
// name means the instance; any other path is a scene path from a root.
struct PrefabScope {
  GameObject* instance = nullptr;
  std::string rootName;
  // The scope the prefab was placed from; null when the scene file itself placed it, which ends
  // the chain.
  const PrefabScope* outer = nullptr;
};

// A field value waiting until the whole tree exists, so references reach every object.
struct PendingField {
  Object* target;
  const FieldInfo* field;
  // Points into a parsed document, so the Json of the scene and of its prefabs must stay in place
  // until the queues are applied.
  const Json* value;
  std::string file;
  std::string pointer;
  const PrefabScope* scope;
};

// Bounds of what one scene may build, so a hostile file cannot exhaust stack or memory.
constexpr int kMaxObjectDepth = 100;
constexpr std::size_t kMaxObjects = 200000;
// Runs during static initialization, so that readSettings finds "fixedStep" among the settings
// that are read; the comma expression only gives the call a value to initialize.
[[maybe_unused]] const bool kSettingsDeclared = (Scene::declareSettings({"fixedStep"}), true);
constexpr float kMinFixedStep = 0.001f;
constexpr float kMaxFixedStep = 1.0f;

// The object keys of a scene file and the GameObject or Transform fields they set.
struct ObjectKey {
  const char* key;
  const char* fieldName;
  bool onTransform;
  // Looked up once when the table is built and used without a null check, so each fieldName must
  // be a reflected field of its type.
  const FieldInfo* field;
};

// Null means the key is not a plain object key, and the caller goes on to components, children and
// the rest.
const ObjectKey* objectKey(std::string_view key) {
  static const std::vector<ObjectKey> keys = [] {
    std::vector<ObjectKey> out = {{"name", "name", false, nullptr},
                                  {"tag", "tag", false, nullptr},
                                  {"layer", "layer", false, nullptr},
                                  {"active", "activeSelf", false, nullptr},
                                  {"position", "localPosition", true, nullptr},
                                  {"rotation", "localRotation", true, nullptr},
                                  {"scale", "localScale", true, nullptr}};
    for (ObjectKey& k : out)
      k.field = (k.onTransform ? Transform::staticType() : GameObject::staticType())
                    .findField(k.fieldName);
    return out;
  }();
  for (const ObjectKey& k : keys)
    if (key == k.key) return &k;
  return nullptr;
}

// Does one build and is then thrown away: queues, errors and budget flag are never reset. It is
// also the RefResolver handed to each queued field, so a reference inside a value comes back to
// resolveObject or resolveAsset.
class Builder final : public RefResolver {
 public:
  // folder_ is taken from file_, not from the moved-from parameter, which works because file_ is
  // declared first.
  Builder(Engine& engine, std::string file, std::string assetsDir)
      : engine_(engine),
        file_(std::move(file)),
        folder_(fs::path(file_).parent_path().string()),
        assetsDir_(std::move(assetsDir)) {}

  bool build(const Json& doc, std::string& error) {
    if (!doc.is_object()) {
      fail(file_, "", "a scene is a JSON object, got " + describeJson(doc));
      return errors_.report(error);
    }
    Scene& scene = engine_.scene();
    scene.file = file_;
    scene.name = fs::path(file_).stem().string();
    for (const auto& [key, value] : doc.items()) {
      const std::string at = childPointer("", key);
      if (key == "name") {
        if (value.is_string())
          scene.name = value.get<std::string>();
        else
          fail(file_, at, "expected a string, got " + describeJson(value));
      } else if (key == "settings") {
        readSettings(value, at);
      } else if (key == "assets") {
        createAssets(value, file_, at);
      } else if (key == "objects") {
        if (!value.is_array()) {
          fail(file_, at, "expected an array of objects, got " + describeJson(value));
          continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
          buildObject(value[i], file_, childPointer(at, i), nullptr, nullptr, nullptr);
      } else {
        fail(file_, at, "unknown key '" + key + "' (a scene has name, settings, assets, objects)");
      }
    }
    // Has to follow the last object created or renamed and come before the first apply, because
    // resolveObject finds objects through this index.
    paths_.rebuild(engine_, file_);
    // Assets first: components may name them, and an asset's files are read once its own
    // fields are set.
    for (auto& p : assetFields_) apply(p);
    for (auto& [name, asset] : scene.assets) {
      std::string reason;
      // Cleared for each asset, so that a refusal met by an earlier one is not blamed on this one.
      refusal_.clear();
      if (!asset->loadFiles(fileResolver(), reason)) {
        if (reason.empty()) reason = "its files could not be read";
        fail(assetPointers_[name].first, assetPointers_[name].second,
             refusal_.empty() ? reason : reason + " (" + refusal_ + ")");
      }
    }
    for (auto& p : componentFields_) apply(p);
    // A scene with an error leaves the engine's step as it was; a good one without the setting
    // sets the 0.02 default.
    if (errors_.empty()) engine_.setFixedStep(fixedStep_);
    return errors_.report(error);
  }

  // One object entry of `file_` built into the running scene, its entry at `at`.
  bool buildEntry(const Json& entry, const std::string& at, GameObject* parent, GameObject*& object,
                  std::string& error) {
    adding_ = true;
    object = buildObject(entry, file_, at, parent, nullptr, nullptr);
    paths_.rebuild(engine_, file_);
    for (auto& p : assetFields_) apply(p);
    for (auto& p : componentFields_) apply(p);
    // False can still come with a non-null object, as an entry with a faulty field has been built
    // by then; the caller has to remove it.
    return errors_.report(error) && object;
  }

  void unsupported(const std::string& field, const char* why, const Json& value) override {
    engine_.log().once("unsupported " + field,
                       file_ + ": " + field + " " + value.dump() + " has no effect: " + why);
  }

  // Through the index of every path, so resolving all references is linear in their count.
  GameObject* resolveObject(std::string_view path) override {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::string text(path);
    const auto slash = text.find('/');
    const std::string first = text.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : text.substr(slash + 1);
    // Nearest prefab first, then outward. With rootName "Crane" and the instance placed as
    // "Yard/Crane 2", the path "Crane/Hook" is looked up as "Yard/Crane 2/Hook". A miss goes on to
    // the next scope, and the same text is tried last as a path from a scene root.
    for (const PrefabScope* s = scope_; s; s = s->outer) {
      if (!s->instance || first != s->rootName) continue;
      if (rest.empty()) return s->instance;
      if (GameObject* o = paths_.find(s->instance->path() + "/" + rest)) return o;
    }
    return paths_.find(text);
  }

  std::shared_ptr<Asset> resolveAsset(std::string_view name) override {
    auto& assets = engine_.scene().assets;
    auto it = assets.find(std::string(name));
    return it == assets.end() ? nullptr : it->second;
  }

 private:
  void fail(const std::string& file, const std::string& pointer, const std::string& reason) {
    errors_.fail(file, pointer, reason);
  }

  // Files a scene names pass the scene file policy; a refusal is kept for the error.
  FileResolver fileResolver() {
    return [this](const std::string& relative) -> std::optional<std::string> {
      std::string reason;
      auto found = resolveSceneFile(relative, folder_, assetsDir_, reason);
      // The resolver can only hand back an empty optional, so the reason travels through this
      // member to the error that build writes.
      if (!found) refusal_ = reason;
      return found;
    };
  }

  void readSettings(const Json& value, const std::string& at) {
    if (!value.is_object()) {
      fail(file_, at, "expected an object, got " + describeJson(value));
      return;
    }
    engine_.scene().settings() = value;
    for (const auto& [key, setting] : value.items())
      if (!Scene::readsSetting(key))
        engine_.log().warning(locatedError(file_, childPointer(at, key),
                                           "nothing reads the setting '" + key +
                                               "'; it is ignored (read: " + Scene::settingsRead() +
                                               ")"));
    if (value.contains("fixedStep")) {
      // Tiny steps make a frame take seconds; long ones make the physics meaningless.
      const Json& step = value["fixedStep"];
      // Both tests are negated comparisons, so a NaN, which compares false with everything, would
      // be refused too. A step of 2 fails the second test; 0.02 passes both.
      if (!step.is_number() || !(step.get<double>() >= kMinFixedStep) ||
          !(step.get<double>() <= kMaxFixedStep))
        fail(file_, childPointer(at, "fixedStep"),
             "expected a fixed step of " + floatText(kMinFixedStep) + ".." +
                 floatText(kMaxFixedStep) + " seconds, got " +
                 (step.is_number() ? step.dump() : describeJson(step)));
      else
        fixedStep_ = step.get<float>();
    }
  }

  // Creates the named assets at once and only queues their fields. A faulty section or entry is
  // reported and skipped.
  void createAssets(const Json& value, const std::string& file, const std::string& at) {
    if (!value.is_object()) {
      fail(file, at, "expected an object of sections, got " + describeJson(value));
      return;
    }
    for (const auto& [section, entries] : value.items()) {
      const std::string sectionAt = childPointer(at, section);
      const std::string_view typeName = assetTypeOfSection(section);
      if (typeName.empty()) {
        fail(file, sectionAt, "unknown asset section '" + section + "'");
        continue;
      }
      const TypeInfo* type = TypeRegistry::instance().find(typeName);
      if (!type || !type->isAsset || !type->create) {
        fail(file, sectionAt,
             "asset section '" + section + "' needs the type " + std::string(typeName) +
                 ", which is not built in");
        continue;
      }
      if (!entries.is_object()) {
        fail(file, sectionAt, "expected an object of named assets, got " + describeJson(entries));
        continue;
      }
      for (const auto& [name, fields] : entries.items()) {
        const std::string assetAt = childPointer(sectionAt, name);
        if (engine_.scene().assets.count(name)) {
          // An object added to a running scene shares the assets its prefab brought before.
          if (adding_) continue;
          fail(file, assetAt, "a second asset named '" + name + "'");
          continue;
        }
        if (!fields.is_object()) {
          fail(file, assetAt, "expected an object of fields, got " + describeJson(fields));
          continue;
        }
        std::shared_ptr<Asset> asset(static_cast<Asset*>(type->create().release()));
        asset->name = name;
        // The map's shared pointer keeps the asset alive for the raw pointer that goes into the
        // queue. The null scope below means object paths in an asset are read from the scene
        // roots.
        engine_.scene().assets[name] = asset;
        assetPointers_[name] = {file, assetAt};
        queueFields(asset.get(), *type, fields, file, assetAt, nullptr, assetFields_, {});
      }
    }
  }

  // Checks each key against the reflected fields and queues the known ones; the value itself is
  // judged only when apply sets it.
  void queueFields(Object* target, const TypeInfo& type, const Json& fields,
                   const std::string& file, const std::string& at, const PrefabScope* scope,
                   std::vector<PendingField>& into, std::initializer_list<std::string_view> skip) {
    for (const auto& [key, value] : fields.items()) {
      bool skipped = false;
      for (auto s : skip) skipped = skipped || key == s;
      if (skipped) continue;
      const std::string keyAt = childPointer(at, key);
      const FieldInfo* field = type.findField(key);
      if (!field) {
        fail(file, keyAt, "unknown field '" + key + "' of " + type.name);
        continue;
      }
      if (field->readOnly) {
        fail(file, keyAt, "field '" + key + "' of " + type.name + " is read-only");
        continue;
      }
      into.push_back({target, field, &value, file, keyAt, scope});
    }
  }

  // resolveObject gets only a path, so the prefab scope reaches it through scope_, set just for
  // this call. A failure is noted and the next field still gets its turn.
  void apply(const PendingField& p) {
    scope_ = p.scope;
    try {
      p.field->set(p.target, *p.value, this);
    } catch (const ReflectError& e) {
      fail(p.file, p.pointer + e.pointer, e.what());
    } catch (const std::exception& e) {
      fail(p.file, p.pointer, e.what());
    }
    scope_ = nullptr;
  }

  // `rootOf` receives the object as soon as it exists, so a prefab's scope knows its instance
  // before the prefab's children are built.
  GameObject* buildObject(const Json& j, const std::string& file, const std::string& at,
                          GameObject* parent, const PrefabScope* scope, PrefabScope* rootOf) {
    if (!j.is_object()) {
      fail(file, at, "expected an object, got " + describeJson(j));
      return nullptr;
    }
    // Top-level objects are at depth 0, so depths 0 to 99 are built and depth 100 is refused.
    if (objectDepth_ >= kMaxObjectDepth) {
      fail(file, at, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return nullptr;
    }
    if (engine_.scene().objectCount() >= kMaxObjects) {
      // Reported once; the flag also ends the child loops, which would otherwise run through the
      // remaining entries for nothing.
      if (!overBudget_)
        fail(file, at, "more than " + std::to_string(kMaxObjects) + " objects in one scene");
      overBudget_ = true;
      return nullptr;
    }
    // Both kinds of instance apply the entry's own keys themselves, so they return before the
    // plain path below. An entry with both keys is taken as a prefab.
    if (j.contains("prefab"))
      return remember(buildPrefabInstance(j, file, at, parent, scope), file, at, scope);
    if (j.contains("model"))
      return remember(buildModelInstance(j, file, at, parent, scope, rootOf), file, at, scope);
    // A name of the wrong kind is reported with the other object keys.
    const std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
    GameObject* object = engine_.createObject(name, parent);
    // Must be set before applyObjectKeys, which allows an "assets" key only on the object the
    // scope calls its instance.
    if (rootOf) rootOf->instance = object;
    remember(object, file, at, scope);
    applyObjectKeys(*object, j, file, at, scope, false);
    return object;
  }

  // Objects written in the scene file itself are where the editor writes their changes.
  GameObject* remember(GameObject* object, const std::string& file, const std::string& at,
                       const PrefabScope* scope) {
    // A scope or another file means the object came out of a prefab, and its pointer would not
    // lead into the scene file. "/objects/0/children/1" is the kind of pointer that is kept.
    if (object && !scope && file == file_) engine_.scene().entryPointers[object->instanceId()] = at;
    return object;
  }

  // Sets plain keys at once, with no resolver, and hands components and children on. With
  // `instance` true, keys that belong to a placed prefab or model pass without an error.
  void applyObjectKeys(GameObject& object, const Json& j, const std::string& file,
                       const std::string& at, const PrefabScope* scope, bool instance) {
    for (const auto& [key, value] : j.items()) {
      const std::string keyAt = childPointer(at, key);
      if (const ObjectKey* k = objectKey(key)) {
        try {
          // A void pointer keeps the address it is given, so the GameObject is first turned into
          // its Object base, the form queued fields use too.
          k->field->set(k->onTransform ? static_cast<void*>(&object.transform())
                                       : static_cast<void*>(static_cast<Object*>(&object)),
                        value, nullptr);
        } catch (const ReflectError& e) {
          fail(file, keyAt + e.pointer, e.what());
        }
      } else if (key == "components") {
        buildComponents(object, value, file, keyAt, scope);
      } else if (key == "children") {
        if (!value.is_array()) {
          fail(file, keyAt, "expected an array of objects, got " + describeJson(value));
          continue;
        }
        // The count carries on across files: a prefab placed at depth 3 builds its own children at
        // depth 4.
        ++objectDepth_;
        for (std::size_t i = 0; i < value.size() && !overBudget_; ++i)
          buildObject(value[i], file, childPointer(keyAt, i), &object, scope, nullptr);
        --objectDepth_;
      } else if (instance &&
                 (key == "prefab" || key == "model" || key == "set" || key == "nodes")) {
        // handled by the instance
      } else if (key == "assets" && at.empty() && scope && scope->instance == &object) {
        // a prefab root's assets, created with the instance
      } else {
        fail(file, keyAt, "unknown key '" + key + "' of an object");
      }
    }
  }

  void buildComponents(GameObject& object, const Json& list, const std::string& file,
                       const std::string& at, const PrefabScope* scope) {
    if (!list.is_array()) {
      fail(file, at, "expected an array of components, got " + describeJson(list));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      const std::string cAt = childPointer(at, i);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        fail(file, cAt, "a component is an object with a \"type\" string");
        continue;
      }
      const std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::instance().find(typeName);
      if (!type || !type->isComponent) {
        fail(file, childPointer(cAt, "type"), "unknown component type '" + typeName + "'");
        continue;
      }
      if (!type->create) {
        fail(file, childPointer(cAt, "type"), "component type '" + typeName + "' is abstract");
        continue;
      }
      Component* component = object.addComponent(
          std::unique_ptr<Component>(static_cast<Component*>(type->create().release())));
      if (c.contains("enabled")) {
        if (c["enabled"].is_boolean())
          component->setEnabled(c["enabled"].get<bool>());
        else
          fail(file, childPointer(cAt, "enabled"),
               "expected a boolean, got " + describeJson(c["enabled"]));
      }
      // "type" chose the class and "enabled" went through the setter above, so neither is looked
      // up as a field.
      queueFields(component, *type, c, file, cAt, scope, componentFields_, {"type", "enabled"});
    }
  }

  // Builds the prefab's own document first, under its own file and scope, then applies the placing
  // entry on top with the outer scope. Paths in the prefab therefore start from its root name, and
  // paths in the entry are read as in the file that placed it.
  GameObject* buildPrefabInstance(const Json& j, const std::string& file, const std::string& at,
                                  GameObject* parent, const PrefabScope* scope) {
    std::string path;
    const Json* doc = prefabs_.open(j, file, at, path);
    if (!doc) return nullptr;
    // A prefab brings the assets its parts need (a machine's animation clips); instances of
    // one prefab share them.
    if (doc->contains("assets") && prefabs_.firstAssets(path))
      createAssets((*doc)["assets"], path, "/assets");
    // A deque does not move its elements when it grows at the end, and queued fields keep pointers
    // to these scopes until they are applied.
    PrefabScope& inner = scopes_.emplace_back();
    // Kept from the document, so that the prefab's own paths still work after the instance is
    // renamed.
    inner.rootName = doc->contains("name") && (*doc)["name"].is_string()
                         ? (*doc)["name"].get<std::string>()
                         : "GameObject";
    inner.outer = scope;
    prefabs_.enter(path);
    // `inner` goes in twice: as the scope for paths and as the place that receives the top object.
    GameObject* object = buildObject(*doc, path, "", parent, &inner, &inner);
    prefabs_.leave();
    if (!object) return nullptr;
    applyInstanceKeys(*object, j, file, at, scope);
    return object;
  }

  // The instance's own keys go to its top object; "nodes" edits objects inside it as objects
  // of a scene are written, and "set" sets fields, both by paths that begin with its name.
  void applyInstanceKeys(GameObject& object, const Json& j, const std::string& file,
                         const std::string& at, const PrefabScope* scope) {
    // Comes first because it sets the entry's name: the paths in "nodes" and "set" begin with the
    // new one, "Crane 2/Hook" for a Crane placed as "Crane 2".
    applyObjectKeys(object, j, file, at, scope, true);
    // Nodes before overrides: a component added by "nodes" can then be the target of a "set" key.
    if (j.contains("nodes")) applyNodes(object, j["nodes"], file, childPointer(at, "nodes"), scope);
    if (j.contains("set")) applyOverrides(object, j["set"], file, childPointer(at, "set"), scope);
  }

  // A model file placed as a tree of objects, one a node.
  GameObject* buildModelInstance(const Json& j, const std::string& file, const std::string& at,
                                 GameObject* parent, const PrefabScope* scope,
                                 PrefabScope* rootOf) {
    GameObject* object = models_.place(j, file, at, parent);
    if (!object) return nullptr;
    if (rootOf) {
      rootOf->instance = object;
      // A prefab that is a model and names no root is spelled by its model's root node.
      if (!j.contains("name")) rootOf->rootName = object->name;
    }
    applyInstanceKeys(*object, j, file, at, scope);
    return object;
  }

  // The object a path names inside an instance (the path begins with the instance's name),
  // or null with the error noted.
  // The object a path names inside an instance (the path begins with the instance's name).
  static GameObject* inInstance(GameObject& instance, std::string_view path) {
    const auto slash = path.find('/');
    if (path.substr(0, slash) != instance.name) return nullptr;
    // Walks the live tree, as the path index is built only after the objects exist. "Crane" alone
    // is the instance; "Crane/Hook" asks it for "Hook".
    return slash == std::string_view::npos ? &instance : instance.findChild(path.substr(slash + 1));
  }

  // The same, or null with the error noted.
  GameObject* findInInstance(GameObject& instance, const std::string& path, const std::string& file,
                             const std::string& at) {
    GameObject* found = inInstance(instance, path);
    if (!found)
      fail(file, at,
           "unresolved path '" + path + "' (paths begin with the instance's name '" +
               instance.name + "')");
    return found;
  }

  // Each value changes an object that already exists, and its components and children are added to
  // what is there. Nested "set" or "nodes" keys are unknown here, as `instance` is passed as
  // false.
  void applyNodes(GameObject& instance, const Json& nodes, const std::string& file,
                  const std::string& at, const PrefabScope* scope) {
    if (!nodes.is_object()) {
      fail(file, at, "expected an object of PATH keys, got " + describeJson(nodes));
      return;
    }
    for (const auto& [path, value] : nodes.items()) {
      const std::string keyAt = childPointer(at, path);
      GameObject* target = findInInstance(instance, path, file, keyAt);
      if (!target) continue;
      if (!value.is_object()) {
        fail(file, keyAt, "expected an object, got " + describeJson(value));
        continue;
      }
      applyObjectKeys(*target, value, file, keyAt, scope, false);
    }
  }

  // "Crane/Hook#Type.field": the path begins with the instance's own name.
  void applyOverrides(GameObject& instance, const Json& set, const std::string& file,
                      const std::string& at, const PrefabScope* scope) {
    if (!set.is_object()) {
      fail(file, at, "expected an object of PATH#TYPE.FIELD keys, got " + describeJson(set));
      return;
    }
    for (const auto& [key, value] : set.items()) {
      const std::string keyAt = childPointer(at, key);
      std::string reason;
      const auto parsed = parseValuePath(key, reason);
      if (!parsed || !parsed->onComponent() || parsed->steps.size() != 1 ||
          parsed->steps[0].indexed()) {
        fail(file, keyAt,
             parsed ? "an override is written PATH#TYPE.FIELD"
                    : "an override is written PATH#TYPE.FIELD: " + reason);
        continue;
      }
      // Inside the instance: the path begins with the instance's own name.
      bool outside = false;
      // The evaluator finds the component and field; the lambda keeps its lookup inside this
      // instance and notes in `outside` whether the object was missing, which tells the two
      // messages below apart.
      const ValueEvaluator values(
          [&](std::string_view path) {
            GameObject* found = inInstance(instance, path);
            outside = !found;
            return found;
          },
          this);
      const auto slot = values.componentField(*parsed, reason);
      if (!slot) {
        fail(file, keyAt,
             outside ? "unresolved path '" + parsed->object +
                           "' (paths begin with the instance's name '" + instance.name + "')"
                     : reason);
        continue;
      }
      // Queued behind the fields of the prefab's own components, which were queued while it was
      // built, so the override is set last: a field of 2 in the prefab and 5 here ends at 5. An
      // outer instance's override is queued later still and wins over an inner one.
      componentFields_.push_back(
          {static_cast<Object*>(slot->self), slot->field, &value, file, keyAt, scope});
    }
  }

  Engine& engine_;
  std::string file_;
  std::string folder_;
  std::string assetsDir_;
  SceneErrors errors_;
  std::vector<PendingField> assetFields_;
  std::vector<PendingField> componentFields_;
  std::map<std::string, std::pair<std::string, std::string>> assetPointers_;  // file, pointer
  // Both helpers are given errors_, folder_ and assetsDir_ on construction, so those must stay
  // declared above them.
  ScenePrefabs prefabs_{errors_, folder_, assetsDir_};
  SceneModels models_{engine_, errors_, folder_, assetsDir_};
  std::deque<PrefabScope> scopes_;
  const PrefabScope* scope_ = nullptr;
  ScenePathIndex paths_;
  std::string refusal_;  // why the last file a scene named was not resolved
  float fixedStep_ = 0.02f;
  bool adding_ = false;  // building one object into a running scene
  int objectDepth_ = 0;
  bool overBudget_ = false;
};

}  // namespace

bool buildScene(Engine& engine, const Json& document, const std::string& file,
                const std::string& assetsDir, std::string& error) {
  Builder builder(engine, file, assetsDir);
  return builder.build(document, error);
}

// Returns the new object, or null when anything in the entry failed. The builder gets the running
// scene's own file, so relative paths and pointers mean the same as at load.
GameObject* buildSceneEntry(Engine& engine, const Json& entry, const std::string& pointer,
                            GameObject* parent, const std::string& assetsDir, std::string& error) {
  Builder builder(engine, engine.scene().file, assetsDir);
  engine.beginBuild();
  GameObject* object = nullptr;
  const bool built = builder.buildEntry(entry, pointer, parent, object, error);
  if (!built && object) {
    // Whatever was built of a faulty entry goes before any of it wakes.
    engine.scene().entryPointers.erase(object->instanceId());
    engine.destroyImmediate(object);
    object = nullptr;
  }
  engine.endBuild();
  return object;
}

}  // namespace ws
