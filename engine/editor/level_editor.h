#pragma once
#include <memory>
#include <string>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/editor/edit_history.h"
#include "engine/editor/scene_document.h"

namespace ws {

class Component;
class Engine;
class GameObject;
struct FieldInfo;
class RefResolver;

// Lays out the loaded level: every edit changes the running scene and the scene's document
// together and is one step of the history; save writes the document back to the scene file.
class LevelEditor {
 public:
  LevelEditor(Engine& engine, std::string assetsDir);
  ~LevelEditor();

  // Reads the loaded scene's file; again whenever the scene changed since.
  bool open(std::string& error);
  bool isOpen() const;
  SceneDocument& document() { return document_; }
  EditHistory& history() { return history_; }

  // Where the object's changes are written: the JSON pointer of its entry in the scene file
  // (its own, or that of the prefab or model instance it is part of) and its path from that
  // instance's name ("" for the entry's own object).
  struct Place {
    GameObject* entryObject = nullptr;
    std::string pointer;
    std::string inside;
  };
  bool placeOf(GameObject& object, Place& place, std::string& error) const;

  // What a click on `hit` selects: going down from its entry towards it, the first object
  // that is a thing of its own (a body, a collider or something drawn), so a click on a
  // car's wheel takes the car and one on a prop inside a level's prefab takes that prop.
  GameObject* selectionFor(GameObject& hit) const;

  // `gesture` joins the steps of one drag or held key into one edit.
  bool setTransform(GameObject& object, const Vec3& position, const Quat& rotation,
                    const Vec3& scale, const std::string& gesture, std::string& error);
  // A reflected field of the object itself, its transform or one of its components; a value
  // the field refuses throws before anything changed. False, with nothing changed, for an
  // object the scene file does not hold.
  bool setField(GameObject& object, void* self, const FieldInfo& field, const Json& value,
                RefResolver* refs, std::string& error);
  // A new root object from an entry of the scene format.
  GameObject* add(Json entry, std::string& error);
  GameObject* addPrefab(const std::string& prefab, const Vec3& position, std::string& error);
  // A copy of an object written in the scene file, beside it, under a name of its own.
  GameObject* duplicate(GameObject& object, const Vec3& offset, std::string& error);
  bool remove(GameObject& object, std::string& error);

  bool undo() { return history_.undo(document_.working()); }
  bool redo() { return history_.redo(document_.working()); }
  bool save(std::string& error) { return document_.save(error); }

 private:
  Json* entry(const std::string& pointer);
  // The entry's JSON after `change`, recorded with the scene's side of the edit.
  bool record(const std::string& label, const std::string& pointer, const std::string& gesture,
              const std::function<void(Json&)>& change, std::function<void()> undoWorld,
              std::function<void()> redoWorld);
  std::string freeName(const std::string& base, GameObject* parent) const;
  bool writeField(const Place& place, GameObject& object, Component* component,
                  const FieldInfo& field, const Json& value, Json& entry, std::string& error);

  Engine& engine_;
  std::string assetsDir_;
  std::shared_ptr<RefResolver> refs_;  // for undo and redo of reference fields
  SceneDocument document_;
  EditHistory history_;
  std::string openedFile_;
  const void* openedScene_ = nullptr;
};

}  // namespace ws
