#pragma once
#include <string>

namespace ws {

// The game's assets folder, wherever the program is run from: $WORKSITE_ASSETS, else
// ../../assets from the executable (the build tree), else the source tree's assets/.
std::string findAssetsDir(const char* argv0);

}  // namespace ws
