/*
 * Gives each object a rising id and a life token shared with its references. Destruction clears
 * the token, so references read null, and leaves a name there for badRefUse to print before it
 * aborts.
 */
#include "engine/core/object.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/reflection.h"

namespace ws {
namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextInstanceId++) {}
Object::~Object() {
  if (life_->alive && life_->name.empty())
    life_->name = "object #" + std::to_string(id_);  // no longer knows what it was
  life_->alive = false;
}

std::string Object::describe() const {
  const TypeInfo* type = reflectedType();
  return (type ? type->name : std::string("object")) + " #" + std::to_string(id_);
}

void Object::markDestroyed() {
  // Named while the object is still whole; a second call keeps the first name.
  if (life_->alive) life_->name = describe();
  life_->alive = false;
}

namespace detail {
void badRefUse(const LifeToken* life) {
  if (life)
    std::fprintf(stderr, "fatal: a reference to %s was used after it was destroyed\n",
                 life->name.c_str());
  else
    std::fprintf(stderr, "fatal: an empty reference was used\n");
  std::abort();
}
}  // namespace detail

}  // namespace ws
