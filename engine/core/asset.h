#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflected.h"

namespace ws {

// Finds a file named in a scene: the scene file's own folder first, then assets/.
using FileResolver = std::function<std::optional<std::string>(const std::string& relative)>;

// A named, shared resource of a scene (material, clip, texture, font, controller).
class Asset : public Object {
  WS_TYPE(Asset, Object)
  std::string name;

  // Called once the loader has set the asset's fields: reads the files they name.
  // False, with a reason, when a file is missing or unreadable.
  virtual bool loadFiles(const FileResolver& resolve, std::string& error) {
    (void)resolve;
    (void)error;
    return true;
  }
};

}  // namespace ws
