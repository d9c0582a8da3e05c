#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ws {

class Component;
class GameObject;
struct Time;

// Owns every running routine. A routine belongs to its component's object: deactivating or
// destroying the object ends it, disabling the component does not.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  void start(Component& owner, Routine routine, std::string name);
  // Ends the routines of `owner` with that name (all of them when name is empty).
  void stop(const Component& owner, std::string_view name);
  void stopAll(const Component& owner);
  void stopAllOf(const GameObject& object);
  void clear();

  // Frame phases: after Update (next-frame and seconds waits) and after rendering.
  void resumeAfterUpdate();
  void resumeEndOfFrame();

  int runningCount(const Component& owner, std::string_view name) const;
  std::size_t size() const { return entries_.size(); }
  // True while a routine's code is running (its owner must stay in memory until it yields).
  bool inRoutine() const { return depth_ > 0; }

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner;
    std::shared_ptr<LifeToken> ownerLife;
    const GameObject* object;
    std::string name;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    int suspendFrame = 0;
    bool running = false;
    bool cancelled = false;
  };
  void step(Entry& entry);
  void resume(WaitKind kind);
  void sweep();
  void cancel(Entry& entry);

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;
};

}  // namespace ws
