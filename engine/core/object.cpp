#include "engine/core/object.h"

namespace ws {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextInstanceId++) {}
Object::~Object() { life_->alive = false; }

}  // namespace ws
