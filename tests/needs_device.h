#pragma once
// Tests that need a window or a GL context fail when it cannot be had, so a broken renderer
// never passes as "skipped"; WORKSITE_ALLOW_SKIP=1 asks to skip them on a machine known to
// have none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ws::test {

inline bool skipAllowed() {
  const char* allow = std::getenv("WORKSITE_ALLOW_SKIP");
  return allow && std::string(allow) == "1";
}

}  // namespace ws::test

// Inside a test or SetUp: ends it, as a skip or a failure, when `available` is false.
#define WS_NEEDS(available, what)                                                      \
  do {                                                                                 \
    if (!(available)) {                                                                \
      if (::ws::test::skipAllowed()) GTEST_SKIP() << what;                             \
      FAIL() << what << " (WORKSITE_ALLOW_SKIP=1 skips this on a machine without it)"; \
    }                                                                                  \
  } while (false)
