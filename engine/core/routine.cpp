/*
 * Steps coroutines in time with the frame loop. start() takes the handle out of a Routine, wraps
 * it in an entry and runs it at once. Every step resumes the body to its next co_await, whose
 * awaiter leaves the wait in the promise, and step() copies that into the entry. The two frame
 * phases then step the entries whose wait has ended. Cancelling only flags an entry; sweep()
 * destroys its coroutine later, once it is off the stack.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace ws {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  // From inside a routine (a scene unloaded by one) the running entries are still on the
  // stack: cancel everything and let the sweep after the step take them away.
  if (depth_ > 0) {
    for (auto& e : entries_) cancel(*e);
    return;
  }
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
  entries_.clear();
}

void RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
  Routine::Handle h = routine.release();
  if (!h) return;
  auto entry = std::make_unique<Entry>();
  entry->handle = h;
  entry->owner = &owner;
  entry->ownerLife = owner.life();
  entry->object = &owner.gameObject();
  entry->name = std::move(name);
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  step(ref);
  if (depth_ == 0) sweep();
}

void RoutineScheduler::step(Entry& entry) {
  entry.running = true;
  ++depth_;
  // Reset first, so a body suspended by an awaitable that leaves the promise alone reads as None,
  // which resume() treats like NextFrame.
  entry.handle.promise().wait = WaitKind::None;
  entry.handle.resume();
  --depth_;
  entry.running = false;
  if (entry.handle.done()) {
    // A finished coroutine stays suspended at its final point, so its frame still exists and
    // sweep() can destroy it like a cancelled one.
    entry.cancelled = true;
    return;
  }
  auto& promise = entry.handle.promise();
  entry.wait = promise.wait;
  // A wait begun in frame 7 is not due after Update until frame 8, however short it is.
  entry.suspendFrame = time_.frameCount;
  // A tiny allowance so that 18 frames of 1/60 s satisfy a 0.3 s wait.
  entry.resumeAt = time_.time + promise.seconds - 1e-7;
}

void RoutineScheduler::cancel(Entry& entry) { entry.cancelled = true; }

void RoutineScheduler::stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e->owner == &owner && (name.empty() || e->name == name)) cancel(*e);
  if (depth_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component& owner) { stop(owner, {}); }

void RoutineScheduler::stopAllOf(const GameObject& object) {
  for (auto& e : entries_)
    if (e->object == &object) cancel(*e);
  if (depth_ == 0) sweep();
}

int RoutineScheduler::runningCount(const Component& owner, std::string_view name) const {
  int n = 0;
  for (const auto& e : entries_)
    if (!e->cancelled && e->owner == &owner && (name.empty() || e->name == name)) ++n;
  return n;
}

void RoutineScheduler::resume(WaitKind kind) {
  // Snapshot: routines started while resuming wait for a later phase.
  std::vector<Entry*> due;
  // The raw pointers survive routines started meanwhile: the vector may reallocate, but the
  // entries sit behind unique_ptr.
  for (auto& e : entries_) {
    if (e->cancelled || e->running || !e->ownerLife->alive) continue;
    if (kind == WaitKind::EndOfFrame) {
      if (e->wait == WaitKind::EndOfFrame) due.push_back(e.get());
    } else if (e->suspendFrame < time_.frameCount) {
      if (e->wait == WaitKind::NextFrame || e->wait == WaitKind::None ||
          (e->wait == WaitKind::Seconds && time_.time >= e->resumeAt))
        due.push_back(e.get());
    }
  }
  // Checked again because a routine stepped earlier in this loop may have cancelled a later one or
  // ended its owner.
  for (Entry* e : due)
    if (!e->cancelled && e->ownerLife->alive) step(*e);
  sweep();
}

void RoutineScheduler::resumeAfterUpdate() { resume(WaitKind::NextFrame); }
void RoutineScheduler::resumeEndOfFrame() { resume(WaitKind::EndOfFrame); }

void RoutineScheduler::sweep() {
  auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) {
    // A running entry is kept even when cancelled, since destroying a coroutine that is not
    // suspended is undefined behaviour.
    return !(e->cancelled || !e->ownerLife->alive) || e->running;
  });
  for (auto it = dead; it != entries_.end(); ++it) (*it)->handle.destroy();
  entries_.erase(dead, entries_.end());
}

}  // namespace ws
