#pragma once
#include <string>

namespace ws {

// The folder of the saved store: $WORKSITE_SAVE_DIR, else $XDG_DATA_HOME/worksite, else
// ~/.local/share/worksite. Not created here; Prefs::open creates it.
std::string defaultSaveDir();

}  // namespace ws
