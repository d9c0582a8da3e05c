#pragma once
// Which files a scene may name. A file named in a scene is a regular file under the scene's
// folder or assets/: never an absolute path, a climb out with "..", a link that leads
// elsewhere, a device or a pipe.
#include <optional>
#include <string>

namespace ws {

// The path of the file `relative` names, from `folder` first (may be empty) and then
// `assetsDir`; or nothing, with `reason` saying why in words for the scene's error.
std::optional<std::string> resolveSceneFile(const std::string& relative, const std::string& folder,
                                            const std::string& assetsDir, std::string& reason);

}  // namespace ws
