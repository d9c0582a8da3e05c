#pragma once
#include <algorithm>
#include <cstdint>

namespace ws {

// When the store's write-ahead journal is folded back into the file: once it outgrows a small
// multiple of the store, with a floor so that a tiny store is not folded at every save.
struct JournalPolicy {
  static constexpr int64_t kMultiple = 4;
  static constexpr int64_t kFloorBytes = 32 * 1024;

  static int64_t allowance(int64_t storeBytes) {
    return std::max(kMultiple * storeBytes, kFloorBytes);
  }
  static bool due(int64_t journalBytes, int64_t storeBytes) {
    return journalBytes > allowance(storeBytes);
  }
  // A journal of `frames` pages: its header, and each frame's header and page.
  static int64_t walBytes(int64_t frames, int64_t pageBytes) {
    return frames > 0 ? 32 + frames * (24 + pageBytes) : 0;
  }
};

}  // namespace ws
