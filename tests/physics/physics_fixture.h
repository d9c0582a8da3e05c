/*
 * Builds a fresh engine for each test and offers short ways to fill it with static or moving
 * shapes and to advance it by a fixed step. A test creates its objects, attaches an EventLog where
 * it wants to listen, calls run, and then reads transforms or the log. Since time moves only
 * through runFrame, changes made between two calls are seen by the next step.
 */
#pragma once
// Small scenes for the physics tests: a real engine stepped frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace ws::test {

inline constexpr float kStep = 0.02f;

// Writes every trigger and collision call it hears as "enter:Other" and so on.
class EventLog : public Component {
 public:
  std::vector<std::string> calls;
  int count(const std::string& call) const {
    int n = 0;
    // Matches only at the start of the entry and includes the colon, so "hit" counts "hit:Crate"
    // but not "unhit:Crate".
    for (const auto& c : calls) n += c.rfind(call + ":", 0) == 0;
    return n;
  }
  void OnTriggerEnter(Collider& c) override { calls.push_back("enter:" + c.gameObject().name); }
  void OnTriggerStay(Collider& c) override { calls.push_back("stay:" + c.gameObject().name); }
  void OnTriggerExit(Collider& c) override { calls.push_back("exit:" + c.gameObject().name); }
  void OnCollisionEnter(const Collision& c) override {
    calls.push_back("hit:" + c.gameObject->name);
  }
  void OnCollisionExit(const Collision& c) override {
    calls.push_back("unhit:" + c.gameObject->name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { engine.log().setEcho(false); }

  void run(float seconds) {
    // Rounds to the nearest frame, so that 0.1 s gives 5 frames even if the division comes out
    // just below 5.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) engine.runFrame(kStep);
  }

  GameObject* object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
    GameObject* o = engine.createObject(name, parent);
    // Set after the parent is attached, so the parent is already in place when the position is
    // applied.
    o->transform().setPosition(position);
    return o;
  }

  // A static floor whose top is at y = top.
  GameObject* ground(float top = 0, float size = 400) {
    GameObject* g = object("Ground", Vec3(0, top - 0.5f, 0));
    g->addComponent<BoxCollider>()->size = Vec3(size, 1, size);
    return g;
  }

  GameObject* box(const std::string& name, const Vec3& position, float mass,
                  const Vec3& size = Vec3(1)) {
    GameObject* o = object(name, position);
    o->addComponent<BoxCollider>()->size = size;
    // A mass of 0 means no rigid body at all, which makes the shape static.
    if (mass > 0) o->addComponent<RigidBody>()->mass = mass;
    return o;
  }

  GameObject* ball(const std::string& name, const Vec3& position, float mass, float radius = 0.5f) {
    GameObject* o = object(name, position);
    o->addComponent<SphereCollider>()->radius = radius;
    if (mass > 0) o->addComponent<RigidBody>()->mass = mass;
    return o;
  }

  PhysicsWorld& world() { return engine.require<PhysicsWorld>(); }

  Engine engine;
};

}  // namespace ws::test
