/*
 * Checks the rules for reading, writing and deleting values, on a store in memory and on one
 * backed by a file. The parameterized test runs one sequence against both, picking the store
 * through the fixture. Two further tests deal with the file alone: values and kinds come back
 * exact after reopening, and opening a folder turns a store already in use into the saved one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace ws {
namespace {

// The same rules hold for the in-memory store and the file, before and after reopening.
struct Backend {
  const char* name;
  bool onFile;
};

class PrefsValues : public ::testing::TestWithParam<Backend> {
 protected:
  // Requiring Prefs from the engine without opening a folder gives the store that lives in memory.
  Prefs& store(Engine& engine) {
    return GetParam().onFile ? Prefs::open(engine, dir.path()) : engine.require<Prefs>();
  }
  // Held by the fixture, so the folder outlives the engine in the test body.
  test::TempDir dir;
};

TEST_P(PrefsValues, KindsApartAbsentZeroAndDeletes) {
  Engine engine;
  Prefs& prefs = store(engine);
  EXPECT_EQ(prefs.persistent(), GetParam().onFile);
  EXPECT_EQ(prefs.getInt("Talvoren"), 0);
  EXPECT_EQ(prefs.getFloat("Talvoren"), 0.0f);
  EXPECT_FALSE(prefs.hasKey("Talvoren"));
  EXPECT_EQ(prefs.kind("Talvoren"), PrefKind::None);

  prefs.setInt("Talvoren", 3);
  prefs.setFloat("TruckSeconds4", 35.2f);
  // The smallest int, written as a difference because 2147483648 does not fit an int before the
  // minus sign applies.
  prefs.setInt("2Exhaust4", -2147483647 - 1);
  EXPECT_EQ(prefs.getInt("Talvoren"), 3);
  EXPECT_EQ(prefs.getFloat("Talvoren"), 0.0f);
  EXPECT_EQ(prefs.getFloat("TruckSeconds4"), 35.2f);
  EXPECT_EQ(prefs.getInt("TruckSeconds4"), 0);
  EXPECT_EQ(prefs.kind("TruckSeconds4"), PrefKind::Float);
  EXPECT_EQ(prefs.getInt("talvoren"), 0) << "keys are case-sensitive";

  // Writing the other kind replaces the value and its kind.
  prefs.setFloat("Talvoren", 1.5f);
  EXPECT_EQ(prefs.getInt("Talvoren"), 0);
  EXPECT_EQ(prefs.getFloat("Talvoren"), 1.5f);

  prefs.deleteKey("Talvoren");
  prefs.deleteKey("never-set");
  EXPECT_FALSE(prefs.hasKey("Talvoren"));
  EXPECT_EQ(prefs.getFloat("Talvoren"), 0.0f);
  // 'Talvoren' is gone and deleting an unknown key changed nothing; '2Exhaust4' comes first
  // because digits sort before letters.
  ASSERT_EQ(prefs.all().size(), 2u);
  EXPECT_EQ(prefs.all()[0].key, "2Exhaust4") << "all() is ordered by key";
  EXPECT_EQ(prefs.all()[0].intValue, -2147483647 - 1);

  prefs.deleteAll();
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_EQ(prefs.getFloat("TruckSeconds4"), 0.0f);
  EXPECT_EQ(engine.log().count(), 0u);
}

TEST(Prefs, ReopenedFileHoldsExactValuesAndKinds) {
  test::TempDir dir;
  {
    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    prefs.setInt("ads", 1);
    prefs.setInt("gone", 9);
    // 0.1 has no exact binary form and the next value is the largest finite float, so any rounding
    // on the way to disk would show.
    prefs.setFloat("TruckMinutes2", 0.1f);
    prefs.setFloat("big", 3.4028235e38f);
    prefs.setInt("TruckLevelNum", 2147483647);
    prefs.deleteKey("gone");
  }
  Engine engine;
  Prefs& prefs = Prefs::open(engine, dir.path());
  EXPECT_EQ(prefs.getInt("ads"), 1);
  EXPECT_FALSE(prefs.hasKey("gone"));
  EXPECT_EQ(prefs.getFloat("TruckMinutes2"), 0.1f);
  EXPECT_EQ(prefs.getFloat("big"), 3.4028235e38f);
  EXPECT_EQ(prefs.getInt("TruckLevelNum"), 2147483647);
  EXPECT_EQ(prefs.getInt("TruckMinutes2"), 0);
  EXPECT_EQ(engine.log().count(), 0u);
}

TEST(Prefs, OpenSwitchesAnExistingStoreInPlace) {
  test::TempDir dir;
  Engine engine;
  Prefs& early = engine.require<Prefs>();
  early.setInt("memory-only", 1);
  Prefs& opened = Prefs::open(engine, dir.path());
  // References taken before the opening stay good, but the values set in memory are not carried
  // over.
  EXPECT_EQ(&early, &opened);
  EXPECT_TRUE(opened.persistent());
  EXPECT_FALSE(opened.hasKey("memory-only"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsValues,
                         ::testing::Values(Backend{"Memory", false}, Backend{"File", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
