/*
 * Checks, on small object trees in a fresh engine, how poses combine down a hierarchy and survive
 * reparenting, and which lookups see inactive objects. Further tests cover the addresses that
 * reach the URL opener and the spread of random integers. The transform tests set local values on
 * a parent and read world values below it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "expect_near.h"

namespace ws {
namespace {

using testing_support::expectNear;

TEST(TransformTree, ChildPoseFollowsParent) {
  Engine engine;
  GameObject* parent = engine.createObject("Parent");
  GameObject* child = engine.createObject("Child", parent);
  parent->transform().setLocalEulerAngles({0, 90, 0});
  parent->transform().setLocalPosition({10, 0, 0});
  child->transform().setLocalPosition({0, 0, 1});
  // A yaw of 90 degrees turns the child's local +Z into world +X, so its offset of 1 is added to
  // the parent's x of 10.
  expectNear(child->transform().position(), {11, 0, 0});
  expectNear(child->transform().eulerAngles(), {0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  // The parent's scale stretches the child's offset as well: 10 + 2 * 1 = 12.
  expectNear(child->transform().position(), {12, 0, 0});
}

TEST(TransformTree, ReparentingKeepsTheWorldPoseUnlessTold) {
  Engine engine;
  GameObject* a = engine.createObject("A");
  GameObject* b = engine.createObject("B");
  b->transform().setPosition({5, 1, 0});
  b->transform().setEulerAngles({0, 45, 0});
  GameObject* item = engine.createObject("Item");
  item->transform().setPosition({1, 2, 3});
  // By default setParent adjusts the local pose so that the world pose stays; with false the local
  // pose stays and the world pose may change.
  item->setParent(b);
  expectNear(item->transform().position(), {1, 2, 3});
  expectNear(item->transform().eulerAngles(), {0, 0, 0});
  const Vec3 local = item->transform().localPosition();
  item->setParent(a, false);
  expectNear(item->transform().localPosition(), local);
}

// Poses are cached: each change must still reach everything below, after earlier reads.
TEST(TransformTree, ReadPosesFollowEveryChangeAbove) {
  Engine engine;
  GameObject* root = engine.createObject("Root");
  GameObject* mid = engine.createObject("Mid", root);
  GameObject* leaf = engine.createObject("Leaf", mid);
  mid->transform().setLocalPosition({0, 1, 0});
  leaf->transform().setLocalPosition({0, 0, 1});
  // This first read fills the cached poses, so the checks below would catch one that went stale.
  expectNear(leaf->transform().position(), {0, 1, 1});
  const uint64_t before = leaf->transform().poseVersion();

  root->transform().setLocalPosition({5, 0, 0});
  expectNear(mid->transform().position(), {5, 1, 0});
  EXPECT_GT(leaf->transform().poseVersion(), before);
  expectNear(leaf->transform().position(), {5, 1, 1});
  root->transform().setLocalEulerAngles({0, 90, 0});
  // The root's turn swings the leaf's z offset of 1 into x: 5 + 1 = 6. The height of 1 from mid
  // lies on the turning axis and stays.
  expectNear(leaf->transform().position(), {6, 1, 0});
  expectNear(leaf->transform().eulerAngles(), {0, 90, 0});
  root->transform().setLocalScale({1, 3, 1});
  expectNear(leaf->transform().lossyScale(), {1, 3, 1});

  GameObject* other = engine.createObject("Other");
  other->transform().setLocalPosition({0, 10, 0});
  mid->setParent(other, false);
  // Away from the root its offset, turn and scale no longer count: 10 from other plus 1 from mid
  // gives y = 11.
  expectNear(leaf->transform().position(), {0, 11, 1});
  mid->setParent(nullptr, false);
  expectNear(leaf->transform().position(), {0, 1, 1});
}

TEST(Finding, ByNameByPathByTagAndByType) {
  Engine engine;
  GameObject* level = engine.createObject("Level0");
  GameObject* crane = engine.createObject("Crane", level);
  GameObject* hook = engine.createObject("Hook", crane);
  hook->tag = "Cargo";
  level->setActive(false);
  EXPECT_EQ(engine.findPath("Level0/Crane/Hook"), hook);  // inactive objects too
  EXPECT_EQ(engine.find("Hook"), nullptr);                // but not by plain name
  EXPECT_EQ(engine.findWithTag("Cargo"), nullptr);
  level->setActive(true);
  EXPECT_EQ(engine.find("Hook"), hook);
  EXPECT_EQ(engine.findWithTag("Cargo"), hook);
  EXPECT_EQ(hook->path(), "Level0/Crane/Hook");
  EXPECT_EQ(crane->findChild("Hook"), hook);
  EXPECT_EQ(engine.findPath("Level0/Nope"), nullptr);
  EXPECT_TRUE(hook->activeSelf());
  level->setActive(false);
  EXPECT_FALSE(hook->activeInHierarchy());
}

TEST(Web, OnlyHttpAndHttpsAddressesAreOpened) {
  Engine engine;
  engine.log().setEcho(false);
  std::vector<std::string> opened;
  engine.setUrlOpener([&](const std::string& url) { opened.push_back(url); });
  // The first two pass; the others have another scheme, nothing after the slashes, a space or a
  // leading dash.
  for (const char* url : {"https://example.org/app", "http://example.org", "file:///etc/passwd",
                          "javascript:alert(1)", "https://", "https://a b", "-https://x"})
    engine.openUrl(url);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app", "http://example.org"}));
}

TEST(RandomNumbers, IntegersAreUniformInTheHalfOpenRange) {
  Random random(7);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    const int v = random.range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    ++counts[v - 2];
  }
  // 3000 draws over three values average 1000 each with a standard deviation near 26, so 120 is a
  // wide margin.
  for (int c : counts) EXPECT_NEAR(c, 1000, 120);
  EXPECT_EQ(random.range(4, 4), 4);
  Random again(7);
  Random same(7);
  EXPECT_EQ(again.range(0, 1000000), same.range(0, 1000000));
}

}  // namespace
}  // namespace ws
