#pragma once
#include <unordered_set>

#include "engine/core/service.h"

namespace ws {

class Engine;
class GameObject;

// The loads the level's delivery zones have counted: a load counts once, however often it
// bounces out of a zone and back in, and whichever zone it lands in next.
class DeliveredLoads : public Service {
 public:
  explicit DeliveredLoads(Engine&) {}
  // True the first time an object is offered, false ever after.
  bool take(const GameObject& load);

 private:
  std::unordered_set<int> counted_;  // instance ids, unique for the whole process
};

}  // namespace ws
