#pragma once
#include <array>

namespace ws {

// The last frame times, for the inspector's graph; milliseconds.
class InspectorFrameTimes {
 public:
  static constexpr int kSamples = 240;

  void add(float seconds);
  int count() const { return count_; }
  // Oldest first, `count()` of them.
  float at(int index) const;
  float average() const;
  float worst() const;

 private:
  std::array<float, kSamples> samples_{};
  int next_ = 0;
  int count_ = 0;
};

}  // namespace ws
