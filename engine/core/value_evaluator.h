#pragma once
// What a value path names, read and written: the scenario runner's values, the scene loader's
// overrides and the inspector's edits all go through here, so a path and a written value mean
// the same thing everywhere.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/value_path.h"

namespace ws {

class GameObject;
class RefResolver;
struct FieldInfo;

// One reflected field of one value holder (a component, an object, its Transform, an asset).
struct FieldSlot {
  const FieldInfo* field = nullptr;
  void* self = nullptr;

  Json read() const;
  // Read-only fields refuse; a reference may be written as text (see referenceValue).
  void write(const Json& value, RefResolver* refs) const;
};

// A reference field's value from the text a person writes: PATH for an object, PATH or
// PATH#TYPE for a component, an asset's NAME. Nullopt with the reason when the text is not
// such a path.
std::optional<Json> referenceValue(const FieldInfo& field, std::string_view text,
                                   std::string& error);

// Evaluates parsed value paths against the objects `find` reaches by path:
//   PATH.PROPERTY, PATH.exists           an object's own or Transform property; whether it is
//   PATH#TYPE[n].FIELD[i].SUB...          a field, through list elements, references, structs
//                                         and maps
//   PATH#TYPE[n].enabled, .exists         a component's switch; whether it is there
// Written references are read through `refs`. Errors name what is missing and where.
class ValueEvaluator {
 public:
  using FindObject = std::function<GameObject*(std::string_view path)>;
  ValueEvaluator(FindObject find, RefResolver* refs) : find_(std::move(find)), refs_(refs) {}

  std::optional<Json> read(const ValuePath& path, std::string& error) const;
  bool write(const ValuePath& path, const Json& value, std::string& error) const;

  // The field PATH#TYPE[n].FIELD names, for a write made later (the loader sets overrides once
  // every object exists); nullopt with the reason.
  std::optional<FieldSlot> componentField(const ValuePath& path, std::string& error) const;

 private:
  FindObject find_;
  RefResolver* refs_;
};

}  // namespace ws
