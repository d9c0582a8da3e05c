/*
 * Checks how scene faults are gathered and printed, one line for each, with file, pointer and
 * reason. The tests add faults with fail() and split the text that report() fills in; its result
 * is true when there is nothing to tell.
 */
#include "engine/scene/scene_errors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ws {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(SceneErrors, KeepsEachFaultOnceNamingItsFileAndPointer) {
  SceneErrors errors;
  std::string report;
  EXPECT_TRUE(errors.report(report));
  EXPECT_EQ(report, "");
  // A prefab used three times has one fault.
  for (int i = 0; i < 3; ++i) errors.fail("crane.json", "/children/0/speed", "expected a number");
  errors.fail("site.json", "/objects/2", "expected an object");
  EXPECT_FALSE(errors.empty());
  EXPECT_FALSE(errors.report(report));
  const auto got = lines(report);
  // Three equal crane faults make one line and the site fault another, in the order they were
  // added.
  ASSERT_EQ(got.size(), 2u) << report;
  EXPECT_NE(got[0].find("crane.json at /children/0/speed: expected a number"), std::string::npos);
  EXPECT_NE(got[1].find("site.json at /objects/2: expected an object"), std::string::npos);
}

TEST(SceneErrors, PastAHundredOnlyCounts) {
  SceneErrors errors;
  for (int i = 0; i < 105; ++i) errors.fail("s.json", "/objects/" + std::to_string(i), "bad");
  std::string report;
  EXPECT_FALSE(errors.report(report));
  const auto got = lines(report);
  // Of 105 different faults the first 100 get a line, and one closing line counts the other 5,
  // which makes 101.
  ASSERT_EQ(got.size(), 101u);
  EXPECT_EQ(got.back(), "... and 5 more errors");
}

}  // namespace
}  // namespace ws
