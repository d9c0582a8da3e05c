/*
 * Turns each failure into one located line and joins the lines that were kept into a single
 * newline-separated text for the caller.
 */
#include "engine/scene/scene_errors.h"

#include "engine/scene/json_file.h"

namespace ws {

namespace {
constexpr std::size_t kMaxErrors = 100;
}  // namespace

void SceneErrors::fail(const std::string& file, const std::string& pointer,
                       const std::string& reason) {
  std::string line = locatedError(file, pointer, reason);
  // Two failures count as one only when their whole located lines match.
  if (!seen_.insert(line).second) return;
  if (errors_.size() < kMaxErrors)
    errors_.push_back(std::move(line));
  else
    ++more_;
}

bool SceneErrors::report(std::string& error) const {
  error.clear();
  for (const auto& e : errors_) error += (error.empty() ? "" : "\n") + e;
  if (more_) error += "\n... and " + std::to_string(more_) + " more errors";
  return errors_.empty();
}

}  // namespace ws
