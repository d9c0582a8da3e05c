#pragma once
// How far apart two pictures of the same size are (RGBA8 rows), for tests that compare a
// picture with another made another way.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace ws::test {

struct PictureDiff {
  double meanAbs[3] = {0, 0, 0};  // red, green, blue, in 0..255 steps
  double differing = 0;           // fraction of pixels off by more than the threshold
  int largest = 0;                // the largest step of any channel of any pixel
  bool sameSize = true;

  // Within a mean step per channel and a fraction of pixels that may differ.
  bool within(double meanStep, double fraction) const {
    return sameSize && meanAbs[0] <= meanStep && meanAbs[1] <= meanStep && meanAbs[2] <= meanStep &&
           differing <= fraction;
  }
};

inline PictureDiff comparePictures(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                   int threshold = 16) {
  PictureDiff d;
  if (a.size() != b.size() || a.empty()) {
    d.sameSize = false;
    return d;
  }
  const std::size_t pixels = a.size() / 4;
  double sum[3] = {0, 0, 0};
  std::size_t off = 0;
  for (std::size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int step = std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c]));
      sum[c] += step;
      worst = std::max(worst, step);
    }
    if (worst > threshold) ++off;
    d.largest = std::max(d.largest, worst);
  }
  for (int c = 0; c < 3; ++c) d.meanAbs[c] = sum[c] / double(pixels);
  d.differing = double(off) / double(pixels);
  return d;
}

inline std::ostream& operator<<(std::ostream& out, const PictureDiff& d) {
  if (!d.sameSize) return out << "pictures of different sizes";
  return out << "mean step r " << d.meanAbs[0] << " g " << d.meanAbs[1] << " b " << d.meanAbs[2]
             << ", " << d.differing * 100 << "% of pixels off by more than 16, largest step "
             << d.largest;
}

}  // namespace ws::test
