#pragma once
#include <optional>
#include <string>

#include "engine/core/json.h"

namespace ws {

class Engine;

// The value paths of scenarios, read and written as JSON:
//   PATH.PROPERTY                      an object property (position, activeSelf, parent, ...)
//   PATH#TYPE.FIELD, PATH#TYPE[1].FIELD a component field; FIELD[i] a list element; .SUB
//                                      after a reference, a struct or a map; enabled; exists
//   prefs.KEY, scene, time, frame, quality, skybox, log.count
//   input.key.NAME, input.axis.NAME, input.touchCount, input.acceleration (read only)
// True when `path` is written as one of the forms above, else false with the reason; what it
// names is looked up only when it is read or written.
bool wellFormedValuePath(const std::string& path, std::string& error);

class ValuePaths {
 public:
  explicit ValuePaths(Engine& engine) : engine_(engine) {}

  // The value, or nullopt with the reason.
  std::optional<Json> read(const std::string& path, std::string& error) const;
  // False with the reason when the path does not resolve or the value does not fit.
  bool write(const std::string& path, const Json& value, std::string& error);

 private:
  Engine& engine_;
};

}  // namespace ws
