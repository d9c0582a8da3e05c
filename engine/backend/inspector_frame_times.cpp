/*
 * Keeps the latest 240 frame times in a ring buffer that add overwrites oldest first, and computes
 * the graph's figures from it.
 */
#include "engine/backend/inspector_frame_times.h"

#include <algorithm>

namespace ws {

void InspectorFrameTimes::add(float seconds) {
  samples_[next_] = seconds * 1000.0f;
  next_ = (next_ + 1) % kSamples;
  count_ = std::min(count_ + 1, kSamples);
}

float InspectorFrameTimes::at(int index) const {
  if (index < 0 || index >= count_) return 0.0f;
  // Once full, the next slot to overwrite holds the oldest: after 242 adds next_ is 2, where the
  // third sample sits.
  const int oldest = count_ < kSamples ? 0 : next_;
  return samples_[(oldest + index) % kSamples];
}

float InspectorFrameTimes::average() const {
  if (count_ == 0) return 0.0f;
  float sum = 0;
  for (int i = 0; i < count_; ++i) sum += at(i);
  return sum / count_;
}

float InspectorFrameTimes::worst() const {
  float most = 0;
  for (int i = 0; i < count_; ++i) most = std::max(most, at(i));
  return most;
}

}  // namespace ws
