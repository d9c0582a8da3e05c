/*
 * Registers the fields of a loading-screen entry with the reflection system, so that a list of
 * entries can be a reflected field of the scene loading manager.
 */
#include "engine/packages/scene_loader/loading_screen_entry.h"

#include "engine/core/reflection.h"

namespace ws {

WS_STRUCT(LoadingScreenEntry, s) {
  s.field("sceneName", &LoadingScreenEntry::sceneName)
      .field("title", &LoadingScreenEntry::title)
      .field("backgrounds", &LoadingScreenEntry::backgrounds)
      .field("tips", &LoadingScreenEntry::tips)
      .field("tipKey", &LoadingScreenEntry::tipKey)
      .field("simulateProgress", &LoadingScreenEntry::simulateProgress)
      .field("simulatedSeconds", &LoadingScreenEntry::simulatedSeconds);
}

}  // namespace ws
